#pragma once
// Parsers of FTP control-connection texts: (multi-line) replies, the PASV and EPSV addresses and
// the folder named in a PWD reply. They take untrusted server bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TFtpReply {
  int Code = 0;
  std::string Text;  // every line of the reply, joined by "\n"
  bool Positive() const { return Code >= 100 && Code < 400; }
};

// Assembles one reply from its lines (without line ends). A multi-line reply starts with
// "ddd-" and ends with a line "ddd " (or just "ddd") of the same code.
class TFtpReplyReader {
 public:
  // True when the line completed the reply; throws EFtpError (Protocol) on a line that
  // cannot start a reply.
  bool AddLine(std::string_view line);
  const TFtpReply& Reply() const { return FReply; }
  void Reset();

 private:
  TFtpReply FReply;
  bool FStarted = false;
};

// The first `count` characters of a server's words as text (UTF-8 where they are, else read as
// Windows-1251), for a message.
std::string ReplyExcerpt(std::string_view bytes, std::size_t count);

// "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)": the IPv4 address (h1 highest) and port.
bool ParsePasvReply(std::string_view text, std::uint32_t& ip, std::uint16_t& port);
// "229 Entering Extended Passive Mode (|||port|)": the port (any delimiter in 33..126).
bool ParseEpsvReply(std::string_view text, std::uint16_t& port);
// "257 \"/a \"\"b\"\"\" is current": the folder from the first to the last quote of the first
// line. Servers that double a quote inside the name (RFC 959) are read with "" as one quote;
// others (pure-ftpd) write it single. sentName, a folder the client named in its last CWD or
// MKD, tells which: a name with quotes found in the reply doubled means the server doubles, found
// as sent means it does not. Without such a hint "" is read as one quote.
bool ParsePwdReply(std::string_view text, std::string& folder, std::string_view sentName = "");
