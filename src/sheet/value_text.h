#pragma once
// Every value of the program is held as the decimal text of a number.
#include <optional>
#include <string>
#include <string_view>

#include "platform/program.h"

namespace value_text {

// Reading a text that is no number stops the handler that tried.
struct NotANumber : plat::Abandon {
  using plat::Abandon::Abandon;
};

// The shortest text of at most 15 significant digits: "70", "-45", "37.5", "0.65",
// from 1E+15 on in exponent form ("1.23456789012346E+15"). Throws NotANumber for inf or NaN.
// The same in every locale; every text it writes reads back as a finite number.
std::string write(double value);

// Accepts all that write() produces (and a lower-case e); nothing else: no blanks, no "inf".
std::optional<double> tryRead(std::string_view text);
double read(std::string_view text);  // throws NotANumber

// Whether write(value) gives a text, which then reads back as a finite number.
bool representable(double value);

}  // namespace value_text
