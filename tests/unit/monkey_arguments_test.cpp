// The monkeys run what was asked or refuse: a count or seed that does not read whole never turns
// into some other number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"

namespace {

// Both readers get the same texts. Only plain decimal digits are accepted, so a sign, space,
// exponent, hex prefix or trailing text is refused. Zero is a seed but not an action count. A
// count stops at the largest long, while a seed reaches the largest 64-bit value.
TEST(MonkeyArguments, ReadsOnlyWholeNumbers) {
  constexpr long kMaxLong = std::numeric_limits<long>::max();
  constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    std::string text;
    std::optional<long> actions;
    std::optional<std::uint64_t> seed;
  };
  // The rows just past each limit, 9223372036854775808 for a count and 18446744073709551616 for a
  // seed, check that overflow is refused rather than wrapped or clamped.
  const Case cases[] = {
      {"1", 1, 1},
      {"20000", 20000, 20000},
      {"007", 7, 7},
      {"0", std::nullopt, 0},
      {"9223372036854775807", kMaxLong, 9223372036854775807ULL},
      {"9223372036854775808", std::nullopt, 9223372036854775808ULL},
      {"18446744073709551615", std::nullopt, kMax64},
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"10abc", std::nullopt, std::nullopt},
      {"-1", std::nullopt, std::nullopt},
      {"-5", std::nullopt, std::nullopt},
      {"+5", std::nullopt, std::nullopt},
      {" 5", std::nullopt, std::nullopt},
      {"5 ", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The quotes keep the empty and the space-padded rows apart in a failure's trace.
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(monkey::parseActions(c.text), c.actions);
    EXPECT_EQ(monkey::parseNumber(c.text), c.seed);
  }
}

// The command line first, the environment where it says nothing, the default count and a new
// seed where neither does; a bad value from either, or a third argument, is refused.
TEST(MonkeyArguments, TakesTheCommandLineThenTheEnvironment) {
  struct Case {
    std::vector<std::string> args;
    // A null pointer unsets the variable, while "" sets it empty, and the table expects an empty
    // value to be refused.
    const char* envActions;
    const char* envSeed;
    std::optional<long> actions;  // none: refused
    std::optional<std::uint64_t> seed;
  };
  // In the row {"10"} with "x" and "34", the command line's 10 wins, so the bad MONKEY_ACTIONS is
  // never read, yet MONKEY_SEED still supplies the seed.
  const Case cases[] = {
      {{}, nullptr, nullptr, 50, std::nullopt},
      {{"10"}, nullptr, nullptr, 10, std::nullopt},
      {{"10", "3"}, nullptr, nullptr, 10, 3},
      {{"10", "abc"}, nullptr, nullptr, std::nullopt, std::nullopt},
      {{"10", "-1"}, nullptr, nullptr, std::nullopt, std::nullopt},
      {{"abc"}, nullptr, nullptr, std::nullopt, std::nullopt},
      {{"10", "3", "4"}, nullptr, nullptr, std::nullopt, std::nullopt},
      {{}, "12", "34", 12, 34},
      {{"10"}, "x", "34", 10, 34},
      {{}, "", nullptr, std::nullopt, std::nullopt},
      {{}, nullptr, "12x", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& a : c.args) trace += " " + a;
    SCOPED_TRACE(trace);
    // Each row sets or unsets both variables, so nothing carries over from the row before.
    auto set = [](const char* name, const char* value) {
      value ? setenv(name, value, 1) : unsetenv(name);
    };
    set("MONKEY_ACTIONS", c.envActions);
    set("MONKEY_SEED", c.envSeed);
    std::vector<std::string> words = {"monkey"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    // The argv entries point into words, which must outlive the call, and the list ends in a null
    // pointer as a real main's does.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // 50 is the default count that the empty row expects back.
    const auto read = monkey::readArguments(static_cast<int>(words.size()), argv.data(), 50);
    // A refusal shows as an empty result, matched by an empty expected count.
    ASSERT_EQ(read.has_value(), c.actions.has_value());
    if (read) {
      EXPECT_EQ(read->actions, c.actions);
      EXPECT_EQ(read->seed, c.seed);
    }
  }
  // Both variables are cleared so that later tests in the process see neither.
  unsetenv("MONKEY_ACTIONS");
  unsetenv("MONKEY_SEED");
}

}  // namespace
