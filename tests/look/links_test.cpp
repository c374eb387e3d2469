/*
 * Checks links that turn null when the object they point to is destroyed, and resource strings
 * looked up in a replaceable translation table. The link count and the table are global, so the
 * tests undo what they add.
 */
#include <gtest/gtest.h>

#include "look/objectlinks.h"
#include "look/resstrings.h"

namespace {

TEST(LookLinks, DestroyedObjectClearsEveryLinkToIt) {
  int object = 0, other = 0;
  TlkObjectLink* a = AddObjectLink(&object);
  TlkObjectLink* b = AddObjectLink(&object);
  TlkObjectLink* c = AddObjectLink(&other);
  InvalidateObjectLinks(&object);
  EXPECT_EQ(a->Ref, nullptr);
  EXPECT_EQ(b->Ref, nullptr);
  EXPECT_EQ(c->Ref, &other);
  RemoveObjectLink(a);
  RemoveObjectLink(c);
  // Invalidating a link does not remove it: b still counts until it is removed itself.
  EXPECT_EQ(ObjectLinkCount(), 1);
  RemoveObjectLink(b);
  EXPECT_EQ(ObjectLinkCount(), 0);
  InvalidateObjectLinks(&object);  // without links: nothing to do
}

TEST(LookLinks, GuardSeesAnObjectDestroyedByTheCodeItRan) {
  struct TItem {
    ~TItem() { InvalidateObjectLinks(this); }
  };
  auto* item = new TItem;
  TlkObjectLinkGuard kept(item), lost(item);
  EXPECT_TRUE(lost.Alive());
  delete item;  // what a click handler may do
  EXPECT_FALSE(lost.Alive());
  EXPECT_FALSE(kept.Alive());
}

TEST(LookLinks, ResourceStringsPassThroughTheTranslation) {
  EXPECT_EQ(LoadLocalizedResString("Customize..."), "Customize...");
  SetResStringTranslation({"Customize...", "Reset"}, {"Настройка...", "Сброс"});
  EXPECT_EQ(LoadLocalizedResString("Reset"), "Сброс");
  EXPECT_EQ(LoadLocalizedResString("Other"), "Other");
  // Empty lists drop the table, which would otherwise stay in force for later tests.
  SetResStringTranslation({}, {});
  EXPECT_EQ(LoadLocalizedResString("Reset"), "Reset");
}

}  // namespace
