#pragma once
// Window items: items whose controls host an editor while the user types. The edit item adds a
// width and a length limit; the combo items a drop-down, and the string-list combo its own list
// of entries with the chosen index. Short cuts never reach them.
#include <string>
#include <vector>

#include "bars/item.h"
#include "bars/layout/geometry.h"

class TbxBarWindowItem : public TbxBarItem {
  Q_OBJECT

 public:
  using TbxBarItem::TbxBarItem;

  const std::string& Text() const { return text_; }
  virtual void SetText(const std::string& value);
  // The text as the user sees it now: the editor's while an active link's control hosts one.
  std::string GetCurText() const;
  void SetCurText(const std::string& value);
  std::function<void(TbxBarItem&)> OnChange;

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
  void SetWidth(int value);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value) { maxLength_ = value < 0 ? 0 : value; }
  bool ShowCaption = false;
  bool CanUseAccelerator(const TbxBarItemLink& link) const override;

 protected:
  int TextLimit() const override { return maxLength_; }

 private:
  int width_ = 100;
  int maxLength_ = 0;
};

// Where a drop-down of size (width, height) opens for a requested point: `beside` when the point
// is at the control's right edge (menus, vertical toolbars), else below the edit part; the
// link's size is what it flips across.
TBarPoint PlaceDropDown(TBarPoint point, TBarSize dropDown, TBarSize link, bool beside,
                        const TRect& work);

class TCustombxBarCombo : public TbxBarEdit {
  Q_OBJECT

 public:
  using TbxBarEdit::TbxBarEdit;
  // Whether a key pressed while dropped down goes to the drop-down instead of the editor.
  virtual bool CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const;
  std::function<void(TKeyCode, TShiftState, bool&)> OnCheckKeyForDropDownWindow;
};

class TbxBarCustomCombo : public TCustombxBarCombo {
  Q_OBJECT

 public:
  using TCustombxBarCombo::TCustombxBarCombo;

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  int DropDownCount = 8;
  int DropDownWidth = 0;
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

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  bool sorted_ = false;
};

class TbxBarCombo : public TbxBarCustomCombo {
  Q_OBJECT

 public:
  using TbxBarCustomCombo::TbxBarCustomCombo;
  const char* ClassName() const override { return "TbxBarCombo"; }
};
