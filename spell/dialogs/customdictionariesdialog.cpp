/*
 * Shows the custom dictionaries as checkable rows and passes each change the user makes on to the
 * spell checker through the dialog control. The constructors only lay out controls; texts and rows
 * come once a checker is attached, because both are read from it. Every filled row carries its own
 * entry as item data, and handlers compare the row with that entry to learn what the user changed.
 * Creating and deleting rebuild the whole list, while checking and renaming update the row in
 * place. A filling flag keeps the code's own row updates from being taken for user input.
 */
#include "spell/dialogs/customdictionariesdialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "spell/dialogs/dialogctrl.h"
#include "spell/dialogs/dialogscale.h"
#include "spell/dialogs/spellchecker.h"

namespace {

// Qt::UserRole is the first role Qt leaves to applications, so the entry does not collide with the
// caption and check state stored in the same item.
constexpr int kEntryRole = Qt::UserRole;

}  // namespace

// Captions wait for the control's callback because they come from the checker. The caller
// therefore has to attach a checker before showing the box, or its label and buttons stay blank.
TNewCustomDictionary::TNewCustomDictionary(QWidget* owner)
    : QDialog(owner), control_(new TConfigurationDialogCtrl(this)) {
  setFixedSize(231, 102);
  EditLabel = new QLabel(this);
  EditLabel->move(8, 16);
  NameEdit = new QLineEdit(this);
  NameEdit->setGeometry(8, 40, 217, 21);
  EditLabel->setBuddy(NameEdit);
  OKButton = new QPushButton(this);
  OKButton->setGeometry(70, 72, 75, 23);
  OKButton->setDefault(true);
  CancelButton = new QPushButton(this);
  CancelButton->setGeometry(150, 72, 75, 23);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  control_->onConfigurationAvailable = [this] {
    setWindowTitle(control_->Caption(lsNewCustomTitle));
    EditLabel->setText(control_->Caption(lsDlgNewCustom));
    EditLabel->adjustSize();
    OKButton->setText(control_->Caption(lsDlgOK));
    CancelButton->setText(control_->Caption(lsDlgCancel));
    // Scaling comes last because it measures the button captions and the label size set above.
    ScaleToFont(this);
  };
}

TCustomDictionariesDialog::TCustomDictionariesDialog(QWidget* owner)
    : QDialog(owner), control_(new TConfigurationDialogCtrl(this)) {
  setFixedSize(312, 206);
  CustomGroup = new QGroupBox(this);
  CustomGroup->setGeometry(8, 8, 297, 161);
  CustomDictionaries = new QListWidget(CustomGroup);
  CustomDictionaries->setGeometry(8, 16, 201, 137);
  CustomDictionaries->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::SelectedClicked);
  EditButton = new QPushButton(CustomGroup);
  EditButton->setGeometry(214, 16, 75, 23);
  DeleteButton = new QPushButton(CustomGroup);
  DeleteButton->setGeometry(214, 43, 75, 23);
  NewButton = new QPushButton(CustomGroup);
  NewButton->setGeometry(214, 70, 75, 23);
  HelpButton = new QPushButton(this);
  HelpButton->setGeometry(149, 176, 75, 23);
  OK = new QPushButton(this);
  OK->setGeometry(230, 176, 75, 23);
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpButton, &QPushButton::clicked, this,
          [this] { control_->ShowHelp(&TSpellCheckerBase::helpCtxDictionariesDialog); });
  connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
  connect(NewButton, &QPushButton::clicked, this, [this] { NewButtonClick(); });
  connect(CustomDictionaries, &QListWidget::itemSelectionChanged, this,
          [this] { SelectionChanged(); });
  connect(CustomDictionaries, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { ItemChanged(item); });
  control_->onConfigurationAvailable = [this] { ConfigurationAvailable(); };
}

// Reads back what SetEntry stored, in the same order of five values. A null item, or one without a
// complete entry, gives a default entry, so callers may pass the current item without checking it
// first.
TListEntry TCustomDictionariesDialog::EntryOf(const QListWidgetItem* item) {
  TListEntry e;
  if (!item) return e;
  QVariantList v = item->data(kEntryRole).toList();
  if (v.size() != 5) return e;
  e.checked = v[0].toBool();
  e.internal = v[1].toBool();
  e.word = v[2].toBool();
  e.renamable = v[3].toBool();
  e.name = wintext::FromQt(v[4].toString());
  return e;
}

// Storing item data raises itemChanged, so the flag is up meanwhile. Its earlier value is
// restored, not simply cleared, because Rebuild calls this in the middle of its own guarded fill.
void TCustomDictionariesDialog::SetEntry(QListWidgetItem* item, const TListEntry& e) {
  bool was = filling_;
  filling_ = true;
  item->setData(kEntryRole,
                QVariantList{e.checked, e.internal, e.word, e.renamable, wintext::ToQt(e.name)});
  filling_ = was;
}

