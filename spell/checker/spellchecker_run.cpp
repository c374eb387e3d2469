// The check run: the word loop, the dialog's commands, undo, multi-part runs and word counting.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <memory>

#include "platform/desktop/desktop.h"
#include "spell/checker/spellcheckerbase.h"
#include "spell/parsers/stringparser.h"
#include "spell/parsers/widgetparser.h"

namespace {

// Walks a parser's text word by word and stops at the first word that needs the user. CheckParser
// sets up the state and ContinueCheck runs the loop; when a prompt is due the loop returns, and
// the dialog's commands act on currentWord_ and call ContinueCheck to go on. CompleteCheck ends
// the run for finished and cancelled checks alike. Groups join several runs into one, sharing the
// word count and the dialog. Counting uses a tokenizer of its own and does not touch the running
// check's engine.
constexpr int kHourglassDelayMs = 1000;

// The hourglass after a second without a prompt; put back on every way out.
class THourglass {
 public:
  explicit THourglass(bool enabled) : enabled_(enabled) { timer_.start(); }
  ~THourglass() { Restore(); }
  void Tick() {
    // qApp is null when there is no application object, and then there is no cursor to set. on_
    // keeps the cursor from being set twice.
    if (enabled_ && !on_ && timer_.elapsed() > kHourglassDelayMs && qApp) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      on_ = true;
    }
  }
  void Restore() {
    // Qt stacks override cursors, so a restore without a matching set would remove somebody
    // else's.
    if (!on_) return;
    QGuiApplication::restoreOverrideCursor();
    on_ = false;
  }

 private:
  bool enabled_;
  bool on_ = false;
  QElapsedTimer timer_;
};

}  // namespace

void TSpellCheckerBase::FreeParser() {
  TControlParser* parser = parser_;
  // The field is cleared before the object is deleted, so code called from the destructor cannot
  // reach it through parser_.
  parser_ = nullptr;
  if (ownsParser_) delete parser;
}

void TSpellCheckerBase::CheckParser(TControlParser* parser, TSpellCheckScope scope) {
  // Refused while a check is running, and for the later parts of a cancelled group. An owned
  // parser was handed over for good, so it is deleted here, unless it is the one in use.
  if (checking_ || (groupOpen_ && cancelled_)) {
    if (ownsParser_ && parser != parser_) delete parser;
    return;
  }
  if (scope == chkSelectionThenRest) return CheckSelectionThenRest(parser);
  changeMade_ = false;
  checking_ = true;
  cancelled_ = false;
  config_->EnsureLoaded();
  EnsureDictionariesReady();
  parser_ = parser;
  parser->GetCursorPosition(startX_, startY_);
  previousWord_.clear();
  repeatedPrompt_ = false;
  engine_->Initialize(parser, scope);
  undo_.clear();
  // Inside a group the counters run on from part to part; BeginCheckGroup has set them.
  if (!groupOpen_) {
    wordsChecked_ = 0;
    primaryCountdown_ = 100;
  }
  if (dialogShowImmediate) ShowSpellDialog();
  ChoosePrimaryDictionary();
  if (!(dialogShowImmediate && dialogShowModal)) ContinueCheck();
  if (synchronousCheck) {
    // Events are handled until CompleteCheck clears checking_. CheckSelectionThenRest needs this,
    // because it moves the parser between its parts.
    QEventLoop loop;
    while (checking_) loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  }
}

