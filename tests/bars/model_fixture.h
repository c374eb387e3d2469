#pragma once
// A form with a bar manager, and helpers to make items on it.
#include <QWidget>
#include <memory>

#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "platform/text/wintext.h"

namespace barstest {

struct ModelForm {
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TbxBarManager* manager = new TbxBarManager(form.get());

  template <class Item>
  Item* Make(const char* name, const std::string& caption = {}) {
    auto* item = new Item(form.get());
    item->setObjectName(name);
    item->SetCaption(caption);
    return item;
  }
};

// Links items into a collection in order.
inline void LinkAll(TbxBarItemLinks& links, std::initializer_list<TbxBarItem*> items) {
  for (TbxBarItem* item : items) links.AddItem(item);
}

}  // namespace barstest
