#pragma once
// One placement of a bar item in a link collection, with the user's overrides of that placement
// (caption, glyph, paint style, width), its separator flag, its own visibility and its recent-use
// data. While its collection's window shows it, it owns the item's control.
#include <QImage>
#include <memory>
#include <string>

#include "bars/controls/itemcontrol.h"
#include "bars/model/types.h"

class TbxBarItem;
class TbxBarItemLinks;
class TbxBarManager;

class TbxBarItemLink {
 public:
  explicit TbxBarItemLink(TbxBarItemLinks& links);
  ~TbxBarItemLink();
  TbxBarItemLink(const TbxBarItemLink&) = delete;
  TbxBarItemLink& operator=(const TbxBarItemLink&) = delete;

  TbxBarItemLinks& GetLinks() const { return links_; }
  TbxBarManager* BarManager() const;
  int Index() const;

  TbxBarItem* Item() const { return item_; }
  // Nil frees the link. Placing a sub item so that a menu would contain itself throws
  // EbxBarError and leaves the link without an item.
  void SetItem(TbxBarItem* value);

  // The effective separator flag: the first shown link never has one, and a hidden link hands
  // its flag on to the next shown one.
  bool BeginGroup() const;
  bool StoredBeginGroup() const { return beginGroup_; }
  void SetBeginGroup(bool value);

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool LoadedVisible = true;

  bool MostRecentlyUsed() const { return mostRecentlyUsed_; }
  void SetMostRecentlyUsed(bool value);
  void SetMostRecentlyUsedRaw(bool value) { mostRecentlyUsed_ = value; }
  int UseCount = 0;
  int LoadedRecentIndex = -1;
  int LoadedUseCount = 0;

  // The user's overrides.
  TbxBarUserDefines UserDefine() const { return userDefine_; }
  void SetUserDefine(TbxBarUserDefines value);
  const std::string& UserCaption() const { return userCaption_; }
  void SetUserCaption(std::string value);
  const QImage& UserGlyph() const { return userGlyph_; }
  void SetUserGlyph(const QImage& value);
  TbxBarPaintStyle UserPaintStyle() const { return userPaintStyle_; }
  void SetUserPaintStyle(TbxBarPaintStyle value);
  int UserWidth() const { return userWidth_; }
  void SetUserWidth(int value);

  // Derived values.
  const std::string& Caption() const;
  // The user's glyph when set or without an item, else the item's.
  QImage Glyph() const;
  TbxBarPaintStyle PaintStyle() const;
  int Width() const;
  int AvailableIndex() const;
  int CanVisibleIndex() const;
  int VisibleIndex() const;
  int RecentIndex() const;
  void SetRecentIndex(int value);
  bool CanBeShown() const;

  // The link this one was generated from (container and list entries).
  TbxBarItemLink* SourceLink = nullptr;
  TbxBarItemLink* GetOriginalLink() { return SourceLink ? SourceLink : this; }

  void BringToTopInRecentList(bool incUseCount);
  void SendToBottomInRecentList();
  void ApplyMostRecentlyUsed();

  TbxBarItemControl* Control() const { return control_.get(); }
  void CreateControl();
  void DestroyControl();

  // Copies another link: its overrides, its item (by name while a reset re-reads the design),
  // group flag and visibility.
  void Assign(const TbxBarItemLink& source);

 private:
  void Changed();

  TbxBarItemLinks& links_;
  TbxBarItem* item_ = nullptr;
  bool beginGroup_ = false;
  bool visible_ = true;
  bool mostRecentlyUsed_ = true;
  TbxBarUserDefines userDefine_ = 0;
  std::string userCaption_;
  QImage userGlyph_;
  TbxBarPaintStyle userPaintStyle_ = psStandard;
  int userWidth_ = 0;
  std::unique_ptr<TbxBarItemControl> control_;
};
