#pragma once
// The code page of a server's names, decided once for a session, right after log-in: every
// command of the session (folders, stores, renames, deletes) names files in it, and the names
// the server lists are read in it.
#include <optional>
#include <string>
#include <string_view>

class TFtpClient;

// The site's choice (TFTPInfo::FTPCodePage).
enum TServerCodePageChoice : int { scpAutomatic = 0, scpUtf8 = 1, scpWin1251 = 2 };

class TServerNames {
 public:
  explicit TServerNames(bool utf8 = true) : FUtf8(utf8) {}
  bool Utf8() const { return FUtf8; }
  // "UTF-8" or "Windows-1251".
  std::string CodePageName() const;
  // The bytes of a name (text; a byte that is not UTF-8 goes as it is) for the server; none
  // when the server's code page cannot hold one of its characters.
  std::optional<std::string> Bytes(std::string_view name) const;
  // A name the server gave, as text: read in the session's code page (on a UTF-8 server, a byte
  // that is not UTF-8 stays as it is, so that Bytes gives the name back).
  std::string Text(std::string_view bytes) const;
  // The same for the user's eyes, told apart from a name of the other code page: on a UTF-8
  // server, bytes that are not UTF-8 read as Windows-1251 and followed by " [Windows-1251]"; on
  // a Windows-1251 server, bytes that are UTF-8 letters too followed by their UTF-8 reading
  // (" [UTF-8: ёж.html]").
  std::string Shown(std::string_view bytes) const;
  // Why name is not sent: the server's code page cannot hold it.
  std::string CannotHoldText(std::string_view name) const;

 private:
  bool FUtf8;
};

// After log-in, enters the site's folder (text, "" for none; a "\" held as "<5C>" goes as "\")
// and decides the session's code page: UTF-8 or Windows-1251 as the choice says; automatic: UTF-8
// when FEAT lists UTF8, else Windows-1251 when the folder exists only in its Windows-1251 bytes or
// its listing holds names that are not UTF-8, else UTF-8. UTF-8 is asked for with "OPTS UTF8
// ON" wherever FEAT lists UTF8 (a server that translates names for Windows-1251 clients stops
// then). A folder the server refuses raises its reply (automatic: the reply to the UTF-8 name);
// one the code page cannot hold raises EFtpError (Argument) naming it.
TServerNames EnterSite(TFtpClient& client, int choice, const std::string& folder);
