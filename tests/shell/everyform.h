#pragma once
// Every window of the program but the main window, made as the program makes it.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "controls/browsedir/browsedirectorydlg.h"
#include "spell/dialogs/spellchecker.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {

using FormMaker = std::function<std::unique_ptr<QWidget>(TMainForm&)>;

// The forms as their runners hand them over, in the main window's program state (its project
// open and its language file loaded): the spell forms connected to the checker, the folder form
// of the browse dialog.
std::vector<FormMaker> Forms(TSpellChecker& checker, TBrowseDirectoryDlg& browse);

// Runs check with each page of every stack below root shown in turn (the stacks inside a page
// walked while it shows), each stack left at the page it showed.
void OnEveryPage(QWidget& root, const std::function<void()>& check);

// Shows each form of Forms in turn, named in the test's trace, and runs check on it.
void OnEveryShownForm(TMainForm& main, TSpellChecker& checker, TBrowseDirectoryDlg& browse,
                      const std::function<void(QWidget& window)>& check);

// The main window on the fixture site, with a spell checker set up as the main window sets it up
// and a folder-browse dialog, for the forms of Forms.
class EveryFormTest : public SiteTest {
 protected:
  void SetUp() override;
  TSpellChecker checker;
  TBrowseDirectoryDlg browse;
};

}  // namespace shelltest
