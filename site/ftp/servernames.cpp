/*
 * Settles which code page an FTP session names files in, and turns names into server bytes and
 * back. EnterSite reads FEAT once and enters the site's folder through a TProbe, which remembers
 * whether OPTS went out and the first refusal. An explicit choice goes through EnterChosen;
 * Automatic goes by the folder's spelling, then the kept decision, FEAT and last a listing. The
 * TServerNames returned carries the code page and OPTS state that were settled on, and SpeakAs
 * repeats that state on another connection. EnterSite needs a connection on which OPTS has not
 * been sent, because TProbe starts from that assumption.
 */
#include "site/ftp/servernames.h"

#include <vector>

#include "platform/ftp/ftpclient.h"
#include "platform/ftp/ftperror.h"
#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"
#include "site/ftp/listednames.h"

namespace {

// Any reply code but 211 counts as UTF8 not listed. The feature must stand as a whole word: "UTF8"
// alone or followed by a space matches, "UTF8X" does not.
bool FeatListsUtf8(TFtpClient& client) {
  const TFtpReply reply = client.Quote("FEAT");
  if (reply.Code != 211) return false;
  size_t start = 0;
  // A last line without a newline ends at the text's size; start then becomes size + 1, which
  // stops the loop.
  while (start <= reply.Text.size()) {
    size_t end = reply.Text.find('\n', start);
    if (end == std::string::npos) end = reply.Text.size();
    std::string line = wintext::AsciiUpperCase(reply.Text.substr(start, end - start));
    // On a line of nothing but spaces the search gives npos, and erase then empties the line,
    // which matches nothing.
    line.erase(0, line.find_first_not_of(' '));
    if (line == "UTF8" || line.starts_with("UTF8 ")) return true;
    start = end + 1;
  }
  return false;
}

// The choice as the FTP server's settings show it.
std::string ChoiceText(bool utf8) { return utf8 ? "«UTF-8»"_w : "«Windows-1251»"_w; }

// One way a session may name the site's folder.
struct TTry {
  bool utf8;
  bool opts;
};

// A session's state while EnterSite looks for the folder: a session that sent OPTS is given up
// for a new one where a try needs none.
class TProbe {
 public:
  TProbe(TFtpClient& client, bool featUtf8) : FClient(client), FFeatUtf8(featUtf8) {}
  bool OptsSent() const { return FOptsSent; }
  // Turning OPTS on keeps the connection, but going back without it takes a new one, so a folder
  // entered earlier has to be entered again. The reply code of OPTS is not looked at: FOptsSent
  // tells what was sent, not what the server accepted.
  void SpeakAs(bool opts) {
    if (opts == FOptsSent) return;
    if (FOptsSent) {
      FClient.Disconnect();
      FClient.Connect();
      FOptsSent = false;
      return;
    }
    FClient.Quote("OPTS UTF8 ON");
    FOptsSent = true;
  }
  // True when the folder is entered under bytes; a refusal is kept (the first one).
  bool Enter(const std::string& bytes) {
    try {
      FClient.Cwd(bytes);
      return true;
    } catch (const EFtpError& e) {
      // Only a reply from the server means that the folder is not there under these bytes; any
      // other kind of error ends the whole search.
      if (e.Kind != EFtpError::TKind::Reply) throw;
      if (!FRefused) FRefused = e;
      return false;
    }
  }
  // Call only after Enter has returned false: FRefused is read here without a check.
  [[noreturn]] void Refuse(const std::string& more = "") const {
    throw EFtpError(FRefused->Kind, FRefused->what() + more, FRefused->Code);
  }
  bool FeatUtf8() const { return FFeatUtf8; }

 private:
  TFtpClient& FClient;
  bool FFeatUtf8;
  bool FOptsSent = false;
  std::optional<EFtpError> FRefused;
};

std::optional<std::string> BytesIn(bool utf8, const std::string& path) {
  return TServerNames(utf8).Bytes(path);
}

// The choice of one code page: its folder, else a refusal that names the choice that finds it.
TServerNames EnterChosen(TProbe& probe, bool utf8, const std::string& folder,
                         const std::string& path) {
  const TServerNames names(utf8, utf8 && probe.FeatUtf8());
  probe.SpeakAs(names.OptsSent());
  if (path.empty()) return names;
  const std::optional<std::string> bytes = names.Bytes(path);
  if (!bytes)
    throw EFtpError(EFtpError::TKind::Argument, "Папку "_w + folder +
                                                    " нельзя назвать в кодировке сервера FTP ("_w +
                                                    names.CodePageName() + ")."_w);
  if (probe.Enter(*bytes)) return names;
  const std::optional<std::string> other = BytesIn(!utf8, path);
  // When both code pages give the same bytes, a second try would only repeat the refused command.
  if (!other || *other == *bytes) probe.Refuse();
  probe.SpeakAs(!utf8 && probe.FeatUtf8());
  // Even a successful entry ends in an error: it only proves that the other choice would find the
  // folder, and the session does not switch against the setting.
  if (!probe.Enter(*other)) probe.Refuse();
  probe.Refuse("\nПапка "_w + folder + " есть на сервере в кодировке "_w +
               TServerNames(!utf8).CodePageName() + ": выберите для имён на сервере "_w +
               ChoiceText(!utf8) + " или «Автоматически» в настройках сервера FTP."_w);
}

}  // namespace

std::string TServerNames::CodePageName() const { return FUtf8 ? "UTF-8" : "Windows-1251"; }

