// The katakana scanner for UTF-8 text: it finds the runs in the UTF-8 bytes
// themselves and converts only the distinct runs to Shift-JIS (code page
// 932), so that it collects exactly the runs that the fast scanner collects
// from the text's Shift-JIS form.
//
// A run is an unbroken sequence of katakana that have a Shift-JIS form
// (three-byte sequences E3 82 xx, E3 83 xx, EF BD xx and EF BE xx); any
// other character, and any invalid sequence, ends it. No character is a
// line end or an end-of-text mark of its own: only the Shift-JIS form of a
// file has those. Runs are hashed in place, as UTF-8, into a set of their
// own; a run that crosses the end of a fed block is converted as it goes
// and stored at once.
//
// It decodes UTF-8 by hand, 64 bytes at a time with vector instructions
// where the characters are of the common shapes (AVX2 also tells the
// katakana from a bit table, so a run costs a few bit operations) and one
// at a time elsewhere. Invalid sequences are counted as ICU's UTF-8 decoder
// counts them: each maximal part of a well-formed sequence that breaks off,
// or else each single byte, is one invalid sequence and one character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scan/CarriedRun.h"
#include "scan/RunSet.h"
#include "scan/ScanBlockWidth.h"

namespace kanaforge {

struct KatakanaForms;

class Utf8Scanner {
public:
    // Collects into runs every Shift-JIS katakana run that may make a word,
    // classifying the bytes 64 at a time with the widest vector instructions
    // the processor has up to width, or one character at a time (Scalar,
    // the path of processors without vector instructions). Throws
    // std::runtime_error when ICU has no Shift-JIS converter.
    explicit Utf8Scanner(RunSet& runs, ScanBlockWidth width = ScanBlockWidth::Widest);
    Utf8Scanner(const Utf8Scanner&) = delete;
    Utf8Scanner& operator=(const Utf8Scanner&) = delete;

    // Scans the next bytes of the text; a character split between calls is
    // joined.
    void Feed(std::string_view bytes);
    // The text ends: a sequence cut off at the end counts as invalid, the
    // last run ends and the distinct runs are converted into runs.
    void Finish();

    // Characters read so far, invalid sequences included.
    std::uint64_t CharacterCount() const { return characters_; }
    // Invalid sequences read so far.
    std::uint64_t InvalidCount() const { return invalid_; }

private:
    using ScanWhole = const unsigned char* (Utf8Scanner::*)(const unsigned char*,
                                                            const unsigned char*);
    static ScanWhole ChooseScan(ScanBlockWidth width);

    // Completes the character begun in pending_ with the first bytes of
    // bytes; returns how many of them it took.
    std::size_t FinishPending(std::string_view bytes);
    // Scans whole characters from begin; returns where a character cut off
    // by end begins (end when none is).
    template <typename Classify>
    const unsigned char* ScanBlocks(const unsigned char* begin, const unsigned char* end);
    const unsigned char* ScanBlocksAvx2(const unsigned char* begin, const unsigned char* end);
    const unsigned char* ScanBlocksSse2(const unsigned char* begin, const unsigned char* end);
    const unsigned char* ScanPlain(const unsigned char* begin, const unsigned char* end);
    // Takes the runs of the first bytes of a block at p, given the bits of
    // its katakana among them.
    void TakeRuns(const unsigned char* p, std::size_t bytes, std::uint64_t katakana);
    // Scans the character at p; nullptr when end cuts it off.
    const unsigned char* ScanCharacter(const unsigned char* p, const unsigned char* end);

    void StartRun(const unsigned char* at);
    void EndRun(const unsigned char* at);
    // Stores the run from runStart_ to end, after what carried_ holds.
    void KeepRun(const unsigned char* end);
    void KeepCarriedRun();

    RunSet& runs_;                // Shift-JIS runs
    RunSet utf8Runs_;             // runs within one fed block, as UTF-8
    const KatakanaForms* forms_;  // the Shift-JIS forms of the katakana
    ScanWhole scan_;
    std::uint64_t characters_ = 0;
    std::uint64_t invalid_ = 0;
    bool inRun_ = false;
    const unsigned char* runStart_ = nullptr;  // where the run began in the block being fed
    CarriedRun carried_;   // the Shift-JIS form of the run's part in earlier blocks
    std::string pending_;  // a character begun at the end of the previous block
};

}  // namespace kanaforge
