#include "site/ftp/sitenames.h"

#include <vector>

#include "platform/ftp/ftpclient.h"
#include "platform/ftp/ftperror.h"
#include "platform/text/wintext.h"
#include "site/ftp/listednames.h"

namespace {

std::vector<std::string> Parts(const TRemoteNames& names) {
  std::vector<std::string> parts = names.Levels;
  parts.push_back(names.Name);
  return parts;
}

}  // namespace

const std::set<std::string>& TSiteNames::Listed(TFtpClient& client, const std::string& folder) {
  if (const auto known = FListed.find(folder); known != FListed.end()) return known->second;
  std::set<std::string>& names = FListed[folder];
  try {
    for (std::string& name : ListedNames(client.List(folder))) {
      if (FHeld1251.empty() && HasLetters(name) && !wintext::IsUtf8(name))
        FHeld1251 = wintext::FromCp1251(name);
      names.insert(std::move(name));
    }
  } catch (const EFtpError& e) {
    if (e.Kind != EFtpError::TKind::Reply) throw;  // a folder not there holds nothing
  }
  return names;
}

void TSiteNames::Decide(TFtpClient& client, const TRemoteNames& names) {
  const std::vector<std::string> parts = Parts(names);
  std::string folder;
  bool utf8 = Names.Utf8();
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::set<std::string>& listed = Listed(client, folder);
    if (const std::optional<bool> found =
            NamesUtf8(std::vector<std::string>(listed.begin(), listed.end()))) {
      utf8 = *found;
      if (!utf8)
        Names.Note = "на сервере уже есть имена в кодировке Windows-1251 (например, "_w +
                     FHeld1251 + "): имена на сервере пишутся в Windows-1251."_w;
      break;
    }
    // Only a folder the server holds has names to tell (one with letters would have told).
    if (i + 1 == parts.size() || !listed.contains(parts[i])) break;
    folder += parts[i] + "/";
  }
  const std::string note = Names.Note;
  Names = TServerNames(utf8, Names.OptsSent());
  Names.Note = note;
}

TSiteNames::TPlaced TSiteNames::Place(TFtpClient& client, const TRemoteNames& names) {
  const std::vector<std::string> parts = Parts(names);
  size_t letters = parts.size();  // after the last part with letters
  while (letters > 0 && !HasLetters(parts[letters - 1])) --letters;
  if (letters == 0) return {names, "", ""};
  if (!Names.Firm()) Decide(client, names);
  TPlaced placed;
  std::vector<std::string> bytes;
  for (const std::string& part : parts) {
    const std::optional<std::string> held = Names.Bytes(part);
    if (!held) {
      // What the server already holds tells what UTF-8 would do.
      Listed(client, "");
      throw EFtpError(EFtpError::TKind::Argument, Names.CannotHoldText(part, FHeld1251));
    }
    bytes.push_back(*held);
  }
  placed.Bytes.Name = bytes.back();
  placed.Bytes.Levels.assign(bytes.begin(), bytes.end() - 1);
  // The look-alike of a level in its folder, as long as the path exists on the server.
  std::string folder, shown;
  for (size_t i = 0; i < letters; ++i) {
    shown += parts[i];
    if (HasLetters(parts[i])) {
      const std::set<std::string>& listed = Listed(client, folder);
      if (listed.contains(bytes[i])) {
        folder += bytes[i] + "/";
        shown += "/";
        continue;
      }
      const std::optional<std::string> other = Names.LookAlikeBytes(parts[i]);
      if (other && listed.contains(*other)) {
        placed.Path = shown;
        placed.LookAlike = Names.Shown(*other);
      }
      break;
    }
    if (!Listed(client, folder).contains(bytes[i])) break;
    folder += bytes[i] + "/";
    shown += "/";
  }
  return placed;
}

void TSiteNames::Made(const TRemoteNames& bytes) {
  // Only a folder listed before: one never listed may hold more than went into it.
  std::string folder;
  for (const std::string& part : Parts(bytes)) {
    if (const auto known = FListed.find(folder); known != FListed.end()) known->second.insert(part);
    folder += part + "/";
  }
}
