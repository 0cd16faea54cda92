#pragma once
// Where the fields that the program reads lie in a TrueType font's tables: in bytes from the start
// of the table, or of the record or subtable that holds them, as the name says. Sizes are those of
// one record or header.
#include <QtGlobal>

namespace plat::qt::font_file {

// A face's table directory: a header, then a record a table.
namespace in_directory {
constexpr quint64 kTableCount = 4;  // 16 bits
constexpr quint64 kHeaderSize = 12;
constexpr quint64 kRecordSize = 16;
constexpr quint64 kTag = 0, kOffset = 8, kLength = 12;  // in a record
}  // namespace in_directory

// A collection's header: its tag, its version, its count of faces, then each face's offset.
namespace in_collection {
constexpr quint64 kTag = 0;
constexpr quint64 kHeaderSize = 12;
constexpr quint64 kFaceCount = 8;  // 32 bits
constexpr quint64 kFaceOffsets = 12, kFaceOffsetSize = 4;
}  // namespace in_collection

// 'name': a header, its records, then the strings that they point into.
namespace in_name {
constexpr quint64 kRecordCount = 2, kStrings = 4;
constexpr quint64 kRecords = 6, kRecordSize = 12;
constexpr quint64 kPlatform = 0, kLanguage = 4, kNameId = 6, kLength = 8, kOffset = 10;  // record
}  // namespace in_name

// 'cmap': a header, a record a subtable, then the subtables, each with its format first.
namespace in_cmap {
constexpr quint64 kSubtableCount = 2;
constexpr quint64 kRecords = 4, kRecordSize = 8;
constexpr quint64 kPlatform = 0, kEncoding = 2, kOffset = 4;  // in a record
constexpr quint64 kFormat = 0;                                // in a subtable
// Format 4: twice the count of segments, then from kEndCodes four arrays of 16 bits a segment,
// the first (segments' ends) followed by 2 bytes of padding, then starts, deltas, range offsets.
constexpr quint64 kSegmentCountTimes2 = 6, kEndCodes = 14, kEndCodesPadding = 2;
// Format 12: the count of groups, then the groups, each its first and last character and the
// first character's glyph.
constexpr quint64 kGroupCount = 12, kGroups = 16, kGroupSize = 12;
constexpr quint64 kGroupStart = 0, kGroupEnd = 4, kGroupGlyph = 8;  // in a group
}  // namespace in_cmap

// Big glyph metrics (height, width, horizontal bearings and advance, then the vertical ones),
// and small ones (the first five of the big ones).
namespace in_metrics {
constexpr quint64 kHeight = 0, kWidth = 1, kBearingX = 2, kBearingY = 3, kAdvance = 4;
constexpr quint64 kSmallSize = 5, kBigSize = 8;
}  // namespace in_metrics

// 'EBLC': a header with the count of strikes, then a size record a strike. A strike's index is an
// array of subtable entries (the range of glyphs each covers, and where its subtable is from the
// array's start); each subtable has a header (its index and image formats, and where its images
// start in 'EBDT'), then what its index format holds.
namespace in_eblc {
constexpr quint64 kSizeCount = 4;  // 32 bits
constexpr quint64 kSizes = 8, kSizeSize = 48;
// In a size record: its index array, the index's length, its count of subtables; its size in
// pixels per em, vertically, and its bits a pixel.
constexpr quint64 kIndexArray = 0, kIndexLength = 4, kSubtableCount = 8, kPpemY = 45,
                  kBitDepth = 46;
// An entry of the index array.
constexpr quint64 kEntrySize = 8;
constexpr quint64 kFirstGlyph = 0, kLastGlyph = 2, kSubtableOffset = 4;
// A subtable's header.
constexpr quint64 kIndexFormat = 0, kImageFormat = 2, kImagesOffset = 4, kSubtableHeaderSize = 8;
// Formats 1 and 3: an offset a glyph (32 or 16 bits), and one more for the last one's end.
constexpr quint64 kOffsets = 8;
// Formats 2 and 5: every image's size and its big metrics; format 5 then its glyphs.
constexpr quint64 kImageSize = 8, kMetrics = 12, kGlyphCount = 20, kGlyphs = 24;
// Format 4: its count of pairs, then pairs of a glyph and its offset (16 bits each).
constexpr quint64 kPairCount = 8, kPairs = 12, kPairSize = 4, kPairOffset = 2;
}  // namespace in_eblc

// 'head', 'hhea' and 'hmtx', as far as a face's line and advances.
namespace in_head {
constexpr quint64 kUnitsPerEm = 18;
}  // namespace in_head
namespace in_hhea {
constexpr quint64 kAscender = 4, kDescender = 6, kMetricCount = 34;
}  // namespace in_hhea
namespace in_hmtx {
constexpr quint64 kMetricSize = 4;  // an advance, then a bearing
}  // namespace in_hmtx

}  // namespace plat::qt::font_file
