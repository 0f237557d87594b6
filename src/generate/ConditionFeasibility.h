// Conditions that no name can meet, found before any name is composed: a
// start the model never begins a name with, an ending it never ends one
// with, a character it never composes, a word longer than the longest name
// the options allow, or a word every name must hold that holds a word no
// name may hold.
//
// The letters the model can place are worked out from its rates: exactly
// for the first letter, and for the others as every letter that a letter
// reachable within the longest name can be followed by or fall back to. So
// a condition reported here can never be met, while one that passes may
// still be met rarely or never; the attempt budget of a batch ends those.
#pragma once

#include <optional>
#include <string>

#include "generate/GenerationOptions.h"
#include "generate/NameConditions.h"
#include "model/NameModel.h"
#include "model/NaturalCounts.h"

namespace kanaforge {

enum class Impossibility {
    LongerThanNames,    // word has more characters than longestName
    NeverStartsWith,    // no name begins with word's first character
    NeverEndsWith,      // no name ends with word's last character
    NeverComposed,      // no name holds character, a character of word
    HoldsUnwantedWord,  // word holds unwanted, an excluded or NG word
};

// Which condition a word comes from.
enum class ConditionKind { StartsWith, EndsWith, Contains };

struct ImpossibleCondition {
    Impossibility reason = Impossibility::LongerThanNames;
    ConditionKind kind = ConditionKind::StartsWith;
    std::string word;       // the word that cannot be met (Shift-JIS)
    int alternatives = 1;   // how many words the condition offered, none possible
    int longestName = 0;    // LongerThanNames: the longest name the options allow
    std::string character;  // NeverComposed: the character (Shift-JIS)
    std::string unwanted;   // HoldsUnwantedWord: the excluded or NG word
};

// The first condition that no name can meet, or nothing. A start or ending
// condition is impossible only when every one of its words is; it is then
// reported with the first of them.
std::optional<ImpossibleCondition> FindImpossibleCondition(const NameModel& model,
                                                           const GenerationOptions& options,
                                                           const NameConditions& conditions);

// The same for the style options.composeStyle names; the natural style also
// reaches the letters and marks that natural counted (NaturalComposer.h).
// The overload above judges the standard style.
std::optional<ImpossibleCondition> FindImpossibleCondition(const NameModel& model,
                                                           const NaturalCounts& natural,
                                                           const GenerationOptions& options,
                                                           const NameConditions& conditions);

// The longest name the options give: the fixed length, or the run's maximum
// (never below 2).
int LongestNameLength(const GenerationOptions& options, const NameModel& model);

}  // namespace kanaforge
