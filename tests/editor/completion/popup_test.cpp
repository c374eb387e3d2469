/*
 * Drives the completion popup through key events sent to whichever widget holds the focus, then
 * checks the editor text, the caret, the typed input and the list that is left. The usual path is
 * to load a line with the caret behind it, open the popup with Ctrl+Space, send keys, and compare
 * both sides, since keys that reach the popup must also change the editor. The remaining tests
 * cover opening by a timer, hints that leave the focus in the editor, and moving the proposal
 * between editors or destroying one while its popup is open.
 */
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/text/wintext.h"
#include "tests/editor/completion/popup_fixture.h"
#include "tests/support/test_env.h"

namespace {

class CompletionPopup : public PopupFixture {};

TEST_F(CompletionPopup, ShortcutShowsTheMatchingEntriesAndTakesTheKeys) {
  StartWith("<ta");
  CtrlSpace();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Focus(), &Popup());
  EXPECT_TRUE(edit.AlwaysShowCaret());
  // Of the fixture's four entries only "<table" begins with "<ta". The word starts at column 1
  // because "<" counts as part of it.
  ASSERT_EQ(Popup().ShownCount(), 1);
  EXPECT_EQ(Popup().ShownText(0), "<table");
  EXPECT_EQ(proposal.WordStartColumn(), 1);
}

TEST_F(CompletionPopup, EndCharactersCompleteEnterDoesNothing) {
  struct Row {
    QString typed;
    const char* text;
  };
  // Both characters are in the end-of-token string "> " set by the fixture. "<table" fills columns
  // 1 to 6 and the typed character column 7, so the caret ends at column 8 in both rows.
  for (const Row& row : {Row{" ", "<table "}, Row{">", "<table>"}}) {
    SCOPED_TRACE(row.text);
    StartWith("<ta");
    CtrlSpace();
    // Enter is not an end character here, so it must neither complete the word nor reach the
    // editor as a line break.
    Key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(State().text, "<ta");
    Type(row.typed);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(State().text, row.text);
    EXPECT_EQ(State().caret, (TBufferCoord{8, 1}));
    EXPECT_EQ(Focus(), &edit);
    EXPECT_FALSE(edit.AlwaysShowCaret());
    // Completion and the end character undo together with what the popup typed.
    edit.Undo();
    EXPECT_EQ(State().text, "<ta");
  }
}

TEST_F(CompletionPopup, EndCharacterWithoutEndCharCompletionKeepsTheWord) {
  // Leaves out scoEndCharCompletion, so ">" is typed behind "<ta" and the matching "<table" is not
  // inserted.
  proposal.SetOptions(scoAnsiStrings | scoLimitToMatchedText);
  StartWith("<ta");
  CtrlSpace();
  Type(">");
  EXPECT_EQ(State().text, "<ta>");
}

TEST_F(CompletionPopup, CompletionReplacesTheRestOfTheWord) {
  // The caret stands between "t" and "X". The input is only "<t", but the word being replaced runs
  // on to the blank, so "XYZ" goes and " end" stays.
  Load("<tXYZ end", {3, 1});
  CtrlSpace();
  ASSERT_TRUE(Shown());
  Key(Qt::Key_Tab, Qt::NoModifier);  // no Tab completion in this configuration
  EXPECT_TRUE(Shown());
  // The click lands on the first row, which is "<table" because "<a" does not match "<t".
  QTest::mouseDClick(&Popup(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 6));
  EXPECT_EQ(State().text, "<table end");
}

TEST_F(CompletionPopup, LettersLandInTheTextAroundThePopup) {
  StartWith("<ta");
  CtrlSpace(" ");  // the shortcut's own text is swallowed
  EXPECT_EQ(State().text, "<ta");
  Type("b");
  EXPECT_EQ(State().text, "<tab");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Popup().CurrentInput(), "<tab");
  Key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
  EXPECT_FALSE(Shown());
  // The popup is closed, so Focus() yields the editor again and "x" goes straight into the text.
  Type("x");
  EXPECT_EQ(State().text, "<tabx");

  StartWith("<t");
  CtrlSpace();  // a shortcut without text leaves nothing to swallow
  // A swallow request left over from the shortcut would eat the "y" that follows, and the text
  // would stay "<t".
  Key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
  Type("y");
  EXPECT_EQ(State().text, "<ty");
  EXPECT_FALSE(proposal.SwallowNextKey());
}

