/*
 * Shows the word a check run has stopped at and turns the user's clicks into spell checker
 * commands. The checker is reached through control_, which calls back into ConfigurationAvailable
 * for captions and visible buttons and into PromptWord for a word to show. Two flags decide which
 * buttons are live: repeated_ marks a doubled word, where Change deletes instead of replacing, and
 * deactivated_ marks that another window is active. PromptWord respects both, so it can run while
 * the window is inactive without switching the commands on.
 */
#include "spell/dialogs/spelldialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/text/wintext.h"
#include "spell/dialogs/dialogctrl.h"
#include "spell/dialogs/dialogscale.h"

namespace {

QPushButton* Button(QWidget* parent, int left, int top, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(left, top, 85, 23);
  return button;
}

}  // namespace

TSpellDialog::TSpellDialog(QWidget* owner)
    : QDialog(owner), control_(new TConfigurationDialogCtrl(this)) {
  setFixedSize(432, 167);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  NotFoundText = new QLabel(this);
  NotFoundText->move(8, 8);
  NotFoundEdit = new QLineEdit(this);
  NotFoundEdit->setObjectName("NotFoundEdit");
  NotFoundEdit->setGeometry(104, 8, 140, 21);
  NotFoundEdit->setReadOnly(true);
  // ClickFocus keeps the read-only word out of the Tab chain while still letting the mouse select
  // text in it.
  NotFoundEdit->setFocusPolicy(Qt::ClickFocus);
  NotFoundEdit->installEventFilter(this);
  NotFoundText->setBuddy(NotFoundEdit);
  ReplaceWithText = new QLabel(this);
  ReplaceWithText->move(8, 36);
  ReplaceWithEdit = new QLineEdit(this);
  ReplaceWithEdit->setObjectName("ReplaceWithEdit");
  ReplaceWithEdit->setGeometry(104, 35, 140, 21);
  ReplaceWithText->setBuddy(ReplaceWithEdit);
  SuggestionsText = new QLabel(this);
  SuggestionsText->move(8, 64);
  SuggestionsListbox = new QListWidget(this);
  SuggestionsListbox->setObjectName("SuggestionsListbox");
  SuggestionsListbox->setGeometry(104, 62, 140, 99);
  SuggestionsText->setBuddy(SuggestionsListbox);
  IgnoreButton = Button(this, 252, 8, "IgnoreButton");
  IgnoreAllButton = Button(this, 340, 8, "IgnoreAllButton");
  ChangeButton = Button(this, 252, 35, "ChangeButton");
  ChangeAllButton = Button(this, 340, 35, "ChangeAllButton");
  AddButton = Button(this, 252, 62, "AddButton");
  AutoCorrectButton = Button(this, 340, 62, "AutoCorrectButton");
  HelpButton = Button(this, 252, 138, "HelpButton");
  UndoButton = Button(this, 8, 111, "UndoButton");
  CancelButton = Button(this, 340, 138, "CancelButton");
  OptionsButton = Button(this, 8, 138, "OptionsButton");
  // Push buttons in a QDialog are auto-default, so Enter in an edit would press one of them; this
  // turns that off.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setTabOrder(ReplaceWithEdit, SuggestionsListbox);
  QWidget* order[] = {SuggestionsListbox, IgnoreButton, IgnoreAllButton,   ChangeButton,
                      ChangeAllButton,    AddButton,    AutoCorrectButton, HelpButton,
                      UndoButton,         CancelButton, OptionsButton};
  // setTabOrder links just two widgets, so the chain is laid pair by pair, each call starting from
  // the widget where the previous one ended.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  auto c = control_;
  connect(IgnoreButton, &QPushButton::clicked, this, [this, c] {
    c->Do([this](TSpellCheckerBase& s) {
      // repeated_ is read at the click, not when the lambda is made, because the same button
      // serves both kinds of prompt.
      repeated_ ? s.IgnoreRepeatedCommand() : s.IgnoreCommand();
    });
  });
  connect(IgnoreAllButton, &QPushButton::clicked, this,
          [c] { c->Do([](TSpellCheckerBase& s) { s.IgnoreAllCommand(); }); });
  connect(ChangeButton, &QPushButton::clicked, this, [this, c] {
    // The text is copied out before the command is sent, since a PromptWord call overwrites
    // ReplaceWithEdit.
    std::string text = Text();
    c->Do([&](TSpellCheckerBase& s) {
      repeated_ ? s.DeleteRepeatedCommand() : s.ChangeCommand(text);
    });
  });
  connect(ChangeAllButton, &QPushButton::clicked, this, [this, c] {
    std::string text = Text();
    c->Do([&](TSpellCheckerBase& s) { s.ChangeAllCommand(text); });
  });
  connect(AddButton, &QPushButton::clicked, this,
          [c] { c->Do([](TSpellCheckerBase& s) { s.AddCommand(); }); });
  connect(AutoCorrectButton, &QPushButton::clicked, this, [this, c] {
    std::string text = Text();
    c->Do([&](TSpellCheckerBase& s) { s.AutoCorrectCommand(text); });
  });
  connect(UndoButton, &QPushButton::clicked, this,
          [c] { c->Do([](TSpellCheckerBase& s) { s.UndoCommand(); }); });
  connect(CancelButton, &QPushButton::clicked, this,
          [c] { c->Do([](TSpellCheckerBase& s) { s.CancelCommand(); }); });
  connect(HelpButton, &QPushButton::clicked, this,
          [c] { c->ShowHelp(&TSpellCheckerBase::helpCtxSpellDialog); });
  connect(OptionsButton, &QPushButton::clicked, this, [this, c] {
    c->Do([this](TSpellCheckerBase& s) { s.ShowConfigDialog(this); });
    // The settings may have changed, so the same word is prompted again to refresh the suggestions
    // and buttons.
    PromptWord(wintext::FromQt(NotFoundEdit->text()), repeated_);
    activateWindow();
  });
  connect(SuggestionsListbox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ReplaceWithEdit->setText(item->text()); });
  connect(SuggestionsListbox, &QListWidget::itemDoubleClicked, this, [c](QListWidgetItem* item) {
    // PromptWord clears the list, which deletes its items, so the text is copied before the
    // command is sent.
    std::string text = wintext::FromQt(item->text());
    c->Do([&](TSpellCheckerBase& s) { s.ChangeCommand(text); });
  });
  connect(ReplaceWithEdit, &QLineEdit::textChanged, this, [this] { ReplaceWithEditChange(); });
  control_->onConfigurationAvailable = [this] { ConfigurationAvailable(); };
  control_->onPromptWord = [this](const std::string& word, bool repeated) {
    PromptWord(word, repeated);
  };
}

