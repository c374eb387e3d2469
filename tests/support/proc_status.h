#pragma once
// A figure of the test program's own process from /proc/self/status.

// The figure of a field in kB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
long StatusKb(const char* field);
