#include "project/settings/appowner.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/wintext.h"
#include "project/settings/companionpaths.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/regvalues.h"
#include "project/settings/settingserror.h"
#include "project/settings/windowsuser.h"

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
  TRegistry reg(RegRoot::LocalMachine);
  bool installed = reg.OpenKeyReadOnly(kUserdataKey);
  if (installed) {
    Program().FirstRun = false;
    SetHost(ReadBoolOr(reg, "Host", Host));
    SetProfilesFile(ReadStringOr(reg, "inifile", ""));
    SetAllProfiles(ReadBoolOr(reg, "AllProfiles", AllProfiles));
    SetSecure(ReadBoolOr(reg, "Secure", Secure));
  } else {
    ProfilesFile = DefaultProfilesFile();
  }
  FilesOpt.Kinds.clear();
  if (!FilesOpt.Load(FileTypesFile()))
    desktop::MessageDlg("Ошибка чтения таблицы типов файлов "_w + FileTypesFile(),
                        desktop::Icon::Warning, desktop::mbOK);
  LoadFromIni(*ReadProfilesFile(ProfilesFile), kOwnerSection);
  if (!installed) Alias = GetWindowsUserName();
  ReadCompanionPaths(CompanionPaths());
}

bool TAppOnwer::SaveSettings() {
  try {
    TRegistry reg(RegRoot::LocalMachine);
    if (!reg.OpenKey(kUserdataKey, true)) {
      ReportSettingsSaveError(kUserdataKey);
      return false;
    }
    reg.WriteBool("Host", Host);
    reg.WriteString("inifile", ProfilesFile);
    reg.WriteBool("AllProfiles", AllProfiles);
    reg.WriteBool("Secure", Secure);
    bool ok = FilesOpt.Save(FileTypesFile());
    if (!ok) ReportSettingsSaveError(FileTypesFile());
    TMemIniFile ini(ProfilesFile);
    SaveToIni(ini, kOwnerSection);
    ini.UpdateFile();
    return ok;
  } catch (const std::runtime_error& e) {
    ReportSettingsSaveError(e.what());
    return false;
  }
}
