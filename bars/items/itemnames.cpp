/*
 * Builds item names, reads captions with "&" as the accelerator mark, and keeps a process-wide
 * list of internal items. The list holds plain pointers, so an item must be taken out before its
 * memory goes.
 */
#include "bars/items/itemnames.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "bars/items/item.h"
#include "bars/model/manager.h"
#include "platform/text/utf8chars.h"

namespace {

std::vector<TbxBarItem*>& InternalItems() {
  static std::vector<TbxBarItem*> items;
  return items;
}

}  // namespace

std::string GetUniqueBarItemName(const TbxBarManager& manager, const std::string& className) {
  const std::string prefix = className.substr(1);
  // Starts at 1 on each call, so with "bxBarButton1" and "bxBarButton3" taken the result is
  // "bxBarButton2".
  for (int n = 1;; ++n) {
    std::string name = prefix + std::to_string(n);
    if (!manager.ItemByName(name)) return name;
  }
}

std::string RemoveAmpersands(const std::string& source) {
  std::string dest;
  dest.reserve(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '&' && i + 1 < source.size()) ++i;  // the next character is kept as it is
    dest += source[i];
  }
  return dest;
}

std::string WithoutAccelerator(std::string_view caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') text += caption[i++];
    if (caption[i] != '&') text += caption[i];
  }
  return text;
}

char32_t AcceleratorChar(const std::string& caption) {
  char32_t accel = 0;
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;  // never a byte inside a character: "&" is ASCII
    if (caption[i + 1] != '&') accel = utf8::CharAt(caption, i + 1);
    // Steps over the second character of the pair, so that in "&&A" the second "&" does not mark
    // the A.
    ++i;
  }
  return accel;
}

void AddInternalItem(TbxBarItem* item) { InternalItems().push_back(item); }

void RemoveInternalItem(TbxBarItem* item) { std::erase(InternalItems(), item); }

void FreeUnusedInternalItems() {
  auto& items = InternalItems();
  // Goes by index and checks the size again, because a delete takes the item, and perhaps others
  // with it, out of this list.
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
    if (i < static_cast<int>(items.size()) && !items[i]->HasShownLinks()) delete items[i];
}
