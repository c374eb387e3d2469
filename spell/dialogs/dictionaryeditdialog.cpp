/*
 * Edits one custom dictionary on three tabs: added words, replacement pairs and excluded words. A
 * checker has to be attached first, which sets captions and scale, and then a dictionary, which
 * decides the visible tabs and the title and fills the current tab; other tabs fill when opened.
 * The edit boxes drive the rest: their text is looked up in the dictionary, which selects the
 * matching row and decides whether Add or Delete is enabled. Clicking a row copies its text into
 * the boxes and so takes the same path. Changes go to the dictionary first, and the list follows
 * if it accepts them.
 */
#include "spell/dialogs/dictionaryeditdialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/text/wintext.h"
#include "spell/dialogs/dialogctrl.h"
#include "spell/dialogs/dialogscale.h"

namespace {

std::string S(const QString& text) { return wintext::FromQt(text); }

// The left edge of 224 leaves 7 pixels beside the edit boxes and lists, which end at 8 + 209 =
// 217. Buttons start disabled because nothing has been typed or selected yet.
QPushButton* SheetButton(QWidget* sheet, int top) {
  auto* b = new QPushButton(sheet);
  b->setGeometry(224, top, 75, 23);
  b->setEnabled(false);
  return b;
}

// The hourglass while a list fills.
struct WaitCursor {
  // Qt keeps override cursors on a stack, so each one set has to be restored. Doing that in the
  // destructor covers early returns as well.
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TCustomDictionaryEditDialog::TCustomDictionaryEditDialog(QWidget* owner)
    : QDialog(owner), control_(new TConfigurationDialogCtrl(this)) {
  setFixedSize(314, 333);
  PageControl = new QTabWidget(this);
  PageControl->setGeometry(0, 0, 313, 297);
  Added = MakeWordSheet(Kind::Added);
  AutoCorrectWordsSheet = MakeAutoCorrectSheet();
  Excluded = MakeWordSheet(Kind::Excluded);
  // The order of the tabs fixes the indexes 0, 1 and 2 that FillSheet and the caption and
  // visibility calls use.
  PageControl->addTab(Added.sheet, "");
  PageControl->addTab(AutoCorrectWordsSheet, "");
  PageControl->addTab(Excluded.sheet, "");
  HelpButton = new QPushButton(this);
  HelpButton->setGeometry(150, 304, 75, 23);
  OK = new QPushButton(this);
  OK->setGeometry(231, 304, 75, 23);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpButton, &QPushButton::clicked, this,
          [this] { control_->ShowHelp(&TSpellCheckerBase::helpCtxDictionaryEditDialog); });
  // Connected after the tabs are added, since adding the first one changes the current index, and
  // FillSheet(0) without a dictionary would reject the dialog.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) { FillSheet(i); });
  // A short single-shot delay for an emptied selection: several in quick succession restart the
  // wait and lead to one recheck of the buttons.
  timer_.setInterval(5);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { ReplaceEditChanged(); });
  control_->onConfigurationAvailable = [this] { ConfigurationAvailable(); };
  control_->onCustomDictionaryAvailable = [this] { DictionaryAvailable(); };
}

