// Every dialog of the program: on each of its pages, with the controls shown beside
// the pages, every letter marked with "&" leads to one control; in each of its menus, to one
// command.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <map>

#include "platform/settings/inifile.h"
#include "project/programstate.h"
#include "tests/shell/everyform.h"
#include "tests/site/accessletters.h"

namespace shelltest {
namespace {

// Each letter marked with "&" among the menu's shown commands leads to one of them.
void ExpectMenuLettersOnce(const QMenu& menu) {
  std::map<QChar, QString> letters;
  for (const QAction* action : menu.actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    const QString plain = QString(action->text()).replace("&&", "");
    const qsizetype at = plain.indexOf('&');
    if (at < 0 || at + 1 >= plain.size()) continue;
    const auto [other, fresh] = letters.emplace(plain[at + 1].toLower(), action->text());
    EXPECT_TRUE(fresh) << menu.objectName().toStdString() << ": " << action->text().toStdString()
                       << " / " << other->second.toStdString();
  }
}

class LastHandDialogLetters : public EveryFormTest {};

// In the language file the program loads and in the designed captions (no language file).
TEST_F(LastHandDialogLetters, EveryPageGivesEachLetterToOneControl) {
  TMemIniFile* const russian = Program().LanguageIni;
  ASSERT_NE(russian, nullptr);
  TMemIniFile designedOnly;
  for (TMemIniFile* language : {russian, &designedOnly}) {
    SCOPED_TRACE(language == russian ? "Russian" : "designed captions");
    Program().LanguageIni = language;
    OnEveryShownForm(*form, checker, browse, [](QWidget& window) {
      ExpectAccessLettersOnce(window);
      OnEveryPage(window, [&] { ExpectAccessLettersOnce(window); });
      for (const QMenu* menu : window.findChildren<QMenu*>()) ExpectMenuLettersOnce(*menu);
    });
  }
  Program().LanguageIni = russian;
}

}  // namespace
}  // namespace shelltest
