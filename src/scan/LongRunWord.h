// The word of a long katakana run, converted while the run's bytes come
// block by block, its key worked out on the way: the run's own bytes are
// never gathered, so a run over most of a file costs the memory of its word
// alone, and each block of the word is read for its key while it is still in
// the cache.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/HenkanJ.h"
#include "text/WordList.h"

namespace kanaforge {

struct KeyedWord {
    std::string word;
    WordKey key;
};

class LongRunWord {
public:
    bool Active() const { return active_; }
    // Begins a word; about textBytes bytes of the run are expected in all,
    // 0 when unknown. More or fewer may come.
    void Begin(std::size_t textBytes);
    // The run's next bytes; the run may be split anywhere.
    void Append(std::string_view piece);
    // The run ends: its word and key. The word is inactive again.
    KeyedWord Finish();

private:
    FullWidthStream stream_{FullWidthStream::JoinVu::Yes};
    WordKeyBuilder key_ = WordKeyBuilder::ForUnfoldableWord();
    bool active_ = false;
};

}  // namespace kanaforge
