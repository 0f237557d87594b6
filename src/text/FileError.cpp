#include "text/FileError.h"

namespace kanaforge {

const char* OperationPhrase(FileOperation operation) {
    switch (operation) {
    case FileOperation::Open: return "cannot open";
    case FileOperation::Read: return "cannot read";
    case FileOperation::Write: return "cannot write";
    case FileOperation::CreateTemporary: return "cannot create a file in its folder";
    case FileOperation::KeepPermissions: return "cannot keep the file's permissions";
    case FileOperation::Replace: return "cannot replace";
    }
    return "cannot use";
}

FileError::FileError(std::string fileName, FileOperation operation, std::error_code cause)
    : std::runtime_error(fileName + ": " + OperationPhrase(operation) + ": " + cause.message()),
      fileName_(std::move(fileName)),
      operation_(operation),
      cause_(cause) {}

std::string FileError::Reason() const {
    return std::string(OperationPhrase(operation_)) + ": " + cause_.message();
}

}  // namespace kanaforge
