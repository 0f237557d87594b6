// kanaforge-cli model [--output FILE.kfa] [--svg DIR] FILE... | --model FILE.kfa:
// the name model learned from the files (or read from an analysis file) as
// one JSON object whose keys are the model's fields in record order; or,
// with --output and --svg, written into an analysis file and pictures.
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "cli/CliAnalysis.h"
#include "cli/CliCommand.h"
#include "cli/Commands.h"
#include "model/ModelJson.h"
#include "pictures/ModelPictures.h"
#include "text/FileError.h"
#include "text/FileReplace.h"

namespace kanaforge::cli {
namespace {

constexpr std::string_view ModelUsage =
    "Usage: kanaforge-cli model [--output FILE.kfa] [--svg DIR] [--] FILE...\n"
    "       kanaforge-cli model [--output FILE.kfa] [--svg DIR] --model FILE.kfa\n"
    "Prints the name model learned from the katakana words of the Shift-JIS text\n"
    "files as one JSON object: its fields in record order, matrices as arrays of rows.\n"
    "A FILE of - reads standard input.\n"
    "  --output F  write the words, the model and the input file names into the\n"
    "              analysis file F instead of printing the model\n"
    "  --svg DIR   write pictures of the model (SVG) into the folder DIR, created\n"
    "              when missing, instead of printing the model\n"
    "  --model F   take the words and the model from the analysis file F instead\n"
    "              of learning them from text files\n"
    "  --          end of the options: the arguments after it are files\n"
    "  -h, --help  print this help\n"
    "  --version   print the version\n";

// RunModel reads output and svg itself; the model file option is left to LoadAnalysis, which is
// handed all the arguments.
constexpr std::array<OptionSpec, 3> ModelOptions{{
    {"output", true},
    {"svg", true},
    ModelFileOption,
}};

// Names the file that the error carries, which may be the analysis file or one of the pictures.
int ReportWriteFailure(const FileError& error, std::ostream& err) {
    err << "kanaforge-cli: cannot write " << error.FileName() << ": " << error.Cause().message()
        << '\n';
    return ExitUsage;
}

int WritePictures(const std::string& folder, const Analysis& analysis, std::ostream& err) {
    // A folder that already exists is fine, so a second run writes into the same one. mkdir makes
    // only the last part of the path: for a/b the folder a has to exist. The process's umask
    // narrows the mode 0777.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        err << "kanaforge-cli: cannot create the folder " << folder << ": "
            << std::generic_category().message(errno) << '\n';
        return ExitUsage;
    }
    // The pictures show the lengths that generate's default options give.
    for (const pictures::PictureKind kind : pictures::AllPictureKinds) {
        // Each picture becomes DIR/NAME.svg. A FileError thrown here ends the loop and is reported
        // by RunModel; the pictures written before it stay in the folder.
        ReplaceFile(
            folder + "/" + std::string(pictures::PictureName(kind)) + ".svg",
            pictures::DrawPicture(kind, analysis.model, analysis.words, GenerationOptions{}));
    }
    return ExitOk;
}

// Without --output and --svg the model goes to out as JSON. Either option replaces the printing,
// and both may be given together, in which case one loaded analysis feeds the analysis file and
// the pictures.
int RunModel(const ParsedArguments& arguments, std::ostream& out, std::ostream& err) {
    Analysis analysis;
    if (const int status = LoadAnalysis(arguments, analysis, err); status != ExitOk) return status;
    const std::optional<std::string> output = arguments.Value("output");
    const std::optional<std::string> pictureFolder = arguments.Value("svg");
    if (!output && !pictureFolder) {
        out << FormatModelJson(analysis.model) << '\n';
        return out.good() ? ExitOk : ExitUsage;
    }
    // LoadAnalysis stays outside this block, because the handler words every FileError as a
    // failure to write.
    try {
        // The analysis file comes first, so when writing it throws, neither the folder nor a
        // picture is made. When the pictures fail instead, the finished analysis file remains.
        if (output) WriteAnalysisFile(*output, analysis);
        if (pictureFolder) return WritePictures(*pictureFolder, analysis, err);
    } catch (const FileError& error) {
        return ReportWriteFailure(error, err);
    }
    return ExitOk;
}

}  // namespace

// RunCli finds this entry through the Commands array in CliMain.cpp, and RunCommand parses the
// arguments with ModelOptions before it calls RunModel.
const Command ModelCommand{
    "model",
    "model [--output FILE.kfa] [--svg DIR] FILE...  print the name model learned from the files "
    "as JSON",
    ModelUsage, ModelOptions, RunModel};

}  // namespace kanaforge::cli
