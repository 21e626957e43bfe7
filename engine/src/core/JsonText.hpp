#pragma once
// JSON text written straight into a caller's string, for files written while the game runs (the
// store, the analytics lines): a string whose room is kept allocates nothing. The output is what
// the JSON library's dump writes for the same values (compact numbers, invalid UTF-8 as U+FFFD),
// so files read the same whichever wrote them.

#include <string>
#include <string_view>

namespace engine::jsontext {

/// Appends `text` as a JSON string: quotes, backslashes and control characters escaped, every
/// byte that does not belong to valid UTF-8 written as U+FFFD.
void AppendString(std::string& out, std::string_view text);

/// Appends a number as the JSON library writes a double: the shortest digits that read back the
/// same, a whole number with ".0", exponents outside 1e-4 .. 1e15 as "1e+20". Not finite: null.
void AppendNumber(std::string& out, double value);

/// Appends an integer.
void AppendInt(std::string& out, long long value);

}  // namespace engine::jsontext
