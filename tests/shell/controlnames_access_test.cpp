// Controls that show no caption of their own, as a screen reader names them: picture-only
// buttons by their hint, a box by the label beside it, a field by what it holds.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "shell/preview/previewsheet.h"
#include "shell/startwin/welcome.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/access_find.h"

namespace shelltest {
namespace {

struct NamedControl {
  const char* object;
  const char* name;  // as the shipped language file has it
  QAccessible::Role role;
};

void ExpectNamed(QWidget& form, const NamedControl& expected) {
  SCOPED_TRACE(expected.object);
  auto* widget = form.findChild<QWidget*>(expected.object);
  ASSERT_NE(widget, nullptr);
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->text(QAccessible::Name), wintext::ToQt(std::string(expected.name)));
  EXPECT_EQ(access->role(), expected.role);
}

class ControlNamesAccess : public ShellTest {};

TEST_F(ControlNamesAccess, ControlsWithoutCaptionsAreNamedInTheShownLanguage) {
  std::unique_ptr<TMainForm> form = StartWithoutPages();
  const NamedControl controls[] = {
      {"BackBtn", "Назад", QAccessible::Button},
      {"FwdBtn", "Вперёд", QAccessible::Button},
      {"StopBtn", "Остановить", QAccessible::Button},
      {"RefreshBtn", "Обновить", QAccessible::Button},
      {"IEUrlEd", "Адрес", QAccessible::EditableText},
  };
  for (const NamedControl& control : controls) ExpectNamed(*form->Preview(), control);

  // The editor mode box of the bars, after its label.
  QAccessibleInterface* box =
      FindAccessible(QAccessible::queryAccessibleInterface(form.get()),
                     [](QAccessibleInterface* i) { return i->role() == QAccessible::ComboBox; });
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), wintext::ToQt("Режим редактора"_w));
  DropPages(*form);
  Close(form);
}

TEST(WelcomeAccess, TheStartBoxIsNamedByItsLabel) {
  TSysUser sysUser;
  TCurrentUser currentUser{"", ""};
  const std::unique_ptr<TMemIniFile> language = OpenLanguageFile("Russian.ini");
  ASSERT_NE(language, nullptr);
  Program().SysUser = &sysUser;
  Program().CurrentUser = &currentUser;
  Program().LanguageIni = language.get();
  TWelcomeForm form;
  form.FormShow();
  Program().LanguageIni = nullptr;
  Program().CurrentUser = nullptr;
  Program().SysUser = nullptr;
  ExpectNamed(form, {"ShowChk", "Показывать это окно при запуске", QAccessible::CheckBox});
}

}  // namespace
}  // namespace shelltest
