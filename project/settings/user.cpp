/*
 * Keeps user profiles in an ini file and watches for changes by other users. ReadProfilesFile
 * takes a refused or unreadable file as empty, so its callers go on with defaults, whereas
 * GuardProfilesFile throws for a refused one. SaveProfilePassword runs that guard before it
 * updates the file. One key table drives copying, loading and saving of a profile, and a null
 * field in it marks the place of the password.
 */
#include "project/settings/user.h"

#include <set>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/trustedfile.h"
#include "platform/settings/inifile.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "project/settings/settingserror.h"
#include "project/settings/storedtext.h"

namespace {

constexpr const char* kPasswordKey = "Password";

// The profile keys in stored order; the password (no field here) is stored as its hash.
struct TextKey {
  const char* key;
  std::string TUser::*field;
};
constexpr TextKey kKeys[] = {
    {"First_Name", &TUser::First_Name},
    {"Last_Name", &TUser::Last_Name},
    {"Alias", &TUser::Alias},
    {kPasswordKey, nullptr},
    {"Org", &TUser::Org},
    {"Addr", &TUser::Addr},
    {"Zip", &TUser::Zip},
    {"Tel", &TUser::Tel},
    {"Fax", &TUser::Fax},
    {"Ctr", &TUser::Ctr},
    {"ICQ", &TUser::ICQ},
    {"URL", &TUser::URL},
    {"Email", &TUser::Email},
};

// Why a profiles file another person may have planted or changed is not used.
std::string RefusalOf(const std::string& fileName, const files::TTrustedRead& read) {
  const std::string file = files::ShownPathText(fileName);
  const std::string entry = files::ShownPathText(read.entry);
  std::string text = "Файл профилей "_w + file;
  if (read.file)
    return text + " (пользователя "_w + read.owner + ") мог подложить другой пользователь"_w +
           (read.othersWrite ? ": в него могут писать другие пользователи"_w : "");
  text += " мог подложить другой пользователь: "_w;
  if (read.othersWrite)
    return text + "в "_w + entry + " (пользователя "_w + read.owner +
           ") могут писать другие пользователи"_w;
  return text + entry + " принадлежит пользователю "_w + read.owner;
}

// The file's bytes where it may be trusted (files::ReadTrustedFile); a refusal is said once for
// each file, and a file that cannot be read is reported: both read as empty.
std::string TrustedProfilesBytes(const std::string& fileName) {
  const files::TTrustedRead read = files::ReadTrustedFile(fileName);
  switch (read.kind) {
    case files::TTrustedRead::Kind::Read:
      return read.bytes;
    case files::TTrustedRead::Kind::Missing:
      return {};
    case files::TTrustedRead::Kind::Refused: {
      // Lives as long as the process. The insertion succeeds just the first time a name comes, so
      // repeated reads of one file show one box, while another file still gets its own.
      static std::set<std::string> told;
      if (told.insert(fileName).second)
        desktop::MessageDlg(
            RefusalOf(fileName, read) + ": он не прочитан, взяты настройки по умолчанию."_w,
            desktop::Icon::Warning, desktop::mbOK);
      return {};
    }
    case files::TTrustedRead::Kind::Failed:
      // This is the one listed outcome that leaves the switch and reaches the report below; the
      // others return from inside it.
      break;
  }
  ReportSettingsReadError("Не удалось прочитать файл "_w + files::ShownPathText(fileName));
  return {};
}

// Every password of the file still in the old scrambled form becomes its hash.
void HashOldPasswords(TMemIniFile& profiles) {
  for (const std::string& section : profiles.ReadSections()) {
    // A new object for each section, so that Renewed speaks of this section's password alone.
    TPassword password;
    password.SetStored(ReadProfilePassword(profiles, section));
    // Passwords that were not renewed are left as they stand. The change is made in memory and
    // reaches the disk with the caller's UpdateFile.
    if (password.Renewed()) profiles.WriteText(section, kPasswordKey, password.Stored());
  }
}

}  // namespace

