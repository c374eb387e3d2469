#pragma once
// Byte scanners over one line. Positions are 1-based; 0 means "not found". Windows-1251 has no
// double-byte characters, so no byte is a lead byte.
#include <string_view>

#include "editor/buffer/types.h"

// First index at or after start whose byte is in the set.
int ScanForCharInSet(std::string_view line, int start, const TCharSet& set);
// Last index at or before start whose byte is in the set.
int ScanBackForCharInSet(std::string_view line, int start, const TCharSet& set);
// First and last double-byte lead byte at or after / at or before start: always 0 here.
int ScanForLeadByte(std::string_view line, int start);
int ScanBackForLeadByte(std::string_view line, int start);
// The first byte at or after p that is 0, LF or CR; nullptr stays nullptr.
const char* FindLineEnd(const char* p);
