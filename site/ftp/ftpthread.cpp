#include "site/ftp/ftpthread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <exception>
#include <stdexcept>

namespace {
constexpr int kProgressIntervalMs = 50;
}

TFtpThread::TFtpThread() : FContext(new QObject), FClient(std::make_unique<TFtpClient>()) {
  FContext->moveToThread(&FThread);
  connect(&FThread, &QThread::finished, FContext, &QObject::deleteLater);
  auto lastSent = std::make_shared<QElapsedTimer>();
  auto lastCount = std::make_shared<qint64>(0);
  FClient->OnWorkBegin = [this, lastSent](qint64 max) {
    lastSent->invalidate();
    emit WorkBegin(max);
  };
  FClient->OnWork = [this, lastSent, lastCount](qint64 count) {
    *lastCount = count;
    if (lastSent->isValid() && lastSent->elapsed() < kProgressIntervalMs) return;
    lastSent->start();
    emit Work(count);
  };
  FClient->OnWorkEnd = [this, lastCount] {
    emit Work(*lastCount);
    emit WorkEnd();
  };
  FThread.start();
}

TFtpThread::~TFtpThread() {
  FClient->Abort();
  // The client's sockets belong to the thread: they are closed there.
  QMetaObject::invokeMethod(
      FContext, [this] { FClient.reset(); }, Qt::BlockingQueuedConnection);
  FThread.quit();
  FThread.wait();
}

void TFtpThread::Run(const std::function<void(TFtpClient&)>& job) {
  if (FBusy) throw std::logic_error("FTP job under way");
  struct TState {
    std::atomic<bool> done{false};
    std::exception_ptr error;
  };
  auto state = std::make_shared<TState>();
  FBusy = true;
  QMetaObject::invokeMethod(FContext, [this, job, state] {
    try {
      job(*FClient);
    } catch (...) {
      state->error = std::current_exception();
    }
    state->done = true;
    QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);  // wakes the waiting loop
  });
  while (!state->done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();  // the progress posted before the end
  FBusy = false;
  if (state->error) std::rethrow_exception(state->error);
}
