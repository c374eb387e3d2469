#pragma once
// An item that opens a sub-menu of its own links; the main menu bar's entries are sub items.
// Its hint never follows its caption and its short cuts are those of its links.
#include <memory>

#include "bars/items/item.h"
#include "bars/model/links.h"

class TDC;
struct TRect;

class TCustombxBarSubItem : public TbxBarItem {
  Q_OBJECT

 public:
  explicit TCustombxBarSubItem(QObject* owner);
  ~TCustombxBarSubItem() override;
  const char* ClassName() const override { return "TbxBarSubItem"; }

  TbxBarItemLinks& ItemLinks() { return *links_; }
  const TbxBarItemLinks& ItemLinks() const { return *links_; }
  // The bar the menu turns into when torn off, by index; -1 for none.
  int DetachingBar() const;
  void SetDetachingBar(int value);
  int BarSize() const { return barSize_; }
  void SetBarSize(int value) { barSize_ = value < 0 ? 0 : value; }
  // Off: a toolbar shows only its image (menus always show the caption).
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool value);

  // Its menu can be torn off into the detaching bar; OnDetaching fires as the user starts to.
  bool Detachable = false;
  std::function<void(TbxBarItem&)> OnDetaching;
  void Detaching() {
    if (OnDetaching) OnDetaching(*this);
  }
  // Paints the band at the left of its menu, BarSize pixels wide.
  std::function<void(TbxBarItem&, TDC&, const TRect&)> OnPaintBar;
  // Before its menu opens and after it closed.
  std::function<void(TbxBarItem&)> OnPopup;
  std::function<void(TbxBarItem&)> OnCloseUp;
  void Popup() {
    if (OnPopup) OnPopup(*this);
  }
  void CloseUp() {
    if (OnCloseUp) OnCloseUp(*this);
  }

  bool CanDirectClick() const override { return false; }
  bool IsSubItem() const override { return true; }
  void BarRemoved(TbxBar& bar) override;

 protected:
  std::unique_ptr<TbxBarItemLinks> links_;

 private:
  TbxBar* detachingBar_ = nullptr;
  int barSize_ = 0;
  bool showCaption_ = true;
};

class TbxBarSubItem : public TCustombxBarSubItem {
  Q_OBJECT

 public:
  using TCustombxBarSubItem::TCustombxBarSubItem;
};
