// Qt's own buttons speak Russian while the translator is installed.
#include "platform/shown/qtrussian.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {

// Builds a new box on each call, so the text is looked up with the translators installed at that
// moment.
QString CancelText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(QtRussian, StandardButtonsAreRussianUntilTheTranslatorGoes) {
  const QString english = CancelText();
  {
    // The returned value keeps the translators installed; the end of this block must take them
    // away again.
    const auto russian = InstallQtRussian();
    ASSERT_FALSE(russian.empty())
        << "Qt's Russian translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(CancelText(), QString::fromUtf8("Отмена"));
  }
  EXPECT_EQ(CancelText(), english);
}

// The embedded browser's own menu is translated too.
TEST(WholeQtRussian, TheBrowsersMenuIsRussianUntilTheTranslatorsGo) {
  // translate gives back its source text when no translator knows it, so "Close Page" here means
  // untranslated.
  const auto menuText = [] { return QCoreApplication::translate("QWebEnginePage", "Close Page"); };
  {
    const auto russian = InstallQtRussian();
    EXPECT_NE(menuText(), "Close Page");
  }
  EXPECT_EQ(menuText(), "Close Page");
}

}  // namespace
