// Synthetic corpora for the engine benchmarks: distinct full-width katakana
// words with marks, small kana, ｯ and ｰ, reproducible from a seed.
#pragma once

#include <cstddef>
#include <random>
#include <string>

#include "text/HenkanJ.h"
#include "text/WordList.h"

namespace kanaforge::bench {

// Letters ｱ..ﾜ (0xB1..0xDC) for the distinct prefix of each word.
inline constexpr int PrefixLetters = 44;

// count distinct words: a four-letter prefix that spells the word's number,
// then 0..5 letters drawn from the whole alphabet with the marks each may
// take. count is at most PrefixLetters^4 (about 3.7 million). The list is
// sorted.
inline WordList MakeCorpus(std::size_t count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    WordList words;
    std::string half;
    for (std::size_t i = 0; i < count; ++i) {
        half.clear();
        for (std::size_t n = i, d = 0; d < 4; ++d, n /= PrefixLetters) {
            half += static_cast<char>(0xB1 + n % PrefixLetters);
        }
        const int extra = static_cast<int>(rng() % 6);
        for (int k = 0; k < extra; ++k) {
            const auto letter = static_cast<unsigned char>(0xA7 + rng() % 55);  // ｧ..ﾝ
            half += static_cast<char>(letter);
            const unsigned mark = rng() % 8;
            if (mark == 0 && letter >= 0xB6 && letter <= 0xC4) half += '\xDE';  // ﾞ
            if (mark == 1 && letter >= 0xCA && letter <= 0xCE) half += '\xDF';  // ﾟ
        }
        words.Add(ToFullWidthKatakana(ToFullWidth(half)));
    }
    words.Sort();
    return words;
}

}  // namespace kanaforge::bench
