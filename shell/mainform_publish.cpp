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
  auto it = Launchers().find("BrowseFtp");
  TLaunchPlace place;
  place.Root = TProjTree::RootOf(node);
  if (place.Root && it != Launchers().end()) it->second(place);
}

void TMainForm::ShowTreeMenuItems(QTreeWidgetItem* node) {
  const TProjectRoot* root =
      node && TProjTree::Kind(node) == TNodeKind::Root ? TProjTree::RootOf(node) : nullptr;
  Action("FTPConnect")->setVisible(root && root->Uploaded);
}

void TMainForm::FTPListMClick(const std::string& entry) { SendToFtpServer(entry, ActiveEditor()); }

void TMainForm::SetFtpServers(const std::vector<std::string>& names) {
  QMenu* menu = MenuOf("File/Send &To");
  menu->clear();
  for (const std::string& name : names) {
    QAction* action = menu->addAction(wintext::ToQt(name));
    action->setObjectName("FTPListM");
    connect(action, &QAction::triggered, this,
            [this, name] { RunGuarded([&] { FTPListMClick(name); }); });
  }
  UpdateMenuStates();
}
