#pragma once
// Fetches one web resource into a local file (redirects followed). Execute waits in a local
// event loop, so windows keep working; the progress handler sees each step and Cancel, callable
// from that handler or from any control, stops the fetch. A failed or cancelled fetch leaves no
// target file behind. A resource longer than MaxBytes (announced or arriving) or not whole within
// MaxReceiveMs is refused as a failure that says which bound it reached: a part of a page is no
// page.
#include <QtGlobal>
#include <functional>
#include <string>

class TUrlFetch {
 public:
  std::string FileName;  // the target, Windows form
  std::string URL;
  int TimeoutMs = 60000;  // a fetch that receives nothing for this long fails
  // Beyond the largest page the editor is measured with (200 MB).
  qint64 MaxBytes = qint64(256) << 20;
  int MaxReceiveMs = 10 * 60 * 1000;
  // Position and maximum in bytes (maximum -1 while unknown).
  std::function<void(qint64 position, qint64 maximum)> OnDownloadProgress;

  // True when the whole resource was stored; otherwise ErrorText tells why (empty after Cancel).
  bool Execute();
  void Cancel();
  const std::string& ErrorText() const { return FError; }
  // The errno value of a failed write of the target; 0 when the fetch failed otherwise.
  int WriteError() const { return FWriteError; }

 private:
  void WriteFailed();  // the write's failure, noted by the file layer, in FError and FWriteError

  std::function<void()> FStop;  // of the running fetch
  bool FCancelled = false;
  std::string FError;
  int FWriteError = 0;
};
