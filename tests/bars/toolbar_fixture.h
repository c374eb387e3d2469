#pragma once
// A shown form with a bar manager and its four edge docks, whose bars get their toolbar windows
// from the window host, on the classic system colours and metrics and DejaVu Sans at 11 pixels:
// for pixel and mouse tests of toolbar windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "bars/controls/framework.h"
#include "bars/controls/itemcontrol.h"
#include "bars/dock/dockcontrol.h"
#include "bars/items/button.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "look/office11colors.h"
#include "platform/style/syscolors.h"
#include "platform/style/sysmetrics.h"
#include "platform/text/wintext.h"
#include "platform/windows/alignlayout.h"
#include "tests/support/test_fonts.h"

namespace barstest {

class ToolbarForm : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPalette_ = QApplication::palette();
    QApplication::setPalette(ClassicPalette());
    RecalcOffice11Resources();
    sysmetrics::UseClassicValues(true);
    framework_ = std::make_unique<TbxBarFramework>();
    form = std::make_unique<QWidget>();
    form->resize(500, 300);
    manager = new TbxBarManager(form.get());
    QFont font(testfonts::Proportional());
    font.setPixelSize(11);
    manager->Fonts().SetFont(font);
    auto* layout = new TAlignLayout(form.get());
    const struct {
      TbxBarDockingStyle style;
      TAlign align;
    } edges[] = {{dsTop, TAlign::Top},
                 {dsBottom, TAlign::Bottom},
                 {dsLeft, TAlign::Left},
                 {dsRight, TAlign::Right}};
    for (const auto& edge : edges)
      layout->AddWidget(new TbxDockControl(form.get(), edge.style, manager), edge.align);
    host = std::make_unique<TToolbarWindowHost>(
        *manager, [this](TbxBarDockingStyle style) { return manager->Docks().EdgeDock(style); });
    form->show();
  }
  void TearDown() override {
    ReleaseHeldButtons();
    host.reset();  // it leaves the manager, which goes with the form
    form.reset();
    framework_.reset();
    sysmetrics::UseClassicValues(false);
    QApplication::setPalette(savedPalette_);
    RecalcOffice11Resources();
  }

  // A press the test left down (a drag ended by Escape or a lost grab, a double click's second
  // press) is let go where no bar sees it: Qt keeps the button held for the next test otherwise.
  static void ReleaseHeldButtons() {
    QWidget nobody;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (QGuiApplication::mouseButtons() & button) QTest::mouseRelease(&nobody, button);
  }

  // A bar of buttons with these captions (UTF-8); `groups` are the indexes that begin a group.
  TbxBar& MakeBar(std::initializer_list<const char*> captions, std::initializer_list<int> groups) {
    TbxBar& bar = *manager->Bars().Add();
    bar.SetCaption(wintext::FromQt(QString("Панель %1").arg(manager->Bars().Count())));
    for (const char* caption : captions) {
      auto* button = new TbxBarButton(form.get());
      button->SetCaption(std::string(caption));
      buttons.push_back(button);
      bar.ItemLinks().AddItem(button);
    }
    for (int g : groups) bar.ItemLinks().Items(g)->SetBeginGroup(true);
    return bar;
  }
  // A top-docked bar with one standard button showing image 0.
  TbxBar& OneButton() {
    TbxBar& bar = MakeBar({"Кнопка"}, {});
    buttons[0]->SetImageIndex(0);
    bar.SetDockingStyle(dsTop);
    bar.SetVisible(true);
    return bar;
  }
  TbxBarControl& WindowOf(const TbxBar& bar) {
    TbxBarControl* window = host->WindowOf(bar);
    EXPECT_TRUE(window);
    return *window;
  }
  static TbxBarItemControl* ControlOf(const TbxBar& bar, int index) {
    return bar.ItemLinks().Items(index)->Control();
  }
  // The control's item rectangle in window coordinates.
  static TRect ItemRect(const TbxBarControl& window, const TbxBarItemControl* control) {
    const QPoint origin = window.ClientOrigin();
    return window.GetItemRect(control).Offset(origin.x(), origin.y());
  }
  // The offscreen platform's cursor follows QCursor::setPos only: the windows read it. Qt
  // drops a move to where the last one went, so the move comes from a pixel beside.
  static void MoveMouse(QWidget& window, QPoint p) {
    QTest::mouseMove(&window, p + QPoint(1, 0));
    QCursor::setPos(window.mapToGlobal(p));
    QTest::mouseMove(&window, p);
  }
  // An image of `size` with a transparent ring of two pixels round a square of `color`.
  static QImage Square(int size, QRgb color) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(2, 2, size - 4, size - 4, QColor::fromRgb(color));
    return image;
  }
  static QImage Grab(TbxBarControl& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  std::unique_ptr<QWidget> form;
  TbxBarManager* manager = nullptr;
  std::unique_ptr<TToolbarWindowHost> host;
  std::vector<TbxBarButton*> buttons;

 private:
  QPalette savedPalette_;
  std::unique_ptr<TbxBarFramework> framework_;
};

}  // namespace barstest
