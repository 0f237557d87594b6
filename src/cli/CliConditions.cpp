/*
 * Turns the words and switches typed for a command into a ConditionRequest, and turns conditions
 * that failed back into text for the user. ReadConditionRequest only notes the paths of the NG
 * files; LoadNgFiles has to run afterwards on the same request to read them and add their words.
 * Bad option values are thrown as UsageError, whereas a bad file or a bad word in one is written
 * to err and returned as a status. Both ways in share KatakanaWordFromUtf8, so option words and
 * file words follow the same rules.
 */
#include "cli/CliConditions.h"

#include <array>

#include "cli/Commands.h"
#include "scan/FileSource.h"
#include "text/FileError.h"
#include "text/KanaInput.h"
#include "text/SjisCodec.h"

namespace kanaforge::cli {
namespace {

// An option that was not given yields an empty list. The first word that cannot be converted ends
// the reading, and the message quotes it as typed.
std::vector<std::string> KanaWords(const ParsedArguments& arguments, std::string_view option) {
    std::vector<std::string> words;
    for (const std::string& typed : arguments.Values(option)) {
        const std::optional<std::string> word = KatakanaWordFromUtf8(typed);
        if (!word) {
            throw UsageError("--" + std::string(option) +
                             " must be a word of katakana, hiragana or half-width katakana, not '" +
                             typed + "'");
        }
        words.push_back(*word);
    }
    return words;
}

LongVowelStyle ParseLongVowels(const std::string& text) {
    if (text == "macron") return LongVowelStyle::Macron;
    if (text == "ou") return LongVowelStyle::Ou;
    if (text == "double") return LongVowelStyle::Double;
    throw UsageError("--long-vowels must be macron, ou or double, not '" + text + "'");
}

std::string OptionOf(ConditionKind kind) {
    switch (kind) {
        case ConditionKind::StartsWith:
            return "--starts-with";
        case ConditionKind::EndsWith:
            return "--ends-with";
        case ConditionKind::Contains:
            // Contains leaves the switch for the last return, which gives every path a value
            // without a default label; a compiler can then still warn about a kind that is not
            // listed.
            break;
    }
    return "--contains";
}

// The reason alone, naming the words in UTF-8.
std::string Reason(const ImpossibleCondition& impossible) {
    const std::string word = SjisToUtf8(impossible.word);
    switch (impossible.reason) {
        case Impossibility::LongerThanNames:
            // Each letter takes two bytes in Shift-JIS full-width katakana, so a word of 12 bytes
            // is reported as 6 letters.
            return word + " has " + std::to_string(impossible.word.size() / 2) +
                   " letters, and the names have at most " + std::to_string(impossible.longestName);
        case Impossibility::NeverStartsWith:
            return "the model never begins a name with " + SjisToUtf8(impossible.word.substr(0, 2));
        case Impossibility::NeverEndsWith:
            // The last two bytes are the last letter. The word must hold at least one letter,
            // since on an empty one the subtraction would wrap and substr would throw.
            return "the model never ends a name with " +
                   SjisToUtf8(impossible.word.substr(impossible.word.size() - 2));
        case Impossibility::NeverComposed:
            return "the model never composes " + SjisToUtf8(impossible.character);
        case Impossibility::HoldsUnwantedWord:
            break;
    }
    return word + " holds " + SjisToUtf8(impossible.unwanted) +
           ", which --excludes or the NG words leave out";
}

std::string ReadWholeFile(const std::string& path) {
    FileSource file(path);
    std::string bytes;
    std::array<char, std::size_t{64} * 1024> buffer;
    // A count of zero ends the loop. Only the n bytes just read are appended, because a short read
    // leaves older bytes in the rest of the buffer. A FileError passes through to LoadNgFiles,
    // which knows how to report it.
    while (const std::size_t n = file.ReadNext(buffer.data(), buffer.size())) {
        bytes.append(buffer.data(), n);
    }
    return bytes;
}

}  // namespace

ConditionRequest ReadConditionRequest(const ParsedArguments& arguments, bool rawShiftJis) {
    ConditionRequest request;
    NameConditions& conditions = request.conditions;
    conditions.novel = arguments.Has("novel");
    conditions.unique = arguments.Has("unique");
    conditions.startsWith = KanaWords(arguments, "starts-with");
    conditions.endsWith = KanaWords(arguments, "ends-with");
    conditions.contains = KanaWords(arguments, "contains");
    conditions.excludes = KanaWords(arguments, "excludes");
    // With --no-ng the paths given by --ng-file are dropped here, so those files are never opened
    // and cannot cause an error.
    if (!arguments.Has("no-ng")) request.ngFiles = arguments.Values("ng-file");
    request.romaji = arguments.Has("romaji");
    if (const auto style = arguments.Value("long-vowels")) {
        // Tested before the style is parsed, so a misspelt style without --romaji is answered with
        // the missing option first.
        if (!request.romaji) throw UsageError("--long-vowels goes with --romaji only");
        request.longVowels = ParseLongVowels(*style);
    }
    // This has to follow the reading of --long-vowels, as it tests the style in effect: the one
    // given, or the one the request starts with.
    if (request.romaji && rawShiftJis && request.longVowels == LongVowelStyle::Macron) {
        throw UsageError(
            "--romaji with --sjis needs --long-vowels ou or double: macrons have no Shift-JIS "
            "form");
    }
    return request;
}

int LoadNgFiles(ConditionRequest& request, std::ostream& err) {
    // Files are read in the order given and the first failure stops the work. Words taken before
    // it stay in the request, so a caller should use the conditions only after ExitOk.
    for (const std::string& file : request.ngFiles) {
        std::string text;
        try {
            text = ReadWholeFile(file);
        } catch (const FileError& error) {
            err << "kanaforge-cli: cannot read " << file << ": " << error.Cause().message() << '\n';
            return ExitUsage;
        }
        for (const std::string& typed : WordLines(text)) {
            const std::optional<std::string> word = KatakanaWordFromUtf8(typed);
            if (!word) {
                err << "kanaforge-cli: " << file << ": '" << typed
                    << "' is not a word of katakana, hiragana or half-width katakana\n";
                return ExitUsage;
            }
            // Words from every file join one list, and a word that occurs twice is added twice.
            request.conditions.ngWords.push_back(*word);
        }
    }
    return ExitOk;
}

std::string DescribeImpossible(const ImpossibleCondition& impossible) {
    const std::string option = OptionOf(impossible.kind);
    // Several words for one option are alternatives, and the condition is impossible only when
    // none of them can be met. With three --starts-with words the message counts all 3 but gives
    // the reason for the first alone, which keeps it to one line.
    if (impossible.alternatives > 1) {
        return "no name can meet any of the " + std::to_string(impossible.alternatives) + " " +
               option + " words; the first, " + SjisToUtf8(impossible.word) + ": " +
               Reason(impossible);
    }
    return "no name can meet " + option + " " + SjisToUtf8(impossible.word) + ": " +
           Reason(impossible);
}

// With 7 names made, 10 wanted and 500 attempts this reads: 7 of 10 names met the conditions in
// 500 attempts.
std::string DescribeShortBatch(const BatchOutcome& outcome, int wanted) {
    return std::to_string(outcome.made) + " of " + std::to_string(wanted) +
           " names met the conditions in " + std::to_string(outcome.attempts) + " attempts";
}

}  // namespace kanaforge::cli
