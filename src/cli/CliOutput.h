// Writing Shift-JIS text to the terminal or a pipe.
#pragma once

#include <ostream>
#include <string_view>

namespace kanaforge::cli {

// Writes the text and a LF: the raw Shift-JIS bytes when rawShiftJis is set,
// otherwise UTF-8 (a character with no mapping becomes U+FFFD).
void WriteLine(std::ostream& out, std::string_view shiftJis, bool rawShiftJis);

}  // namespace kanaforge::cli
