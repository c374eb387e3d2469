/*
 * Keeps one image list per role and turns changes of lists and glyph switches into updates of
 * items and windows. SetList connects a list's signals to ListChanged, which tells the items using
 * that role and then lays out the windows showing them. The size switches go through
 * LargeIconsChanged instead, which has the manager lay out its bar windows.
 */
#include "bars/model/managerimages.h"

#include <set>
#include <vector>

#include "bars/controls/itemcontrolparent.h"
#include "bars/customize/customizingservice.h"
#include "bars/items/item.h"
#include "bars/model/link.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"

void TbxBarManagerImages::SetList(TRole role, TImageList* value) {
  TImageList* old = lists_[role];
  if (old == value) return;
  if (old) old->disconnect(&manager_);
  lists_[role] = value;
  if (value) {
    QObject::connect(value, &TImageList::Changed, &manager_, [this, role] {
      if (!manager_.IsLoading()) ListChanged(role);
    });
    // The QPointer in lists_ is already null when destroyed is emitted, so items told from here no
    // longer find the list.
    QObject::connect(value, &QObject::destroyed, &manager_, [this, role] { ListChanged(role); });
  }
  ListChanged(role);
}

void TbxBarManagerImages::ListChanged(TRole role) {
  if (manager_.IsLoading() || manager_.IsDestroying()) return;
  // The windows lay out once, after every item has been told.
  TbxLockUpdate lock(manager_);
  std::vector<TbxBarItem*> items;
  for (int i = 0; i < manager_.GetItemCount(); ++i) items.push_back(manager_.GetItem(i));
  // A set, so a window showing several of the items is laid out once.
  std::set<TbxItemControlParent*> windows;
  for (TbxBarItem* item : items) {
    // The normal and disabled roles go by the image index: 0 counts as an image, -1 does not. Both
    // large roles share HasLargeImage.
    const bool uses = role == ilImages || role == ilDisabledImages ? item->ImageIndex() >= 0
                      : role == ilHotImages                        ? item->HasHotImage()
                                                                   : item->HasLargeImage();
    if (!uses) continue;
    item->GlyphChanged();
    for (int i = 0; i < item->GetLinkCount(); ++i)
      if (const TbxBarItemLink* link = item->GetLink(i); link->Control())
        windows.insert(&link->Control()->Parent());
  }
  for (TbxItemControlParent* window : windows)
    if (!window->IsDestroying()) window->UpdateLayout();
}

void TbxBarManagerImages::SetImageListBkColor(TColor value) {
  if (value == bkColor_) return;
  bkColor_ = value;
  // The colour changes no sizes, so repainting the links is enough.
  for (int i = 0; i < manager_.GetItemCount(); ++i) manager_.GetItem(i)->RepaintLinks();
}

void TbxBarManagerImages::SetLargeIcons(bool value) {
  if (value == largeIcons_) return;
  largeIcons_ = value;
  LargeIconsChanged();
}

void TbxBarManagerImages::SetUseLargeImagesForLargeIcons(bool value) {
  if (value == useLargeImagesForLargeIcons_) return;
  useLargeImagesForLargeIcons_ = value;
  LargeIconsChanged();
}

void TbxBarManagerImages::LargeIconsChanged() {
  manager_.Modified();
  UpdateCustomizingFormOptions();
  manager_.UpdateBarWindows();
}

void TbxBarManagerImages::SetMakeDisabledImagesFaded(bool value) {
  if (value == makeDisabledImagesFaded_) return;
  makeDisabledImagesFaded_ = value;
  manager_.UpdateBarWindows();
}

bool TbxBarManagerImages::UsesLargeImages() const {
  return largeIcons_ && useLargeImagesForLargeIcons_ && LargeImages();
}

int TbxBarManagerImages::GlyphSize() const {
  if (!largeIcons_) return 16;
  // With large icons on and a list 48 pixels wide, this gives 48 when large images are used,
  // otherwise 32.
  return UsesLargeImages() ? LargeImages()->Width() : 32;
}
