#pragma once
// A bar item: one command with a caption, hint, short cut, enabled state and visibility. It is
// shown through its links (placements on bars and menus) and tells their controls of its
// changes. Items are QObjects owned by their form and named by their component name; Caption
// and Hint are Qt properties so that the language file reaches them.
#include <QImage>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "bars/controls/itemcontrol.h"
#include "bars/model/types.h"
#include "platform/keys/shortcut.h"

class TbxBar;
class TbxBarItemLink;
class TbxBarManager;

class TbxBarItem : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ QtCaption WRITE SetQtCaption)
  Q_PROPERTY(QString Hint READ QtHint WRITE SetQtHint)

 public:
  // The manager is the one of the owner form, else the first live manager; without any the
  // item is refused (EbxBarError).
  explicit TbxBarItem(QObject* owner);
  ~TbxBarItem() override;

  virtual const char* ClassName() const { return "TbxBarItem"; }
  TbxBarManager* BarManager() const { return manager_; }
  int GetIndex() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string value);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string value) { hint_.swap(value); }  // the old hint's room goes with value
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& value);
  int Category() const { return category_; }
  void SetCategory(int value);
  // True for every categorised item while the user customizes the bars.
  bool Enabled() const;
  void SetEnabled(bool value);
  TbxBarItemVisible Visible() const { return visible_; }
  void SetVisible(TbxBarItemVisible value);
  TbxBarItemVisible LoadedVisible() const { return loadedVisible_; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut value);
  int ImageIndex() const { return imageIndex_; }
  virtual void SetImageIndex(int value);
  // Shown instead of the image-list image when not null; its bottom-left pixel is transparent.
  const QImage& Glyph() const { return glyph_; }
  void SetGlyph(const QImage& value);
  // Items that show images of the manager's hot or large lists.
  virtual bool HasHotImage() const { return false; }
  virtual bool HasLargeImage() const { return false; }
  TbxBarItemAlign Align() const { return align_; }
  void SetAlign(TbxBarItemAlign value);
  // F1 over the item in an open menu shows this help context; 0: the menus around it answer.
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }
  int Tag = 0;
  // A click shows the control pushed while it runs; only buttons may turn it off.
  bool UnclickAfterDoing = true;

  std::function<void(TbxBarItem&)> OnClick;
  std::function<void(TbxBarItem&)> OnDestroy;

  int GetLinkCount() const { return static_cast<int>(links_.size()); }
  TbxBarItemLink* GetLink(int index) const;
  // The first link whose control is the active one of its bar.
  TbxBarItemLink* GetActiveLink() const;
  bool HasShownLinks() const;
  bool IsAvailable() const;
  // The link being clicked, while Click runs.
  TbxBarItemLink* ClickItemLink = nullptr;

  // Runs the click unless disabled; a failure goes to the exception handler, never further.
  virtual void Click();
  // The short cut's click.
  virtual void DirectClick();
  virtual bool CanDirectClick() const { return true; }
  virtual bool CanUseAccelerator(const TbxBarItemLink& link) const;
  virtual bool CanBeVisible() const { return true; }
  // Left out of the customizing form's commands.
  virtual bool HideInCommandList() const { return false; }
  virtual bool IsSubItem() const { return false; }
  virtual void BarRemoved(TbxBar& bar) {}
  // The manager finished loading the form's items.
  virtual void Loaded() {}
  void RefreshLinks();
  void RepaintLinks();
  // The bar window of every shown link lays out again.
  void RelayoutLinks();

  bool IsLoading() const;

 protected:
  // Deletes every link of the item; a derived item whose controls need it whole calls it first.
  void DeleteLinks();
  virtual void DoClick();
  virtual void CaptionChanged();
  virtual void EnabledChanged();
  virtual void ShortCutChanged();
  virtual void GlyphChanged();
  // Skips the links whose user overrides include overriddenBy.
  void NotifyControls(void (TbxBarItemControl::*notification)(),
                      TbxBarUserDefines overriddenBy = 0);
  void ForEachControl(const std::function<void(TbxBarItemControl&)>& notify,
                      TbxBarUserDefines overriddenBy = 0);

 private:
  friend class TbxBarItemLink;
  friend class TbxBarManagerCategories;
  friend class TbxBarManager;
  friend class TbxBarManagerImages;

  // The open Customize dialog shows the command's caption, glyph and description anew.
  void CommandChanged() const;
  QString QtCaption() const;
  void SetQtCaption(const QString& value);
  QString QtHint() const;
  void SetQtHint(const QString& value);

  TbxBarManager* manager_ = nullptr;
  std::string caption_;
  std::string hint_;
  std::string description_;
  int category_ = -1;
  bool enabled_ = true;
  TbxBarItemVisible visible_ = ivAlways;
  TbxBarItemVisible loadedVisible_ = ivAlways;
  TShortCut shortCut_ = 0;
  int imageIndex_ = -1;
  QImage glyph_;
  TbxBarItemAlign align_ = iaLeft;
  int helpContext_ = 0;
  std::vector<TbxBarItemLink*> links_;
};

// Hands a failure of a click handler to the application; the program installs its guard.
void SetBarExceptionHandler(std::function<void(const std::exception&)> handler);
