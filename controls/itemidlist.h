#pragma once
// Item identifier lists: the folder tree's address of an item. A list is a run of items, each led
// by its 16-bit byte count (little-endian, the count's two bytes included), ended by a zero count.
// The empty list (only the ending count) is the desktop; an absolute list starts at the desktop, a
// relative one (one item as a rule) at its folder. A list is an owned byte string, and the empty
// string stands for no list at all. A walk ends at a zero count or at a damaged item (a count
// below 2 or beyond the bytes there).
#include <cstddef>
#include <string>
#include <string_view>

using TItemIdList = std::string;

// The items of the list; 0 for no list and for the empty list.
int PidlCount(std::string_view list);
// The bytes of the items, the ending count left out; 0 for no list.
size_t PidlSize(std::string_view list);
// The item at the 0-based index, its count included; "" past the last one.
std::string_view PidlItem(std::string_view list, int index);
// The list from its last item on (the list itself when it has at most one item).
std::string_view PidlLastItem(std::string_view list);
// With at least two items, ends the list before its last item and answers true; otherwise
// changes nothing.
bool PidlStripLast(TItemIdList& list);
// The absolute list of a child: the parent's items and the FIRST item of the relative list; a
// copy of the parent when the relative list is empty. Without a parent, the first relative item.
TItemIdList PidlConcat(std::string_view parent, std::string_view relative);
// Whether the item of the list at the index has the count and the bytes of the single item.
bool PidlItemEquals(int index, std::string_view list, std::string_view item);

// A one-item list holding the bytes.
TItemIdList PidlOfData(std::string_view data);
// The bytes of an item (after its count).
std::string_view PidlData(std::string_view item);
