#pragma once
// The image lists of a manager's items and the glyph size they give. The lists are not owned: a
// list that goes is dropped. Setting a list, and every change of it, tells the items that show
// its images (nothing while the manager loads or goes).
#include <QPointer>

#include "platform/style/color.h"
#include "platform/style/imagelist.h"

class TbxBarManager;

class TbxBarManagerImages {
 public:
  explicit TbxBarManagerImages(TbxBarManager& manager) : manager_(manager) {}

  TImageList* Images() const { return lists_[ilImages]; }
  void SetImages(TImageList* value) { SetList(ilImages, value); }
  TImageList* LargeImages() const { return lists_[ilLargeImages]; }
  void SetLargeImages(TImageList* value) { SetList(ilLargeImages, value); }
  TImageList* HotImages() const { return lists_[ilHotImages]; }
  void SetHotImages(TImageList* value) { SetList(ilHotImages, value); }
  TImageList* DisabledImages() const { return lists_[ilDisabledImages]; }
  void SetDisabledImages(TImageList* value) { SetList(ilDisabledImages, value); }
  TImageList* DisabledLargeImages() const { return lists_[ilDisabledLargeImages]; }
  void SetDisabledLargeImages(TImageList* value) { SetList(ilDisabledLargeImages, value); }
  // The fill under image-list images: what shows outside an image's shape.
  TColor ImageListBkColor() const { return bkColor_; }
  void SetImageListBkColor(TColor value);

  // Large-icon mode: the bars' glyphs and buttons double; every shown bar window lays out again.
  bool LargeIcons() const { return largeIcons_; }
  void SetLargeIcons(bool value);
  // Large-icon mode takes its glyph size from LargeImages; changes as LargeIcons does.
  bool UseLargeImagesForLargeIcons() const { return useLargeImagesForLargeIcons_; }
  void SetUseLargeImagesForLargeIcons(bool value);
  // Disabled glyphs drawn faded; every shown bar window lays out again.
  bool MakeDisabledImagesFaded() const { return makeDisabledImagesFaded_; }
  void SetMakeDisabledImagesFaded(bool value);
  // Large-icon mode with UseLargeImagesForLargeIcons and LargeImages assigned.
  bool UsesLargeImages() const;
  // The glyph size of buttons: 16; in large-icon mode 32, or the width of the large images.
  int GlyphSize() const;

 private:
  enum TRole {
    ilImages,
    ilLargeImages,
    ilHotImages,
    ilDisabledImages,
    ilDisabledLargeImages,
    ilRoleCount
  };
  void SetList(TRole role, TImageList* value);
  void ListChanged(TRole role);
  // The glyph or button sizes changed: reported, shown in the customizing form, laid out.
  void LargeIconsChanged();

  TbxBarManager& manager_;
  QPointer<TImageList> lists_[ilRoleCount];
  TColor bkColor_ = clFuchsia;
  bool largeIcons_ = false;
  bool useLargeImagesForLargeIcons_ = false;
  bool makeDisabledImagesFaded_ = false;
};
