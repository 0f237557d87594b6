// Scanning a whole file with the fast scanner (or the UTF-8 scanner, for
// UTF-8 text): through a fixed buffer, and for a large file in several
// chunks on several threads at once.
//
// The threads take the chunks in order, each the next one whenever it is
// done with one, and each scans all its chunks with one scanner into a set
// of runs of its own; the sets are merged at the end. The chunks shrink
// towards the end of the file, so that the threads finish close together
// even when one of them runs slower than the other (another program on its
// core).
//
// In Shift-JIS, a chunk may begin only where the scan state is known without looking back:
// right after a one-byte character below 0x80 (CR included) that ends any
// run. A CR always ends a line, and any byte below 0x80 is a character of its
// own when the byte before it is not a lead-byte value (that byte is then a
// character or a second byte, never a pending lead). So each chunk starts
// from an empty run at the start of a character, like a line, and the chunks
// together give exactly the runs of the whole file. Everything after the
// first 0x1A is dropped: a chunk stops at its 0x1A and no chunk after it is
// handed out; when a thread had taken one already, the text up to the end
// of the chunk with the 0x1A is scanned again on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "scan/RecentRuns.h"
#include "scan/RunSet.h"
#include "scan/ScanBlockWidth.h"

namespace kanaforge {

// Random access to the bytes of a file (or of memory, in tests). ReadAt may
// be called from several threads at once.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The size the source reports. Chunks are planned by it, but the last
    // chunk is read until ReadAt gives 0, as files under /proc report 0.
    virtual std::uint64_t Size() const = 0;
    // Reads up to size bytes at offset into buffer and returns how many it
    // read, 0 at the end. Throws FileError when the read fails.
    virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
    // ReadAt of bytes that are looked at only to find where a chunk ends,
    // and read again by the chunk: a source that reports its reads leaves
    // them out.
    virtual std::size_t PeekAt(std::uint64_t offset, char* buffer, std::size_t size) {
        return ReadAt(offset, buffer, size);
    }
};

// File bytes held in memory.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;

private:
    std::string_view bytes_;
};

struct ScanOptions {
    // Bytes read at a time on one thread. The threads of a scan on several
    // share about as much, each reading at least 64 KiB at a time (or
    // bufferSize, when that is less), so that a scan's memory hardly grows
    // with the number of cores.
    std::size_t bufferSize = std::size_t{256} * 1024;
    // The most sets of the table of recent runs on one or two threads (a
    // power of two); on more, each thread keeps half as many.
    std::size_t recentRunSets = RecentRuns::MostSets;
    // 0: one per core this process may use, but no more than one for each
    // 8 MiB of the source unless chunks is given.
    unsigned threads = 0;
    // Chunks of equal size; 0: one chunk on one thread, and on several
    // threads chunks that each take a share of the rest of the file.
    unsigned chunks = 0;
    std::uint64_t minChunkBytes = std::uint64_t{512}
                                  << 10;                 // no chunk is planned smaller than this
    ScanBlockWidth blockWidth = ScanBlockWidth::Widest;  // the widest classification allowed
    // Shift-JIS runs this long are converted as they are scanned (tests
    // make it short).
    std::size_t wordRunBytes = RunSet::WordRunBytes;
};

// The number of cores this process may run on (at least 1).
unsigned UsableCores();

// The distinct raw katakana runs of the source, scanned in chunks in
// parallel. Returns true when a 0x1A ended the text. On a read error the
// runs read before it are still given back in runs, and the error of the
// earliest chunk that failed is rethrown.
bool CollectRuns(ByteSource& source, const ScanOptions& options, RunSet& runs);

// CollectRuns, with work of this thread's own first: it calls meanwhile()
// while the other threads begin the scan (on one thread, before it). When
// meanwhile returns false, the scan stops, runs stay as they were and
// nothing is returned; when it throws, the scan stops and the exception
// goes on.
std::optional<bool> CollectRunsMeanwhile(ByteSource& source, const ScanOptions& options,
                                         RunSet& runs, const std::function<bool()>& meanwhile);

// What a scan of UTF-8 text counted.
struct Utf8Counts {
    std::uint64_t invalid = 0;     // invalid sequences
    std::uint64_t characters = 0;  // characters, invalid sequences included
};

// The distinct Shift-JIS katakana runs of the UTF-8 text that begins at
// offset start of the source, scanned in chunks in parallel as CollectRuns
// scans Shift-JIS. In UTF-8 a chunk may begin right after any ASCII byte:
// that byte is a whole character whatever comes before it, it ends any run,
// and a sequence broken off before it ends before it too. So the chunks
// give exactly the runs of the whole text, and their counts add up to the
// counts of one scan of it. Errors as CollectRuns.
Utf8Counts CollectUtf8Runs(ByteSource& source, std::uint64_t start, const ScanOptions& options,
                           RunSet& runs);

}  // namespace kanaforge
