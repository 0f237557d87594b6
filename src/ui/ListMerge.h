// Merging entries into a list: afterwards the list holds every entry of both
// exactly once, in CompareWords order. Used for the words of an input file
// and for an added selection file.
#pragma once

#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "text/WordList.h"
#include "ui/SjisListBox.h"

namespace kanaforge {

// Merges source, read once in its order, into entries; duplicates that
// entries held before are reduced to one. When reading or adding a source
// entry fails, entries holds its own entries together with those added
// before the failure, and the failure goes on to the caller; a failure
// before the first source entry leaves entries as it was.
template <std::ranges::input_range Source>
void MergeEntries(std::vector<std::string>& entries, Source&& source) {
    WordList merged;
    for (const std::string& entry : entries) merged.Add(entry);
    try {
        for (auto&& entry : source) merged.Add(entry);
    } catch (...) {
        merged.Sort();
        entries = merged.Words();
        throw;
    }
    merged.Sort();
    entries = merged.Words();
}

// MergeEntries on the entries of a list box. When the merge fails, the box
// never loses an entry it held: it shows what MergeEntries left, and the
// failure goes on to the caller.
template <std::ranges::input_range Source>
void MergeIntoList(Source&& source, SjisListBox& target) {
    std::vector<std::string> entries = target.Entries();
    try {
        MergeEntries(entries, std::forward<Source>(source));
    } catch (...) {
        target.SetEntries(entries);
        throw;
    }
    target.SetEntries(entries);
}

inline void MergeIntoList(const SjisListBox& source, SjisListBox& target) {
    MergeIntoList(source.Entries(), target);
}

}  // namespace kanaforge
