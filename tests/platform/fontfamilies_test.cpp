// The installed font families, on the DejaVu faces the tests load, and the injected list.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/style/fontfamilies.h"
#include "tests/support/test_fonts.h"

namespace {

using fontfamilies::TFontFamily;

// Returns a pointer into the caller's vector, good only while that vector lives and is not
// changed, or null when no family has the name.
const TFontFamily* Find(const std::vector<TFontFamily>& families, const QString& name) {
  const auto at = std::find_if(families.begin(), families.end(),
                               [&](const TFontFamily& family) { return family.name == name; });
  return at == families.end() ? nullptr : &*at;
}

TEST(FontFamilies, LoadedFacesAreListedOnceWithTheirKinds) {
  const QString proportional = testfonts::Proportional();
  const QString fixed = testfonts::Fixed();
  const std::vector<TFontFamily> families = fontfamilies::InstalledFamilies();
  const TFontFamily* sans = Find(families, proportional);
  const TFontFamily* mono = Find(families, fixed);
  ASSERT_TRUE(sans && mono);
  EXPECT_TRUE(sans->outline);
  EXPECT_TRUE(sans->latin);
  EXPECT_FALSE(sans->symbol);
  EXPECT_FALSE(sans->fixedPitch);
  EXPECT_TRUE(mono->fixedPitch);
  // Find stops at the first match, so a family listed twice shows up only in this count.
  EXPECT_EQ(std::count_if(families.begin(), families.end(),
                          [&](const TFontFamily& family) { return family.name == proportional; }),
            1);
}

TEST(FontFamilies, AnInjectedListReplacesTheDatabaseUntilRemoved) {
  const std::vector<TFontFamily> injected = {{"Only Face", false, true, true, false}};
  // The source holds the local list by reference, so it has to be removed before the test returns.
  // The check below is an EXPECT, which lets the removal run even when it fails.
  fontfamilies::SetFontFamilySource([&] { return injected; });
  EXPECT_EQ(fontfamilies::InstalledFamilies(), injected);
  fontfamilies::SetFontFamilySource(nullptr);
  // The list is a temporary here, so the pointer is only tested for null, within the same
  // expression.
  EXPECT_TRUE(Find(fontfamilies::InstalledFamilies(), testfonts::Proportional()));
}

}  // namespace
