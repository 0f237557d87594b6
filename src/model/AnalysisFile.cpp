#include "model/AnalysisFile.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "model/CorpusAnalysis.h"
#include "model/ModelFields.h"
#include "model/ModelJson.h"
#include "text/CorpusWordText.h"
#include "text/FileBytes.h"
#include "text/FileReplace.h"

namespace kanaforge {
namespace {

using Json = nlohmann::json;
using Kind = AnalysisProblem::Kind;

// The member of a word given as its Shift-JIS bytes in hexadecimal, for a
// word with a character that has no Unicode form.
constexpr const char* SjisMember = "sjis";
// The longest piece of a bad word that a problem quotes.
constexpr std::size_t QuotedWordBytes = 60;

[[noreturn]] void Refuse(AnalysisProblem problem) {
    throw AnalysisFileError("", std::move(problem));
}

[[noreturn]] void Refuse(Kind kind, std::string field, std::string found = {},
                         std::string expected = {}) {
    AnalysisProblem problem;
    problem.kind = kind;
    problem.field = std::move(field);
    problem.found = std::move(found);
    problem.expected = std::move(expected);
    Refuse(std::move(problem));
}

std::string Element(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

std::string Member(const std::string& field, std::string_view name) {
    return field.empty() ? std::string(name) : field + "." + std::string(name);
}

bool HasKind(const Json& value, JsonKind kind) {
    switch (kind) {
        case JsonKind::Object:
            return value.is_object();
        case JsonKind::Array:
            return value.is_array();
        case JsonKind::String:
            return value.is_string();
        case JsonKind::WholeNumber:
            return value.is_number_integer();
    }
    return false;
}

void ExpectKind(const Json& value, JsonKind kind, const std::string& field) {
    if (HasKind(value, kind)) return;
    AnalysisProblem problem;
    problem.kind = Kind::WrongType;
    problem.field = field;
    problem.expectedKind = kind;
    Refuse(std::move(problem));
}

const Json& RequiredMember(const Json& object, std::string_view name, const std::string& field) {
    const auto found = object.find(name);
    if (found == object.end()) Refuse(Kind::MissingField, Member(field, name));
    return *found;
}

// Refuses the first member of object whose name known() does not accept.
template <typename Known>
void RefuseUnknownMembers(const Json& object, const std::string& field, Known known) {
    for (const auto& item : object.items()) {
        if (!known(item.key())) Refuse(Kind::UnknownField, Member(field, item.key()));
    }
}

// The start of a bad word for a message, cut at a character boundary.
std::string Quoted(std::string_view text) {
    if (text.size() <= QuotedWordBytes) return std::string(text);
    std::size_t end = QuotedWordBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "…";
}

// ---- Reading the model ----

bool InRange(const Json& value, std::int64_t low, std::int64_t high) {
    // JSON's non-negative whole numbers come as unsigned, the others as signed.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return high >= 0 && number <= static_cast<std::uint64_t>(high) &&
               static_cast<std::int64_t>(number) >= low;
    }
    const auto number = value.get<std::int64_t>();
    return number >= low && number <= high;
}

std::int32_t ReadNumber(const Json& value, const std::string& field, std::int64_t low,
                        std::int64_t high) {
    ExpectKind(value, JsonKind::WholeNumber, field);
    if (!InRange(value, low, high)) {
        AnalysisProblem problem;
        problem.kind = Kind::OutOfRange;
        problem.field = field;
        problem.found = value.dump();
        problem.low = low;
        problem.high = high;
        Refuse(std::move(problem));
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

void CheckPermutation(const LetterRow& row, const std::string& field) {
    std::array<bool, AlphabetSize> seen{};
    for (const std::int32_t index : row) {
        if (seen[index]) Refuse(Kind::NotPermutation, field, std::to_string(index));
        seen[index] = true;
    }
}

void ReadValue(const Json& value, std::int32_t& out, const std::string& field,
               const FieldRule& rule) {
    out = ReadNumber(value, field, rule.low, rule.high);
}

template <typename T, std::size_t N>
void ReadValue(const Json& value, std::array<T, N>& out, const std::string& field,
               const FieldRule& rule) {
    ExpectKind(value, JsonKind::Array, field);
    if (value.size() != N) {
        Refuse(Kind::WrongSize, field, std::to_string(value.size()), std::to_string(N));
    }
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            const bool unbounded = rule.classWeightedFirstSix && i < 6;
            out[i] = ReadNumber(value[i], Element(field, i), rule.low,
                                unbounded ? std::numeric_limits<std::int32_t>::max() : rule.high);
        } else {
            ReadValue(value[i], out[i], Element(field, i), rule);
        }
    }
    if constexpr (std::is_same_v<T, std::int32_t> && N == AlphabetSize) {
        if (rule.permutation) CheckPermutation(out, field);
    }
}

NameModel ReadModel(const Json& object, const std::string& field) {
    ExpectKind(object, JsonKind::Object, field);
    NameModel model;
    std::vector<std::string_view> names;
    VisitModelFields([&](const char* name, auto member, const FieldRule& rule) {
        names.push_back(name);
        ReadValue(RequiredMember(object, name, field), model.*member, Member(field, name), rule);
    });
    RefuseUnknownMembers(object, field, [&](const std::string& key) {
        return std::find(names.begin(), names.end(), key) != names.end();
    });
    return model;
}

// ---- Reading the words ----

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (const char c : hex.substr(i, 2)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += Digits[b >> 4];
        hex += Digits[b & 0x0F];
    }
    return hex;
}

// One element of "words": the word as a UTF-8 string, or an object holding
// its Shift-JIS bytes in hexadecimal.
std::string ReadWord(const Json& value, const std::string& field) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const std::optional<std::string> word = CorpusWordFromUtf8(text);
        if (!word || !IsCorpusWord(*word)) Refuse(Kind::NotCorpusWord, field, Quoted(text));
        return *word;
    }
    if (!value.is_object()) ExpectKind(value, JsonKind::String, field);
    const std::string hexField = Member(field, SjisMember);
    const Json& hex = RequiredMember(value, SjisMember, field);
    RefuseUnknownMembers(value, field, [](const std::string& key) { return key == SjisMember; });
    ExpectKind(hex, JsonKind::String, hexField);
    const std::string& text = hex.get_ref<const std::string&>();
    const std::optional<std::string> word = FromHex(text);
    if (!word || !IsCorpusWord(*word)) Refuse(Kind::NotCorpusWord, hexField, Quoted(text));
    return *word;
}

