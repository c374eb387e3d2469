/*
 * Lists font families from Qt's font database or from a replacement function, and checks whether a
 * named family is among them. Both queries look at the same replaceable source, so a replaced list
 * also decides which names count as installed.
 */
#include "platform/style/fontfamilies.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

namespace fontfamilies {

namespace {

// Kept inside a function so that it exists before its first use, even from another file's static
// initialisation.
std::function<std::vector<TFontFamily>()>& Source() {
  static std::function<std::vector<TFontFamily>()> source;
  return source;
}

std::vector<TFontFamily> DatabaseFamilies() {
  std::vector<TFontFamily> families;
  for (const QString& name : QFontDatabase::families()) {
    // Private families are the system's internal ones, not meant for the user to choose.
    if (QFontDatabase::isPrivateFamily(name)) continue;
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(name);
    families.push_back({name, QFontDatabase::isSmoothlyScalable(name),
                        QFontDatabase::isFixedPitch(name), systems.contains(QFontDatabase::Symbol),
                        systems.contains(QFontDatabase::Latin)});
  }
  return families;
}

}  // namespace

// Nothing is cached: each call asks the source or the database again.
std::vector<TFontFamily> InstalledFamilies() { return Source() ? Source()() : DatabaseFamilies(); }

void SetFontFamilySource(std::function<std::vector<TFontFamily>()> source) {
  Source() = std::move(source);
}

QString FamilyOrSystemFixed(const QString& name) {
  bool installed = false;
  if (Source()) {
    for (const TFontFamily& family : Source()())
      installed = installed || family.name.compare(name, Qt::CaseInsensitive) == 0;
  } else {
    installed = QFontDatabase::hasFamily(name);
  }
  // An installed name comes back in the caller's spelling, not the database's.
  return installed ? name : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

}  // namespace fontfamilies
