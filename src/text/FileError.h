// The one error type of the engine: a file that could not be opened, read or
// written. It carries the file, the operation that failed and the cause as an
// errno-style code, so that each front end can word the failure in its own
// language; what() is the English form "<file>: <operation>: <cause>".
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace kanaforge {

enum class FileOperation {
    Open,             // opening the file for reading
    Read,             // reading its bytes
    Write,            // writing new bytes for it
    CreateTemporary,  // creating the file that a save writes first
    KeepPermissions,  // giving the new file the old one's mode or owner
    Replace,          // putting the new file in place of the old one
};

// The English phrase of an operation, such as "cannot write".
const char* OperationPhrase(FileOperation operation);

// Causes that errno has no value for, in their own error category
// ("kanaforge.file"); a FileError carries them like errno values.
enum class FileProblem {
    NotRegularFile = 1,  // a FIFO, a device or a socket where a file belongs
    OtherHardLinks,      // replacing the file would split it from its other names
    ForeignLink,         // a symbolic link that another user made
    LinkToForeignFile,   // a symbolic link to another user's file, or to no file
};

const std::error_category& FileProblemCategory();
std::error_code make_error_code(FileProblem problem);

class FileError : public std::runtime_error {
public:
    FileError(std::string fileName, FileOperation operation, std::error_code cause);
    // The cause as an errno value (ENOENT, EACCES, ENOSPC, ...).
    FileError(std::string fileName, FileOperation operation, int errnoValue)
        : FileError(std::move(fileName), operation,
                    std::error_code(errnoValue, std::generic_category())) {}

    const std::string& FileName() const { return fileName_; }
    FileOperation Operation() const { return operation_; }
    const std::error_code& Cause() const { return cause_; }
    // "<operation>: <cause>" in English, without the file name.
    std::string Reason() const;

private:
    std::string fileName_;
    FileOperation operation_;
    std::error_code cause_;
};

}  // namespace kanaforge

template <>
struct std::is_error_code_enum<kanaforge::FileProblem> : std::true_type {};
