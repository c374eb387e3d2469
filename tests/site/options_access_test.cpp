// The Options dialog's lists and samples, named for a screen reader by the captions above them
// in the shown language.
#include <QAccessible>

#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "tests/site/options_fixture.h"

namespace {

TEST_F(OptionsTest, CaptionedListsAndSamplesAreNamedByTheirCaptions) {
  const std::unique_ptr<TMemIniFile> russian = OpenLanguageFile("Russian.ini");
  ASSERT_NE(russian, nullptr);
  // The language file is lent as a plain pointer just for FormShow, which puts the captions into
  // Russian, and is withdrawn before russian is destroyed. The names checked below must therefore
  // already be stored in the controls.
  Program().LanguageIni = russian.get();
  form->FormShow();
  Program().LanguageIni = nullptr;
  const struct {
    const char* object;
    const char* name;
    QAccessible::Role role;
  } controls[] = {
      {"LangList", "Языки:", QAccessible::List},
      {"AttrList", "Элементы:", QAccessible::List},
      {"LangListAC", "Языки:", QAccessible::List},
      {"ACKeyList", "Ключевые слова:", QAccessible::List},
      {"SampleEd", "Пример:", QAccessible::EditableText},
      {"CustSampleEd", "Пример:", QAccessible::EditableText},
  };
  for (const auto& control : controls) {
    SCOPED_TRACE(control.object);
    auto* widget = form->findChild<QWidget*>(control.object);
    ASSERT_NE(widget, nullptr);
    // Asks Qt for the same interface a screen reader uses, so the check covers what is announced
    // and not just a property of the widget. Both language lists share one caption text.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->text(QAccessible::Name), wintext::ToQt(std::string(control.name)));
    EXPECT_EQ(access->role(), control.role);
  }
}

}  // namespace
