#pragma once
// The FTP client on a thread of its own. Run hands a job to that thread and waits for it in a
// local event loop, so windows keep painting and timers keep ticking; the job's exception is
// raised again in the caller. Progress comes back as queued signals, at most about 20 a second.
#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

#include "platform/ftp/ftpclient.h"

class TFtpThread : public QObject {
  Q_OBJECT

 public:
  TFtpThread();
  ~TFtpThread() override;

  // Runs job on the client's thread; one job at a time (a nested call throws).
  void Run(const std::function<void(TFtpClient&)>& job);
  // Thread-safe: ends the running job and every later one (see TFtpClient::Abort).
  void Abort() { FClient->Abort(); }
  // Thread-safe: how long the server has been silent (see TFtpClient::SilentMs).
  qint64 SilentMs() const { return FClient->SilentMs(); }
  bool Busy() const { return FBusy; }

 signals:
  void WorkBegin(qint64 max);
  void Work(qint64 count);
  void WorkEnd();

 private:
  QThread FThread;
  QObject* FContext;  // lives on FThread; jobs are queued to it
  std::unique_ptr<TFtpClient> FClient;
  bool FBusy = false;
};
