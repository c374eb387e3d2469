#pragma once
// The person who is working: identity, preferences folder, start action, and the editor, HTML and
// main-window options, loaded from and saved to their section of the profiles file.
#include <string>
#include <string_view>

#include "project/programstate.h"
#include "project/settings/editoropt.h"
#include "project/settings/mainwindowopt.h"
#include "project/settings/syntaxopt.h"
#include "project/settings/user.h"

// Start actions (DoOnStart).
enum TStartAction : int {
  saMainScreen,
  saWelcome,
  saNewProject,
  saNewFile,
  saLastProject,
  saLastFile,
  saOpenProject,
  saOpenFile
};

class TCurrentUser : public TUser {
 public:
  // An empty login name takes the Windows user name.
  TCurrentUser(std::string profilesFile, std::string_view loginName);

  // TUser::Assign, the three option objects, DoOnStart and UseLocal.
  void CopyFrom(const TCurrentUser& source);
  // The person's own section; when it holds no editor colours, the options come from the owner's
  // fixed section (the person's identity never does).
  void LoadProfile();
  // Into the section the profile was loaded from, whatever the alias became meanwhile; the
  // identity and password only where WritesIdentity. False (after a message) when the profiles
  // file cannot be written.
  bool SaveProfile();
  // The password's key of that section alone, where WritesIdentity.
  bool SavePassword() const;
  // False when the section is the owner's (the login name used when the user name cannot be
  // read) and this person is not the administrator: the owner's identity is not theirs to write.
  bool WritesIdentity() const;

  bool operator==(const TCurrentUser&) const = default;

  std::string ProfilesFile;
  std::string Section;  // the login name: the section the next start reads
  TMainWindowOpt MainWindowOpt;
  TEditorOpt EditorOpt;
  TSyntaxOpt SyntaxOpt;
  bool Administrator = false;
  int IEWidth = 600;
  int IEHeight = 400;
  int DoOnStart = saWelcome;
  std::string PrefFolder;  // trailing "\"
  bool UseLocal = false;
};
