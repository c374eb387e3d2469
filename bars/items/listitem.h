#pragma once
// Items whose content is expanded in place into the menu that shows them: a container inserts
// copies of its own links, a list item one generated button per string (numbered "&1 " to "&9 ",
// then "&A ", "&B " ...); a "-" string starts a group.
#include <QPointer>
#include <string>
#include <vector>

#include "bars/items/subitem.h"

#include "bars/items/button.h"

class TCustombxBarContainerItem : public TCustombxBarSubItem {
  Q_OBJECT

 public:
  using TCustombxBarSubItem::TCustombxBarSubItem;
  std::function<void(TbxBarItem&)> OnGetData;

  // Inserts the entries into `links` at `index` for the container's link `link`.
  virtual void AddItemLinks(TbxBarItemLinks& links, int index, TbxBarItemLink& link, bool getData);
  virtual void RemoveItemLinks(TbxBarItemLinks& links, int index) {}
  virtual void ClearItems() { clearPending_ = false; }
  // The generated entries go on next use: the container's own menu closed.
  void MarkClearPending() { clearPending_ = true; }
  // Shown in menus as its entries in place of itself.
  virtual bool ExpandsAsGroup() const { return true; }
  bool CanBeVisible() const override { return static_cast<bool>(OnGetData); }

 protected:
  bool gettingData_ = false;
  bool clearPending_ = false;
};

class TbxBarContainerItem : public TCustombxBarContainerItem {
  Q_OBJECT

 public:
  using TCustombxBarContainerItem::TCustombxBarContainerItem;
  const char* ClassName() const override { return "TbxBarContainerItem"; }
  void AddItemLinks(TbxBarItemLinks& links, int index, TbxBarItemLink& link, bool getData) override;
  void RemoveItemLinks(TbxBarItemLinks& links, int index) override;
  bool HasAvailableLinks() const;
  bool CanBeVisible() const override;
};

class TbxBarListItem : public TCustombxBarContainerItem {
  Q_OBJECT

 public:
  explicit TbxBarListItem(QObject* owner) : TCustombxBarContainerItem(owner) {}
  ~TbxBarListItem() override;
  const char* ClassName() const override { return "TbxBarListItem"; }

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value) { itemIndex_ = value; }
  // The chosen entry counted without the "-" strings; -1 for none.
  int GetDataIndex() const;
  void SetDataIndex(int value);
  bool ShowCheck = false;
  bool ShowNumbers = true;
  virtual std::string GetDisplayText(const std::string& text) const { return text; }

  void AddItemLinks(TbxBarItemLinks& links, int index, TbxBarItemLink& link, bool getData) override;
  void RemoveItemLinks(TbxBarItemLinks& links, int index) override;
  void ClearItems() override;
  bool CanBeVisible() const override;
  void Click() override;

 private:
  void ListButtonClick(TbxBarItem& button);

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  void FreeGenerated();

  std::vector<QPointer<TbxBarButton>> generated_;
};
