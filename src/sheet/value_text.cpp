#include "sheet/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace value_text {

namespace {

// A positive number's significant digits, without trailing zeros, and the power of ten of the
// first.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// The first 15 significant digits of a positive number in scientific form with `precision`
// digits after the point. std::to_chars, unlike printf, ignores the locale.
Digits scientific(double magnitude, int precision) {
  char buf[64];
  const auto end =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision).ptr;
  const std::string_view s(buf, static_cast<std::size_t>(end - buf));
  const std::size_t e = s.find('e');
  Digits out{std::string(1, s[0]).append(s.substr(2, std::min<std::size_t>(e - 2, 14))), 0};
  const std::size_t exp = e + (s[e + 1] == '+' ? 2 : 1);
  std::from_chars(s.data() + exp, s.data() + s.size(), out.exponent);
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

// Rounded to 15 significant digits, except where that rounding would pass the largest double
// (its text would read back as out of range): there the digits are cut at 15 instead, so that
// every text written reads back.
Digits fifteenDigits(double magnitude) {
  Digits d = scientific(magnitude, 14);
  if (d.exponent < std::numeric_limits<double>::max_exponent10) return d;
  const std::string text =
      d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
  double back = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), back).ec == std::errc()) return d;
  return scientific(magnitude, 40);
}

}  // namespace

std::string write(double value) {
  if (!std::isfinite(value)) throw NotANumber("not a finite number");
  if (value == 0) return "0";
  // Whole numbers below 10^15 are by far the most common: written digit for digit.
  if (std::abs(value) < 1e15 && value == std::trunc(value)) {
    char whole[24];
    const auto end = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value)).ptr;
    return std::string(whole, end);
  }
  // Rounded to 15 significant digits first: the rounding may carry into the next power of ten.
  const bool negative = value < 0;
  const auto [digits, exponent] = fifteenDigits(std::abs(value));
  std::string out = negative ? "-" : "";
  if (exponent >= 15) {
    out += digits[0];
    if (digits.size() > 1) out.append(".").append(digits, 1);
    return out.append("E+").append(std::to_string(exponent));
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    return out + digits;
  }
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
    return out;
  }
  out.append(digits, 0, whole);
  return out.append(".").append(digits, whole);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [-]digits[.digits][(E|e)[+|-]digits], at least one digit in the mantissa.
bool wellFormed(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  std::size_t mantissaDigits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++mantissaDigits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == t.size();
}

}  // namespace

std::optional<double> tryRead(std::string_view text) {
  if (!wellFormed(text)) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

double read(std::string_view text) {
  if (auto v = tryRead(text)) return *v;
  throw NotANumber("not a number: " + std::string(text));
}

bool representable(double value) { return std::isfinite(value); }

}  // namespace value_text
