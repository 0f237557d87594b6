#include "cli/Commands.h"

namespace kanaforge::cli {

int RunModelCommand(const QStringList&, std::ostream&, std::ostream& err) {
    err << "kanaforge-cli: 'model' is not available yet\n";
    return ExitUsage;
}

}  // namespace kanaforge::cli
