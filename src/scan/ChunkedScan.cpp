#include "scan/ChunkedScan.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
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

// A chunk of the source, [begin, end), the index-th handed out; an end of
// NoChunkStart goes on to the end of the source, wherever that is.
struct Chunk {
    unsigned index = 0;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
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
        const std::size_t n = source.PeekAt(offset, window.data(), window.size());
        if (n < 2) return NoChunkStart;
        for (std::size_t k = 1; k < n; ++k) {
            const auto previous = static_cast<unsigned char>(window[k - 1]);
            const auto b = static_cast<unsigned char>(window[k]);
            if (boundary(previous, b)) return offset + k + 1;
        }
        offset += n - 1;
    }
}

// Where the chunks of the source from start are meant to begin; each chunk
// then really begins at the first place at or after it where a scan may
// start. Given a chunk count, that many chunks of equal size. Otherwise one
// chunk for one thread, and for several threads chunks that each take a
// share of what is left, so that they shrink towards the end and the
// threads, taking the next chunk whenever they are done with one, finish
// close together however fast each of them happens to run.
std::vector<std::uint64_t> PlanChunkStarts(std::uint64_t start, std::uint64_t size,
                                           unsigned threads, const ScanOptions& options) {
    const std::uint64_t rest = size - std::min(start, size);
    const std::uint64_t minBytes = std::max<std::uint64_t>(options.minChunkBytes, 1);
    std::vector<std::uint64_t> starts{start};
    if (options.chunks != 0) {
        const std::uint64_t count = std::clamp<std::uint64_t>(rest / minBytes, 1, options.chunks);
        for (std::uint64_t c = 1; c < count; ++c) starts.push_back(start + rest / count * c);
        return starts;
    }
    if (threads < 2) return starts;
    constexpr std::uint64_t ChunksInRestPerThread = 4;
    for (std::uint64_t at = start, left = rest;;) {
        const std::uint64_t chunk = std::max(minBytes, left / (ChunksInRestPerThread * threads));
        if (left < chunk + minBytes) break;
        at += chunk;
        left -= chunk;
        starts.push_back(at);
    }
    return starts;
}

// Hands out the chunks in order, each to the first thread that asks, and
// finds where each really begins as it is handed out.
class ChunkQueue {
public:
    // Chunks planned to begin at starts (from PlanChunkStarts), the last
    // one ending at end.
    ChunkQueue(ByteSource& source, std::vector<std::uint64_t> starts, std::uint64_t end,
               ChunkBoundary boundary)
        : source_(source),
          boundary_(boundary),
          starts_(std::move(starts)),
          end_(end),
          begin_(starts_.front()) {}

    std::size_t ChunkCount() const { return starts_.size(); }

    // The next chunk; false when none is left, once the text has ended, or
    // once a thread failed. Throws FileError when finding its end fails.
    bool Take(Chunk& chunk) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_ || textEnd_ || next_ == starts_.size() || begin_ == end_) return false;
        chunk.index = static_cast<unsigned>(next_);
        chunk.begin = begin_;
        chunk.end = end_;
        if (next_ + 1 < starts_.size()) {
            // A chunk that reaches past the next planned start leaves the
            // next chunk empty: no place to start is found before its end.
            const std::uint64_t planned = starts_[next_ + 1];
            try {
                chunk.end = begin_ >= planned
                                ? begin_
                                : std::min(end_, NextChunkStart(source_, planned, boundary_));
            } catch (...) {
                stopped_ = true;
                throw;
            }
        }
        ++next_;
        begin_ = chunk.end;
        return true;
    }

    // A 0x1A ended the text in chunk: no chunk after it is handed out.
    void EndText(const Chunk& chunk) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!textEnd_ || chunk.index < textEnd_->index) textEnd_ = chunk;
    }

    // A thread failed, or the scan is given up: no further chunk is handed
    // out, and the threads stop at their next buffer.
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }

    // The chunk in which a 0x1A ended the text, if one did. Once the
    // threads are done.
    const std::optional<Chunk>& TextEnd() const { return textEnd_; }
    // Whether a chunk after the one where the text ended was handed out
    // (before that end was found). Once the threads are done.
    bool HandedOutPastTextEnd() const { return textEnd_ && next_ > textEnd_->index + 1; }

