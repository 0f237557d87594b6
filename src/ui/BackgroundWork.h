// Work that runs off the window's thread while the window goes on
// repainting and answering input.
#pragma once

#include <functional>

namespace kanaforge {

// Runs work on a thread of its own and returns when it has ended, running
// the caller's event loop in the meantime; a failure of work is rethrown
// here. The caller keeps the window from starting other commands while it
// waits, since their events are handled too.
void RunInBackground(const std::function<void()>& work);

}  // namespace kanaforge
