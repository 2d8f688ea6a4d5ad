// Text and number conversion, and the other text helpers the programs use.
#pragma once

#include "Checked.h"

#include <string>
#include <string_view>

namespace rt {

// Decimal digits, a minus sign for negatives, no leading blank.
std::string toText(Integer value);
std::string toText(Long value);
std::string toText(long long value);

// Accepted form: optional blanks (spaces or TABs), an optional + or -, one or more decimal digits 0-9,
// optional blanks. Anything else, and any value outside the type's range, raises a Conversion error.
Integer toInteger(std::string_view text);
Long toLong(std::string_view text);

// A text of `count` copies of `c`.
std::string repeat(char c, Integer count);

inline constexpr char tab = '\t';

} // namespace rt
