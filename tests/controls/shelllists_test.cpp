// Item identifier lists: counting, sizes, items, stripping and concatenation, on lists built
// item by item, on the empty list, on no list and on a damaged list.
#include <gtest/gtest.h>

#include <string>

#include "controls/itemidlist.h"

namespace {

// A list of the items' data.
TItemIdList List(std::initializer_list<std::string> data) {
  TItemIdList list(2, '\0');
  for (const std::string& item : data) list = PidlConcat(list, PidlOfData(item));
  return list;
}

const TItemIdList kEmpty(2, '\0');

TEST(ShellTreeLists, CountSizeAndItems) {
  struct Row {
    TItemIdList list;
    int count;
    size_t size;
    std::string last;  // data of PidlLastItem's first item
  } rows[] = {
      {"", 0, 0, ""},
      {kEmpty, 0, 0, ""},
      {List({"home"}), 1, 6, "home"},
      {List({"a", "bc", "def"}), 3, 12, "def"},
      // A count beyond the bytes there ends the walk: the damaged item is not counted.
      {List({"a"}).substr(0, 3) + std::string("\x09\x00zz", 4), 1, 3, "a"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    EXPECT_EQ(PidlCount(row.list), row.count);
    EXPECT_EQ(PidlSize(row.list), row.size);
    EXPECT_EQ(PidlData(PidlItem(PidlLastItem(row.list), 0)), row.last);
  }
  const TItemIdList three = List({"a", "bc", "def"});
  EXPECT_EQ(PidlData(PidlItem(three, 1)), "bc");
  EXPECT_EQ(PidlItem(three, 3), "");
  EXPECT_EQ(PidlLastItem(three), PidlOfData("def"));
}

TEST(ShellTreeLists, StripLastNeedsTwoItems) {
  TItemIdList three = List({"a", "bc", "def"});
  EXPECT_TRUE(PidlStripLast(three));
  EXPECT_EQ(three, List({"a", "bc"}));
  TItemIdList one = List({"a"});
  EXPECT_FALSE(PidlStripLast(one));
  EXPECT_EQ(one, List({"a"}));
  TItemIdList empty = kEmpty;
  EXPECT_FALSE(PidlStripLast(empty));
  EXPECT_EQ(empty, kEmpty);
}

TEST(ShellTreeLists, ConcatAppendsTheFirstRelativeItemOnly) {
  const TItemIdList parent = List({"tmp", "x"});
  EXPECT_EQ(PidlConcat(parent, List({"y", "z"})), List({"tmp", "x", "y"}));
  EXPECT_EQ(PidlConcat(parent, kEmpty), parent);
  EXPECT_EQ(PidlConcat(kEmpty, List({"home"})), List({"home"}));
  // Without a parent (its folder could not be bound) the result is the relative item alone.
  EXPECT_EQ(PidlConcat("", List({"y", "z"})), List({"y"}));
  EXPECT_EQ(PidlConcat("", kEmpty), "");
}

TEST(ShellTreeLists, ItemEqualsComparesCountAndBytes) {
  const TItemIdList list = List({"tmp", "x"});
  EXPECT_TRUE(PidlItemEquals(1, list, PidlOfData("x")));
  EXPECT_FALSE(PidlItemEquals(1, list, PidlOfData("X")));
  EXPECT_FALSE(PidlItemEquals(1, list, PidlOfData("xx")));
  EXPECT_FALSE(PidlItemEquals(0, list, PidlOfData("tm")));
  EXPECT_FALSE(PidlItemEquals(2, list, PidlOfData("x")));
  // Bytes that are no text are kept as they are.
  const std::string binary("\0\x11", 2);
  EXPECT_TRUE(PidlItemEquals(0, List({binary}), PidlOfData(binary)));
}

}  // namespace
