// Server bytes through the reply assembler and the PASV, EPSV and PWD parsers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ftp/ftperror.h"
#include "platform/ftp/ftpreplies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  TFtpReplyReader reader;
  size_t start = 0;
  // The <= also offers the empty piece after a final newline: for two bytes, a letter and a
  // newline, start reaches 2 and an empty line is read.
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    try {
      if (reader.AddLine(input.substr(start, end - start))) {
        const TFtpReply& reply = reader.Reply();
        std::uint32_t ip = 0;
        std::uint16_t port = 0;
        std::string folder;
        // A parser that reports success must have given a usable port or folder; the trap makes
        // the fuzzer report a crash.
        if (ParsePasvReply(reply.Text, ip, port) && port == 0) __builtin_trap();
        if (ParseEpsvReply(reply.Text, port) && port == 0) __builtin_trap();
        if (ParsePwdReply(reply.Text, folder) && folder.empty()) __builtin_trap();
        reader.Reset();
      }
    } catch (const EFtpError&) {
      // Starts afresh after a refused line, so the rest of the input is still tried.
      reader.Reset();
    }
    start = end + 1;
  }
  return 0;
}
