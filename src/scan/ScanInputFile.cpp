// The fast scanner collects the distinct raw runs of the file (in parallel
// chunks for a large Shift-JIS file, through fixed buffers), then each
// distinct run is converted and stored once.
#include "scan/ScanInputFile.h"

#include "scan/FastScanner.h"
#include "scan/FileSource.h"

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

InputReport ScanInputFile(const std::string& path, WordList& corpusWords, WordList& fileWords,
                          StatusSink& status, const InputOptions& options) {
    const StatusClearer clearStatus(status);
    InputReport report;
    CollectAndStoreRuns(
        [&](RunSet& runs) {
            FileSource file(path, &status);
            report = CollectInputRuns(file, options, runs);
        },
        corpusWords, fileWords);
    return report;
}

}  // namespace kanaforge
