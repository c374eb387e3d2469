// Imports arbitrary bytes as an FTP site file, exports the settings over it, as the program
// does, and imports them again: the same settings come back, passwords only where their save
// flags allow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "project/model/projectmodel.h"
#include "tests/project/projectdump.h"
#include "tests/support/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::WithinBound(text.size(), [&] {
    fuzzenv::FreshFolder();
    const std::string file = fuzzenv::Write("site.ftp", text);
    TFTPInfo read;
    read.ImportClientSettings(file);
    if (!read.ExportClientSettings(file)) __builtin_trap();
    TFTPInfo again;
    again.ImportClientSettings(file);
    if (!read.FTPsavepass) read.FTPpass.clear();
    if (!read.SavePPass) read.ProxyPass.clear();
    if (DumpFtp(read) != DumpFtp(again)) __builtin_trap();
  });
  return 0;
}
