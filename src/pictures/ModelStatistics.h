// Figures the pictures of the model show that the model does not hold
// itself: how long the corpus words are, how long the names that the
// options give are, and how many letters are small kana.
#pragma once

#include <cstdint>
#include <vector>

#include "generate/GenerationOptions.h"
#include "model/NameModel.h"
#include "text/WordList.h"

namespace kanaforge::pictures {

// Element n: how many words have n letters (as the analysis counts letters:
// the bytes of LetterSet in the word's half-width form). As long as the
// longest word plus one.
std::vector<std::int64_t> CorpusLengthCounts(const WordList& words);

// Element n: how many of `names` names composed from the model with these
// options have n letters. The names come from a generator seeded with
// `seed`, so the counts are the same every time.
std::vector<std::int64_t> GeneratedLengthCounts(const NameModel& model,
                                                const GenerationOptions& options, int names,
                                                std::uint32_t seed);

// Small kana (ｧ ｨ ｩ ｪ ｫ ｬ ｭ ｮ ｯ) among all letters of the words, in
// percent (multiplied first, then divided); 0 when there is no letter.
std::int32_t SmallKanaPercent(const WordList& words);

}  // namespace kanaforge::pictures