WordList ReadWords(const Json& array, const std::string& field) {
    ExpectKind(array, JsonKind::Array, field);
    if (array.empty()) Refuse(Kind::NoWords, field);
    WordList words;
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string word = ReadWord(array[i], Element(field, i));
        if (!words.Add(word)) {
            Refuse(Kind::DuplicateWord, Element(field, i),
                   Quoted(array[i].is_string() ? array[i].get<std::string>() : array[i].dump()));
        }
    }
    words.Sort();
    return words;
}

std::vector<std::string> ReadInputFiles(const Json& array, const std::string& field) {
    ExpectKind(array, JsonKind::Array, field);
    std::vector<std::string> files;
    files.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        ExpectKind(array[i], JsonKind::String, Element(field, i));
        files.push_back(array[i].get<std::string>());
    }
    return files;
}

// ---- The model against the words ----

void RefuseDifference(const std::int32_t& stored, const std::int32_t& computed,
                      const std::string& field) {
    if (stored != computed) {
        Refuse(Kind::ModelDisagrees, field, std::to_string(stored), std::to_string(computed));
    }
}

template <typename T, std::size_t N>
void RefuseDifference(const std::array<T, N>& stored, const std::array<T, N>& computed,
                      const std::string& field) {
    if (stored == computed) return;
    for (std::size_t i = 0; i < N; ++i) RefuseDifference(stored[i], computed[i], Element(field, i));
}

