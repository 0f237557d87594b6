// The fast scanner against the reference scanner: both must store exactly
// the same words for every input, however the input is cut into buffers and
// chunks and however many threads scan it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "scan/FileSource.h"
#include "scan/KatakanaScanner.h"
#include "scan/ScanInputFile.h"
#include "text/FileError.h"
#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

struct Words {
    std::vector<std::string> corpus;
    std::vector<std::string> file;
    bool operator==(const Words&) const = default;
};

Words ReferenceWords(std::string_view bytes) {
    WordList corpus, file;
    ScanBytes(bytes, corpus, file);
    return {corpus.Words(), file.Words()};
}

Words FastWords(std::string_view bytes, const ScanOptions& options) {
    WordList corpus, file;
    MemorySource source(bytes);
    RunSet runs;
    CollectRuns(source, options, runs);
    StoreRuns(runs, corpus, file);
    // One list for both, as the command line keeps: the same words.
    WordList single;
    StoreRuns(runs, single, single);
    EXPECT_EQ(single.Words(), corpus.Words());
    // The words of long runs moved instead of copied: the same words.
    WordList moved;
    StoreRuns(std::move(runs), moved, moved);
    EXPECT_EQ(moved.Words(), corpus.Words());
    return {corpus.Words(), file.Words()};
}

// Every classification width this build has: the blocks of a buffer of at
// least 65 bytes are classified by it.
constexpr ScanBlockWidth AllWidths[] = {ScanBlockWidth::Widest, ScanBlockWidth::Avx2,
                                        ScanBlockWidth::Sse2, ScanBlockWidth::Scalar};

std::string WidthName(ScanBlockWidth width) {
    switch (width) {
        case ScanBlockWidth::Widest:
            return "widest";
        case ScanBlockWidth::Avx2:
            return "AVX2";
        case ScanBlockWidth::Sse2:
            return "SSE2";
        case ScanBlockWidth::Scalar:
            return "scalar";
    }
    return "?";
}

// Whether text gives the reference words with every width, through buffers
// of 65 bytes (a block and the byte after it) and of 4,096.
bool GivesReferenceWordsInSmallBuffers(const std::string& text) {
    const Words expected = ReferenceWords(text);
    for (const std::size_t bufferSize : {65, 4096}) {
        for (const ScanBlockWidth width : AllWidths) {
            ScanOptions options;
            options.bufferSize = bufferSize;
            options.blockWidth = width;
            if (FastWords(text, options) != expected) {
                ADD_FAILURE() << "buffer " << bufferSize << ", " << WidthName(width);
                return false;
            }
        }
    }
    return true;
}

// Buffers and chunks small enough that runs, two-byte characters and CR LF
// pairs fall across their edges everywhere, with each classification width
// where the buffer holds a whole block. Chunks 0: on two threads, chunks
// that shrink towards the end, down to a byte.
std::vector<ScanOptions> EdgeOptions() {
    std::vector<ScanOptions> all;
    for (const std::size_t bufferSize : {1, 2, 3, 7, 63, 64, 65, 130, 4096}) {
        for (const unsigned chunks : {0u, 1u, 2u, 3u, 7u}) {
            for (const ScanBlockWidth width : AllWidths) {
                if (bufferSize <= 64 && width != ScanBlockWidth::Widest) continue;
                ScanOptions options;
                options.bufferSize = bufferSize;
                options.chunks = chunks;
                options.threads = chunks == 3 || chunks == 0 ? 2 : 1;
                options.minChunkBytes = 1;
                options.blockWidth = width;
                all.push_back(options);
            }
        }
    }
    return all;
}

void ExpectSameAsReference(std::string_view bytes, const std::string& what) {
    const Words expected = ReferenceWords(bytes);
    for (const ScanOptions& options : EdgeOptions()) {
        ASSERT_EQ(FastWords(bytes, options), expected)
            << what << ", buffer " << options.bufferSize << ", chunks " << options.chunks << ", "
            << WidthName(options.blockWidth);
    }
}

