/*
 * Runs jobs on a worker thread while the caller waits and keeps the GUI's events going. Run leaves
 * a pointer in FJob and wakes Serve; Serve runs the job, stores its exception and sets FFinished;
 * Run then takes the exception over and raises it. FMutex guards these hand-off fields, while
 * FBusy belongs to the calling side alone.
 */
#include "site/ftp/ftpthread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <stdexcept>

namespace {
constexpr int kProgressIntervalMs = 50;
// How long the caller sleeps between rounds of the GUI's events while a job runs.
constexpr auto kEventSlice = std::chrono::milliseconds(10);
}  // namespace

TFtpThread::TFtpThread() : FClient(std::make_unique<TFtpClient>()) {
  auto lastSent = std::make_shared<QElapsedTimer>();
  auto lastCount = std::make_shared<qint64>(0);
  FClient->OnWorkBegin = [this, lastSent](qint64 max) {
    lastSent->invalidate();
    emit WorkBegin(max);
  };
  FClient->OnWork = [this, lastSent, lastCount](qint64 count) {
    *lastCount = count;
    // Counts at 0, 20 and 60 ms are emitted at 0 and 60.
    if (lastSent->isValid() && lastSent->elapsed() < kProgressIntervalMs) return;
    lastSent->start();
    emit Work(count);
  };
  FClient->OnWorkEnd = [this, lastCount] {
    emit Work(*lastCount);
    emit WorkEnd();
  };
  FThread.reset(QThread::create([this] { Serve(); }));
  FThread->start();
}

TFtpThread::~TFtpThread() {
  FClient->Abort();
  {
    // Set under the lock, or Serve could miss the wake-up between testing FStop and going to
    // sleep.
    std::lock_guard lock(FMutex);
    FStop = true;
  }
  FWake.notify_one();
  FThread->wait();
}

void TFtpThread::Serve() {
  std::unique_lock lock(FMutex);
  for (;;) {
    FWake.wait(lock, [this] { return FStop || FJob; });
    if (FStop) break;
    const auto* job = FJob;
    // Unlocked for the job, so that Run can take the lock between its slices and process events.
    lock.unlock();
    std::exception_ptr error;
    try {
      (*job)(*FClient);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    FJob = nullptr;
    FError = error;
    FFinished = true;
    FDone.notify_one();
  }
  // The client's sockets belong to this thread: they are closed here.
  FClient->Disconnect();
}

void TFtpThread::Run(const std::function<void(TFtpClient&)>& job) {
  if (FBusy) throw std::logic_error("FTP job under way");
  FBusy = true;
  std::exception_ptr error;
  {
    std::unique_lock lock(FMutex);
    FFinished = false;
    // A pointer to the caller's function is enough, as Run waits for FFinished before it returns.
    FJob = &job;
    FWake.notify_one();
    while (!FDone.wait_for(lock, kEventSlice, [this] { return FFinished; })) {
      lock.unlock();
      QCoreApplication::processEvents();
      lock.lock();
    }
    error = FError;
    FError = nullptr;
  }
  QCoreApplication::processEvents();  // the progress posted before the end
  FBusy = false;
  if (error) std::rethrow_exception(error);
}