private:
    std::mutex mutex_;
    ByteSource& source_;
    ChunkBoundary boundary_;
    std::vector<std::uint64_t> starts_;
    std::uint64_t end_;
    std::uint64_t begin_;  // where the next chunk begins
    std::size_t next_ = 0;
    std::atomic<bool> stopped_{false};
    std::optional<Chunk> textEnd_;
};

// What one thread gathered from the chunks it scanned.
struct Gathered {
    RunSet runs;
    Utf8Counts counts;
    std::exception_ptr error;
    unsigned errorChunk = 0;  // the chunk being scanned when error came
};

// The fast scanner of one thread, fed chunk after chunk. Finish after each
// chunk ends the chunk's last run; a chunk ends where a scan may start afresh
// anyway, except one cut short by the end of the source.
class ShiftJisChunks {
public:
    ShiftJisChunks(RunSet& runs, std::uint64_t expectedBytes, const ScanOptions& options)
        : scanner_(runs, expectedBytes, options.blockWidth, options.wordRunBytes,
                   options.recentRunSets) {}
    // False once a 0x1A has ended the text.
    bool Feed(std::string_view bytes) {
        scanner_.Feed(bytes);
        return !scanner_.AtEndOfFile();
    }
    // True when a 0x1A ended the text in the chunk.
    bool EndChunk() {
        scanner_.Finish();
        return scanner_.AtEndOfFile();
    }
    void End(Utf8Counts& /*counts*/) {}

private:
    FastScanner scanner_;
};

// The UTF-8 scanner of one thread, fed chunk after chunk without a break:
// every chunk but the last ends right after an ASCII byte, where the scanner
// holds neither a run nor a part of a character, just as at the start of
// a text. Its runs are converted once, at the end.
class Utf8Chunks {
public:
    Utf8Chunks(RunSet& runs, std::uint64_t /*expectedBytes*/, const ScanOptions& options)
        : scanner_(runs, options.blockWidth) {}
    bool Feed(std::string_view bytes) {
        scanner_.Feed(bytes);
        return true;
    }
    bool EndChunk() { return false; }
    void End(Utf8Counts& counts) {
        scanner_.Finish();
        counts = {scanner_.InvalidCount(), scanner_.CharacterCount()};
    }

private:
    Utf8Scanner scanner_;
};

// Feeds feed(std::string_view) with the chunk's bytes until the chunk ends
// or feed returns false.
template <typename Feed>
void ReadChunk(ByteSource& source, char* buffer, std::size_t bufferSize, const Chunk& chunk,
               Feed feed) {
    for (std::uint64_t offset = chunk.begin; offset < chunk.end;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, chunk.end - offset));
        const std::size_t n = source.ReadAt(offset, buffer, want);
        if (n == 0) break;  // the end of the file, which may come before or after its size
        if (!feed(std::string_view(buffer, n))) break;
        offset += n;
    }
}

// One thread's work: takes chunks from the queue and scans them with its
// own scanner (ShiftJisChunks or Utf8Chunks) until none is left. An
// error stops every thread at its next chunk; the runs gathered before it
// are kept.
template <typename ChunkScanner>
void ScanChunks(ByteSource& source, ChunkQueue& queue, const ScanOptions& options,
                Gathered& gathered) {
    const std::size_t bufferSize = std::max<std::size_t>(options.bufferSize, 1);
    Chunk chunk;
    const auto fail = [&] {
        if (!gathered.error) {
            gathered.error = std::current_exception();
            gathered.errorChunk = chunk.index;
        }
        queue.Stop();
    };
    try {
        ChunkScanner scanner(gathered.runs, source.Size(), options);
        try {
            // Not zeroed: read() fills it.
            const std::unique_ptr<char[]> buffer(new char[bufferSize]);
            while (queue.Take(chunk)) {
                ReadChunk(source, buffer.get(), bufferSize, chunk, [&](std::string_view bytes) {
                    return !queue.Stopped() && scanner.Feed(bytes);
                });
                if (scanner.EndChunk()) {
                    queue.EndText(chunk);
                    break;
                }
            }
        } catch (...) {
            fail();
        }
        scanner.End(gathered.counts);
    } catch (...) {
        fail();
    }
}

