#include "sheet/value_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Written {
  double value;
  const char* text;
};

const Written kWritten[] = {
    {70, "70"},
    {-45, "-45"},
    {0, "0"},
    {-0.0, "0"},
    {37.5, "37.5"},
    {0.5, "0.5"},
    {18.75, "18.75"},
    {1.15, "1.15"},
    {0.65, "0.65"},
    {-0.25, "-0.25"},
    {66 / 1.1, "60"},  // 59.99999999999999 rounds to 15 digits
    {0.1 + 0.2, "0.3"},
    {1.0 / 3, "0.333333333333333"},
    {0.00001, "0.00001"},
    {999999999999999, "999999999999999"},
    {1e15, "1E+15"},
    {-1e15, "-1E+15"},
    {1234567890123456, "1.23456789012346E+15"},
    {1.5e300, "1.5E+300"},
    {999999999999999.9, "1E+15"},  // the rounding carries into the exponent form
    {123456.5, "123456.5"},
    {std::numeric_limits<double>::max(), "1.79769313486231E+308"},  // cut, not rounded up
    {-std::numeric_limits<double>::max(), "-1.79769313486231E+308"},
    {1.797693134862315e308, "1.79769313486231E+308"},
    {1.79769313486231e308, "1.79769313486231E+308"},
    {1.79769313486230e308, "1.7976931348623E+308"},
    {9.999999999999999e307, "1E+308"},
};

TEST(ValueText, WritesTheShortestTextOfAtMost15Digits) {
  for (const auto& c : kWritten) EXPECT_EQ(value_text::write(c.value), c.text) << c.value;
}

// Qt sets the C library's locale from the environment; numbers are data and must ignore it.
// ps_AF's decimal separator is U+066B, two bytes in UTF-8 (tools/setup makes the locale).
TEST(ValueText, WritesAndReadsTheSameUnderALocaleWithATwoByteDecimalSeparator) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "ps_AF.UTF-8"), nullptr) << "run tools/setup";
  ASSERT_STRNE(std::localeconv()->decimal_point, ".");
  for (const auto& c : kWritten) {
    EXPECT_EQ(value_text::write(c.value), c.text) << c.value;
    EXPECT_EQ(value_text::tryRead(c.text), value_text::tryRead(value_text::write(c.value)));
  }
  EXPECT_EQ(value_text::tryRead("37.5"), 37.5);
  EXPECT_EQ(value_text::tryRead("1.23456789012346E+15"), 1.23456789012346E+15);
  std::setlocale(LC_ALL, before.c_str());
}

// Any bit pattern that is a finite double: its text has at most 15 significant digits, reads
// back to a number that writes the same text, and is off by less than one unit of the 15th
// digit.
TEST(ValueText, EveryFiniteDoubleWrittenReadsBack) {
  std::mt19937_64 bits(20240611);
  std::vector<double> values = {std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::nextafter(std::numeric_limits<double>::max(), 0.0),
                                1.797693134862315e308,
                                9.999999999999995e307,
                                999999999999999.5,
                                1e15,
                                0.1};
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t b = bits();
    double v = 0;
    std::memcpy(&v, &b, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  for (double v : values) {
    for (double x : {v, -v}) {
      const std::string text = value_text::write(x);
      const auto back = value_text::tryRead(text);
      ASSERT_TRUE(back.has_value()) << text;
      ASSERT_EQ(value_text::write(*back), text);
      std::size_t digits = 0;
      bool leading = true;
      for (char c : text.substr(0, text.find('E'))) {
        if (c == '0' && leading) continue;
        if (c >= '0' && c <= '9') ++digits, leading = false;
      }
      ASSERT_LE(digits, 15u) << text;
      if (std::abs(x) >= std::numeric_limits<double>::min()) {
        ASSERT_LT(std::abs(*back - x), std::abs(x) * 1e-14) << text;
      }
    }
  }
}

TEST(ValueText, RefusesToWriteWhatIsNoNumber) {
  EXPECT_THROW(value_text::write(std::numeric_limits<double>::infinity()), value_text::NotANumber);
  EXPECT_THROW(value_text::write(std::nan("")), value_text::NotANumber);
}

TEST(ValueText, ReadsEveryTextItWrites) {
  for (const char* t : {"70", "-45", "37.5", "0.5", "18.75", "1.15", "999999999999999", "1E+15",
                        "1.23456789012346E+15", "0.00001", "1.5E+300"}) {
    const auto v = value_text::tryRead(t);
    ASSERT_TRUE(v.has_value()) << t;
    EXPECT_EQ(value_text::write(*v), t);
  }
  EXPECT_EQ(value_text::tryRead("1.1"), 1.1);  // the double nearest to the decimal
  EXPECT_EQ(value_text::tryRead("2e3"), 2000);
}

TEST(ValueText, ReportsTextThatIsNoNumber) {
  for (const char* t : {"", "Text1", " 5", "5 ", "+5", "1,000", "inf", "nan", "0x10", "1E", ".",
                        "-", "1.2.3", "1E+999", "5abc"}) {
    EXPECT_FALSE(value_text::tryRead(t).has_value()) << '"' << t << '"';
  }
  EXPECT_THROW(value_text::read("Text1"), value_text::NotANumber);
}

// The keypad adds a digit only where the number is representable: that must be exactly where
// write() gives a text that reads back, above all next to the largest double, where rounding to
// 15 digits would pass it.
TEST(ValueText, RepresentableExactlyWhereTheWrittenTextReadsBack) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double v :
       {0.0, 1e308, 9.999999999999999e307, 1.797693134862315e308, std::nextafter(kMax, 0.0), kMax,
        -kMax, std::numeric_limits<double>::denorm_min(), kInf, -kInf, std::nan("")}) {
    std::optional<double> back;
    try {
      back = value_text::tryRead(value_text::write(v));
    } catch (const value_text::NotANumber&) {
    }
    EXPECT_EQ(value_text::representable(v), back.has_value() && std::isfinite(*back)) << v;
  }
}

}  // namespace
