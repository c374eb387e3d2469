#pragma once
// The base of the controls that host an editor: a QLineEdit, child of the bar window, hidden
// until the control is operated and shown over the control's edit area while the user types.
// An event filter on it plays the part of a window procedure: it hands keys and focus changes
// to the item first, passes Tab to the bar, ends editing on Enter and Escape and sends a right
// click to the bar. Only the bar's active control shows its editor.
#include <QLineEdit>
#include <QPointer>

#include "bars/controls/itemcontrol.h"

class TbxBarWindowItem;

class TbxBarWinControl : public TbxBarItemControl, public TbxHostedEditor {
  Q_OBJECT

 public:
  explicit TbxBarWinControl(TbxBarItemLink& link);
  ~TbxBarWinControl() override;

  TbxBarWindowItem& WindowItem() const;
  // The editor; nullptr while it does not exist.
  QLineEdit* EditWindow() const { return editWindow_.data(); }
  bool Focused() const { return focused_; }
  // The editor's whole text.
  std::string GetEditText() const;
  virtual void SetEditText(const std::string& value);
  // Shows the editor with the item's text and gives it the focus, or hides it and gives the
  // focus back (committing with the manager's AlwaysSaveText unless left with Escape).
  virtual void SetFocused(bool value);
  TRect GetEditRect() const override;
  void SetEditRect(const TRect& rect);
  // The item shows its value but lets the user only choose it (combos without editor).
  virtual bool HidesEditor() const { return false; }

  bool CanClickItem() const override { return Parent().IsRotated(); }
  void ControlInactivate(bool immediate) override;
  void ControlPress(bool byMouse) override;
  bool CloseSubMenuOnClick() const override { return false; }
  bool IsEditing() const override { return focused_; }
  void EditorMouse(QEvent::Type type, QPoint pos) override;
  TbxHostedEditor* Editor() override { return editWindow_ ? this : nullptr; }

  // TbxHostedEditor.
  std::string Text() const override { return GetEditText(); }
  void SetText(const std::string& text) override { SetEditText(text); }

 protected:
  virtual void CreateEditWindow();
  void DestroyEditWindow();
  // The editor's events; true swallows one.
  virtual bool EditEvent(QEvent& event);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Loads the text the editor shows when editing begins.
  virtual void LoadEditText();
  void SetEditWindow(QLineEdit* editor) { editWindow_ = editor; }
  bool SettingText() const { return settingText_; }
  // The key event as a virtual key; false for keys without one.
  static bool VirtualKey(const QKeyEvent& event, TKeyCode& key, TShiftState& shift);

 private:
  bool KeyEvent(QKeyEvent& event);
  bool FocusEvent(QFocusEvent& event);
  bool MouseEvent(QMouseEvent& event);
  void RestoreFocus();

  QPointer<QLineEdit> editWindow_;
  TRect editRect_;
  bool focused_ = false;
  bool settingText_ = false;
  // Editing ends with Escape: the text is not committed.
  bool leavingByEscape_ = false;
  QPointer<QWidget> prevFocus_;
};
