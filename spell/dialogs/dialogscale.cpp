#include "spell/dialogs/dialogscale.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace {

// The average character width and the line height of the font the layouts were made for.
constexpr double kDesignCharWidth = 5.0, kDesignLineHeight = 13.0;

struct Scale {
  double sx, sy;
  QRect operator()(const QRect& r) const {
    return QRect(qRound(r.x() * sx), qRound(r.y() * sy), qRound(r.width() * sx),
                 qRound(r.height() * sy));
  }
};

// The controls placed on the container by the layout in pixels; group boxes and the pages of
// tab controls hold more of them.
void ScaleChildren(QWidget* container, const Scale& scale) {
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    child->setGeometry(scale(child->geometry()));
    if (qobject_cast<QGroupBox*>(child)) ScaleChildren(child, scale);
    if (auto* tabs = qobject_cast<QTabWidget*>(child))
      for (int i = 0; i < tabs->count(); ++i) ScaleChildren(tabs->widget(i), scale);
  }
}

// The widening that gives every push button the width its caption needs: a caption of wide
// letters needs more than the average character width promises.
double ButtonWidening(QWidget* form) {
  double widening = 1.0;
  for (QPushButton* button : form->findChildren<QPushButton*>())
    if (button->width() > 0)
      widening = std::max(widening, double(button->sizeHint().width()) / button->width());
  return widening;
}

}  // namespace

void ScaleToFont(QWidget* form) {
  QFontMetrics metrics(form->font());
  const Scale scale{
      std::max({1.0, metrics.averageCharWidth() / kDesignCharWidth, ButtonWidening(form)}),
      std::max(1.0, metrics.height() / kDesignLineHeight)};
  if (scale.sx == 1.0 && scale.sy == 1.0) return;
  ScaleChildren(form, scale);
  const QSize size(qRound(form->width() * scale.sx), qRound(form->height() * scale.sy));
  if (form->minimumSize() == form->maximumSize())
    form->setFixedSize(size);
  else
    form->resize(size);
}
