// The framework's menus and messages speak the language file's language.
#include <gtest/gtest.h>

#include <algorithm>

#include "bars/model/strings.h"
#include "barsext/customize/barstringslanguage.h"
#include "look/resstrings.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/tags/languagefile.h"

namespace {

TEST(BarCustomizingStrings, TheProgramsLanguageFileTranslatesTheFrameworksTexts) {
  const auto ini = OpenLanguageFile("Russian.ini");
  ASSERT_TRUE(ini);
  InstallBarStringsTranslation(*ini);
  EXPECT_EQ(BarString(TBarString::CustomizeCommand), std::string("&Настройка..."));
  EXPECT_EQ(BarString(TBarString::AddOrRemoveButtons),
            std::string("&Добавить или удалить кнопки"));
  // The remaining texts are checked only for being translated, not word by word, so rewording the
  // language file does not break the test.
  for (const TBarString id :
       {TBarString::ResetLink, TBarString::DeleteLink, TBarString::NameLabel,
        TBarString::DefaultStyle, TBarString::TextOnlyAlways, TBarString::TextOnlyInMenus,
        TBarString::ImageAndText, TBarString::BeginGroup, TBarString::BlankCommandName,
        TBarString::ResetToolbarItem, TBarString::Customize, TBarString::Close,
        TBarString::MoreButtons, TBarString::RecursiveGroups}) {
    const std::string text = BarString(id);
    // Cyrillic letters take two bytes in UTF-8, both with the high bit set, so one such byte is
    // enough. A text left in plain ASCII English has none and fails.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; })) << text;
  }
  // The translation is reached through free functions and outlives this test, so it is emptied
  // here for the tests that follow.
  SetResStringTranslation({}, {});
}

}  // namespace
