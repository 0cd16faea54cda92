/*
 * Reads font files by positioned reads that are bounded by the file's size and kMaxRead, and turns
 * their bytes into maps of tables. faceOf tries the single face at offset 0, or each face that a
 * 'ttcf' collection lists, reads its directory through tablesAt and tablesIn, and compares the
 * family that familyOf finds in its 'name' table. A failed read gives empty tables or an empty
 * name.
 */
#include "platform/qt/font_file.h"

#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "platform/qt/font_layout.h"

namespace plat::qt::font_file {

Source::Source(const QString& path) : file_(path) {
  // The size stays 0 for anything but an opened regular file, so every read of it fails.
  if (QFileInfo(path).isFile() && file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    size_ = static_cast<quint64>(std::max<qint64>(file_.size(), 0));
}

bool Source::readInto(char* to, quint64 offset, quint64 length) {
  // length <= size_ comes before size_ - length, so the subtraction cannot wrap; a short read
  // counts as a failure.
  return length > 0 && length <= kMaxRead && length <= size_ && offset <= size_ - length &&
         ::pread(file_.handle(), to, length, static_cast<off_t>(offset)) ==
             static_cast<ssize_t>(length);
}

Tables tablesIn(Fields directory, quint16 count) {
  using namespace in_directory;
  Tables tables;
  for (quint64 i = 0; i < count; ++i) {
    const quint64 record = kHeaderSize + kRecordSize * i;
    // Tags are the four raw bytes; a repeated tag keeps its last record.
    tables[directory.bytes(record + kTag, 4)] = {directory.u32(record + kOffset),
                                                 directory.u32(record + kLength)};
  }
  // One record past the directory's bytes discards every table.
  return directory.ok() ? tables : Tables();
}

Tables tablesAt(Source& source, quint64 face) {
  using namespace in_directory;
  // An unreadable header gives a count of 0, so the second read asks for the header alone.
  const quint16 count = source.read(face, kHeaderSize).u16(kTableCount);
  return tablesIn(source.read(face, kHeaderSize + kRecordSize * quint64{count}), count);
}

QString familyOf(Source& source, const Tables& tables) {
  const auto found = tables.find("name");
  if (found == tables.end()) return {};
  using namespace in_name;
  Fields name = source.read(found->second.offset, found->second.length);
  const quint16 count = name.u16(kRecordCount), strings = name.u16(kStrings);
  if (!name.roomFor(kRecords, count, kRecordSize)) return {};
  for (quint64 i = 0; i < count && name.ok(); ++i) {
    const quint64 at = kRecords + kRecordSize * i;
    const quint16 platform = name.u16(at + kPlatform), language = name.u16(at + kLanguage),
                  id = name.u16(at + kNameId);
    // Only name ID 1 is taken, as Windows stores it in US English or as the Mac stores it in
    // English; the first matching record wins.
    if (id != 1 || !((platform == 3 && language == 0x409) || (platform == 1 && language == 0)))
      continue;
    const QByteArray text =
        name.bytes(quint64{strings} + name.u16(at + kOffset), name.u16(at + kLength));
    if (platform == 1) return QString::fromLatin1(text);
    QString family;
    // Windows strings are UTF-16 big-endian; an odd trailing byte is dropped.
    for (qsizetype k = 0; k + 1 < text.size(); k += 2)
      family += QChar(static_cast<char16_t>((static_cast<quint8>(text[k]) << 8) |
                                            static_cast<quint8>(text[k + 1])));
    return family;
  }
  return {};
}

Tables faceOf(Source& source, const QString& family) {
  using namespace in_collection;
  Fields header = source.read(0, kHeaderSize);
  std::vector<quint64> faces = {0};
  if (header.bytes(kTag, 4) == "ttcf") {
    const quint32 count = header.u32(kFaceCount);
    if (count > kMaxFaces) return {};
    Fields offsets = source.read(kFaceOffsets, kFaceOffsetSize * quint64{count});
    faces.clear();
    // A failed read of the offsets leaves the list empty, so no face is tried.
    for (quint32 i = 0; i < count && offsets.ok(); ++i)
      faces.push_back(offsets.u32(kFaceOffsetSize * i));
  }
  for (const quint64 face : faces)
    if (Tables tables = tablesAt(source, face); familyOf(source, tables) == family) return tables;
  return {};
}

}  // namespace plat::qt::font_file