// Shift-JIS-like text built from the pieces that matter to the scanner:
// katakana of both widths, the marks, characters whose second byte looks
// like half-width katakana, lone and broken lead bytes, all line ends, and
// now and then a 0x1A.
std::string RandomText(std::mt19937& rng, std::size_t pieces) {
    static const std::vector<std::string> Pieces = {
        "\x83\x41",    "\x83\x94", "\x83\x40", "\x83\x95",
        "\x83\x96",    "\x83\x3F", "\x81\x5B", "\x81\x4A",
        "\x81\x4B",    "\x81\x45", "\x81\x40", "\x82\xA0",
        "\x82\xDF",    "\x82\xCC", "\x88\x9F", "\xE0\xB1",
        "\xFC\x83",    "\x83\x83", "\x81\x83", "\x83",
        "\x81",        "\x9F",     "\xB1",     "\xB6\xDE",
        "\xCA\xDF",    "\xB3\xDE", "\xA0",     "\xA1",
        "\xA5",        "\xB0",     "\xDE",     "\xDF",
        "a",           "1",        " ",        "\r",
        "\n",          "\r\n",     "\x80",     "\xFD",
        "\xFF",        "\x83\r",   "\x81\n",   "\x83\x41\x83\x43\x83\x45",
        "\xB1\xB2\xB3"};
    std::uniform_int_distribution<std::size_t> pick(0, Pieces.size() - 1);
    std::uniform_int_distribution<int> percent(0, 999);
    std::string text;
    for (std::size_t k = 0; k < pieces; ++k) {
        const int p = percent(rng);
        if (p == 0) {
            text += '\x1A';
        } else if (p < 20) {
            text += static_cast<char>(rng() & 0xFF);
        } else {
            text += Pieces[pick(rng)];
        }
    }
    return text;
}

// Each width asked for is the one used, but AVX2 only where the processor
// has it, so that the tests above run every path this machine can run.
TEST(FastScannerTest, ClassifiesWithTheWidthAskedFor) {
    RunSet runs;
    EXPECT_EQ(FastScanner(runs, 0, ScanBlockWidth::Scalar).BlocksInUse(),
              FastScanner::Blocks::None);
#if defined(__x86_64__)
    EXPECT_EQ(FastScanner(runs, 0, ScanBlockWidth::Sse2).BlocksInUse(), FastScanner::Blocks::Sse2);
    // The wider paths also use the bit instructions that come with them.
    const bool bits = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
    const auto upToAvx2 = bits && __builtin_cpu_supports("avx2") ? FastScanner::Blocks::Avx2
                                                                 : FastScanner::Blocks::Sse2;
    EXPECT_EQ(FastScanner(runs, 0, ScanBlockWidth::Avx2).BlocksInUse(), upToAvx2);
    const bool avx512 =
        bits && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2");
    EXPECT_EQ(FastScanner(runs).BlocksInUse(), avx512 ? FastScanner::Blocks::Avx512 : upToAvx2);
#endif
}

TEST(FastScannerTest, RandomTextGivesTheReferenceWords) {
    std::mt19937 rng(20261215);
    for (int round = 0; round < 300; ++round) {
        const std::string text = RandomText(rng, rng() % 400);
        ExpectSameAsReference(text, "random text " + std::to_string(round));
    }
}

TEST(FastScannerTest, RandomBytesGiveTheReferenceWords) {
    std::mt19937 rng(7);
    for (int round = 0; round < 100; ++round) {
        std::string bytes(rng() % 300, '\0');
        for (char& c : bytes) c = static_cast<char>(0x80 | (rng() & 0xFF));
        ExpectSameAsReference(bytes, "random bytes " + std::to_string(round));
    }
}

