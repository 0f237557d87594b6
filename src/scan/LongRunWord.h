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
    // Begins a word with room for the word of a run of runBytes bytes.
    void Begin(std::size_t runBytes);
    // Makes room for the word of a run of runBytes bytes in all, when
    // memory allows. Memory the word never reaches is never touched.
    void Reserve(std::size_t runBytes);
    // The run's next bytes; the run may be split anywhere.
    void Append(std::string_view piece);
    // The bytes of the run appended so far.
    std::size_t RunBytes() const { return runBytes_; }
    // The run ends: its word and key. The word is inactive again.
    KeyedWord Finish();

private:
    FullWidthStream stream_{FullWidthStream::JoinVu::Yes};
    WordKeyBuilder key_ = WordKeyBuilder::ForUnfoldableWord();
    std::size_t runBytes_ = 0;
    bool active_ = false;
};

}  // namespace kanaforge
