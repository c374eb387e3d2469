#pragma once
// The fonts of a manager's bars: the font follows the system menu font while UseSystemFont is
// on; a font set by hand switches it off. With Scaled the bars draw in the icon-title font's
// height.
#include <QFont>
#include <functional>

class TbxBarManagerFonts {
 public:
  TbxBarManagerFonts();

  const QFont& Font() const { return font_; }
  void SetFont(const QFont& value);
  bool UseSystemFont() const { return useSystemFont_; }
  void SetUseSystemFont(bool value);
  bool Scaled() const { return scaled_; }
  void SetScaled(bool value);
  const QFont& BarFont() const { return barFont_; }
  void UpdateSystemFont();
  // Runs after every change of the fonts.
  std::function<void()> OnChanged;

 private:
  void FontChanged(bool bySystem);

  QFont font_;
  QFont barFont_;
  bool useSystemFont_ = false;
  bool scaled_ = true;
};
