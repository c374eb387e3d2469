/*
 * Builds the surroundings the widget tests share and gives them helpers for opening the list and
 * sending mouse events. SetUp puts the classic metrics and the injected screen in force before it
 * creates the window and the combo. A test then usually fills the entries, calls Show and works
 * through OpenList, Click or Mouse.
 */
#pragma once
// A flat combo box in a shown window on one injected 1280 x 1024 screen, with the classic system
// metrics, and mouse events sent as the window system would (through the application's filters).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "flatcombo/combobox.h"
#include "flatcombo/popupplacement.h"
#include "flatcombo/popupwindow.h"
#include "platform/style/sysmetrics.h"

class TFlatComboTest : public testing::Test {
 protected:
  void SetUp() override {
    sysmetrics::UseClassicValues(true);
    SetScreenSource([] { return std::vector<TRect>{{0, 0, 1280, 1024}}; });
    window_ = std::make_unique<QWidget>();
    window_->setGeometry(100, 100, 400, 300);
    auto* layout = new QVBoxLayout(window_.get());
    // The window owns the combo, so combo_ must not be used once window_ is reset.
    combo_ = new TbxfComboBox(window_.get());
    layout->addWidget(combo_);
    layout->addStretch();
  }
  void TearDown() override {
    // The widgets go first, while the injected screen and metrics they were built with are still
    // in force.
    window_.reset();
    SetScreenSource(nullptr);
    sysmetrics::UseClassicValues(false);
  }

  void Show() {
    window_->show();
    // A failed ASSERT here returns from Show alone, and the test body goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    combo_->Edit().setFocus();
  }
  void Fill(std::initializer_list<const char*> texts) {
    for (const char* text : texts) combo_->Items().Add(text);
  }
  // May return null after a failed expectation, so callers check the pointer before using it.
  TPopupWindow* OpenList() {
    combo_->DropDown();
    TPopupWindow* popup = combo_->Popup();
    EXPECT_TRUE(popup != nullptr);
    if (popup) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
    }
    return popup;
  }
  static void Mouse(QWidget* widget, QEvent::Type type, QPoint at,
                    Qt::MouseButton button = Qt::LeftButton) {
    // Qt reports the buttons held after the event: none on release, but still the pressed one
    // during a move, which itself names no button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
  static void Click(QWidget* widget, QPoint at) {
    Mouse(widget, QEvent::MouseButtonPress, at);
    Mouse(widget, QEvent::MouseButtonRelease, at);
  }
  // Halves round down: {3, 2, 16, 15} gives (9, 8).
  static QPoint Center(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

  std::unique_ptr<QWidget> window_;
  TbxfComboBox* combo_ = nullptr;
};
