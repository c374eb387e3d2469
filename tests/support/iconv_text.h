#pragma once
// The C library's iconv as an independent decoder of the bytes the program writes.
#include <iconv.h>

#include <string>

namespace iconvtext {

// The whole of in converted by iconv; "<error>" when it refuses, "<no converter>" without one.
inline std::string Iconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no converter>";
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return "<error>";
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace iconvtext
