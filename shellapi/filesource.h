#pragma once
// A local file shown in the source view: its first kSourceViewBytes, the caption saying when the
// file holds more.
#include <cstddef>
#include <string>

inline constexpr std::size_t kSourceViewBytes = std::size_t(1) << 20;

// False when the file cannot be read (nothing is shown then).
bool ShowFileSource(const std::string& path);
