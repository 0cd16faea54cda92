#pragma once
// The character sheet (Form3): the one store of the character's values, held as texts.
#include <string_view>

#include "platform/program.h"
#include "windows/window_numbers.h"

namespace sheet {

// The level-up holds LV at the level cap and every raised value, like every shown combat
// figure, at the value cap.
inline constexpr int kLevelCap = 50;
inline constexpr int kValueCap = 999;

// LUK stays last: the sheet sizes its table of labels by it.
enum class Value { LV, WT, HP, MP, STR, VIT, INT, MEN, AGI, DEX, LUK };

// The label that holds a value; the entry window uses the same names.
std::string_view labelOf(Value v);

// Reads and writes the sheet's text of a value by the ValueText rule.
double read(plat::Program& p, Value v);
void write(plat::Program& p, Value v, double number);
void writeText(plat::Program& p, Value v, std::string_view text);

// The class number in the sheet's small text box.
std::string_view classNoText(plat::Program& p);
void writeClassNo(plat::Program& p, int classNo);

// WT := 550 - AGI + offset, then "1" if that is below 1. Every writer of WT goes through here.
void wtRefresh(plat::Program& p, int offset);

const plat::WindowLayout& form3();

}  // namespace sheet
