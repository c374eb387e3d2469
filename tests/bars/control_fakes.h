#pragma once
// A bar window for the item-control tests: every answer is a public field, the controls'
// rectangles are set by hand, and what the controls ask of it is counted. It hosts editors in
// a plain widget of its own.
#include <QFontMetrics>
#include <QWidget>
#include <map>
#include <vector>

#include "bars/itemcontrol.h"
#include "painter_fakes.h"
#include "platform/wintext.h"

struct FakeControlParent : TbxItemControlParent {
  FakePaintedBar bar;
  QWidget widget;
  bool menu = false;
  bool toolbar = true;
  bool quickCustomizing = false;
  bool rotated = false;
  bool customizing = false;
  bool destroying = false;
  bool menuMode = false;
  bool clickable = true;
  bool showsPressed = true;
  bool alignsControls = true;
  TbxBarItemControl* selected = nullptr;
  TbxBarItemControl* opener = nullptr;
  std::map<const TbxBarItemControl*, TRect> rects;
  QPoint cursor{-1, -1};
  bool buttonDown = false;
  int textHeight = 13;
  int editHeight = 19;
  int comboButtonWidth = 11;
  int menuArrowWidth = 12;
  int menuTopOffset = 3;
  // What the controls asked for.
  int repaints = 0;
  int layouts = 0;
  int chainCloses = 0;
  int menuModeLeaves = 0;
  std::vector<TKeyCode> forwardedKeys;
  std::vector<QPoint> rightClicks;

  FakeControlParent() { widget.resize(400, 60); }

  const TbxPaintedBar& PaintedBar() const override { return bar; }
  bool IsMenu() const override { return menu; }
  bool IsToolbar() const override { return toolbar && !menu; }
  bool IsQuickCustomizing() const override { return quickCustomizing; }
  bool IsRotated() const override { return rotated; }
  TbxBarDockingStyle DockingStyle() const override { return menu ? dsNone : bar.dockingStyle; }
  bool IsCustomizing() const override { return customizing; }
  bool IsDestroying() const override { return destroying; }
  bool InMenuMode() const override { return menuMode; }
  void LeaveMenuMode() override {
    menuMode = false;
    ++menuModeLeaves;
  }
  bool CanClickControl(const TbxBarItemControl&) const override { return clickable; }
  bool CanShowPressed() const override { return showsPressed; }
  bool CanAlignControl(const TbxBarItemControl&) const override { return alignsControls; }
  TbxBarItemControl* SelectedControl() const override { return selected; }
  void SelectItemControl(TbxBarItemControl* control) override {
    if (control == selected) return;
    if (selected && selected->Active()) selected->ControlInactivate(true);
    selected = control;
  }
  void ForgetSelection() override { selected = nullptr; }
  void KeyFromEditor(TKeyCode key, TShiftState) override { forwardedKeys.push_back(key); }
  void RightButtonDown(QPoint pos) override { rightClicks.push_back(pos); }
  void RepaintControl(TbxBarItemControl&) override { ++repaints; }
  void UpdateLayout() override { ++layouts; }
  TRect ControlRect(const TbxBarItemControl& control) const override {
    auto it = rects.find(&control);
    return it == rects.end() ? TRect{} : it->second;
  }
  void CloseMenuChain() override {
    ++chainCloses;
    menuMode = false;
  }
  TbxBarItemControl* OpenerControl() const override { return opener; }
  int MenuTopOffset() const override { return menuTopOffset; }
  QFont Font() const override { return bar.font; }
  int TextHeight() const override { return textHeight; }
  int TextWidth(std::string_view text) const override {
    return QFontMetrics(bar.font).horizontalAdvance(wintext::ToQt(std::string(text)));
  }
  int EditHeight() const override { return editHeight; }
  int ComboButtonWidth() const override { return comboButtonWidth; }
  int MenuArrowWidth() const override { return menuArrowWidth; }
  QPoint CursorPos() const override { return cursor; }
  bool PrimaryButtonDown() const override { return buttonDown; }
  QPoint MapToScreen(QPoint pos) const override { return widget.mapToGlobal(pos); }
  QWidget* EditorParent() override { return &widget; }
};
