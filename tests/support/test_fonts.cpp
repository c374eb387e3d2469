#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

namespace testfonts {

namespace {

constexpr const char* kDir = "/usr/share/fonts/truetype/dejavu/";

// Loads the regular and bold files of a face once; the family they hold.
QString Load(const char* regular, const char* bold) {
  QString family;
  for (const char* file : {regular, bold}) {
    const int id = QFontDatabase::addApplicationFont(QString(kDir) + file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
      ADD_FAILURE() << kDir << file << " is missing: tools/install-deps installs it";
      continue;
    }
    family = families.front();
  }
  return family;
}

}  // namespace

// A face that failed to load is tried, and reported, again by the next test that asks.
const QString& Proportional() {
  static QString family;
  if (family.isEmpty()) family = Load("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
  return family;
}

const QString& Fixed() {
  static QString family;
  if (family.isEmpty()) family = Load("DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf");
  return family;
}

}  // namespace testfonts
