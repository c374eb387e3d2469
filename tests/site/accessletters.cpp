#include "tests/site/accessletters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <map>

void ExpectAccessLettersOnce(const QWidget& window) {
  std::map<QChar, QString> letters;
  const auto note = [&](const QWidget& control, const QString& text) {
    if (!control.isVisibleTo(&window)) return;
    const QString plain = QString(text).replace("&&", "");
    const qsizetype at = plain.indexOf('&');
    if (at < 0 || at + 1 >= plain.size()) return;
    const auto [place, fresh] = letters.emplace(plain[at + 1].toLower(), text);
    EXPECT_TRUE(fresh) << text.toStdString() << " / " << place->second.toStdString();
  };
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    note(*button, button->text());
  for (const QLabel* label : window.findChildren<QLabel*>()) note(*label, label->text());
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) note(*group, group->title());
  for (const QTabBar* tabs : window.findChildren<QTabBar*>())
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) note(*tabs, tabs->tabText(i));
}
