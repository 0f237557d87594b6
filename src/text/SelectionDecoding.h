// Selection files written in another encoding than their own: a list kept
// in a text editor that saves UTF-8 (or UTF-16 with a byte-order mark, or
// ISO-2022-JP) is read as its Shift-JIS form. Only what cannot be Shift-JIS
// decides: a byte-order mark, ISO-2022-JP escapes, or valid UTF-8 with
// multi-byte characters. Any other file is read byte for byte as before,
// since short Shift-JIS lists (half-width katakana above all) are where
// guessing between Shift-JIS and EUC-JP goes wrong.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/EncodingDetection.h"

namespace kanaforge {

struct DecodedSelection {
    InputEncoding encoding = InputEncoding::ShiftJis;
    std::vector<std::string> entries;  // Shift-JIS, as ParseSelectionText gives them
    // The first line (counted from 1) that has a character with no
    // Shift-JIS form, or a sequence invalid in the encoding; 0 when there
    // is none. entries is empty then: a list is taken whole or not at all.
    std::size_t unconvertibleLine = 0;
    std::string unconvertibleText;  // that line, in UTF-8
};

DecodedSelection DecodeSelectionText(std::string_view bytes);

// Reads the selection file at path as ReadSelectionFile does, and decodes
// it. Throws FileError naming the file when it cannot be read.
DecodedSelection ReadDecodedSelectionFile(const std::string& path);

}  // namespace kanaforge
