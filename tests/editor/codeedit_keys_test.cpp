/*
 * Checks the way from a key press to an editor command, and the chains of key handlers. A Qt key
 * event is turned into a virtual key code and a shift state, and these are looked up in a table of
 * bindings; a list of expected strokes is sent down that path to reach each default binding. Other
 * tests work on the table itself, with shortcut values, two-key sequences, duplicates and copies,
 * or on command names and numbers. Each binding test fills a table of its own, so its edits stay
 * there. The handler test reads the order of calls from a log its listeners share.
 */
#include "editor/keys/keybindings.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <set>

#include "editor/keys/kbdhandler.h"
#include "platform/keys/keycodes.h"
#include "platform/keys/qtkeys.h"

namespace {

// A key as Qt reports it, which can differ from the key the binding is stored under, with the
// command it must lead to.
struct TQtStroke {
  int key;
  Qt::KeyboardModifiers modifiers;
  TCodeEditorCommand command;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
const Qt::KeyboardModifiers kAltShift = Qt::AltModifier | Qt::ShiftModifier;

// Every default binding as the key event Qt delivers for it (Shift+Tab arrives as Backtab,
// Ctrl+Shift+digit as the shifted symbol of a US keyboard).
std::vector<TQtStroke> DefaultStrokes() {
  // Rows stand for strokes, not commands, so a command with several bindings has several rows, as
  // ecCopy has for Ctrl+Insert and Ctrl+C. These 62 rows and the 20 added for the digits make up
  // the 82 default bindings.
  std::vector<TQtStroke> strokes = {
      {Qt::Key_Up, kNone, ecUp},
      {Qt::Key_Up, kShift, ecSelUp},
      {Qt::Key_Up, kCtrl, ecScrollUp},
      {Qt::Key_Down, kNone, ecDown},
      {Qt::Key_Down, kShift, ecSelDown},
      {Qt::Key_Down, kCtrl, ecScrollDown},
      {Qt::Key_Left, kNone, ecLeft},
      {Qt::Key_Left, kShift, ecSelLeft},
      {Qt::Key_Left, kCtrl, ecWordLeft},
      {Qt::Key_Left, kCtrlShift, ecSelWordLeft},
      {Qt::Key_Right, kNone, ecRight},
      {Qt::Key_Right, kShift, ecSelRight},
      {Qt::Key_Right, kCtrl, ecWordRight},
      {Qt::Key_Right, kCtrlShift, ecSelWordRight},
      {Qt::Key_PageDown, kNone, ecPageDown},
      {Qt::Key_PageDown, kShift, ecSelPageDown},
      {Qt::Key_PageDown, kCtrl, ecPageBottom},
      {Qt::Key_PageDown, kCtrlShift, ecSelPageBottom},
      {Qt::Key_PageUp, kNone, ecPageUp},
      {Qt::Key_PageUp, kShift, ecSelPageUp},
      {Qt::Key_PageUp, kCtrl, ecPageTop},
      {Qt::Key_PageUp, kCtrlShift, ecSelPageTop},
      {Qt::Key_Home, kNone, ecLineStart},
      {Qt::Key_Home, kShift, ecSelLineStart},
      {Qt::Key_Home, kCtrl, ecEditorTop},
      {Qt::Key_Home, kCtrlShift, ecSelEditorTop},
      {Qt::Key_End, kNone, ecLineEnd},
      {Qt::Key_End, kShift, ecSelLineEnd},
      {Qt::Key_End, kCtrl, ecEditorBottom},
      {Qt::Key_End, kCtrlShift, ecSelEditorBottom},
      {Qt::Key_Insert, kNone, ecToggleMode},
      {Qt::Key_Insert, kCtrl, ecCopy},
      {Qt::Key_Delete, kShift, ecCut},
      {Qt::Key_Insert, kShift, ecPaste},
      {Qt::Key_Delete, kNone, ecDeleteChar},
      {Qt::Key_Backspace, kNone, ecDeleteLastChar},
      {Qt::Key_Backspace, kShift, ecDeleteLastChar},
      {Qt::Key_Backspace, kCtrl, ecDeleteLastWord},
      {Qt::Key_Backspace, kAlt, ecUndo},
      {Qt::Key_Backspace, kAltShift, ecRedo},
      {Qt::Key_Return, kNone, ecLineBreak},
      {Qt::Key_Return, kShift, ecLineBreak},
      {Qt::Key_Tab, kNone, ecTab},
      {Qt::Key_Backtab, kShift, ecShiftTab},
      {Qt::Key_F1, kNone, ecContextHelp},
      {Qt::Key_A, kCtrl, ecSelectAll},
      {Qt::Key_C, kCtrl, ecCopy},
      {Qt::Key_V, kCtrl, ecPaste},
      {Qt::Key_X, kCtrl, ecCut},
      {Qt::Key_I, kCtrlShift, ecBlockIndent},
      {Qt::Key_U, kCtrlShift, ecBlockUnindent},
      {Qt::Key_M, kCtrl, ecLineBreak},
      {Qt::Key_N, kCtrl, ecInsertLine},
      {Qt::Key_T, kCtrl, ecDeleteWord},
      {Qt::Key_Y, kCtrl, ecDeleteLine},
      {Qt::Key_Y, kCtrlShift, ecDeleteEOL},
      {Qt::Key_Z, kCtrl, ecUndo},
      {Qt::Key_Z, kCtrlShift, ecRedo},
      {Qt::Key_N, kCtrlShift, ecNormalSelect},
      {Qt::Key_C, kCtrlShift, ecColumnSelect},
      {Qt::Key_L, kCtrlShift, ecLineSelect},
      {Qt::Key_B, kCtrlShift, ecMatchBracket},
  };
  // The index is the digit: entry 2 is "@", so Ctrl+Shift+2 arrives as Key_At and must give
  // ecSetMarker2.
  const int shiftedDigits[] = {Qt::Key_ParenRight,  Qt::Key_Exclam,    Qt::Key_At,
                               Qt::Key_NumberSign,  Qt::Key_Dollar,    Qt::Key_Percent,
                               Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                               Qt::Key_ParenLeft};
  // Counts on the ten digit keys and the ten marker commands of each kind having consecutive
  // numbers.
  for (int digit = 0; digit <= 9; ++digit) {
    strokes.push_back(
        {Qt::Key_0 + digit, kCtrl, static_cast<TCodeEditorCommand>(ecGotoMarker0 + digit)});
    strokes.push_back(
        {shiftedDigits[digit], kCtrlShift, static_cast<TCodeEditorCommand>(ecSetMarker0 + digit)});
  }
  return strokes;
}

// Takes the two steps of a real key press: event to virtual key, then key to binding. It gives -1
// both for a key that has no virtual key and for one that has no binding, so a caller cannot tell
// these apart.
int FindBinding(const TCodeEditKeyStrokes& strokes, int qtKey, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(QEvent::KeyPress, qtKey, modifiers);
  TKeyCode key = 0;
  TShiftState shift = 0;
  if (!KeyEventToVirtualKey(event, key, shift)) return -1;
  return strokes.IndexOfKey(key, shift);
}

}  // namespace

TEST(KeyStrokes, EveryDefaultBindingThroughQtKeyEvents) {
  TCodeEditKeyStrokes strokes(nullptr);
  strokes.LoadDefaultBindings();
  ASSERT_EQ(strokes.Count(), 82);
  // Holds the table indexes that were found. A lookup gives the first binding of a key, so a later
  // binding with the same key would never be reached and the set would stay below 82.
  std::set<int> reached;
  for (const TQtStroke& s : DefaultStrokes()) {
    int index = FindBinding(strokes, s.key, s.modifiers);
    // Stops the test here, because a negative index must not go on to Items.
    ASSERT_GE(index, 0)
        << QKeySequence(QKeyCombination(s.modifiers, Qt::Key(s.key))).toString().toStdString();
    EXPECT_EQ(strokes.Items(index).Command(), s.command) << strokes.Items(index).DisplayName();
    reached.insert(index);
  }
  EXPECT_EQ(reached.size(), 82u);
  // The keypad's Enter and navigation keys act as the main ones.
  int enter = FindBinding(strokes, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_GE(enter, 0);
  EXPECT_EQ(strokes.Items(enter).Command(), ecLineBreak);
  // The keypad flag must not get into the shift state, or Ctrl+Home from the keypad would miss its
  // binding.
  int home = FindBinding(strokes, Qt::Key_Home, Qt::KeypadModifier | Qt::ControlModifier);
  ASSERT_GE(home, 0);
  EXPECT_EQ(strokes.Items(home).Command(), ecEditorTop);
  // Keypad digits are not the digit keys; unbound keys find nothing.
  EXPECT_EQ(FindBinding(strokes, Qt::Key_1, Qt::KeypadModifier | Qt::ControlModifier), -1);
  EXPECT_EQ(FindBinding(strokes, Qt::Key_Q, kCtrl), -1);
  EXPECT_EQ(FindBinding(strokes, Qt::Key_MediaPlay, kNone), -1);
  // A Russian layout delivers Cyrillic letters; they act as the keys in their places.
  struct {
    // The Unicode number of the capital letter, which Qt reports as the key. 0x0421 lies on the
    // key of the Latin C, so with Ctrl it must copy.
    int cyrillic;
    Qt::KeyboardModifiers modifiers;
    TCodeEditorCommand command;
  } const russian[] = {{0x0421, kCtrl, ecCopy},                // С
                       {0x041C, kCtrl, ecPaste},               // М
                       {0x042F, kCtrlShift, ecRedo},           // Я
                       {0x0418, kCtrlShift, ecMatchBracket}};  // И
  for (const auto& r : russian) {
    int index = FindBinding(strokes, r.cyrillic, r.modifiers);
    ASSERT_GE(index, 0) << r.cyrillic;
    EXPECT_EQ(strokes.Items(index).Command(), r.command) << r.cyrillic;
  }
}

// Several Qt keys can lead to one virtual key, so the way back gives the key as it is without
// Shift: VK_OEM_2 becomes the slash.
TEST(KeyStrokes, QtKeyMappingBothWays) {
  TKeyCode key = 0;
  // The keypad flag alone makes this the numpad's 8 instead of '8', which is why Ctrl with a
  // keypad digit finds no marker binding.
  ASSERT_TRUE(QtKeyToVirtualKey(Qt::Key_8, Qt::KeypadModifier, key));
  EXPECT_EQ(key, VK_NUMPAD0 + 8);
  // The symbol is enough to find the digit key; Shift need not be passed.
  ASSERT_TRUE(QtKeyToVirtualKey(Qt::Key_Asterisk, Qt::NoModifier, key));
  EXPECT_EQ(key, '8');
  ASSERT_TRUE(QtKeyToVirtualKey(Qt::Key_F12, Qt::NoModifier, key));
  EXPECT_EQ(key, VK_F1 + 11);
  EXPECT_EQ(VirtualKeyToQtKey(VK_TAB), Qt::Key_Tab);
  EXPECT_EQ(VirtualKeyToQtKey('5'), Qt::Key_5);
  EXPECT_EQ(VirtualKeyToQtKey(VK_OEM_2), Qt::Key_Slash);
  EXPECT_EQ(VirtualKeyToQtKey('C'), Qt::Key_C);
  EXPECT_EQ(VirtualKeyToQtKey(VK_OEM_3), Qt::Key_QuoteLeft);
  ASSERT_TRUE(QtKeyToVirtualKey(0x0401, Qt::NoModifier, key));  // Ё
  EXPECT_EQ(key, VK_OEM_3);
  EXPECT_EQ(ShiftStateFromQt(Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier),
            ssCtrl | ssAlt);
  EXPECT_EQ(ShortCutToText(ShortCut(VK_INSERT, ssCtrl | ssShift)), "Ctrl+Shift+Ins");
  EXPECT_EQ(ShortCutToText(0), "");
}

TEST(KeyStrokes, LookupsAndShortcutValues) {
  TCodeEditKeyStrokes strokes(nullptr);
  strokes.LoadDefaultBindings();
  // Copy is bound to both Ctrl+Insert and Ctrl+C; the lookup by command must give the first of
  // these.
  int copy = strokes.IndexOfCommand(ecCopy);
  ASSERT_GE(copy, 0);
  EXPECT_EQ(strokes.Items(copy).Key(), VK_INSERT);
  EXPECT_EQ(strokes.Items(copy).Shift(), ssCtrl);
  // A shortcut is one number, the key code with the shift state in higher bits: 0x4000 for Ctrl
  // and 0x2000 for Shift. Ctrl+Insert is thus 0x402D.
  EXPECT_EQ(strokes.Items(copy).GetShortCut(), 0x4000 | VK_INSERT);
  EXPECT_EQ(strokes.IndexOfCommand(ecClearAll), -1);
  // The second value 0 stands for no second key.
  int redo = strokes.IndexOfShortcutPair(0x2000 | 0x4000 | 'Z', 0);
  ASSERT_GE(redo, 0);
  EXPECT_EQ(strokes.Items(redo).Command(), ecRedo);
  EXPECT_EQ(strokes.Items(copy).DisplayName(), "ecCopy - Ctrl+Ins");

  // A two-key binding is found only as a sequence.
  TCodeEditKeyStroke& sequence = strokes.Add();
  sequence.SetCommand(ecCommentBlock);
  sequence.SetShortCut(ShortCut('K', ssCtrl));
  sequence.SetShortCut2(ShortCut('C', 0));
  // The first key alone must not run the command, since the binding still waits for its second
  // key.
  EXPECT_EQ(strokes.IndexOfKey('K', ssCtrl), -1);
  EXPECT_EQ(strokes.IndexOfKeySequence('K', ssCtrl, 'C', 0), strokes.Count() - 1);
  // The shift state of the second key has to agree as well.
  EXPECT_EQ(strokes.IndexOfKeySequence('K', ssCtrl, 'C', ssShift), -1);
  EXPECT_EQ(sequence.DisplayName(), "ecCommentBlock - Ctrl+K C");
}

TEST(KeyStrokes, DuplicateShortcutsAreRefused) {
  TCodeEditKeyStrokes strokes(nullptr);
  strokes.LoadDefaultBindings();
  TCodeEditKeyStroke& item = strokes.Items(0);  // Up
  // The exception is caught by hand so that its text can be compared too.
  try {
    item.SetShortCut(ShortCut('C', ssCtrl));
    ADD_FAILURE() << "duplicate accepted";
  } catch (const ECodeKeyError& e) {
    EXPECT_STREQ(e.what(), "Shortcut already exists");
  }
  // The refused shortcut must leave the item as it was.
  EXPECT_EQ(item.Key(), VK_UP);
  // With a different second key the pair is new.
  item.SetShortCut2(ShortCut('Q', 0));
  // Works only after the second key is set: Ctrl+C then Q differs from the default Ctrl+C, while
  // Ctrl+C alone would be refused as above.
  item.SetShortCut(ShortCut('C', ssCtrl));
  EXPECT_EQ(item.GetShortCut(), ShortCut('C', ssCtrl));
  // Setting an item's own pair again, or an empty value, is always accepted.
  item.SetShortCut(ShortCut('C', ssCtrl));
  // Clearing the second key leaves this item with plain Ctrl+C, the same as the copy binding, and
  // is accepted all the same.
  item.SetShortCut2(0);
  EXPECT_EQ(item.GetShortCut2(), 0);
  // AddBinding does not look for duplicates: the first binding of a key wins.
  strokes.AddBinding(ecUndo, 'V', ssCtrl);
  ASSERT_EQ(strokes.Count(), 83);
  EXPECT_EQ(strokes.Items(82).Command(), ecUndo);
  // Ctrl+V now stands in the table twice, and the older entry with ecPaste is found.
  EXPECT_EQ(strokes.Items(strokes.IndexOfKey('V', ssCtrl)).Command(), ecPaste);
  // Takes the extra binding out again so that the copy below has the 82 defaults to compare with.
  strokes.Delete(82);

  TCodeEditKeyStrokes copy(nullptr);
  copy.Assign(strokes);
  ASSERT_EQ(copy.Count(), 82);
  EXPECT_EQ(copy.Items(5).Command(), strokes.Items(5).Command());
  EXPECT_EQ(copy.Items(5).GetShortCut(), strokes.Items(5).GetShortCut());
}

// Literal numbers pin the values of some commands, so renumbering them fails here. A command
// without a name is written as its number, and names are read without regard to case.
TEST(EditorCommands, NamesAndNumbers) {
  EXPECT_EQ(CommandToText(624), "624");
  EXPECT_EQ(CommandToText(623), "ecTitleCase");
  EXPECT_EQ(CommandToText(ecUserFirst), "ecUserFirst");
  TCodeEditorCommand command = 0;
  ASSERT_TRUE(CommandFromName("ecSetMarker9", command));
  EXPECT_EQ(command, 360);
  ASSERT_TRUE(CommandFromName("ECPASTE", command));
  EXPECT_EQ(command, 604);
  EXPECT_FALSE(CommandFromName("ecNoSuchCommand", command));
  std::string name;
  // Only the first user command has a name; the one after it has none.
  EXPECT_FALSE(CommandToName(ecUserFirst + 1, name));
  for (TCodeEditorCommand c : {ecNone, ecSelGotoXY, ecImeStr, ecContextHelp, ecString}) {
    ASSERT_TRUE(CommandToName(c, name));
    ASSERT_TRUE(CommandFromName(name, command));
    EXPECT_EQ(command, c);
  }
}

namespace {

// A handler that logs its calls. With swallow set it zeroes the key to end the chain, and with a
// handler set it tries to start the same chain from inside.
struct TListener {
  std::vector<std::string>* log;
  std::string name;
  bool swallow = false;
  TCodeEditKbdHandler* handler = nullptr;

  void KeyDown(QObject*, TKeyCode& key, TShiftState) {
    log->push_back(name);
    if (handler != nullptr) {
      // The nested run gets a copy, so it cannot change the key the outer chain is still passing
      // on.
      TKeyCode again = key;
      handler->RunKeyDownChain(nullptr, again, 0);  // returns at once
    }
    if (swallow) key = 0;
  }
  void KeyPress(QObject*, char& key) {
    // Logs the character as it came in and then raises it by one, so the log shows whether the
    // next listener sees the change.
    log->push_back(name + key);
    key = static_cast<char>(key + 1);
  }
};

}  // namespace

TEST(KbdHandler, ChainsRunFromTheLastAddedAndStopAtAZeroKey) {
  std::vector<std::string> log;
  TCodeEditKbdHandler handler;
  // The second listener both swallows the key and calls back into the handler. Its name must still
  // appear once in the log, and the first listener, added before it, must not be reached.
  TListener first{&log, "first"}, second{&log, "second", true, &handler}, third{&log, "third"};
  for (TListener* l : {&first, &second, &third})
    handler.AddKeyDownHandler(TKeyEventMethod::Of<&TListener::KeyDown>(l));
  TKeyCode key = 'A';
  handler.RunKeyDownChain(nullptr, key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second"}));

  log.clear();
  // The method is built anew here, so removal has to find the handler by an equal value. With the
  // swallowing listener gone, the key gets through to the first.
  handler.RemoveKeyDownHandler(TKeyEventMethod::Of<&TListener::KeyDown>(&second));
  key = 'A';
  handler.RunKeyDownChain(nullptr, key, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"third", "first"}));

  log.clear();
  handler.AddKeyPressHandler(TKeyPressMethod::Of<&TListener::KeyPress>(&first));
  handler.AddKeyPressHandler(TKeyPressMethod::Of<&TListener::KeyPress>(&third));
  char c = 'a';
  // The third listener gets 'a' and makes it 'b'; the first gets 'b' and makes it 'c', which is
  // what the caller is left with.
  handler.RunKeyPressChain(nullptr, c);
  EXPECT_EQ(log, (std::vector<std::string>{"thirda", "firstb"}));
  EXPECT_EQ(c, 'c');
}
