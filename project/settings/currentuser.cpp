#include "project/settings/currentuser.h"

#include "platform/files.h"
#include "platform/inifile.h"
#include "project/mainwindow.h"
#include "project/settings/settingserror.h"
#include "project/settings/windowsuser.h"
#include "project/text/textroutines.h"

TCurrentUser::TCurrentUser(std::string profilesFile, std::string_view loginName)
    : ProfilesFile(std::move(profilesFile)) {
  Alias = loginName.empty() ? GetWindowsUserName() : std::string(loginName);
  PrefFolder = AppendBackslash(files::ProgramDir() + "init\\" + Alias);
}

void TCurrentUser::CopyFrom(const TCurrentUser& source) {
  Assign(source);
  MainWindowOpt.Assign(source.MainWindowOpt);
  EditorOpt.Assign(source.EditorOpt);
  SyntaxOpt.Assign(source.SyntaxOpt);
  DoOnStart = source.DoOnStart;
  UseLocal = source.UseLocal;
}

void TCurrentUser::LoadProfile() {
  const std::string requested = Alias;
  const std::unique_ptr<TMemIniFile> file = ReadProfilesFile(ProfilesFile);
  const TMemIniFile& ini = *file;
  LoadFromIni(ini, requested);
  if (Alias.empty()) Alias = requested;
  // The options come from the section asked for, not from the one its "Alias" names: the owner's
  // fixed section names the owner, whose own options are not the defaults it holds. A person
  // without a section of their own takes the defaults from the owner's fixed section.
  const std::string section = ini.SectionExists(requested) ? requested : kOwnerSection;
  EditorOpt.LoadFromIni(ini, section, "");
  SyntaxOpt.LoadFromIni(ini, section, "");
  MainWindowOpt.LoadFromIni(ini, section);
  IEWidth = static_cast<int>(ini.ReadInteger(section, "IEWidth", IEWidth));
  IEHeight = static_cast<int>(ini.ReadInteger(section, "IEHeight", IEHeight));
  DoOnStart = static_cast<int>(ini.ReadInteger(section, "DoOnStart", DoOnStart));
  PrefFolder = ini.ReadString(section, "PrefFolder", PrefFolder);
  UseLocal = ini.ReadBool(section, "UseLocal", UseLocal);
}

bool TCurrentUser::SaveProfile() {
  try {
    TMemIniFile ini(ProfilesFile);
    SaveToIni(ini, Alias);
    EditorOpt.SaveToIni(ini, Alias, "");
    SyntaxOpt.SaveToIni(ini, Alias, "");
    MainWindowOpt.SaveToIni(ini, Alias);
    ini.WriteInteger(Alias, "IEWidth", IEWidth);
    ini.WriteInteger(Alias, "IEHeight", IEHeight);
    ini.WriteInteger(Alias, "DoOnStart", DoOnStart);
    ini.WriteText(Alias, "PrefFolder", PrefFolder);
    ini.WriteBool(Alias, "UseLocal", UseLocal);
    ini.UpdateFile();
    return true;
  } catch (const EIniFileError& e) {
    ReportSettingsSaveError(e.what());
    return false;
  }
}
