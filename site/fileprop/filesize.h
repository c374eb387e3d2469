#pragma once
// The size texts of the file properties dialogs.
#include <string>

// "<size> bytes" followed by the size in kilobytes or megabytes (nothing below 1024 bytes).
std::string SizeText(double size);
