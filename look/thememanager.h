#pragma once
// Theme handles of the installed visual-style layer (platform/style/visualstyle.h), one cached handle
// per theme class, and the theme-change notification. Themes are usable while a layer is
// installed and calls itself active; handles are opened on first request, closed on every
// theme change and reopened lazily with the class list used before. A theme change is the
// application's StyleChange or ThemeChange event, seen by an application event filter. GUI
// thread only.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/style/visualstyle.h"

using TbxThemeClass = TThemeClassId;
using TbxThemeClasses = std::uint32_t;  // one bit per TbxThemeClass

constexpr TbxThemeClasses ThemeClasses(std::initializer_list<TbxThemeClass> classes) {
  TbxThemeClasses set = 0;
  for (TbxThemeClass c : classes) set |= 1u << c;
  return set;
}

// Whether a layer is installed.
bool IsUxThemeLoaded();
// Themes active, and for each class of `types` a handle can be opened.
bool CanUseThemes(TbxThemeClasses types = 0);
// The cached handle of `type`, opened on demand (with `classList` when given, else the list used
// before or the class's default); 0 when themes cannot be used or opening fails. A class list
// differing only in case reuses the handle; another list reopens it.
HTHEME GetThemeHandle(TbxThemeClass type, const QString* classList = nullptr);
// 1 when themes cannot be used, 0 when `type` has no open handle, else the layer's answer.
HRESULT CloseThemeHandle(TbxThemeClass type);
void CloseAllThemeHandles();

// A theme-change subscriber; the creator sets OnThemeChanged.
class TbxThemeChangedNotificator {
 public:
  TbxThemeChangedNotificator();
  ~TbxThemeChangedNotificator();
  TbxThemeChangedNotificator(const TbxThemeChangedNotificator&) = delete;
  TbxThemeChangedNotificator& operator=(const TbxThemeChangedNotificator&) = delete;

  std::function<void()> OnThemeChanged;
};

// What a theme change does: closes every handle, reads the active flag again and calls every
// subscriber in order; the first failure is thrown on once all were called.
void ThemeChanged();
