// kanaforge-cli model and generate, run in-process on small fixture files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliRun.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

using test::CliRun;
using test::Lines;
using test::RunInProcess;

// コーヒーとｹｰｷ、ジョン・スミス / ガギ: 5 words, 15 letters, the longest 4.
std::string CorpusFile() { return test::Fixture("cli_words_open.txt"); }

TEST(CliModelTest, PrintsTheFieldsInRecordOrder) {
    const CliRun run = RunInProcess({"model", CorpusFile()});
    ASSERT_EQ(run.exitCode, ExitOk) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 1u);
    // An ordered_json keeps the keys as they stand in the output, while a plain nlohmann::json
    // would sort them by name and the comparison of the order below would fail.
    const auto json = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {
        "WordCount",          "LetterCount",   "LongVowelChances", "VoiceableCount",
        "SemiVoiceableCount", "LongMarkCount", "VoicedMarkCount",  "SemiVoicedMarkCount",
        "LongMarkRate",       "VoicedRate",    "SemiVoicedRate",   "InputMaxLength",
        "ModelMaxLength",     "FollowMatrix",  "ClassMatrix",      "FirstLetterRate",
        "LastLetterRate",     "LetterRate",    "LetterClass",      "FollowOrder",
        "FirstOrder"};
    EXPECT_EQ(keys, expected);
    // The words have 4, 3, 3, 3 and 2 letters, 15 together, with ー counted as a letter; コーヒー gives
    // the input maximum of 4.
    EXPECT_EQ(json["WordCount"], 5);
    EXPECT_EQ(json["LetterCount"], 15);
    EXPECT_EQ(json["InputMaxLength"], 4);
    EXPECT_EQ(json["ModelMaxLength"], 3);
    // Matrices as arrays of rows, first index outer.
    ASSERT_EQ(json["FollowMatrix"].size(), 56u);
    EXPECT_EQ(json["FollowMatrix"][9].size(), 56u);
    EXPECT_EQ(json["FollowMatrix"][9][0], 0);  // nothing follows ｯ as ｦ
    ASSERT_EQ(json["ClassMatrix"].size(), 6u);
    EXPECT_EQ(json["ClassMatrix"][0].size(), 6u);
    EXPECT_EQ(json["LetterClass"][10], 7);  // ｰ
    EXPECT_EQ(json["FollowOrder"][0].size(), 56u);
}

// Neither run names a count, so the 20 lines expected here are also the check of the default.
TEST(CliGenerateTest, SameSeedSameNames) {
    const CliRun first = RunInProcess({"generate", "--seed", "42", CorpusFile()});
    const CliRun again = RunInProcess({"generate", "--seed", "42", CorpusFile()});
    const CliRun other = RunInProcess({"generate", "--seed", "43", CorpusFile()});
    ASSERT_EQ(first.exitCode, ExitOk) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(Lines(first.out).size(), 20u);
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
}

TEST(CliGenerateTest, LengthOptionsAndEncoding) {
    const struct {
        std::vector<std::string> options;
        int count;
        // Both bounds are inclusive. No name is shorter than 2 letters, so --max 2 leaves exactly
        // 2, and --max-source input allows up to 4, the length of コーヒー. With --count 0 no line is
        // printed and the bounds are never used.
        int minLetters, maxLetters;
        std::size_t bytesPerLetter;  // 3 for UTF-8 katakana, 2 for Shift-JIS
    } cases[] = {
        {{"--count", "7", "--fixed", "3"}, 7, 3, 3, 3},
        {{"--count", "30", "--fixed", "14", "--sjis"}, 30, 14, 14, 2},
        {{"--count", "30", "--max", "2"}, 30, 2, 2, 3},
        {{"--count", "50", "--max-source", "input"}, 50, 2, 4, 3},
        {{"--count", "50", "--max-source", "custom", "--max", "14", "--sjis"}, 50, 2, 14, 2},
        {{"--count", "0"}, 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        std::string context;
        for (const std::string& option : c.options) context += option + ' ';
        // The fixed seed makes each case repeatable; the corpus goes last, after the options and
        // their values.
        std::vector<std::string> args{"generate", "--seed", "7"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(CorpusFile());
        const CliRun run = RunInProcess(args);
        // A failed assertion leaves the whole test, so the cases after it do not run.
        ASSERT_EQ(run.exitCode, ExitOk) << context << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.count)) << context;
        for (const std::string& line : lines) {
            // The remainder shows that the line is made of whole characters before the division
            // counts them: 14 letters in Shift-JIS are 28 bytes. Were --sjis ignored, they would
            // be 42 bytes, which also divide by 2 but count as 21 letters and fail the range
            // below.
            EXPECT_EQ(line.size() % c.bytesPerLetter, 0u) << context;
            const auto letters = static_cast<int>(line.size() / c.bytesPerLetter);
            EXPECT_TRUE(letters >= c.minLetters && letters <= c.maxLetters) << context << line;
        }
    }
}

}  // namespace
}  // namespace kanaforge::cli
