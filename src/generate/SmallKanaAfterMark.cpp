// The pairs of a marked letter and a small kana that may form. Bytes are
// Shift-JIS half-width katakana, with the letters in comments.
#include "generate/SmallKanaAfterMark.h"

namespace kanaforge {

const std::array<SmallKanaRow, 8> SmallKanaAfterMark = {{
    {0xA7, MakeByteSet({0xB3})},                          // ｧ: ｳ
    {0xA8, MakeByteSet({0xB3, 0xC3})},                    // ｨ: ｳ ﾃ
    {0xA9, MakeByteSet({0xC4})},                          // ｩ: ﾄ
    {0xAA, MakeByteSet({0xB3, 0xBC})},                    // ｪ: ｳ ｼ
    {0xAB, MakeByteSet({0xB3})},                          // ｫ: ｳ
    {0xAC, MakeByteSet({0xB7, 0xBC})},                    // ｬ: ｷ ｼ
    {0xAD, MakeByteSet({0xB7, 0xBC, 0xC3, 0xC4, 0xCB})},  // ｭ: ｷ ｼ ﾃ ﾄ ﾋ
    {0xAE, MakeByteSet({0xB7, 0xBC, 0xCB})},              // ｮ: ｷ ｼ ﾋ
}};

}  // namespace kanaforge
