// The name conditions and the romaji of kanaforge-cli generate: reading
// them from the command line and the NG files, and wording what the engine
// reports about them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/CliArguments.h"
#include "generate/ConditionFeasibility.h"
#include "generate/NameBatch.h"
#include "generate/NameConditions.h"
#include "text/Romaji.h"

namespace kanaforge::cli {

struct ConditionRequest {
    NameConditions conditions;
    std::vector<std::string> ngFiles;  // read by LoadNgFiles
    bool romaji = false;
    LongVowelStyle longVowels = LongVowelStyle::Macron;
};

// --novel, --unique, --starts-with, --ends-with, --contains, --excludes,
// --ng-file, --no-ng, --romaji and --long-vowels. The word options may be
// given several times and take every value; the word given is converted to
// full-width katakana (hiragana and half-width katakana are taken). --no-ng
// leaves out every --ng-file. Throws UsageError for a value that is not a
// kana word, for --long-vowels without --romaji, and for --romaji with
// --sjis (rawShiftJis) and macrons, which have no Shift-JIS form.
ConditionRequest ReadConditionRequest(const ParsedArguments& arguments, bool rawShiftJis);

// Reads the words of request.ngFiles (UTF-8, one a line) into its NG
// words. Returns ExitOk, or ExitUsage after a message on err naming the
// file (and the line of a word that is not kana).
int LoadNgFiles(ConditionRequest& request, std::ostream& err);

// Why no name can meet a condition, in one line.
std::string DescribeImpossible(const ImpossibleCondition& impossible);

// How many names met the conditions when fewer than wanted did.
std::string DescribeShortBatch(const BatchOutcome& outcome, int wanted);

}  // namespace kanaforge::cli
