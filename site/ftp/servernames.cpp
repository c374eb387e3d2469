#include "site/ftp/servernames.h"

#include "platform/backslashname.h"
#include "platform/ftp/ftpclient.h"
#include "platform/ftp/ftperror.h"
#include "platform/wintext.h"

namespace {

bool FeatListsUtf8(TFtpClient& client) {
  const TFtpReply reply = client.Quote("FEAT");
  if (reply.Code != 211) return false;
  size_t start = 0;
  while (start <= reply.Text.size()) {
    size_t end = reply.Text.find('\n', start);
    if (end == std::string::npos) end = reply.Text.size();
    std::string line = wintext::AsciiUpperCase(reply.Text.substr(start, end - start));
    line.erase(0, line.find_first_not_of(' '));
    if (line == "UTF8" || line.starts_with("UTF8 ")) return true;
    start = end + 1;
  }
  return false;
}

bool HasLetters(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

std::string TServerNames::CodePageName() const { return FUtf8 ? "UTF-8" : "Windows-1251"; }

std::optional<std::string> TServerNames::Bytes(std::string_view name) const {
  if (FUtf8 || !wintext::IsUtf8(name)) return std::string(name);
  if (!wintext::LackingCharacters(name).empty()) return std::nullopt;
  return wintext::PeerBytes(name, false);
}

std::string TServerNames::Text(std::string_view bytes) const {
  return FUtf8 ? std::string(bytes) : wintext::FromCp1251(bytes);
}

std::string TServerNames::Shown(std::string_view bytes) const {
  if (!HasLetters(bytes)) return std::string(bytes);
  const bool utf8 = wintext::IsUtf8(bytes);
  if (FUtf8) return utf8 ? std::string(bytes) : wintext::FromCp1251(bytes) + " [Windows-1251]";
  const std::string text = wintext::FromCp1251(bytes);
  return utf8 ? text + " [UTF-8: " + std::string(bytes) + "]" : text;
}

std::string TServerNames::CannotHoldText(std::string_view name) const {
  return "имя "_w + std::string(name) + " нельзя записать в кодировке сервера FTP ("_w +
         CodePageName() +
         "); файл не отправлен: переименуйте его или выберите кодировку "
         "UTF-8 в настройках узла."_w;
}

TServerNames EnterSite(TFtpClient& client, int choice, const std::string& folder) {
  const bool featUtf8 = FeatListsUtf8(client);
  if (featUtf8 && choice != scpWin1251) client.Quote("OPTS UTF8 ON");
  const std::string path = files::NameToDisk(folder);
  if (choice != scpAutomatic || featUtf8) {
    const TServerNames names(choice != scpWin1251);
    if (path.empty()) return names;
    const std::optional<std::string> bytes = names.Bytes(path);
    if (!bytes)
      throw EFtpError(EFtpError::TKind::Argument,
                      "Папку "_w + folder + " нельзя назвать в кодировке сервера FTP ("_w +
                          names.CodePageName() + ")."_w);
    client.Cwd(*bytes);
    return names;
  }
  // Automatic, and the server does not say: its folder and its names tell.
  if (!path.empty()) {
    try {
      client.Cwd(path);
    } catch (const EFtpError& refused) {
      const std::optional<std::string> bytes = TServerNames(false).Bytes(path);
      if (refused.Kind != EFtpError::TKind::Reply || !bytes || *bytes == path) throw;
      try {
        client.Cwd(*bytes);
      } catch (const EFtpError& again) {
        if (again.Kind != EFtpError::TKind::Reply) throw;
        throw refused;
      }
      return TServerNames(false);
    }
  }
  std::string listing;
  try {
    listing = client.List();
  } catch (const EFtpError& e) {
    if (e.Kind != EFtpError::TKind::Reply) throw;  // a folder not listed tells nothing
  }
  return TServerNames(wintext::IsUtf8(listing));
}
