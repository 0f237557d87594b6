// Which marked letters may stand directly before a small kana (ｼﾞｬ, ﾃﾞｨ, ...).
#pragma once

#include <array>

#include "model/SubType.h"

namespace kanaforge {

struct SmallKanaRow {
    unsigned char smallKana;
    ByteSet allowedBefore;  // letters that may carry a mark directly before it
};

// One row for each of ｧ ｨ ｩ ｪ ｫ ｬ ｭ ｮ (0xA7..0xAE), in this order; the
// small ｯ has none.
extern const std::array<SmallKanaRow, 8> SmallKanaAfterMark;

// True unless candidate is a small kana of SmallKanaAfterMark that
// prevLetter, carrying a mark (prevMarked), may not stand before. Inline: the
// pickers ask it for nearly every candidate they examine.
inline bool CanFollow(unsigned char prevLetter, bool prevMarked, unsigned char candidate) {
    const unsigned row = candidate - 0xA7u;  // bytes below ｧ wrap to large values
    if (row >= SmallKanaAfterMark.size() || !prevMarked) return true;
    return SmallKanaAfterMark[row].allowedBefore.Contains(prevLetter);
}

}  // namespace kanaforge
