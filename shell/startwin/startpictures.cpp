#include "shell/startwin/startpictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "shell/commands/commandicons.h"

namespace {

void PaintTitle(QPainter& painter, const QRect& area, int pointSize) {
  QFont font("Sans", pointSize, QFont::Bold);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(area, Qt::AlignCenter, "Loomery 4");
}

// A picture filled with a gradient from the top left to the given end point.
QPixmap Gradient(QSize size, QPoint end, QColor from, QColor to) {
  QPixmap picture(size);
  QLinearGradient fill(QPoint(0, 0), end);
  fill.setColorAt(0, from);
  fill.setColorAt(1, to);
  QPainter(&picture).fillRect(picture.rect(), fill);
  return picture;
}

}  // namespace

QPixmap SplashPicture() {
  QPixmap picture = Gradient({362, 227}, {362, 227}, QColor(20, 40, 90), QColor(120, 30, 60));
  {
    QPainter painter(&picture);
    PaintTitle(painter, picture.rect().adjusted(0, 0, 0, -40), 28);
    painter.setFont(QFont("Sans", 10));
    painter.drawText(picture.rect().adjusted(0, 120, 0, 0), Qt::AlignCenter,
                     "Brindlepress BPX4 - loading...");
  }
  return picture;
}

QPixmap WelcomeHeaderPicture() {
  QPixmap picture = Gradient({440, 60}, {440, 0}, QColor(20, 40, 90), QColor(60, 110, 170));
  {
    QPainter painter(&picture);
    PaintTitle(painter, picture.rect(), 18);
  }
  return picture;
}

QIcon WelcomeItemIcon(int index) {
  // New project, new file, last project, last file, a project chosen, a file chosen.
  static const int kPictures[] = {23, 0, 24, 25, 6, 1};
  return CommandIcon(kPictures[index]);
}
