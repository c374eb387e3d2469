/*
 * Keeps the view options in step with the window. Each toggle handler reads its command's checked
 * state, stores it in the current user's options, and then applies it to the main views or to the
 * open editors, so the stored value and the screen change together. The clips window differs,
 * being shown or closed through a launcher, and the page commands only move between open pages.
 */
#include "shell/commands/viewcommands.h"

#include <algorithm>

#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/commands/commandregistry.h"
#include "shell/pages/pagelist.h"
#include "shell/views/bartoggles.h"
#include "shell/views/mainviews.h"
#include "shellapi/shellservices.h"

namespace {

// Needs a current user: the pointer is dereferenced unchecked, so these handlers may run only once
// one is set.
TCurrentUser& User() { return *Program().CurrentUser; }

}  // namespace

void TViewCommands::Register() {
  Bind({{"ShowDebugTBM",
         [this] {
           User().MainWindowOpt.ShowDebugWindow = Checked("ShowDebugTBM");
           c_.Views.SetMessagesShown(User().MainWindowOpt.ShowDebugWindow);
         }},
        {"ShowStatusM",
         [this] {
           User().MainWindowOpt.ShowStatusBar = Checked("ShowStatusM");
           c_.Views.SetStatusBarShown(User().MainWindowOpt.ShowStatusBar);
         }},
        // The clips window records its own visibility in the user's values.
        {"ShowClipsTBM",
         [this] {
           // The wanted state travels as text in the launch place, "show" or "close".
           TLaunchPlace place;
           place.Text = Checked("ShowClipsTBM") ? "show" : "close";
           RunLauncher("TextClips", place);
         }},
        {"ShowProjTreeImgTBM",
         [this] {
           const bool shown = Checked("ShowProjTreeImgTBM");
           User().MainWindowOpt.ShowImagePreview = shown;
           c_.Views.SetImagePreviewShown(shown);
         }},
        {"ShowGutterBtn", [this] { ShowGutterBtnClick(); }},
        {"ShowLineNumbersBtn", [this] { ShowLineNumbersBtnClick(); }},
        {"ShowHiddenCharBtn",
         [this] {
           User().EditorOpt.ShowNonPrint = Checked("ShowHiddenCharBtn");
           c_.Pages.ApplyEditorViews();
         }},
        {"NextPage1", [this] { StepPage(1); }},
        {"Prevpage1", [this] { StepPage(-1); }},
        {"SwapTabPosBtn",
         [this] {
           const bool on = Checked("SwapTabPosBtn");
           User().MainWindowOpt.SwapFileTabs = on;
           c_.Views.SetFileTabsSwapped(on);
         }},
        {"XPTBM",
         [this] {
           const bool flat = Checked("XPTBM");
           User().MainWindowOpt.XPLook = flat;
           c_.Views.SetFlatBars(flat);
         }},
        {"ShowTBPrefsM", [this] { c_.Views.Customize(); }},
        {"CodeCompletionBtn",
         [this] {
           const bool on = Checked("CodeCompletionBtn");
           User().EditorOpt.CodeInsight = on;
           c_.Views.SetCompletionTimer(on);
         }},
        {"TagCompletionBtn",
         [this] { User().EditorOpt.TagCompletion = Checked("TagCompletionBtn"); }},
        {"AutoTextBtn", [this] {
           User().EditorOpt.AutoText = Checked("AutoTextBtn");
           c_.Views.SetupAutoText(c_.Shell.ActiveEditor());
         }}});
  // One handler serves every bar in the table: the entry's member pointer picks the option to
  // store. The entry is captured by copy, so the handler does not depend on the loop variable.
  for (const TBarToggle& toggle : BarToggles())
    c_.Commands.Bind(toggle.Command, [this, toggle] {
      const bool shown = Checked(toggle.Command);
      User().MainWindowOpt.*toggle.Value = shown;
      c_.Views.SetBarShown(toggle.Bar, shown);
    });
}

void TViewCommands::ShowGutterBtnClick() {
  TEditorOpt& options = User().EditorOpt;
  options.ShowGutter = Checked("ShowGutterBtn");
  // Line numbers are drawn in the gutter, so hiding it also clears their option and their check
  // mark. Showing it again leaves the numbers off.
  if (!options.ShowGutter) {
    c_.Commands.SetChecked("ShowLineNumbersBtn", false);
    options.ShowGutterNum = false;
  }
  c_.Pages.ApplyEditorViews();
}

void TViewCommands::ShowLineNumbersBtnClick() {
  TEditorOpt& options = User().EditorOpt;
  options.ShowGutterNum = Checked("ShowLineNumbersBtn");
  // The reverse of the rule above: turning numbers on brings the gutter with them, while turning
  // them off leaves it visible.
  if (options.ShowGutterNum) {
    c_.Commands.SetChecked("ShowGutterBtn", true);
    options.ShowGutter = true;
  }
  c_.Pages.ApplyEditorViews();
}

void TViewCommands::StepPage(int offset) {
  const int count = c_.Shell.PageCount();
  if (count == 0) return;
  const std::vector<TMyEdit*> pages = c_.Pages.Pages();
  const int current = static_cast<int>(
      std::find(pages.begin(), pages.end(), c_.Shell.ActiveEditor()) - pages.begin());
  // Adding count keeps the sum from going negative, so stepping wraps at both ends: with 3 pages,
  // back from page 0 is (0 - 1 + 3) % 3 = 2, and forward from page 2 is (2 + 1 + 3) % 3 = 0.
  c_.Pages.SetActivePage(c_.Shell.PageEditor((current + offset + count) % count));
}
