#pragma once
// The FTP client of a window. Run runs a job on the caller's thread; while the job waits for the
// network the client keeps the application's events flowing every few milliseconds, so windows
// keep painting, timers keep ticking and Abort ends the job at once. Handing each job to a thread
// of its own cost more than a small file's network round trips. The job's exception reaches the
// caller. Progress comes as signals, at most about 20 a second.
#include <QObject>
#include <functional>
#include <memory>

#include "platform/ftp/ftpclient.h"

class TFtpSession : public QObject {
  Q_OBJECT

 public:
  TFtpSession();
  ~TFtpSession() override;

  // Runs job; one job at a time (a call from the events of a running job throws).
  void Run(const std::function<void(TFtpClient&)>& job);
  // Ends the running job and every later one (see TFtpClient::Abort).
  void Abort() { FClient->Abort(); }
  // How long the server has been silent (see TFtpClient::SilentMs).
  qint64 SilentMs() const { return FClient->SilentMs(); }
  bool Busy() const { return FBusy; }

 signals:
  void WorkBegin(qint64 max);
  void Work(qint64 count);
  void WorkEnd();

 private:
  std::unique_ptr<TFtpClient> FClient;
  bool FBusy = false;
};