// Builds the page shared by the added and the excluded words. The handlers capture the kind and
// look the sheet up when they run, because the structure filled here is a local that is returned
// by value.
TCustomDictionaryEditDialog::WordSheet TCustomDictionaryEditDialog::MakeWordSheet(Kind kind) {
  WordSheet w;
  w.sheet = new QWidget;
  w.explanation = new QLabel(w.sheet);
  w.explanation->setGeometry(8, 8, 289, 40);
  w.explanation->setWordWrap(true);
  w.editLabel = new QLabel(w.sheet);
  w.editLabel->move(8, 48);
  w.edit = new QLineEdit(w.sheet);
  w.edit->setGeometry(8, 64, 209, 21);
  w.editLabel->setBuddy(w.edit);
  w.list = new QListWidget(w.sheet);
  w.list->setGeometry(8, 91, 209, 170);
  w.list->setSortingEnabled(true);
  w.add = SheetButton(w.sheet, 64);
  w.remove = SheetButton(w.sheet, 91);
  connect(w.edit, &QLineEdit::textChanged, this, [this, kind] { WordEditChanged(kind); });
  connect(w.edit, &QLineEdit::returnPressed, this, [this, kind] {
    // Enter obeys the same conditions as the button, so it cannot add a word that Add would not.
    if (SheetOf(kind).add->isEnabled()) AddWord(kind);
  });
  // A click is used, not a selection change, so rows selected by the code itself do not write back
  // into the edit box.
  connect(w.list, &QListWidget::itemClicked, this,
          [this, kind](QListWidgetItem* item) { SheetOf(kind).edit->setText(item->text()); });
  connect(w.add, &QPushButton::clicked, this, [this, kind] { AddWord(kind); });
  connect(w.remove, &QPushButton::clicked, this, [this, kind] { DeleteWord(kind); });
  return w;
}

// Column 0 holds the word to replace and column 1 its replacement, matching the two edit boxes
// above them.
QWidget* TCustomDictionaryEditDialog::MakeAutoCorrectSheet() {
  auto* sheet = new QWidget;
  AutoCorrectExplanation = new QLabel(sheet);
  AutoCorrectExplanation->setGeometry(8, 8, 289, 24);
  AutoCorrectExplanation->setWordWrap(true);
  ReplaceEditLabel = new QLabel(sheet);
  ReplaceEditLabel->move(8, 48);
  WithEditLabel = new QLabel(sheet);
  WithEditLabel->move(96, 48);
  ReplaceEdit = new QLineEdit(sheet);
  ReplaceEdit->setGeometry(8, 64, 81, 21);
  WithEdit = new QLineEdit(sheet);
  WithEdit->setGeometry(96, 64, 121, 21);
  ReplaceEditLabel->setBuddy(ReplaceEdit);
  WithEditLabel->setBuddy(WithEdit);
  AutoCorrectList = new QTreeWidget(sheet);
  AutoCorrectList->setGeometry(8, 91, 209, 170);
  AutoCorrectList->setColumnCount(2);
  AutoCorrectList->setHeaderHidden(true);
  AutoCorrectList->setRootIsDecorated(false);
  AutoCorrectList->setSortingEnabled(true);
  AutoCorrectList->sortByColumn(0, Qt::AscendingOrder);
  AddAutoCorrectButton = SheetButton(sheet, 64);
  DeleteAutoCorrectButton = SheetButton(sheet, 91);
  connect(ReplaceEdit, &QLineEdit::textChanged, this, [this] { ReplaceEditChanged(); });
  connect(WithEdit, &QLineEdit::textChanged, this, [this] { WithEditChanged(); });
  connect(ReplaceEdit, &QLineEdit::returnPressed, this, [this] {
    // Enter in the first box moves on to the second; only there does it add the pair.
    if (!ReplaceEdit->text().isEmpty()) WithEdit->setFocus();
  });
  connect(WithEdit, &QLineEdit::returnPressed, this, [this] {
    if (AddAutoCorrectButton->isEnabled()) AddPair();
  });
  connect(AutoCorrectList, &QTreeWidget::itemSelectionChanged, this, [this] {
    QList<QTreeWidgetItem*> selected = AutoCorrectList->selectedItems();
    if (selected.isEmpty()) return timer_.start();
    // Setting the first box runs ReplaceEditChanged, which updates the buttons for the pair. The
    // second box is silenced so that loading a row does not count as editing its replacement.
    const QSignalBlocker block(WithEdit);
    ReplaceEdit->setText(selected.front()->text(0));
    WithEdit->setText(selected.front()->text(1));
  });
  connect(AddAutoCorrectButton, &QPushButton::clicked, this, [this] { AddPair(); });
  connect(DeleteAutoCorrectButton, &QPushButton::clicked, this, [this] { DeletePair(); });
  return sheet;
}

