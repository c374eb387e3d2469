// The Options dialog's tag palette and components pages: the package list and the package files
// are written at once; Apply rebuilds the palette.
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/checklistbox.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/launch.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/tags/tagcommands.h"
#include "site/options/prefform.h"

namespace {

TAllCmd* AllCommands() { return Program().AllCmd; }

bool Confirm(const std::string& question) {
  return desktop::MessageDlg(question, desktop::Icon::Question, desktop::mbYes | desktop::mbNo) ==
         desktop::mrYes;
}

std::string PackagesFolder() { return files::ProgramDir() + "packages\\"; }

}  // namespace

// Creates the widgets of both pages and connects them to their handlers, but loads no data;
// EnumeratePK fills the lists afterwards.
void TPrefForm::BuildPackagePages() {
  PackChkBox = NewNamed<auxctrls::TAuxCheckListBox>("PackChkBox");
  PackChkBox->setContextMenuPolicy(Qt::CustomContextMenu);
  PackDescrMemo = NewNamed<QPlainTextEdit>("PackDescrMemo");
  PackDescrMemo->setReadOnly(true);
  PackDescrMemo->setMaximumHeight(70);
  PackFileNameEd = NewNamed<QLineEdit>("PackFileNameEd");
  PackFileNameEd->setReadOnly(true);
  EditPkBtn = NewNamed<QPushButton>("EditPkBtn", "Edit...");
  AddPkBtn = NewNamed<QPushButton>("AddPkBtn", "Add...");
  RemovePkBtn = NewNamed<QPushButton>("RemovePkBtn", "Remove");
  NewPkBtn = NewNamed<QPushButton>("NewPkBtn", "New...");
  PacksPopUp = new QMenu(this);
  PacksPopUp->setObjectName("PacksPopUp");
  MoveUp1 = Named(PacksPopUp->addAction("Move &Up"), "MoveUp1");
  MoveDown1 = Named(PacksPopUp->addAction("Move &Down"), "MoveDown1");
  MoveTop1 = Named(PacksPopUp->addAction("Move &Top"), "MoveTop1");
  MoveBottom1 = Named(PacksPopUp->addAction("Move &Bottom"), "MoveBottom1");
  auto* selected = NewNamed<QGroupBox>("PackGroup", "Selected package ");
  auto* buttons = new QHBoxLayout(selected);
  for (QPushButton* button : {EditPkBtn, AddPkBtn, RemovePkBtn, NewPkBtn})
    buttons->addWidget(button);
  QVBoxLayout* page = PageLayout(8);
  page->addWidget(NewCaption("PackChkLabel", "&Installed packages:", PackChkBox));
  page->addWidget(PackChkBox, 1);
  auto* info = new QFormLayout;
  info->addRow(NewCaption("PackDescrLabel", "Description:", PackDescrMemo), PackDescrMemo);
  info->addRow(NewCaption("PackFileLabel", "Location:", PackFileNameEd), PackFileNameEd);
  page->addLayout(info);
  page->addWidget(selected);
  PackChkBox->OnClick = [this] { PackChkBoxClick(); };
  PackChkBox->OnClickCheck = [this] { PackChkBoxClickCheck(); };
  connect(PackChkBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The move entries are enabled for the current row just before the menu opens. The position is
    // mapped through the viewport because scroll-area widgets report it in viewport coordinates.
    PacksPopUpPopup();
    PacksPopUp->popup(PackChkBox->viewport()->mapToGlobal(at));
  });
  connect(AddPkBtn, &QPushButton::clicked, this, [this] { AddPkBtnClick(); });
  connect(RemovePkBtn, &QPushButton::clicked, this, [this] { RemovePkBtnClick(); });
  connect(NewPkBtn, &QPushButton::clicked, this,
          [] { RunProgramOnFileEn(CompanionPaths().TagDesignerPath, "-new"); });
  connect(EditPkBtn, &QPushButton::clicked, this, [this] {
    RunProgramOnFileEn(CompanionPaths().TagDesignerPath, PathText(PackFileNameEd));
  });
  // The targets are not range-checked here: Move Up on row 0 passes -1 and Move Down on the last
  // row passes Count(), and MovePackage ignores both.
  connect(MoveUp1, &QAction::triggered, this, [this] { MovePackage(PackChkBox->ItemIndex() - 1); });
  connect(MoveDown1, &QAction::triggered, this,
          [this] { MovePackage(PackChkBox->ItemIndex() + 1); });
  connect(MoveTop1, &QAction::triggered, this, [this] { MovePackage(0); });
  connect(MoveBottom1, &QAction::triggered, this, [this] { MovePackage(PackChkBox->Count() - 1); });

  PackListBox = NewNamed<QListWidget>("PackListBox");
  CompsList = NewNamed<QListWidget>("CompsList");
  HotKeyEd = NewNamed<QKeySequenceEdit>("HotKeyEd");
  ShortNameEd = NewNamed<QLineEdit>("ShortNameEd");
  LongNameEd = NewNamed<QLineEdit>("LongNameEd");
  MacroMemo = NewNamed<QPlainTextEdit>("MacroMemo");
  MacroMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  CompModBtn = NewNamed<QPushButton>("CompModBtn", "Update");
  QHBoxLayout* lists = CaptionedColumns(
      {{"PackListLabel", "&Package:", PackListBox}, {"CompsLabel", "&Components:", CompsList}});
  auto* options = NewNamed<QGroupBox>("CompGroup", "Selected component options ");
  auto* form = new QFormLayout(options);
  form->addRow(NewCaption("HotKeyLabel", "Hot&Key:", HotKeyEd), HotKeyEd);
  form->addRow(NewCaption("ShortNameLabel", "&Menu name:", ShortNameEd), ShortNameEd);
  form->addRow(NewCaption("LongNameLabel", "&ToolTip:", LongNameEd), LongNameEd);
  form->addRow(NewCaption("MacroLabel", "&Source:", MacroMemo), MacroMemo);
  form->addRow(CompModBtn);
  QVBoxLayout* compPage = PageLayout(9);
  compPage->addLayout(lists, 1);
  compPage->addWidget(options, 1);
  connect(PackListBox, &QListWidget::currentRowChanged, this, [this] { PackListBoxClick(); });
  connect(CompsList, &QListWidget::currentRowChanged, this, [this] { CompsListClick(); });
  connect(CompModBtn, &QPushButton::clicked, this, [this] { CompModBtnClick(); });
}

