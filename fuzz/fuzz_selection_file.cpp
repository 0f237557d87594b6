// Fuzzes the selection-file format: any bytes parse without failing, a list
// of entries without line breaks or NUL comes back from its own file bytes
// unchanged, and parsing what was written from a parse changes nothing.
//
// Input: the bytes of a selection file; the same bytes, split at LF and
// stripped of CR and NUL, also serve as a list of entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/SelectionFile.h"

namespace {

using namespace kanaforge;

void Check(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::string> EntriesWithoutBreaks(std::string_view bytes) {
    std::vector<std::string> entries(1);
    for (const char c : bytes) {
        if (c == '\n') {
            entries.emplace_back();
        } else if (c != '\r' && c != '\0') {
            entries.back() += c;
        }
    }
    if (bytes.empty()) entries.clear();
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> parsed = ParseSelectionText(bytes);
    for (const std::string& entry : parsed) {
        Check(entry.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    }
    Check(ParseSelectionText(FormatSelectionText(parsed)) == parsed);

    const std::vector<std::string> entries = EntriesWithoutBreaks(bytes);
    const std::string written = FormatSelectionText(entries);
    std::size_t expectedSize = 0;
    for (const std::string& entry : entries) expectedSize += entry.size() + 2;
    Check(written.size() == expectedSize);
    Check(ParseSelectionText(written) == entries);
    return 0;
}
