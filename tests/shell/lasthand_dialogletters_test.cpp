// Every dialog of the program: on each of its pages, with the controls shown beside
// the pages, every letter marked with "&" leads to one control; in each of its menus, to one
// command.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <map>

#include "platform/inifile.h"
#include "project/programstate.h"
#include "tests/shell/everyform.h"
#include "tests/site/accessletters.h"
#include "tests/support/posted_events.h"

namespace shelltest {
namespace {

// The page stacks below root that no other stack below root holds.
QList<QStackedWidget*> OuterStacks(QWidget& root) {
  QList<QStackedWidget*> outer;
  for (QStackedWidget* stack : root.findChildren<QStackedWidget*>()) {
    QWidget* above = stack->parentWidget();
    while (above != &root && !qobject_cast<QStackedWidget*>(above)) above = above->parentWidget();
    if (above == &root) outer.push_back(stack);
  }
  return outer;
}

// Runs check with each page of every stack below root shown in turn (the stacks inside a page
// walked while it shows), each stack left at the page it showed.
void OnEveryPage(QWidget& root, const std::function<void()>& check) {
  for (QStackedWidget* stack : OuterStacks(root)) {
    const int shown = stack->currentIndex();
    for (int page = 0; page < stack->count(); ++page) {
      SCOPED_TRACE(testing::Message() << stack->objectName().toStdString() << " page " << page);
      stack->setCurrentIndex(page);
      check();
      OnEveryPage(*stack->widget(page), check);
    }
    stack->setCurrentIndex(shown);
  }
}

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
    for (const FormMaker& make : Forms(checker, browse)) {
      std::unique_ptr<QWidget> window = make(*form);
      const QString name = window->objectName();
      SCOPED_TRACE(name.isEmpty() ? window->metaObject()->className() : name.toStdString());
      window->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
      testenv::DeliverPosted();
      ExpectAccessLettersOnce(*window);
      OnEveryPage(*window, [&] { ExpectAccessLettersOnce(*window); });
      for (const QMenu* menu : window->findChildren<QMenu*>()) ExpectMenuLettersOnce(*menu);
      window->hide();
    }
  }
  Program().LanguageIni = russian;
}

}  // namespace
}  // namespace shelltest
