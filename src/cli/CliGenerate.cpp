#include "cli/Commands.h"

namespace kanaforge::cli {

int RunGenerateCommand(const QStringList&, std::ostream&, std::ostream& err) {
    err << "kanaforge-cli: 'generate' is not available yet\n";
    return ExitUsage;
}

}  // namespace kanaforge::cli