// A run of up to 16 bytes is looked up first among the runs kept lately,
// by its size and its bytes. Runs of one repeated byte or character in
// every length differ in their size and how far their bytes go; runs that
// differ in one byte at every position differ in one of the words that
// hold their bytes. Each comes often enough that it is found there, beside
// more distinct words than the lookup holds.
TEST(FastScannerTest, RunsAlikeAtTheirEndsGiveTheReferenceWords) {
    std::vector<std::string> runs;
    for (std::size_t length = 1; length <= 20; ++length) {
        runs.emplace_back(length, '\xB1');
        std::string fullWidth;
        for (std::size_t k = 0; k < length / 2; ++k) fullWidth += "\x83\x41";
        if (length % 2 == 1) fullWidth += "\xB1";
        runs.push_back(fullWidth);
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed(length, '\xB1');
            changed[at] = '\xB2';
            runs.push_back(changed);
        }
    }
    // Distinct words of three full-width katakana: 0x83 0x40 to 0x83 0x93.
    for (unsigned a = 0x40; a < 0x94; ++a) {
        for (unsigned b = 0x40; b < 0x94; b += 3) {
            runs.push_back(std::string("\x83") + static_cast<char>(a) + "\x83" +
                           static_cast<char>(b) + "\x83\x41");
        }
    }
    std::mt19937 rng(3);
    std::uniform_int_distribution<std::size_t> pick(0, runs.size() - 1);
    std::string text;
    for (int k = 0; k < 60000; ++k) text += runs[pick(rng)] + (k % 7 == 0 ? "\r\n" : " ");
    const Words expected = ReferenceWords(text);
    ASSERT_GT(expected.corpus.size(), 2000u);
    for (const unsigned threads : {1u, 2u}) {
        ScanOptions options;
        options.threads = threads;
        options.minChunkBytes = 4096;
        EXPECT_EQ(FastWords(text, options), expected) << threads << " threads";
    }
}

// A 0x1A early in a text of many chunks on two threads: the other thread
// has scanned chunks after it by the time it is found, and none of their
// words may count.
TEST(FastScannerTest, EndOfFileMarkEndsTheTextWhicheverThreadScansPastIt) {
    std::mt19937 rng(19);
    std::string text = RandomText(rng, 2000);
    text.erase(std::remove(text.begin(), text.end(), '\x1A'), text.end());
    const std::size_t mark = text.size();
    text += "\x83\x41\x1A";
    for (int k = 0; k < 40; ++k) {
        std::string after = RandomText(rng, 2000);
        text += after;
    }
    const Words expected = ReferenceWords(text);
    ASSERT_EQ(expected, ReferenceWords(text.substr(0, mark + 3)));
    for (const unsigned chunks : {0u, 8u, 40u}) {
        for (int round = 0; round < 20; ++round) {
            ScanOptions options;
            options.threads = 2;
            options.chunks = chunks;
            options.minChunkBytes = 1000;
            options.bufferSize = 512;
            ASSERT_EQ(FastWords(text, options), expected) << chunks << " chunks, round " << round;
        }
    }
}

// Work of the calling thread's own while the other threads begin: when it
// says to go on, the words are those of CollectRuns; when it says to stop
// or throws, the runs stay as they were.
TEST(FastScannerTest, WorkMeanwhileDecidesWhetherTheScanCounts) {
    std::mt19937 rng(23);
    std::string text;
    for (int k = 0; k < 20; ++k) text += RandomText(rng, 2000);
    text.erase(std::remove(text.begin(), text.end(), '\x1A'), text.end());
    const Words expected = ReferenceWords(text);
    ScanOptions options;
    options.threads = 2;
    options.chunks = 8;
    options.minChunkBytes = 1;
    options.bufferSize = 256;
    MemorySource source(text);
    RunSet runs;
    EXPECT_EQ(CollectRunsMeanwhile(source, options, runs, [] { return true; }), false);
    WordList corpus, file;
    StoreRuns(runs, corpus, file);
    EXPECT_EQ((Words{corpus.Words(), file.Words()}), expected);

    const auto heldRuns = [](const RunSet& set) {
        std::vector<std::string> held;
        set.ForEach([&](std::string_view run) { held.emplace_back(run); });
        return held;
    };
    RunSet kept;
    kept.Insert("\x83\x41\x83\x43");
    EXPECT_EQ(CollectRunsMeanwhile(source, options, kept, [] { return false; }), std::nullopt);
    EXPECT_EQ(heldRuns(kept), std::vector<std::string>{"\x83\x41\x83\x43"});
    EXPECT_THROW(CollectRunsMeanwhile(source, options, kept,
                                      []() -> bool { throw std::runtime_error("meanwhile"); }),
                 std::runtime_error);
    EXPECT_EQ(heldRuns(kept), std::vector<std::string>{"\x83\x41\x83\x43"});
}

// Long runs that cross many buffers and chunk edges, with ASCII stretches
// long enough for the 64-byte skip in between.
TEST(FastScannerTest, LongRunsAcrossBuffersGiveTheReferenceWords) {
    std::string text;
    for (int k = 0; k < 300; ++k) text += "\x83\x41\x83\x43\xB6\xDE";
    text += std::string(200, 'x') + "\r\n";
    for (int k = 0; k < 90; ++k) text += "\x83\x4A\x82\xA0";
    text += std::string(131, ' ') + "\x83";
    ExpectSameAsReference(text, "long runs");
}

