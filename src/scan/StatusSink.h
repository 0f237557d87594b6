// How long-running engine work reports its progress text to whoever shows
// it (the status bar, or nothing on the command line).
#pragma once

#include <string>

namespace kanaforge {

class StatusSink {
public:
    virtual ~StatusSink() = default;
    // An empty text clears the status.
    virtual void ShowStatus(const std::string& text) = 0;
};

class SilentStatus final : public StatusSink {
public:
    void ShowStatus(const std::string&) override {}
};

}  // namespace kanaforge
