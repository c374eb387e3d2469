#pragma once
// Environment of the fuzzers of file readers, set up once by the LLVMFuzzerInitialize this
// library defines: HOME and the XDG folders in a fresh temporary folder, Qt on the offscreen
// platform with the regional settings of the system's users, the shipped data folder as the
// installation folder, a fixed clock, and a desktop that shows nothing and answers Yes or OK.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzenv {

// Empties the folder of the files below, so that each input starts from the same disk.
void FreshFolder();
// A file of that folder, Windows form.
std::string Path(std::string_view name);
// Writes the bytes to that file and gives its path.
std::string Write(std::string_view name, std::string_view bytes);

// The input after its first byte, repeated 1 + (first byte % 16) times, so that small inputs
// grow into the large damaged files a reader must stay fast on ("@" gives one copy).
std::string Repeated(const std::uint8_t* data, std::size_t size);

// Aborts when the work in its scope takes more processor time than a few milliseconds per
// kilobyte of its input (with a base for start-up costs): a reader must stay linear. The limit
// is scaled by how much slower than its fastest the process runs a fixed piece of work at that
// moment, so that a loaded machine does not pass for a slow reader.
class TimeBound {
 public:
  explicit TimeBound(std::size_t bytes);
  ~TimeBound();
  TimeBound(const TimeBound&) = delete;
  TimeBound& operator=(const TimeBound&) = delete;

 private:
  std::size_t bytes_;
  std::int64_t start_;
};

}  // namespace fuzzenv