// Analysing the words again must give the stored model: the analysis is a
// function of the set of words alone, and the ranking keeps equal values in
// alphabet order, so nothing else can have shaped it. The same walk learns
// natural.
void RefuseModelOtherThanTheWordsGive(const NameModel& stored, const WordList& words,
                                      NaturalCounts& natural, const std::string& field) {
    NameModel computed;
    AnalyzeCorpus(computed, natural, words);
    VisitModelFields([&](const char* name, auto member, const FieldRule&) {
        RefuseDifference(stored.*member, computed.*member, Member(field, name));
    });
}

// ---- The document ----

constexpr std::array<std::string_view, 5> DocumentMembers{"format", "version", "inputFiles",
                                                          "model", "words"};

// The line (from 1) of the byte that the parser stopped at, as it counts
// the bytes it read.
std::string LineOfParserStop(std::string_view bytes, std::size_t bytesRead) {
    const std::size_t end = std::min(bytesRead, bytes.size());
    const auto lines =
        std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    const std::size_t line =
        static_cast<std::size_t>(lines) + (end > 0 && bytes[end - 1] == '\n' ? 0 : 1);
    return std::to_string(line);
}

// Parses bytes again to learn where the parser stops; the error it reports
// then carries no place.
class ParserStop final : public nlohmann::json_sax<Json> {
public:
    explicit ParserStop(std::string_view bytes) {
        Json::sax_parse(bytes.begin(), bytes.end(), this);
    }
    std::size_t BytesRead() const { return bytesRead_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
        bytesRead_ = position;
        return false;
    }

private:
    std::size_t bytesRead_ = 0;
};

Json ParseJson(std::string_view bytes) {
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& error) {
        Refuse(Kind::NotJson, "", LineOfParserStop(bytes, error.byte));
    } catch (const Json::out_of_range&) {
        // Valid JSON, but a number too large for a double (1e999): no field
        // takes it, and the parser gives up on the whole document.
        Refuse(Kind::NumberTooLarge, "", LineOfParserStop(bytes, ParserStop(bytes).BytesRead()));
    }
}

void CheckFormatAndVersion(const Json& document) {
    const auto format = document.is_object() ? document.find("format") : document.end();
    if (format == document.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != AnalysisFileFormat) {
        Refuse(Kind::NotAnalysisFile, "");
    }
    const Json& version = RequiredMember(document, "version", "");
    ExpectKind(version, JsonKind::WholeNumber, "version");
    if (version != AnalysisFileVersion) {
        Refuse(Kind::UnsupportedVersion, "version", version.dump(),
               std::to_string(AnalysisFileVersion));
    }
}

// The members before the words, checked in the order a reading checks them.
Analysis ReadAllButTheWords(const Json& document) {
    CheckFormatAndVersion(document);
    RefuseUnknownMembers(document, "", [](const std::string& key) {
        return std::find(DocumentMembers.begin(), DocumentMembers.end(), key) !=
               DocumentMembers.end();
    });
    Analysis analysis;
    analysis.inputFiles = ReadInputFiles(RequiredMember(document, "inputFiles", ""), "inputFiles");
    analysis.model = ReadModel(RequiredMember(document, "model", ""), "model");
    return analysis;
}

// ---- The layout FormatAnalysisText writes ----
//
// A file as this program writes it ends in its words, one JSON string (or
// object of hex bytes) a line, in ascending order. Its words are read
// straight from the bytes, without a document of a quarter million JSON
// strings, and the rest as a document of its own. Whatever strays from that
// layout is left to the whole document's reading, and so is every word
// that is not plainly good, so that a file is refused for the same problem
// either way.