// Runs of a megabyte and more are moved into the run set whole; the same
// long run twice, once more with one byte changed, between short words,
// read through buffers of several sizes and in chunks.
TEST(FastScannerTest, MegabyteRunsGiveTheReferenceWords) {
    std::string run;
    while (run.size() < RunSet::LongRunBytes + 100) run += "\xB3\xDE\x83\x45\x81\x4A\xCA\xDF\xB1";
    std::string changed = run;
    changed[changed.size() / 2] = '\xB2';
    const std::string text =
        "\x83\x41\x83\x43\r\n" + run + "\r\n" + run + " \xB1\xB2 " + changed + "\r\n";
    const Words expected = ReferenceWords(text);
    ASSERT_GE(expected.corpus.size(), 3u);
    for (const std::size_t bufferSize :
         {std::size_t{4096}, std::size_t{65537}, std::size_t{1} << 20}) {
        for (const unsigned chunks : {1u, 3u}) {
            ScanOptions options;
            options.bufferSize = bufferSize;
            options.chunks = chunks;
            options.threads = 1;
            options.minChunkBytes = 1;
            EXPECT_EQ(FastWords(text, options), expected) << "buffer " << bufferSize;
        }
    }
}

// Runs around the length from which a run is converted as it is scanned,
// each twice: from one byte short of it to a little over, carried across
// buffers whose edges fall on every byte of its characters (a mark after
// its letter, ゛ after ウ, a second byte after its lead byte), or held in
// one buffer whole.
TEST(FastScannerTest, RunsConvertedAsScannedGiveTheReferenceWords) {
    const std::string unit = "\xB3\xDE\x83\x45\x81\x4A\xCA\xDF\xB1\x83\x41";  // ｳﾞウ゛ﾊﾟｱア
    std::string text = "\x83\x41\x83\x43\r\n";
    for (const std::size_t length : {RunSet::WordRunBytes - 1, RunSet::WordRunBytes,
                                     RunSet::WordRunBytes + 1, RunSet::WordRunBytes + 4099}) {
        std::string run;
        while (run.size() < length) run += unit;
        run.resize(length);
        if (IsLeadByte(static_cast<unsigned char>(run.back()))) run.back() = '\xDE';
        text += run + "\r\n" + run + " \xB1\xB2 ";
    }
    const Words expected = ReferenceWords(text);
    ASSERT_EQ(expected.corpus.size(), 5u);
    for (std::size_t bufferSize = 4096; bufferSize < 4096 + unit.size(); ++bufferSize) {
        ScanOptions options;
        options.bufferSize = bufferSize;
        options.threads = 1;
        ASSERT_EQ(FastWords(text, options), expected) << "buffer " << bufferSize;
    }
    for (const unsigned chunks : {1u, 3u}) {
        ScanOptions options;
        options.bufferSize = std::size_t{1} << 20;
        options.chunks = chunks;
        options.threads = 2;
        options.minChunkBytes = 1;
        EXPECT_EQ(FastWords(text, options), expected) << "chunks " << chunks;
    }
}

// A line end or a 0x1A right after a lead byte, at every position of a
// 64-byte block, after ASCII and after two-byte characters: the lead byte is
// alone, and the 0x1A still ends the file.
TEST(FastScannerTest, LeadByteBeforeLineEndOrEndOfFileAtEveryBlockPosition) {
    const std::string katakana = "\x83\x41\x83\x43";
    for (const std::string ending : {"\x83\x1A", "\x81\x1A", "\x83\r", "\x83\r\n", "\x1A"}) {
        for (const std::string unit : {"x", "\x82\xA0", "\x83\x41"}) {
            for (int pad = 0; pad < 140; ++pad) {
                std::string text = "\x88\x9F";
                for (int k = 0; k < pad; ++k) text += unit;
                text += katakana + ending + katakana + katakana;
                ASSERT_TRUE(GivesReferenceWordsInSmallBuffers(text)) << "pad " << pad;
            }
        }
    }
}

