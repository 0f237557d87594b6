/*
 * Judges composed names against a batch's conditions. NameFilter::Admit runs the stateless word
 * checks first, then the lookups in the corpus and the taken names, and last records the name when
 * names must be unique. That record is the only state that changes between calls, so verdicts can
 * depend on the order of names.
 */
#include "generate/NameConditions.h"

#include <algorithm>

namespace kanaforge {
namespace {

// Every character of a name is two bytes, so characters start at even
// offsets.
constexpr std::size_t CharacterSize = 2;

bool HoldsAny(std::string_view name, const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(),
                       [name](const std::string& word) { return HoldsWord(name, word); });
}

bool StartsWithAny(std::string_view name, const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(),
                       [name](const std::string& word) { return name.starts_with(word); });
}

bool EndsWithAny(std::string_view name, const std::vector<std::string>& words) {
    // A byte suffix is enough: with name and word both of even length, it starts at an even
    // offset.
    return std::any_of(words.begin(), words.end(),
                       [name](const std::string& word) { return name.ends_with(word); });
}

}  // namespace

bool HasConditions(const NameConditions& conditions) {
    return conditions.novel || conditions.unique || !conditions.startsWith.empty() ||
           !conditions.endsWith.empty() || !conditions.contains.empty() ||
           !conditions.excludes.empty() || !conditions.ngWords.empty() ||
           !conditions.takenNames.empty();
}

bool HoldsWord(std::string_view name, std::string_view word) {
    // Resuming one byte on keeps overlapping matches: after a hit at offset 1, which straddles two
    // characters, one at 2 is still found.
    for (std::size_t at = name.find(word); at != std::string_view::npos;
         at = name.find(word, at + 1)) {
        if (at % CharacterSize == 0) return true;
    }
    return false;
}

// Conditions is kept by reference, so it too must outlive the filter.
NameFilter::NameFilter(const NameConditions& conditions, const WordList& corpusWords)
    : conditions_(conditions), corpusWords_(corpusWords) {
    for (const std::string& name : conditions.takenNames) takenNames_.Add(name);
}

bool NameFilter::MeetsWordConditions(std::string_view name) const {
    const NameConditions& c = conditions_;
    // any_of over an empty list is false, so without the empty check an unset condition would
    // refuse every name.
    if (!c.startsWith.empty() && !StartsWithAny(name, c.startsWith)) return false;
    if (!c.endsWith.empty() && !EndsWithAny(name, c.endsWith)) return false;
    for (const std::string& word : c.contains) {
        if (!HoldsWord(name, word)) return false;
    }
    return !HoldsAny(name, c.excludes) && !HoldsAny(name, c.ngWords);
}

bool NameFilter::Admit(const std::string& name) {
    if (!MeetsWordConditions(name)) return false;
    if (conditions_.novel && corpusWords_.Contains(name)) return false;
    if (takenNames_.Contains(name)) return false;
    // Add comes last so that a name refused above is never recorded.
    return !conditions_.unique || madeNames_.Add(name);
}

}  // namespace kanaforge
