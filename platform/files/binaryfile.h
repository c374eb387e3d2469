#pragma once
// Tells a binary file from a text file by the bytes at its start.
#include <cstddef>
#include <string_view>

// How many bytes at a file's start tell whether it holds text.
inline constexpr std::size_t kBinaryCheckReach = 2048;

// The offset of the first byte among the first kBinaryCheckReach bytes of data (but the last one
// of them) that is a control code other than tab, line feed, carriage return and codes 20 and
// above; npos when there is none: the data looks like text. Data with a UTF-16 or UTF-32
// byte-order mark is looked at in its units (see widetext::FirstNonTextUnit).
std::size_t FirstBinaryByte(std::string_view data);

// True when the file's bytes must go as they are, untouched by anything that reads text a byte a
// character (line ends, code pages): its first bytes hold such a byte (FirstBinaryByte), or it is
// text in UTF-16 or UTF-32; false for a file that cannot be read.
bool IsBinaryFile(std::string_view file);
// The same for a file opened (read from its start, its offset untouched).
class TOpenedFile;
bool IsBinaryFile(const TOpenedFile& file);
