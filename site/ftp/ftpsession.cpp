/*
 * Turns an FTP client's callbacks into Qt signals on the caller's thread. Events run inside a job,
 * so FBusy turns away a second Run made from them, and it is cleared on both ways out.
 */
#include "site/ftp/ftpsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <stdexcept>

namespace {
constexpr int kProgressIntervalMs = 50;
}  // namespace

TFtpSession::TFtpSession() : FClient(std::make_unique<TFtpClient>()) {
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
  // A count held back by the interval goes out here, so the last figure shown is the true one.
  FClient->OnWorkEnd = [this, lastCount] {
    emit Work(*lastCount);
    emit WorkEnd();
  };
  FClient->OnWaiting = [] { QCoreApplication::processEvents(); };
}

TFtpSession::~TFtpSession() {
  // Closing must not process events, as their handlers could reach the half-destroyed session.
  FClient->OnWaiting = nullptr;
  FClient->Abort();
  FClient->Disconnect();
}

void TFtpSession::Run(const std::function<void(TFtpClient&)>& job) {
  if (FBusy) throw std::logic_error("FTP job under way");
  FBusy = true;
  try {
    job(*FClient);
  } catch (...) {
    FBusy = false;
    throw;
  }
  FBusy = false;
}
