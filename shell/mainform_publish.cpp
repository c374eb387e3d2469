// The main window's commands that send pages to FTP servers and browse them.
#include <QTreeWidgetItem>

#include "bars/items/listitem.h"

#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "shell/commands/commanddesign.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "shell/projtree.h"
#include "site/publishfile.h"

// Connects the window's FTP commands to the project tree and the server list. FTPConnectClick
// opens the browser for the root under the menu or else the selected one, and SetFtpServers fills
// the list whose clicks send the active page to the chosen server.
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
  TbxBarListItem* list = ListOf(kFtpServersList);
  list->SetItems(names);
  list->OnClick = [this, names](TbxBarItem& item) {
    const int index = static_cast<TbxBarListItem&>(item).ItemIndex();
    // The list may report no valid item; -1 or an index past the names is ignored.
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    const std::string name = names[index];  // the servers may change meanwhile
    RunGuarded([&] { FTPListMClick(name); });
  };
  UpdateMenuStates();
}
