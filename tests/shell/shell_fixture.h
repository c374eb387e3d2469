#pragma once
// Runs of the real main window on a settings store of its own: a machine the program never ran
// on, the scripted desktop answering, and a fixture site on disk.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bars/items/button.h"
#include "bars/items/listitem.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/formatcommands.h"
#include "shell/commands/maincommands.h"
#include "shell/commands/previewcommands.h"
#include "shell/commands/toolscommands.h"
#include "shell/commands/treecommands.h"
#include "shell/console/paletteconsole.h"
#include "shell/mainform.h"
#include "shell/messages/messagepane.h"
#include "shell/pages/editorpages.h"
#include "shell/palette/tagpalette.h"
#include "shell/projtree.h"
#include "shell/session/projectsession.h"
#include "shell/startwin/windowlife.h"
#include "shell/typing/typingaids.h"
#include "shell/views/mainbars.h"
#include "shell/views/mainviews.h"

class TFilePropForm;
class TProject;
class TProjectRoot;

namespace shelltest {

// The fixture site: two roots ("WWW" with the folder "css" and its subfolder "print", and
// "Templates"), pages of several kinds, and the project file "site.bpj".
struct FixtureSite {
  std::string dir;      // with a trailing backslash
  std::string project;  // the .bpj
  std::string index;    // www\index.html: Windows-1251, CR LF, one long line
  std::string style;    // www\css\main.css: LF line ends
  std::string notes;    // www\notes.txt: "¬" at a line end
  std::string print;    // www\css\print\print.css
  std::string logo;     // www\logo.gif, not a text file
  std::string page;     // templates\page.html
};
// Bytes the fixture pages start with.
std::string IndexBytes();
std::string StyleBytes();
std::string NotesBytes();
FixtureSite MakeFixtureSite(const std::string& name);
// The question about saving the fixture project's changes, naming its unsaved pages ("" for none).
std::string SiteCloseQuestion(const FixtureSite& site, const std::string& unsavedPages);
std::unique_ptr<TProjectRoot> NewSiteRoot(const std::string& alias, int type,
                                          const std::string& dir);
// Writes a file below the root's folder and adds it to the project; its full path.
std::string AddSiteFile(TProject& project, TProjectRoot& root, const std::string& folder,
                        const std::string& subFolder, const std::string& name, int typeId,
                        const std::string& bytes);

class ShellTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A main window created, shown and through its start timer.
  std::unique_ptr<TMainForm> Start(const std::vector<std::string>& arguments = {});
  // The same at the size the window gives itself.
  std::unique_ptr<TMainForm> StartAtOwnSize();
  // Closes the window (the close question and shutdown run) and frees it; false when it
  // stayed open.
  bool Close(std::unique_ptr<TMainForm>& form);
  // A started window whose start action's page is closed again.
  std::unique_ptr<TMainForm> StartWithoutPages();
};

// A window started without pages, freed with its pages dropped.
class PagelessShellTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<TMainForm> form;
};

// A window started on the fixture site's project, closed with its pages dropped.
class SiteTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The first project tree node with the caption.
  QTreeWidgetItem* Node(const std::string& caption) const;
  // "File &Properties..." on the file's node; edit sets the dialog up and presses a button.
  void Properties(const std::string& caption, std::function<void(TFilePropForm&)> edit);

  FixtureSite site;
  std::unique_ptr<TMainForm> form;
};

// An empty settings store and no saved copies of the shipped files: a machine the program
// never ran on.
void ForgetSettings();

// Closes every page unasked and unsaved.
void DropPages(TMainForm& form);

}  // namespace shelltest
