/*
 * Turns the page's values into the text that styles a site page. BuildDecorationStyle picks one of
 * three forms: a link to a style file, attributes for the BODY tag, or CSS rules made by BodyRule
 * and LinkRules. The variant and finalOutput change details such as the font size and how the
 * picture is named.
 */
#include "site/decor/decorstyle.h"

#include <QUrl>

#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Index 0 and anything outside 1 to 3 add nothing, leaving the browser's default.
const char* Pick(int index, const char* a, const char* b, const char* c) {
  switch (index) {
    case 1: return a;
    case 2: return b;
    case 3: return c;
    default: return "";
  }
}

std::string BodyRule(const TDecorValues& v, TStyleVariant variant, bool finalOutput) {
  // With a white background, PosX 2, PosY 1 and Repeat 3 and no picture, the line reads "
  // background: #FFFFFF center top no-repeat;".
  std::string text = std::string("BODY {") + kCrLf + " background: " + v.BgColor;
  if (!v.Picture.empty()) text += " URL(\"" + StylePictureRef(v.Picture, finalOutput) + "\")";
  text += Pick(v.PosX, " left", " center", " right");
  text += Pick(v.PosY, " top", " center", " bottom");
  text += Pick(v.Repeat, " repeat-x", " repeat-y", " no-repeat");
  if (v.NoScroll) text += " fixed";
  text += std::string(";") + kCrLf;
  text += " color: " + v.TextColor + ";";
  if (!v.FontName.empty()) text += " font-family: " + v.FontName + ";";
  if (v.FontSize > 0) {
    if (variant == TStyleVariant::Wizard)
      text += " font-size: " + std::to_string(v.FontSize) + v.SizeUnit + ";";
    else
      text += " font-size: " + v.SizeText + v.SizeUnit;
  }
  if (variant == TStyleVariant::Wizard && v.Bold) text += " font-weight: bold;";
  return text + "}" + kCrLf;
}

std::string LinkRules(const TDecorValues& v) {
  std::string text;
  if (!v.Underline) text += std::string("A {text-decoration: none}") + kCrLf;
  auto rule = [&](const char* selector, const std::string& color) {
    if (!color.empty()) text += std::string(selector) + " {color: " + color + "}" + kCrLf;
  };
  rule("A:link", v.LinkColor);
  rule("A:visited", v.VisitedColor);
  rule("A:active", v.ActiveColor);
  if (!v.HoverColor.empty()) {
    std::string extra;
    if (v.HoverReverse)
      extra = v.Underline ? "; text-decoration: none" : "; text-decoration: underline";
    text += "A:hover {color: " + v.HoverColor + extra + "}" + kCrLf;
  }
  return text;
}

}  // namespace

std::string StylePictureRef(const std::string& picture, bool finalOutput) {
  // A backslash marks a Windows path: for C:\pics\a.gif the final output is a.gif, while a link
  // such as pics/a.gif passes through unchanged in both modes.
  const bool isPath = picture.find('\\') != std::string::npos;
  if (finalOutput) return isPath ? ExtractFileName(picture) : picture;
  if (!isPath) return picture;
  return wintext::FromQt(
      QUrl::fromLocalFile(QString::fromStdString(files::ToNative(picture))).toString());
}

std::string BuildDecorationStyle(const TDecorValues& v, TStyleVariant variant, bool finalOutput) {
  // Tested before UseCss, so a read-only style file wins and none of the page's own styles are
  // written.
  if (variant == TStyleVariant::Wizard && v.ApplyCss && v.ReadOnly)
    return "<LINK REL=STYLESHEET HREF=\"" + v.StyleFile + "\">";
  if (!v.UseCss) {
    std::string text = " TEXT=\"" + v.TextColor + "\" LINK=\"" + v.LinkColor + "\" ALINK=\"" +
                       v.ActiveColor + "\" VLINK=\"" + v.VisitedColor + "\" BGCOLOR=\"" +
                       v.BgColor + "\"";
    if (!v.Picture.empty())
      text += " BACKGROUND=\"" + StylePictureRef(v.Picture, finalOutput) + "\"";
    return text;
  }
  return BodyRule(v, variant, finalOutput) + LinkRules(v);
}
