#include "scan/ChunkedScan.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "scan/FastScanner.h"
#include "scan/ScanRules.h"
#include "scan/Utf8Scanner.h"
#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

using detail::CarriageReturn;

constexpr std::size_t BoundaryWindow = 4096;

struct Chunk {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;  // the last chunk goes on to the end of the file, wherever that is
    RunSet runs;
    bool endOfFile = false;
    Utf8Counts counts;
    std::exception_ptr error;
};

// Shift-JIS: a chunk may begin after b.
bool EndsRunAndLine(unsigned char previous, unsigned char b) {
    return b == CarriageReturn || (b < 0x80 && !IsLeadByte(previous));
}

// UTF-8: a chunk may begin after b.
bool IsWholeCharacter(unsigned char /*previous*/, unsigned char b) { return b < 0x80; }

using ChunkBoundary = bool (*)(unsigned char previous, unsigned char b);

constexpr std::uint64_t NoChunkStart = std::numeric_limits<std::uint64_t>::max();

// The first offset at or after from (from >= 1) just past a byte after which
// a scan may start afresh; NoChunkStart when there is none before the end
// of the source. The end is where reading stops, not the size the source
// reports, which may say less than it holds: a start at the reported size
// could cut a run in two.
std::uint64_t NextChunkStart(ByteSource& source, std::uint64_t from, ChunkBoundary boundary) {
    std::vector<char> window(BoundaryWindow);
    std::uint64_t offset = from - 1;  // the byte before from is needed too
    for (;;) {
        const std::size_t n = source.ReadAt(offset, window.data(), window.size());
        if (n < 2) return NoChunkStart;
        for (std::size_t k = 1; k < n; ++k) {
            const auto previous = static_cast<unsigned char>(window[k - 1]);
            const auto b = static_cast<unsigned char>(window[k]);
            if (boundary(previous, b)) return offset + k + 1;
        }
        offset += n - 1;
    }
}

// Feeds feed(std::string_view) with the chunk's bytes until the chunk ends
// or feed returns false.
template <typename Feed>
void ReadChunk(ByteSource& source, std::size_t bufferSize, const Chunk& chunk, Feed feed) {
    const std::unique_ptr<char[]> buffer(new char[bufferSize]);  // not zeroed: read() fills it
    for (std::uint64_t offset = chunk.begin; offset < chunk.end;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, chunk.end - offset));
        const std::size_t n = source.ReadAt(offset, buffer.get(), want);
        if (n == 0) break;  // the end of the file, which may come before or after its size
        if (!feed(std::string_view(buffer.get(), n))) break;
        offset += n;
    }
}

void ScanShiftJisChunk(ByteSource& source, std::size_t bufferSize, ScanBlockWidth width,
                       Chunk& chunk) {
    try {
        // The last chunk's end is unknown; the size the source reports sizes it.
        const std::uint64_t end = std::min(chunk.end, source.Size());
        FastScanner scanner(chunk.runs, end > chunk.begin ? end - chunk.begin : 0, width);
        ReadChunk(source, bufferSize, chunk, [&](std::string_view bytes) {
            scanner.Feed(bytes);
            return !scanner.AtEndOfFile();
        });
        scanner.Finish();
        chunk.endOfFile = scanner.AtEndOfFile();
    } catch (...) {
        chunk.error = std::current_exception();
    }
}

void ScanUtf8Chunk(ByteSource& source, std::size_t bufferSize, ScanBlockWidth width, Chunk& chunk) {
    try {
        Utf8Scanner scanner(chunk.runs, width);
        ReadChunk(source, bufferSize, chunk, [&](std::string_view bytes) {
            scanner.Feed(bytes);
            return true;
        });
        scanner.Finish();
        chunk.counts = {scanner.InvalidCount(), scanner.CharacterCount()};
    } catch (...) {
        chunk.error = std::current_exception();
    }
}

std::vector<Chunk> PlanChunks(ByteSource& source, std::uint64_t start, unsigned count,
                              ChunkBoundary boundary) {
    std::vector<Chunk> chunks(count);
    const std::uint64_t size = source.Size();
    std::uint64_t begin = start;
    for (unsigned c = 0; c < count; ++c) {
        chunks[c].begin = begin;
        if (c + 1 == count || begin == NoChunkStart) {
            // Files under /proc and /sys report size 0 or a page, whatever
            // they hold: the size given is no more than a hint. A chunk
            // after the last place to start one is left empty.
            begin = NoChunkStart;
        } else {
            const std::uint64_t nominal = std::max<std::uint64_t>(
                start + (size - std::min(start, size)) / count * (c + 1), 1);
            begin = std::max(begin, NextChunkStart(source, nominal, boundary));
        }
        chunks[c].end = begin;
    }
    return chunks;
}

// Plans the chunks of the source from start and scans them with
// scanChunk(ByteSource&, std::size_t bufferSize, ScanBlockWidth, Chunk&) on
// the threads the options give.
std::vector<Chunk> ScanInChunks(ByteSource& source, std::uint64_t start, const ScanOptions& options,
                                ChunkBoundary boundary,
                                void (*scanChunk)(ByteSource&, std::size_t, ScanBlockWidth,
                                                  Chunk&)) {
    const unsigned threads = options.threads != 0 ? options.threads : UsableCores();
    const unsigned wanted = options.chunks != 0 ? options.chunks : threads;
    const std::uint64_t bySize = source.Size() / std::max<std::uint64_t>(options.minChunkBytes, 1);
    const auto count = static_cast<unsigned>(std::clamp<std::uint64_t>(bySize, 1, wanted));
    const unsigned workers = std::min(threads, count);
    const std::size_t bufferSize = std::max<std::size_t>(options.bufferSize, 1);

    std::vector<Chunk> chunks = PlanChunks(source, start, count, boundary);
    // Worker w scans the chunks w, w + workers, ...; worker 0 is this thread.
    const auto work = [&](unsigned w) {
        for (unsigned c = w; c < count; c += workers) {
            scanChunk(source, bufferSize, options.blockWidth, chunks[c]);
        }
    };
    std::vector<std::thread> others;
    for (unsigned w = 1; w < workers; ++w) {
        try {
            others.emplace_back(work, w);
        } catch (const std::system_error&) {
            work(w);  // no thread to be had: scan its share here
        }
    }
    work(0);
    for (std::thread& other : others) other.join();
    return chunks;
}

}  // namespace

std::size_t MemorySource::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
}

unsigned UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

bool CollectRuns(ByteSource& source, const ScanOptions& options, RunSet& runs) {
    std::vector<Chunk> chunks = ScanInChunks(source, 0, options, EndsRunAndLine, ScanShiftJisChunk);
    for (Chunk& chunk : chunks) {
        runs.InsertAll(std::move(chunk.runs));
        if (chunk.error) std::rethrow_exception(chunk.error);
        if (chunk.endOfFile) return true;
    }
    return false;
}

Utf8Counts CollectUtf8Runs(ByteSource& source, std::uint64_t start, const ScanOptions& options,
                           RunSet& runs) {
    std::vector<Chunk> chunks =
        ScanInChunks(source, start, options, IsWholeCharacter, ScanUtf8Chunk);
    Utf8Counts counts;
    for (Chunk& chunk : chunks) {
        runs.InsertAll(std::move(chunk.runs));
        if (chunk.error) std::rethrow_exception(chunk.error);
        counts.invalid += chunk.counts.invalid;
        counts.characters += chunk.counts.characters;
    }
    return counts;
}

}  // namespace kanaforge
