#include "scan/LongRunWord.h"

#include <utility>

#include "scan/RunSet.h"

namespace kanaforge {

void LongRunWord::Begin(std::size_t runBytes) {
    active_ = true;
    runBytes_ = 0;
    // The word is full-width katakana and signs, which case folding leaves
    // as they are.
    key_ = WordKeyBuilder::ForUnfoldableWord();
    stream_.Reserve(runBytes);
}

void LongRunWord::Reserve(std::size_t runBytes) {
    if (runBytes > runBytes_) stream_.Reserve(runBytes - runBytes_);
}

void LongRunWord::Append(std::string_view piece) {
    runBytes_ += piece.size();
    stream_.Append(piece);
    key_.Advance(stream_.Written());
}

KeyedWord LongRunWord::Finish() {
    active_ = false;
    KeyedWord finished{stream_.Finish(), {}};
    finished.key = key_.Finish(finished.word);
    // A run that ended long before the bytes expected leaves most of its
    // room unused: give it back, at the cost of one copy of the word. The
    // room of a run shorter than LongRunBytes is kept.
    constexpr std::size_t KeptRoom = 4 * RunSet::LongRunBytes;
    const std::size_t room = finished.word.capacity() - finished.word.size();
    if (room > finished.word.size() && room > KeptRoom) finished.word.shrink_to_fit();
    return finished;
}

}  // namespace kanaforge
