#pragma once
// Runs the HTML validator and waits for it with the event loop alive.
#include <string>
#include <vector>

// The program is a Windows-form path; the arguments are native texts (paths as ToNative gives
// them), handed over as they are.
// True when the program ran to its end within the time-out; otherwise *error says why (the
// program is killed on a time-out). Any exit code counts as a finished run.
bool RunValidator(const std::string& program, const std::vector<std::string>& arguments,
                  int timeoutMs, std::string* error);
