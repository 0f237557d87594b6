// The failures of the engine worded for the user: Japanese sentences that
// name the file, say what went wrong and what to do about it.
#pragma once

#include <QString>
#include <exception>

namespace kanaforge {

class AnalysisFileError;
struct AnalysisProblem;
class FileError;

// "<name> を読みこめませんでした。<cause and remedy>" (or 保存できません
// for a save), followed by the full path on a line of its own.
QString FileErrorMessage(const FileError& error);

// What is wrong in an analysis file and where, as one sentence.
QString AnalysisProblemSentence(const AnalysisProblem& problem);

// "<name> は解析ファイルとして使えません。<problem>" followed by the full
// path on a line of its own.
QString AnalysisFileErrorMessage(const AnalysisFileError& error);

// Any failure that ended a command, in Japanese.
QString FailureMessage(const std::exception& failure);

}  // namespace kanaforge
