#pragma once
// Environment of the fuzzers of file readers, set up once by the LLVMFuzzerInitialize this
// library defines: HOME and the XDG folders in a fresh temporary folder, Qt on the offscreen
// platform with the regional settings of the system's users, the shipped data folder as the
// installation folder, a fixed clock, and a desktop that shows nothing and answers Yes or OK.
#include <cstddef>
#include <cstdint>
#include <functional>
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

// Runs the work over an input of that many bytes and aborts when it costs more processor time
// than a base plus a share per kilobyte, both counted in runs of a fixed reference work timed at
// the same moment, so that neither the machine's speed nor its load moves the bound. A first run
// over the bound is run again: the one-time costs of a process (its first form, the font
// database) and a burst of load pass, while a reader that is slow on the input is slow twice. The
// work must give the same result when run twice.
void WithinBound(std::size_t bytes, const std::function<void()>& work);

}  // namespace fuzzenv
