// Reading an input file in whatever Japanese encoding it is in: its
// encoding is detected from its first bytes (or given), a Shift-JIS file
// goes straight to the chunked scanner, a UTF-8 file to the chunked UTF-8
// scanner, and any other is converted to Shift-JIS block by block in front
// of the scanner, so that it yields the words its Shift-JIS form would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scan/FileSource.h"
#include "scan/RunSet.h"
#include "text/EncodingDetection.h"
#include "text/FileError.h"

namespace kanaforge {

struct InputOptions {
    std::optional<InputEncoding> encoding;  // nothing: detect it
};

// What reading a file found besides its words.
struct InputReport {
    InputEncoding encoding = InputEncoding::ShiftJis;
    bool detected = false;           // the encoding was detected, not given
    std::uint64_t invalidCount = 0;  // sequences invalid in the encoding
    // The byte offset of the 0x1A that ended the text of a Shift-JIS file.
    std::optional<std::uint64_t> endOfTextOffset;
};

// A file that is not text in the encoding tried: more than 1 % of the
// characters of its first DetectionPrefixBytes are invalid. Its cause is
// FileProblem::InvalidText.
class InvalidTextError : public FileError {
public:
    InvalidTextError(std::string fileName, InputEncoding encoding, std::uint64_t invalidCount,
                     std::uint64_t characterCount);
    InputEncoding Encoding() const { return encoding_; }
    std::uint64_t InvalidCount() const { return invalidCount_; }
    std::uint64_t CharacterCount() const { return characterCount_; }

private:
    InputEncoding encoding_;
    std::uint64_t invalidCount_;
    std::uint64_t characterCount_;
};

// True when invalidCount is more than 1 % of characterCount.
bool TooManyInvalid(std::uint64_t invalidCount, std::uint64_t characterCount);

// Collects the raw katakana runs of file (as Shift-JIS runs) from its
// current position. Throws InvalidTextError, or FileError when a read fails;
// the runs collected before a failure stay in runs.
InputReport CollectInputRuns(FileSource& file, const InputOptions& options, RunSet& runs);

}  // namespace kanaforge
