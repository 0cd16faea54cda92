#include "sheet/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Written {
  double value;
  const char* text;
};

TEST(ValueText, WritesTheShortestTextOfAtMost15Digits) {
  const Written cases[] = {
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
  };
  for (const auto& c : cases) EXPECT_EQ(value_text::write(c.value), c.text) << c.value;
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

TEST(ValueText, RepresentableStopsShortOfTheRangeOfADouble) {
  EXPECT_TRUE(value_text::representable(1e308));
  EXPECT_FALSE(value_text::representable(std::numeric_limits<double>::max()));  // rounds past it
  EXPECT_FALSE(value_text::representable(std::numeric_limits<double>::infinity()));
}

}  // namespace
