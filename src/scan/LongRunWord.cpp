#include "scan/LongRunWord.h"

#include <utility>

namespace kanaforge {

void LongRunWord::Begin(std::size_t textBytes) {
    active_ = true;
    // The word is full-width katakana and signs, which case folding leaves
    // as they are.
    key_ = WordKeyBuilder::ForUnfoldableWord();
    stream_.Reserve(textBytes);
}

void LongRunWord::Append(std::string_view piece) {
    stream_.Append(piece);
    key_.Advance(stream_.Written());
}

KeyedWord LongRunWord::Finish() {
    active_ = false;
    KeyedWord finished{stream_.Finish(), {}};
    finished.key = key_.Finish(finished.word);
    // A run that ended long before the bytes expected leaves most of its
    // room unused: give it back, at the cost of one copy of the word.
    if (finished.word.capacity() / 2 > finished.word.size()) finished.word.shrink_to_fit();
    return finished;
}

}  // namespace kanaforge
