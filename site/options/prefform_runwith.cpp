// The Options dialog's Browsers and Others pages: the lists the main window's "Browse with" and
// "Run with" entries are made of. The rows are a working copy of the live lists; Apply stores a
// changed list and hands it to the main window.
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "site/options/addappform.h"
#include "site/options/prefform.h"
#include "site/options/runwithlists.h"
#include "site/options/runwithstore.h"

namespace {

// Item data in column 0 that carries the working folder and the parameters, which no column shows,
// from AddRunItem to RunRows.
constexpr int kFolderRole = Qt::UserRole;
constexpr int kParamsRole = Qt::UserRole + 1;

// The title test is case-sensitive and comes first, so a title containing "MS" gets the computer
// icon whatever its path. Otherwise an existing program gives its own icon and a missing one the
// generic file icon.
QIcon RowIcon(const TRunWithEntry& row) {
  static QFileIconProvider provider;
  if (row.Title.find("MS") != std::string::npos) return provider.icon(QFileIconProvider::Computer);
  const QFileInfo program(QString::fromStdString(files::ToNative(row.Path)));
  return program.exists() ? provider.icon(program) : provider.icon(QFileIconProvider::File);
}

QTreeWidget* NewRunList(const char* name) {
  auto* list = NewNamed<QTreeWidget>(name);
  list->setHeaderLabels({"Name", "Program path"});
  list->setColumnWidth(0, 140);
  list->setColumnWidth(1, 280);
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  return list;
}

}  // namespace

void TPrefForm::BuildRunWithPages() {
  lvBrowsers = NewRunList("lvBrowsers");
  lvApps = NewRunList("lvApps");
  AddBrowsBtn = NewNamed<QPushButton>("AddBrowsBtn", "A&dd...");
  EdBrowsBtn = NewNamed<QPushButton>("EdBrowsBtn", "&Edit...");
  DelBrowsBtn = NewNamed<QPushButton>("DelBrowsBtn", "&Remove");
  Button4 = NewNamed<QPushButton>("Button4", "Au&to Detect");
  AddAppBtn = NewNamed<QPushButton>("AddAppBtn", "A&dd...");
  EdAppBtn = NewNamed<QPushButton>("EdAppBtn", "&Edit...");
  DelAppBtn = NewNamed<QPushButton>("DelAppBtn", "&Remove");
  // One description per page lets the loop below wire both alike. The positions in buttons matter:
  // 0 adds, 1 edits and 2 removes. Button4 comes last because only the browsers page has it, and
  // it is connected after the loop.
  struct Page {
    int index;
    QTreeWidget* list;
    std::vector<QPushButton*> buttons;
    bool* changed;
  };
  for (const Page& page :
       {Page{14, lvBrowsers, {AddBrowsBtn, EdBrowsBtn, DelBrowsBtn, Button4}, &FBrowsersChanged},
        Page{15, lvApps, {AddAppBtn, EdAppBtn, DelAppBtn}, &FAppsChanged}}) {
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : page.buttons) buttons->addWidget(button);
    buttons->addStretch();
    PageLayout(page.index)->addWidget(page.list, 1);
    PageLayout(page.index)->addLayout(buttons);
    // The pointers are copied out because the lambdas run long after page is gone; changed points
    // at a flag that is a member of the form.
    QTreeWidget* list = page.list;
    bool* changed = page.changed;
    connect(page.buttons[0], &QPushButton::clicked, this, [=, this] { AddRunRow(list, changed); });
    connect(page.buttons[1], &QPushButton::clicked, this, [=, this] { EditRunRow(list, changed); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [=, this] { EditRunRow(list, changed); });
    connect(page.buttons[2], &QPushButton::clicked, this, [=] {
      if (QTreeWidgetItem* item = list->currentItem()) {
        // Deleting a QTreeWidgetItem also takes it out of its tree.
        delete item;
        *changed = true;
      }
    });
  }
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TPrefForm::AddRunItem(QTreeWidget* list, const TRunWithEntry& row, int index) {
  std::string title = row.Title;
  // One trailing dot is dropped from a browser's title, so "Name." is shown as "Name"; application
  // titles keep theirs.
  if (list == lvBrowsers && title.ends_with('.')) title.pop_back();
  auto* item = new QTreeWidgetItem(QStringList{wintext::ToQt(title), files::ShownPath(row.Path)});
  item->setData(0, kFolderRole, wintext::ToQt(row.Folder));
  item->setData(0, kParamsRole, wintext::ToQt(row.Params));
  item->setIcon(0, RowIcon(row));
  if (index < 0)
    list->addTopLevelItem(item);
  else
    list->insertTopLevelItem(index, item);
}

// The inverse of AddRunItem: columns and hidden item data become rows again. Row i is top-level
// item i, which EditRunRow relies on.
std::vector<TRunWithEntry> TPrefForm::RunRows(const QTreeWidget* list) const {
  std::vector<TRunWithEntry> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    rows.push_back({wintext::FromQt(item->text(0)), files::TypedPath(item->text(1)),
                    wintext::FromQt(item->data(0, kFolderRole).toString()),
                    wintext::FromQt(item->data(0, kParamsRole).toString())});
  }
  return rows;
}

