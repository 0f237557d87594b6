// Conditions a batch of names must meet: no word of the corpus, no name
// twice, a given start or ending, words it must or must not hold. Every
// word here is full-width katakana in Shift-JIS, as the names are; a name
// holds a word when the word's characters stand in it in a row.
//
// All conditions off (a default NameConditions) is a batch exactly as it
// was always composed, draw for draw.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/WordList.h"

namespace kanaforge {

struct NameConditions {
    bool novel = false;                   // leave out the words of the corpus
    bool unique = false;                  // no name twice in one batch
    std::vector<std::string> startsWith;  // a name begins with one of these
    std::vector<std::string> endsWith;    // a name ends with one of these
    std::vector<std::string> contains;    // a name holds every one of these
    std::vector<std::string> excludes;    // a name holds none of these
    std::vector<std::string> ngWords;     // nor any of these unwanted words
    std::vector<std::string> takenNames;  // names to leave out besides the corpus
};

// Whether any condition is set; without one every composed name is taken.
bool HasConditions(const NameConditions& conditions);

// Whether word stands in name at a character boundary (both full-width).
bool HoldsWord(std::string_view name, std::string_view word);

// The conditions ready to judge names: the corpus and the taken names as
// word lists, and the names of the batch so far for `unique`.
class NameFilter {
public:
    // corpusWords must outlive the filter.
    NameFilter(const NameConditions& conditions, const WordList& corpusWords);

    // Whether name meets every condition; a name that does counts as made,
    // so that with `unique` an equal name after it does not.
    bool Admit(const std::string& name);

private:
    bool MeetsWordConditions(std::string_view name) const;

    const NameConditions& conditions_;
    const WordList& corpusWords_;
    WordList takenNames_;
    WordList madeNames_;
};

}  // namespace kanaforge
