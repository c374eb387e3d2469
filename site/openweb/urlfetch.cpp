#include "site/openweb/urlfetch.h"

#include <QFile>
#include <QUrl>

#include "platform/files.h"
#include "platform/network/httpget.h"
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
  bool writeFailed = false;
  qint64 received = 0;
  THttpGet get;
  get.Url = url;
  get.TimeoutMs = TimeoutMs;
  get.OnData = [&](const QByteArray& data, qint64 length) {
    if (target.write(data) != data.size()) {
      writeFailed = true;
      return false;
    }
    received += data.size();
    if (OnDownloadProgress) OnDownloadProgress(received, length);
    return true;
  };
  get.OnRunning = [this](std::function<void()> stop) { FStop = std::move(stop); };
  RunHttpGet(get);
  if (FCancelled) {
    FError.clear();
  } else if (writeFailed) {
    FError = WriteErrorText(FileName, target);
  } else if (get.Status >= 400) {
    FError = "The server answered " + std::to_string(get.Status) + " " +
             wintext::FromQt(get.Reason) + " for " + URL;
  } else if (!get.Error.isEmpty()) {
    FError = "Cannot download " + URL + ": " + wintext::FromQt(get.Error);
  }
  const bool fetched = !FCancelled && FError.empty() && target.flush();
  if (!fetched && !FCancelled && FError.empty()) FError = WriteErrorText(FileName, target);
  target.close();
  if (!fetched) target.remove();
  return fetched;
}

void TUrlFetch::Cancel() {
  FCancelled = true;
  if (FStop) FStop();
}
