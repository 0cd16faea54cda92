#pragma once
// Writing a font file: big-endian fields, one after another.
#include <QByteArray>
#include <QtGlobal>

namespace plat::qt::font_file {

class Writer {
 public:
  explicit Writer(qsizetype expected = 64);
  Writer& u8(int v);
  Writer& u16(int v);
  Writer& u32(quint32 v);
  Writer& zeros(qsizetype n);
  Writer& bytes(const QByteArray& b);
  qsizetype size() const { return bytes_.size(); }
  const QByteArray& data() const { return bytes_; }

 private:
  QByteArray bytes_;
};

}  // namespace plat::qt::font_file
