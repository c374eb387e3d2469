// The Options dialog's FTP servers page.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <map>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "shellapi/optionsview.h"
#include "site/ftpsetup/ftpsitereading.h"
#include "site/options/ftpserverfiles.h"
#include "site/options/ftpsetuphook.h"
#include "site/options/prefform.h"

namespace {

// The tree shows columns 0 to 2. Column 3 has no header and only carries the server's file name as
// user data.
constexpr int kFileColumn = 3;

// The file name identifies a row: ticks, edits and deletion all work through it, not through the
// row number, which a rescan may change.
std::string RowFile(const QTreeWidgetItem* item) {
  return wintext::FromQt(item->data(kFileColumn, Qt::UserRole).toString());
}

// A server as its questions name it: its host, and its folder when it has one.
std::string ServerText(const std::string& host, const std::string& folder) {
  // With host "alpha" and folder "www" this gives "alpha (папка www)"; with an empty folder it
  // gives just "alpha".
  return host + (folder.empty() ? "" : " ("_w + "папка "_w + folder + ")");
}

void ReportSaveError(const std::string& file) {
  desktop::MessageDlg(
      std::string("Ошибка при сохранении файла ") + files::ShownPathText(file),
      desktop::Icon::Error, desktop::mbOK);
}

}  // namespace

void TPrefForm::BuildFtpPage() {
  lvFTP = NewNamed<QTreeWidget>("lvFTP");
  lvFTP->setHeaderLabels({"Address", "Base path", "User name"});
  lvFTP->setColumnWidth(0, 180);
  lvFTP->setColumnWidth(1, 140);
  lvFTP->setColumnWidth(2, 100);
  lvFTP->setRootIsDecorated(false);
  AddFTPBtn = NewNamed<QPushButton>("AddFTPBtn", "A&dd...");
  EdFTPBtn = NewNamed<QPushButton>("EdFTPBtn", "&Edit...");
  DelFTPBtn = NewNamed<QPushButton>("DelFTPBtn", "&Remove");
  FTPPassiveChk = NewNamed<QCheckBox>("FTPPassiveChk", "Passive mode");
  RescanBtn = NewNamed<QPushButton>("RescanBtn", "&Rescan...");
  RescanBtn->setVisible(false);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {AddFTPBtn, EdFTPBtn, DelFTPBtn, RescanBtn})
    buttons->addWidget(button);
  buttons->addStretch();
  QVBoxLayout* page = PageLayout(12);
  page->addWidget(NewCaption("FTPListLabel", "A&vailable servers:", lvFTP));
  page->addWidget(lvFTP, 1);
  page->addLayout(buttons);
  page->addWidget(FTPPassiveChk);
  // A plain click on a row counts as a change too, not only a switched tick. The flag makes a
  // later rescan carry over the ticks now on screen.
  connect(lvFTP, &QTreeWidget::itemClicked, this, [this] { FFtpChanged = true; });
  connect(lvFTP, &QTreeWidget::itemChanged, this, [this] { FFtpChanged = true; });
  connect(AddFTPBtn, &QPushButton::clicked, this, [this] { AddFTPBtnClick(); });
  connect(EdFTPBtn, &QPushButton::clicked, this, [this] { EdFTPBtnClick(); });
  connect(DelFTPBtn, &QPushButton::clicked, this, [this] { DelFTPBtnClick(); });
}

// Rebuilds the list from the server files in the FTP folder and hands the ticked ones to the main
// window's menu. Ticks come from the files, so those not yet written are lost unless the caller
// saves them first, as RescanFtpFolderKeepingChecks does.
void TPrefForm::ScanFtpFolder() {
  // Adding and editing need the settings dialog, which is reached through a hook. Without the hook
  // both buttons are off, while removal stays available.
  const bool hooked = static_cast<bool>(FtpSetupDialogHook());
  AddFTPBtn->setEnabled(hooked);
  EdFTPBtn->setEnabled(hooked);
  // A refill is not a user's change: with the list's signals blocked, nothing here can set
  // FFtpChanged.
  const QSignalBlocker blocker(lvFTP);
  lvFTP->clear();
  std::vector<std::string> menu;
  for (const TFtpServerRow& row : ScanFtpServers(Program().FtpFolder)) {
    auto* item = new QTreeWidgetItem(QStringList{
        wintext::ToQt(row.Address), wintext::ToQt(row.BasePath), wintext::ToQt(row.UserName)});
    // Stored through the same conversion that RowFile reverses, so the name read back can be used
    // as a path.
    item->setData(kFileColumn, Qt::UserRole, wintext::ToQt(row.FileName));
    item->setCheckState(0, row.InSubmenu ? Qt::Checked : Qt::Unchecked);
    lvFTP->addTopLevelItem(item);
    if (row.InSubmenu) menu.push_back(FtpMenuName(row.FileName));
  }
  if (OptionsViewHooks().SetFtpServers) OptionsViewHooks().SetFtpServers(menu);
}

