// kanaforge-cli model FILE...: the name model learned from the files, as one
// JSON object whose keys are the model's fields in record order.
#include <QCommandLineParser>
#include <nlohmann/json.hpp>

#include "cli/CliCorpus.h"
#include "cli/CliParse.h"
#include "cli/Commands.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge::cli {
namespace {

constexpr const char* ModelUsage =
    "Usage: kanaforge-cli model FILE...\n"
    "Prints the name model learned from the katakana words of the Shift-JIS text\n"
    "files as one JSON object: its fields in record order, matrices as arrays of rows.\n"
    "  -h, --help  print this help\n";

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

}  // namespace

int RunModelCommand(const QStringList& args, std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    if (const auto done = ParseCommandLine(parser, "model", args, ModelUsage, out, err)) {
        return *done;
    }

    const QStringList files = parser.positionalArguments();
    WordList corpusWords;
    if (const int status = LoadCorpus(files, corpusWords, err); status != ExitOk) return status;
    NameModel model;
    AnalyzeCorpus(model, corpusWords);
    out << ModelToJson(model).dump() << '\n';
    return ExitOk;
}

}  // namespace kanaforge::cli
