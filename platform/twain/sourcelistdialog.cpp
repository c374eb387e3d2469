#include "platform/twain/sourcelistdialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QThread>
#include <QVBoxLayout>

namespace twain {

TSourceListDialog::TSourceListDialog(const TSaneLibrary& sane, const QString& current) {
  setWindowTitle("Select Source");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&list_);
  list_.addItem("Searching for sources...");
  list_.setEnabled(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(&list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  QPointer<TSourceListDialog> self(this);
  search_.reset(QThread::create([&sane, self, current] {
    const SANE_Device** devices = nullptr;
    QStringList names, descriptions;
    if (sane.get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD)
      for (; devices && *devices; ++devices) {
        names << (*devices)->name;
        descriptions << QString("%1 %2").arg((*devices)->vendor, (*devices)->model);
      }
    QMetaObject::invokeMethod(QCoreApplication::instance(), [self, names, descriptions, current] {
      if (self) self->Fill(names, descriptions, current);
    });
  }));
  search_->start();
}

// The search uses the library: it ends before the dialog goes.
TSourceListDialog::~TSourceListDialog() { search_->wait(); }

void TSourceListDialog::Fill(const QStringList& names, const QStringList& descriptions,
                             const QString& current) {
  list_.clear();
  for (int i = 0; i < names.size(); ++i) {
    auto* item = new QListWidgetItem(names[i] + "  (" + descriptions[i] + ")", &list_);
    item->setData(Qt::UserRole, names[i]);
    if (names[i] == current || i == 0) list_.setCurrentItem(item);
  }
  list_.setEnabled(true);
  searched_ = true;
  emit SearchDone();
}

QString TSourceListDialog::Chosen() const {
  const QListWidgetItem* item = list_.currentItem();
  return searched_ && item ? item->data(Qt::UserRole).toString() : QString();
}

}  // namespace twain