void TSpellCheckerBase::ContinueCheck() {
  if (!checking_ || !parser_) return;
  THourglass hourglass(useHourglassCursor);
  for (;;) {
    std::string word = engine_->NextWord();
    currentWord_ = word;
    if (word.empty()) {
      // The normal cursor comes back before the end message can appear.
      hourglass.Restore();
      CompleteCheck();
      return;
    }
    ++wordsChecked_;
    // Reaches zero at the hundredth word and then stays there, so the choice is made once more
    // after the start, with text to go by.
    if (primaryCountdown_ > 0 && --primaryCountdown_ == 0) ChoosePrimaryDictionary();

    // Stands unless a test below finds otherwise: a word that is not correct, has no replacement
    // and is not excluded is prompted as denied.
    TWordCheckType verdict = wcDenied;
    std::string replacement;
    if (IsWordCorrect(word)) {
      verdict = wcAccepted;
      if (useAutoCorrectFirst && FindAutoCorrection(word, replacement))
        verdict = wcCorrected;
      else if (repeated_ && previousWord_ == word && IsRepeatAfterBlank(word, parser_))
        verdict = wcRepeated;
      // Moves on only for correct words. A repetition therefore needs a correct word that equals
      // the last correct one, and IsRepeatAfterBlank to confirm it in the text.
      previousWord_ = word;
    } else if (FindAutoCorrection(word, replacement)) {
      verdict = wcCorrected;
    } else if (useExcludeWords) {
      std::string variant;
      ApplyAllowedCases(word, variant);
      if (IsWordExcluded(word) || IsWordExcluded(variant)) verdict = wcExcluded;
    }
    if (onWordCheck) onWordCheck(this, word, verdict, replacement);

    if (verdict == wcCorrected) {
      parser_->SelectWord(static_cast<int>(word.size()));
      // Recorded before the text changes, while the position and currentWord_ still describe the
      // old word. The automatic mark lets UndoLastAction pass through it to the user's own last
      // action.
      RecordUndo(saChange, replacement, true);
      ReplaceCurrentWord(replacement, 2);
    }
    hourglass.Tick();
    if (verdict == wcAccepted || verdict == wcCorrected) continue;

    hourglass.Restore();
    repeatedPrompt_ = verdict == wcRepeated;
    // Both words are treated as one selection: for "the the" the length grows from 3 to 7, the
    // blank included.
    if (repeatedPrompt_) currentWord_ = word + " " + word;
    parser_->SelectWord(static_cast<int>(currentWord_.size()));
    parser_->CenterSelection();
    ShowSpellDialog();
    // Events handled while the dialog is shown may have ended the check, so the flag is read
    // again.
    if (checking_) PromptCurrentWord();
    return;
  }
}

void TSpellCheckerBase::CompleteCheck() {
  if (onCompleteCheck) onCompleteCheck(this);
  ShowEndMessage();
  // After a cancel the cursor stays where the check stopped. The parser is needed here, so it is
  // freed only afterwards.
  if (!cancelled_ && parser_) {
    if (endCursorPosition == epHome)
      parser_->SetPosition(0, 0, TControlParser::pkCursor);
    else if (endCursorPosition == epOriginal)
      parser_->SetPosition(startX_, startY_, TControlParser::pkCursor);
    parser_->SelectWord(0);
  }
  FreeParser();
  CloseSpellDialog();
  undo_.clear();
  // Must come before ReleaseDictionaries, which does nothing while a check is marked as running.
  checking_ = false;
  ReleaseDictionaries();
}

void TSpellCheckerBase::StopCheck(bool cancelled) {
  if (!checking_) return;
  cancelled_ = cancelled;
  CompleteCheck();
}

// ---- parser steps ----

void TSpellCheckerBase::ReplaceCurrentWord(const std::string& replacement, int state) {
  // onBeforeChange fires once in a check, just ahead of the first change, and not at all if the
  // text stays untouched.
  if (!changeMade_) {
    changeMade_ = true;
    if (onBeforeChange) onBeforeChange(this);
  }
  if (onParserReplaceWord) onParserReplaceWord(this, true, replacement, state);
  parser_->ReplaceWord(replacement, state);
  if (onParserReplaceWord) onParserReplaceWord(this, false, replacement, state);
}

void TSpellCheckerBase::SkipCurrentWord(int state) {
  // The handler and the listeners are called twice, before and after the parser moves on; the
  // handler's flag tells the two apart.
  if (onParserIgnoreWord) onParserIgnoreWord(this, true, state);
  skippedWordListeners.Notify(this);
  parser_->IgnoreWord(state);
  if (onParserIgnoreWord) onParserIgnoreWord(this, false, state);
  skippedWordListeners.Notify(this);
}

// The state is 0 when a record is made, 1 before it is undone and 2 afterwards. The handler goes
// first, then the parser, if there is one.
void TSpellCheckerBase::ReportUndo(int undoState, TSpellAction action, int& data) {
  if (onParserUndoLast) onParserUndoLast(this, undoState, action, data);
  if (parser_) parser_->UndoLast(undoState, action, data);
}

void TSpellCheckerBase::RecordUndo(TSpellAction action, const std::string& replacement,
                                   bool automatic) {
  // A maxUndo of 0 turns undo off and -1 lifts the limit. With 3, a fourth record pushes out the
  // oldest.
  if (!parser_ || maxUndo == 0) return;
  TSpellUndo record;
  parser_->GetPosition(record.x, record.y);
  record.word = currentWord_;
  record.replacement = replacement;
  record.action = action;
  record.automatic = automatic;
  undo_.push_back(record);
  // Passes the stored record's own data, so what the parser writes there comes back when the
  // record is undone.
  ReportUndo(0, action, undo_.back().data);
  while (maxUndo != -1 && static_cast<int>(undo_.size()) > maxUndo) undo_.erase(undo_.begin());
}

