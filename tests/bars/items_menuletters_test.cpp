// Letters given to a menu's entries: each its own where the captions allow, the entries' own
// letters kept, and "&" shown as itself.
#include <gtest/gtest.h>

#include <vector>

#include "bars/items/itemnames.h"
#include "bars/items/menuletters.h"
#include "bars/keys/accelerators.h"
#include "model_fixture.h"

namespace barstest {
namespace {

TEST(MenuLetterGiving, EachEntryGetsALetterOfItsOwnWhereTheCaptionsAllow) {
  struct Case {
    const char* why;
    std::vector<std::string> captions;
    std::vector<std::string> lettered;
  };
  const Case cases[] = {
      {"first free letter", {"Open", "Options", "&Print"}, {"&Open", "Op&tions", "&Print"}},
      {"an earlier entry moves over", {"ab", "a"}, {"a&b", "&a"}},
      {"a chain of moves", {"abc", "ab", "a"}, {"ab&c", "a&b", "&a"}},
      {"case does not matter", {"Alpha", "alpha"}, {"&Alpha", "a&lpha"}},
      {"a doubled & is no letter", {"&&amp;", "a&&b"}, {"&&&amp;", "a&&&b"}},
      {"no letter left", {"&x", "x"}, {"&x", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ModelForm f;
    auto* menu = f.Make<TbxBarSubItem>("Menu", "&Menu");
    for (const std::string& caption : c.captions)
      menu->ItemLinks().AddItem(f.Make<TbxBarButton>("", caption));
    GiveLetters(menu->ItemLinks());
    std::vector<std::string> lettered;
    for (int i = 0; i < menu->ItemLinks().Count(); ++i) {
      const TbxBarItemLink& link = *menu->ItemLinks().Items(i);
      lettered.push_back(link.Caption());
      EXPECT_EQ(link.Item()->Caption(), c.captions[i]) << "the item keeps its caption";
    }
    EXPECT_EQ(lettered, c.lettered);
  }
}

// Letters of every script are characters: the "&" goes before a whole character, the same
// letter in the other case is taken, and a typed letter of either case finds its entry.
TEST(UnicodeInsideMenuLetters, LettersOfEveryScriptAreCharacters) {
  ModelForm f;
  auto* menu = f.Make<TbxBarSubItem>("Menu", "&Menu");
  const std::vector<std::string> captions = {"Жук", "жаба", "Über", "über alles", "✓ Ёж"};
  for (const std::string& caption : captions)
    menu->ItemLinks().AddItem(f.Make<TbxBarButton>("", caption));
  GiveLetters(menu->ItemLinks());
  std::vector<std::string> lettered;
  for (int i = 0; i < menu->ItemLinks().Count(); ++i)
    lettered.push_back(menu->ItemLinks().Items(i)->Caption());
  EXPECT_EQ(lettered, (std::vector<std::string>{"&Жук", "ж&аба", "&Über", "ü&ber alles", "✓ &Ёж"}));

  EXPECT_EQ(AcceleratorChar("ж&аба"), U'а');
  EXPECT_EQ(AcceleratorChar("✓ &Ёж"), U'Ё');
  EXPECT_TRUE(AcceleratorMatchesChar("&Жук", U'ж', 0));
  EXPECT_TRUE(AcceleratorMatchesChar("&Über", U'ü', 0));
  EXPECT_TRUE(AcceleratorMatchesChar("✓ &Ёж", U'ё', ssShift));
  EXPECT_FALSE(AcceleratorMatchesChar("&Жук", U'ж', ssCtrl));
  EXPECT_FALSE(AcceleratorMatchesChar("&Жук", U'ё', 0));
  // A letter whose UTF-8 starts as another's does not pass for it.
  EXPECT_FALSE(AcceleratorMatchesChar("&Ж", U'Ё', 0));
}

TEST(MenuLetterGiving, EscapedCaptionsShowTheirAmpersands) {
  EXPECT_EQ(EscapeAmpersands("&amp; & &nbsp;"), "&&amp; && &&nbsp;");
  EXPECT_EQ(RemoveAmpersands(EscapeAmpersands("a&b&&c")), "a&b&&c");
  EXPECT_EQ(AcceleratorChar(EscapeAmpersands("&amp;")), 0);
}

}  // namespace
}  // namespace barstest
