#pragma once
// The identity part of a profile (names, contact data, password) and its persistence in a
// section of the profiles file.
#include <memory>
#include <string>
#include <string_view>

#include "project/settings/password.h"

class TMemIniFile;

// The owner's fixed section of the profiles file, also the fallback login name.
inline constexpr const char* kOwnerSection = "A93-5E2-7B0-C14";

class TUser {
 public:
  virtual ~TUser() = default;

  // Copies everything but StoreSettings; the password is copied, not shared.
  void Assign(const TUser& source);
  // Missing texts read as empty, a missing "StoreSettings" keeps the current value.
  void LoadFromIni(const TMemIniFile& ini, std::string_view section);
  void SaveToIni(TMemIniFile& ini, std::string_view section) const;

  bool operator==(const TUser&) const = default;

  std::string First_Name;
  std::string Last_Name;
  std::string Alias;  // names the profile's section
  TPassword Password;
  std::string Org;
  std::string Addr;
  std::string Zip;
  std::string Tel;
  std::string Fax;
  std::string Ctr;
  std::string ICQ;
  std::string URL;
  std::string Email;
  bool StoreSettings = true;
};

// The profiles file in memory for reading, its bytes read from the file judged: a file that cannot
// be read is reported and reads as empty, so every value takes its default. So does a file another
// person may have planted or changed (see files::ReadTrustedFile), said once with its name, what
// on its way is not trusted and whose that is.
std::unique_ptr<TMemIniFile> ReadProfilesFile(std::string_view fileName);

// Before the profiles file is written: the user's own copy (a file inside the installation
// folder, kept in the user's data folder) is written for the user alone; one the machine settings
// name elsewhere is shared by the people of the machine, whose logins read it, and keeps its
// owner, group and mode. Every password in it still in the old scrambled form is replaced by its
// hash, whoever's it is. A planted file (see ReadProfilesFile) is refused: EIniFileError.
void GuardProfilesFile(TMemIniFile& profiles);

// Writes the "Password" key of one section alone. False (after a message) when the profiles file
// cannot be written.
bool SaveProfilePassword(const std::string& profilesFile, std::string_view section,
                         const TPassword& password);

// The login names the owner: the owner's alias in any letter case.
bool IsOwnerLogin(std::string_view login, std::string_view ownerAlias);

// The folder name of a profile: a name never leads out of the profiles' folder.
std::string ProfileFolderName(std::string_view alias);

// The stored "Password" of a profile section (see TPassword::SetStored), empty when missing.
std::string ReadProfilePassword(std::string_view profilesFile, std::string_view section);
std::string ReadProfilePassword(const TMemIniFile& profiles, std::string_view section);
