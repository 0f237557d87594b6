// Learning the name model from the corpus: words → half-width form → counts
// → rates, weights and rankings (ModelRates.h, LetterRanking.h).
#pragma once

#include <string_view>

#include "model/NameModel.h"
#include "model/NaturalCounts.h"
#include "text/WordList.h"

namespace kanaforge {

// Rebuilds the whole model from the full-width katakana words of
// corpusWords, a sorted list (WordList::Sort): ResetModel, counting every word, ComputeRates,
// ComputeModelMaxLength, NormalizeModel and RankLetters. An empty corpus
// leaves the model as ResetModel leaves it.
void AnalyzeCorpus(NameModel& model, const WordList& corpusWords);

// The same, also learning the counts of the natural composition style in
// the same walk over each word (ResetNaturalCounts, then CountWord below).
void AnalyzeCorpus(NameModel& model, NaturalCounts& natural, const WordList& corpusWords);

// Counts one word, given in half-width form (ﾞ and ﾟ as separate bytes),
// into a model that holds counts. Bytes that are neither letters nor marks
// are passed over.
void CountWord(NameModel& model, std::string_view halfWidthWord);

// The same, also counting the word into natural (NaturalWordCounter).
void CountWord(NameModel& model, NaturalCounts& natural, std::string_view halfWidthWord);

}  // namespace kanaforge