constexpr std::string_view WrittenWordsStart = "\n\"words\": [\n";
constexpr std::string_view WrittenEnd = "\n]\n}\n";
constexpr std::string_view WrittenWordSeparator = ",\n";
constexpr std::string_view WrittenSjisStart = "{\"sjis\": \"";
constexpr std::string_view WrittenSjisEnd = "\"}";

// The word that begins at list[i] as written, moving i past it; nothing
// unless it is a corpus word in one of the two written forms.
std::optional<std::string> ReadWrittenWord(std::string_view list, std::size_t& i) {
    const bool hex = list.substr(i).starts_with(WrittenSjisStart);
    const std::size_t begin = hex ? i + WrittenSjisStart.size() : i + 1;
    if (!hex && list.substr(i, 1) != "\"") return std::nullopt;
    const std::size_t end = list.find('"', begin);
    if (end == std::string_view::npos) return std::nullopt;
    // A string holding an escape ends in a backslash here, which no corpus
    // character is, nor any hex digit.
    const std::string_view text = list.substr(begin, end - begin);
    std::optional<std::string> word = hex ? FromHex(text) : CorpusWordFromUtf8(text);
    if (!word || !IsCorpusWord(*word)) return std::nullopt;
    if (hex && list.substr(end, WrittenSjisEnd.size()) != WrittenSjisEnd) return std::nullopt;
    i = hex ? end + WrittenSjisEnd.size() : end + 1;
    return word;
}

// The words of a written list, each a corpus word and each after the one
// before it in the word lists' order, so that none repeats another; nothing
// otherwise.
std::optional<std::vector<std::string>> ReadWrittenWords(std::string_view list) {
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n')) + 1);
    for (std::size_t i = 0;;) {
        std::optional<std::string> word = ReadWrittenWord(list, i);
        if (!word || (!words.empty() && CompareWords(words.back(), *word) >= 0)) {
            return std::nullopt;
        }
        words.push_back(std::move(*word));
        if (i == list.size()) return words;
        if (list.substr(i, WrittenWordSeparator.size()) != WrittenWordSeparator) {
            return std::nullopt;
        }
        i += WrittenWordSeparator.size();
    }
}

// The analysis of a file in the written layout, or nothing when the file
// strays from it. The bytes up to the words' "[" closed by "]}" are a JSON
// document exactly when the whole file is one (the words between are JSON
// values apart by commas), and only the outermost object can be closed by
// that one "}", so "words" is its last member, the one a reader keeps.
std::optional<Analysis> ReadWrittenLayout(std::string_view bytes) {
    const std::size_t start = bytes.find(WrittenWordsStart);
    if (start == std::string_view::npos || !bytes.ends_with(WrittenEnd)) return std::nullopt;
    const std::size_t listBegin = start + WrittenWordsStart.size();
    if (listBegin >= bytes.size() - WrittenEnd.size()) return std::nullopt;
    std::optional<std::vector<std::string>> list =
        ReadWrittenWords(bytes.substr(listBegin, bytes.size() - WrittenEnd.size() - listBegin));
    if (!list) return std::nullopt;
    std::string head(bytes.substr(0, listBegin - 1));
    head += "]}";
    Json document;
    try {
        document = Json::parse(head);
    } catch (const Json::exception&) {
        return std::nullopt;  // read whole, which names the problem
    }
    Analysis analysis = ReadAllButTheWords(document);
    analysis.words.Reserve(list->size());
    analysis.words.AddAllMoved(*list);
    analysis.words.Sort();
    RefuseModelOtherThanTheWordsGive(analysis.model, analysis.words, analysis.natural, "model");
    return analysis;
}

}  // namespace

AnalysisFileError::AnalysisFileError(std::string fileName, AnalysisProblem problem)
    : std::runtime_error((fileName.empty() ? "" : fileName + ": ") +
                         DescribeAnalysisProblem(problem)),
      fileName_(std::move(fileName)),
      problem_(std::move(problem)) {}