class CharactersAsSeenCompletion : public PopupFixture {};

// Letters beyond ASCII arrive as the keyboard layouts send them: the key code Qt gives the key
// (the capital's code point for Russian and Greek, Qt's Latin-1 keys for German) and the text.
// Each goes on with the input and narrows the open list, as an ASCII letter does; Backspace takes
// the last character the user sees, whole, from the input and from the text.
TEST_F(CharactersAsSeenCompletion, LettersOfEveryLayoutNarrowTheOpenList) {
  proposal.SetItemList({"<gras", "<grün", "<größe", "<жук", "<жёлтый", "<σοφία", "<café"});
  struct Typed {
    int key;
    const char* text;
    const char* input;  // after the key
    int shown;
  };
  // Each row is checked after its key. "<g" matches three entries, "<grö" only "<größe", and
  // deleting back to "<gr" brings all three back, so the list must widen as well as narrow. In the
  // last run the plain "e" and the "e" with U+0301 both match nothing, yet the popup stays open,
  // and a single Backspace removes letter and accent together, leaving "<caf".
  const std::vector<std::vector<Typed>> runs = {
      {{Qt::Key_G, "g", "<g", 3},
       {Qt::Key_R, "r", "<gr", 3},
       {Qt::Key_Odiaeresis, "ö", "<grö", 1},
       {Qt::Key_ssharp, "ß", "<größ", 1},
       {Qt::Key_Backspace, "\b", "<grö", 1},
       {Qt::Key_Backspace, "\b", "<gr", 3},
       {Qt::Key_Udiaeresis, "ü", "<grü", 1}},
      {{0x0416, "ж", "<ж", 2},
       {0x0401, "ё", "<жё", 1},
       {Qt::Key_Backspace, "\b", "<ж", 2},
       {0x0423, "у", "<жу", 1}},
      {{0x03A3, "σ", "<σ", 1}, {0x039F, "ο", "<σο", 1}},
      // A combining accent typed after its letter is one character with it.
      {{Qt::Key_C, "c", "<c", 1},
       {Qt::Key_A, "a", "<ca", 1},
       {Qt::Key_F, "f", "<caf", 1},
       {Qt::Key_E, "e", "<cafe", 0},
       {0, "\u0301", "<cafe\u0301", 0},
       {Qt::Key_Backspace, "\b", "<caf", 1}},
  };
  for (const std::vector<Typed>& run : runs) {
    StartWith("<");
    CtrlSpace();
    ASSERT_TRUE(Shown());
    for (const Typed& typed : run) {
      SCOPED_TRACE(typed.input);
      Key(typed.key, Qt::NoModifier, QString::fromUtf8(typed.text));
      ASSERT_TRUE(Shown());
      EXPECT_EQ(Popup().CurrentInput(), typed.input);
      // The line holds nothing but the word, so the editor text and the popup's input must be
      // equal after every key.
      EXPECT_EQ(State().text, typed.input);
      EXPECT_EQ(Popup().ShownCount(), typed.shown);
    }
    // Closes the popup so that the next run opens it afresh with Ctrl+Space.
    Key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
  }
}

// A character beyond ASCII that is no letter ends the word: it is typed and the list closes.
TEST_F(CharactersAsSeenCompletion, ASignBeyondAsciiIsTypedAndCancels) {
  StartWith("<ta");
  CtrlSpace();
  bool cancelled = false;
  proposal.OnCancelled = [&] { cancelled = true; };
  Key(0, Qt::NoModifier, QString::fromUtf8("«"));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(State().text, "<ta«");
}

