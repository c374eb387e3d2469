/*
 * Builds a form from those listed options that the device reports, and turns button presses into
 * signals for the window's owner. Each row leaves a getter in `fields_`, which Apply later uses to
 * write the values back to the device. SetScanning switches between editing and scanning, and
 * SetProgress only matters in the second state.
 */
#include "platform/twain/scandialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/text/wintext.h"

namespace twain {

namespace {

// SANE's option names and their captions (UTF-8).
const char* const kShownOptions[][2] = {
    {"mode", "Режим"},    {"depth", "Глубина цвета"}, {"resolution", "Разрешение"},
    {"source", "Подача"}, {"tl-x", "Слева"},          {"tl-y", "Сверху"},
    {"br-x", "Справа"},   {"br-y", "Снизу"},
};

}  // namespace

TScanDialog::TScanDialog(TSaneDevice& device) : device_(device) {
  setWindowTitle(wintext::ToQt("Сканирование"_w));
  auto* layout = new QVBoxLayout(this);
  options_ = new QWidget;
  auto* form = new QFormLayout(options_);
  for (const auto& [name, label] : kShownOptions) {
    const std::optional<TSaneOption> option = device.Option(name);
    // An option the device lacks gets no row and no getter, so Apply won't write it.
    if (!option) continue;
    if (!option->choices.isEmpty()) {
      auto* box = new QComboBox;
      box->addItems(option->choices);
      box->setCurrentText(device.Value(name));
      form->addRow(QString::fromUtf8(label), box);
      // The getter reads the widget when Apply runs, not now; the form's widget owns the box and
      // keeps the pointer valid.
      fields_[name] = [box] { return box->currentText(); };
    } else if (option->constraint == SANE_CONSTRAINT_RANGE) {
      auto* spin = new QDoubleSpinBox;
      spin->setRange(option->min, option->max);
      spin->setDecimals(option->type == SANE_TYPE_FIXED ? 1 : 0);
      spin->setValue(device.Value(name).toDouble());
      form->addRow(QString::fromUtf8(label), spin);
      fields_[name] = [spin] { return QString::number(spin->value()); };
    }
  }
  layout->addWidget(options_);
  // Bar and buttons are members that also become children of the dialog. They are destroyed before
  // the QDialog base and leave their parent then, so Qt does not delete them again.
  layout->addWidget(&progress_);
  scan_.setText(wintext::ToQt("Сканировать"_w));
  close_.setText(wintext::ToQt("Закрыть"_w));
  cancel_.setText(wintext::ToQt("Отмена"_w));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(&scan_);
  buttons->addWidget(&close_);
  buttons->addWidget(&cancel_);
  layout->addLayout(buttons);
  SetScanning(false);
  connect(&scan_, &QPushButton::clicked, this, &TScanDialog::ScanRequested);
  connect(&close_, &QPushButton::clicked, this, &TScanDialog::CloseRequested);
  connect(&cancel_, &QPushButton::clicked, this, &TScanDialog::CancelRequested);
}

void TScanDialog::Apply() {
  for (const auto& [name, value] : fields_) device_.SetValue(name.c_str(), value());
}

void TScanDialog::SetScanning(bool scanning) {
  options_->setEnabled(!scanning);
  scan_.setEnabled(!scanning);
  close_.setEnabled(!scanning);
  cancel_.setVisible(scanning);
  progress_.setVisible(scanning);
  // A range of 0 to 0 makes Qt show a busy bar, which stays until SetProgress gets a known size.
  progress_.setRange(0, 0);
}

void TScanDialog::SetProgress(qint64 done, qint64 expected) {
  if (expected <= 0) return;
  progress_.setRange(0, 1000);
  // In thousandths, to stay within int: 300 of 1200 bytes gives 250. More bytes than expected stop
  // at 1000.
  progress_.setValue(int(std::min<qint64>(1000, done * 1000 / expected)));
}

void TScanDialog::closeEvent(QCloseEvent* event) {
  // The window never closes itself; its owner decides on CloseRequested. During a scan Close is
  // disabled, so the request is dropped.
  event->ignore();
  if (close_.isEnabled()) emit CloseRequested();
}

}  // namespace twain
