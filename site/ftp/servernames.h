#pragma once
// The code page of a server's names, decided once for a session: every command of the session
// (folders, stores, renames, deletes) names files in it, and the names the server lists are read
// in it. A session that sent "OPTS UTF8 ON" says so, so that a second connection for the same
// names (a clean-up, a send into a folder the browser picked) speaks as it did.
#include <optional>
#include <string>
#include <string_view>

class TFtpClient;

// The site's choice (TFTPInfo::FTPCodePage), and what Automatic decided for it
// (TFTPInfo::FTPCodePageFound, scpAutomatic: nothing yet).
enum TServerCodePageChoice : int { scpAutomatic = 0, scpUtf8 = 1, scpWin1251 = 2 };

class TServerNames {
 public:
  // firm: decided by the choice, by what the server showed or by the decision kept for the site;
  // not firm: Automatic's default, until the first name with letters decides (TSiteNames).
  explicit TServerNames(bool utf8 = true, bool optsSent = false, bool firm = true)
      : FUtf8(utf8), FOptsSent(optsSent), FFirm(firm) {}
  bool Utf8() const { return FUtf8; }
  bool OptsSent() const { return FOptsSent; }
  bool Firm() const { return FFirm; }
  // The choice that gives this code page (scpUtf8, scpWin1251).
  int Choice() const { return FUtf8 ? scpUtf8 : scpWin1251; }
  // "UTF-8" or "Windows-1251".
  std::string CodePageName() const;
  // The bytes of a name (text; a byte that is not UTF-8 goes as it is) for the server; none
  // when the server's code page cannot hold one of its characters.
  std::optional<std::string> Bytes(std::string_view name) const;
  // The bytes the same name has in the other code page, where the session shows them as a name
  // of that code page (marked, see Mark); none when they are the same bytes, when the session
  // reads them as another name of its own, or when the other code page cannot hold it.
  std::optional<std::string> LookAlikeBytes(std::string_view name) const;
  // A name the server gave, as text: read in the session's code page (on a UTF-8 server, a byte
  // that is not UTF-8 stays as it is, so that Bytes gives the name back).
  std::string Text(std::string_view bytes) const;
  // The same for the user's eyes, told apart from a name of the other code page: on a UTF-8
  // server, bytes that are not UTF-8 read as Windows-1251 and followed by " [Windows-1251]"; on
  // a Windows-1251 server, bytes that are UTF-8 letters too followed by their UTF-8 reading
  // (" [UTF-8: ёж.html]"). Shown is Letters followed by Mark.
  std::string Shown(std::string_view bytes) const;
  std::string Letters(std::string_view bytes) const;
  std::string Mark(std::string_view bytes) const;
  // Why name is not sent: the server's code page cannot hold it, and what choosing UTF-8 would
  // do where the server already holds names in Windows-1251 (heldExample: one of them, shown).
  std::string CannotHoldText(std::string_view name, std::string_view heldExample = "") const;

  // What the log says of how the session came to this code page ("" when nothing needs saying).
  std::string Note;

 private:
  bool FUtf8;
  bool FOptsSent;
  bool FFirm;
};

// After log-in, enters the site's folder (text, "" for none; a "\" held as "<5C>" goes as "\")
// and decides the session's code page. UTF-8 or Windows-1251 as the choice says; "OPTS UTF8 ON"
// goes for UTF-8 wherever FEAT lists UTF8. A folder the chosen code page cannot find is looked
// for in the other one, and the refusal says which choice finds it. Automatic: the code page
// under which the folder exists (a folder with letters is looked for under the decision kept
// for the site first, else under UTF-8 after "OPTS UTF8 ON", then under Windows-1251 as a
// Windows-1251 client, on a new connection without OPTS, and last under Windows-1251 bytes after
// OPTS, for a server that keeps such names as they are); a folder without letters leaves it to
// the decision kept, else to the folder's listing (firm when its names have letters), else UTF-8
// not yet firm. A folder the server refuses raises its reply (automatic: the reply to the
// first name tried); one the code page cannot hold raises EFtpError (Argument) naming it.
TServerNames EnterSite(TFtpClient& client, int choice, int kept, const std::string& folder);

// A second connection for the names of a session: sends "OPTS UTF8 ON" when the session did.
void SpeakAs(TFtpClient& client, const TServerNames& names);

// A folder as a session knows it: the bytes the server listed, in the session's code page.
struct TServerFolder {
  std::string Bytes;  // an absolute path on the server
  TServerNames Names;
};
