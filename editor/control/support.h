#pragma once
// Settings objects the editor owns: selection colours, the gutter and the bookmark options. Each
// reports every change through its one OnChange notification.
#include <QFont>
#include <QPointer>
#include <functional>
#include <string>

#include "editor/render/colors.h"

class TCodeImageList;

// The base of the settings objects: OnChange and a setter that fires it on a change.
class TCodeSettings {
 public:
  std::function<void()> OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange();
  }
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  // Copies every setting of source into self (OnChange stays), then fires OnChange.
  template <class T>
  void AssignSettings(T& self, const T& source) {
    std::function<void()> onChange = std::move(OnChange);
    self = source;
    OnChange = std::move(onChange);
    Changed();
  }
};

class TCodeSelectedColor : public TCodeSettings {
 public:
  TColor Background() const { return background_; }
  TColor Foreground() const { return foreground_; }
  void SetBackground(TColor color) { Set(background_, color); }
  void SetForeground(TColor color) { Set(foreground_, color); }
  void Assign(const TCodeSelectedColor& source);

 private:
  TColor background_ = clHighlight;
  TColor foreground_ = clHighlightText;
};

enum TCodeGutterBorderStyle : std::uint8_t { gbsNone, gbsMiddle, gbsRight };

class TCodeGutter : public TCodeSettings {
 public:
  TCodeGutter();

  const QFont& Font() const { return font_; }
  TColor Color() const { return color_; }
  TColor BorderColor() const { return borderColor_; }
  int Width() const { return width_; }
  bool ShowLineNumbers() const { return showLineNumbers_; }
  int DigitCount() const { return digitCount_; }
  int UsedDigitCount() const { return usedDigitCount_; }
  bool LeadingZeros() const { return leadingZeros_; }
  bool ZeroStart() const { return zeroStart_; }
  int LeftOffset() const { return leftOffset_; }
  int RightOffset() const { return rightOffset_; }
  Qt::CursorShape Cursor() const { return cursor_; }
  bool Visible() const { return visible_; }
  bool UseFontStyle() const { return useFontStyle_; }
  bool AutoSize() const { return autoSize_; }
  TCodeGutterBorderStyle BorderStyle() const { return borderStyle_; }
  int LineNumberStart() const { return lineNumberStart_; }
  bool Gradient() const { return gradient_; }
  TColor GradientStartColor() const { return gradientStartColor_; }
  TColor GradientEndColor() const { return gradientEndColor_; }
  int GradientSteps() const { return gradientSteps_; }

  void SetFont(const QFont& font) { Set(font_, font); }
  void SetColor(TColor value) { Set(color_, value); }
  void SetBorderColor(TColor value) { Set(borderColor_, value); }
  void SetWidth(int value) { Set(width_, std::max(value, 0)); }
  void SetShowLineNumbers(bool value) { Set(showLineNumbers_, value); }
  // Limited to 2..12; also the digits used.
  void SetDigitCount(int value);
  void SetLeadingZeros(bool value) { Set(leadingZeros_, value); }
  void SetZeroStart(bool value) { Set(zeroStart_, value); }
  void SetLeftOffset(int value) { Set(leftOffset_, std::max(value, 0)); }
  void SetRightOffset(int value) { Set(rightOffset_, std::max(value, 0)); }
  void SetCursor(Qt::CursorShape value) { Set(cursor_, value); }
  void SetVisible(bool value) { Set(visible_, value); }
  void SetUseFontStyle(bool value) { Set(useFontStyle_, value); }
  void SetAutoSize(bool value) { Set(autoSize_, value); }
  // Always fires OnChange.
  void SetBorderStyle(TCodeGutterBorderStyle value);
  // A negative value becomes 0; ZeroStart follows whether it is 0.
  void SetLineNumberStart(int value);
  void SetGradient(bool value) { Set(gradient_, value); }
  void SetGradientStartColor(TColor value) { Set(gradientStartColor_, value); }
  void SetGradientEndColor(TColor value) { Set(gradientEndColor_, value); }
  void SetGradientSteps(int value) { Set(gradientSteps_, std::max(value, 2)); }

  // Copies everything but the cursor, then fires OnChange.
  void Assign(const TCodeGutter& source);
  // With AutoSize and line numbers shown, widens the digits to those of the last line number.
  void FitDigitsToLineCount(int lineCount);
  // The number drawn for a line, right-aligned in UsedDigitCount characters.
  std::string LineNumberText(int line) const;
  // Pixels the gutter takes.
  int EffectiveWidth(int charWidth) const;

 private:
  int ShownNumber(int line) const;

  QFont font_;
  TColor color_ = clBtnFace;
  TColor borderColor_ = clWindow;
  int width_ = 30;
  bool showLineNumbers_ = false;
  int digitCount_ = 4;
  int usedDigitCount_ = 4;
  bool leadingZeros_ = false;
  bool zeroStart_ = false;
  int leftOffset_ = 16;
  int rightOffset_ = 2;
  Qt::CursorShape cursor_ = Qt::ArrowCursor;
  bool visible_ = true;
  bool useFontStyle_ = true;
  bool autoSize_ = false;
  TCodeGutterBorderStyle borderStyle_ = gbsMiddle;
  int lineNumberStart_ = 1;
  bool gradient_ = false;
  TColor gradientStartColor_ = clWindow;
  TColor gradientEndColor_ = clBtnFace;
  int gradientSteps_ = 48;
};

class TCodeBookMarkOpt : public TCodeSettings {
 public:
  // Images for bookmarks; none: the built-in strip. Cleared when the list is destroyed.
  TCodeImageList* BookmarkImages() const { return bookmarkImages_.data(); }
  bool DrawBookmarksFirst() const { return drawBookmarksFirst_; }
  // The bookmark commands work only while set.
  bool EnableKeys() const { return enableKeys_; }
  bool GlyphsVisible() const { return glyphsVisible_; }
  int LeftMargin() const { return leftMargin_; }
  // Horizontal step between the glyphs of one line.
  int Xoffset() const { return xoffset_; }

  void SetBookmarkImages(TCodeImageList* images);
  void SetDrawBookmarksFirst(bool value) { Set(drawBookmarksFirst_, value); }
  void SetEnableKeys(bool value) { Set(enableKeys_, value); }
  void SetGlyphsVisible(bool value) { Set(glyphsVisible_, value); }
  void SetLeftMargin(int value) { Set(leftMargin_, value); }
  void SetXoffset(int value) { Set(xoffset_, value); }
  void Assign(const TCodeBookMarkOpt& source);

 private:
  QPointer<TCodeImageList> bookmarkImages_;
  bool drawBookmarksFirst_ = true;
  bool enableKeys_ = true;
  bool glyphsVisible_ = true;
  int leftMargin_ = 2;
  int xoffset_ = 12;
};
