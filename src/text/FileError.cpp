/*
 * Builds the text of file errors from a phrase for the attempted operation and the message of the
 * underlying error code, with FileProblem values turned into such codes through an error category
 * of their own.
 */
#include "text/FileError.h"

namespace kanaforge {

const char* OperationPhrase(FileOperation operation) {
    switch (operation) {
        case FileOperation::Open:
            return "cannot open";
        case FileOperation::Read:
            return "cannot read";
        case FileOperation::Write:
            return "cannot write";
        case FileOperation::CreateTemporary:
            return "cannot create a file in its folder";
        case FileOperation::KeepPermissions:
            return "cannot keep the file's permissions";
        case FileOperation::Replace:
            return "cannot replace";
    }
    // Reached only by a value that matches no case; leaving out a default label lets compilers
    // warn about an unhandled enumerator.
    return "cannot use";
}

namespace {

class FileProblemCategoryImpl final : public std::error_category {
public:
    const char* name() const noexcept override { return "kanaforge.file"; }
    std::string message(int value) const override {
        switch (static_cast<FileProblem>(value)) {
            case FileProblem::NotRegularFile:
                return "not a regular file";
            case FileProblem::OtherHardLinks:
                return "the file has other hard links";
            case FileProblem::ForeignLink:
                return "a symbolic link made by another user";
            case FileProblem::LinkToForeignFile:
                return "a symbolic link to a file that is not yours";
        }
        // An error_code can hold any int, so an unmatched value still needs a text.
        return "unknown problem";
    }
};

}  // namespace

const std::error_category& FileProblemCategory() {
    // Error categories compare by address, so every code must refer to this single object.
    static const FileProblemCategoryImpl category;
    return category;
}

std::error_code make_error_code(FileProblem problem) {
    return {static_cast<int>(problem), FileProblemCategory()};
}

// The base is initialized first, so fileName is still intact when the message is joined, as in
// "a.txt: cannot open: not a regular file"; only then is it moved.
FileError::FileError(std::string fileName, FileOperation operation, std::error_code cause)
    : std::runtime_error(fileName + ": " + OperationPhrase(operation) + ": " + cause.message()),
      fileName_(std::move(fileName)),
      operation_(operation),
      cause_(cause) {}

// Rebuilds the message without the leading file name.
std::string FileError::Reason() const {
    return std::string(OperationPhrase(operation_)) + ": " + cause_.message();
}

}  // namespace kanaforge
