#pragma once
// The owner and the installation-wide settings: login required, shared setup, the profiles
// file, the file-type table. The "Userdata" values an administrator sets up in the machine-wide
// store, with the user's own changes over them in the user's store; the file types in
// "init\ft.ini"; the owner's identity in the owner's fixed section of the profiles file.
#include <string>

#include "project/programstate.h"
#include "project/settings/filesopt.h"
#include "project/settings/user.h"

// Key of the owner settings, under the machine's root and under the user's root.
inline constexpr const char* kUserdataKey = "\\SOFTWARE\\Quorvane\\Brindlepress\\BPX4\\Userdata";

class TAppOnwer : public TUser {
 public:
  TAppOnwer();

  void SetHost(bool value) { Host = value; }
  void SetSecure(bool value) { Secure = value; }
  void SetAllProfiles(bool value) { AllProfiles = value; }
  // The file when it exists, else the default profiles file.
  void SetProfilesFile(const std::string& fileName);
  // TUser::Assign, Host, the profiles file, AllProfiles, Secure and a copy of the file types.
  void CopyFrom(const TAppOnwer& source);
  // Clears Program().FirstRun when a Userdata key or the user's own settings exist; reads the
  // companion program paths.
  void LoadSettings();
  // Writes nothing machine-wide: the Userdata values that differ from the machine-wide ones go
  // to the user's store. The owner's section of the profiles file is written only withIdentity
  // (for the session's administrator). False (after a message) when a part could not be saved.
  bool SaveSettings(bool withIdentity);

  static std::string DefaultProfilesFile();  // program folder + "init\profiles.ini"
  static std::string FileTypesFile();        // program folder + "init\ft.ini"

  bool operator==(const TAppOnwer&) const = default;

  bool Host = true;
  std::string ProfilesFile;
  bool AllProfiles = false;
  bool Secure = false;
  TFilesOpt FilesOpt;
};
