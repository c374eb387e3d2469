/*
 * Moves one person's options between memory and a section of the profiles file. The constructor
 * fixes the section and default folder from the login name; LoadProfile then overlays what the
 * file holds, and SaveProfile writes back to the same section. Identity and password writes both
 * pass through WritesIdentity, while the options are saved regardless of it.
 */
#include "project/settings/currentuser.h"

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/settings/settingserror.h"
#include "project/settings/storedtext.h"
#include "project/settings/windowsuser.h"
#include "project/text/textroutines.h"

TCurrentUser::TCurrentUser(std::string profilesFile, std::string_view loginName)
    : ProfilesFile(std::move(profilesFile)) {
  Alias = loginName.empty() ? GetWindowsUserName() : std::string(loginName);
  Section = Alias;
  PrefFolder = AppendBackslash(files::ProgramDir() + "init\\" + ProfileFolderName(Alias));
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
  const std::unique_ptr<TMemIniFile> file = ReadProfilesFile(ProfilesFile);
  const TMemIniFile& ini = *file;
  LoadFromIni(ini, Section);
  // The identity just loaded may carry an empty alias; the login name then stands in.
  if (Alias.empty()) Alias = Section;
  // A profile without editor colours takes the defaults of the owner's fixed section.
  const std::string section =
      TEditorOpt::Stored(ini, Section, "") ? Section : std::string(kOwnerSection);
  EditorOpt.LoadFromIni(ini, section, "");
  SyntaxOpt.LoadFromIni(ini, section, "");
  MainWindowOpt.LoadFromIni(ini, section);
  // The current value serves as the default, so a missing key leaves the field unchanged. From
  // here on the local section is read, which may be the owner's.
  IEWidth = static_cast<int>(ini.ReadInteger(section, "IEWidth", IEWidth));
  IEHeight = static_cast<int>(ini.ReadInteger(section, "IEHeight", IEHeight));
  DoOnStart = static_cast<int>(ini.ReadInteger(section, "DoOnStart", DoOnStart));
  PrefFolder = ReadProfileText(ini, section, "PrefFolder", PrefFolder);
  UseLocal = ini.ReadBool(section, "UseLocal", UseLocal);
}

bool TCurrentUser::SaveProfile() {
  try {
    TMemIniFile ini(ProfilesFile);
    GuardProfilesFile(ini);
    if (WritesIdentity()) SaveToIni(ini, Section);
    EditorOpt.SaveToIni(ini, Section, "");
    SyntaxOpt.SaveToIni(ini, Section, "");
    MainWindowOpt.SaveToIni(ini, Section);
    ini.WriteInteger(Section, "IEWidth", IEWidth);
    ini.WriteInteger(Section, "IEHeight", IEHeight);
    ini.WriteInteger(Section, "DoOnStart", DoOnStart);
    ini.WriteText(Section, "PrefFolder", PrefFolder);
    ini.WriteBool(Section, "UseLocal", UseLocal);
    // The writes above gather in memory; this call puts them into the file.
    ini.UpdateFile();
    return true;
  } catch (const std::runtime_error& e) {
    ReportSettingsSaveError(e.what());
    return false;
  }
}

bool TCurrentUser::SavePassword() const {
  // Having no right to write the identity counts as success, so the caller sees false only when
  // the save itself failed.
  return !WritesIdentity() || SaveProfilePassword(ProfilesFile, Section, Password);
}

bool TCurrentUser::WritesIdentity() const {
  // Blanks around the name and its letter case are ignored, so a variant spelling of the owner's
  // section is still recognised as the owner's.
  return Administrator || !wintext::SameText(TrimBlanks(Section), kOwnerSection);
}
