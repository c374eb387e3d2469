/*
 * Keeps each language's English name as item data beside a shown text that may be translated
 * later. Selecting and reading both go through that data, so the stored name does not depend on
 * the language shown.
 */
#include "site/common/languagebox.h"

#include <QComboBox>

#include "platform/text/wintext.h"

namespace {

constexpr const char* kLanguages[] = {"English", "French",  "German",
                                      "Italian", "Russian", "Spanish"};

}  // namespace

void FillLanguageBox(QComboBox* box) {
  for (const char* language : kLanguages) box->addItem(language, QString(language));
}

void SelectLanguage(QComboBox* box, const std::string& name) {
  const QString text = wintext::ToQt(name);
  // Data comes first, so an English name is found among translated items too.
  int index = box->findData(text);
  if (index < 0) index = box->findText(text);
  if (index >= 0) box->setCurrentIndex(index);
  if (box->isEditable()) box->setEditText(index >= 0 ? box->itemText(index) : text);
}

std::string ChosenLanguage(const QComboBox* box) {
  const QString shown = box->currentText();
  // Looks up the shown text because currentIndex of an editable box can still point at an earlier
  // item after typing.
  const int index = box->findText(shown);
  const QVariant english = index >= 0 ? box->itemData(index) : QVariant();
  return wintext::FromQt(english.isValid() ? english.toString() : shown);
}