TEST_F(CompletionPopup, BackspaceAndArrowsEditTheInput) {
  StartWith("<ta");
  CtrlSpace();
  Key(Qt::Key_Backspace, Qt::NoModifier, "\b");
  EXPECT_EQ(State().text, "<t");
  // "<t" matches "<table", "<tbody" and "<td", so Down has a second row to move to.
  EXPECT_EQ(Popup().ShownCount(), 3);
  Key(Qt::Key_Down);
  EXPECT_EQ(Popup().SelectedIndex(), 1);
  // Left shortens the input by moving the caret and deletes nothing. The "t" is still in the text,
  // which is why Right can take it back into the input.
  Key(Qt::Key_Left);
  EXPECT_EQ(Popup().CurrentInput(), "<");
  EXPECT_EQ(edit.CaretX(), 2);
  Key(Qt::Key_Right);
  EXPECT_EQ(Popup().CurrentInput(), "<t");
  // These two remove "t" and "<". An empty input keeps the popup open; only a further Backspace,
  // with nothing left to delete, closes it.
  Key(Qt::Key_Backspace, Qt::NoModifier, "\b");
  Key(Qt::Key_Backspace, Qt::NoModifier, "\b");
  EXPECT_TRUE(Shown());
  Key(Qt::Key_Backspace, Qt::NoModifier, "\b");
  EXPECT_FALSE(Shown());
  EXPECT_EQ(State().text, "");
}

TEST_F(CompletionPopup, WithoutLimitTheWholeListShowsWithTheMatchSelected) {
  // Without scoLimitToMatchedText the input only moves the selection. "<TA" selects index 1,
  // "<table", so the match ignores case.
  proposal.SetOptions(scoAnsiStrings | scoEndCharCompletion);
  StartWith("<TA");
  CtrlSpace();
  EXPECT_EQ(Popup().ShownCount(), 4);
  EXPECT_EQ(Popup().SelectedIndex(), 1);
}

TEST_F(CompletionPopup, CaretPastTheLineEndCompletesAtTheCaret) {
  // Lets the caret stand at column 6 of a line with two characters. The word then starts at the
  // caret and not at the line end, and the empty input matches all four entries.
  edit.SetOptions(edit.Options() | eoScrollPastEol);
  Load("ab", {6, 1});
  CtrlSpace();
  EXPECT_EQ(Popup().CurrentInput(), "");
  EXPECT_EQ(proposal.WordStartColumn(), 6);
  EXPECT_EQ(Popup().ShownCount(), 4);
}

TEST_F(CompletionPopup, TriggerCharacterAndPauseOpen) {
  // The timer object exists only while this option is set, as the last check of the test confirms.
  proposal.SetOptions(proposal.Options() | scoUseBuiltInTimer);
  proposal.SetTimerInterval(40);
  ASSERT_NE(proposal.Timer(), nullptr);
  StartWith("x ");
  Type("<");
  EXPECT_TRUE(proposal.Timer()->isActive());
  EXPECT_TRUE(testenv::WaitFor([&] { return Shown(); }));
  EXPECT_EQ(Popup().CurrentInput(), "<");
  Type("t");
  EXPECT_EQ(State().text, "x <t");
  Key(Qt::Key_Escape, Qt::NoModifier, "\x1b");

  proposal.SetTimerInterval(400);
  StartWith("x ");
  // "<" starts the timer and "t" follows well within its 400 ms, which must stop it, so the popup
  // stays closed.
  Type("<t");
  EXPECT_FALSE(proposal.Timer()->isActive());
  testenv::Wait(600);  // a timer started after the pause's would run out after it
  EXPECT_FALSE(Shown());

  proposal.SetOptions(proposal.Options() & ~scoUseBuiltInTimer);
  EXPECT_EQ(proposal.Timer(), nullptr);
}

TEST_F(CompletionPopup, TypingATriggerInThePopupReopensIt) {
  proposal.SetItemList({"<a", "<b", "<<x"});
  StartWith("<");
  CtrlSpace();
  // "<" is now an end character as well as the fixture's trigger. It no longer belongs to the
  // word, so the word starts at column 2 with empty input and the selected "<a" goes in behind the
  // existing "<". That gives "<<a", and the typed "<" makes it "<<a<".
  proposal.SetEndOfTokenChr("<> ");
  Key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
  CtrlSpace();
  Type("<");  // completes with the selected entry, types "<" and opens again
  EXPECT_TRUE(testenv::WaitFor([&] { return Shown(); }));
  EXPECT_EQ(State().text, "<<a<");
}

