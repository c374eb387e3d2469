#pragma once
// The helper's SANE session: one open device at most, driven by the program's requests. A scan
// runs on a reader thread that sends its frames as they come, so a cancel request still arrives.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/twain/helper/sanelibrary.h"
#include "platform/twain/saneprotocol.h"

namespace twain {

class TSaneSession {
 public:
  // `send` writes one whole frame; the reader thread calls it too.
  using TSend = std::function<void(const std::string&)>;
  TSaneSession(const TSaneLibrary& sane, TSend send) : sane_(sane), send_(std::move(send)) {}
  ~TSaneSession();
  TSaneSession(const TSaneSession&) = delete;
  TSaneSession& operator=(const TSaneSession&) = delete;

  void Handle(TSaneOp op, const std::string& fields);

 private:
  void SendStatus(SANE_Status status);
  void SendDevices();
  void SendOption(const std::string& name);
  void SendValue(const std::string& name);
  SANE_Status SetValue(const std::string& name, const std::string& value);
  void SendExpected();
  void StartScan(bool started);
  SANE_Status ScanPage(bool started);
  SANE_Status Start();
  void Cancel();
  // SANE's cancel, never from both threads at once.
  void CancelBackend();
  void JoinReader();
  // The active option of that name and its index, or nothing.
  const SANE_Option_Descriptor* Option(const std::string& name, int& index) const;

  const TSaneLibrary& sane_;
  TSend send_;
  SANE_Handle handle_ = nullptr;
  bool initialized_ = false;
  std::thread reader_;
  std::atomic<bool> scanning_{false};
  // A cancel that came before the reader started the scan.
  std::atomic<bool> cancelled_{false};
  std::mutex cancelling_;
};

}  // namespace twain