// Stretches of lead-byte values of every length up to more than two blocks,
// made of characters whose second byte is a lead-byte value too (ャ 0x83
// 0x83, katakana; 亜 0x88 0x9F, ＝ 0x81 0x81, 0x83 0x9F, not), each
// followed by a character that ends the stretch, and shifted by one byte
// after another across the blocks: which of their bytes begin characters
// is told by where the stretch begins, also when it begins in the block
// before, or fills a whole block after a lead byte at the end of the one
// before.
TEST(FastScannerTest, LeadByteStretchesAcrossBlocksGiveTheReferenceWords) {
    const std::string leadValued[] = {"\x83\x83", "\x88\x9F", "\x81\x81", "\x83\x9F"};
    const std::string enders[] = {"\x83\x41", "x", "\xB1", "\r\n", "\x83\r", "\x82\xA0"};
    std::mt19937 rng(29);
    for (int pad = 0; pad < 130; ++pad) {
        std::string text(pad, 'x');
        for (std::size_t characters = 1; characters <= 70; ++characters) {
            for (std::size_t k = 0; k < characters; ++k) text += leadValued[rng() % 4];
            text += enders[characters % 6];
        }
        ASSERT_TRUE(GivesReferenceWordsInSmallBuffers(text)) << "pad " << pad;
    }
}

// Blocks of plain ASCII right after each kind of character ending at every
// position of the block before: after katakana (ア with an ASCII second
// byte, ｱ) they end the run, after a lead byte they begin with its second
// byte, and after anything else they are passed over; katakana after them,
// also at the start of the next block, begins a run of its own.
TEST(FastScannerTest, PlainAsciiAfterEveryCharacterGivesTheReferenceWords) {
    for (const std::string before : {"\x83\x41", "\xB1", "\x88", "\x82\xA0", "x"}) {
        for (const std::size_t ascii : {128, 140}) {
            for (int pad = 0; pad < 130; ++pad) {
                std::string text = std::string(pad, ' ') + "\x83\x43" + before;
                text += std::string(ascii, 'x') + "\x83\x41\x83\x43\xB1 ";
                const Words expected = ReferenceWords(text);
                for (const ScanBlockWidth width : AllWidths) {
                    ScanOptions options;
                    options.blockWidth = width;
                    ASSERT_EQ(FastWords(text, options), expected)
                        << before.size() << " bytes before, " << ascii << " after, pad " << pad
                        << ", " << WidthName(width);
                }
            }
        }
    }
}

// Runs of every length close together in one buffer, many more than the
// scan notes the starts and ends of before it takes the runs between
// them, so that runs go on from one such stretch of blocks into the next,
// and begin or end right where a stretch begins.
TEST(FastScannerTest, ManyRunsInOneBufferGiveTheReferenceWords) {
    const std::string characters[] = {"\x83\x41", "\xB1", "\x83\x94", "\x81\x5B", "\xB6\xDE"};
    const std::string between[] = {" ", "\x82\xA0", "\r\n", "\x88\x9F\x88\x9F", ".."};
    std::mt19937 rng(31);
    for (int round = 0; round < 8; ++round) {
        std::string text(round, ' ');
        while (text.size() < 200000) {
            const std::size_t length = 1 + rng() % 24;
            for (std::size_t k = 0; k < length; ++k) text += characters[rng() % 5];
            text += between[rng() % 5];
        }
        const Words expected = ReferenceWords(text);
        ASSERT_GT(expected.corpus.size(), 1000u);
        for (const ScanBlockWidth width : AllWidths) {
            ScanOptions options;
            options.bufferSize = text.size();
            options.threads = 1;
            options.blockWidth = width;
            ASSERT_EQ(FastWords(text, options), expected)
                << "round " << round << ", " << WidthName(width);
        }
    }
}

// A buffer of more than a megabyte with few runs: the stretches of blocks
// whose run starts and ends are noted together end after a megabyte, and a
// run, or a two-byte character, or a stretch of lead-byte values, lies
// across that end, or begins or ends right at it.
TEST(FastScannerTest, RunsAcrossAMegabyteOfBlocksGiveTheReferenceWords) {
    const std::size_t megabyte = std::size_t{1} << 20;
    for (const std::string filler : {"x", "\x88\x9F"}) {
        for (std::size_t shift = 0; shift < 140; shift += 7) {
            std::string text;
            while (text.size() + 100 + shift < megabyte) text += filler;
            text += std::string(shift % 2, 'x') + "\x83\x41\x83\x43\x83\x45\xB1\xB2 ";
            while (text.size() < megabyte + 200) text += "\x83\x41\x83\x43" + filler;
            const Words expected = ReferenceWords(text);
            for (const ScanBlockWidth width : AllWidths) {
                ScanOptions options;
                options.bufferSize = 2 * megabyte;
                options.threads = 1;
                options.blockWidth = width;
                ASSERT_EQ(FastWords(text, options), expected)
                    << "shift " << shift << ", " << WidthName(width);
            }
        }
    }
}

