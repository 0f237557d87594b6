// kanaforge-cli model FILE...: the name model learned from the files, as one
// JSON object whose keys are the model's fields in record order.
#include <nlohmann/json.hpp>

#include "cli/CliCommand.h"
#include "cli/CliCorpus.h"
#include "cli/Commands.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge::cli {
namespace {

constexpr std::string_view ModelUsage =
    "Usage: kanaforge-cli model [--] FILE...\n"
    "Prints the name model learned from the katakana words of the Shift-JIS text\n"
    "files as one JSON object: its fields in record order, matrices as arrays of rows.\n"
    "A FILE of - reads standard input.\n"
    "  --          end of the options: the arguments after it are files\n"
    "  -h, --help  print this help\n"
    "  --version   print the version\n";

nlohmann::ordered_json ModelToJson(const NameModel& model) {
    nlohmann::ordered_json json;
    json["WordCount"] = model.WordCount;
    json["LetterCount"] = model.LetterCount;
    json["LongVowelChances"] = model.LongVowelChances;
    json["VoiceableCount"] = model.VoiceableCount;
    json["SemiVoiceableCount"] = model.SemiVoiceableCount;
    json["LongMarkCount"] = model.LongMarkCount;
    json["VoicedMarkCount"] = model.VoicedMarkCount;
    json["SemiVoicedMarkCount"] = model.SemiVoicedMarkCount;
    json["LongMarkRate"] = model.LongMarkRate;
    json["VoicedRate"] = model.VoicedRate;
    json["SemiVoicedRate"] = model.SemiVoicedRate;
    json["InputMaxLength"] = model.InputMaxLength;
    json["ModelMaxLength"] = model.ModelMaxLength;
    json["FollowMatrix"] = model.FollowMatrix;
    json["ClassMatrix"] = model.ClassMatrix;
    json["FirstLetterRate"] = model.FirstLetterRate;
    json["LastLetterRate"] = model.LastLetterRate;
    json["LetterRate"] = model.LetterRate;
    json["LetterClass"] = model.LetterClass;
    json["FollowOrder"] = model.FollowOrder;
    json["FirstOrder"] = model.FirstOrder;
    return json;
}

int RunModel(const ParsedArguments& arguments, std::ostream& out, std::ostream& err) {
    WordList corpusWords;
    if (const int status = LoadCorpus(arguments.files, corpusWords, err); status != ExitOk) {
        return status;
    }
    NameModel model;
    AnalyzeCorpus(model, corpusWords);
    out << ModelToJson(model).dump() << '\n';
    return out.good() ? ExitOk : ExitUsage;
}

}  // namespace

const Command ModelCommand{"model",
                           "model FILE...  print the name model learned from the files as JSON",
                           ModelUsage,
                           {},
                           RunModel};

}  // namespace kanaforge::cli
