#pragma once
// A bar window for the item-control tests: every answer is a public field, the controls'
// rectangles are set by hand, text is 6 pixels a character, and what the controls ask of it is
// counted. It hosts editors in a plain widget of its own. A fake menu window records how it
// was opened; a form shows items on a bar of the fake window.
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "bars/controls/framework.h"
#include "bars/controls/itemcontrol.h"
#include "bars/menu/submenuwindow.h"
#include "bars/model/links.h"
#include "model_fixture.h"
#include "painter_fakes.h"

struct FakeControlParent : TbxItemControlParent {
  FakePaintedBar bar;
  QWidget widget;
  bool menu = false;
  bool toolbar = true;
  bool quickCustomizing = false;
  bool rotated = false;
  bool customizing = false;
  const TbxBarManager* manager = nullptr;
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
  // As the real window: its own flag or the manager's customizing.
  bool IsCustomizing() const override {
    return customizing || (manager && manager->IsCustomizing());
  }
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
  // Closing the chain drops the selection, as the bar windows do.
  void CloseMenuChain() override {
    ++chainCloses;
    menuMode = false;
    SelectItemControl(nullptr);
  }
  // The mouse moves onto a control (nullptr: off every control).
  void ActivateItemControl(TbxBarItemControl* control) {
    if (control == selected) return;
    if (selected && selected->Active()) selected->ControlInactivate(false);
    selected = control;
    if (control) control->ControlActivate(false);
  }
  TbxBarItemControl* OpenerControl() const override { return opener; }
  int MenuTopOffset() const override { return menuTopOffset; }
  QFont Font() const override { return bar.font; }
  int TextHeight() const override { return textHeight; }
  int TextWidth(std::string_view text) const override { return 6 * static_cast<int>(text.size()); }
  int EditHeight() const override { return editHeight; }
  int ComboButtonWidth() const override { return comboButtonWidth; }
  int MenuArrowWidth() const override { return menuArrowWidth; }
  int ArrowSize() const override { return 4; }
  QPoint CursorPos() const override { return cursor; }
  bool PrimaryButtonDown() const override { return buttonDown; }
  QPoint MapToScreen(QPoint pos) const override { return widget.mapToGlobal(pos); }
  QWidget* EditorParent() override { return &widget; }
};

// A menu window that records its opening; Close frees it. `opened` lists the links shown.
struct FakeSubMenu : TbxSubMenuWindow {
  struct TLog {
    std::vector<const TbxBarItemLinks*> opened;
    int closed = 0;
    int firstLinkSelections = 0;
    std::vector<TbxSubMenuPlace> places;
  };
  // A control may close its menu after the test's FakeSubMenus went: the log lives on.
  std::shared_ptr<TLog> sharedLog;
  TLog& log = *sharedLog;
  const TbxBarItemLinks& links;
  QWidget widget;
  TbxBarItemControl* opener = nullptr;

  FakeSubMenu(std::shared_ptr<TLog> log, const TbxBarItemLinks& links)
      : sharedLog(std::move(log)), links(links) {}
  QWidget* Widget() override { return &widget; }
  void SetOpener(TbxBarItemControl* control, TbxItemControlParent*) override { opener = control; }
  void Popup(const TbxSubMenuPlace& place) override {
    log.opened.push_back(&links);
    log.places.push_back(place);
  }
  void SelectFirstLink() override { ++log.firstLinkSelections; }
  void Close() override {
    ++log.closed;
    delete this;
  }
};

// Installs the fake menu windows while alive.
struct FakeSubMenus {
  std::shared_ptr<FakeSubMenu::TLog> sharedLog = std::make_shared<FakeSubMenu::TLog>();
  FakeSubMenu::TLog& log = *sharedLog;
  FakeSubMenus() {
    TbxBarItemLinks::BarControlMaker() = [this](TbxBarItemLinks& links) {
      return new FakeSubMenu(sharedLog, links);
    };
  }
  ~FakeSubMenus() { TbxBarItemLinks::BarControlMaker() = nullptr; }
  int Opened() const { return static_cast<int>(log.opened.size()); }
};

namespace barstest {

// A form whose bar shows its links on the fake window, with the framework's controls.
struct ControlForm : ModelForm {
  TbxBarFramework framework;
  FakeControlParent window;
  TbxBar* bar = manager->Bars().Add();

  ControlForm() { window.manager = manager; }
  ~ControlForm() { bar->ItemLinks().SetBarControl(nullptr); }
  void Show(std::initializer_list<TbxBarItem*> items) {
    LinkAll(bar->ItemLinks(), items);
    bar->ItemLinks().SetBarControl(&window);
  }
  template <class Control>
  Control* At(int index) {
    return qobject_cast<Control*>(bar->ItemLinks().Items(index)->Control());
  }
};

}  // namespace barstest
