/*
 * Answers Windows-style system colour queries from the palette the Qt application has at that
 * moment. A constant table pairs each index with a palette group and role, and both public queries
 * go through the same lookup, so they agree on which indices exist. Nothing is cached, so a
 * palette change shows in the next call. The classic palette is built separately and only
 * returned; it affects the queries once a caller installs it in the application.
 */
#include "platform/style/syscolors.h"

#include <QGuiApplication>

namespace {

struct TSystemColorRole {
  int Index;
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

// Several indices may share a role, so one palette change can move several colours: Mid feeds the
// desktop background, both inactive caption colours and the workspace. Only COLOR_GRAYTEXT reads
// the Disabled group.
constexpr TSystemColorRole kRoles[] = {
    {COLOR_SCROLLBAR, QPalette::Active, QPalette::Button},
    {COLOR_BACKGROUND, QPalette::Active, QPalette::Mid},
    {COLOR_ACTIVECAPTION, QPalette::Active, QPalette::Highlight},
    {COLOR_INACTIVECAPTION, QPalette::Active, QPalette::Mid},
    {COLOR_MENU, QPalette::Active, QPalette::Window},
    {COLOR_WINDOW, QPalette::Active, QPalette::Base},
    {COLOR_WINDOWFRAME, QPalette::Active, QPalette::Shadow},
    {COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    {COLOR_CAPTIONTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_ACTIVEBORDER, QPalette::Active, QPalette::Button},
    {COLOR_INACTIVEBORDER, QPalette::Active, QPalette::Button},
    {COLOR_APPWORKSPACE, QPalette::Active, QPalette::Mid},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    {COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark},
    {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::WindowText},
    {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
    {COLOR_INACTIVECAPTIONTEXT, QPalette::Active, QPalette::Light},
    {COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light},
    {COLOR_3DDKSHADOW, QPalette::Active, QPalette::Shadow},
    {COLOR_3DLIGHT, QPalette::Active, QPalette::Midlight},
    {COLOR_INFOTEXT, QPalette::Active, QPalette::ToolTipText},
    {COLOR_INFOBK, QPalette::Active, QPalette::ToolTipBase},
    {COLOR_HOTLIGHT, QPalette::Active, QPalette::Link},
    {COLOR_GRADIENTACTIVECAPTION, QPalette::Active, QPalette::Highlight},
    {COLOR_GRADIENTINACTIVECAPTION, QPalette::Active, QPalette::Mid},
    {COLOR_MENUHILIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_MENUBAR, QPalette::Active, QPalette::Window},
};

// Linear search in which the first match wins, so a duplicate row would be ignored. The result
// points into the constant table and stays valid; null means the index has no row.
const TSystemColorRole* Find(int index) {
  for (const TSystemColorRole& role : kRoles)
    if (role.Index == index) return &role;
  return nullptr;
}

}  // namespace

TColor GetSysColor(int index) {
  const TSystemColorRole* role = Find(index);
  // Black is also a legitimate result, so callers that must tell the two apart need
  // IsKnownSysColor.
  if (!role) return clBlack;
  return QColorToColor(QGuiApplication::palette().color(role->Group, role->Role));
}

bool IsKnownSysColor(int index) { return Find(index) != nullptr; }

QPalette ClassicPalette() {
  const QColor face(212, 208, 200), shadow(128, 128, 128);
  // Qt derives a full palette from the button colour, which covers the roles not listed below.
  QPalette palette(face);
  const struct {
    QPalette::ColorRole Role;
    QColor Color;
  } colors[] = {
      {QPalette::Window, face},
      {QPalette::WindowText, Qt::black},
      {QPalette::Base, Qt::white},
      {QPalette::Text, Qt::black},
      {QPalette::Button, face},
      {QPalette::ButtonText, Qt::black},
      {QPalette::Light, Qt::white},
      {QPalette::Midlight, face},
      {QPalette::Mid, shadow},
      {QPalette::Dark, shadow},
      {QPalette::Shadow, QColor(64, 64, 64)},
      {QPalette::Highlight, QColor(10, 36, 106)},
      {QPalette::HighlightedText, Qt::white},
      {QPalette::PlaceholderText, shadow},
      {QPalette::ToolTipBase, QColor(255, 255, 225)},
      {QPalette::ToolTipText, Qt::black},
      {QPalette::Link, QColor(0, 0, 128)},
  };
  // Without a group argument, setColor writes the Active, Inactive and Disabled groups alike.
  for (const auto& c : colors) palette.setColor(c.Role, c.Color);
  // The disabled texts must follow the loop, which would otherwise overwrite them with black. With
  // this palette installed, COLOR_GRAYTEXT gives (128, 128, 128) while COLOR_MENUTEXT, the same
  // role in the Active group, stays black.
  palette.setColor(QPalette::Disabled, QPalette::Text, shadow);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, shadow);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, shadow);
  return palette;
}
