/*
 * Keeps the one installed drawing layer, with a counter that lets caches notice a change, and
 * translates between class numbers and their names.
 */
#include "platform/style/visualstyle.h"

#include <QStringList>

namespace {

// Indexed by TThemeClassId, so the order must follow that enum; a name out of place would open
// another class.
constexpr const char* kClassNames[tcThemeClassCount] = {
    "Button",   "Clock",      "ComboBox", "Edit",       "ExplorerBar", "Header",
    "ListView", "Menu",       "Page",     "Progress",   "Rebar",       "ScrollBar",
    "Spin",     "StartPanel", "Status",   "Tab",        "TaskBand",    "TaskBar",
    "ToolBar",  "ToolTip",    "TrackBar", "TrayNotify", "TreeView",    "Window"};

TVisualStyle* installed = nullptr;
unsigned generation = 0;

}  // namespace

QString ThemeClassName(TThemeClassId id) {
  return id >= 0 && id < tcThemeClassCount ? QString::fromLatin1(kClassNames[id]) : QString();
}

int ThemeClassFromList(const QString& classList) {
  const QStringList names = classList.split(';', Qt::SkipEmptyParts);
  for (const QString& entry : names) {
    QString name = entry.trimmed();
    // "Explorer::ToolBar" has its last "::" at 8, so the name starts at 10: "ToolBar".
    int colons = name.lastIndexOf("::");
    if (colons >= 0) name = name.mid(colons + 2);
    for (int id = 0; id < tcThemeClassCount; ++id)
      if (name.compare(QLatin1String(kClassNames[id]), Qt::CaseInsensitive) == 0) return id;
  }
  return -1;
}

void InstallVisualStyle(TVisualStyle* style) {
  installed = style;
  // Counts even when the same layer, or nullptr, is installed, so caches are renewed then as well.
  ++generation;
}
TVisualStyle* InstalledVisualStyle() { return installed; }
unsigned VisualStyleGeneration() { return generation; }
