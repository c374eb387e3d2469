#pragma once
// Tells a binary file from a text file by the bytes at its start.
#include <string_view>

// True when the first 2048 bytes (but the last one read) hold a control code other than tab,
// line feed, carriage return and codes 20 and above; false for a file that cannot be read.
bool IsBinaryFile(std::string_view file);
