// The spell dialog's life cycle during a run: creation, placement beside the selected word,
// the hooks that hear the user leave and come back, closing and the end message.
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/desktop/desktop.h"
#include "spell/checker/dialoghooks.h"
#include "spell/checker/dialogplacement.h"
#include "spell/dialogs/dialogctrl.h"
#include "spell/parsers/controlparser.h"
#include "spell/support/formplacement.h"

namespace {

// The whole screen, not just the part free of taskbars. With no screen at all the rectangle is
// empty.
QRect MonitorOf(const QWidget* form) {
  const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

}  // namespace

TDialogHooks::TDialogHooks(TSpellCheckerBase* checker, QObject* form)
    : checker_(checker), form_(form) {
  form->installEventFilter(this);
}

TDialogHooks::~TDialogHooks() {
  // form_ is a QPointer, so it is null here when the form was destroyed first.
  if (form_) form_->removeEventFilter(this);
}

// Runs before the form handles the event itself, and returns false throughout so that the form
// still receives it.
bool TDialogHooks::eventFilter(QObject* watched, QEvent* event) {
  if (watched != form_) return false;
  switch (event->type()) {
    case QEvent::Show:
      checker_->DialogShowHook();
      break;
    case QEvent::WindowActivate:
      checker_->DialogActivateHook();
      break;
    case QEvent::WindowDeactivate:
      checker_->DialogDeactivateHook();
      break;
    case QEvent::Destroy:
      form_ = nullptr;
      break;
    default:
      break;
  }
  return false;
}

// Returns null both for no form and for a form without a TConfigurationDialogCtrl among its
// children; callers then go on without a control.
TConfigurationDialogCtrl* TSpellCheckerBase::ConnectDialogControl(QWidget* form,
                                                                  TCustomDictionary* dictionary) {
  auto* control = form ? form->findChild<TConfigurationDialogCtrl*>() : nullptr;
  if (!control) return nullptr;
  control->Attach(this);
  control->SetCustomDictionary(dictionary);
  return control;
}

// Creates, places and shows the dialog when it is not up yet. While dialogShown_ stays set, a
// further call only keeps the dialog off the current selection.
void TSpellCheckerBase::ShowSpellDialog() {
  if (uiType == suiSilent) return;
  if (!dialogForm_) dialogCtrl_ = nullptr;  // the form went with its owner
  if (!dialogCtrl_) {
    dialogDeactivated_ = false;
    if (!dialogForm_) {
      QWidget* form = nullptr;
      // With a handler the application makes the form, and may leave it null; the last argument is
      // true to create and false to release (DropDialogForm).
      if (onCreateSpellDialog)
        onCreateSpellDialog(this, form, true);
      else
        form = CreateSpellDialog();
      dialogForm_ = form;
    }
    if (dialogForm_) dialogCtrl_ = ConnectDialogControl(dialogForm_, nullptr);
  }
  bool shownNow = false;
  if (!dialogShown_) {
    // Set before the handler and the showing, so that a nested call does not place and show the
    // dialog a second time.
    dialogShown_ = true;
    if (onSpellDialogShow) onSpellDialogShow(this);
    PositionDialog();
    if (dialogForm_) {
      // A modeless form is shown before the hooks exist, so this first Show event does not reach
      // them. A modal one waits until the end of the method.
      if (!dialogShowModal) dialogForm_->show();
      dialogHooks_ = std::make_unique<TDialogHooks>(this, dialogForm_);
      shownNow = true;
    }
  }
  KeepDialogOffSelection();
  // Showing a modal form comes last because its Show event reaches DialogShowHook from within
  // show(), which continues the check or prompts the word; by then the dialog must be in place.
  // The modality is set before show(), since Qt does not apply it to a window already visible.
  if (dialogShowModal && shownNow) {
    dialogForm_->setWindowModality(Qt::ApplicationModal);
    dialogForm_->show();
  }
}

// Lets go of the form in a fixed order: hooks off, control detached, members cleared, and only
// then the form handed back, so a handler that calls into the checker no longer finds it.
void TSpellCheckerBase::DropDialogForm() {
  dialogHooks_.reset();
  QWidget* form = dialogForm_.data();
  if (form && dialogCtrl_) dialogCtrl_->Detach();  // the form may outlive this checker
  dialogForm_ = nullptr;
  dialogCtrl_ = nullptr;
  if (!form) return;
  if (onCreateSpellDialog)
    onCreateSpellDialog(this, form, false);
  else
    form->deleteLater();
}

void TSpellCheckerBase::CloseSpellDialog() {
  if (!dialogForm_) return;
  // Saved before the early return below, so the position is kept even when the dialog stays open.
  if (dialogInitialPos == ipLastUserPos) {
    config_->SetDialogX(dialogForm_->x());
    config_->SetDialogY(dialogForm_->y());
  }
  // A modeless dialog stays up after the run unless closeDialogAtEnd_ is set; a modal one is
  // closed in either case.
  if (!closeDialogAtEnd_ && !dialogShowModal) return;
  dialogShown_ = false;
  // The hooks go before hide(), so that hiding is not reported as the user leaving the dialog.
  dialogHooks_.reset();
  dialogForm_->hide();
  if (onSpellDialogHide) onSpellDialogHide(this);
  DropDialogForm();
}

void TSpellCheckerBase::PositionDialog() {
  if (!dialogForm_) return;
  QWidget* form = dialogForm_;
  const QRect monitor = MonitorOf(form);
  auto centre = [&] {
    // Centres the frame, title bar included, because move() also places the frame's corner.
    QRect frame = form->frameGeometry();
    frame.moveCenter(monitor.center());
    form->move(frame.topLeft());
  };
  switch (dialogInitialPos) {
    case ipScreenCenter:
    case ipDesktopCenter:
      centre();
      break;
    case ipUnderSelection:
      if (!dialogShowImmediate) PlaceDialogBySelection(true, true);
      break;
    case ipAvoidControl:
      PlaceDialogByControl();
      break;
    case ipUserDefined:
      if (onPositionDialog) onPositionDialog(this);
      break;
    case ipLastUserPos:
      // An X of -1 stands for no saved position, and the dialog then goes by the control. A saved
      // one is clamped, as the monitor may have changed since.
      if (config_->DialogX() == -1)
        PlaceDialogByControl();
      else
        ClampFormToMonitor(form, config_->DialogX(), config_->DialogY());
      break;
    case ipIgnore:
      break;
  }
}

void TSpellCheckerBase::KeepDialogOffSelection() {
  if (!dialogForm_ || !parser_) return;
  QRect selection = parser_->GetWordScreenRect();
  // NoWindowRect means the word has no place on the screen, so there is nothing to avoid and the
  // dialog stays put.
  if (selection == TControlParser::NoWindowRect()) return;
  dialogForm_->move(KeepOffSelection(MonitorOf(dialogForm_), dialogForm_->frameGeometry(),
                                     selection, dialogSelectionAvoid));
}

void TSpellCheckerBase::PlaceDialogBySelection(bool horizontal, bool vertical) {
  if (!dialogForm_ || !parser_) return;
  PlaceFormBesideRect(dialogForm_, parser_->GetWordScreenRect(), horizontal, vertical);
}

// Tries the sides of the control first. When none has room, dialogShowImmediate centres the dialog
// on the control; otherwise it goes beside the selected word and is then clamped to the monitor.
void TSpellCheckerBase::PlaceDialogByControl() {
  if (!dialogForm_ || !parser_) return;
  QPoint place;
  if (PlaceByControl(MonitorOf(dialogForm_), dialogForm_->frameGeometry().size(),
                     parser_->GetControlScreenRect(), dialogShowImmediate, place)) {
    dialogForm_->move(place);
    return;
  }
  PlaceDialogBySelection(true, true);
  ClampFormToMonitor(dialogForm_, dialogForm_->x(), dialogForm_->y());
}

// The dialog's control and the onPromptWord handler both get the word, so a run without a dialog
// can still be served by the handler.
void TSpellCheckerBase::PromptCurrentWord() {
  ChoosePrimaryDictionary();
  if (dialogCtrl_ && dialogForm_) dialogCtrl_->PromptWord(currentWord_, repeatedPrompt_);
  if (onPromptWord) onPromptWord(this, currentWord_, repeatedPrompt_);
}

void TSpellCheckerBase::ShowEndMessage() {
  if (uiType != suiDialog || groupOpen_) return;
  bool show = endMessage == emAlways || (endMessage == emExceptCancel && !cancelled_) ||
              (endMessage == emNoDialog && dialogShown_);
  if (!show) return;
  // Only hidden here; releasing the form is left to CloseSpellDialog.
  if (closeDialogAtEnd_ && dialogForm_) dialogForm_->hide();
  // A handler replaces the built-in message box altogether.
  if (onShowEndMessage) return onShowEndMessage(this);
  std::string text = UIString(lsEndMessage);
  if (endMessageWordCount)
    text += "\r\n\r\n" + UIString(lsWordsChecked) + " " + std::to_string(wordsChecked_);
  desktop::Get().Message(text, UIString(lsSpelling), desktop::Icon::Information, desktop::mbOK, 0);
}

// Only a modal run is driven from the Show event; a modeless one returns at once and goes on
// through its callers.
void TSpellCheckerBase::DialogShowHook() {
  if (!dialogShowModal) return;
  if (dialogShowImmediate)
    ContinueCheck();
  else
    PromptCurrentWord();
}

// The flag lets one deactivation through until the dialog is activated again, so repeated events
// tell the handler once.
void TSpellCheckerBase::DialogDeactivateHook() {
  if (dialogDeactivated_) return;
  dialogDeactivated_ = true;
  if (onDialogDeactivate) onDialogDeactivate(this);
}

void TSpellCheckerBase::DialogActivateHook() {
  // The activation that comes with the first showing has no deactivation before it, so it does not
  // resume the check.
  if (!dialogDeactivated_) return;
  // Cleared before the handler and ResumeCheck, so an activation they cause does not resume a
  // second time.
  dialogDeactivated_ = false;
  if (onDialogActivate) onDialogActivate(this);
  ResumeCheck();
}

// ---- launchers: the base only tells ----

void TSpellCheckerBase::ShowConfigDialog(QWidget* owner) {
  // Without a handler the request has no effect, and the same goes for the launchers below.
  if (onShowConfigDialog) onShowConfigDialog(this, owner);
}

void TSpellCheckerBase::ShowCustomDictionariesDialog(QWidget* owner) {
  if (onShowCustomDictionariesDialog) onShowCustomDictionariesDialog(this, owner);
}

void TSpellCheckerBase::ShowEditCustomDictionaryDialog(QWidget* owner,
                                                       TCustomDictionary* dictionary) {
  if (onShowEditCustomDictionaryDialog) onShowEditCustomDictionaryDialog(this, owner, dictionary);
}

void TSpellCheckerBase::ShowAddDictionaryDir(QWidget* owner) {
  if (onShowAddDictionaryDir) onShowAddDictionaryDir(this, owner);
}
