// The customizing form in the program's language: on each page, with the form's own buttons,
// every letter marked with "&" leads to one control.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "barsext/customize/barstringslanguage.h"
#include "look/resstrings.h"
#include "platform/settings/inifile.h"
#include "project/tags/languagefile.h"
#include "tests/barsext/customizingform_fixture.h"
#include "tests/site/accessletters.h"

namespace barsexttest {
namespace {

class LastHandCustomizingLetters : public CustomizingFormTest {
 protected:
  void TearDown() override {
    CustomizingFormTest::TearDown();
    SetResStringTranslation({}, {});
  }
};

TEST_F(LastHandCustomizingLetters, EachPageGivesEachLetterToOneControl) {
  const std::unique_ptr<TMemIniFile> russian = OpenLanguageFile("Russian.ini");
  ASSERT_TRUE(russian);
  InstallBarStringsTranslation(*russian);
  TbxBarCustomizingForm& dialog = Open();
  dialog.show();
  QTabWidget& pages = dialog.Pages();
  ASSERT_EQ(pages.count(), 3);
  for (int page = 0; page < pages.count(); ++page) {
    SCOPED_TRACE(pages.tabText(page).toStdString());
    pages.setCurrentIndex(page);
    ExpectAccessLettersOnce(dialog);
  }
}

}  // namespace
}  // namespace barsexttest
