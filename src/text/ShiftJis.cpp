/*
 * Checks text in two-byte steps; with three bytes, the step at i = 2 finds no second byte and
 * fails.
 */
#include "text/ShiftJis.h"

namespace kanaforge {

bool IsFullWidthKanaText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (!IsLeadByte(lead) || i + 1 >= text.size()) return false;
        if (!IsFullWidthKana(lead, static_cast<unsigned char>(text[i + 1]))) return false;
    }
    return true;
}

}  // namespace kanaforge
