// Display text to the Shift-JIS bytes the program keeps, for the GUI tests.
#pragma once

#include <QString>
#include <string>

#include "../support/SjisText.h"

namespace kanaforge::test {

// Throws when a character has no Shift-JIS form.
inline std::string EncodeSjis(const QString& text) { return Sjis(text.toStdString()); }

}  // namespace kanaforge::test
