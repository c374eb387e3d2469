/*
 * Checks the text form of a key binding list, which is stored as differences from a base list.
 * Each test starts from a list filled with the default bindings, changes it by hand or by reading
 * a text, and compares it with an untouched default list. The first test goes the whole way round:
 * change, write, read into a fresh list, compare.
 */
#include "editor/keys/keystream.h"

#include <gtest/gtest.h>

#include "editor/keys/keybindings.h"
#include "platform/keys/keycodes.h"

namespace {

struct Defaults : TCodeEditKeyStrokes {
  Defaults() : TCodeEditKeyStrokes(nullptr) { LoadDefaultBindings(); }
};

TEST(KeystrokeStream, OnlyTheDifferencesFromTheBaseAreWrittenAndReadBack) {
  const Defaults base;
  Defaults keys;
  EXPECT_FALSE(KeystrokesDiffer(keys, base));
  EXPECT_EQ(WriteKeystrokeDifferences(keys, base), "");

  keys.Delete(keys.IndexOfKey(VK_UP, 0));
  EXPECT_TRUE(KeystrokesDiffer(keys, base));
  // 38 is VK_UP without modifiers. A stroke with no second key gets no ShortCut2 line.
  EXPECT_EQ(WriteKeystrokeDifferences(keys, base),
            "RemovedKeystrokes = <\n"
            "  item\n"
            "    Command = ecUp\n"
            "    ShortCut = 38\n"
            "  end>\n");

  TCodeEditKeyStroke& added = keys.Add();
  added.SetCommand(1500);  // a user command without a name
  added.SetShortCut(ShortCut('K', ssCtrl));
  added.SetShortCut2(ShortCut('B', ssCtrl));
  const std::string text = WriteKeystrokeDifferences(keys, base);
  // Ctrl adds 16384 to the key code: 'K' is 75, which gives 16459, and 'B' is 66, which gives
  // 16450. The removal made above is still part of the text, so the addition is searched for in
  // it.
  EXPECT_NE(text.find("AddedKeystrokes = <\n"
                      "  item\n"
                      "    Command = 1500\n"
                      "    ShortCut = 16459\n"
                      "    ShortCut2 = 16450\n"
                      "  end>\n"),
            std::string::npos)
      << text;

  Defaults read;
  // The line put before the lists is no keystroke data, and reading has to pass over it.
  ReadKeystrokeDifferences(read, "Width = 100\n" + text);
  EXPECT_FALSE(KeystrokesDiffer(read, keys));
}

TEST(KeystrokeStream, ARemovalNeedsTheSameCommand) {
  Defaults keys;
  // By default 38 belongs to ecUp, so a removal that names ecDown for it matches no entry and the
  // list stays as it was.
  ReadKeystrokeDifferences(keys,
                           "RemovedKeystrokes = <\n  item\n    Command = ecDown\n"
                           "    ShortCut = 38\n  end>\n");
  EXPECT_FALSE(KeystrokesDiffer(keys, Defaults()));
}

TEST(KeystrokeStream, TextsThatCannotBeReadChangeNothing) {
  const char* const bad[] = {
      "AddedKeystrokes = <\n  item\n    Command = ecNoSuchCommand\n  end>\n",
      "AddedKeystrokes = <\n  item\n    Command = ecUp\n    ShortCut = 70000\n  end>\n",
      "AddedKeystrokes = <\n  item\n    Command = ecUp\n    Key = 3\n  end>\n",
      "AddedKeystrokes = <\n  item\n    ShortCut = 38\n  end>\n",
      "AddedKeystrokes = <\n  item\n    Command = ecUp\n",
      "AddedKeystrokes = <\n  thing\n  end>\n",
      // A good removal before a bad addition is not applied either.
      ("RemovedKeystrokes = <\n  item\n    Command = ecUp\n    ShortCut = 38\n  end>\n"
       "AddedKeystrokes = <\n  item\n    Command = ecUp\n    ShortCut = x\n  end>\n"),
  };
  for (const char* text : bad) {
    Defaults keys;
    EXPECT_THROW(ReadKeystrokeDifferences(keys, text), EKeystrokeStreamError) << text;
    EXPECT_FALSE(KeystrokesDiffer(keys, Defaults())) << text;
  }
}

}  // namespace
