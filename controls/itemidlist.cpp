/*
 * Walks and builds item identifier lists held as byte strings. CountAt checks an item's count
 * against the bytes present, and the walks rest on it, so a damaged item ends a list just as a
 * zero count does. Lists are built from whole items with kEnd appended.
 */
#include "controls/itemidlist.h"

namespace {

// The explicit length keeps the two zero bytes; from the literal alone the view would be empty.
constexpr std::string_view kEnd("\0\0", 2);

// The count of the item at the offset; 0 at the end of the list and at a damaged item.
size_t CountAt(std::string_view list, size_t offset) {
  if (list.size() < offset + 2) return 0;
  // Going through unsigned char keeps bytes from 0x80 up from turning negative; the bytes 05 01
  // give 5 + 256 = 261.
  const size_t count = static_cast<unsigned char>(list[offset]) |
                       static_cast<size_t>(static_cast<unsigned char>(list[offset + 1])) << 8;
  return count >= 2 && offset + count <= list.size() ? count : 0;
}

// The offset of the item at the index, or of the end when the list has fewer items.
size_t OffsetOf(std::string_view list, int index) {
  size_t offset = 0;
  for (int i = 0; i < index; ++i) {
    const size_t count = CountAt(list, offset);
    if (count == 0) break;
    offset += count;
  }
  return offset;
}

}  // namespace

int PidlCount(std::string_view list) {
  int count = 0;
  for (size_t offset = 0, size; (size = CountAt(list, offset)) != 0; offset += size) ++count;
  return count;
}

size_t PidlSize(std::string_view list) { return OffsetOf(list, PidlCount(list)); }

std::string_view PidlItem(std::string_view list, int index) {
  const size_t offset = OffsetOf(list, index);
  return list.substr(offset, CountAt(list, offset));
}

std::string_view PidlLastItem(std::string_view list) {
  const int count = PidlCount(list);
  return count <= 1 ? list : list.substr(OffsetOf(list, count - 1));
}

bool PidlStripLast(TItemIdList& list) {
  const int count = PidlCount(list);
  if (count < 2) return false;
  list.resize(OffsetOf(list, count - 1));
  list += kEnd;
  return true;
}

TItemIdList PidlConcat(std::string_view parent, std::string_view relative) {
  const std::string_view first = PidlItem(relative, 0);
  if (first.empty()) return TItemIdList(parent);
  // The parent's ending count is cut off first, or walks would stop before the new item.
  TItemIdList list(parent.substr(0, PidlSize(parent)));
  list += first;
  list += kEnd;
  return list;
}

bool PidlItemEquals(int index, std::string_view list, std::string_view item) {
  const std::string_view own = PidlItem(list, index);
  return !own.empty() && own == PidlItem(item, 0);
}

TItemIdList PidlOfData(std::string_view data) {
  // Three bytes of data give a count of 5 and a list of 7 bytes. The count has 16 bits, so the
  // data must not exceed 65533 bytes.
  const size_t count = data.size() + 2;
  TItemIdList list;
  list += static_cast<char>(count & 0xFF);
  list += static_cast<char>(count >> 8 & 0xFF);
  list += data;
  list += kEnd;
  return list;
}

std::string_view PidlData(std::string_view item) {
  const size_t count = CountAt(item, 0);
  return count ? item.substr(2, count - 2) : std::string_view();
}
