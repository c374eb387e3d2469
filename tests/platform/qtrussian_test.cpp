// Qt's own buttons speak Russian while the translator is installed.
#include "platform/qtrussian.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>

namespace {

QString CancelText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(QtRussian, StandardButtonsAreRussianUntilTheTranslatorGoes) {
  const QString english = CancelText();
  {
    const std::unique_ptr<QTranslator> russian = InstallQtRussian();
    ASSERT_NE(russian, nullptr) << "Qt's Russian translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(CancelText(), QString::fromUtf8("Отмена"));
  }
  EXPECT_EQ(CancelText(), english);
}

}  // namespace
