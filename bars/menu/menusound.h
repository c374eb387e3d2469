#pragma once
// The sounds of menus: when a menu or the quick-customizing popup opens, and when a menu
// command runs. Linux desktops define no menu sounds, so none is played.
enum class TMenuSound { Popup, Command };

inline void PlayMenuSound(TMenuSound) {}
