// A batch of names under conditions: names are composed until the batch
// has as many as wanted, or its attempt budget is spent, or its deadline
// has passed. Without conditions every attempt gives the next name, exactly
// as GenerateName gives it, draw for draw.
//
// A start condition steers the composition: only the first letter is drawn
// again until it can begin one of the start words, which gives each name
// the same chances as composing whole names and dropping the others (see
// ComposeHalfWidthName with a FirstLetterGate). Every other condition
// composes whole names and drops those that fail it; steering an ending
// would favour the names whose beginnings end that way more often. Each
// composed name and each first letter drawn again counts as one attempt.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "generate/GenerationOptions.h"
#include "generate/NameConditions.h"
#include "generate/RandomSource.h"
#include "model/NameModel.h"
#include "model/NaturalCounts.h"
#include "text/WordList.h"

namespace kanaforge {

inline constexpr std::int64_t AttemptsPerName = 1000;

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

enum class BatchEnd {
    Complete,     // as many names as wanted
    BudgetSpent,  // AttemptsPerName attempts for each wanted name
    TimeUp,       // the deadline passed
    Stopped,      // take asked to stop
};

struct BatchOutcome {
    int made = 0;               // names that met the conditions
    std::int64_t attempts = 0;  // names composed and first letters drawn again
    BatchEnd end = BatchEnd::Complete;
};

// Composes up to wanted names from model under options and conditions,
// handing each to take as it is made (full-width katakana, Shift-JIS; the
// string is reused for the next name, so take copies what it keeps); take
// returns false to stop the batch. corpusWords are the words that `novel`
// leaves out. The deadline, when given, is checked before every attempt.
BatchOutcome ComposeBatch(const NameModel& model, const GenerationOptions& options,
                          const NameConditions& conditions, const WordList& corpusWords, int wanted,
                          RandomSource& random, const std::function<bool(const std::string&)>& take,
                          Deadline deadline = std::nullopt);

// The same in the style options.composeStyle names: the natural one reads
// natural as well (NaturalComposer.h); the overload above is always the
// standard one.
BatchOutcome ComposeBatch(const NameModel& model, const NaturalCounts& natural,
                          const GenerationOptions& options, const NameConditions& conditions,
                          const WordList& corpusWords, int wanted, RandomSource& random,
                          const std::function<bool(const std::string&)>& take,
                          Deadline deadline = std::nullopt);

}  // namespace kanaforge
