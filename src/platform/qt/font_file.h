#pragma once
// Reading the tables of a TrueType font file: big-endian fields checked as they are read, a file
// read piece by piece, the table directory of one face or of a face in a collection, and a face's
// family name. The file is untrusted: every field, count and length read from it is checked.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <map>
#include <utility>

namespace plat::qt::font_file {

// No table that the cut reads whole is anywhere near this long; a longer one is a broken file.
constexpr quint64 kMaxRead = 4 << 20;
// A collection of more faces than this is a broken file.
constexpr quint32 kMaxFaces = 16;

// The first of `count` entries for which `before` does not hold, where it holds for every entry
// up to some point and for none after it: a binary search whose midpoint never overflows.
template <class Before>
quint64 firstNotBefore(quint64 count, Before before) {
  quint64 lo = 0, hi = count;
  while (lo < hi) {
    const quint64 mid = lo + (hi - lo) / 2;
    if (before(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Big-endian fields of some bytes of a font, each one checked: a field beyond the end reads as
// zero and marks the bytes broken. The bytes are only ever read, so that a view of another's
// bytes (view()) is never copied.
class Fields {
 public:
  explicit Fields(QByteArray bytes = {}) : bytes_(std::move(bytes)) {}

  quint8 u8(quint64 at) {
    return inside(at, 1) ? static_cast<quint8>(bytes_.at(static_cast<qsizetype>(at))) : broken();
  }
  qint8 i8(quint64 at) { return static_cast<qint8>(u8(at)); }
  quint16 u16(quint64 at) {
    return inside(at, 2) ? qFromBigEndian<quint16>(bytes_.constData() + at) : broken();
  }
  qint16 i16(quint64 at) { return static_cast<qint16>(u16(at)); }
  quint32 u32(quint64 at) {
    return inside(at, 4) ? qFromBigEndian<quint32>(bytes_.constData() + at) : broken();
  }
  QByteArray bytes(quint64 at, quint64 length) {
    if (!inside(at, length)) return broken(), QByteArray();
    return bytes_.mid(static_cast<qsizetype>(at), static_cast<qsizetype>(length));
  }
  // The same bytes, not copied: valid while these are.
  QByteArray view(quint64 at, quint64 length) {
    if (!inside(at, length)) return broken(), QByteArray();
    return QByteArray::fromRawData(bytes_.constData() + at, static_cast<qsizetype>(length));
  }
  bool ok() const { return ok_ && !bytes_.isEmpty(); }
  // Whether there is room for `count` entries of `size` bytes each from `at`: a count read from
  // the font is checked by this before anything loops over it, so that a damaged count ends the
  // read at once instead of reading each entry past the end as zero.
  bool roomFor(quint64 at, quint64 count, quint64 size) const {
    const quint64 n = static_cast<quint64>(bytes_.size());
    return at <= n && (size == 0 || count <= (n - at) / size);
  }

 private:
  // Whether the field of `length` bytes at `at` lies within the bytes.
  bool inside(quint64 at, quint64 length) const {
    const quint64 n = static_cast<quint64>(bytes_.size());
    return length <= n && at <= n - length;
  }
  quint8 broken() {
    ok_ = false;
    return 0;
  }

  QByteArray bytes_;
  bool ok_ = true;
};

// The font file, read piece by piece. Anything but a regular file (a folder, a pipe that would
// wait for a writer, a device) reads as an empty one.
class Source {
 public:
  explicit Source(const QString& path);
  // `length` bytes from `offset`, or no bytes at all where the file has fewer or where `length`
  // is over kMaxRead.
  Fields read(quint64 offset, quint64 length) {
    if (length == 0 || length > kMaxRead) return Fields();
    QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
    return readInto(bytes.data(), offset, length) ? Fields(std::move(bytes)) : Fields();
  }
  // The same into `to`, which has room for `length` bytes; false where read() gives none.
  bool readInto(char* to, quint64 offset, quint64 length);

 private:
  QFile file_;
  quint64 size_ = 0;
};

struct Table {
  quint64 offset = 0;  // from the start of the file
  quint32 length = 0;
};
using Tables = std::map<QByteArray, Table>;

// The tables of the face whose table directory is `directory` (its header first).
Tables tablesIn(Fields directory, quint16 count);

// The tables of the face whose table directory starts at `face` in the file.
Tables tablesAt(Source& source, quint64 face);

// The family name that a face's 'name' table gives in English, as Windows or as the Mac stores it.
QString familyOf(Source& source, const Tables& tables);

// The tables of the face of that family: the file's only face, or one in its collection of at
// most kMaxFaces faces; none where it has no such face.
Tables faceOf(Source& source, const QString& family);

// A table by its tag, or an empty one.
inline Table tableOf(const Tables& tables, const char* tag) {
  const auto found = tables.find(tag);
  return found == tables.end() ? Table() : found->second;
}

}  // namespace plat::qt::font_file
