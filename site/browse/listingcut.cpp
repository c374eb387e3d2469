/*
 * Puts into Russian words why the FTP client kept only the start of what a server sent. Both
 * functions read the client's LastCut and its limits, so they describe its latest transfer and
 * must be asked before the next one. A transfer that was not cut gives an empty string.
 */
#include "site/browse/listingcut.h"

#include "platform/files/filehead.h"
#include "platform/ftp/ftpclient.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"

namespace {

// Whole seconds by integer division: 30500 ms reads "30 с".
std::string Seconds(int ms) { return std::to_string(ms / 1000) + " с"_w; }

}  // namespace

std::string ListingCutText(const TFtpClient& client) {
  std::string why;
  // There is no default, so a new TCut value needs its own case, or the sentence ends without its
  // reason.
  switch (client.LastCut()) {
    case TFtpClient::TCut::None:
      return "";
    case TFtpClient::TCut::Lines:
      why = "в нём больше "_w + std::to_string(client.MaxListLines) + " строк"_w;
      break;
    case TFtpClient::TCut::Bytes:
      why = "он длиннее "_w + FormatSizeText(true, double(client.MaxListBytes));
      break;
    case TFtpClient::TCut::LongLine:
      why = "в нём есть строка длиннее "_w + std::to_string(client.MaxLineLength) + " байт"_w;
      break;
    case TFtpClient::TCut::Time:
      why = "сервер FTP не передал его за "_w + Seconds(client.MaxReceiveMs);
      break;
    case TFtpClient::TCut::Reset:
      why = "соединение для передачи данных прервано"_w;
      break;
  }
  return "Показано только начало списка папки: "_w + why + "."_w;
}

std::string SourceCutText(const TFtpClient& client, qint64 maxBytes) {
  switch (client.LastCut()) {
    case TFtpClient::TCut::None:
      return "";
    case TFtpClient::TCut::Time:
      return "показано то, что сервер FTP передал за "_w + Seconds(client.MaxReceiveMs) +
             "; файл длиннее"_w;
    case TFtpClient::TCut::Reset:
      return "показано то, что пришло до обрыва соединения для передачи данных; файл длиннее"_w;
    // Lines, Bytes and LongLine end here: the text names maxBytes, the size asked for, not the
    // client's listing limits.
    default:
      return HeadShownText(double(maxBytes));
  }
}