// With a record at column 10 and the replacement "their", the position moves to 15, five
// characters are selected and the old word is put back. The position then returns to 10, so the
// check goes on from there.
void TSpellCheckerBase::TakeBackChange(const TSpellUndo& record, int state) {
  int length = static_cast<int>(record.replacement.size());
  parser_->SetPosition(record.x + length, record.y, TControlParser::pkCursor);
  parser_->SelectWord(length);
  ReplaceCurrentWord(record.word, state);
  parser_->SetPosition(record.x, record.y, TControlParser::pkCursor);
}

void TSpellCheckerBase::UndoLastAction() {
  // Goes back through automatic corrections until one of the user's own actions is undone. After a
  // change followed by two auto-corrections, a single undo takes back all three.
  while (!undo_.empty() && parser_) {
    TSpellUndo record = undo_.back();
    ReportUndo(1, record.action, record.data);
    switch (record.action) {
      case saIgnore:
        parser_->SetPosition(record.x, record.y, TControlParser::pkCursor);
        break;
      case saIgnoreAll:
        // The word must leave the list too, or the check would accept it again without a prompt.
        internalList_.RemoveIgnore(record.word);
        parser_->SetPosition(record.x, record.y, TControlParser::pkCursor);
        break;
      case saChange:
        TakeBackChange(record, 3);
        break;
      case saChangeAll:
        internalList_.RemoveAutoCorrect(record.word);
        TakeBackChange(record, 4);
        break;
      case saAdd:
        if (activeCustom_) activeCustom_->RemoveIgnore(record.word);
        parser_->SetPosition(record.x, record.y, TControlParser::pkCursor);
        break;
      case saAutoCorrect:
        if (activeCustom_) activeCustom_->RemoveAutoCorrect(record.word);
        internalList_.RemoveAutoCorrect(record.word);
        TakeBackChange(record, 5);
        break;
    }
    undo_.pop_back();
    ReportUndo(2, record.action, record.data);
    if (!record.automatic) return;
  }
}

// ---- dialog commands ----

void TSpellCheckerBase::IgnoreCommand() {
  if (!checking_) return;
  // The record comes before the skip, because it has to hold the position the word was prompted
  // at.
  RecordUndo(saIgnore);
  SkipCurrentWord(10);
  ContinueCheck();
}

void TSpellCheckerBase::IgnoreAllCommand() {
  // In a repeated-word prompt currentWord_ is the pair, such as "the the", which must not get into
  // a word list. The other word commands refuse it for the same reason.
  if (!checking_ || repeatedPrompt_) return;
  RecordUndo(saIgnoreAll);
  internalList_.AddIgnore(currentWord_);
  SkipCurrentWord(11);
  ContinueCheck();
}

void TSpellCheckerBase::ChangeCommand(const std::string& text) {
  if (!checking_ || repeatedPrompt_) return;
  RecordUndo(saChange, text);
  ReplaceCurrentWord(text, 0);
  if (recheckReplacedWords) {
    int x = 0, y = 0;
    parser_->GetPosition(x, y);
    // Steps back over the new text, so that the next word read is the replacement itself. The
    // limit at 0 keeps the column from going negative.
    parser_->SetPosition(std::max(0, x - static_cast<int>(text.size())), y,
                         TControlParser::pkCursor);
  }
  LearnReplacement(currentWord_, text);
  ContinueCheck();
}

void TSpellCheckerBase::ChangeAllCommand(const std::string& text) {
  if (!checking_ || repeatedPrompt_) return;
  RecordUndo(saChangeAll, text);
  // Kept in the internal list, which ReleaseDictionaries does not save; AutoCorrectCommand stores
  // its pair in the active custom dictionary.
  internalList_.AddAutoCorrect(currentWord_, text);
  ReplaceCurrentWord(text, 1);
  LearnReplacement(currentWord_, text);
  ContinueCheck();
}

void TSpellCheckerBase::AddCommand() {
  if (!checking_ || repeatedPrompt_) return;
  RecordUndo(saAdd);
  // Without an active custom dictionary the word is just skipped.
  if (activeCustom_) activeCustom_->AddIgnore(currentWord_);
  SkipCurrentWord(12);
  ContinueCheck();
}

void TSpellCheckerBase::AutoCorrectCommand(const std::string& text) {
  if (!checking_ || repeatedPrompt_) return;
  RecordUndo(saAutoCorrect, text);
  if (activeCustom_) activeCustom_->AddAutoCorrect(currentWord_, text);
  LearnReplacement(currentWord_, text);
  ReplaceCurrentWord(text, 2);
  ContinueCheck();
}

