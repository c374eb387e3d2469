#include "site/openweb/urlfetch.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/files.h"
#include "platform/wintext.h"

namespace {

std::string WriteErrorText(const std::string& fileName, const QFile& target) {
  return "Невозможно записать файл "_w + files::ShownPathText(fileName) + ": " +
         wintext::FromQt(target.errorString());
}

}  // namespace

bool TUrlFetch::Execute() {
  FError.clear();
  FCancelled = false;
  const QUrl url(wintext::ToQt(URL), QUrl::TolerantMode);
  if (!url.isValid() || url.scheme().isEmpty()) {
    FError = "Invalid address: " + URL;
    return false;
  }
  QFile target(QString::fromStdString(files::ToNative(FileName, files::Access::Write)));
  if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    FError = WriteErrorText(FileName, target);
    return false;
  }
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(TimeoutMs);
  QNetworkReply* reply = manager.get(request);
  FReply = reply;
  bool writeFailed = false;
  qint64 received = 0;
  QEventLoop loop;
  // Progress from each arrival: the reply's own progress signal is throttled and may hold back
  // the last step of a stalled transfer.
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    const QByteArray data = reply->readAll();
    if (target.write(data) != data.size()) {
      writeFailed = true;
      reply->abort();
      return;
    }
    received += data.size();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (OnDownloadProgress)
      OnDownloadProgress(received, length.isValid() ? length.toLongLong() : -1);
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  FReply = nullptr;
  if (reply->isOpen()) {
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty() && target.write(rest) != rest.size()) writeFailed = true;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (FCancelled) {
    FError.clear();
  } else if (writeFailed) {
    FError = WriteErrorText(FileName, target);
  } else if (status >= 400) {
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    FError = "The server answered " + std::to_string(status) + " " + wintext::FromQt(reason) +
             " for " + URL;
  } else if (reply->error() != QNetworkReply::NoError) {
    FError = "Cannot download " + URL + ": " + wintext::FromQt(reply->errorString());
  }
  const bool fetched = !FCancelled && FError.empty() && target.flush();
  if (!fetched && !FCancelled && FError.empty()) FError = WriteErrorText(FileName, target);
  target.close();
  if (!fetched) target.remove();
  return fetched;
}

void TUrlFetch::Cancel() {
  FCancelled = true;
  if (FReply) FReply->abort();
}
