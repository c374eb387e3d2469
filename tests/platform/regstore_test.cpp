#include "platform/settings/regstore.h"

#include <gtest/gtest.h>

#include <string>

// A key name never holds "\": one spelled "%5C" in a damaged store is a malformed line, not a
// key that would be written back as two. Values may hold it.
TEST(RegStore, EscapedBackslashInAKeyNameIsDamage) {
  regstore::Key root;
  EXPECT_FALSE(regstore::Parse("[\\A\\b%5Cc]\nv=dword:1\n[\\A]\nw=sz:x%5Cy\n", root));
  ASSERT_NE(root.Subkey("A"), nullptr);
  EXPECT_TRUE(root.Subkey("A")->subkeys.empty());
  ASSERT_NE(root.Subkey("A")->FindValue("w"), nullptr);
  EXPECT_EQ(root.Subkey("A")->FindValue("w")->bytes, "x\\y");

  const std::string text = regstore::Serialize(root);
  regstore::Key again;
  EXPECT_TRUE(regstore::Parse(text, again));
  EXPECT_EQ(regstore::Serialize(again), text);
}

// A damaged line of a thousand levels is refused, not read into a tree whose every key would be
// written with its whole path; the registry's own depth is read.
TEST(RegStore, KeysDeeperThanARegistryAreDamage) {
  auto path = [](int depth) {
    std::string text = "[";
    for (int n = 0; n < depth; ++n) text += "\\k";
    return text + "]\nv=dword:1\n";
  };
  regstore::Key root;
  EXPECT_FALSE(regstore::Parse(path(1000), root));
  EXPECT_TRUE(root.subkeys.empty());
  EXPECT_TRUE(regstore::Parse(path(512), root));
  const regstore::Key* key = &root;
  for (int n = 0; n < 512; ++n) key = &key->subkeys.begin()->second;
  EXPECT_EQ(key->Values().size(), 1u);
}

// Every line the store writes ends with a line break: a last line without one was cut, and
// "ItemName=sz:Sa" may have been "ItemName=sz:Sample".
TEST(RegStore, ACutLastLineIsDamageAndNotRead) {
  regstore::Key root;
  EXPECT_FALSE(regstore::Parse("[\\A]\nv=dword:1\nItemName=sz:Sa", root));
  ASSERT_NE(root.Subkey("A"), nullptr);
  EXPECT_NE(root.Subkey("A")->FindValue("v"), nullptr);
  EXPECT_EQ(root.Subkey("A")->FindValue("ItemName"), nullptr);
  EXPECT_FALSE(regstore::Parse("[\\A]\nv=dword:1\n[\\B", root));
  EXPECT_EQ(root.Subkey("B"), nullptr);
  EXPECT_TRUE(regstore::Parse("[\\A]\nv=dword:1\n", root));
}
