// An input file opened for the scanner: random access for a regular file,
// read one block after the other for anything else (a pipe, a device, or a
// stream that was open already, such as standard input). Every read reports
// its bytes to a status sink, when there is one, and fails with ECANCELED
// once the sink asks to stop.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "scan/ChunkedScan.h"
#include "scan/StatusSink.h"

namespace kanaforge {

class FileSource final : public ByteSource {
public:
    // Throws FileError naming the file when it cannot be opened. Opening
    // never waits: a pipe without a writer is waited for by ReadNext, which
    // a stop request reaches.
    explicit FileSource(const std::string& path, StatusSink* status = nullptr);
    // Reads the open stream fd from where it stands, block after block; name
    // is what errors call it. fd stays open.
    FileSource(int fd, std::string name, StatusSink* status = nullptr);
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    ~FileSource() override;

    // Whether ReadAt works; otherwise only ReadNext does.
    bool IsRegular() const { return regular_; }
    // The name errors give the file.
    const std::string& Name() const { return path_; }
    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;
    std::size_t PeekAt(std::uint64_t offset, char* buffer, std::size_t size) override;
    // Reads the next bytes from the current position; 0 at the end. Waits
    // for a pipe's writer and for its bytes.
    std::size_t ReadNext(char* buffer, std::size_t size);
    // The bytes before offset were read and reported once already: reading
    // them again reports nothing.
    void ReportedUpTo(std::uint64_t offset) { reportedUpTo_ = offset; }
    // From now on ReadAt holds back what it would report, for a scan that
    // may yet be given up; ReadNext still reports. HandOnHeldReports
    // reports what was held and ends the holding, also while other threads
    // read; DropHeldReports forgets it, once they are done.
    void HoldReports() { holding_ = true; }
    void HandOnHeldReports();
    void DropHeldReports();

private:
    // Throws FileError with ECANCELED when the status sink asks to stop.
    void StopWhenAsked() const;
    // Waits until the file has bytes to read, or its end (true), or a
    // while has passed (false) so that a stop request is heard.
    bool WaitUntilReadable() const;
    std::size_t Counted(std::size_t bytes) const;
    // Reports the bytes of [offset, offset + bytes) not reported before, or
    // holds them back.
    std::size_t CountedAt(std::uint64_t offset, std::size_t bytes);

    std::string path_;
    StatusSink* status_;
    int fd_ = -1;
    bool owned_ = true;
    bool regular_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t reportedUpTo_ = 0;
    std::atomic<bool> holding_{false};
    std::atomic<std::uint64_t> held_{0};
};

class FastScanner;

// Feeds scanner with file's bytes from its current position, bufferSize
// bytes at a time, until the end or until a 0x1A ends the text; then ends
// the scan. Gives the offset of that 0x1A from where reading began.
// alreadyFed counts bytes fed to scanner before.
std::optional<std::uint64_t> FeedStream(FileSource& file, std::size_t bufferSize,
                                        FastScanner& scanner, std::uint64_t alreadyFed = 0);

// The distinct raw katakana runs of the file at path (a local 8-bit path),
// read through buffers of options.bufferSize bytes and, when it is a large
// regular file, scanned in chunks on several threads. Throws FileError naming
// the file when it cannot be opened or read; the runs read before the failure
// are in runs by then. Reports its progress to status, when given.
void CollectFileRuns(const std::string& path, const ScanOptions& options, RunSet& runs,
                     StatusSink* status = nullptr);

}  // namespace kanaforge