std::optional<std::string> TServerNames::Bytes(std::string_view name) const {
  // A name that is not valid UTF-8 is taken for server bytes already, so a Windows-1251 session
  // passes it through unchanged too.
  if (FUtf8 || !wintext::IsUtf8(name)) return std::string(name);
  if (!wintext::LackingCharacters(name).empty()) return std::nullopt;
  return wintext::PeerBytes(name, false);
}

std::optional<std::string> TServerNames::LookAlikeBytes(std::string_view name) const {
  const std::optional<std::string> mine = Bytes(name);
  const std::optional<std::string> other = TServerNames(!FUtf8).Bytes(name);
  // Bytes this session reads as a name of its own code page are that name, no look-alike.
  if (!other || (mine && *mine == *other) || Mark(*other).empty()) return std::nullopt;
  return other;
}

std::string TServerNames::Text(std::string_view bytes) const {
  return FUtf8 ? std::string(bytes) : wintext::FromCp1251(bytes);
}

std::string TServerNames::Letters(std::string_view bytes) const {
  if (!HasLetters(bytes)) return std::string(bytes);
  // Bytes that are not UTF-8 are decoded as Windows-1251 here, which is the reading that Mark's
  // label announces.
  if (FUtf8) return wintext::IsUtf8(bytes) ? std::string(bytes) : wintext::FromCp1251(bytes);
  return wintext::FromCp1251(bytes);
}

std::string TServerNames::Mark(std::string_view bytes) const {
  if (!HasLetters(bytes)) return "";
  const bool utf8 = wintext::IsUtf8(bytes);
  if (FUtf8) return utf8 ? "" : " [Windows-1251]";
  return utf8 ? " [UTF-8: " + std::string(bytes) + "]" : "";
}

std::string TServerNames::Shown(std::string_view bytes) const {
  return Letters(bytes) + Mark(bytes);
}

std::string TServerNames::CannotHoldText(std::string_view name,
                                         std::string_view heldExample) const {
  const std::string cannot = "имя "_w + std::string(name) +
                             " нельзя записать в кодировке сервера FTP ("_w + CodePageName() +
                             "); файл не отправлен: переименуйте его"_w;
  if (heldExample.empty())
    return cannot + " или выберите для имён на сервере «UTF-8» в настройках сервера FTP."_w;
  return cannot + ". Выбор «UTF-8» не переименует имён, которые уже есть на сервере в "_w +
         CodePageName() + " (например, "_w + std::string(heldExample) +
         "): рядом с ними появились бы вторые папки и файлы с такими же на вид именами."_w;
}

TServerNames EnterSite(TFtpClient& client, int choice, int kept, const std::string& folder) {
  TProbe probe(client, FeatListsUtf8(client));
  const std::string path = files::NameToDisk(folder);
  // A choice other than scpAutomatic and scpWin1251 is handled as UTF-8.
  if (choice != scpAutomatic) return EnterChosen(probe, choice != scpWin1251, folder, path);
  const bool feat = probe.FeatUtf8();
  const std::optional<std::string> bytes1251 = BytesIn(false, path);
  // Looking for the folder can tell the code pages apart only when its name has letters and its
  // two spellings differ.
  if (HasLetters(path) && bytes1251 && *bytes1251 != path) {
    // The code page under which the folder exists.
    std::vector<TTry> tries = {{true, feat}, {false, false}};
    if (kept == scpWin1251) std::swap(tries[0], tries[1]);
    // With FEAT listing UTF8 and nothing kept, the order is UTF-8 after OPTS, Windows-1251 on a
    // new connection, then OPTS again and Windows-1251 once more. A kept scpWin1251 swaps the
    // first two, so that the usual case needs neither OPTS nor a reconnection.
    if (feat) tries.push_back({false, true});
    for (const TTry& attempt : tries) {
      probe.SpeakAs(attempt.opts);
      if (!probe.Enter(attempt.utf8 ? path : *bytes1251)) continue;
      TServerNames names(attempt.utf8, attempt.opts);
      if (!attempt.utf8 && feat)
        names.Note = "папка "_w + folder +
                     " есть на сервере только в кодировке Windows-1251: имена на сервере "
                     "пишутся в Windows-1251, хотя сервер предлагает UTF-8."_w;
      return names;
    }
    probe.Refuse();
  }
  // A path with letters also comes here when Windows-1251 cannot hold it or gives the same bytes.
  // It goes as it stands, before any OPTS.
  if (!path.empty() && !probe.Enter(path)) probe.Refuse();
  if (kept != scpAutomatic) {
    const TServerNames names(kept == scpUtf8, kept == scpUtf8 && feat);
    // No OPTS has been sent on this path through the function, so this call can only add it and
    // never reconnects; the folder just entered stays the current one.
    probe.SpeakAs(names.OptsSent());
    return names;
  }
  if (feat) {
    probe.SpeakAs(true);
    return TServerNames(true, true, false);
  }
  // The server does not say: the names already there tell, when they have letters.
  std::string listing;
  try {
    listing = client.List();
  } catch (const EFtpError& e) {
    if (e.Kind != EFtpError::TKind::Reply) throw;  // a folder not listed tells nothing
  }
  const std::optional<bool> utf8 = NamesUtf8(ListedNames(listing));
  return utf8 ? TServerNames(*utf8) : TServerNames(true, false, false);
}

void SpeakAs(TFtpClient& client, const TServerNames& names) {
  if (names.OptsSent()) client.Quote("OPTS UTF8 ON");
}
