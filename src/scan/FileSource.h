// An input file opened for the scanner: random access for a regular file,
// read one block after the other for anything else (a pipe, a device).
// Every read reports its bytes to a status sink, when there is one, and
// fails with ECANCELED once the sink asks to stop.
#pragma once

#include <cstddef>
#include <cstdint>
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
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    ~FileSource() override;

    // Whether ReadAt works; otherwise only ReadNext does.
    bool IsRegular() const { return regular_; }
    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;
    // Reads the next bytes from the current position; 0 at the end. Waits
    // for a pipe's writer and for its bytes.
    std::size_t ReadNext(char* buffer, std::size_t size);

private:
    // Throws FileError with ECANCELED when the status sink asks to stop.
    void StopWhenAsked() const;
    // Waits until the file has bytes to read, or its end (true), or a
    // while has passed (false) so that a stop request is heard.
    bool WaitUntilReadable() const;
    std::size_t Counted(std::size_t bytes) const;

    std::string path_;
    StatusSink* status_;
    int fd_ = -1;
    bool regular_ = false;
    std::uint64_t size_ = 0;
};

// The distinct raw katakana runs of the file at path (a local 8-bit path),
// read through buffers of options.bufferSize bytes and, when it is a large
// regular file, scanned in chunks on several threads. Throws FileError naming
// the file when it cannot be opened or read; the runs read before the failure
// are in runs by then. Reports its progress to status, when given.
void CollectFileRuns(const std::string& path, const ScanOptions& options, RunSet& runs,
                     StatusSink* status = nullptr);

}  // namespace kanaforge