void TSpellCheckerBase::UndoCommand() {
  if (!checking_) return;
  if (CanUndo()) UndoLastAction();
  // Runs even when there was nothing to undo, so the dialog gets its next word either way.
  ContinueCheck();
}

void TSpellCheckerBase::IgnoreRepeatedCommand() { IgnoreCommand(); }

void TSpellCheckerBase::DeleteRepeatedCommand() {
  if (!checking_ || !repeatedPrompt_) return;
  RecordUndo(saChange, previousWord_);
  // The selected pair is replaced by the single word. It is recorded as a change, so undo puts the
  // pair back.
  ReplaceCurrentWord(previousWord_, 0);
  ContinueCheck();
}

void TSpellCheckerBase::CancelCommand() {
  if (!checking_) return;
  cancelled_ = true;
  CompleteCheck();
}

void TSpellCheckerBase::ResumeCheck() {
  if (!checking_ || !parser_) return;
  // The records hold text positions, which no longer fit if the text was edited during the pause.
  undo_.clear();
  int px = 0, py = 0, kx = 0, ky = 0;
  parser_->GetPosition(px, py);
  px = std::max(0, px - static_cast<int>(currentWord_.size()));
  parser_->GetCursorPosition(kx, ky);
  // Goes on from the earlier of the cursor and the last word's start. If "teh" ended at column 20
  // it began at 17: a cursor at 5 in the same line gives 5, one at 30 gives 17. Without this
  // setting the cursor alone decides.
  if (resumeFromLastPosition) {
    if (ky < py) {
      px = kx;
      py = ky;
    } else if (ky == py && kx < px) {
      px = kx;
    }
  } else {
    px = kx;
    py = ky;
  }
  engine_->MoveToWordStart(px, py);
  ContinueCheck();
}

// ---- other sources and multi-part runs ----

void TSpellCheckerBase::CheckString(std::string& text) {
  auto* parser = new TStringParser;
  parser->Initialize(&text);
  // An owned parser is freed by the check itself, so it is deleted here only when the checker does
  // not own parsers.
  bool owns = ownsParser_;
  CheckParser(parser, chkWholeText);
  if (!owns) delete parser;
}

void TSpellCheckerBase::CheckWinControl(QWidget* control, TSpellCheckScope scope) {
  auto* parser = new TWinAPIControlParser;
  parser->Initialize(control);
  bool owns = ownsParser_;
  CheckParser(parser, scope);
  if (!owns) delete parser;
}

void TSpellCheckerBase::CheckRichEdit(QWidget* control, TSpellCheckScope scope) {
  CheckWinControl(control, scope);
}

void TSpellCheckerBase::BeginCheckGroup() {
  wordsChecked_ = 0;
  primaryCountdown_ = 100;
  cancelled_ = false;
  groupOpen_ = true;
  // Both settings are saved and switched off, so that the dialog and the dictionaries stay open
  // between the parts; EndCheckGroup puts them back.
  groupSavedClose_ = closeDialogAtEnd_;
  groupSavedKeep_ = keepDictionariesActive_;
  closeDialogAtEnd_ = false;
  keepDictionariesActive_ = true;
}

void TSpellCheckerBase::EndCheckGroup() {
  if (!groupOpen_) return;
  groupOpen_ = false;
  // Switched on just for the group's single end message and the closing of the dialog, then the
  // saved setting returns.
  closeDialogAtEnd_ = true;
  ShowEndMessage();
  CloseDialog();
  closeDialogAtEnd_ = groupSavedClose_;
  // Goes through the setter, because a saved false must also release the dictionaries the group
  // kept active.
  SetKeepDictionariesActive(groupSavedKeep_);
}