// Writes each row's tick into its server file, then passes the ticked servers to the menu. It
// throws when a file could not be written, so the caller must be ready for an exception after the
// work is done.
void TPrefForm::RebuildFtpMenu() {
  std::vector<std::string> menu;
  std::string failed;
  for (int i = 0; i < lvFTP->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvFTP->topLevelItem(i);
    const bool checked = item->checkState(0) == Qt::Checked;
    // A failure is noted and the loop goes on, so one unwritable file does not keep the other
    // servers from being updated.
    try {
      SetFtpInSubmenu(RowFile(item), checked);
    } catch (const std::exception& error) {
      failed += std::string(error.what()) + "\n";
    }
    // The menu follows the tick on screen even if writing it to the file has just failed.
    if (checked) menu.push_back(FtpMenuName(RowFile(item)));
  }
  if (OptionsViewHooks().SetFtpServers) OptionsViewHooks().SetFtpServers(menu);
  // Thrown last, after the menu has been set, with one line for each file that failed.
  if (!failed.empty()) throw std::runtime_error(failed);
}

// Shows the settings dialog until the new server is saved, fails to save or is cancelled. A name
// clash asks whether to replace the old file, save under a free name, or return to the dialog.
void TPrefForm::AddFTPBtnClick() {
  if (!FtpSetupDialogHook()) return;
  TFTPInfo info;
  // Cancel on the overwrite question shows the settings again with what was typed.
  while (FtpSetupDialogHook()(info)) {
    std::string file = FtpServerFileName(Program().FtpFolder, info.FTPServer, info.FTPDir);
    if (!file.empty() && FileExists(file)) {
      const int answer = desktop::MessageDlg("Сервер "_w + ServerText(info.FTPServer, info.FTPDir) +
                                                 " уже есть в списке. Заменить его настройки?"_w,
                                             desktop::Icon::Warning,
                                             desktop::mbYes | desktop::mbNo | desktop::mbCancel);
      // Goes back to the loop condition, which opens the dialog again with the same info.
      if (answer == desktop::mrCancel) continue;
      // No keeps the existing server and saves this one beside it.
      if (answer != desktop::mrYes) file = FreeFtpServerFileName(file);
    }
    // An empty file name is reported like a failed write, and the export is not tried. Either way
    // the loop ends, so a failed save does not reopen the dialog.
    if (file.empty() || !info.ExportClientSettings(file)) ReportSaveError(file);
    break;
  }
  RescanFtpFolderKeepingChecks();
}

void TPrefForm::EdFTPBtnClick() {
  const QTreeWidgetItem* item = lvFTP->currentItem();
  // The item must not be used after the rescan below, because clearing the list deletes its rows.
  if (!item || !FtpSetupDialogHook()) return;
  const std::string file = RowFile(item);
  // Read as the settings dialog loads a server file; a file that cannot be read shows a new
  // server's settings. Settings given back unchanged leave the file as it is.
  TFTPInfo info;
  ReadFtpSiteFile(file, info);
  // Taken after the read, so it holds just what the dialog starts with. Pressing OK without a
  // change makes info equal to it, and the export is skipped.
  const TFTPInfo read = info;
  if (FtpSetupDialogHook()(info) && info != read && !info.ExportClientSettings(file))
    ReportSaveError(file);
  RescanFtpFolderKeepingChecks();
}

// Rescans the folder without losing ticks that are not yet written. They are kept by file name, so
// they find their rows even if the order changes. A newly added server has no kept tick and shows
// the one from its file, and a tick whose file is gone is ignored.
void TPrefForm::RescanFtpFolderKeepingChecks() {
  // Ticks changed since the last Apply wait for the next one.
  std::map<std::string, Qt::CheckState> pending;
  if (FFtpChanged)
    for (int i = 0; i < lvFTP->topLevelItemCount(); ++i)
      pending[RowFile(lvFTP->topLevelItem(i))] = lvFTP->topLevelItem(i)->checkState(0);
  // The menu is set from the files during this call, so ticks restored afterwards reach it only
  // when RebuildFtpMenu runs.
  ScanFtpFolder();
  const QSignalBlocker blocker(lvFTP);
  for (int i = 0; i < lvFTP->topLevelItemCount(); ++i)
    if (const auto kept = pending.find(RowFile(lvFTP->topLevelItem(i))); kept != pending.end())
      lvFTP->topLevelItem(i)->setCheckState(0, kept->second);
}

void TPrefForm::DelFTPBtnClick() {
  QTreeWidgetItem* item = lvFTP->currentItem();
  if (!item) return;
  // Taken before the question so that the prompt, the deletion and the error message all name the
  // same file.
  const std::string file = RowFile(item);
  const std::string server =
      ServerText(wintext::FromQt(item->text(0)), wintext::FromQt(item->text(1)));
  if (desktop::MessageDlg("Удалить сервер "_w + server + " из списка и его файл "_w +
                              files::ShownPathText(file) + " с диска?"_w,
                          desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return;
  // A file that was already gone counts as deleted. Only one that is still there after the attempt
  // is an error, and then its row stays in the list.
  if (!DeleteFile(file) && FileExistsByAttributes(file)) {
    desktop::MessageDlg(std::string("Невозможно удалить файл ") + files::ShownPathText(file),
                        desktop::Icon::Error, desktop::mbOK);
    return;
  }
  // Deleting the item also takes it out of the tree. No rescan is needed, so the other rows keep
  // their ticks.
  delete item;
}