// The cores this process may run on, and those of them but the one this
// thread runs on now.
struct Cores {
    cpu_set_t allowed{};
    std::vector<int> others;
};

Cores FindCores() {
    Cores cores;
    CPU_ZERO(&cores.allowed);
    if (sched_getaffinity(0, sizeof(cores.allowed), &cores.allowed) != 0) return {};
    const int current = sched_getcpu();
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &cores.allowed) && core != current) cores.others.push_back(core);
    }
    return cores;
}

// A thread that runs body, started on the core given (anywhere for -1).
// Left to itself, the kernel may start a new thread on the core of the
// thread that starts it, and in a virtual machine it can take it
// milliseconds to move one of the two to an idle core; a core of its own
// lets both run at once from the start. The thread waits until it is on its
// core, then may run on any allowed core again, so that the kernel can still
// move it away from a core that other work needs.
template <typename Body>
std::thread StartOnCore(int core, const cpu_set_t& allowed, Body body) {
    auto placed = std::make_shared<std::atomic<bool>>(core < 0);
    std::thread thread([placed, allowed, core, body] {
        while (!placed->load()) placed->wait(false);
        if (core >= 0) pthread_setaffinity_np(pthread_self(), sizeof(allowed), &allowed);
        body();
    });
    if (core >= 0) {
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(core, &only);
        // Where the core cannot be set, the thread runs wherever the kernel puts it.
        pthread_setaffinity_np(thread.native_handle(), sizeof(only), &only);
        placed->store(true);
        placed->notify_one();
    }
    return thread;
}

// The options of each of workers threads. Their read buffers share a
// one-thread scan's buffer, each no less than 64 KiB unless that buffer is
// less: the scan goes as fast from 64 KiB up. On more than two threads each
// keeps half the table of recent runs: a thread then scans a smaller share
// of the text, and the buffer and the table are most of a thread's memory.
ScanOptions ThreadOptions(const ScanOptions& options, unsigned workers) {
    constexpr std::size_t LeastBuffer = std::size_t{64} * 1024;
    ScanOptions thread = options;
    const std::size_t share = options.bufferSize / std::max(workers, 1u);
    thread.bufferSize = std::max(share, std::min(options.bufferSize, LeastBuffer));
    if (workers > 2) thread.recentRunSets = std::max<std::size_t>(options.recentRunSets / 2, 1);
    return thread;
}

// Scans the chunks of the queue with ChunkScanner on up to threads threads, this
// one among them, and gives what each thread gathered. This thread first
// calls meanwhile, when given, while the others begin; when it returns
// false, the scan is given up and nothing is given.
template <typename ChunkScanner>
std::optional<std::vector<Gathered>> ScanInChunks(ByteSource& source, ChunkQueue& queue,
                                                  unsigned threads, const ScanOptions& options,
                                                  const std::function<bool()>* meanwhile) {
    const auto workers = static_cast<unsigned>(std::min<std::size_t>(threads, queue.ChunkCount()));
    const ScanOptions threadOptions = ThreadOptions(options, workers);
    std::vector<Gathered> gathered(workers);
    const auto work = [&](unsigned w) {
        ScanChunks<ChunkScanner>(source, queue, threadOptions, gathered[w]);
    };
    const Cores cores = FindCores();
    std::vector<std::thread> others;
    // Starts the threads for workers up to end, after those started already.
    const auto startOthers = [&](unsigned end) {
        for (unsigned w = static_cast<unsigned>(others.size()) + 1; w < end; ++w) {
            try {
                const int core = w - 1 < cores.others.size() ? cores.others[w - 1] : -1;
                others.push_back(StartOnCore(core, cores.allowed, [&work, w] { work(w); }));
            } catch (const std::system_error&) {
                return;  // no thread to be had: the threads running take its chunks
            }
        }
    };
    const auto joinOthers = [&] {
        for (std::thread& other : others) other.join();
    };
    // While this thread works on meanwhile, one other thread scans: should
    // the scan be given up, what more threads had gathered by then (runs of
    // a text in another encoding, read as Shift-JIS) would have been memory
    // taken for nothing.
    startOthers(meanwhile != nullptr ? std::min(workers, 2u) : workers);
    bool goOn = true;
    try {
        if (meanwhile != nullptr) goOn = (*meanwhile)();
    } catch (...) {
        queue.Stop();
        joinOthers();
        throw;
    }
    if (!goOn) {
        queue.Stop();
        joinOthers();
        return std::nullopt;
    }
    startOthers(workers);
    work(0);
    joinOthers();
    return gathered;
}

