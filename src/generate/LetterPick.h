// What a letter picker returns; the composer hands it to the next picker.
#pragma once

namespace kanaforge {

struct LetterPick {
    unsigned char Letter = 0;  // half-width katakana; ｰ after a long-vowel substitution
    int Class = 0;             // class of the chosen letter, before any substitution
    int Index = 0;             // LetterIndex(Letter): 10 after a substitution
};

}  // namespace kanaforge
