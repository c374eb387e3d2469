// The main window's commands that send pages to FTP servers and browse them.
#include <QAction>
#include <QMenu>
#include <QTreeWidgetItem>

#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "shell/projtree.h"
#include "site/publishfile.h"

void TMainForm::FTPConnectClick() {
  if (FTreeMenuNode) ProjTree_->setCurrentItem(FTreeMenuNode);
  QTreeWidgetItem* node = ProjTree_->currentItem();
  if (!node || TProjTree::Kind(node) != TNodeKind::Root) return;
  TLaunchPlace place;
  place.Root = TProjTree::RootOf(node);
  if (place.Root) RunLauncher("BrowseFtp", place);
}

void TMainForm::FTPListMClick(const std::string& entry) { SendToFtpServer(entry, ActiveEditor()); }

void TMainForm::SetFtpServers(const std::vector<std::string>& names) {
  QMenu* menu = MenuOf("File/Send &To");
  for (QAction* action : menu->actions())  // the mail commands stay
    if (action->objectName() == "FTPListM") delete action;
  for (const std::string& name : names) {
    QAction* action = menu->addAction(wintext::ToQt(name));
    action->setObjectName("FTPListM");
    connect(action, &QAction::triggered, this,
            [this, name] { RunGuarded([&] { FTPListMClick(name); }); });
  }
  UpdateMenuStates();
}
