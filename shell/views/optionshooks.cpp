// What the Options dialog reaches in the main window: the view, the tag palette and AutoText.
#include <QStatusBar>

#include "bars/model/bar.h"

#include "project/settings/mainwindowopt.h"
#include "shell/commands/commandregistry.h"
#include "shell/mainform.h"
#include "shellapi/optionsview.h"

void TMainForm::ConnectOptionsHooks() {
  OptionsViewHooks().ApplyView = [this](const TMainWindowOpt& options) {
    ApplyOptionsView(options);
  };
  OptionsViewHooks().RebuildTagPalette = [this] {
    FreeTagPalette();
    BuildTagPalette();
  };
  OptionsViewHooks().SetupActiveAutoText = [this] { SetupAutoText(ActiveEditor()); };
}

// The bottom area, the status bar, the bars' look and the first five bars from the user's values.
void TMainForm::ApplyOptionsView(const TMainWindowOpt& options) {
  Commands().SetChecked("ShowDebugTBM", options.ShowDebugWindow);
  ConPages_->setVisible(options.ShowDebugWindow);
  Commands().SetChecked("ShowStatusM", options.ShowStatusBar);
  statusBar()->setVisible(options.ShowStatusBar);
  Commands().SetChecked("XPTBM", options.XPLook);
  XPTBMClick();
  const std::pair<const char*, bool> bars[] = {{"Tags Bar", options.ShowPaletteBar},
                                               {"File Bar", options.ShowFileToolsBar},
                                               {"Edit Bar", options.ShowEditToolsBar},
                                               {"Project Bar", options.ShowProjectToolsBar},
                                               {"Browse Bar", options.ShowBrowseToolsBar}};
  for (const auto& [name, shown] : bars)
    if (TbxBar* bar = Bar(name)) bar->SetVisible(shown);
}
