// The main window's menus and text under a hand on the keys and the pointer (XTest): leaving a
// submenu to the right keeps menu mode whole, so that every way out of the menus leaves them
// opening again; moving along the titles focuses only the new one; keys in the text that select
// nothing send no selection event. Skipped off X.
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bars/controls/itemcontrol.h"
#include "bars/items/itemnames.h"
#include "bars/keys/keymanagers.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/window/barchain.h"
#include "bars/window/toolbarcontrol.h"
#include "editor/control/codeedit.h"
#include "platform/text/wintext.h"
#include "tests/bars/xserver/server_events.h"
#include "tests/bars/xserver/xtest_keys.h"
#include "tests/shell/xserver_mainwindow.h"

namespace shelltest {
namespace {

using barstest::kXKeyAlt, barstest::kXKeyDown, barstest::kXKeyEscape, barstest::kXKeyLeft,
    barstest::kXKeyRight;

// With Alt, the keys of "О" (Формат) and "Ф" (Файл) on a Russian keyboard.
constexpr std::uint32_t kXKeyJ = 'j';
constexpr std::uint32_t kXKeyA = 'a';

bool Until(const std::function<bool()>& holds) { return QTest::qWaitFor(holds, kXDeadlineMs); }

QString CaptionOf(const TbxBarItemControl* control) {
  return control ? wintext::ToQt(RemoveAmpersands(control->GetCaption())) : QString();
}

// The open menu that heads the chain was opened from the item of that caption.
bool MenuOf(const char* caption) {
  const TCustombxBarControl* head = ActiveBarControl();
  return head && head->IsMenuWindow() && CaptionOf(head->OpenerControl()) == caption;
}

class LastHandXMenus : public XMainWindowMenusTest {
 protected:
  static void Key(std::uint32_t keysym, bool alt = false) {
    ASSERT_TRUE(barstest::XTestKeyTap(keysym, alt));
    barstest::TakeServerEvents();
  }
  TbxBarControl* MenuBar() const { return MainMenuBarWindow(form->BarManager()); }
  // No window in menu mode and no title highlighted.
  bool MenusAtRest() const {
    return !ActiveBarControl() && !MenuBar()->Active() && !MenuBar()->SelectedControl();
  }
  // Alt+О opens Формат, Down goes to "Преобразование текста", Right opens it.
  void OpenTextConversion() {
    Key(kXKeyJ, true);
    ASSERT_TRUE(Until([] { return MenuOf("Формат"); }));
    for (int i = 0;
         i < 30 && CaptionOf(ActiveBarControl()->SelectedControl()) != "Преобразование текста"; ++i)
      Key(kXKeyDown);
    Key(kXKeyRight);
    ASSERT_TRUE(Until([] { return MenuOf("Преобразование текста"); }));
  }
  // Alt+О opens Формат; the pointer comes over the item below "Преобразование текста" and rests
  // on that one until its submenu shows.
  void OpenTextConversionByPointer() {
    Key(kXKeyJ, true);
    ASSERT_TRUE(Until([] { return MenuOf("Формат"); }));
    TCustombxBarControl* menu = ActiveBarControl();
    const TbxBarItemLinks& links = *menu->ItemLinks();
    int at = 0;
    while (at + 1 < links.Count() &&
           CaptionOf(links.Items(at)->Control()) != "Преобразование текста")
      ++at;
    ASSERT_EQ(CaptionOf(links.Items(at)->Control()), "Преобразование текста");
    const auto center = [&](int i) {
      return menu->mapToGlobal(menu->GetItemRect(links.Items(i)->Control()).ToQRect().center());
    };
    pointer.MoveTo(center(at + 1));
    pointer.MoveTo(center(at));
    ASSERT_TRUE(Until([] { return MenuOf("Преобразование текста"); }));
  }
};

// Right in the submenu, opened by the keys or by the pointer resting on its item, moves on to
// Сервис, as a Qt menu bar does; however the menus are left then, the title goes back to normal
// and Alt+Ф opens Файл.
TEST_F(LastHandXMenus, LeavingASubmenuToTheRightLeavesTheMenusOpeningAgain) {
  ASSERT_TRUE(pointer.Available());
  const QPoint saved = QCursor::pos();
  const std::vector<std::pair<const char*, std::function<void()>>> openings = {
      {"the keys", [&] { OpenTextConversion(); }},
      {"the pointer", [&] { OpenTextConversionByPointer(); }},
  };
  struct Ending {
    const char* how;
    std::function<void()> leave;
  };
  const std::vector<Ending> endings = {
      {"Esc three times and a click in the text",
       [&] {
         for (int i = 0; i < 3; ++i) Key(kXKeyEscape);
         pointer.Tap(InText());
       }},
      {"a click in the text", [&] { pointer.Tap(InText()); }},
      {"Alt", [&] { Key(kXKeyAlt); }},
      {"Left back to Формат, then Esc twice",
       [&] {
         Key(kXKeyLeft);
         ASSERT_TRUE(Until([] { return MenuOf("Формат"); }));
         Key(kXKeyEscape);
         Key(kXKeyEscape);
       }},
  };
  for (const auto& [opener, open] : openings)
    for (const Ending& e : endings) {
      SCOPED_TRACE(std::string("opened by ") + opener + ", left by " + e.how);
      open();
      Key(kXKeyRight);
      ASSERT_TRUE(Until([] { return MenuOf("Сервис"); }));
      EXPECT_TRUE(MenuBar()->MenuMode().InActiveChain()) << "the menu bar left the chain";
      e.leave();
      ASSERT_TRUE(Until([&] { return MenusAtRest(); }))
          << "a title stays highlighted: " << CaptionOf(MenuBar()->SelectedControl()).toStdString();
      Key(kXKeyA, true);
      EXPECT_TRUE(Until([] { return MenuOf("Файл"); })) << "Alt+Ф opens no menu";
      Key(kXKeyEscape);
      Key(kXKeyEscape);
      ASSERT_TRUE(Until([&] { return MenusAtRest(); }));
    }
  pointer.MoveTo(saved);
}

// Right or Left moves along the titles: the screen reader hears the new title (and the first item
// of its menu), never the old one again.
TEST_F(LastHandXMenus, MovingAlongTheTitlesFocusesOnlyTheNewOne) {
  struct Start {
    const char* what;
    std::function<void()> open;
    std::uint32_t key;
  };
  const std::vector<Start> starts = {
      {"menu mode, Right", [&] { Key(kXKeyAlt); }, kXKeyRight},
      {"a menu open, Left",
       [&] {
         Key(kXKeyJ, true);
         ASSERT_TRUE(Until([] { return MenuOf("Формат"); }));
       },
       kXKeyLeft},
      {"a submenu open, Right", [&] { OpenTextConversion(); }, kXKeyRight},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.what);
    s.open();
    ASSERT_TRUE(Until([&] { return MenuBar()->SelectedControl() != nullptr; }));
    QObject* old = MenuBar()->SelectedControl();
    SeenAccessEvents().clear();
    Key(s.key);
    ASSERT_TRUE(Until([&] { return MenuBar()->SelectedControl() != old; }));
    barstest::TakeServerEvents();
    const std::vector<QObject*> focused = FocusedObjects();
    ASSERT_FALSE(focused.empty());
    EXPECT_EQ(focused.front(), MenuBar()->SelectedControl());
    for (QObject* object : focused) EXPECT_NE(object, old) << "the old title had the focus again";
    Key(kXKeyEscape);
    if (ActiveBarControl()) Key(kXKeyEscape);
    ASSERT_TRUE(Until([&] { return MenusAtRest(); }));
  }
}

// Typing and moving the caret select nothing and send no selection event; making, changing and
// removing a selection send one each.
TEST_F(LastHandXMenus, KeysThatSelectNothingSendNoSelectionEvent) {
  ASSERT_NE(dynamic_cast<TCustomCodeEdit*>(QApplication::focusWidget()), nullptr);
  using barstest::XKeyStroke, barstest::kXKeyShift;
  const auto tap = [](std::uint32_t keysym) {
    return std::vector<XKeyStroke>{{keysym, true}, {keysym, false}};
  };
  const std::vector<XKeyStroke> shiftLeft = {
      {kXKeyShift, true}, {kXKeyLeft, true}, {kXKeyLeft, false}, {kXKeyShift, false}};
  const struct {
    const char* what;
    std::vector<XKeyStroke> keys;
    int selectionEvents;
  } steps[] = {
      {"a", tap('a'), 0},
      {"b", tap('b'), 0},
      {"Left", tap(kXKeyLeft), 0},
      {"Right", tap(kXKeyRight), 0},
      {"Home", tap(barstest::kXKeyHome), 0},
      {"End", tap(barstest::kXKeyEnd), 0},
      {"Shift+Left", shiftLeft, 1},
      {"Shift+Left again", shiftLeft, 1},
      {"Right", tap(kXKeyRight), 1},
      {"Left", tap(kXKeyLeft), 0},
  };
  const auto count = [](QAccessible::Event type) {
    return std::count_if(SeenAccessEvents().begin(), SeenAccessEvents().end(),
                         [&](const SeenAccessEvent& e) { return e.Type == type; });
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    SeenAccessEvents().clear();
    ASSERT_TRUE(barstest::XTestKeyStrokes(step.keys));
    ASSERT_TRUE(Until([&] { return count(QAccessible::TextCaretMoved) > 0; }));
    barstest::TakeServerEvents();
    EXPECT_EQ(count(QAccessible::TextSelectionChanged), step.selectionEvents);
  }
}

}  // namespace
}  // namespace shelltest
