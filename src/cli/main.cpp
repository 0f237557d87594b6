#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace {

// The reader of the output has gone away: end as SIGPIPE ends a program that
// writes to a closed pipe, also where SIGPIPE was ignored or blocked, so that
// the caller sees the same either way.
int EndByBrokenPipe() {
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
    ::raise(SIGPIPE);
    return kanaforge::cli::ExitOutputClosed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = kanaforge::cli::RunCliToFile(args, STDOUT_FILENO, std::cerr);
    return status == kanaforge::cli::ExitOutputClosed ? EndByBrokenPipe() : status;
}
