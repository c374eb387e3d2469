#pragma once
// The extended items' start and end, once per process, after the bar framework's: the item
// classes are registered with their controls (public, after the framework's) and the first day
// of the week read from the default locale; the end unregisters them in reverse order.
void StartBarExtItems();
void StopBarExtItems();
// 0 Sunday .. 6 Saturday, as read at the start; 0 before it.
int FirstDayOfWeek();

class TbxBarExtItems {
 public:
  TbxBarExtItems() { StartBarExtItems(); }
  ~TbxBarExtItems() { StopBarExtItems(); }
  TbxBarExtItems(const TbxBarExtItems&) = delete;
  TbxBarExtItems& operator=(const TbxBarExtItems&) = delete;
};
