// Measures encoding detection on files whose encoding is known: reads lines
// "EXPECTED<TAB>PATH" on standard input (EXPECTED as --encoding takes it)
// and prints, per expected encoding and file size class, how many files
// each detector got right: the program's detection (DetectEncoding), ICU's
// detector alone, and uchardet alone (the last two only where the rules
// before them leave the choice open, that is without byte-order mark,
// escapes or multi-byte UTF-8), and the median and slowest time
// DetectEncoding took. A file of pure ASCII reads the same in every
// encoding: it is counted apart, not as a miss.
#include <uchardet/uchardet.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "text/EncodingDetection.h"

namespace {

using kanaforge::InputEncoding;

std::optional<InputEncoding> DetectWithUchardet(std::string_view text) {
    uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, text.data(), text.size());
    uchardet_data_end(detector);
    std::string name = uchardet_get_charset(detector);
    uchardet_delete(detector);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "shift_jis") name = "shift-jis";
    return kanaforge::EncodingFromOptionName(name);
}

struct Tally {
    int files = 0;
    int ascii = 0;
    int ours = 0;
    int open = 0;  // left to a detector
    int icu = 0;
    int uchardet = 0;
    std::vector<double> times;  // ms
};

bool IsPureAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\x1b'; });
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

}  // namespace

int main() {
    std::map<std::tuple<std::string, std::string>, Tally> tallies;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::string expectedName, sizeClass, path;
        std::getline(fields, expectedName, '\t');
        std::getline(fields, sizeClass, '\t');
        std::getline(fields, path);
        const std::optional<InputEncoding> expected =
            kanaforge::EncodingFromOptionName(expectedName);
        if (!expected) continue;
        const std::string bytes = ReadFile(path);
        const std::string_view prefix =
            std::string_view(bytes).substr(0, kanaforge::DetectionPrefixBytes);
        const bool whole = bytes.size() <= kanaforge::DetectionPrefixBytes;

        const auto start = std::chrono::steady_clock::now();
        const kanaforge::DetectedEncoding ours = kanaforge::DetectEncoding(prefix, whole);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;

        Tally& tally = tallies[{expectedName, sizeClass}];
        ++tally.files;
        tally.times.push_back(took.count());
        if (IsPureAscii(bytes)) {
            ++tally.ascii;
            continue;
        }
        if (ours.encoding == *expected) ++tally.ours;
        if (ours.basis == kanaforge::DetectionBasis::Detector ||
            ours.basis == kanaforge::DetectionBasis::Validity ||
            ours.basis == kanaforge::DetectionBasis::Default) {
            ++tally.open;
            if (kanaforge::DetectWithIcu(prefix).value_or(InputEncoding::ShiftJis) == *expected)
                ++tally.icu;
            if (DetectWithUchardet(prefix).value_or(InputEncoding::ShiftJis) == *expected)
                ++tally.uchardet;
        } else {
            ++tally.icu;
            ++tally.uchardet;
        }
    }
    std::cout << "| encoding | pieces | files | pure ASCII | detected right | left to a detector "
                 "| ICU right | uchardet right | median | slowest |\n"
                 "|---|---|---|---|---|---|---|---|---|---|\n";
    std::cout << std::fixed << std::setprecision(2);
    for (auto& [key, tally] : tallies) {
        std::sort(tally.times.begin(), tally.times.end());
        std::cout << "| " << std::get<0>(key) << " | " << std::get<1>(key) << " | " << tally.files
                  << " | " << tally.ascii << " | " << tally.ours << " of "
                  << tally.files - tally.ascii << " | " << tally.open << " | " << tally.icu << " | "
                  << tally.uchardet << " | " << tally.times[tally.times.size() / 2] << " ms | "
                  << tally.times.back() << " ms |\n";
    }
}
