#pragma once
// A shown form with a bar manager whose menus open as real menu windows, drawn in the test
// face; helpers to fill a menu and to point and click at its links; a widget counting presses.
#include <gtest/gtest.h>

#include <QCursor>
#include <QFont>
#include <QTest>

#include "bars/controls/framework.h"
#include "bars/menu/submenucontrol.h"
#include "bars/window/barchain.h"
#include "tests/bars/model_fixture.h"
#include "tests/support/test_fonts.h"

namespace barstest {

// Records the presses that reach it.
class PressTarget : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

struct MenuForm {
  TbxBarFramework framework;
  ModelForm f;

  explicit MenuForm(TbxBarManagerStyle style = bmsFlat) {
    TbxBarSubMenuControl::InstallMaker();
    QFont font(testfonts::Proportional());
    font.setPixelSize(11);
    f.manager->Fonts().SetFont(font);
    f.manager->Look().SetStyle(style);
    f.form->setGeometry(0, 0, 640, 480);
    f.form->show();
  }

  // Appends a button per caption; "-" before a caption begins a group.
  std::vector<TbxBarButton*> Fill(TbxBarItemLinks& links,
                                  std::initializer_list<const char*> captions) {
    std::vector<TbxBarButton*> buttons;
    bool group = false;
    for (const char* caption : captions) {
      if (std::string(caption) == "-") {
        group = true;
        continue;
      }
      auto* button = f.Make<TbxBarButton>(caption, std::string(caption));
      links.AddItem(button)->SetBeginGroup(group);
      group = false;
      buttons.push_back(button);
    }
    return buttons;
  }

  TbxBarSubMenuControl* Open(TbxBarItemLinks& links, QPoint pos = {100, 100}) {
    auto* menu = new TbxBarSubMenuControl(*f.manager, links);
    menu->SetRequestedPos(pos);
    menu->ShowMenuWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    return menu;
  }

  // The menu window that shows the links, while one does.
  static TbxBarSubMenuControl* MenuOf(const TbxBarItemLinks& links) {
    return dynamic_cast<TbxBarSubMenuControl*>(links.BarControl());
  }

  // The centre of a link's control in screen coordinates.
  static QPoint Centre(const TbxBarSubMenuControl& menu, const TbxBarItemLink& link) {
    return menu.mapToGlobal(menu.ControlRect(*link.Control()).ToQRect().center());
  }
  // Moves the pointer, as the user does: the exposed window under it gets the move.
  static void Point(QPoint global) {
    QCursor::setPos(global);
    QCoreApplication::processEvents();  // delivers the move the platform queued
  }
  static void Click(TbxBarSubMenuControl& menu, QPoint global) {
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.mapFromGlobal(global));
  }
};

}  // namespace barstest
