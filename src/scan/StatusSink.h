// How long-running engine work reports its progress to whoever shows it (the
// status bar, or nothing on the command line), and learns that it should
// stop.
#pragma once

#include <cstdint>
#include <string>

namespace kanaforge {

class StatusSink {
public:
    virtual ~StatusSink() = default;
    // An empty text clears the status. Called on the thread that started
    // the work.
    virtual void ShowStatus(const std::string& text) = 0;
    // count more bytes of the input have been read. Called from the reading
    // threads, possibly several at once.
    virtual void ShowBytesRead(std::uint64_t /*count*/) {}
    // Whether the work should stop: a read then fails with ECANCELED.
    // Called from the reading threads, possibly several at once, before
    // every block, also while a pipe waits for its writer.
    virtual bool StopRequested() const { return false; }
};

class SilentStatus final : public StatusSink {
public:
    void ShowStatus(const std::string&) override {}
};

}  // namespace kanaforge