// A source whose size says less than it holds, as files under /proc and
// /sys do (they report 0 or a page): everything is read all the same.
class UnderstatedSource final : public ByteSource {
public:
    UnderstatedSource(std::string_view bytes, std::uint64_t reportedSize)
        : bytes_(bytes), reportedSize_(reportedSize) {}
    std::uint64_t Size() const override { return reportedSize_; }
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        return bytes_.ReadAt(offset, buffer, size);
    }

private:
    MemorySource bytes_;
    std::uint64_t reportedSize_;
};

TEST(FastScannerTest, SourceReportingTooSmallASizeIsReadToItsEnd) {
    std::mt19937 rng(5);
    const std::string text = RandomText(rng, 3000);
    const Words expected = ReferenceWords(text);
    ASSERT_GT(expected.corpus.size(), 10u);
    for (const std::uint64_t reported : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{100}}) {
        for (const ScanOptions& options : EdgeOptions()) {
            UnderstatedSource source(text, reported);
            RunSet runs;
            CollectRuns(source, options, runs);
            WordList corpus, file;
            StoreRuns(runs, corpus, file);
            ASSERT_EQ((Words{corpus.Words(), file.Words()}), expected)
                << "size " << reported << ", buffer " << options.bufferSize << ", chunks "
                << options.chunks;
        }
    }
}

// A long run sets room aside for its word for the rest of the size the
// source reports: a size that says too little, nothing or far too much
// changes only how its word's storage grows, never the words.
TEST(FastScannerTest, MegabyteRunsWhateverSizeTheSourceReports) {
    std::string run;
    while (run.size() < 3 * RunSet::LongRunBytes) run += "\xB3\xDE\x83\x45\x81\x4A\xCA\xDF\xB1";
    const std::string text = "\x83\x41\x83\x43\r\n" + run + "\r\n" + run.substr(7) + " \xB1\xB3";
    const Words expected = ReferenceWords(text);
    ASSERT_EQ(expected.corpus.size(), 4u);
    for (const std::uint64_t reported :
         {std::uint64_t{0}, std::uint64_t{RunSet::LongRunBytes + 1}, std::uint64_t{text.size()},
          std::uint64_t{64} * text.size()}) {
        for (const unsigned chunks : {1u, 2u}) {
            ScanOptions options;
            options.bufferSize = 65537;
            options.chunks = chunks;
            options.threads = 1;
            options.minChunkBytes = 1;
            UnderstatedSource source(text, reported);
            RunSet runs;
            CollectRuns(source, options, runs);
            WordList corpus, file;
            StoreRuns(runs, corpus, file);
            EXPECT_EQ((Words{corpus.Words(), file.Words()}), expected)
                << "size " << reported << ", chunks " << chunks;
        }
    }
}

// A file's bytes read to its end, whatever size it reports.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(KANAFORGE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FastScannerTest, JapaneseProseGivesTheReferenceWords) {
    const std::string prose = ReadFixture("scan_japanese_prose_crlf.txt");
    ASSERT_GT(prose.size(), 1000u);
    ExpectSameAsReference(prose, "prose");
    ASSERT_GT(ReferenceWords(prose).corpus.size(), 10u);
}

