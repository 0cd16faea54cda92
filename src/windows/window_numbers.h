#pragma once
// Every window's number by name. Every part of the program opens windows of the others, so the
// numbers stand apart from every part: this header depends on nothing and is read by all of them,
// while app/ only puts the parts together. The growth windows (9 to 55) take their numbers from
// their rows (growth/rows/).

namespace entry {
inline constexpr int kEntryWindow = 1;
inline constexpr int kKeypad = 2;
}  // namespace entry

namespace sheet {
inline constexpr int kSheetWindow = 3;
}  // namespace sheet

namespace classes {
inline constexpr int kClassGroupMenu = 4;
inline constexpr int kMaleMenu = 5;
inline constexpr int kFemaleMenu = 6;
inline constexpr int kDragonMenu = 7;
inline constexpr int kOtherMenu = 8;
}  // namespace classes

namespace combat {
inline constexpr int kAttackDefenceWindow = 56;
inline constexpr int kFiguresPanel = 57;
}  // namespace combat

namespace app {
inline constexpr int kStartWindow = 58;
}  // namespace app
