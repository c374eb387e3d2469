#pragma once
// Placement of one form (position, size, maximized) with one remembered folder and one
// remembered index, stored under a key named after the form.
#include <string>
#include <string_view>

class QWidget;

class TWindowOpt {
 public:
  TWindowOpt();  // 20, 10, screen size less 40, not maximized, no path, ext -2

  // Stores the form's placement, the path (unless empty or on a floppy drive) and the index
  // (when >= -1). False when the form has no name or the store cannot be written.
  bool SavePlacement(const QWidget& form, std::string_view path, int index) const;
  // True when the form's key held all of "Max", "Left", "Top", "Height", "Width", "Path".
  bool LoadPlacement(const QWidget& form);
  void ApplyPlacement(QWidget& form) const;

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
