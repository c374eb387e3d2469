#include "platform/files/tempnames.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/files/files.h"

namespace {

TEST(TempFolder, IsTheSystemTemporaryFolder) { EXPECT_EQ(GetTempFolder(), files::TempDir()); }

TEST(RandomName, AppendsDigitsAndLettersUpToV) {
  std::string name = "bp";
  RandomName(8, name);
  ASSERT_EQ(name.size(), 10u);
  EXPECT_EQ(name.substr(0, 2), "bp");
  for (char c : name.substr(2)) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'v')) << c;
}

// A generator put back to the same seed (as a clock of coarse resolution would) gives no repeat.
TEST(RandomName, NeverRepeatsInARun) {
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) {
    core::RandSeed(42);
    std::string name = "t";
    RandomName(3, name);
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

}  // namespace
