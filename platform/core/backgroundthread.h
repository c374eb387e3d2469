#pragma once
// Work a thread does for later (a copy kept against a crash) gives way to the threads the user
// waits for: the key, the paint.

namespace core {

// The calling thread takes the lowest priority an unprivileged program may give (nice 19); the
// program's other threads keep theirs. When the system refuses, the thread keeps its own.
void RunThisThreadInBackground();

}  // namespace core
