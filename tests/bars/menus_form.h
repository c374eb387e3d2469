#pragma once
// A shown and active form with a bar manager, its top dock, a main menu bar, toolbars and a
// focused text editor below them: for the keyboard and mouse tests of menus and bars. Every
// click of an item is counted by the item's caption (UTF-8); ButtonEvents counts the presses and
// releases a widget gets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bars/controls/framework.h"
#include "bars/controls/itemcontrol.h"
#include "bars/dock/dockcontrol.h"
#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/menu/submenucontrol.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/model/managerlist.h"
#include "bars/window/barchain.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "platform/keys/shortcut.h"
#include "platform/text/wintext.h"
#include "tests/support/test_fonts.h"

namespace barstest {

// Counts the button events that reach a widget.
class ButtonEvents : public QObject {
 public:
  explicit ButtonEvents(QWidget& widget) { widget.installEventFilter(this); }
  int presses = 0;
  int releases = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) ++presses;
    if (event->type() == QEvent::MouseButtonRelease) ++releases;
    return false;
  }
};

class MenusForm : public ::testing::Test {
 protected:
  void SetUp() override {
    TbxBarSubMenuControl::InstallMaker();
    form = std::make_unique<QWidget>();
    form->setGeometry(100, 100, 640, 400);
    barmanagers::SetMainForm(form.get());
    manager = new TbxBarManager(form.get());
    QFont font(testfonts::Proportional());
    font.setPixelSize(11);
    manager->Fonts().SetFont(font);
    new TbxDockControl(form.get(), dsTop, manager);
    host = std::make_unique<TToolbarWindowHost>(
        *manager, [this](TbxBarDockingStyle style) { return manager->Docks().EdgeDock(style); });
    editor = new QPlainTextEdit(form.get());
    editor->setGeometry(0, 150, 640, 250);
    editor->setPlainText("Текст");
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    editor->setFocus();
  }
  void TearDown() override {
    host.reset();
    form.reset();
    barmanagers::SetMainForm(nullptr);
    TbxBarItemLinks::BarControlMaker() = nullptr;
  }

  // A hidden bar, docked at the top unless `style` says otherwise; Show gives it its window.
  TbxBar& AddBar(const char* caption, bool mainMenu = false, TbxBarDockingStyle style = dsTop) {
    TbxBar& bar = *manager->Bars().Add();
    bar.SetCaption(std::string(caption));
    bar.SetIsMainMenu(mainMenu);
    bar.SetDockingStyle(style);
    return bar;
  }
  TbxBarControl& Show(TbxBar& bar) {
    bar.SetVisible(true);
    TbxBarControl* window = host->WindowOf(bar);
    EXPECT_TRUE(window);
    return *window;
  }
  // A button whose clicks are counted; it shows its caption, so that toolbars take its
  // accelerator.
  TbxBarButton& AddButton(TbxBarItemLinks& links, const char* caption, TShortCut shortCut = 0) {
    auto* button = new TbxBarButton(form.get());
    button->SetCaption(std::string(caption));
    button->SetPaintStyle(psCaption);
    button->SetShortCut(shortCut);
    button->OnClick = [this, name = std::string(caption)](TbxBarItem&) { ++clicks[name]; };
    links.AddItem(button);
    return *button;
  }
  TbxBarSubItem& AddSubItem(TbxBarItemLinks& links, const char* caption) {
    auto* item = new TbxBarSubItem(form.get());
    item->SetCaption(std::string(caption));
    links.AddItem(item);
    return *item;
  }
  static TbxBarItemControl* ControlOf(const TbxBar& bar, int index) {
    return bar.ItemLinks().Items(index)->Control();
  }
  // One key event to the editor, as the keyboard delivers it.
  void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
           const QString& text = {}) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(editor, &event);
  }
  void Tap(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    Key(QEvent::KeyPress, key, modifiers, text);
    Key(QEvent::KeyRelease, key, modifiers, text);
  }
  // Alt pressed, the keys tapped with it (with the text each types), Alt released.
  void WithAlt(std::initializer_list<std::pair<int, QString>> keys) {
    Key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (const auto& [key, text] : keys) Tap(key, Qt::AltModifier, text);
    Key(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  }
  // The caption (UTF-8) of the selected control of the chain's head; empty without a chain.
  static std::string Selected() {
    TCustombxBarControl* head = ActiveBarControl();
    TbxBarItemControl* control = head ? head->SelectedControl() : nullptr;
    return control ? std::string(control->Link().Caption()) : std::string();
  }

  TbxBarFramework framework;
  std::unique_ptr<QWidget> form;
  TbxBarManager* manager = nullptr;
  std::unique_ptr<TToolbarWindowHost> host;
  QPlainTextEdit* editor = nullptr;
  std::map<std::string, int> clicks;
};

}  // namespace barstest
