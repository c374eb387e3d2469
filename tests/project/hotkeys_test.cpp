/*
 * Checks the conversion between shortcut texts and QKeySequence in both directions. A table of
 * pairs must convert both ways without change, and the other tests cover the inputs where the two
 * directions differ: looser spellings, keys that share a name, and texts or keys with no
 * counterpart.
 */
#include "project/settings/hotkeys.h"

#include <gtest/gtest.h>

namespace {

TEST(HotKeys, TextsRoundTrip) {
  struct Case {
    const char* text;
    QKeyCombination key;
  };
  // The separator can itself be the key, as in "Ctrl++". Modifiers are written in the order Shift,
  // Ctrl, Alt, and keypad keys carry the prefix "Num ".
  const Case cases[] = {
      {"Shift+Ctrl+F1", Qt::SHIFT | Qt::CTRL | Qt::Key_F1},
      {"Ins", QKeyCombination(Qt::Key_Insert)},
      {"Del", QKeyCombination(Qt::Key_Delete)},
      {"BkSp", QKeyCombination(Qt::Key_Backspace)},
      {"PgUp", QKeyCombination(Qt::Key_PageUp)},
      {"PgDn", QKeyCombination(Qt::Key_PageDown)},
      {"Ctrl+Enter", Qt::CTRL | Qt::Key_Return},
      {"Alt+X", Qt::ALT | Qt::Key_X},
      {"Shift+Ctrl+Alt+7", Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_7},
      {"Ctrl+Space", Qt::CTRL | Qt::Key_Space},
      {"F12", QKeyCombination(Qt::Key_F12)},
      {"Esc", QKeyCombination(Qt::Key_Escape)},
      {"Ctrl+[", Qt::CTRL | Qt::Key_BracketLeft},
      {"Ctrl+,", Qt::CTRL | Qt::Key_Comma},
      {"Ctrl++", Qt::CTRL | Qt::Key_Plus},
      {"Alt+\\", Qt::ALT | Qt::Key_Backslash},
      {"F13", QKeyCombination(Qt::Key_F13)},
      {"Shift+F24", Qt::SHIFT | Qt::Key_F24},
      {"Num 5", Qt::KeypadModifier | Qt::Key_5},
      {"Ctrl+Num +", QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)},
      {"Num Enter", Qt::KeypadModifier | Qt::Key_Enter},
      {"Pause", QKeyCombination(Qt::Key_Pause)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToShortCut(c.text), QKeySequence(c.key));
    EXPECT_EQ(ShortCutToText(QKeySequence(c.key)), c.text);
  }
}

TEST(HotKeys, ReadingIgnoresCaseAndModifierOrder) {
  const QKeySequence expected(Qt::SHIFT | Qt::CTRL | Qt::Key_F1);
  EXPECT_EQ(TextToShortCut("Ctrl+Shift+F1"), expected);
  EXPECT_EQ(TextToShortCut("ctrl+SHIFT+f1"), expected);
  // Two keys share the name "Enter", so this pair does not round-trip: Key_Enter without the
  // keypad modifier is written "Enter", which reads back as Key_Return.
  EXPECT_EQ(TextToShortCut("Enter"), QKeySequence(Qt::Key_Return));
  EXPECT_EQ(ShortCutToText(QKeySequence(Qt::Key_Enter)), "Enter");
  // A keypad key without a name of its own has the main keyboard's.
  EXPECT_EQ(ShortCutToText(QKeySequence(Qt::KeypadModifier | Qt::Key_Up)), "Up");
}

TEST(HotKeys, NoneAndUnknown) {
  // Modifiers without a key give an empty sequence, not a partial one, and F25 lies just past the
  // last function key accepted above.
  for (const char* text : {"", "Ctrl+", "Ctrl+Foo", "F25", "Shift"})
    EXPECT_TRUE(TextToShortCut(text).isEmpty()) << text;
  EXPECT_EQ(ShortCutToText(QKeySequence()), "");
  EXPECT_EQ(ShortCutToText(QKeySequence(Qt::Key_Launch0)), "");
}

}  // namespace
