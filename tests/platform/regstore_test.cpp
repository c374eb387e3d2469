#include "platform/regstore.h"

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
