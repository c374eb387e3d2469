// The bar texts from the language file: the form's captions read Russian with their spacing.
#include <gtest/gtest.h>

#include "bars/model/strings.h"
#include "barsext/customize/barstringslanguage.h"
#include "look/resstrings.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/tags/languagefile.h"

namespace {

class CustomizingFormLanguage : public testing::Test {
 protected:
  void TearDown() override { SetResStringTranslation({}, {}); }
};

TEST_F(CustomizingFormLanguage, TheSectionTranslatesTextsKeyedWithoutTheirEndBlanks) {
  TMemIniFile ini;
  // The language file is stored in Windows-1251.
  ini.SetText(
      wintext::ToCp1251("[BarStrings]\r\nToolbars=\" Панели \"\r\nClose=Закрыть\r\n").TakeBytes());
  InstallBarStringsTranslation(ini);
  EXPECT_EQ(BarString(TBarString::ToolbarsPage), std::string(" Панели "));
  EXPECT_EQ(BarString(TBarString::Close), std::string("Закрыть"));
  EXPECT_EQ(BarString(TBarString::Customize), "Customize");
}

TEST_F(CustomizingFormLanguage, TheProgramsLanguageFileHasEveryTextOfTheForm) {
  const std::unique_ptr<TMemIniFile> ini = OpenLanguageFile("Russian.ini");
  ASSERT_TRUE(ini);
  InstallBarStringsTranslation(*ini);
  for (int i = static_cast<int>(TBarString::PersonalizedMenus);
       i <= static_cast<int>(TBarString::ConfirmResetUsageData); ++i) {
    const auto id = static_cast<TBarString>(i);
    if (id == TBarString::Modify) continue;  // the designer's button
    EXPECT_NE(BarString(id), BarStringSource(id)) << BarStringSource(id);
  }
  for (TBarString id : {TBarString::AddToolbar, TBarString::RenameToolbarTitle,
                        TBarString::ToolbarName, TBarString::Cancel})
    EXPECT_NE(BarString(id), BarStringSource(id)) << BarStringSource(id);
  // Spacing is kept: the page captions keep their blanks at both ends.
  EXPECT_EQ(BarString(TBarString::OptionsPage), std::string(" Параметры "));
  EXPECT_EQ(BarString(TBarString::ToolbarExists, "X"),
            std::string("Панель инструментов с именем 'X' уже существует. Введите другое имя."));
}

}  // namespace
