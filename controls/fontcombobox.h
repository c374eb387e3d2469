#pragma once
// A combo box of the installed font families (platform/style/fontfamilies.h), filtered by Options,
// sorted, each item drawn with the TrueType glyph for outline families and, with UseFonts, in
// its own typeface (never a symbol family). Refilled when the system's fonts change, keeping the
// chosen name when it is still listed. OnChange fires when the user picks a family, when typed
// text names another listed family, and when FontName changes by a write or a refill; never
// while the list is filled.
#include <QImage>
#include <functional>
#include <string>
#include <string_view>

#include "controls/ownerdrawcombo.h"

namespace auxctrls {

enum TFontListOption : unsigned {
  foAnsiOnly = 1,      // Latin writing system
  foTrueTypeOnly = 2,  // outline families
  foFixedPitchOnly = 4,
  foNoOEMFonts = 8,     // there are no OEM character sets here: no effect
  foOEMFontsOnly = 16,  // ... and an empty list
  foScalableOnly = 32,  // no bitmap families
  foNoSymbolFonts = 64,
};

// Whose families are listed. Printing renders with the installed families and printers add
// none of their own here, so every device lists the same families, each once.
enum TFontDevice { fdScreen, fdPrinter, fdBoth };

// Font type bits of an item, as the item data holds them.
inline constexpr int kRasterFontType = 0x1;
inline constexpr int kTrueTypeFontType = 0x4;
inline constexpr int kOwnTypefaceAllowed = 0x100;  // not a symbol family

class TFontComboBox : public TOwnerDrawComboBox {
 public:
  explicit TFontComboBox(QWidget* parent = nullptr);

  // Windows-1251 text of the box.
  std::string FontName() const;
  // Selects the first family of that name in any letter case; else a drop-down list selects
  // nothing and the editable kinds show the text.
  void SetFontName(std::string_view name);
  TFontDevice Device() const { return device_; }
  void SetDevice(TFontDevice value);
  unsigned Options() const { return options_; }
  void SetOptions(unsigned value);
  bool TrueTypeOnly() const { return options_ & foTrueTypeOnly; }
  void SetTrueTypeOnly(bool value);
  bool UseFonts() const { return useFonts_; }
  void SetUseFonts(bool value);
  // The font an item is drawn in.
  QFont ItemFont(int index) const;
  // The glyph of outline families.
  static const QImage& TrueTypeGlyph();

  std::function<void()> OnChange;

  void RefillList();

 protected:
  virtual void PopulateList();
  int MinItemHeight() const override;

 private:
  void FireChange();
  void TextEdited(const QString& text);

  TFontDevice device_ = fdScreen;
  unsigned options_ = 0;
  bool useFonts_ = false;
  bool filling_ = false;
};

}  // namespace auxctrls
