// The extended items and the date items speak the language file's language.
#include <gtest/gtest.h>

#include <QPushButton>

#include "bars/model/strings.h"
#include "barsext/customize/barstringslanguage.h"
#include "barsext/date/datecombo.h"
#include "barsext/date/datedialog.h"
#include "barsext/items/colorcombo.h"
#include "items_fixture.h"
#include "look/resstrings.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/tags/languagefile.h"

namespace barsexttest {
namespace {

// Installs the Russian texts for each test and takes them away afterwards, since the translation
// is global and would otherwise reach other tests.
class BarExtItemsLanguage : public testing::Test {
 protected:
  void SetUp() override {
    const std::unique_ptr<TMemIniFile> ini = OpenLanguageFile("Russian.ini");
    // A fatal failure here keeps the test body from running, so a file that can't be opened isn't
    // reported as many untranslated texts.
    ASSERT_TRUE(ini);
    // The ini object is gone when SetUp returns, so the installed translation must not depend on
    // it.
    InstallBarStringsTranslation(*ini);
  }
  void TearDown() override { SetResStringTranslation({}, {}); }
  static QString Ru(const char* utf8) { return QString::fromUtf8(utf8); }
};

TEST_F(BarExtItemsLanguage, TheProgramsLanguageFileHasEveryTextOfTheExtendedItems) {
  // The loop relies on the enumeration's order: it covers the texts from Black up to, but not
  // including, Count.
  for (int i = static_cast<int>(TBarString::Black); i < static_cast<int>(TBarString::Count); ++i) {
    const auto id = static_cast<TBarString>(i);
    const std::string text = BarString(id);
    EXPECT_NE(text, BarStringSource(id)) << BarStringSource(id);
    // Cyrillic letters are stored in bytes with the high bit set, so a text of plain ASCII is
    // caught even when it differs from the source.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; }))
        << BarStringSource(id);
  }
  // The placeholder's text runs on into the control's name.
  EXPECT_EQ(BarString(TBarString::ContainerPlace), std::string("Место для "));
}

TEST_F(BarExtItemsLanguage, ColourNamesAndTheDateDialogReadRussian) {
  barstest::ModelForm f;
  auto* colors = f.Make<TbxBarColorCombo>("Colors");
  // The automatic colour becomes entry 0 and moves black to entry 1.
  colors->SetShowAutoColor(true);
  EXPECT_EQ(wintext::ToQt(colors->Items()[0]), Ru("(авто)"));
  EXPECT_EQ(wintext::ToQt(colors->Items()[1]), Ru("Чёрный"));
  // This value is none of the named colours, so the combo shows its text for a custom one.
  colors->SetColor(0x123456);
  EXPECT_EQ(wintext::ToQt(colors->CustomColorText()), Ru("(другой)"));
  TbxBarDateDialog dialog(*f.Make<TbxBarDateCombo>("Date"));
  EXPECT_EQ(dialog.windowTitle(), Ru("Выбор даты"));
  EXPECT_EQ(dialog.OKButton().text(), Ru("ОК"));
  EXPECT_EQ(dialog.CancelButton().text(), Ru("Отмена"));
  EXPECT_EQ(dialog.Button(1)->text(), Ru("Сегодня"));
  EXPECT_EQ(dialog.Button(2)->text(), Ru("Очистить"));
}

}  // namespace
}  // namespace barsexttest
