// The one error type of the engine: a file that could not be opened, read or
// written. what() reads "<file>: <reason>".
#pragma once

#include <stdexcept>
#include <string>

namespace kanaforge {

class FileError : public std::runtime_error {
public:
    FileError(std::string fileName, std::string reason)
        : std::runtime_error(fileName + ": " + reason),
          fileName_(std::move(fileName)),
          reason_(std::move(reason)) {}

    const std::string& FileName() const { return fileName_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string fileName_;
    std::string reason_;
};

}  // namespace kanaforge
