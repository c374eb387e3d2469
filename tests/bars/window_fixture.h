#pragma once
// A shown form with a bar whose links get recording item controls, and a concrete bar window
// over the base: one row of the links inside a frame, entering menu mode on a press as
// toolbars do. Mouse events go straight to the window with the cursor moved along.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bars/items/itemclasses.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "tests/bars/model_fixture.h"

namespace barstest {

// An item class of the tests' own, so that its links get the recording controls.
class WindowTestItem : public TbxBarButton {
 public:
  using TbxBarButton::TbxBarButton;
};

class RecordingControl : public TbxBarItemControl {
 public:
  using TbxBarItemControl::TbxBarItemControl;

  bool selectable = true;
  bool closesMenus = true;
  int activations = 0;
  int inactivations = 0;
  int presses = 0;
  std::vector<TRect> painted;
  // Runs after the control went inactive: user code of the control.
  std::function<void()> onInactivate;

  bool CanSelect() const override { return selectable && TbxBarItemControl::CanSelect(); }
  void ControlActivate(bool immediate) override {
    ++activations;
    TbxBarItemControl::ControlActivate(immediate);
  }
  void ControlInactivate(bool immediate) override {
    ++inactivations;
    TbxBarItemControl::ControlInactivate(immediate);
    if (onInactivate) onInactivate();
  }
  void ControlPress(bool) override { ++presses; }
  bool NeedsMouseCapture() const override { return true; }
  bool CloseSubMenuOnClick() const override { return closesMenus; }
  void Paint(TDC&, const TRect& rect, TbxPaintType) override { painted.push_back(rect); }
};

class RowBarWindow : public TCustombxBarControl {
 public:
  using TCustombxBarControl::TCustombxBarControl;

  static constexpr int kFrame = 2;
  static constexpr int kItemWidth = 23;
  static constexpr int kItemHeight = 22;
  bool allowsCustomizing = true;
  bool isMenu = false;
  std::vector<TKeyCode> keysLeft;

  // Lays the shown links out in one row inside the frame.
  void LayOut() {
    ClearLinkRects();
    const int count = ItemLinks()->VisibleItemCount();
    for (int i = 0; i < count; ++i)
      SetLinkRect(ItemLinks()->VisibleItems(i),
                  {i * kItemWidth, 0, (i + 1) * kItemWidth, kItemHeight});
    resize(count * kItemWidth + 2 * kFrame, kItemHeight + 2 * kFrame);
  }

  TRect ClientRect() const override {
    return {kFrame, kFrame, width() - kFrame, height() - kFrame};
  }
  bool AllowCustomizing() const override { return allowsCustomizing; }
  bool IsMenuWindow() const override { return isMenu; }
  int GetSeparatorSize() const override { return 6; }
  void UpdateFont() override {}
  void SetMarkState(int value) override { SetMarkStateValue(value); }
  // What the base's navigation leaves to the window.
  void KeyDown(TKeyCode& key, TShiftState shift) override {
    TCustombxBarControl::KeyDown(key, shift);
    if (key) keysLeft.push_back(key);
  }

 protected:
  void LeftButtonDown(QPoint p, TShiftState shift) override {
    if (!Active() && !IsCustomizing()) SetActive(true);
    TCustombxBarControl::LeftButtonDown(p, shift);
  }
};

// Makes the tests' item class show recording controls while it lives.
struct ScopedRecordingControls {
  ScopedRecordingControls() {
    RegisterBarItemClass(
        typeid(WindowTestItem),
        [](TbxBarItemLink& link) { return std::make_unique<RecordingControl>(link); }, false);
  }
  ~ScopedRecordingControls() { UnregisterBarItemClass(typeid(WindowTestItem)); }
};

struct BarWindowForm : ModelForm {
  ScopedRecordingControls registration;
  std::vector<RowBarWindow*> windows;

  BarWindowForm() {
    form->resize(400, 300);
    form->show();
  }
  ~BarWindowForm() {
    for (RowBarWindow* window : windows)
      if (IsBarControlAlive(window)) delete window;
  }

  // A shown bar window over a new bar of items with these captions.
  RowBarWindow* AddBar(std::initializer_list<const char*> captions) {
    TbxBar* bar = manager->Bars().Add();
    for (const char* caption : captions) {
      auto* item = new WindowTestItem(form.get());
      item->SetCaption(caption);
      bar->ItemLinks().AddItem(item);
    }
    auto* window = new RowBarWindow(*manager, form.get());
    window->SetItemLinks(&bar->ItemLinks());
    window->LayOut();
    window->move(0, 40 * static_cast<int>(windows.size()));
    window->show();
    windows.push_back(window);
    return window;
  }
};

inline RecordingControl& ControlOf(TCustombxBarControl& window, int index) {
  return static_cast<RecordingControl&>(*window.ItemLinks()->VisibleItems(index)->Control());
}

// The centre of a control in window coordinates.
inline QPoint CentreOf(TCustombxBarControl& window, int index) {
  return window.ControlRect(ControlOf(window, index)).ToQRect().center();
}

// Sends a mouse event at a window point with the cursor there, as the system would.
inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint pos,
                      Qt::MouseButton button = Qt::LeftButton) {
  const QPoint global = widget.mapToGlobal(pos);
  QCursor::setPos(global);
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ? button
                                                                              : Qt::NoButton;
  QMouseEvent event(type, pos, global, type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

inline void Click(QWidget& widget, QPoint pos) {
  SendMouse(widget, QEvent::MouseButtonPress, pos);
  SendMouse(widget, QEvent::MouseButtonRelease, pos);
}

}  // namespace barstest
