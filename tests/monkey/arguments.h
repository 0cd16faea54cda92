#pragma once
// The monkeys' command line: [ACTIONS [SEED]], or MONKEY_ACTIONS and MONKEY_SEED from the
// environment. A count or seed that does not read whole is refused rather than guessed at, so a
// typing slip never runs a different test than the one asked for.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace monkey {

// A whole decimal number of 64 bits: digits only, with no sign, space or anything after.
inline std::optional<std::uint64_t> parseNumber(std::string_view text) {
  std::uint64_t n = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return n;
}

// A count of actions: a whole number from 1 up.
inline std::optional<long> parseActions(std::string_view text) {
  const auto n = parseNumber(text);
  if (!n || *n == 0 || *n > static_cast<std::uint64_t>(std::numeric_limits<long>::max()))
    return std::nullopt;
  return static_cast<long>(*n);
}

struct Arguments {
  long actions = 0;
  std::optional<std::uint64_t> seed;  // none: take a new one
};

// Reads the arguments after the program's name; nothing when any of them is not a number of its
// kind or there are more than two.
inline std::optional<Arguments> readArguments(int argc, char** argv, long defaultActions) {
  if (argc > 3) return std::nullopt;
  const char* actionsText = argc > 1 ? argv[1] : std::getenv("MONKEY_ACTIONS");
  const char* seedText = argc > 2 ? argv[2] : std::getenv("MONKEY_SEED");
  Arguments out;
  out.actions = defaultActions;
  if (actionsText) {
    const auto actions = parseActions(actionsText);
    if (!actions) return std::nullopt;
    out.actions = *actions;
  }
  if (seedText) {
    out.seed = parseNumber(seedText);
    if (!out.seed) return std::nullopt;
  }
  return out;
}

}  // namespace monkey
