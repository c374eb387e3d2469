#include "project/settings/appowner.h"

#include <type_traits>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/settings/regvalues.h"
#include "project/settings/settingserror.h"
#include "project/settings/windowopt.h"
#include "project/settings/windowsuser.h"

namespace {

// Reads the Userdata values that the store holds over the owner's current ones; false when the
// store has no Userdata key.
bool ReadUserdata(RegRoot root, TAppOnwer& owner) {
  TRegistry reg(root);
  if (!reg.OpenKeyReadOnly(kUserdataKey)) return false;
  owner.SetHost(ReadBoolOr(reg, "Host", owner.Host));
  owner.SetProfilesFile(ReadStringOr(reg, "inifile", owner.ProfilesFile));
  owner.SetAllProfiles(ReadBoolOr(reg, "AllProfiles", owner.AllProfiles));
  owner.SetSecure(ReadBoolOr(reg, "Secure", owner.Secure));
  return true;
}

// Keeps the value in the user's Userdata key when it differs from the machine-wide one and
// removes it otherwise, so that a later machine-wide change reaches this user. False when the
// key cannot be created.
template <typename T>
bool WriteOwnValue(TRegistry& reg, std::string_view name, const T& value, const T& machineWide) {
  if (value == machineWide) {
    if (reg.OpenKey(kUserdataKey, false)) reg.DeleteValue(name);
    return true;
  }
  if (!reg.OpenKey(kUserdataKey, true)) return false;
  if constexpr (std::is_same_v<T, bool>)
    reg.WriteBool(name, value);
  else
    reg.WriteString(name, value);
  return true;
}

// The owner's Userdata values go to the user's own store: the machine-wide settings are the
// administrator's and a normal run never writes them.
bool WriteOwnUserdata(const TAppOnwer& owner) {
  TAppOnwer machineWide;
  ReadUserdata(RegRoot::LocalMachine, machineWide);
  TRegistry reg(RegRoot::CurrentUser);
  return WriteOwnValue(reg, "Host", owner.Host, machineWide.Host) &&
         WriteOwnValue(reg, "inifile", owner.ProfilesFile, machineWide.ProfilesFile) &&
         WriteOwnValue(reg, "AllProfiles", owner.AllProfiles, machineWide.AllProfiles) &&
         WriteOwnValue(reg, "Secure", owner.Secure, machineWide.Secure);
}

}  // namespace

TAppOnwer::TAppOnwer() : ProfilesFile(DefaultProfilesFile()) {}

std::string TAppOnwer::DefaultProfilesFile() { return files::ProgramDir() + "init\\profiles.ini"; }

std::string TAppOnwer::FileTypesFile() { return files::ProgramDir() + "init\\ft.ini"; }

void TAppOnwer::SetProfilesFile(const std::string& fileName) {
  ProfilesFile = FileExists(fileName) ? fileName : DefaultProfilesFile();
}

void TAppOnwer::CopyFrom(const TAppOnwer& source) {
  Assign(source);
  SetHost(source.Host);
  ProfilesFile = source.ProfilesFile;
  SetAllProfiles(source.AllProfiles);
  SetSecure(source.Secure);
  FilesOpt = source.FilesOpt;
}

void TAppOnwer::LoadSettings() {
  ProfilesFile = DefaultProfilesFile();
  const bool machineWide = ReadUserdata(RegRoot::LocalMachine, *this);
  const bool own = ReadUserdata(RegRoot::CurrentUser, *this);
  // A machine-wide file that is missing or cannot be read is no first run for a user who has
  // settings of their own.
  if (machineWide || own || TRegistry(RegRoot::CurrentUser).KeyExists(kUserKey))
    Program().FirstRun = false;
  FilesOpt.Kinds.clear();
  if (!FilesOpt.Load(FileTypesFile()))
    desktop::MessageDlg(
        "Ошибка чтения таблицы типов файлов "_w + files::ShownPathText(FileTypesFile()),
        desktop::Icon::Warning, desktop::mbOK);
  LoadFromIni(*ReadProfilesFile(ProfilesFile), kOwnerSection);
  if (!machineWide && !own) Alias = GetWindowsUserName();
  ReadCompanionPaths(CompanionPaths());
}

bool TAppOnwer::SaveSettings(bool withIdentity) {
  try {
    if (!WriteOwnUserdata(*this)) {
      ReportSettingsSaveError(kUserdataKey);
      return false;
    }
    bool ok = FilesOpt.Save(FileTypesFile());
    if (!ok) ReportSettingsSaveError(FileTypesFile());
    if (!withIdentity) return ok;
    TMemIniFile ini(ProfilesFile);
    GuardProfilesFile(ini);
    SaveToIni(ini, kOwnerSection);
    ini.UpdateFile();
    return ok;
  } catch (const std::runtime_error& e) {
    ReportSettingsSaveError(e.what());
    return false;
  }
}