void TSpellCheckerBase::CheckSelectionThenRest(TControlParser* parser) {
  bool savedSync = synchronousCheck, savedOwns = ownsParser_;
  // The parts must finish in order and share one parser, so the run is made synchronous and
  // ownership is suspended. Both are restored at the end, and an owned parser is then deleted
  // here.
  synchronousCheck = true;
  ownsParser_ = false;
  BeginCheckGroup();
  int sx = 0, sy = 0, ex = 0, ey = 0;
  parser->GetSelectionPosition(sx, sy, ex, ey);
  // Without a selection the text is checked from the caret to the end, then from the start to the
  // old caret. If the first part is cancelled, CheckParser refuses the second.
  if (sx == ex && sy == ey) {
    int cx = 0, cy = 0;
    parser->GetCursorPosition(cx, cy);
    CheckParser(parser, chkFromCaret);
    parser->SetPosition(0, 0, TControlParser::pkCursor);
    parser->SetPosition(cx, cy, TControlParser::pkEndLimit);
    CheckParser(parser, chkPositioned);
  } else {
    CheckParser(parser, chkSelection);
    if (!cancelled_) {
      int answer =
          desktop::Get().Message(UIString(lsEndSelectionMessage), UIString(lsSpelling),
                                 desktop::Icon::Information, desktop::mbYes | desktop::mbNo, 0);
      if (answer == desktop::mrYes) {
        // The rest comes in two parts: from the end of the selection on, with the largest int as a
        // limit no text reaches, and then from the start up to the selection.
        parser->SetPosition(ex, ey, TControlParser::pkCursor);
        parser->SetPosition(2147483647, 2147483647, TControlParser::pkEndLimit);
        CheckParser(parser, chkPositioned);
        parser->SetPosition(0, 0, TControlParser::pkCursor);
        parser->SetPosition(sx, sy, TControlParser::pkEndLimit);
        CheckParser(parser, chkPositioned);
      } else {
        // Declining the rest counts as a cancel for the whole group.
        cancelled_ = true;
      }
    }
  }
  EndCheckGroup();
  synchronousCheck = savedSync;
  ownsParser_ = savedOwns;
  if (savedOwns) delete parser;
}

// ---- counting ----

void TSpellCheckerBase::CountWords(TControlParser* parser, TSpellCheckScope scope, bool checkWords,
                                   bool stopAtFirstError, bool& hasErrors, int& errors,
                                   int& words) {
  // An owned parser goes however the count ends, also for a scope that counts nothing.
  const std::unique_ptr<TControlParser> owned(ownsParser_ ? parser : nullptr);
  words = errors = 0;
  hasErrors = false;
  // Other scopes return zero words and no errors.
  if (scope != chkSelection && scope != chkWholeText) return;
  config_->EnsureLoaded();
  EnsureDictionariesReady();
  int cx = 0, cy = 0;
  parser->GetCursorPosition(cx, cy);
  // Takes over the running engine's handlers, so that words are split by the same rules.
  TMainParsingEngine tokenizer;
  tokenizer.onCharacter = engine_->onCharacter;
  tokenizer.onWord = engine_->onWord;
  tokenizer.Initialize(parser, scope);
  THourglass hourglass(useHourglassCursor);
  std::string previous;
  for (std::string word = tokenizer.NextWord(); !word.empty(); word = tokenizer.NextWord()) {
    ++words;
    if (checkWords) {
      if (!IsWordCorrect(word)) {
        ++errors;
      } else {
        // A repeated word counts as one error, as it would give one prompt in a check.
        if (repeated_ && word == previous && IsRepeatAfterBlank(word, parser)) ++errors;
        previous = word;
      }
    }
    hourglass.Tick();
    // The word count then covers the text only as far as the first error.
    if (stopAtFirstError && errors > 0) break;
  }
  // Counting moves the parser's position, so the cursor is placed by the same setting as after a
  // check.
  if (endCursorPosition == epHome)
    parser->SetPosition(0, 0, TControlParser::pkCursor);
  else if (endCursorPosition == epOriginal)
    parser->SetPosition(cx, cy, TControlParser::pkCursor);
  parser->SelectWord(0);
  hasErrors = errors > 0;
}

int TSpellCheckerBase::CountParserWords(TControlParser* parser, TSpellCheckScope scope) {
  bool hasErrors = false;
  int errors = 0, words = 0;
  CountWords(parser, scope, false, false, hasErrors, errors, words);
  return words;
}

int TSpellCheckerBase::CountStringWords(const std::string& text) {
  // The parser takes a pointer to a string it may change, so it works on a copy and the caller's
  // text stays as it is.
  std::string copy = text;
  auto* parser = new TStringParser;
  parser->Initialize(&copy);
  // CountWords frees the parser when the checker owns it; otherwise it is deleted below.
  bool owns = ownsParser_;
  int words = CountParserWords(parser, chkWholeText);
  if (!owns) delete parser;
  return words;
}

int TSpellCheckerBase::CountControlWords(QWidget* control, TSpellCheckScope scope) {
  auto* parser = new TWinAPIControlParser;
  parser->Initialize(control);
  bool owns = ownsParser_;
  int words = CountParserWords(parser, scope);
  if (!owns) delete parser;
  return words;
}
