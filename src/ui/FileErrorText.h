// Failures of the engine's file work, worded in Japanese for the user: what
// went wrong with a file, and what is wrong in an analysis file.
#pragma once

#include <QString>

#include "model/AnalysisFile.h"
#include "text/FileError.h"

namespace kanaforge {

// What failed and why, without the file name, such as
// "書きこみに失敗しました（ﾃﾞｨｽｸに空きがありません）".
QString FileErrorText(const FileError& error);

// What is wrong in an analysis file and where, without the file name.
QString AnalysisProblemText(const AnalysisProblem& problem);

}  // namespace kanaforge
