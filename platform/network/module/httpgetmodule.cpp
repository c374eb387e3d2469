// The network module: an HTTP GET on QNetworkAccessManager.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "platform/network/httpget.h"

// C linkage keeps the name unmangled, so that dlsym finds it under kHttpGetEntry.
extern "C" __attribute__((visibility("default"))) void bp_http_get(THttpGet& get) {
  QNetworkAccessManager manager;
  QNetworkRequest request(get.Url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(get.TimeoutMs);
  QNetworkReply* reply = manager.get(request);
  if (get.OnRunning) get.OnRunning([reply] { reply->abort(); });
  bool stopped = false;
  const auto deliver = [&](const QByteArray& data) {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (get.OnData(data, length.isValid() ? length.toLongLong() : -1)) return;
    // Set before the abort, so that the code after the loop delivers no more data once OnData has
    // refused some.
    stopped = true;
    reply->abort();
  };
  QEventLoop loop;
  // Each arrival at once: the reply's own progress signal is throttled and may hold back the
  // last step of a stalled transfer.
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] { deliver(reply->readAll()); });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished, say because OnRunning called the stop at once, would not
  // emit finished again, and the loop would wait forever.
  if (!reply->isFinished()) loop.exec();
  // The reply goes away with the manager on return, so the stop call that captured it must be
  // withdrawn first.
  if (get.OnRunning) get.OnRunning(nullptr);
  if (!stopped && reply->isOpen()) {
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty()) deliver(rest);
  }
  // Without a response the attribute is an invalid QVariant, which toInt turns into 0.
  get.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  get.Reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  if (reply->error() != QNetworkReply::NoError) get.Error = reply->errorString();
}