void TUser::Assign(const TUser& source) {
  for (const TextKey& k : kKeys)
    if (k.field) this->*k.field = source.*k.field;
  // The loop passes over the password's row, which has no field, so it is copied here.
  Password = source.Password;
}

// A missing text key empties its field and does not keep the earlier text, so one object can load
// profile after profile without leftovers. StoreSettings does keep its current value.
void TUser::LoadFromIni(const TMemIniFile& ini, std::string_view section) {
  for (const TextKey& k : kKeys) {
    if (k.field)
      this->*k.field = ReadProfileText(ini, section, k.key, "");
    else
      Password.SetStored(ReadProfilePassword(ini, section));
  }
  StoreSettings = ini.ReadBool(section, "StoreSettings", StoreSettings);
}

void TUser::SaveToIni(TMemIniFile& ini, std::string_view section) const {
  for (const TextKey& k : kKeys)
    ini.WriteText(section, k.key, k.field ? this->*k.field : Password.Stored());
  ini.WriteBool(section, "StoreSettings", StoreSettings);
}

std::unique_ptr<TMemIniFile> ReadProfilesFile(std::string_view fileName) {
  auto ini = std::make_unique<TMemIniFile>();
  // Parses the very bytes that the check returned and does not open the file again, so the content
  // cannot change in between. The result is never null; a missing file gives an empty ini.
  ini->SetText(TrustedProfilesBytes(std::string(fileName)));
  return ini;
}

std::string ReadProfilePassword(std::string_view profilesFile, std::string_view section) {
  // The temporary ini lives until the end of the full expression, long enough for the password to
  // be read from it.
  return ReadProfilePassword(*ReadProfilesFile(profilesFile), section);
}

// Its bytes: the old form is scrambled Windows-1251.
std::string ReadProfilePassword(const TMemIniFile& profiles, std::string_view section) {
  return profiles.ReadBytes(section, kPasswordKey, "");
}

void GuardProfilesFile(TMemIniFile& profiles) {
  // Comes before any change to the profiles, so a refusal leaves them as they were. A missing file
  // is let through, which allows the first save to create it.
  if (const files::TTrustedRead read = files::ReadTrustedFile(profiles.FileName());
      read.kind == files::TTrustedRead::Kind::Refused)
    throw EIniFileError(RefusalOf(profiles.FileName(), read) + ": он не записан."_w);
  HashOldPasswords(profiles);
  // A profiles file under the program's folder is marked user-only, one anywhere else shared; this
  // has to be set before the caller's UpdateFile.
  if (StartsWithText(profiles.FileName(), files::ProgramDir()))
    profiles.SetUserOnly();
  else
    profiles.SetShared();
}

bool SaveProfilePassword(const std::string& profilesFile, std::string_view section,
                         const TPassword& password) {
  try {
    TMemIniFile ini(profilesFile);
    // If the guard throws, UpdateFile is not reached and the file keeps its content.
    GuardProfilesFile(ini);
    ini.WriteText(section, kPasswordKey, password.Stored());
    ini.UpdateFile();
    return true;
  } catch (const std::runtime_error& e) {
    ReportSettingsSaveError(e.what());
    return false;
  }
}

bool IsOwnerLogin(std::string_view login, std::string_view ownerAlias) {
  // Without the test for an empty alias, an empty login would match a profile that has none.
  return !ownerAlias.empty() && wintext::SameText(login, ownerAlias);
}

std::string ProfileFolderName(std::string_view alias) {
  std::string name(alias);
  // Separators and the drive colon would lead out of a single folder name: "a/b:c" becomes
  // "a_b_c".
  for (char& c : name)
    if (c == '\\' || c == '/' || c == ':') c = '_';
  // An empty name, or one of dots alone, would mean the current or a parent folder; with the
  // underscore in front, ".." becomes "_.." and an empty alias "_".
  if (name.empty() || name.find_first_not_of('.') == std::string::npos)
    name.insert(name.begin(), '_');
  return name;
}
