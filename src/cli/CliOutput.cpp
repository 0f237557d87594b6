// Shift-JIS lines for the terminal or a pipe.
#include "cli/CliOutput.h"

#include "text/SjisCodec.h"

namespace kanaforge::cli {

void WriteLine(std::ostream& out, std::string_view shiftJis, bool rawShiftJis) {
    if (rawShiftJis) {
        out.write(shiftJis.data(), static_cast<std::streamsize>(shiftJis.size()));
    } else {
        out << SjisToUtf8(shiftJis);
    }
    out << '\n';
}

}  // namespace kanaforge::cli
