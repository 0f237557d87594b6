#include "cli/Commands.h"

namespace kanaforge::cli {

int RunWordsCommand(const QStringList&, std::ostream&, std::ostream& err) {
    err << "kanaforge-cli: 'words' is not available yet\n";
    return ExitUsage;
}

}  // namespace kanaforge::cli