TCustomDictionary* TCustomDictionaryEditDialog::Dictionary() const {
  return control_->CustomDictionary();
}

void TCustomDictionaryEditDialog::ConfigurationAvailable() {
  const TConfigurationDialogCtrl& c = *control_;
  PageControl->setTabText(0, c.Caption(lsDlgAddedWords));
  PageControl->setTabText(1, c.Caption(lsDlgAutoCorrectPairs));
  PageControl->setTabText(2, c.Caption(lsDlgExcludedWords));
  Added.explanation->setText(c.Caption(lsDlgAddedWordsExplanation));
  Added.editLabel->setText(c.Caption(lsDlgIgnoreThisWord));
  Excluded.explanation->setText(c.Caption(lsDlgExcludedWordsExplanation));
  Excluded.editLabel->setText(c.Caption(lsDlgExcludeThisWord));
  AutoCorrectExplanation->setText(c.Caption(lsDlgAutoCorrectPairsExplanation));
  ReplaceEditLabel->setText(c.Caption(lsDlgReplace));
  WithEditLabel->setText(c.Caption(lsDlgWith));
  // Labels were placed without a size, so they take one from their captions here, before scaling
  // multiplies the current geometry.
  for (QLabel* l : {Added.editLabel, Excluded.editLabel, ReplaceEditLabel, WithEditLabel})
    l->adjustSize();
  for (QPushButton* b : {Added.add, Excluded.add, AddAutoCorrectButton})
    b->setText(c.Caption(lsDlgAdd));
  for (QPushButton* b : {Added.remove, Excluded.remove, DeleteAutoCorrectButton})
    b->setText(c.Caption(lsDlgDelete));
  OK->setText(c.Caption(lsDlgOK));
  c.SetUpHelpButton(HelpButton, &TSpellCheckerBase::helpCtxDictionaryEditDialog);
  ScaleToFont(this);
}

// Runs after the captions are set, because for the internal list it replaces the title and the
// first two tab names. The internal list is recognised by its address.
void TCustomDictionaryEditDialog::DictionaryAvailable() {
  const TConfigurationDialogCtrl& c = *control_;
  bool internal = Dictionary() == c.InternalList();
  PageControl->setTabVisible(0, c.Visible(sdcAddedEdit));
  PageControl->setTabVisible(1, c.Visible(sdcAutoCorrectEdit));
  // The excluded words need all three: exclude words in use, a dictionary other than the internal
  // list, and a visible command.
  PageControl->setTabVisible(2, c.UseExcludeWords() && !internal && c.Visible(sdcExcludedEdit));
  if (internal) {
    setWindowTitle(c.Caption(lsIgnoreAllChangeAllTitle));
    PageControl->setTabText(0, c.Caption(lsDlgIgnoreAll));
    PageControl->setTabText(1, c.Caption(lsDlgChangeAll));
  } else {
    std::string file = Dictionary()->Filename();
    // Without a backslash the search gives npos, and adding 1 wraps it to 0, so "my.adu" is kept
    // whole while "C:\dicts\my.adu" becomes "my.adu".
    setWindowTitle(wintext::ToQt(file.substr(file.find_last_of('\\') + 1)));
  }
  // Called directly because the current tab may not have changed, in which case no signal would
  // fill it.
  FillSheet(PageControl->currentIndex());
}

// Fills a tab when it is shown. Without a dictionary the first tab closes the dialog as rejected
// and the others stay as they are.
void TCustomDictionaryEditDialog::FillSheet(int index) {
  TCustomDictionary* d = Dictionary();
  if (!d) {
    if (index == 0) reject();
    return;
  }
  WaitCursor wait;
  if (index == 0 || index == 2) {
    WordSheet& w = index == 0 ? Added : Excluded;
    // A list that already has rows counts as filled, so returning to a tab does not double its
    // words.
    if (w.list->count() > 0) return;
    w.add->setEnabled(false);
    w.remove->setEnabled(false);
    int n = index == 0 ? d->GetIgnoreCount() : d->GetExcludeCount();
    for (int i = 0; i < n; ++i)
      w.list->addItem(wintext::ToQt(index == 0 ? d->GetIgnoreWord(i) : d->GetExcludeWord(i)));
  } else if (index == 1 && AutoCorrectList->topLevelItemCount() == 0) {
    AddAutoCorrectButton->setEnabled(false);
    DeleteAutoCorrectButton->setEnabled(false);
    for (int i = 0; i < d->GetAutoCorrectCount(); ++i) {
      std::string replacement, word;
      // The dictionary gives the replacement before the word, the reverse of the column order.
      d->GetAutoCorrectPair(i, replacement, word);
      new QTreeWidgetItem(AutoCorrectList, {wintext::ToQt(word), wintext::ToQt(replacement)});
    }
    ResizePairColumns();
  }
}