std::string TSpellDialog::Text() const { return wintext::FromQt(ReplaceWithEdit->text()); }

// Double-clicking the word copies it to the replacement field for editing. The event is still
// passed on, so the edit's own word selection works as usual.
bool TSpellDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == NotFoundEdit && event->type() == QEvent::MouseButtonDblClick)
    ReplaceWithEdit->setText(NotFoundEdit->text());
  return QDialog::eventFilter(watched, event);
}

void TSpellDialog::ConfigurationAvailable() {
  repeated_ = false;
  deactivated_ = false;
  const TConfigurationDialogCtrl& c = *control_;
  NotFoundText->setText(c.Caption(lsDlgNotFound));
  ReplaceWithText->setText(c.Caption(lsDlgReplaceWith));
  SuggestionsText->setText(c.Caption(lsDlgSuggestions));
  const std::pair<QPushButton*, TSpellLanguageString> texts[] = {
      {IgnoreButton, lsDlgIgnore},  {IgnoreAllButton, lsDlgIgnoreAll},
      {ChangeButton, lsDlgChange},  {ChangeAllButton, lsDlgChangeAll},
      {AddButton, lsDlgAdd},        {AutoCorrectButton, lsDlgAutoCorrect},
      {UndoButton, lsDlgUndo},      {CancelButton, lsDlgCancel},
      {OptionsButton, lsDlgOptions}};
  for (auto [button, id] : texts) button->setText(c.Caption(id));
  // The labels were placed with move() alone, so their size has to follow the new captions.
  for (QLabel* label : {NotFoundText, ReplaceWithText, SuggestionsText}) label->adjustSize();
  setWindowTitle(c.Caption(lsSpelling));
  const std::pair<QPushButton*, TSpellDialogCommand> shown[] = {{UndoButton, sdcUndo},
                                                                {OptionsButton, sdcOptions},
                                                                {IgnoreAllButton, sdcIgnoreAll},
                                                                {IgnoreButton, sdcIgnore},
                                                                {ChangeButton, sdcChange},
                                                                {ChangeAllButton, sdcChangeAll},
                                                                {AddButton, sdcAdd},
                                                                {AutoCorrectButton, sdcAutoCorrect},
                                                                {CancelButton, sdcCancel}};
  for (auto [button, command] : shown) button->setVisible(c.Visible(command));
  c.SetUpHelpButton(HelpButton, &TSpellCheckerBase::helpCtxSpellDialog);
  CancelButton->setEnabled(c.Enabled(sdcCancel));
  // Without Options, Undo drops from 111 to the free place at 138.
  if (!c.Visible(sdcOptions)) UndoButton->move(8, 138);
  ScaleToFont(this);
}

// Cancel and Help are left alone here, so losing activation does not switch them off. Add and
// AutoCorrect also need an active custom dictionary to write to.
void TSpellDialog::EnableCommands(bool e) {
  const TConfigurationDialogCtrl& c = *control_;
  bool custom = c.ActiveCustomDictionary() != nullptr;
  UndoButton->setEnabled(e && c.CanUndo() && c.Enabled(sdcUndo));
  OptionsButton->setEnabled(e && c.Enabled(sdcOptions));
  ReplaceWithEdit->setEnabled(e);
  SuggestionsListbox->setEnabled(e);
  IgnoreAllButton->setEnabled(e && c.Enabled(sdcIgnoreAll));
  IgnoreButton->setEnabled(e && c.Enabled(sdcIgnore));
  ChangeAllButton->setEnabled(e && c.Enabled(sdcChangeAll));
  ChangeButton->setEnabled(e && c.Enabled(sdcChange));
  AddButton->setEnabled(e && custom && c.Enabled(sdcAdd));
  AutoCorrectButton->setEnabled(e && custom && c.Enabled(sdcAutoCorrect));
}

