#pragma once
// The HTML file wizard as other dialogs start it (the new-project and new-file wizards). The
// authoring library fills the launcher at program start; it is empty until then.
#include <functional>
#include <string>

class TProjectRoot;
class TDir;

struct THtmlWizardRequest {
  bool ProjectMode = false;  // the page becomes a file of Root, Dir, SubDir
  bool Silent = false;       // no tree node and no editor page for the page
  TProjectRoot* Root = nullptr;
  TDir* Dir = nullptr;
  std::string SubDir;
  std::string TargetPath;  // Windows form
  std::string Title;       // "" keeps the wizard's own
  bool Show = true;        // false: prepared and written without showing the window
};

// Shown: the modal result, 3 (Abort) for Cancel and 2 (Cancel) for Finish. Not shown: 1 when the
// page was written, 0 when not.
using THtmlWizardLauncher = std::function<int(const THtmlWizardRequest&)>;
inline THtmlWizardLauncher& HtmlWizardLauncher() {
  static THtmlWizardLauncher launcher;
  return launcher;
}
