/*
 * Passes an open descriptor's bytes, one buffer at a time, through a FastScanner into a RunSet,
 * whose runs then go to both word lists.
 */
#include "scan/ScanInputStream.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "text/FileError.h"

namespace kanaforge {
namespace {

void CollectStreamRuns(int fd, const std::string& name, RunSet& runs) {
    const std::size_t bufferSize = ScanOptions{}.bufferSize;
    const std::unique_ptr<char[]> buffer(new char[bufferSize]);  // not zeroed: read() fills it
    FastScanner scanner(runs);
    // Once a 0x1A has been seen, no further read is made, which on a pipe could wait for the
    // writer.
    while (!scanner.AtEndOfFile()) {
        ssize_t n;
        do {
            // A signal can interrupt read() before any byte arrives; that is retried, not reported
            // as a failure.
            n = ::read(fd, buffer.get(), bufferSize);
        } while (n < 0 && errno == EINTR);
        if (n < 0) throw FileError(name, FileOperation::Read, errno);
        if (n == 0) break;
        // A pipe may give fewer bytes than asked for, so only the n just read are passed on.
        scanner.Feed(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
    }
    scanner.Finish();
}

}  // namespace

void ScanInputStream(int fd, const std::string& name, WordList& corpusWords, WordList& fileWords) {
    CollectAndStoreRuns([&](RunSet& runs) { CollectStreamRuns(fd, name, runs); }, corpusWords,
                        fileWords);
}

}  // namespace kanaforge
