#pragma once
// A combo item for choosing a colour: the sixteen standard colours, optionally preceded by an
// automatic entry. Color keeps the value given bit for bit (a system colour stays one); its entry
// is the automatic one for exactly AutoColor, else the first standard colour of the same RGB
// value, else none (ItemIndex -1, shown as CustomColorText). Entries show a swatch of their
// colour before the name. A click without an OnClick handler asks the desktop for a colour,
// starting from the colour captured by the custom-colour button when it was that button.
#include <string>

#include "bars/items/edititems.h"
#include "platform/style/color.h"

class TbxBarColorCombo : public TbxBarCustomCombo {
  Q_OBJECT

 public:
  explicit TbxBarColorCombo(QObject* owner);
  const char* ClassName() const override { return "TbxBarColorCombo"; }

  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TColor AutoColor() const { return autoColor_; }
  void SetAutoColor(TColor value);
  const std::string& AutoColorText() const { return autoColorText_; }
  void SetAutoColorText(const std::string& value);
  const std::string& CustomColorText() const { return customColorText_; }
  void SetCustomColorText(const std::string& value);
  bool ShowAutoColor() const { return showAutoColor_; }
  void SetShowAutoColor(bool value);
  bool ShowCustomColorButton() const { return showCustomColorButton_; }
  void SetShowCustomColorButton(bool value);

  TColor GetEntryColor(int index) const;
  // The custom-colour button was pressed while `color` was shown: the next click starts there.
  void CaptureColor(TColor color);

  int MeasureItem(const QFont& font) const override;
  int MeasureItemWidth(int index, int textWidth) const override;
  void DrawItem(TDC& dc, const TRect& rect, int index, TColor background,
                TColor text) const override;
  // The swatch's part at the left of an entry.
  static constexpr int kSwatchWidth = 30;
  int FindColorEntry(TColor value) const;

  static constexpr int kStandardColorCount = 16;
  static TColor StandardColor(int index);

 protected:
  void Change() override;
  void DoClick() override;

 private:
  void SelectEntryOfColor();
  std::vector<std::string> Entries() const;

  TColor color_ = clBlack;
  TColor autoColor_ = clWindowText;
  std::string autoColorText_;
  std::string customColorText_;
  bool showAutoColor_ = false;
  bool showCustomColorButton_ = false;
  bool settingColor_ = false;
  bool colorCaptured_ = false;
  TColor capturedColor_ = clBlack;
};

// The width of a colour combo control's custom-colour button for the control's height; 0 when
// the control is not more than twice as wide.
int ColorComboButtonWidth(int height, int controlWidth);