// A repeated-word prompt offers Ignore, Change (as Delete) and Options only.
void TSpellDialog::ApplyRepeatedState() {
  const bool e = !deactivated_;
  // For a repeated word everything goes off first, then the three allowed commands are switched on
  // again one by one; in an inactive window they stay off too.
  EnableCommands(e && !repeated_);
  if (repeated_) {
    OptionsButton->setEnabled(e && control_->Enabled(sdcOptions));
    IgnoreButton->setEnabled(e && control_->Enabled(sdcIgnore));
    ChangeButton->setEnabled(e && control_->Enabled(sdcChange));
    NotFoundText->setText(control_->Caption(lsDlgRepeatedWord));
  } else {
    NotFoundText->setText(control_->Caption(lsDlgNotFound));
  }
  NotFoundText->adjustSize();
}

void TSpellDialog::PromptWord(const std::string& word, bool repeated) {
  const TConfigurationDialogCtrl& c = *control_;
  NotFoundEdit->setText(wintext::ToQt(word));
  SuggestionsListbox->clear();
  if (repeated != repeated_) {
    // The flag must be set before ApplyRepeatedState, which reads it, and before the replacement
    // text changes below, because ReplaceWithEditChange leaves the buttons alone while it is set.
    repeated_ = repeated;
    ApplyRepeatedState();
  }
  // While the user works elsewhere every command stays off; activation enables them.
  const bool e = !deactivated_;
  UndoButton->setEnabled(e && c.CanUndo() && c.Enabled(sdcUndo));
  if (repeated) {
    // For a doubled word the first half is one copy: "the the" has 7 bytes, 7 / 2 gives 3, and the
    // field shows "the".
    ReplaceWithEdit->setText(wintext::ToQt(word.substr(0, word.size() / 2)));
    return;
  }
  bool custom = c.ActiveCustomDictionary() != nullptr;
  AddButton->setEnabled(e && custom && c.Enabled(sdcAdd));
  AutoCorrectButton->setEnabled(e && custom && c.Enabled(sdcAutoCorrect));
  TSuggestionList suggestions;
  c.Do([&](TSpellCheckerBase& s) { s.Suggest(word, suggestions); });
  for (const TSuggestion& s : suggestions) SuggestionsListbox->addItem(wintext::ToQt(s.word));
  SuggestionsListbox->setEnabled(e && !suggestions.empty());
  if (!suggestions.empty()) {
    ReplaceWithEdit->setText(SuggestionsListbox->item(0)->text());
    SuggestionsListbox->setCurrentRow(0);
  } else {
    ReplaceWithEdit->clear();
    // clear() sends no textChanged when the field is already empty, so the update is called
    // directly to turn Change and Change All off.
    ReplaceWithEditChange();
    SuggestionsListbox->addItem(c.Caption(lsMnNoSuggestions));
  }
}

// In a repeated prompt Change deletes and needs no text, and in an inactive window the commands
// stay off, so both cases leave the buttons as they are.
void TSpellDialog::ReplaceWithEditChange() {
  if (repeated_ || deactivated_) return;
  const TConfigurationDialogCtrl& c = *control_;
  bool text = !ReplaceWithEdit->text().isEmpty();
  ChangeAllButton->setEnabled(text && c.Enabled(sdcChangeAll));
  ChangeButton->setEnabled(text && c.Enabled(sdcChange));
  AutoCorrectButton->setEnabled(text && c.ActiveCustomDictionary() && c.Enabled(sdcAutoCorrect));
}

// deactivated_ makes only a real return to the window restore the buttons; an activation without
// an earlier loss changes nothing.
void TSpellDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (!isActiveWindow()) {
      deactivated_ = true;
      EnableCommands(false);
    } else if (deactivated_) {
      deactivated_ = false;
      ApplyRepeatedState();
      // ApplyRepeatedState enables the buttons without looking at the replacement text, so this
      // must come after it to turn Change off again when the field is empty.
      if (!repeated_) ReplaceWithEditChange();
    }
  }
  QDialog::changeEvent(event);
}

// QDialog::closeEvent would call reject(), which sends Cancel as well; not calling it here keeps
// the command from being sent twice.
void TSpellDialog::closeEvent(QCloseEvent* event) {
  control_->Do([](TSpellCheckerBase& s) { s.CancelCommand(); });
  event->accept();
}

// Escape ends up here. The base method is not called, so the dialog does not hide itself; it only
// sends the Cancel command to the checker.
void TSpellDialog::reject() {
  control_->Do([](TSpellCheckerBase& s) { s.CancelCommand(); });
}
