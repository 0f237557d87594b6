// The fields of NameModel as data: each field's name, in record order, with
// the values it can hold once an analysis has finished. Reporting the model
// (kanaforge-cli model), writing it into analysis files and checking an
// analysis file all walk this one list.
#pragma once

#include <cstdint>
#include <limits>

#include "model/NameModel.h"

namespace kanaforge {

// The values every element of a field can hold after an analysis.
struct FieldRule {
    std::int32_t low = 0;
    std::int32_t high = std::numeric_limits<std::int32_t>::max();
    // The entries of letters 0..5 carry a class weight on top of their
    // percentage and have no upper bound.
    bool classWeightedFirstSix = false;
    // Every row lists each of the 56 letter indexes once.
    bool permutation = false;
};

// Calls visit(name, member, rule) for every field of NameModel in record
// order; member is a pointer to the field (std::int32_t NameModel::*, or a
// pointer to an array of them, one or two levels deep).
template <typename Visitor>
void VisitModelFields(Visitor&& visit) {
    constexpr FieldRule Count{};
    constexpr FieldRule Percent{.high = 100};
    visit("WordCount", &NameModel::WordCount, FieldRule{.low = 1});
    visit("LetterCount", &NameModel::LetterCount, Count);
    visit("LongVowelChances", &NameModel::LongVowelChances, Count);
    visit("VoiceableCount", &NameModel::VoiceableCount, Count);
    visit("SemiVoiceableCount", &NameModel::SemiVoiceableCount, Count);
    visit("LongMarkCount", &NameModel::LongMarkCount, Count);
    visit("VoicedMarkCount", &NameModel::VoicedMarkCount, Count);
    visit("SemiVoicedMarkCount", &NameModel::SemiVoicedMarkCount, Count);
    // Long marks are among the long-vowel chances; voiced marks may follow
    // letters outside the voiceable sets, so those rates may pass 100.
    visit("LongMarkRate", &NameModel::LongMarkRate, Percent);
    visit("VoicedRate", &NameModel::VoicedRate, Count);
    visit("SemiVoicedRate", &NameModel::SemiVoicedRate, Count);
    visit("InputMaxLength", &NameModel::InputMaxLength, Count);
    visit("ModelMaxLength", &NameModel::ModelMaxLength, Count);
    // A share of the row (0..100), raised by at most two factors of 1..2.
    visit("FollowMatrix", &NameModel::FollowMatrix, FieldRule{.high = 400});
    visit("ClassMatrix", &NameModel::ClassMatrix, Percent);
    visit("FirstLetterRate", &NameModel::FirstLetterRate,
          FieldRule{.high = 100, .classWeightedFirstSix = true});
    visit("LastLetterRate", &NameModel::LastLetterRate,
          FieldRule{.high = 100, .classWeightedFirstSix = true});
    visit("LetterRate", &NameModel::LetterRate, Percent);
    visit("LetterClass", &NameModel::LetterClass, FieldRule{.high = 7});
    visit("FollowOrder", &NameModel::FollowOrder,
          FieldRule{.high = AlphabetSize - 1, .permutation = true});
    visit("FirstOrder", &NameModel::FirstOrder,
          FieldRule{.high = AlphabetSize - 1, .permutation = true});
}

}  // namespace kanaforge