// Reloads the check list from the command list, row i being package i. The other methods use a row
// number directly as a package index, so the two orders must stay equal.
void TPrefForm::EnumeratePK() {
  PackChkBox->BeginUpdate();
  PackChkBox->Clear();
  if (const TAllCmd* all = AllCommands())
    for (int i = 0; i < all->PackageCount(); ++i)
      PackChkBox->SetChecked(PackChkBox->Add(all->GetPackageName(i)), all->IsPackageInUse(i));
  PackChkBox->EndUpdate();
  // An index of -1 means no selection, for which PackChkBoxClick clears the description and
  // location fields.
  PackChkBox->SetItemIndex(PackChkBox->Count() > 0 ? 0 : -1);
  RefreshPackList();
  PackChkBoxClick();
  const bool editor = !CompanionPaths().TagDesignerPath.empty();
  EditPkBtn->setEnabled(editor);
  NewPkBtn->setEnabled(editor);
}

// Takes the row count from PackChkBox but the names from the command list, so PackChkBox must
// already match it. A row there also implies that the command list exists, which is why it is not
// tested for null.
void TPrefForm::RefreshPackList() {
  {
    // Signals are held back so that clearing and selecting do not run PackListBoxClick. It is
    // called once after the block instead, which also covers a list that ended up empty.
    const QSignalBlocker blocker(PackListBox);
    PackListBox->clear();
    for (int i = 0; i < PackChkBox->Count(); ++i)
      PackListBox->addItem(wintext::ToQt(AllCommands()->GetPackageName(i)));
    if (PackListBox->count() > 0) PackListBox->setCurrentRow(0);
  }
  PackListBoxClick();
}

void TPrefForm::PackChkBoxClick() {
  const int row = PackChkBox->ItemIndex();
  TAllCmd* all = AllCommands();
  if (row < 0 || !all) {
    PackDescrMemo->clear();
    PackFileNameEd->clear();
    return;
  }
  // Copies the row's check mark into the command list each time this handler runs, so the in-use
  // state there does not wait for Apply.
  all->SetPackageInUse(row, PackChkBox->Checked(row));
  PackDescrMemo->setPlainText(wintext::ToQt(all->GetPackageInfo(row)));
  SetPathText(PackFileNameEd, all->GetPackageFile(row));
}

void TPrefForm::PackChkBoxClickCheck() { FPackagesChanged = true; }

void TPrefForm::AddPkBtnClick() {
  TAllCmd* all = AllCommands();
  if (!all) return;
  desktop::FileDialog dialog;
  dialog.Title = std::string("Выберите файл с коллекцией");
  dialog.Filter = std::string("Brindlepress\\BPX4 коллекции (*.bpk)|*.bpk|");
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, false);
  if (chosen.empty()) return;
  const std::string source = chosen.front();
  std::string target = PackagesFolder() + ExtractFileName(source);
  const bool inPackages = wintext::SameText(ExtractFilePath(source), PackagesFolder());
  // A file already in the packages folder is used in place. Another one is copied there if the
  // user agrees and is otherwise registered where it lies; refusing to overwrite cancels the whole
  // addition.
  if (!inPackages) {
    if (Confirm(std::string("Копировать этот файл в директорию по умолчанию?"))) {
      if (FileExists(target) && !Confirm(std::string("Перезаписать существующий файл ") +
                                         files::ShownPathText(target) + "?"))
        return;
      ForceDirectories(PackagesFolder());
      if (!CopyFile(source, target, false)) {
        desktop::MessageDlg(
            std::string("Не удалось скопировать файл ") + files::ShownPathText(source),
            desktop::Icon::Error, desktop::mbOK);
        return;
      }
    } else {
      target = source;
    }
  }
  TPackData data;
  TAllCmd::ReadPackageHeader(target, data);
  // A source from the packages folder is recorded by its bare name, for example "a.bpk"; any
  // other, a fresh copy included, by the path in target.
  data.FileName = inPackages ? ExtractFileName(target) : target;
  // The row is added only after the command list has accepted the package, so a refusal leaves the
  // page as it was and rows still match package indexes.
  if (!all->AddPackage(data)) return;
  PackChkBox->Add(data.Name);
  RefreshPackList();
  FPackagesChanged = true;
}

