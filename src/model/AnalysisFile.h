// Analysis files (.kfa): the corpus words, the whole name model learned from
// them and the names of the input files they were read from, as a versioned
// JSON document (docs/analysis-file.md). Reading checks everything before it
// gives anything back: the layout, every field's shape and range, the orders
// being permutations, the words being katakana words as the scanner stores
// them, and the model being the one the words give.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/NameModel.h"
#include "model/NaturalCounts.h"
#include "text/WordList.h"

namespace kanaforge {

// The version this program writes, and the only one it reads.
inline constexpr int AnalysisFileVersion = 1;
// The value of the member "format" that marks an analysis file.
inline constexpr std::string_view AnalysisFileFormat = "kanaforge-analysis";

struct Analysis {
    // The input files the words were read from, as the user named them
    // (UTF-8 in the file; bytes that are not UTF-8 are written as U+FFFD).
    std::vector<std::string> inputFiles;
    WordList words;  // full-width katakana, Shift-JIS
    NameModel model;
    // What the natural composition style learns beside the model. Not
    // stored: like the model, it is a function of the words alone, so reading
    // learns it again from them in the walk that checks the model.
    NaturalCounts natural;
};

enum class JsonKind { Object, Array, String, WholeNumber };

// What is wrong with a file that is not a usable analysis file, as data, so
// that each front end words it in its own language.
struct AnalysisProblem {
    enum class Kind {
        NotJson,             // found: the line of the syntax error (from 1)
        NumberTooLarge,      // found: the line of a number beyond the range of a double
        NotAnalysisFile,     // no "format": "kanaforge-analysis" in a JSON object
        UnsupportedVersion,  // found: the version; expected: the one this program reads
        MissingField,
        UnknownField,
        WrongType,       // expectedKind
        WrongSize,       // found, expected: numbers of elements
        OutOfRange,      // found: the value; low..high: the values it may take
        NotPermutation,  // found: the letter index that stands twice in the row
        NoWords,         // the word list is empty
        NotCorpusWord,   // found: the word as given
        DuplicateWord,   // found: the word as given
        ModelDisagrees,  // found: the stored value; expected: the value the words give
    };
    Kind kind = Kind::NotJson;
    // Where, as a path into the document: "version", "words[12]",
    // "model.FollowOrder[3]", "model.FollowMatrix[3][5]"; empty for the
    // document as a whole.
    std::string field;
    std::string found;
    std::string expected;
    std::int64_t low = 0;
    std::int64_t high = 0;
    JsonKind expectedKind = JsonKind::Object;

    friend bool operator==(const AnalysisProblem&, const AnalysisProblem&) = default;
};

// The problem in English, without the file name, such as
// "model.FollowOrder[3] lists letter index 7 twice".
std::string DescribeAnalysisProblem(const AnalysisProblem& problem);

// A file that was read but is not a usable analysis file. what() is the
// English form "<file>: <problem>".
class AnalysisFileError : public std::runtime_error {
public:
    AnalysisFileError(std::string fileName, AnalysisProblem problem);

    const std::string& FileName() const { return fileName_; }
    const AnalysisProblem& Problem() const { return problem_; }

private:
    std::string fileName_;
    AnalysisProblem problem_;
};

// The bytes of an analysis file.
std::string FormatAnalysisText(const Analysis& analysis);

// The analysis held by the bytes of an analysis file. Throws
// AnalysisFileError (with an empty file name) for anything that is not a
// usable analysis file; nothing is given back unless every check passed.
// A file laid out as FormatAnalysisText writes it has its words read
// straight from the bytes; any other goes through the whole JSON document.
Analysis ParseAnalysisText(std::string_view bytes);

namespace detail {
// ParseAnalysisText always through the whole JSON document: the same
// analysis or the same problem, slower.
Analysis ParseAnalysisDocument(std::string_view bytes);
}  // namespace detail

// The largest analysis file read: far beyond the words of any corpus a
// writer learns from (about 20 bytes a word), and a bound for a device or
// pipe that never ends.
inline constexpr std::uint64_t MaxAnalysisFileBytes = std::uint64_t{1} << 30;

// Reads the analysis file at path (a local 8-bit path). Throws FileError
// when it cannot be read, AnalysisFileError naming the file when it is not a
// usable analysis file.
Analysis ReadAnalysisFile(const std::string& path);

// Writes the analysis file at path with the same atomic save as selection
// files: a failed save leaves the previous file as it was. Throws FileError
// naming the file when it cannot be written.
void WriteAnalysisFile(const std::string& path, const Analysis& analysis);

}  // namespace kanaforge