void TCustomDictionariesDialog::ConfigurationAvailable() {
  const TConfigurationDialogCtrl& c = *control_;
  setWindowTitle(c.Caption(lsDictionaries));
  CustomGroup->setTitle(c.Caption(lsDlgCustomDictionaries));
  EditButton->setText(c.Caption(lsDlgEdit));
  DeleteButton->setText(c.Caption(lsDlgDelete));
  NewButton->setText(c.Caption(lsDlgNew));
  OK->setText(c.Caption(lsDlgOK));
  c.SetUpHelpButton(HelpButton, &TSpellCheckerBase::helpCtxDictionariesDialog);
  EditButton->setEnabled(false);
  DeleteButton->setEnabled(false);
  ScaleToFont(this);
  Rebuild();
}

// Fills the list anew: the internal list first, then the custom files, then the Word files. All
// existing items are destroyed, so item pointers taken before the call must not be used after it.
// The buttons are recomputed at the end for the new rows.
void TCustomDictionariesDialog::Rebuild() {
  filling_ = true;
  CustomDictionaries->clear();
  control_->Do([this](TSpellCheckerBase& s) {
    TSpellConfig& config = s.Config();
    auto add = [this](const std::string& caption, const TListEntry& e) {
      auto* item = new QListWidgetItem(wintext::ToQt(caption), CustomDictionaries);
      // Default item flags do not include editing, so the in-place editor opens just for rows
      // marked renamable.
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable |
                     (e.renamable ? Qt::ItemIsEditable : Qt::NoItemFlags));
      item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
      SetEntry(item, e);
    };
    TCustomDictionary& internal = s.InternalList();
    // The internal list gets a row when its command is visible and it holds at least one ignored
    // word or replacement pair. Its entry keeps the default checked state and an empty name.
    if (control_->Visible(sdcInternalEdit) &&
        (internal.GetIgnoreCount() > 0 || internal.GetAutoCorrectCount() > 0)) {
      TListEntry e;
      e.internal = true;
      add(control_->Text(lsIgnoreAllChangeAll), e);
    }
    for (const std::string& file : s.CustomDictionaryFiles()) {
      TListEntry e;
      std::string caption = ExtractFileName(file);
      e.checked = config.CustomDictionaries().Contains(file);
      e.name = file;
      // A file listed without a folder equals its own caption and may be renamed: "my.adu" can be,
      // while "C:\dicts\my.adu" is also shown as "my.adu" but cannot. This keeps caption and
      // stored name equal for editable rows, which ItemChanged relies on when it compares them.
      e.renamable = caption == file;
      add(caption, e);
    }
    for (const std::string& file : s.WordCustomDictionaryFiles()) {
      TListEntry e;
      e.checked = config.WordCustomDictionaries().Contains(file);
      e.word = true;
      e.name = file;
      add(ExtractFileName(file), e);
    }
  });
  filling_ = false;
  SelectionChanged();
}

// An item can be current without being selected, so both are required. The internal list and the
// Word dictionaries can be edited but not deleted from here.
void TCustomDictionariesDialog::SelectionChanged() {
  QListWidgetItem* item = CustomDictionaries->currentItem();
  bool selected = item && item->isSelected();
  TListEntry e = EntryOf(item);
  DeleteButton->setEnabled(selected && !e.internal && !e.word);
  EditButton->setEnabled(selected);
}

// Compares captions exactly, including letter case, and gives the first match from the top or
// null.
QListWidgetItem* TCustomDictionariesDialog::FindRow(const std::string& caption) const {
  for (int i = 0; i < CustomDictionaries->count(); ++i)
    if (wintext::FromQt(CustomDictionaries->item(i)->text()) == caption)
      return CustomDictionaries->item(i);
  return nullptr;
}

// Qt does not say whether the check mark or the text changed, so both are compared with the stored
// entry, the check mark first.
void TCustomDictionariesDialog::ItemChanged(QListWidgetItem* item) {
  if (filling_) return;
  TListEntry e = EntryOf(item);
  bool checked = item->checkState() == Qt::Checked;
  if (e.internal) {
    // The internal list cannot be switched off: its mark is put straight back, with the flag up so
    // that this does not call the handler again.
    if (!checked) {
      filling_ = true;
      item->setCheckState(Qt::Checked);
      filling_ = false;
    }
    return;
  }
  if (checked != e.checked) {
    // The entry takes the new state before the checker is told, so the next change is compared
    // with the current state and not with the old one.
    e.checked = checked;
    SetEntry(item, e);
    CustomDictionaries->setCurrentItem(item);
    control_->Do([&](TSpellCheckerBase& s) {
      if (e.word)
        s.SetWordCustomDictionaryUsed(e.name, checked);
      else
        s.SetCustomDictionaryUsed(e.name, checked);
    });
    return;
  }
  std::string text = wintext::FromQt(item->text());
  // An edit that leaves the name as it was asks nothing of the checker. A refused rename puts the
  // stored name back as the caption.
  if (e.renamable && text != e.name && !RenameRow(item, text)) {
    filling_ = true;
    item->setText(wintext::ToQt(e.name));
    filling_ = false;
  }
}