void TPrefForm::RemovePkBtnClick() {
  const int row = PackChkBox->ItemIndex();
  TAllCmd* all = AllCommands();
  if (row < 0 || !all) return;
  if (!Confirm(std::string("Удалить коллекцию ") + "\"" + all->GetPackageName(row) + "\"\n" +
               std::string("из данного списка") + "?"))
    return;
  // The command list is rewritten first and the same row then leaves the check list, because
  // RefreshPackList pairs the row count of the one with the names of the other.
  all->RewritePackageList(row, true);
  PackChkBox->Delete(row);
  RefreshPackList();
  FPackagesChanged = true;
}

// With rows 0 to 4, row 0 can only move down and row 4 only up; without a selection the row is -1
// and all four entries are disabled.
void TPrefForm::PacksPopUpPopup() {
  const int row = PackChkBox->ItemIndex();
  const int last = PackChkBox->Count() - 1;
  MoveUp1->setEnabled(row > 0);
  MoveTop1->setEnabled(row > 0);
  MoveDown1->setEnabled(row >= 0 && row < last);
  MoveBottom1->setEnabled(row >= 0 && row < last);
}

void TPrefForm::MovePackage(int to) {
  const int row = PackChkBox->ItemIndex();
  // Also refuses a move onto the same row, such as Move Top on the first package, so nothing is
  // marked as changed.
  if (row < 0 || to < 0 || to >= PackChkBox->Count() || to == row || !AllCommands()) return;
  AllCommands()->ExchangePackages(row, to);
  // The whole list is reloaded, so that names and check marks both come from the new package
  // order.
  EnumeratePK();
  FPackagesChanged = true;
}

void TPrefForm::PackListBoxClick() {
  // FCommandIndexes maps a CompsList row to the command's index in the whole command list: if the
  // package owns commands 0, 2 and 5, it holds {0, 2, 5} and row 1 means command 2. It is cleared
  // and filled together with CompsList, so both have the same length.
  FCommandIndexes.clear();
  {
    const QSignalBlocker blocker(CompsList);
    CompsList->clear();
    const int row = PackListBox->currentRow();
    if (const TAllCmd* all = AllCommands(); all && row >= 0) {
      // Commands belong to a package by its file: two packages may share a name.
      const std::string file = all->GetPackageFile(row);
      for (int i = 0; i < all->Count(); ++i)
        if (all->Items(i).PackageFile == file) {
          CompsList->addItem(wintext::ToQt(all->Items(i).MenuName()));
          FCommandIndexes.push_back(i);
        }
    }
    if (CompsList->count() > 0) CompsList->setCurrentRow(0);
  }
  CompsListClick();
}

void TPrefForm::CompsListClick() {
  const int row = CompsList->currentRow();
  // Without a selected row a default-constructed command is shown, so the editors do not keep the
  // values of the previous component. A selected row implies that the command list exists.
  const TMyCmd shown =
      row >= 0 ? AllCommands()->Items(FCommandIndexes[static_cast<size_t>(row)]) : TMyCmd();
  HotKeyEd->setKeySequence(shown.HotKey);
  ShortNameEd->setText(wintext::ToQt(shown.MenuName()));
  LongNameEd->setText(wintext::ToQt(shown.LongName));
  MacroMemo->setPlainText(wintext::ToQt(shown.Script));
}

void TPrefForm::CompModBtnClick() {
  const int row = CompsList->currentRow();
  if (row < 0) return;
  TMyCmd& command = AllCommands()->Items(FCommandIndexes[static_cast<size_t>(row)]);
  command.HotKey = HotKeyEd->keySequence();
  command.ShortName = wintext::FromQt(ShortNameEd->text());
  command.Caption = command.ShortName;
  command.LongName = wintext::FromQt(LongNameEd->text());
  command.Script.clear();
  // The memo's plain text separates lines with a lone \n while the script is kept with \r\n, so
  // "a\nb" is stored as "a\r\nb".
  for (char c : wintext::FromQt(MacroMemo->toPlainText())) {
    if (c == '\n') command.Script += '\r';
    command.Script += c;
  }
  // PackListBox rows follow the package order, so its current row gives the file of the package
  // that owns this command.
  TAllCmd::SaveCommand(AllCommands()->GetPackageFile(PackListBox->currentRow()), command);
  // The menu name may have changed, so the row's text is renewed in place, which keeps the
  // selection and FCommandIndexes valid.
  CompsList->item(row)->setText(wintext::ToQt(command.MenuName()));
  FPackagesChanged = true;
}
