#pragma once
// The extended items' start and end, once per process, after the bar framework's: the item
// classes are registered with their controls (public, after the framework's) and the first day
// of the week read from the default locale; the end unregisters them in reverse order.
void StartBarExtItems();
void StopBarExtItems();

class TbxBarExtItems {
 public:
  TbxBarExtItems() { StartBarExtItems(); }
  ~TbxBarExtItems() { StopBarExtItems(); }
  TbxBarExtItems(const TbxBarExtItems&) = delete;
  TbxBarExtItems& operator=(const TbxBarExtItems&) = delete;
};
