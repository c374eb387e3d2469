/*
 * Gathers the letters marked in a window's visible buttons, captions, group titles and tab titles
 * into one map, so that a letter met a second time fails the test with both texts.
 */
#include "tests/site/accessletters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTextDocument>
#include <map>

void ExpectAccessLettersOnce(const QWidget& window) {
  std::map<QChar, QString> letters;
  // True when the text marks a letter.
  const auto note = [&](const QWidget& control, const QString& text) {
    if (!control.isVisibleTo(&window)) return false;
    // A doubled "&&" stands for a plain ampersand, so it goes first: "R&&D &Plan" becomes "RD
    // &Plan" and yields p. A "&" at the very end marks nothing.
    const QString plain = QString(text).replace("&&", "");
    const qsizetype at = plain.indexOf('&');
    if (at < 0 || at + 1 >= plain.size()) return false;
    // Lower case makes "&Save" and "&start" clash.
    const auto [place, fresh] = letters.emplace(plain[at + 1].toLower(), text);
    EXPECT_TRUE(fresh) << text.toStdString() << " / " << place->second.toStdString();
    return true;
  };
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    note(*button, button->text());
  // Without a buddy a caption shows its "&" and its letter leads nowhere.
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (note(*label, label->text()) && !Qt::mightBeRichText(label->text())) {
      EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) note(*group, group->title());
  for (const QTabBar* tabs : window.findChildren<QTabBar*>())
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) note(*tabs, tabs->tabText(i));
}
