#pragma once
// Descriptors the message queue waits on. A registered descriptor wakes an idle peek at
// once and its callback runs from inside the queue's pump, on the one thread.

#include <functional>

namespace plat {

using WatchId = int;

enum class WatchFor : unsigned { Read = 1, Write = 2, ReadWrite = 3 };

// Starts watching fd; onReady(readable, writable) is called while fd is ready for what is
// watched. Returns an id > 0.
WatchId watchDescriptor(int fd, WatchFor what, std::function<void(bool readable, bool writable)> onReady);
// Changes what is watched (a port with nothing to send stops watching for Write).
void setWatchFor(WatchId id, WatchFor what);
// Stops watching; safe to call from inside the descriptor's own callback.
void unwatchDescriptor(WatchId id);

} // namespace plat
