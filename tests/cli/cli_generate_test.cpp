// kanaforge-cli generate, run in-process: its output for a seed, which the
// optional name conditions leave exactly as it is while none is given.
#include <gtest/gtest.h>

#include "CliRun.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

using test::CliRun;
using test::Fixture;
using test::RunInProcess;

// Names a seed gives from one corpus, one a line, as composed before any
// name condition existed: the same seed must keep giving the same names.
TEST(CliGenerateTest, ASeedGivesTheSameNamesAsItAlwaysHas) {
    const std::string corpus = Fixture("options_katakana_words.txt");
    const struct {
        std::vector<std::string> options;
        std::string names;
    } cases[] = {
        {{"--seed", "7", "--count", "12"},
         "アラン\nウヌクル\nトンノン\nサン\nゼルアキス\nカル\nカズ\nサドダゴン\nガン\nゼブクス\nハ"
         "ス\n"
         "ウァコナ\n"},
        {{"--seed", "4294967295", "--count", "6", "--fixed", "5"},
         "セコズナス\nサグドイル\nセミハゼル\nクベカヌラ\nハゼガジル\nアネナウン\n"},
        {{"--seed", "0", "--count", "6", "--max-source", "input"},
         "トルガル\nパサラ\nトマオン\nガナツゲヒヨン\nペトウン\nミギラ\n"},
        {{"--seed", "123", "--count", "6", "--max", "14"},
         "ヴヘカスヨワル\nユス\nパカラハメトンゴソピクス\nカサッヌーホウリヨックラヤン\nパナリヌナ"
         "\n"
         "ヴオス\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"generate"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(corpus);
        const CliRun run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, ExitOk) << c.options[1];
        EXPECT_EQ(run.out, c.names) << c.options[1];
        EXPECT_EQ(run.err, "") << c.options[1];
    }
}

}  // namespace
}  // namespace kanaforge::cli