bool TCustomDictionaryEditDialog::IsWord(Kind kind, const std::string& word) const {
  TCustomDictionary* d = Dictionary();
  return kind == Kind::Added ? d->IsIgnored(word) : d->IsExcluded(word);
}

// Finds which button fits the typed text. A word already on this sheet has its row selected and
// can be deleted. Any other text can be added if it is not empty, has no replacement pair and is
// not on the opposite sheet, which keeps the dialog from putting one word in two places.
void TCustomDictionaryEditDialog::WordEditChanged(Kind kind) {
  WordSheet& w = SheetOf(kind);
  TCustomDictionary* d = Dictionary();
  if (!d) return;
  std::string text = S(w.edit->text());
  std::string ignored;
  if (!text.empty() && IsWord(kind, text)) {
    w.add->setEnabled(false);
    QList<QListWidgetItem*> rows = w.list->findItems(w.edit->text(), Qt::MatchExactly);
    if (!rows.isEmpty()) w.list->setCurrentItem(rows.front());
    w.remove->setEnabled(w.list->currentItem() != nullptr);
    return;
  }
  // DeleteWord acts on the current item, so that must be cleared when the text no longer names a
  // listed word.
  w.list->setCurrentItem(nullptr);
  w.list->clearSelection();
  w.remove->setEnabled(false);
  Kind other = kind == Kind::Added ? Kind::Excluded : Kind::Added;
  w.add->setEnabled(!text.empty() && !d->GetAutoCorrect(text, ignored) && !IsWord(other, text));
}

// The dictionary has the last word: if it refuses, the list stays unchanged. After a successful
// add the recheck finds the word, selects its new row and switches from Add to Delete.
void TCustomDictionaryEditDialog::AddWord(Kind kind) {
  WordSheet& w = SheetOf(kind);
  std::string text = S(w.edit->text());
  bool added = kind == Kind::Added ? Dictionary()->AddIgnore(text) : Dictionary()->AddExclude(text);
  if (!added) return;
  w.list->addItem(w.edit->text());
  WordEditChanged(kind);
}

void TCustomDictionaryEditDialog::DeleteWord(Kind kind) {
  WordSheet& w = SheetOf(kind);
  QListWidgetItem* item = w.list->currentItem();
  if (!item) return;
  std::string text = S(item->text());
  bool removed =
      kind == Kind::Added ? Dictionary()->RemoveIgnore(text) : Dictionary()->RemoveExclude(text);
  if (!removed) return;
  // The row number is read before the item is deleted, since it picks the neighbour to select
  // next.
  int row = w.list->row(item);
  delete item;
  if (w.list->count() == 0) return WordEditChanged(kind);
  // The next row moves up into the gap, or the new last one is used: deleting row 4 of five leaves
  // four, and min(4, 3) selects row 3. Copying its text into the edit box reruns the check, so
  // Delete can be pressed again at once.
  w.list->setCurrentRow(std::min(row, w.list->count() - 1));
  w.edit->setText(w.list->currentItem()->text());
}

