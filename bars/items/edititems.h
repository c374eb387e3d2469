#pragma once
// Window items: items whose controls host an editor while the user types. The edit item adds a
// width and a length limit; the combo items a drop-down, and the string-list combo its own list
// of entries with the chosen index. Short cuts never reach them.
#include <QPoint>
#include <memory>
#include <string>
#include <vector>

#include "bars/items/item.h"
#include "bars/layout/geometry.h"

class QWidget;
class TDC;
class TbxBarDropDownListBox;

class TbxBarWindowItem : public TbxBarItem {
  Q_OBJECT

 public:
  using TbxBarItem::TbxBarItem;

  const std::string& Text() const { return text_; }
  virtual void SetText(const std::string& value);
  // The text as the user sees it now: the editor's while an active link's control hosts one.
  std::string GetCurText() const;
  void SetCurText(const std::string& value);
  // The first toolbar control hosting an editor (on a shown window, with visibleOnly) is
  // selected and gets the focus; nothing without one.
  void FocusEditor(bool visibleOnly);
  std::function<void(TbxBarItem&)> OnChange;
  // The editor's text changed, it got or lost the focus; keys before the editor sees them (a key
  // set to 0 is swallowed).
  std::function<void(TbxBarItem&)> OnCurChange, OnEnter, OnExit;
  std::function<void(TbxBarItem&, TKeyCode&key, TShiftState shift)> OnKeyDown, OnKeyUp;
  std::function<void(TbxBarItem&, char& key)> OnKeyPress;
  void CurChange();
  void DoEnter();
  void DoExit();
  void KeyDown(TKeyCode& key, TShiftState shift);
  void KeyUp(TKeyCode& key, TShiftState shift);
  void KeyPress(char& key);

  bool CanDirectClick() const override { return false; }

 protected:
  virtual void Change();
  // The limit of a hosted editor's text; 0 for none.
  virtual int TextLimit() const { return 0; }

 private:
  TbxHostedEditor* ActiveEditor() const;
  std::string text_;
};

class TbxBarEdit : public TbxBarWindowItem {
  Q_OBJECT

 public:
  using TbxBarWindowItem::TbxBarWindowItem;
  const char* ClassName() const override { return "TbxBarEdit"; }

  int Width() const { return width_; }
  // At least 20; the bars showing a link without a width of its own lay out again.
  void SetWidth(int value);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value) { maxLength_ = value < 0 ? 0 : value; }
  // The caption left of the edit area on toolbars (menus always show it).
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool value);
  bool ReadOnly = false;
  bool CanUseAccelerator(const TbxBarItemLink& link) const override;

 protected:
  int TextLimit() const override { return maxLength_; }

 private:
  int width_ = 100;
  int maxLength_ = 0;
  bool showCaption_ = false;
};

// Where a drop-down of size (width, height) opens for a requested point: `beside` when the point
// is at the control's right edge (menus, vertical toolbars), else below the edit part; the
// link's size is what it flips across.
TBarPoint PlaceDropDown(TBarPoint point, TBarSize dropDown, TBarSize link, bool beside,
                        const TRect& work);

// Where a combo's drop-down opens: at Pos (screen), beside a control of Link size (menus,
// vertical bars) or below its edit part, EditPartWidth wide.
struct TbxDropDownRequest {
  QPoint Pos;
  bool Beside = false;
  TBarSize Link;
  int EditPartWidth = 0;
};

class TCustombxBarCombo : public TbxBarEdit {
  Q_OBJECT

 public:
  using TbxBarEdit::TbxBarEdit;
  // False: the value is only chosen from the drop-down; the whole field is its button.
  bool ShowEditor = true;
  std::function<void(TbxBarItem&)> OnDropDown, OnCloseUp;
  // The window the combo drops down; nullptr for none.
  std::function<QWidget*(TbxBarItem&)> OnGetDropDownWindow;
  virtual QWidget* GetDropDownWindow();
  // Shows the drop-down (after OnDropDown; nothing more without a window), placed on the
  // screen of the requested point.
  virtual void DropDown(const TbxDropDownRequest& request);
  virtual void CloseUp();
  // Whether a key pressed while dropped down goes to the drop-down instead of the editor.
  virtual bool CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const;
  std::function<void(TKeyCode, TShiftState, bool&)> OnCheckKeyForDropDownWindow;
};

class TbxBarCustomCombo : public TCustombxBarCombo {
  Q_OBJECT

 public:
  explicit TbxBarCustomCombo(QObject* owner);
  ~TbxBarCustomCombo() override;

  const std::vector<std::string>& Items() const { return items_; }
  // The entries with a value each (0 where `objects` runs out); sorted ones keep their values.
  void SetItems(std::vector<std::string> items, std::vector<int> objects = {});
  // The value an entry carries; 0 outside the entries.
  int ItemObject(int index) const;
  void SetItemObject(int index, int value);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  bool Sorted() const { return sorted_; }
  // Sorts the entries ignoring case, the values along with them.
  void SetSorted(bool value);
  int DropDownCount = 8;
  int DropDownWidth = 0;
  // Rows of the list; 0 for the text height of its font.
  int ItemHeight = 0;
  TbxBarDropDownListBox& ListBox() const { return *listBox_; }
  QWidget* GetDropDownWindow() override;
  void DropDown(const TbxDropDownRequest& request) override;
  void CloseUp() override;
  // Rows of the list: ItemHeight, else the height of "Qq" in the font.
  virtual int MeasureItem(const QFont& font) const;
  // An entry's width in the list, given its text's width.
  virtual int MeasureItemWidth(int /*index*/, int textWidth) const { return textWidth + 2; }
  // Draws entry `index` (-1: Text) in rect over its background: its text, 2 pixels in.
  virtual void DrawItem(TDC& dc, const TRect& rect, int index, TColor background,
                        TColor text) const;
  void SetText(const std::string& value) override;
  bool CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const override;
  // The first entry that begins with the text, else the earliest sharing the longest prefix.
  int FindNearestItemIndex(const std::string& text) const;
  // The list's width: the explicit width, or the edit part widened to the widest entry, plus
  // the border and the scroll bar when the list scrolls.
  int GetDropDownWidth(int editPartWidth, const std::vector<int>& entryWidths,
                       int scrollBarWidth) const;

 private:
  int IndexOf(const std::string& text) const;
  void SortItems();

  std::vector<std::string> items_;
  std::vector<int> objects_;
  int itemIndex_ = -1;
  bool sorted_ = false;
  std::unique_ptr<TbxBarDropDownListBox> listBox_;
};

class TbxBarCombo : public TbxBarCustomCombo {
  Q_OBJECT

 public:
  using TbxBarCustomCombo::TbxBarCustomCombo;
  const char* ClassName() const override { return "TbxBarCombo"; }
};
