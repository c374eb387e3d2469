#pragma once
// The style a manager's bars draw in and the painter that draws it: recomputed on a change of
// the style, of the look-and-feel or of the system theme.
#include <functional>
#include <memory>

#include "bars/model/style.h"
#include "bars/model/types.h"
#include "look/lookandfeel.h"

class TbxBarItemControlPainter;
class TbxThemeChangedNotificator;

class TbxBarManagerLook {
 public:
  // The look-and-feel is made with the given owner.
  explicit TbxBarManagerLook(void* owner);
  ~TbxBarManagerLook();

  TbxBarManagerStyle Style() const { return style_; }
  void SetStyle(TbxBarManagerStyle value);
  // Its changes re-apply the style.
  TlkLookAndFeel& LookAndFeel() { return *lookAndFeel_; }
  // Themes are active for the classes the bars draw with; recomputed with the style.
  bool ThemesAvailable() const { return themesAvailable_; }
  TbxBarManagerStyle GetEffectiveStyle() const;
  bool UsesRecentItems() const { return GetEffectiveStyle() != bmsStandard; }
  TbxPainterKind GetPainterClass() const { return painterClass_; }
  // The painter that PainterClass names.
  const TbxBarItemControlPainter& Painter() const;
  // Runs on a style, look-and-feel or theme change, then OnChanged.
  void StyleChanged();
  std::function<void()> OnChanged;
  // A manager that goes stops following look-and-feel and theme changes first.
  void StopFollowing();

 private:
  TbxBarManagerStyle style_ = bmsEnhanced;
  std::unique_ptr<TlkLookAndFeel> lookAndFeel_;
  std::unique_ptr<TbxThemeChangedNotificator> themeNotifier_;
  bool following_ = true;
  bool themesAvailable_ = false;
  TbxPainterKind painterClass_ = TbxPainterKind::Enhanced;
};