std::string DescribeAnalysisProblem(const AnalysisProblem& problem) {
    const std::string& field = problem.field;
    switch (problem.kind) {
        case Kind::NotJson:
            return "not JSON: a syntax error on line " + problem.found;
        case Kind::NumberTooLarge:
            return "a number too large to read on line " + problem.found;
        case Kind::NotAnalysisFile:
            return "not an analysis file (a JSON object with \"format\": \"" +
                   std::string(AnalysisFileFormat) + "\")";
        case Kind::UnsupportedVersion:
            return "analysis file version " + problem.found +
                   " is not supported (this program reads version " + problem.expected + ")";
        case Kind::MissingField:
            return field + " is missing";
        case Kind::UnknownField:
            return "unknown field " + field;
        case Kind::WrongType: {
            static constexpr std::array<const char*, 4> Kinds{"an object", "an array", "a string",
                                                              "a whole number"};
            return field + " must be " + Kinds[static_cast<std::size_t>(problem.expectedKind)];
        }
        case Kind::WrongSize:
            return field + " must have " + problem.expected + " elements, not " + problem.found;
        case Kind::OutOfRange:
            return field + " is " + problem.found + ", outside " + std::to_string(problem.low) +
                   ".." + std::to_string(problem.high);
        case Kind::NotPermutation:
            return field + " lists letter index " + problem.found +
                   " twice (it must hold each of 0..55 once)";
        case Kind::NoWords:
            return field + " holds no word";
        case Kind::NotCorpusWord:
            return field + " is not a word of full-width katakana as the scanner stores them: '" +
                   problem.found + "'";
        case Kind::DuplicateWord:
            return field + " repeats the word '" + problem.found + "'";
        case Kind::ModelDisagrees:
            return field + " is " + problem.found + ", but the words give " + problem.expected;
    }
    return "unusable";
}

std::string FormatAnalysisText(const Analysis& analysis) {
    std::string text = "{\n\"format\": \"" + std::string(AnalysisFileFormat) +
                       "\",\n\"version\": " + std::to_string(AnalysisFileVersion) +
                       ",\n\"inputFiles\": ";
    text += Json(analysis.inputFiles).dump(-1, ' ', false, Json::error_handler_t::replace);
    text += ",\n\"model\": ";
    text += FormatModelJson(analysis.model);
    text += ",\n\"words\": [";
    const char* separator = "\n";
    for (const std::string& word : analysis.words.Words()) {
        text += separator;
        separator = ",\n";
        // The characters of corpus words need no escape in a JSON string.
        if (const std::optional<std::string> utf8 = CorpusWordToUtf8(word)) {
            text += '"';
            text += *utf8;
            text += '"';
        } else {
            text += "{\"" + std::string(SjisMember) + "\": \"" + ToHex(word) + "\"}";
        }
    }
    text += analysis.words.Empty() ? "]\n}\n" : "\n]\n}\n";
    return text;
}

Analysis ParseAnalysisText(std::string_view bytes) {
    if (std::optional<Analysis> analysis = ReadWrittenLayout(bytes)) return std::move(*analysis);
    return detail::ParseAnalysisDocument(bytes);
}

namespace detail {

Analysis ParseAnalysisDocument(std::string_view bytes) {
    const Json document = ParseJson(bytes);
    Analysis analysis = ReadAllButTheWords(document);
    analysis.words = ReadWords(RequiredMember(document, "words", ""), "words");
    RefuseModelOtherThanTheWordsGive(analysis.model, analysis.words, analysis.natural, "model");
    return analysis;
}

}  // namespace detail

Analysis ReadAnalysisFile(const std::string& path) {
    const std::string bytes = ReadFileBytes(path, MaxAnalysisFileBytes);
    try {
        return ParseAnalysisText(bytes);
    } catch (const AnalysisFileError& error) {
        throw AnalysisFileError(path, error.Problem());
    }
}

void WriteAnalysisFile(const std::string& path, const Analysis& analysis) {
    ReplaceFile(path, FormatAnalysisText(analysis));
}

}  // namespace kanaforge
