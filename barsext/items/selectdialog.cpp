/*
 * Lays out a choice widget with two buttons beside it and runs the result as a modal dialog. The
 * constructor fixes the button sizes and the margin from the font; a derived class then hands its
 * widget to Place, which sizes and centres the dialog. Arrange does the actual positioning, both
 * from Place and on each resize.
 */
#include "barsext/items/selectdialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "bars/items/item.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"

TbxBarSelectDialog::TbxBarSelectDialog(const TbxBarItem& item)
    : ok_(new QPushButton(this)), cancel_(new QPushButton(this)) {
  setWindowTitle(wintext::ToQt(BarString(TBarString::SelectTreeItem)));
  if (const TbxBarManager* manager = item.BarManager()) setFont(manager->Fonts().Font());
  const QFontMetrics metrics(font());
  buttonWidth_ = 12 * metrics.horizontalAdvance('0');
  buttonHeight_ = metrics.height() * 5 / 3;
  margin_ = buttonHeight_ / 4;
  ok_->setText(wintext::ToQt(BarString(TBarString::OK)));
  ok_->setDefault(true);
  cancel_->setText(wintext::ToQt(BarString(TBarString::Cancel)));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TbxBarSelectDialog::RunModal() { return desktop::Get().RunModal(*this) == QDialog::Accepted; }

void TbxBarSelectDialog::Place(QWidget& choice, QSize size, bool sizable) {
  choice_ = &choice;
  const int m = margin_;
  // The three margins lie left of the choice, between it and the buttons, and at the right edge.
  const QSize client(size.width() + buttonWidth_ + 3 * m, size.height() + 2 * m);
  if (sizable) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(100 + buttonWidth_ + 3 * m, 100 + 2 * m);
    resize(client);
  } else {
    setFixedSize(client);
  }
  // Called directly because Qt holds back the resize event of a hidden widget until it is shown.
  Arrange();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TbxBarSelectDialog::Arrange() {
  // A resize can come before Place has set the choice.
  if (!choice_) return;
  const int m = margin_;
  choice_->setGeometry(m, m, width() - buttonWidth_ - 3 * m, height() - 2 * m);
  const int left = width() - m - buttonWidth_;
  ok_->setGeometry(left, m, buttonWidth_, buttonHeight_);
  cancel_->setGeometry(left, 2 * m + buttonHeight_, buttonWidth_, buttonHeight_);
}

void TbxBarSelectDialog::resizeEvent(QResizeEvent*) { Arrange(); }
