#pragma once
// Tells a binary file from a text file by the bytes at its start.
#include <cstddef>
#include <string_view>

// How many bytes at a file's start tell whether it holds text.
inline constexpr std::size_t kBinaryCheckReach = 2048;

// The offset of the first byte among the first kBinaryCheckReach bytes of data (but the last one
// of them) that is a control code other than tab, line feed, carriage return and codes 20 and
// above; npos when there is none: the data looks like text.
std::size_t FirstBinaryByte(std::string_view data);

// True when the file's first bytes hold such a byte (FirstBinaryByte); false for a file that
// cannot be read.
bool IsBinaryFile(std::string_view file);
// The same for a file opened (read from its start, its offset untouched).
class TOpenedFile;
bool IsBinaryFile(const TOpenedFile& file);
