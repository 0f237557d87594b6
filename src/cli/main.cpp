#include <QStringList>
#include <iostream>

#include "cli/Commands.h"

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return kanaforge::cli::RunCli(args, std::cout, std::cerr);
}
