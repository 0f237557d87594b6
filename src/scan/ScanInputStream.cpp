#include "scan/ScanInputStream.h"

#include "scan/FastScanner.h"
#include "scan/FileSource.h"

namespace kanaforge {

InputReport ScanInputStream(int fd, const std::string& name, WordList& corpusWords,
                            WordList& fileWords, const InputOptions& options) {
    InputReport report;
    CollectAndStoreRuns(
        [&](RunSet& runs) {
            FileSource stream(fd, name);
            report = CollectInputRuns(stream, options, runs);
        },
        corpusWords, fileWords);
    return report;
}

}  // namespace kanaforge
