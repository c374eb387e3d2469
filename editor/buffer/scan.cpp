#include "editor/buffer/scan.h"

namespace {

bool InSet(std::string_view line, int index, const TCharSet& set) {
  return set.test(static_cast<unsigned char>(line[static_cast<size_t>(index - 1)]));
}

bool ValidStart(std::string_view line, int start) {
  return start >= 1 && start <= static_cast<int>(line.size());
}

}  // namespace

int ScanForCharInSet(std::string_view line, int start, const TCharSet& set) {
  if (!ValidStart(line, start)) return 0;
  for (int i = start; i <= static_cast<int>(line.size()); ++i)
    if (InSet(line, i, set)) return i;
  return 0;
}

int ScanBackForCharInSet(std::string_view line, int start, const TCharSet& set) {
  if (!ValidStart(line, start)) return 0;
  for (int i = start; i >= 1; --i)
    if (InSet(line, i, set)) return i;
  return 0;
}

int ScanForLeadByte(std::string_view, int) { return 0; }

int ScanBackForLeadByte(std::string_view, int) { return 0; }

const char* FindLineEnd(const char* p) {
  if (p == nullptr) return nullptr;
  while (*p != '\0' && *p != '\n' && *p != '\r') ++p;
  return p;
}
