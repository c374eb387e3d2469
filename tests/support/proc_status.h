#pragma once
// A figure of the test program's own process from /proc/self/status.

// The figure of a field in kB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
long StatusKb(const char* field);
// Makes the peak resident size ("VmHWM:") the current one, so that the peak read later is that
// of what runs in between.
void ResetPeak();
