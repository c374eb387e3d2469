/*
 * Downloads one address in a waiting call and sorts the outcome into success, a silent cancel or
 * an error text. Execute runs the request inside WriteFileThrough: received blocks go to the new
 * file, and the callback's result decides whether that file may take the target's name. The
 * request's callbacks set flags, which are turned into FError once the transfer is over. Cancel
 * acts through FStop, which the request hands over when it runs.
 */
#include "site/openweb/urlfetch.h"

#include <QTimer>
#include <QUrl>
#include <cerrno>

#include "platform/files/files.h"
#include "platform/files/filethrough.h"
#include "platform/files/writefailure.h"
#include "platform/network/httpget.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"

namespace {

std::string RefusedText(const std::string& url, const std::string& why) {
  return "Файл "_w + url + " не загружен: "_w + why + "."_w;
}

}  // namespace

void TUrlFetch::WriteFailed() {
  // EIO stands in when no error number was noted, so WriteError() is not 0 after a failed write.
  FWriteError = files::LastWriteError() != 0 ? files::LastWriteError() : EIO;
  FError = "Невозможно записать файл "_w + files::ShownPathText(FileName) + ": " +
           files::LastWriteFailure();
}

bool TUrlFetch::Execute() {
  FError.clear();
  FWriteError = 0;
  FCancelled = false;
  const QUrl url(wintext::ToQt(URL), QUrl::TolerantMode);
  if (!url.isValid() || url.scheme().isEmpty()) {
    FError = "Invalid address: " + URL;
    return false;
  }
  bool writeFailed = false, tooLong = false, tooSlow = false;
  qint64 received = 0;
  THttpGet get;
  // The file takes what comes as it comes, through a new file renamed over the name once whole:
  // a download that fails leaves the file as it was.
  const bool fetched = WriteFileThrough(FileName, [&](const TPutBytes& put) {
    get.Url = url;
    get.TimeoutMs = TimeoutMs;
    get.OnData = [&](const QByteArray& data, qint64 length) {
      // Tested before the block is written. An unknown length of -1 never exceeds MaxBytes, so
      // then the running sum decides alone; exactly MaxBytes still passes.
      tooLong = length > MaxBytes || received + data.size() > MaxBytes;
      if (tooLong) return false;
      if (!put(std::string_view(data.constData(), static_cast<size_t>(data.size())))) {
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
    // Bounds the whole transfer, while TimeoutMs bounds only a silence: a server that keeps
    // sending a few bytes is stopped here.
    deadline.start(MaxReceiveMs);
    RunHttpGet(get);
    deadline.stop();
    // An error answer can bring a body too; false for a status of 400 or more keeps that body from
    // replacing the target.
    return !FCancelled && !tooLong && !tooSlow && !writeFailed && get.Status < 400 &&
           get.Error.isEmpty();
  });
  // The causes noted here come before Status and Error, because a transfer stopped from this side
  // may leave an error of its own in get. The last branch is left for a file that could not be
  // completed after a good transfer.
  if (FCancelled) {
    FError.clear();
  } else if (tooLong) {
    FError = RefusedText(URL, "он длиннее "_w + FormatSizeText(true, double(MaxBytes)));
  } else if (tooSlow) {
    FError = RefusedText(
        URL, "сервер не передал его за "_w + std::to_string(MaxReceiveMs / 1000) + " с"_w);
  } else if (writeFailed) {
    WriteFailed();
  } else if (get.Status >= 400) {
    FError = "The server answered " + std::to_string(get.Status) + " " +
             wintext::FromQt(get.Reason) + " for " + URL;
  } else if (!get.Error.isEmpty()) {
    FError = "Cannot download " + URL + ": " + wintext::FromQt(get.Error);
  } else if (!fetched) {
    WriteFailed();
  }
  return fetched && !FCancelled;
}

// Before the request has handed over FStop only the flag is set. Execute clears the flag at its
// start, so a Cancel made earlier does not stop a later fetch.
void TUrlFetch::Cancel() {
  FCancelled = true;
  if (FStop) FStop();
}
