#pragma once
// The style text of a decoration page: CSS rules for a style sheet, or BODY attributes when
// style sheets are off. The wizard and the root dialog build it with small differences.
#include <string>

// What the decoration page's controls hold.
struct TDecorValues {
  bool UseCss = true;
  bool ApplyCss = true;
  std::string StyleFile;
  bool ReadOnly = false;
  std::string FontName;  // empty: none chosen
  int FontSize = 0;      // the up-down position; 0 is the default size
  std::string SizeText;  // the size edit's text
  std::string SizeUnit = "pt";
  std::string TextColor = "#000000";
  bool Bold = false;
  std::string LinkColor = "#0000FF";
  std::string VisitedColor = "#7F007F";
  std::string ActiveColor = "#FF0000";
  std::string HoverColor = "#00FF00";
  bool Underline = true;
  bool HoverReverse = false;
  std::string BgColor = "#FFFFFF";
  std::string Picture;  // a Windows path, or the link the placement made
  int PosX = 0;         // 0 default, 1 left, 2 center, 3 right
  int PosY = 0;         // 0 default, 1 top, 2 center, 3 bottom
  int Repeat = 0;       // 0 default, 1 horizontal, 2 vertical, 3 none
  bool NoScroll = false;
};

enum class TStyleVariant { Wizard, Root };

// With finalOutput the picture is named as written into the site (the placement's link, or the
// file name alone); otherwise by its file URL, for the preview page.
std::string BuildDecorationStyle(const TDecorValues& values, TStyleVariant variant,
                                 bool finalOutput);
// The picture reference of the style text.
std::string StylePictureRef(const std::string& picture, bool finalOutput);
