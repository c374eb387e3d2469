#pragma once
// Little-endian integers in byte buffers of the dictionary files.
#include <cstdint>
#include <cstring>
#include <string>

namespace spellfile {

inline int32_t GetInt32(const char* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);  // the files and the machines this runs on are little-endian
  return static_cast<int32_t>(v);
}

inline void PutInt32(std::string& out, int32_t v) {
  char b[4];
  std::memcpy(b, &v, 4);
  out.append(b, 4);
}

}  // namespace spellfile
