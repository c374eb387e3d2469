#pragma once
// SHA-256 of bytes, as lower-case hex: the one digest the program keeps of a file's text.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class TSha256 {
 public:
  TSha256();
  ~TSha256();
  // False when the library refused (then Hex is empty).
  bool Add(std::string_view bytes);
  std::string Hex();

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};

// The digest of bytes; empty when it could not be made.
std::string Sha256Hex(std::string_view bytes);