// The checker is asked first, and the row changes only if it agrees; with no checker attached the
// result stays false. The stored name gets the dictionary extension whatever was typed, so "work"
// and "work.txt" both end up as "work.adu".
bool TCustomDictionariesDialog::RenameRow(QListWidgetItem* item, const std::string& newName) {
  TListEntry e = EntryOf(item);
  bool renamed = false;
  control_->Do([&](TSpellCheckerBase& s) { renamed = s.RenameCustomDictionary(e.name, newName); });
  if (!renamed) return false;
  e.name = ChangeFileExt(newName, ".adu");
  SetEntry(item, e);
  filling_ = true;
  item->setText(wintext::ToQt(e.name));
  filling_ = false;
  OK->setDefault(false);
  return true;
}

void TCustomDictionariesDialog::DeleteButtonClick() {
  QListWidgetItem* item = CustomDictionaries->currentItem();
  if (!item) return;
  int answer =
      desktop::Get().Message(control_->Text(lsRemoveCustomDict), control_->Text(lsConfirmation),
                             desktop::Icon::Warning, desktop::mbYes | desktop::mbNo, 0);
  // Anything but an explicit Yes, such as closing the message, keeps the dictionary.
  if (answer != desktop::mrYes) return;
  std::string name = EntryOf(item).name;
  control_->Do([&](TSpellCheckerBase& s) { s.DeleteCustomDictionary(name); });
  Rebuild();
}

void TCustomDictionariesDialog::NewButtonClick() {
  TNewCustomDictionary box(this);
  // The box has a control of its own, so it needs this dialog's checker. Attaching sets its
  // captions and must come before the box is shown.
  box.DialogControl()->Attach(control_->Checker());
  if (auto* checker = dynamic_cast<TSpellChecker*>(control_->Checker()))
    checker->ApplyUILanguageFonts(&box, false);
  if (desktop::Get().RunModal(box) != QDialog::Accepted) return;
  std::string typed = wintext::FromQt(box.NameEdit->text());
  if (typed.empty()) return;
  // Any folder typed is dropped and the extension is forced: "C:\x\terms.txt" becomes "terms.adu".
  std::string name = ChangeFileExt(ExtractFileName(typed), ".adu");
  QListWidgetItem* row = FindRow(name);
  // A name already in the list is just selected. Otherwise the row is looked up again after the
  // rebuild, and if it is still absent nothing is selected.
  if (!row) {
    control_->Do([&](TSpellCheckerBase& s) { s.NewCustomDictionary(name); });
    Rebuild();
    row = FindRow(name);
  }
  if (row) {
    CustomDictionaries->setCurrentItem(row);
    CustomDictionaries->setFocus();
  }
}

// Takes one of three routes: the internal list is edited directly, a Word dictionary is opened as
// a document on the desktop, and any other file is opened, edited in the dialog and closed again.
// If the file cannot be opened, nothing happens.
void TCustomDictionariesDialog::EditButtonClick() {
  QListWidgetItem* item = CustomDictionaries->currentItem();
  if (!item) return;
  TListEntry e = EntryOf(item);
  control_->Do([&](TSpellCheckerBase& s) {
    if (e.internal) {
      s.ShowEditCustomDictionaryDialog(this, &s.InternalList());
    } else if (e.word) {
      desktop::Get().OpenDocument(e.name, ExtractFilePath(e.name), "");
    } else if (auto d = s.OpenCustomDictionary(e.name)) {
      s.ShowEditCustomDictionaryDialog(this, d.get());
      // The name is copied before the dictionary is moved into the close call, because the error
      // message still needs it afterwards.
      const std::string file = d->Filename();
      if (!s.CloseCustomDictionary(std::move(d)))
        desktop::MessageDlg("Не удалось записать словарь "_w + files::ShownPathText(file) + ": " +
                                files::LastWriteFailure() +
                                "\nДобавленные слова сохранятся в нём, когда запись удастся."_w,
                            desktop::Icon::Error, desktop::mbOK);
    }
  });
}