void TPrefForm::FillRunList(QTreeWidget* list, const std::vector<TRunWithEntry>& rows) {
  list->clear();
  for (const TRunWithEntry& row : rows) AddRunItem(list, row, -1);
}

// The empty suffix selects the browsers, any other the applications. live refers to the shared
// list itself, so its rows are replaced before the ListsChanged hook, if set, is called. Returns
// false when no usable row was read.
bool TPrefForm::LoadRunWithList(const std::string& suffix) {
  std::vector<TRunWithEntry>& live = suffix.empty() ? RunWithHooks().Browsers : RunWithHooks().Apps;
  live = ReadRunWithList(suffix);
  FillRunList(suffix.empty() ? lvBrowsers : lvApps, live);
  if (RunWithHooks().ListsChanged) RunWithHooks().ListsChanged();
  return !live.empty();
}

void TPrefForm::AutoDetectBrowsers() {
  RunWithHooks().Browsers = DetectBrowsers();
  FillRunList(lvBrowsers, RunWithHooks().Browsers);
  // The rows are read back from the widget so that the live titles equal the shown ones, without
  // the trailing dot that AddRunItem removes.
  RunWithHooks().Browsers = RunRows(lvBrowsers);
  if (RunWithHooks().ListsChanged) RunWithHooks().ListsChanged();
}

void TPrefForm::FillRunWithPages() {
  FillRunList(lvBrowsers, RunWithHooks().Browsers);
  FillRunList(lvApps, RunWithHooks().Apps);
  FBrowsersChanged = false;
  FAppsChanged = false;
}

void TPrefForm::ApplyRunWithLists() {
  for (auto [changed, suffix, list] :
       {std::tuple{&FBrowsersChanged, "", lvBrowsers}, std::tuple{&FAppsChanged, "2", lvApps}}) {
    if (!*changed) continue;
    *changed = false;
    // A failed save throws, so a list later in the loop is not handled and keeps its flag.
    if (!SaveRunWithList(suffix, RunRows(list)))
      throw std::runtime_error(std::string("Не удалось сохранить список программ"));
    // Reading the list back drops rows without a title or a path and renews both the live list and
    // the shown rows.
    LoadRunWithList(suffix);
  }
}

void TPrefForm::AddRunRow(QTreeWidget* list, bool* changed) {
  TAddAppForm form(this);
  if (desktop::Get().RunModal(form) != QDialog::Accepted) return;
  AddRunItem(list, form.Entry(), -1);
  *changed = true;
}

void TPrefForm::EditRunRow(QTreeWidget* list, bool* changed) {
  QTreeWidgetItem* item = list->currentItem();
  if (!item) return;
  // The position is taken before the item is deleted, so the edited row returns to its old place:
  // row 1 of three stays row 1 and is selected again.
  const int index = list->indexOfTopLevelItem(item);
  TAddAppForm form(this);
  form.SetEntry(RunRows(list)[static_cast<size_t>(index)]);
  if (desktop::Get().RunModal(form) != QDialog::Accepted) return;
  delete item;
  AddRunItem(list, form.Entry(), index);
  list->setCurrentItem(list->topLevelItem(index));
  *changed = true;
}

void TPrefForm::Button4Click() {
  if (desktop::MessageDlg(std::string("Перепроверить установленные браузеры (ваши изменения "
                                            "будут утеряны)?"),
                          desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return;
  DeleteRunWithList("");
  AutoDetectBrowsers();
  // The shown rows now equal the live list, so Apply finds no browser edits to store.
  FBrowsersChanged = false;
}
