#pragma once
// The installed font families as the program's font lists show them. Contract for every list:
// - each family once, in the font database's order (callers sort);
// - outline: smoothly scalable (the system's TrueType kind); otherwise a bitmap (raster) family;
//   there are no device (printer) fonts;
// - fixedPitch: the database's fixed-pitch flag;
// - symbol: a Symbol writing system; latin: a Latin writing system (the "ANSI" filters).
// Call on the GUI thread. Tests replace the list with SetFontFamilySource.
#include <QString>
#include <functional>
#include <vector>

namespace fontfamilies {

struct TFontFamily {
  QString name;
  bool outline = true;
  bool fixedPitch = false;
  bool symbol = false;
  bool latin = true;
  bool operator==(const TFontFamily&) const = default;
};

std::vector<TFontFamily> InstalledFamilies();

// Replaces what InstalledFamilies gives; an empty function gives the font database's again.
void SetFontFamilySource(std::function<std::vector<TFontFamily>()> source);

// The family a text editor shows for a named one: the name when it is installed (in any letter
// case), else the system's fixed-width font's.
QString FamilyOrSystemFixed(const QString& name);

}  // namespace fontfamilies
