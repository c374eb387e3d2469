#include "site/options/optionslauncher.h"

#include "platform/desktop/desktop.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shellapi/optionsview.h"
#include "shellapi/runwith.h"
#include "shellapi/shellservices.h"
#include "site/options/prefform.h"
#include "site/options/runwithlists.h"
#include "site/options/runwithstore.h"

namespace {

// The stored browsers, or the installed ones when none is stored, as the browsers page shows
// them; the stored applications.
void LoadRunWithLists() {
  RunWithHooks().Browsers = ReadRunWithList("");
  if (RunWithHooks().Browsers.empty()) {
    RunWithHooks().Browsers = DetectBrowsers();
    for (TRunWithEntry& row : RunWithHooks().Browsers)
      if (row.Title.ends_with('.')) row.Title.pop_back();
  }
  RunWithHooks().Apps = ReadRunWithList("2");
  if (RunWithHooks().ListsChanged) RunWithHooks().ListsChanged();
}

// The launcher whose dialog the launchers show: a newer one takes them over.
const TOptionsLauncher* registered = nullptr;

}  // namespace

TOptionsLauncher::TOptionsLauncher() {
  registered = this;
  Launchers()["LoadOptions"] = [](const TLaunchPlace&) {
    LoadRunWithLists();
    const TCurrentUser& user = *Program().CurrentUser;
    TPrefForm::ApplyStoredColours(user.EditorOpt);
    if (OptionsViewHooks().ApplyView) OptionsViewHooks().ApplyView(user.MainWindowOpt);
    return 1;
  };
  Launchers()["Options"] = [this](const TLaunchPlace&) {
    if (!form_) {
      form_ = std::make_unique<TPrefForm>();
      form_->LoadAllSettings();
    }
    return desktop::Get().RunModal(*form_);
  };
}

TOptionsLauncher::~TOptionsLauncher() {
  if (registered != this) return;
  registered = nullptr;
  Launchers().erase("LoadOptions");
  Launchers().erase("Options");
}

QDialog* TOptionsLauncher::Dialog() const { return form_.get(); }
