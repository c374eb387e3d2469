#pragma once
// Placement of one form (position, size, maximized) with one remembered folder and one
// remembered index, stored under a key named after the form. The position is the frame's
// top-left, the size the client area's; a maximized form stores where it goes back to.
#include <string>
#include <string_view>

class QWidget;

class TWindowOpt {
 public:
  TWindowOpt();  // 20, 10, screen size less 40, not maximized, no path, ext -2

  // Stores the form's placement, the path (when not empty) and the index (when >= -1). A
  // maximized form stores its normal placement when it has one (see RestorePlacement). False
  // when the form has no name or the store cannot be written.
  bool SavePlacement(const QWidget& form, std::string_view path, int index) const;
  // True when the form's key held all of "Max", "Left", "Top", "Height", "Width", "Path".
  bool LoadPlacement(const QWidget& form);
  // Moves and sizes the form, centred on the primary screen instead when its title bar would
  // not be on any screen, then maximizes it when it was. Call it before the form is first
  // shown, even when its native window exists already: the window system puts the frame, not
  // the client area, at the position (and one that places windows itself still takes size and
  // state).
  void ApplyPlacement(QWidget& form) const;
  // Loads and applies the placement when it was stored, and from now on follows the form's
  // normal placement, so that it is stored even while the form is maximized. True when read.
  bool RestorePlacement(QWidget& form);

  bool operator==(const TWindowOpt&) const = default;

  int Left = 20;
  int Top = 10;
  int Height = 0;
  int Width = 0;
  bool Max = false;
  std::string Path;
  int ext = -2;  // -2: none
};

// Key of the Windows-user settings; forms keep their placement in subkeys of it.
inline constexpr const char* kUserKey = "\\Software\\Quorvane\\Brindlepress\\BPX4";
