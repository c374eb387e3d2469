/*
 * Turns a manager's style into a painter kind. Style, look-and-feel and theme changes all end in
 * StyleChanged, which stores the result and then notifies through OnChanged.
 */
#include "bars/model/managerlook.h"

#include "bars/paint/painters.h"
#include "look/thememanager.h"

TbxBarManagerLook::TbxBarManagerLook(void* owner)
    : lookAndFeel_(std::make_unique<TlkLookAndFeel>(owner)),
      themeNotifier_(std::make_unique<TbxThemeChangedNotificator>()) {
  lookAndFeel_->OnChanged = [this](TlkLookAndFeel*, TlkLookAndFeelValues) {
    if (following_) StyleChanged();
  };
  themeNotifier_->OnThemeChanged = [this] { StyleChanged(); };
  // OnChanged is still empty here, so this first computation notifies nobody.
  StyleChanged();
}

TbxBarManagerLook::~TbxBarManagerLook() = default;

void TbxBarManagerLook::SetStyle(TbxBarManagerStyle value) {
  style_ = value;
  StyleChanged();
}

TbxBarManagerStyle TbxBarManagerLook::GetEffectiveStyle() const {
  return EffectiveBarStyle(style_, lookAndFeel_->Kind(), lookAndFeel_->NativeStyle(),
                           themesAvailable_);
}

const TbxBarItemControlPainter& TbxBarManagerLook::Painter() const {
  return BarPainter(painterClass_);
}

void TbxBarManagerLook::StyleChanged() {
  // Must be refreshed before the painter is chosen, because GetEffectiveStyle reads it.
  themesAvailable_ =
      CanUseThemes(ThemeClasses({tcComboBox, tcEdit, tcProgress, tcRebar, tcScrollBar, tcSpin,
                                 tcStatus, tcToolBar, tcWindow}));
  painterClass_ = PainterForStyle(GetEffectiveStyle(), themesAvailable_);
  if (following_ && OnChanged) OnChanged();
}

void TbxBarManagerLook::StopFollowing() {
  // Cleared before the resets, so both guards already hold while the look-and-feel is destroyed.
  // Afterwards GetEffectiveStyle and StyleChanged must not run: they dereference it.
  following_ = false;
  lookAndFeel_.reset();
  themeNotifier_.reset();
}
