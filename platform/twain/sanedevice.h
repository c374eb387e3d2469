#pragma once
// An open SANE device: its options by name and the scanning of one page.
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

#include "platform/twain/sanelibrary.h"
#include "platform/twain/scanframes.h"

namespace twain {

struct TScanOutcome {
  SANE_Status status = SANE_STATUS_GOOD;
  std::vector<TScanFrame> frames;
};

class TSaneDevice {
 public:
  TSaneDevice(const TSaneLibrary& sane, SANE_Handle handle) : sane_(sane), handle_(handle) {}
  ~TSaneDevice() { sane_.close(handle_); }
  TSaneDevice(const TSaneDevice&) = delete;
  TSaneDevice& operator=(const TSaneDevice&) = delete;

  // The active option of that name, or nothing.
  const SANE_Option_Descriptor* Option(const char* name, int* index = nullptr) const;
  // Values as text: strings as they are, numbers in the option's unit (fixed as decimals).
  QString Value(const char* name) const;
  bool SetValue(const char* name, const QString& value);
  // The choices of a string or word list.
  QStringList Choices(const char* name) const;

  // Scans the frames of one page; runs on a worker thread. `started` when sane_start was
  // already called for it. `done` counts the bytes read so far.
  TScanOutcome ScanPage(bool started, std::atomic<qint64>& done) const;
  SANE_Status Start() const { return sane_.start(handle_); }
  void Cancel() const { sane_.cancel(handle_); }
  // The expected bytes of the next frame; -1 when unknown.
  qint64 ExpectedBytes() const;

 private:
  const TSaneLibrary& sane_;
  SANE_Handle handle_;
};

}  // namespace twain
