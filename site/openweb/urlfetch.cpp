#include "site/openweb/urlfetch.h"

#include <QFile>
#include <QTimer>
#include <QUrl>
#include <cerrno>

#include "platform/files.h"
#include "platform/filesize.h"
#include "platform/network/httpget.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"

namespace {

std::string RefusedText(const std::string& url, const std::string& why) {
  return "Файл "_w + url + " не загружен: "_w + why + "."_w;
}

std::string WriteErrorText(const std::string& fileName, int error) {
  return "Невозможно записать файл "_w + files::ShownPathText(fileName) + ": " +
         files::WriteFailureReason(error);
}

}  // namespace

bool TUrlFetch::Execute() {
  FError.clear();
  FWriteError = 0;
  FCancelled = false;
  const QUrl url(wintext::ToQt(URL), QUrl::TolerantMode);
  if (!url.isValid() || url.scheme().isEmpty()) {
    FError = "Invalid address: " + URL;
    return false;
  }
  // Unbuffered: a write that fails says why at once.
  QFile target(QString::fromStdString(files::ToNative(FileName, files::Access::Write)));
  errno = 0;
  if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    FWriteError = errno != 0 ? errno : EIO;
    FError = WriteErrorText(FileName, FWriteError);
    return false;
  }
  bool writeFailed = false, tooLong = false, tooSlow = false;
  qint64 received = 0;
  THttpGet get;
  get.Url = url;
  get.TimeoutMs = TimeoutMs;
  get.OnData = [&](const QByteArray& data, qint64 length) {
    tooLong = length > MaxBytes || received + data.size() > MaxBytes;
    if (tooLong) return false;
    errno = 0;
    if (target.write(data) != data.size()) {
      FWriteError = errno != 0 ? errno : EIO;
      writeFailed = true;
      return false;
    }
    received += data.size();
    if (OnDownloadProgress) OnDownloadProgress(received, length);
    return true;
  };
  get.OnRunning = [this](std::function<void()> stop) { FStop = std::move(stop); };
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] {
    tooSlow = true;
    if (FStop) FStop();
  });
  deadline.start(MaxReceiveMs);
  RunHttpGet(get);
  deadline.stop();
  if (FCancelled) {
    FError.clear();
  } else if (tooLong) {
    FError = RefusedText(URL, "он длиннее "_w + FormatSizeText(true, double(MaxBytes)));
  } else if (tooSlow) {
    FError = RefusedText(
        URL, "сервер не передал его за "_w + std::to_string(MaxReceiveMs / 1000) + " с"_w);
  } else if (writeFailed) {
    FError = WriteErrorText(FileName, FWriteError);
  } else if (get.Status >= 400) {
    FError = "The server answered " + std::to_string(get.Status) + " " +
             wintext::FromQt(get.Reason) + " for " + URL;
  } else if (!get.Error.isEmpty()) {
    FError = "Cannot download " + URL + ": " + wintext::FromQt(get.Error);
  }
  errno = 0;
  const bool fetched = !FCancelled && FError.empty() && target.flush();
  if (!fetched && !FCancelled && FError.empty()) {
    FWriteError = errno != 0 ? errno : EIO;
    FError = WriteErrorText(FileName, FWriteError);
  }
  target.close();
  if (!fetched) target.remove();
  return fetched;
}

void TUrlFetch::Cancel() {
  FCancelled = true;
  if (FStop) FStop();
}
