#pragma once
// SHA-256 of bytes, as lower-case hex: the one digest the program keeps of a file's text; and a
// cheaper print of a file's bytes for this run alone.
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

// A print of bytes that tells, later in this run, whether a file still holds the bytes it was
// read or written with: their size and a 64-bit hash keyed by the run's random seed (nobody
// outside can aim a file at it), taken at the speed of a memory read. Only compared within the
// process, never stored.
std::string RunPrint(std::string_view bytes);