// Does for pairs what WordEditChanged does for words, looking up only the word to replace. The
// tree's signals are blocked around each selection change; otherwise its handler would overwrite
// the replacement box while the user types, or start the timer for another pass.
void TCustomDictionaryEditDialog::ReplaceEditChanged() {
  TCustomDictionary* d = Dictionary();
  if (!d) return;
  std::string r = S(ReplaceEdit->text()), existing;
  if (!r.empty() && d->GetAutoCorrect(r, existing)) {
    AddAutoCorrectButton->setEnabled(false);
    QList<QTreeWidgetItem*> rows =
        AutoCorrectList->findItems(ReplaceEdit->text(), Qt::MatchExactly);
    if (!rows.isEmpty()) {
      const QSignalBlocker block(AutoCorrectList);
      AutoCorrectList->setCurrentItem(rows.front());
    }
    DeleteAutoCorrectButton->setEnabled(!AutoCorrectList->selectedItems().isEmpty());
    return;
  }
  {
    const QSignalBlocker block(AutoCorrectList);
    AutoCorrectList->clearSelection();
    AutoCorrectList->setCurrentItem(nullptr);
  }
  DeleteAutoCorrectButton->setEnabled(false);
  // A new pair needs both texts, and its word must be neither ignored nor excluded.
  AddAutoCorrectButton->setEnabled(!r.empty() && !WithEdit->text().isEmpty() && !d->IsIgnored(r) &&
                                   !d->IsExcluded(r));
}

// With no row selected the text belongs to a new pair, and only the buttons are rechecked. With
// one selected, each keystroke changes the stored pair: for "teh" and "the", typing an "n" removes
// the pair and adds it again with "then". An empty or unchanged replacement is skipped, so
// clearing the box keeps the last stored one.
void TCustomDictionaryEditDialog::WithEditChanged() {
  QList<QTreeWidgetItem*> selected = AutoCorrectList->selectedItems();
  if (selected.isEmpty()) return ReplaceEditChanged();
  TCustomDictionary* d = Dictionary();
  std::string r = S(ReplaceEdit->text()), w = S(WithEdit->text()), existing;
  if (d->GetAutoCorrect(r, existing) && existing != w && !w.empty()) {
    d->RemoveAutoCorrect(r);
    d->AddAutoCorrect(r, w);
    selected.front()->setText(1, WithEdit->text());
  }
}

void TCustomDictionaryEditDialog::AddPair() {
  std::string r = S(ReplaceEdit->text()), w = S(WithEdit->text());
  if (!Dictionary()->AddAutoCorrect(r, w)) return;
  auto* item = new QTreeWidgetItem(AutoCorrectList, {ReplaceEdit->text(), WithEdit->text()});
  {
    // The boxes already hold this pair, so the row is selected silently and the buttons are
    // updated by the direct call below.
    const QSignalBlocker block(AutoCorrectList);
    AutoCorrectList->setCurrentItem(item);
  }
  ReplaceEditChanged();
  ResizePairColumns();
}

void TCustomDictionaryEditDialog::DeletePair() {
  QList<QTreeWidgetItem*> selected = AutoCorrectList->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* item = selected.front();
  if (!Dictionary()->RemoveAutoCorrect(S(item->text(0)))) return;
  int row = AutoCorrectList->indexOfTopLevelItem(item);
  delete item;
  int count = AutoCorrectList->topLevelItemCount();
  if (count > 0) {
    // Signals stay on here, unlike in AddPair, so that the selection handler loads the
    // neighbouring pair into the edit boxes.
    AutoCorrectList->setCurrentItem(AutoCorrectList->topLevelItem(std::min(row, count - 1)));
    AutoCorrectList->setFocus();
  }
  ResizePairColumns();
}

// Makes the second column start below the second edit box: 96 - 8 = 88 pixels before scaling.
// Positions are read from the controls, so the result holds after scaling too. It is run again
// after pairs change because a scroll bar that comes or goes alters the viewport width.
void TCustomDictionaryEditDialog::ResizePairColumns() {
  int first = WithEdit->x() - ReplaceEdit->x();
  AutoCorrectList->setColumnWidth(0, first);
  AutoCorrectList->setColumnWidth(1, AutoCorrectList->viewport()->width() - first);
}