// With the length from which runs are converted as they are scanned made
// short, the words of prose's runs of every shape take that path, through
// buffers that cut them anywhere, and meet the same words of short runs.
// A length below six is taken as six: ウ゛ (four bytes) joins into ヴ, a
// word too short to store, which the reference drops.
TEST(FastScannerTest, ShortRunsConvertedAsScannedGiveTheReferenceWords) {
    const std::string text =
        ReadFixture("scan_japanese_prose_crlf.txt") +
        "\x83\x45\x81\x4A\r\n\xB3\xDE\xB1\r\n\x83\x41\x83\x43\x83\x41\x83\x43\r\n"
        "\xB1\xB2\xB3\xB4\xB5\xB6 \x83\x41\x83\x43\x83\x45\r\n";
    const Words expected = ReferenceWords(text);
    for (const std::size_t wordRunBytes :
         {std::size_t{0}, std::size_t{4}, std::size_t{6}, std::size_t{7}, std::size_t{12}}) {
        for (const std::size_t bufferSize : {1, 2, 3, 5, 64, 4096}) {
            ScanOptions options;
            options.bufferSize = bufferSize;
            options.threads = 1;
            options.wordRunBytes = wordRunBytes;
            EXPECT_EQ(FastWords(text, options), expected)
                << "runs from " << wordRunBytes << " bytes, buffer " << bufferSize;
        }
        ScanOptions chunked;
        chunked.chunks = 5;
        chunked.threads = 2;
        chunked.minChunkBytes = 1;
        chunked.wordRunBytes = wordRunBytes;
        EXPECT_EQ(FastWords(text, chunked), expected)
            << "runs from " << wordRunBytes << " bytes, chunks";
    }
}

// A file gives the words of the same bytes in memory: in one piece, in
// chunks on two threads through tiny buffers, and read as a stream from a
// pipe.
class FastScanFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::mt19937 rng(11);
        text_ = ReadFixture("scan_japanese_prose_crlf.txt");
        for (int k = 0; k < 50; ++k) text_ += RandomText(rng, 300);
        dir_ = std::filesystem::temp_directory_path() /
               ("kanaforge_fast_scan_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Words FileWords(const std::string& path, const ScanOptions& options) {
        RunSet runs;
        CollectFileRuns(path, options, runs);
        WordList corpus, file;
        StoreRuns(runs, corpus, file);
        return {corpus.Words(), file.Words()};
    }

    std::string text_;
    std::filesystem::path dir_;
};

TEST_F(FastScanFileTest, RegularFileGivesTheReferenceWords) {
    const std::string path = (dir_ / "input.txt").string();
    std::ofstream(path, std::ios::binary) << text_;
    const Words expected = ReferenceWords(text_);
    ASSERT_GT(expected.corpus.size(), 10u);

    WordList corpus, file;
    SilentStatus status;
    ScanInputFile(path, corpus, file, status);
    EXPECT_EQ((Words{corpus.Words(), file.Words()}), expected);

    ScanOptions chunked;
    chunked.bufferSize = 5;
    chunked.threads = 2;
    chunked.chunks = 4;
    chunked.minChunkBytes = 1;
    EXPECT_EQ(FileWords(path, chunked), expected);
}

TEST_F(FastScanFileTest, PipeIsReadAsAStream) {
    const std::string path = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(path, std::ios::binary) << text_; });
    ScanOptions options;
    options.bufferSize = 100;
    const Words words = FileWords(path, options);
    writer.join();
    EXPECT_EQ(words, ReferenceWords(text_));
}

// /proc/PID/environ reports size 0; the katakana in the environment of a
// child process are read from it all the same.
TEST_F(FastScanFileTest, ProcFileOfSizeZeroIsReadToItsEnd) {
    const std::string variable = "NAME=\x83\x4A\x83\x69\x83\x74\x83\x48\x81\x5B\x83\x57";
    char* const argv[] = {const_cast<char*>("sleep"), const_cast<char*>("60"), nullptr};
    char* const envp[] = {const_cast<char*>(variable.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, "/bin/sleep", nullptr, nullptr, argv, envp), 0);
    const std::string path = "/proc/" + std::to_string(child) + "/environ";
    // The new environment shows only once the child's program has started.
    for (int wait = 0; wait < 500 && ReadAll(path).empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    struct stat info {};
    const bool reportsZero = ::stat(path.c_str(), &info) == 0 && info.st_size == 0;
    const Words words = FileWords(path, ScanOptions{});
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(reportsZero);
    EXPECT_EQ(words.corpus,
              std::vector<std::string>{"\x83\x4A\x83\x69\x83\x74\x83\x48\x81\x5B\x83\x57"});
}

TEST_F(FastScanFileTest, FolderIsAnErrorNamingIt) {
    const std::string path = dir_.string();
    try {
        FileWords(path, ScanOptions{});
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), path);
    }
}

}  // namespace
}  // namespace kanaforge
