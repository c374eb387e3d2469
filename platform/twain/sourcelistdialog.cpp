/*
 * Asks the helper for its devices and lets the user pick one while the dialog stays responsive.
 * The constructor shows a disabled placeholder row and sends the request; the helper's Changed
 * signal later leads to Fill, which replaces the placeholder, enables the list and announces the
 * end of the search.
 */
#include "platform/twain/sourcelistdialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "platform/text/wintext.h"

namespace twain {

TSourceListDialog::TSourceListDialog(TSaneHelper& helper, const QString& current) {
  setWindowTitle(wintext::ToQt("Выбор источника"_w));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&list_);
  list_.addItem(wintext::ToQt("Поиск источников..."_w));
  list_.setEnabled(false);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(wintext::ToQt("Отмена"_w), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(&list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(&helper, &TSaneHelper::Changed, this, [this, &helper, current] {
    TSaneOp op;
    std::string fields;
    // Stops at the first device list, leaving later replies in the helper; replies of other kinds
    // met before it are dropped.
    while (!searched_ && helper.Next(op, fields))
      if (op == TSaneOp::DeviceList) Fill(fields, current);
  });
  // Sent after the connection is made, so that the reply's signal finds its handler.
  helper.Send(TFrameWriter(TSaneOp::Devices).Bytes());
}

void TSourceListDialog::Fill(const std::string& devices, const QString& current) {
  list_.clear();
  TFrameReader in(devices);
  for (int64_t i = 0, count = in.Int(); i < count && in.Ok(); ++i) {
    const QString name = QString::fromStdString(in.Text());
    const QString vendor = QString::fromStdString(in.Text());
    const QString model = QString::fromStdString(in.Text());
    auto* item = new QListWidgetItem(QString("%1  (%2 %3)").arg(name, vendor, model), &list_);
    // The row's text also holds vendor and model, so the bare device name is kept apart for
    // Chosen.
    item->setData(Qt::UserRole, name);
    // The first row is the fallback selection, and a later row matching the current source takes
    // over from it.
    if (name == current || i == 0) list_.setCurrentItem(item);
  }
  list_.setEnabled(true);
  searched_ = true;
  emit SearchDone();
}

QString TSourceListDialog::Chosen() const {
  const QListWidgetItem* item = list_.currentItem();
  // Until the search ends the current row may be the placeholder, so the result stays empty, as it
  // does for an empty list.
  return searched_ && item ? item->data(Qt::UserRole).toString() : QString();
}

}  // namespace twain
