/*
 * Steps through bytes to a line break, relying on a terminating zero.
 */
#include "editor/buffer/scan.h"

const char* FindLineEnd(const char* p) {
  if (p == nullptr) return nullptr;
  while (*p != '\0' && *p != '\n' && *p != '\r') ++p;
  return p;
}
