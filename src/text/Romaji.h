// The reading of a katakana name in Latin letters, in Hepburn style: ICU's
// Katakana-Latin transliteration with a rule set on top that follows
// Hepburn where ICU does not (ヂ ji, ヅ zu, ヴァ va, ウォ wo, ...), leaves
// out the marks that have nothing to act on, writes long vowels in the
// chosen style and capitalises the first letter, as names are written.
//
//   ン before a vowel or y: n'    (シンイチ Shin'ichi, ホンヤ Hon'ya)
//   ッ before a consonant: doubled, tch before ch (マッチャ Matcha)
//   ッ with no consonant after it (at the end, before a vowel, ン or ー): left out
//   ー after a vowel: ō, ou or oo by LongVowelStyle; with no vowel before it: left out
//   a small kana that joins nothing (カァ): its full-size reading (Kaa)
//   only ー lengthens a vowel; written vowels stay as written (オウ Ou, オオ Oo)
#pragma once

#include <string>
#include <string_view>

namespace kanaforge {

enum class LongVowelStyle {
    Macron,  // ā ī ū ē ō
    Ou,      // ou for a long o, the other vowels doubled
    Double,  // aa ii uu ee oo
};

// The Hepburn reading (UTF-8) of full-width katakana in Shift-JIS; what is
// not katakana is passed on as ICU leaves it.
std::string RomajiOf(std::string_view sjisKatakana, LongVowelStyle style);

}  // namespace kanaforge
