#pragma once
// The FTP client on a thread of its own. Run hands a job to that thread and waits for it,
// processing the GUI's events every few milliseconds, so windows keep painting and timers keep
// ticking; the job's exception is raised again in the caller. The hand-off is a plain wake-up
// each way, so that a job of a small file costs little more than its network round trips.
// Progress comes back as queued signals, at most about 20 a second.
#include <QObject>
#include <QThread>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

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
  void Serve();  // the client's thread: runs jobs until told to stop

  std::unique_ptr<TFtpClient> FClient;
  std::unique_ptr<QThread> FThread;
  std::mutex FMutex;
  std::condition_variable FWake;  // a job or the stop for the client's thread
  std::condition_variable FDone;  // the job's end for the caller
  const std::function<void(TFtpClient&)>* FJob = nullptr;
  std::exception_ptr FError;
  bool FFinished = false;
  bool FStop = false;
  bool FBusy = false;
};