// The threads for a scan of bytes: as many as asked for, else one for each
// core this process may use, but (unless a chunk count is given) no more
// than one for each 8 MiB. A thread costs a few hundred KiB of memory and
// some tens of microseconds to start, which a few milliseconds of work
// repay and less does not.
unsigned ThreadsFor(const ScanOptions& options, std::uint64_t bytes) {
    if (options.threads != 0) return options.threads;
    if (options.chunks != 0) return UsableCores();
    constexpr std::uint64_t BytesPerThread = std::uint64_t{8} << 20;
    const std::uint64_t worth = std::max<std::uint64_t>(1, bytes / BytesPerThread);
    return static_cast<unsigned>(std::min<std::uint64_t>(UsableCores(), worth));
}

// Moves every thread's runs into runs, then rethrows the error of the
// earliest chunk that failed, if one did.
void MergeGathered(std::vector<Gathered>& gathered, RunSet& runs) {
    const Gathered* failed = nullptr;
    for (Gathered& one : gathered) {
        runs.InsertAll(std::move(one.runs));
        if (one.error && (failed == nullptr || one.errorChunk < failed->errorChunk)) failed = &one;
    }
    if (failed != nullptr) std::rethrow_exception(failed->error);
}

// CollectRunsMeanwhile of the source up to end.
std::optional<bool> CollectShiftJisRuns(ByteSource& source, const ScanOptions& options,
                                        std::uint64_t end, RunSet& runs,
                                        const std::function<bool()>* meanwhile) {
    const unsigned threads = ThreadsFor(options, source.Size());
    ChunkQueue queue(source, PlanChunkStarts(0, source.Size(), threads, options), end,
                     EndsRunAndLine);
    std::optional<std::vector<Gathered>> scanned =
        ScanInChunks<ShiftJisChunks>(source, queue, threads, options, meanwhile);
    if (!scanned) return std::nullopt;
    std::vector<Gathered>& gathered = *scanned;
    const bool failed = std::any_of(gathered.begin(), gathered.end(),
                                    [](const Gathered& one) { return one.error != nullptr; });
    if (!failed && queue.HandedOutPastTextEnd()) {
        // Another thread scanned text after the 0x1A that ended it, and its
        // runs are mixed with those before. The text up to the end of the
        // chunk with the 0x1A is scanned again on one thread, which stops there.
        ScanOptions again = options;
        again.threads = 1;
        again.chunks = 0;
        return CollectShiftJisRuns(source, again, queue.TextEnd()->end, runs, nullptr);
    }
    MergeGathered(gathered, runs);
    return queue.TextEnd().has_value();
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
    return *CollectShiftJisRuns(source, options, NoChunkStart, runs, nullptr);
}

std::optional<bool> CollectRunsMeanwhile(ByteSource& source, const ScanOptions& options,
                                         RunSet& runs, const std::function<bool()>& meanwhile) {
    return CollectShiftJisRuns(source, options, NoChunkStart, runs, &meanwhile);
}

Utf8Counts CollectUtf8Runs(ByteSource& source, std::uint64_t start, const ScanOptions& options,
                           RunSet& runs) {
    const unsigned threads = ThreadsFor(options, source.Size() - std::min(start, source.Size()));
    ChunkQueue queue(source, PlanChunkStarts(start, source.Size(), threads, options), NoChunkStart,
                     IsWholeCharacter);
    std::vector<Gathered> gathered =
        *ScanInChunks<Utf8Chunks>(source, queue, threads, options, nullptr);
    Utf8Counts counts;
    for (const Gathered& one : gathered) {
        counts.invalid += one.counts.invalid;
        counts.characters += one.counts.characters;
    }
    MergeGathered(gathered, runs);
    return counts;
}

}  // namespace kanaforge
