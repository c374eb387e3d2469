#pragma once
// The end of a line in a text buffer. (Scanners by character are in linechars.h.)
#include <string_view>

#include "editor/buffer/types.h"

// The first byte at or after p that is 0, LF or CR; nullptr stays nullptr.
const char* FindLineEnd(const char* p);
