#pragma once
// How the new project wizard has the HTML file wizard make a page of the project: the file
// wizard registers a runner here; none means no file wizard is built in.
#include <functional>
#include <string>

class TProjectRoot;
class TDir;

struct TFileWizardJob {
  TProjectRoot* Root = nullptr;  // the page joins this root as an open file
  TDir* Dir = nullptr;           // none: the root's top level
  std::string SubDir;
  std::string Target;  // the page's full path (Windows form)
  std::string Title;
  bool Silent = true;  // no project-tree node and no editor page
  bool Show = true;    // shown modally; otherwise its show and generate steps run unseen
};

// True when the page was written and added to the root.
using TFileWizardRunner = std::function<bool(const TFileWizardJob&)>;
inline TFileWizardRunner& FileWizardRunner() {
  static TFileWizardRunner runner;
  return runner;
}
