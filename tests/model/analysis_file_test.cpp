// Analysis files: a corpus comes back whole through its file, generation
// from the file's model equals generation from the text, and every kind of
// bad file is refused with what is wrong and where.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "generate/NameComposer.h"
#include "model/AnalysisFile.h"
#include "model/CorpusAnalysis.h"
#include "scan/ScanInputFile.h"
#include "scan/StatusSink.h"
#include "text/FileError.h"
#include "text/SjisCodec.h"

namespace kanaforge {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Kind = AnalysisProblem::Kind;

// Literals in this file are UTF-8, while WordList holds Shift-JIS bytes, so each word passes
// through here. value() is called without a check, so a literal that has no conversion ends the
// test with an exception instead of adding a wrong word.
std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// Words with marks, small kana, ・ from a half-width run, and two words with
// a character that has no Unicode form (0xA0 and 0x83 0x7F).
Analysis SampleAnalysis() {
    // The tests below depend on this exact corpus: eight words from the loop and two built by hand
    // make the WordCount of 10 that they search for and expect. A word added or removed here
    // changes those numbers and the words[i] positions in RefusalCases.
    Analysis analysis;
    for (const char* word : {"アメリカ", "カナダ", "コーヒー", "ドイツ", "パン", "ヴァイオリン",
                             "ジョン・スミス", "ーー"}) {
        analysis.words.Add(Sjis(word));
    }
    // These two words are joined from raw bytes because no UTF-8 literal can express them. The
    // first is 83 41 A0 83 43 and the second 83 7F 83 4A, which is why the file text is searched
    // for 8341A08343 and 837F834A.
    analysis.words.Add(Sjis("ア") + "\xA0" + Sjis("イ"));
    analysis.words.Add("\x83\x7F" + Sjis("カ"));
    analysis.words.Sort();
    // The names are only carried through the file as text and nothing opens them. One is absolute
    // with a character outside ASCII, the other relative.
    analysis.inputFiles = {"/texts/一.txt", "relative.txt"};
    // This overload takes no NaturalCounts, so the sample's natural member keeps its initial
    // state.
    AnalyzeCorpus(analysis.model, analysis.words);
    return analysis;
}

// Parsed into an ordered_json, which keeps the members in their written order, so that a test can
// change one value and turn the rest back into text with dump().
Json SampleDocument() { return Json::parse(FormatAnalysisText(SampleAnalysis())); }

// The problem ParseAnalysisText finds in text, or a failure when it finds
// none.
AnalysisProblem ProblemOf(const std::string& text) {
    // Only AnalysisFileError is caught. Any other exception, such as one of the JSON parser's own,
    // leaves this function and fails the calling test.
    try {
        ParseAnalysisText(text);
    } catch (const AnalysisFileError& error) {
        // The text did not come from a file, so the error must not name one.
        EXPECT_EQ(error.FileName(), "");
        return error.Problem();
    }
    // The failure is not fatal and an empty problem is returned, so a caller that loops over many
    // cases still runs the remaining ones.
    ADD_FAILURE() << "accepted: " << text.substr(0, 200);
    return {};
}

// Gives each test its own folder, created before the test and deleted after it. Tests that work on
// text alone use plain TEST under another suite name, since GoogleTest does not allow TEST and
// TEST_F to share a suite.
class TemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's folders.
        folder_ = fs::temp_directory_path() /
                  ("kanaforge-kfa-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind if it died before
        // TearDown. A folder that does not exist is no error for remove_all.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string PathOf(const char* name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

using AnalysisFileTest = TemporaryFolder;

// Writes the sample, reads it back and compares the stored parts. The natural counts are not
// compared, because SampleAnalysis never fills them while reading learns them from the words.
TEST(AnalysisFileTextTest, TheCorpusComesBackWhole) {
    const Analysis written = SampleAnalysis();
    const std::string text = FormatAnalysisText(written);
    const Analysis read = ParseAnalysisText(text);
    EXPECT_EQ(read.words.Words(), written.words.Words());
    EXPECT_EQ(read.model, written.model);
    EXPECT_EQ(read.inputFiles, written.inputFiles);
    // One word a line, as UTF-8, or as hex bytes where a character has no
    // Unicode form.
    EXPECT_NE(text.find("\n\"コーヒー\",\n"), std::string::npos);
    // A word with even one character that has no Unicode form is written wholly as hex, including
    // the bytes of its ordinary letters: 83 41 and 83 43 stand on either side of A0 here.
    EXPECT_NE(text.find("{\"sjis\": \"8341A08343\"}"), std::string::npos);
    EXPECT_NE(text.find("{\"sjis\": \"837F834A\"}"), std::string::npos);
    // Formatting what was read must give the same bytes again, so reading a file and writing it
    // back does not change it.
    EXPECT_EQ(FormatAnalysisText(read), text);
}

// What reading text gives: the analysis, or the problem it is refused for.
struct ReadOutcome {
    // ReadWith fills exactly one of the two members: the analysis when the text is accepted, the
    // problem when it is refused.
    std::optional<Analysis> analysis;
    std::optional<AnalysisProblem> problem;
};

// Takes the reader as a function pointer so that both parsers run through the same code.
// Exceptions other than AnalysisFileError are not turned into an outcome and fail the test.
ReadOutcome ReadWith(Analysis (*read)(std::string_view), const std::string& text) {
    try {
        return {read(text), std::nullopt};
    } catch (const AnalysisFileError& error) {
        return {std::nullopt, error.Problem()};
    }
}

// Changes the first occurrence only. A pattern that is not found is reported as a failure, since
// the case would otherwise run on the unchanged text and prove nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string AllReplaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. For "\n" to "\r\n" this is essential: a line
    // end at position 5 becomes two characters at 5 and 6, and the next search starts at 7.
    // Starting at 5 again would find the same line end forever.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A file as written reads its words without the whole JSON document; every
// file, in that layout or near it, reads to the same analysis or the same
// problem as through the document.
TEST(AnalysisFileTextTest, TheWrittenLayoutReadsAsTheWholeDocumentDoes) {
    const std::string written = FormatAnalysisText(SampleAnalysis());
    // Must match the written text to the character: the model's members have no space after the
    // colon, while "version": 1 has one.
    const std::string wordCount = "\"WordCount\":10,";
    // The cases state no expected result, because the document parser's answer is the reference.
    // They show that the two readers agree, not that the answer is right; RefusalCases below fixes
    // the exact problem for many of the same mistakes.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"as written", written},
        {"two words swapped",
         Replaced(written, "\"カナダ\",\n\"コーヒー\"", "\"コーヒー\",\n\"カナダ\"")},
        {"a word twice", Replaced(written, "\"カナダ\",\n", "\"カナダ\",\n\"カナダ\",\n")},
        {"a word with an escape", Replaced(written, "\"コーヒー\"", "\"\\u30b3ーヒー\"")},
        {"a word with an escaped quote", Replaced(written, "\"コーヒー\"", "\"コー\\\"ヒー\"")},
        {"a word in half-width katakana", Replaced(written, "\"コーヒー\"", "\"ｺｰﾋｰ\"")},
        {"a word of one letter", Replaced(written, "\"コーヒー\"", "\"コ\"")},
        {"a word cut short in its UTF-8", Replaced(written, "\"パン\"", "\"パ\xE3\x83\"")},
        {"a word with a line end", Replaced(written, "\"パン\"", "\"パ\nン\"")},
        {"hex in lower case", Replaced(written, "8341A08343", "8341a08343")},
        {"hex with a second member",
         Replaced(written, "{\"sjis\": \"837F834A\"}", "{\"sjis\": \"837F834A\", \"x\": 1}")},
        {"hex that is no word", Replaced(written, "837F834A", "41424344")},
        {"a word as a number", Replaced(written, "\"パン\"", "7")},
        {"a model count changed", Replaced(written, wordCount, "\"WordCount\":11,")},
        {"a model count as text", Replaced(written, wordCount, "\"WordCount\":\"10\",")},
        {"version 2", Replaced(written, "\"version\": 1", "\"version\": 2")},
        {"an unknown member", Replaced(written, "{\n", "{\n\"comment\": 1,\n")},
        {"the words written twice", Replaced(written, "{\n", "{\n\"words\": [\n\"アイウ\"\n],\n")},
        {"the words in the model",
         Replaced(written, wordCount, "\"words\": [\n\"アイウ\"\n]," + wordCount)},
        {"no words", Replaced(written, written.substr(written.find("[\n\"ー")), "[\n\n]\n}\n")},
        {"cut short in the words", written.substr(0, written.size() - 40)},
        {"more after the end", written + "}\n]\n}\n"},
        {"a second object after it", written + "{}\n]\n}\n"},
        {"line ends CR LF", AllReplaced(written, "\n", "\r\n")},
        {"no line end at the end", written.substr(0, written.size() - 1)},
        {"words on one line", AllReplaced(written, ",\n", ", ")},
    };
    for (const auto& c : cases) {
        // Both readers get the same text: first the one that can take the words straight from the
        // written layout, then the one that always goes through the JSON document.
        const ReadOutcome fast = ReadWith(ParseAnalysisText, c.text);
        const ReadOutcome plain = ReadWith(detail::ParseAnalysisDocument, c.text);
        // Fatal on purpose: once the problems are equal, an analysis in plain means there is one
        // in fast too, so the dereferences below are valid. value_or supplies an empty problem for
        // the message when a reader accepted the text.
        ASSERT_EQ(fast.problem, plain.problem)
            << c.what << ": " << DescribeAnalysisProblem(fast.problem.value_or(AnalysisProblem{}))
            << " / " << DescribeAnalysisProblem(plain.problem.value_or(AnalysisProblem{}));
        // Both refused the text with the same problem, so there is nothing more to compare.
        if (!plain.analysis) continue;
        EXPECT_EQ(fast.analysis->inputFiles, plain.analysis->inputFiles) << c.what;
        EXPECT_EQ(fast.analysis->words.Words(), plain.analysis->words.Words()) << c.what;
        EXPECT_EQ(fast.analysis->model, plain.analysis->model) << c.what;
        EXPECT_TRUE(fast.analysis->natural == plain.analysis->natural) << c.what;
    }
}

TEST(AnalysisFileTextTest, InputFileNamesThatAreNotUtf8AreWrittenWithReplacements) {
    Analysis analysis = SampleAnalysis();
    // The byte E9 announces a three-byte UTF-8 sequence, but a dot follows, so it is not valid
    // UTF-8. It comes back as EF BF BD, the replacement character U+FFFD, which means such a name
    // does not survive the file unchanged.
    analysis.inputFiles = {"caf\xE9.txt"};
    EXPECT_EQ(ParseAnalysisText(FormatAnalysisText(analysis)).inputFiles,
              std::vector<std::string>{"caf\xEF\xBF\xBD.txt"});
}

// ScanInputFile needs a sink to report its progress to; this one drops the messages.
struct Quiet final : StatusSink {
    void ShowStatus(const std::string&) override {}
};

TEST_F(AnalysisFileTest, GenerationFromTheFileEqualsGenerationFromTheText) {
    Analysis fromText;
    WordList fileWords;
    Quiet quiet;
    for (const char* name : {"cli_words_open.txt", "options_katakana_words.txt"}) {
        const std::string path = std::string(KANAFORGE_TEST_DATA) + "/" + name;
        // Both files are scanned into the same word list, so the analysis covers one joint corpus.
        ScanInputFile(path, fromText.words, fileWords, quiet);
        fromText.inputFiles.push_back(path);
    }
    // Unlike in SampleAnalysis, the natural counts are learned here as well, because the options
    // below include the natural style.
    AnalyzeCorpus(fromText.model, fromText.natural, fromText.words);
    const std::string file = PathOf("corpus.kfa");
    WriteAnalysisFile(file, fromText);
    const Analysis fromFile = ReadAnalysisFile(file);

    // The natural style's counts are not stored but learned again from the
    // words.
    EXPECT_TRUE(fromFile.natural == fromText.natural);
    // The option sets cover both composition styles, each with variable and with fixed length, and
    // the maximum length taken from the input.
    for (const GenerationOptions options :
         {GenerationOptions{}, GenerationOptions{.lengthMode = LengthMode::Fixed, .fixedLength = 9},
          GenerationOptions{.maxLengthSource = MaxLengthSource::Input},
          GenerationOptions{.composeStyle = ComposeStyle::Natural},
          GenerationOptions{.lengthMode = LengthMode::Fixed,
          .fixedLength = 9,
          .composeStyle = ComposeStyle::Natural}}) {
        // Both generators start from the same seed, anew for each option set. Equal models then
        // use up equal draws, and a single difference in a weight or an order can shift the names
        // that follow, which is why 200 names are compared and not just one.
        MersenneRandom textRandom(2024), fileRandom(2024);
        const int maxLength = RunMaxLength(options, fromText.model);
        for (int n = 0; n < 200; ++n) {
            // The maximum length on the file's side is computed from the file's own model, so a
            // difference there would show up as well.
            ASSERT_EQ(
                GenerateName(fromFile.model, fromFile.natural, options,
                             RunMaxLength(options, fromFile.model), fileRandom),
                GenerateName(fromText.model, fromText.natural, options, maxLength, textRandom));
        }
    }
    EXPECT_EQ(fromFile.words.Words(), fromText.words.Words());
    EXPECT_EQ(fromFile.inputFiles, fromText.inputFiles);
}

TEST_F(AnalysisFileTest, AFileThatCannotBeReadOrUsedIsNamed) {
    const std::string missing = PathOf("missing.kfa");
    try {
        ReadAnalysisFile(missing);
        // Reached only when no exception was thrown; without it the test would pass on a missing
        // file.
        ADD_FAILURE() << "read a missing file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), missing);
        EXPECT_EQ(error.Operation(), FileOperation::Open);
    }
    const std::string bad = PathOf("bad.kfa");
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before the file is read. The document lacks its words, model and input files too,
    // yet the version must be what is reported.
    std::ofstream(bad) << "{\"format\": \"kanaforge-analysis\", \"version\": 2}";
    try {
        ReadAnalysisFile(bad);
        ADD_FAILURE() << "read a file of version 2";
    } catch (const AnalysisFileError& error) {
        EXPECT_EQ(error.FileName(), bad);
        EXPECT_EQ(error.Problem().kind, Kind::UnsupportedVersion);
        EXPECT_EQ(
            std::string(error.what()),
            bad + ": analysis file version 2 is not supported (this program reads version 1)");
    }
}

// A bad file: the sample document changed by `change`, and the problem
// found in it.
struct RefusalCase {
    // One row of the table below. The field is the path to the value at fault, such as
    // model.FollowMatrix[3][4], and is compared even when empty. An empty found or expected means
    // that the test does not check it.
    const char* what;
    std::function<void(Json&)> change;
    Kind kind;
    std::string field;
    std::string found = {};
    std::string expected = {};
};

// Each row makes one change to a fresh sample, so the reported problem can only come from that
// change. Some values sit right on a limit: 2147483648 is one more than a signed 32-bit number
// holds, and 56 is one past the last letter index. Limits can differ within a row:
// FirstLetterRate[6] may not be 101, while 5000 in FirstLetterRate[0] passes the range check and
// is caught only against the words.
const RefusalCase RefusalCases[] = {
    // The layout and the version.
    {"format missing", [](Json& d) { d.erase("format"); }, Kind::NotAnalysisFile, ""},
    {"format of another program", [](Json& d) { d["format"] = "other"; }, Kind::NotAnalysisFile,
     ""},
    {"not an object",
     [](Json& d) {
         // Assigning through the reference replaces the whole document, not one of its members.
         d = Json::array({1, 2});
     },
     Kind::NotAnalysisFile, ""},
    {"version 2", [](Json& d) { d["version"] = 2; }, Kind::UnsupportedVersion, "version", "2", "1"},
    {"version as text", [](Json& d) { d["version"] = "1"; }, Kind::WrongType, "version"},
    {"version missing", [](Json& d) { d.erase("version"); }, Kind::MissingField, "version"},
    {"unknown member", [](Json& d) { d["comment"] = "hi"; }, Kind::UnknownField, "comment"},
    {"input files missing", [](Json& d) { d.erase("inputFiles"); }, Kind::MissingField,
     "inputFiles"},
    {"input file name a number", [](Json& d) { d["inputFiles"][1] = 7; }, Kind::WrongType,
     "inputFiles[1]"},
    // Shapes.
    {"model missing", [](Json& d) { d.erase("model"); }, Kind::MissingField, "model"},
    {"model field missing", [](Json& d) { d["model"].erase("LetterRate"); }, Kind::MissingField,
     "model.LetterRate"},
    {"model field unknown", [](Json& d) { d["model"]["Extra"] = 1; }, Kind::UnknownField,
     "model.Extra"},
    {"a row too few", [](Json& d) { d["model"]["FollowMatrix"].erase(55); }, Kind::WrongSize,
     "model.FollowMatrix", "55", "56"},
    {"a cell too many", [](Json& d) { d["model"]["ClassMatrix"][2].push_back(0); }, Kind::WrongSize,
     "model.ClassMatrix[2]", "7", "6"},
    {"a scalar as an array", [](Json& d) { d["model"]["WordCount"] = Json::array({10}); },
     Kind::WrongType, "model.WordCount"},
    {"a fraction", [](Json& d) { d["model"]["FollowMatrix"][3][4] = 1.5; }, Kind::WrongType,
     "model.FollowMatrix[3][4]"},
    {"a row as a number", [](Json& d) { d["model"]["FollowOrder"][0] = 0; }, Kind::WrongType,
     "model.FollowOrder[0]"},
    // Ranges.
    {"no word counted", [](Json& d) { d["model"]["WordCount"] = 0; }, Kind::OutOfRange,
     "model.WordCount", "0"},
    {"a count beyond 32 bits", [](Json& d) { d["model"]["LetterCount"] = 2147483648LL; },
     Kind::OutOfRange, "model.LetterCount", "2147483648"},
    {"a negative weight", [](Json& d) { d["model"]["FollowMatrix"][0][20] = -1; }, Kind::OutOfRange,
     "model.FollowMatrix[0][20]", "-1"},
    {"a weight above 400", [](Json& d) { d["model"]["FollowMatrix"][0][20] = 401; },
     Kind::OutOfRange, "model.FollowMatrix[0][20]", "401"},
    {"a share above 100", [](Json& d) { d["model"]["ClassMatrix"][1][1] = 101; }, Kind::OutOfRange,
     "model.ClassMatrix[1][1]", "101"},
    {"a first-letter rate above 100", [](Json& d) { d["model"]["FirstLetterRate"][6] = 101; },
     Kind::OutOfRange, "model.FirstLetterRate[6]", "101"},
    {"a long-mark rate above 100", [](Json& d) { d["model"]["LongMarkRate"] = 101; },
     Kind::OutOfRange, "model.LongMarkRate", "101"},
    {"a class above 7", [](Json& d) { d["model"]["LetterClass"][9] = 8; }, Kind::OutOfRange,
     "model.LetterClass[9]", "8"},
    {"a letter index 56", [](Json& d) { d["model"]["FirstOrder"][0] = 56; }, Kind::OutOfRange,
     "model.FirstOrder[0]", "56"},
    // Permutations.
    {"a letter twice in a follow order",
     [](Json& d) { d["model"]["FollowOrder"][3][10] = d["model"]["FollowOrder"][3][11]; },
     Kind::NotPermutation, "model.FollowOrder[3]"},
    {"a letter twice in the first order",
     [](Json& d) { d["model"]["FirstOrder"][55] = d["model"]["FirstOrder"][0]; },
     Kind::NotPermutation, "model.FirstOrder"},
    // Words.
    {"no words", [](Json& d) { d["words"] = Json::array(); }, Kind::NoWords, "words"},
    {"words missing", [](Json& d) { d.erase("words"); }, Kind::MissingField, "words"},
    {"a word in half-width katakana", [](Json& d) { d["words"][2] = "ｱｲｳ"; }, Kind::NotCorpusWord,
     "words[2]", "ｱｲｳ"},
    {"a word in hiragana", [](Json& d) { d["words"][2] = "あいう"; }, Kind::NotCorpusWord,
     "words[2]", "あいう"},
    {"a word of one letter", [](Json& d) { d["words"][2] = "ア"; }, Kind::NotCorpusWord, "words[2]",
     "ア"},
    {"a word as a number", [](Json& d) { d["words"][2] = 3; }, Kind::WrongType, "words[2]"},
    {"a word twice", [](Json& d) { d["words"][3] = d["words"][2]; }, Kind::DuplicateWord,
     "words[3]"},
    {"hex bytes that are no word",
     [](Json& d) {
         // The doubled braces make an object with the single member sjis. The hex itself is well
         // formed, but 41 42 43 44 are the ASCII letters ABCD and not a katakana word.
         d["words"][0] = {{"sjis", "41424344"}};
     },
     Kind::NotCorpusWord, "words[0].sjis", "41424344"},
    {"hex that is not hex",
     [](Json& d) {
         // Here z is no hex digit, so no bytes can be formed. The problem has the same kind as for
         // bytes that are no word, and quotes the text as it stands.
         d["words"][0] = {{"sjis", "83zz8341"}};
     },
     Kind::NotCorpusWord, "words[0].sjis", "83zz8341"},
    {"hex bytes missing", [](Json& d) { d["words"][0] = Json::object(); }, Kind::MissingField,
     "words[0].sjis"},
    // The model against the words.
    {"a weight changed",
     [](Json& d) {
         // Letter indices count from byte A6, so 16 is ｶ and 31 is ﾅ, the pair that opens カナダ.
         // Raising the weight by one leaves it in range, so only the comparison with the model
         // learned from the words can find it.
         Json& cell = d["model"]["FollowMatrix"][16][31];
         cell = cell.get<int>() + 1;
     },
     Kind::ModelDisagrees, "model.FollowMatrix[16][31]"},
    {"a word left out", [](Json& d) { d["words"].erase(0); }, Kind::ModelDisagrees,
     "model.WordCount", "10", "9"},
    {"a class changed", [](Json& d) { d["model"]["LetterClass"][9] = 0; }, Kind::ModelDisagrees,
     "model.LetterClass[9]", "0", "6"},
    {"a class-weighted rate changed", [](Json& d) { d["model"]["FirstLetterRate"][0] = 5000; },
     Kind::ModelDisagrees, "model.FirstLetterRate[0]", "5000", "0"},
    {"two letters of one follow order swapped",
     [](Json& d) { std::swap(d["model"]["FollowOrder"][16][0], d["model"]["FollowOrder"][16][1]); },
     Kind::ModelDisagrees, "model.FollowOrder[16][0]"},
};

TEST(AnalysisFileTextTest, BadFilesAreRefusedWithWhatIsWrongAndWhere) {
    for (const RefusalCase& c : RefusalCases) {
        // Built anew for each case, so no change carries over into the next.
        Json document = SampleDocument();
        c.change(document);
        // dump() writes the document on a single line, so these cases do not have the layout of a
        // written file.
        const AnalysisProblem problem = ProblemOf(document.dump());
        EXPECT_EQ(problem.kind, c.kind) << c.what << ": " << DescribeAnalysisProblem(problem);
        EXPECT_EQ(problem.field, c.field) << c.what;
        if (!c.found.empty()) {
            EXPECT_EQ(problem.found, c.found) << c.what;
        }
        if (!c.expected.empty()) {
            EXPECT_EQ(problem.expected, c.expected) << c.what;
        }
    }
}

// A number beyond a double's range is valid JSON that the parser gives up
// on: it must be refused as a problem of the file, never escape as the
// parser's own error.
TEST(AnalysisFileTextTest, TextThatCannotBeParsedIsRefusedWithItsLine) {
    // The last case uses the complete written layout, so the number is also met in a file that is
    // otherwise just as FormatAnalysisText writes it.
    std::string writtenWithHugeVersion = FormatAnalysisText(SampleAnalysis());
    const std::size_t version = writtenWithHugeVersion.find("\"version\": 1");
    // Fatal, because replace() with npos as its position would throw.
    ASSERT_NE(version, std::string::npos);
    // The 12 characters are the whole of "version": 1 with its quotes. 1e999 is valid JSON syntax
    // but far above the largest double, about 1.8e308.
    writtenWithHugeVersion.replace(version, 12, "\"version\": 1e999");
    const struct {
        std::string text;
        Kind kind;
        std::string line;
    } cases[] = {
        {"", Kind::NotJson, "1"},
        {"{\n\"format\": \"kanaforge-analysis\",\n\"version\": 1,,\n}", Kind::NotJson, "3"},
        {"{\"words\": [\"\xE3\x82\"]}", Kind::NotJson, "1"},  // UTF-8 cut short
        {"{} trailing", Kind::NotJson, "1"},
        {"33e3333S\xA5\xEB\xAF", Kind::NumberTooLarge, "1"},
        {"{\n\"format\": \"kanaforge-analysis\",\n\"version\": -1e999\n}", Kind::NumberTooLarge,
         "3"},
        {writtenWithHugeVersion, Kind::NumberTooLarge, "3"},
    };
    for (const auto& c : cases) {
        const AnalysisProblem problem = ProblemOf(c.text);
        EXPECT_EQ(problem.kind, c.kind) << c.text;
        EXPECT_EQ(problem.found, c.line) << c.text;
    }
}

TEST(AnalysisFileTextTest, ProblemsAreDescribedInEnglish) {
    Json document = SampleDocument();
    document["model"]["FollowMatrix"][0][20] = 401;
    EXPECT_EQ(DescribeAnalysisProblem(ProblemOf(document.dump())),
              "model.FollowMatrix[0][20] is 401, outside 0..400");
    // Starts from a new sample, as the weight of 401 would otherwise still be in the document.
    document = SampleDocument();
    document["words"].erase(0);
    EXPECT_EQ(DescribeAnalysisProblem(ProblemOf(document.dump())),
              "model.WordCount is 10, but the words give 9");
}

}  // namespace
}  // namespace kanaforge
