#include "platform/qt/font_file.h"

#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace plat::qt::font_file {

Source::Source(const QString& path) : file_(path) {
  if (QFileInfo(path).isFile() && file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    size_ = static_cast<quint64>(std::max<qint64>(file_.size(), 0));
}

bool Source::readInto(char* to, quint64 offset, quint64 length) {
  return length > 0 && length <= kMaxRead && length <= size_ && offset <= size_ - length &&
         ::pread(file_.handle(), to, length, static_cast<off_t>(offset)) ==
             static_cast<ssize_t>(length);
}

Tables tablesIn(Fields directory, quint16 count) {
  Tables tables;
  for (quint64 i = 0; i < count; ++i)
    tables[directory.bytes(12 + 16 * i, 4)] = {directory.u32(20 + 16 * i),
                                               directory.u32(24 + 16 * i)};
  return directory.ok() ? tables : Tables();
}

Tables tablesAt(Source& source, quint64 face) {
  const quint16 count = source.read(face, 12).u16(4);
  return tablesIn(source.read(face, 12 + 16 * static_cast<quint64>(count)), count);
}

QString familyOf(Source& source, const Tables& tables) {
  const auto found = tables.find("name");
  if (found == tables.end()) return {};
  Fields name = source.read(found->second.offset, found->second.length);
  const quint16 count = name.u16(2), strings = name.u16(4);
  if (!name.holds(6, count, 12)) return {};
  for (quint64 i = 0; i < count && name.ok(); ++i) {
    const quint64 at = 6 + 12 * i;
    const quint16 platform = name.u16(at), language = name.u16(at + 4), id = name.u16(at + 6);
    if (id != 1 || !((platform == 3 && language == 0x409) || (platform == 1 && language == 0)))
      continue;
    const QByteArray text = name.bytes(quint64{strings} + name.u16(at + 10), name.u16(at + 8));
    if (platform == 1) return QString::fromLatin1(text);
    QString family;
    for (qsizetype k = 0; k + 1 < text.size(); k += 2)
      family += QChar(static_cast<char16_t>((static_cast<quint8>(text[k]) << 8) |
                                            static_cast<quint8>(text[k + 1])));
    return family;
  }
  return {};
}

Tables faceOf(Source& source, const QString& family) {
  Fields header = source.read(0, 12);
  std::vector<quint64> faces = {0};
  if (header.bytes(0, 4) == "ttcf") {
    const quint32 count = header.u32(8);
    if (count > kMaxFaces) return {};
    Fields offsets = source.read(12, 4 * static_cast<quint64>(count));
    faces.clear();
    for (quint32 i = 0; i < count && offsets.ok(); ++i) faces.push_back(offsets.u32(4 * i));
  }
  for (const quint64 face : faces)
    if (Tables tables = tablesAt(source, face); familyOf(source, tables) == family) return tables;
  return {};
}

}  // namespace plat::qt::font_file
