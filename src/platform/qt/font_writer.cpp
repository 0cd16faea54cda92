/*
 * Builds a font file in one growing buffer, appending big-endian fields in call order; each call
 * returns the writer, so calls chain.
 */
#include "platform/qt/font_writer.h"

namespace plat::qt::font_file {

Writer::Writer(qsizetype expected) { bytes_.reserve(expected); }

Writer& Writer::u8(int v) {
  bytes_.append(static_cast<char>(v));
  return *this;
}

// High byte first: u8 keeps only v's low 8 bits, so 0x1234 writes 0x12 then 0x34.
Writer& Writer::u16(int v) { return u8(v >> 8).u8(v); }

Writer& Writer::u32(quint32 v) { return u16(static_cast<int>(v >> 16)).u16(static_cast<int>(v)); }

Writer& Writer::zeros(qsizetype n) {
  bytes_.append(n, '\0');
  return *this;
}

Writer& Writer::bytes(const QByteArray& b) {
  bytes_.append(b);
  return *this;
}

}  // namespace plat::qt::font_file