TEST_F(CompletionPopup, TabCompletesWhenAsked) {
  proposal.SetOptions(proposal.Options() | scoCompleteWithTab);
  // "<tb" leaves "<tbody" as the single match, so Tab has one possible result.
  StartWith("<tb");
  CtrlSpace();
  Key(Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_FALSE(Shown());
  EXPECT_EQ(State().text, "<tbody");
}

TEST_F(CompletionPopup, RefusedOrEmptyShowingsStayClosed) {
  StartWith("<ta");
  proposal.OnExecute = [](TCodeCompletionType, std::string&, int&, int&, bool& canExecute) {
    canExecute = false;
  };
  CtrlSpace();
  EXPECT_FALSE(Shown());
  // The refusal must be lifted first, or it would hide whether an empty list alone keeps the popup
  // closed.
  proposal.OnExecute = nullptr;
  proposal.ClearLists();
  CtrlSpace();
  EXPECT_FALSE(Shown());
}

TEST_F(CompletionPopup, HintsShowWithoutTheFocusAndCloseOnTheNextCommand) {
  proposal.SetDefaultType(ctParams);
  proposal.SetItemList({"left, top, width"});
  StartWith("f(");
  proposal.ActivateForEditor(&edit);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Focus(), &edit);
  EXPECT_FALSE(Popup().ScrollBar()->isVisible());
  Type("a");  // a parameter hint follows the caret
  EXPECT_TRUE(Shown());
  EXPECT_EQ(State().text, "f(a");
  // The focus never left the editor, so Escape is sent there and still has to close the hint.
  Key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
  EXPECT_FALSE(Shown());

  // Unlike ctParams, a ctHint popup closes on the first typed character, which still lands in the
  // text.
  proposal.SetDefaultType(ctHint);
  proposal.ActivateForEditor(&edit);
  ASSERT_TRUE(Shown());
  Type("b");
  EXPECT_FALSE(Shown());
  EXPECT_EQ(State().text, "f(ab");
}

TEST_F(CompletionPopup, ReadOnlyEditorGetsNoPopup) {
  StartWith("<ta");
  edit.SetReadOnly(true);
  CtrlSpace();
  EXPECT_FALSE(Shown());
}

TEST_F(CompletionPopup, EditorAndListSwitchBetweenShowings) {
  TCodeEdit other;
  other.resize(300, 200);
  other.show();
  // Detaching first unhooks the fixture's editor, so the count of one below stands for the new
  // editor alone.
  proposal.SetEditor(nullptr);
  proposal.ClearLists();
  proposal.SetItemList({"color", "cursor"});
  proposal.SetTriggerChars(":");
  proposal.SetEditor(&other);
  EXPECT_EQ(proposal.HookedEditorCount(), 1);

  StartWith("<ta");
  CtrlSpace();
  EXPECT_FALSE(Shown());

  other.Lines().SetTextStr("co");
  other.SetCaretXY({3, 1});
  other.activateWindow();
  // Focus() asks the application for its focus widget, so the second window must be active before
  // keys can reach it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  other.setFocus();
  CtrlSpace();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Popup().ShownText(0), "color");
  // The blank is still an end character after the switch, so it completes "co" to "color" and is
  // then typed.
  Type(" ");
  EXPECT_EQ(other.GetText(), "color ");
}

TEST_F(CompletionPopup, RemovedEditorClosesThePopup) {
  auto other = std::make_unique<TCodeEdit>();
  other->show();
  proposal.SetEditor(other.get());
  other->Lines().SetTextStr("<");
  other->SetCaretXY({2, 1});
  proposal.ActivateForEditor(other.get());
  ASSERT_TRUE(Shown());
  // Destroying the editor while its popup is open must close the popup and clear both the editor
  // pointer and the hook, or the proposal would keep a dangling reference.
  other.reset();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(proposal.Editor(), nullptr);
  EXPECT_EQ(proposal.HookedEditorCount(), 0);
}

}  // namespace
