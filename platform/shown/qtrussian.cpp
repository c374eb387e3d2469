/*
 * Loads Qt's Russian catalogs and installs those found. The application does not own an installed
 * translator, so the caller must keep the returned vector for as long as the texts should stay
 * Russian.
 */
#include "platform/shown/qtrussian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

std::vector<std::unique_ptr<QTranslator>> InstallQtRussian() {
  std::vector<std::unique_ptr<QTranslator>> installed;
  for (const char* catalog : {"qtbase", "qtwebengine"}) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Russian), QString::fromLatin1(catalog),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      continue;
    QCoreApplication::installTranslator(translator.get());
    installed.push_back(std::move(translator));
  }
  return installed;
}
