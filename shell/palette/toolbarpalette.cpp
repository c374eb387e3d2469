/*
 * Fills a tab widget on a tool bar from the tag collection: each package in use that loads gets a
 * tab with a bar and a sub-menu, both showing the same actions. A click goes through
 * TagButtonClick to the callback given at construction. The collection is held by pointer, so it
 * must live until FreeTagPalette; building only adds, so that call also comes before a rebuild.
 */
#include "shell/palette/toolbarpalette.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/desktop.h"
#include "platform/wintext.h"
#include "project/tags/tagcommands.h"

namespace {

void ShowError(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
}

}  // namespace

TToolBarPalette::TToolBarPalette(QToolBar* holder, QMenu* tagsMenu, TRunCommand run)
    : FMenuPages(new QTabWidget(holder)), FTagsMenu(tagsMenu), FRun(std::move(run)) {
  FMenuPages->setObjectName("MenuPages");
  FMenuPages->setDocumentMode(true);
  holder->addWidget(FMenuPages);
}

void TToolBarPalette::BuildTagPalette(TAllCmd& all) {
  FAll = &all;
  if (all.LoadPackageList() == 0) {
    ShowError("Ошибка при загрузке коллекции (all)"_w);
    return;
  }
  for (int package = 0; package < all.PackageCount(); ++package) {
    if (!all.IsPackageInUse(package)) continue;
    // The package's commands follow those already loaded: with 40 before and 5 added, the loop
    // below takes indexes 40 to 44.
    const int first = all.Count();
    const int count = all.LoadPackage(all.GetPackageFile(package));
    if (count == 0) {
      ShowError("Ошибка при загрузке коллекции "_w);
      continue;
    }
    const QString name = wintext::ToQt(all.GetPackageName(package));
    auto* sheet = new QWidget;
    auto* bar = new QToolBar(wintext::ToQt("Теги: "_w) + name, sheet);
    bar->setObjectName("ContrlToolBar" + QString::number(package));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addStretch();
    FMenuPages->addTab(sheet, name);
    QMenu* menu = FTagsMenu->addMenu(name);
    FBars.push_back(bar);
    FMenus.push_back(menu);
    for (int i = first; i < first + count; ++i) {
      const TMyCmd& command = all.Items(i);
      if (!command.TrueButton) continue;
      const std::string& caption = command.Caption.empty() ? command.ShortName : command.Caption;
      // The action belongs to MenuPages, not to the sheet, so it outlives its tab and is deleted
      // through FButtons.
      auto* button = new QAction(wintext::ToQt(caption), FMenuPages);
      button->setToolTip(wintext::ToQt(command.LongName));
      button->setData(command.CommandId);
      if (!command.Glyph.isNull()) button->setIcon(QPixmap::fromImage(command.Glyph));
      if (command.MenuEnabled) button->setShortcut(command.HotKey);
      QObject::connect(button, &QAction::triggered, FMenuPages,
                       [this, id = command.CommandId] { TagButtonClick(id); });
      bar->addAction(button);
      menu->addAction(button);
      FButtons.push_back(button);
    }
  }
  FMenuPages->update();
}

// Deleting a sheet also removes its tab, which ends the loop, and takes the bar along as its
// child; so FBars is only cleared, while menus and buttons are deleted one by one.
void TToolBarPalette::FreeTagPalette() {
  while (FMenuPages->count() > 0) delete FMenuPages->widget(FMenuPages->count() - 1);
  for (QMenu* menu : FMenus) delete menu;
  for (QAction* button : FButtons) delete button;
  FBars.clear();
  FMenus.clear();
  FButtons.clear();
  FAll = nullptr;
}

void TToolBarPalette::TagButtonClick(int commandId) {
  if (!FAll || commandId <= 0 || commandId > FAll->Count()) return;
  FRun(commandId);
}
