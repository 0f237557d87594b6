// Reading an input file from disk: the fast scanner collects the distinct
// raw runs (in parallel chunks for a large file, through fixed buffers),
// then each distinct run is converted and stored once.
#include <exception>

#include "scan/FastScanner.h"
#include "scan/FileSource.h"
#include "scan/KatakanaScanner.h"

namespace kanaforge {
namespace {

// Clears the progress text when the scan ends, by success or by an error.
class StatusClearer {
public:
    explicit StatusClearer(StatusSink& status) : status_(status) {}
    StatusClearer(const StatusClearer&) = delete;
    StatusClearer& operator=(const StatusClearer&) = delete;
    ~StatusClearer() { status_.ShowStatus(""); }

private:
    StatusSink& status_;
};

}  // namespace

void ScanInputFile(const std::string& path, WordList& corpusWords, WordList& fileWords,
                   StatusSink& status) {
    StatusClearer clearStatus(status);
    RunSet runs;
    try {
        CollectFileRuns(path, ScanOptions{}, runs);
    } catch (...) {
        // The words read before a failure stay in the lists.
        StoreRuns(runs, corpusWords, fileWords);
        throw;
    }
    StoreRuns(runs, corpusWords, fileWords);
}

}  // namespace kanaforge
