#pragma once
// The source's own window, built from the device's options (mode, depth, resolution, source,
// scan area). Scan and Close are the source's requests; while a page is scanned it shows the
// progress, and Cancel stops the scan.
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <map>
#include <string>

#include "platform/twain/sanedevice.h"

namespace twain {

class TScanDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TScanDialog(TSaneDevice& device);
  // Writes the shown values into the device.
  void Apply();
  // Shows the progress of a scan in bytes (expected -1: unknown) and offers Cancel.
  void SetScanning(bool scanning);
  void SetProgress(qint64 done, qint64 expected);

  QPushButton& ScanButton() { return scan_; }
  QPushButton& CloseButton() { return close_; }
  QPushButton& CancelButton() { return cancel_; }

 signals:
  void ScanRequested();
  void CloseRequested();
  void CancelRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TSaneDevice& device_;
  std::map<std::string, std::function<QString()>> fields_;
  QWidget* options_ = nullptr;
  QProgressBar progress_;
  QPushButton scan_;
  QPushButton close_;
  QPushButton cancel_;
};

}  // namespace twain
