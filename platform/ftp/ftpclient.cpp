#include "platform/ftp/ftpclient.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include <unistd.h>
#include <vector>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/files/writefailure.h"
#include "platform/ftp/ftperror.h"
#include "platform/ftp/ftpsocket.h"
#include "platform/ftp/socketaddress.h"
#include "platform/text/wintext.h"

namespace {

constexpr int kSliceMs = 20;
constexpr int kWaitingIntervalMs = 10;
// A host address that has not answered for this long gets the next one tried beside it.
constexpr qint64 kNextAddressMs = 250;
constexpr qint64 kWriteBacklog = 256 * 1024;  // queued bytes before a send waits
// Bytes the system may still hold unsent when a data connection is closed: a larger queue is
// waited for, so that a slow line draining it does not count as a silent server.
constexpr int kKernelBacklog = 64 * 1024;
// A passive store of a file this small goes without waiting for the server's start reply: the
// system takes the whole file at once, so a refusal still comes as a reply on a kept connection.
constexpr qint64 kEarlyDataLimit = 16 * 1024;
// How long the replies to a transfer the client cut may take before the connection is given up.
constexpr int kCutReplyMs = 5000;

using Kind = EFtpError::TKind;

// CR LF for every lone LF; lastWasCR carries the byte before the chunk.
std::string ToNetAscii(const char* data, qint64 n, bool& lastWasCR) {
  std::string out;
  out.reserve(size_t(n) + size_t(n) / 16);
  for (qint64 i = 0; i < n; ++i) {
    if (data[i] == '\n' && !lastWasCR) out += '\r';
    out += data[i];
    lastWasCR = data[i] == '\r';
  }
  return out;
}

// FEAT names MLST, whose folder listing is MLSD, or MLSD itself.
bool FeatOffersMlsd(const TFtpReply& feat) {
  if (feat.Code != 211) return false;
  for (size_t start = 0; start < feat.Text.size();) {
    size_t end = std::min(feat.Text.find('\n', start), feat.Text.size());
    std::string line = wintext::AsciiUpperCase(feat.Text.substr(start, end - start));
    line.erase(0, line.find_first_not_of(' '));
    if (start > 0 && (line.starts_with("MLST") || line.starts_with("MLSD"))) return true;
    start = end + 1;
  }
  return false;
}

// A local file that could not be made or written, named with the cause (an errno value).
std::string LocalWriteText(const char* what, const std::string& localFile, int error) {
  return std::string(what) + files::ShownPathText(localFile) + ": " +
         files::WriteFailureReason(error);
}

// A read of the opened file from its start, on a descriptor of its own: the file given stays
// open and untouched.
void ReadFromStart(const TOpenedFile& localFile, QFile& file) {
  const int fd = localFile.IsOpen() ? dup(localFile.Fd()) : -1;
  if (fd < 0 || lseek(fd, 0, SEEK_SET) != 0 ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    const int error = errno != 0 ? errno : EBADF;
    if (fd >= 0 && !file.isOpen()) close(fd);
    throw EFtpError(Kind::LocalFile,
                    "Не удалось открыть файл "_w + files::ShownPathText(localFile.Name()) + ": " +
                        files::ReadFailureReason(error),
                    error);
  }
}

}  // namespace

bool IsSafeFtpArgument(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

namespace {

void RequireSafe(const std::string& line) {
  if (!IsSafeFtpArgument(line))
    throw EFtpError(Kind::Argument,
                    "Недопустимые символы (перевод строки или NUL) в команде FTP: "_w +
                        line.substr(0, line.find_first_of(std::string("\r\n\0", 3))));
}

}  // namespace

class TFtpClient::TDataChannel {
 public:
  std::unique_ptr<TFtpListener> Server;  // active mode, until the server connects
  std::unique_ptr<TFtpSocket> Socket;
};

namespace {

qint64 MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TFtpClient::TFtpClient() { MarkActivity(); }
TFtpClient::~TFtpClient() { Drop(); }

bool TFtpClient::Connected() const {
  return FControl && FControl->State() == TFtpSocket::TState::Connected;
}

void TFtpClient::Abort() { FAborted = true; }

void TFtpClient::MarkActivity() {
  FIdle.restart();
  FLastActivity = MonotonicMs();
}

qint64 TFtpClient::SilentMs() const { return MonotonicMs() - FLastActivity; }

std::string TFtpClient::SilenceText() const {
  return "Сервер FTP не отвечает "_w + std::to_string(IdleTimeoutMs / 1000) + " с."_w;
}

void TFtpClient::Connect() {
  try {
    ConnectOnce();
  } catch (const EFtpError& refused) {
    if (refused.Kind != Kind::Reply || refused.Code != 530 || !OtherLogIn) throw;
    SwapLogIn();
    try {
      ConnectOnce();
    } catch (const EFtpError& again) {
      SwapLogIn();
      if (again.Kind == Kind::Reply && again.Code == 530) throw refused;
      throw;
    }
  }
}

void TFtpClient::SwapLogIn() {
  std::swap(Username, OtherLogIn->User);
  std::swap(Password, OtherLogIn->Pass);
}

void TFtpClient::ConnectOnce() {
  Drop();
  FAborted = false;
  FNoEpsv = false;
  FNoListOptions = false;
  FMlsd.reset();
  FNameSent.clear();
  MarkActivity();  // silence is counted from the start of connecting
  try {
    LogIn();
  } catch (...) {
    Drop();
    throw;
  }
}

void TFtpClient::Disconnect() {
  if (Connected() && !FAborted) {
    const int idle = IdleTimeoutMs;
    IdleTimeoutMs = std::min(IdleTimeoutMs, 2000);
    try {
      Command("QUIT");
    } catch (const EFtpError&) {
      // A server that does not answer the goodbye is dropped below all the same.
    }
    IdleTimeoutMs = idle;
  }
  Drop();
}

void TFtpClient::Drop() {
  FInTransfer = false;
  FStartReplyPending = false;
  FType = TTransferType::Unknown;
  FInput.clear();
  if (FControl) {
    FControl->Close();
    FControl.reset();
  }
}

void TFtpClient::Fail(Kind kind, const std::string& message, int code) {
  Drop();
  throw EFtpError(kind, message, code);
}

void TFtpClient::FailReply(const TFtpReply& reply) {
  if (reply.Code == 421) Drop();  // the server is closing the connection
  // The server's own words: UTF-8 where they are, else taken for Windows-1251.
  const std::string text = wintext::PeerText(reply.Text);
  throw EFtpError(Kind::Reply, "Сервер FTP ответил: "_w + text, reply.Code);
}

void TFtpClient::Waited() {
  if (!OnWaiting || (FSinceWaiting.isValid() && FSinceWaiting.elapsed() < kWaitingIntervalMs))
    return;
  FSinceWaiting.start();
  OnWaiting();
}

void TFtpClient::CheckAborted() {
  if (!FAborted) return;
  if (FInTransfer) CancelTransfer();
  Fail(Kind::Aborted, "Передача прервана."_w);
}

void TFtpClient::CheckConnected() const {
  if (!Connected()) throw EFtpError(Kind::Connection, "Нет соединения с сервером FTP."_w);
}

void TFtpClient::CancelTransfer() {
  if (!Connected()) return;
  FControl->Write("ABOR\r\n", 6);
  FControl->Flush();
  FControl->WaitForBytesWritten(200);
}

// Connection and log-in.

void TFtpClient::OpenControl(const std::string& host, int port) {
  FControl = ConnectFirst(LookUp(host), quint16(port), host);
  FControl->SetLowDelay();
}

std::unique_ptr<TFtpSocket> TFtpClient::ConnectFirst(const std::vector<TSocketAddress>& addresses,
                                                     quint16 port, const std::string& host) {
  std::vector<std::unique_ptr<TFtpSocket>> attempts;
  QString lastError;
  size_t next = 0;
  QElapsedTimer timer, sinceStart;
  timer.start();
  for (;;) {
    CheckAborted();
    // Failed attempts leave; the reason of the last one is kept for the message.
    std::erase_if(attempts, [&](const std::unique_ptr<TFtpSocket>& attempt) {
      if (attempt->State() != TFtpSocket::TState::Unconnected) return false;
      lastError = attempt->ErrorString();
      return true;
    });
    if (next < addresses.size() && (attempts.empty() || sinceStart.elapsed() >= kNextAddressMs)) {
      auto attempt = std::make_unique<TFtpSocket>();
      attempt->ConnectToHost(addresses[next++], port);
      sinceStart.start();
      if (attempt->State() == TFtpSocket::TState::Connected) return attempt;
      attempts.push_back(std::move(attempt));
      continue;
    }
    if (attempts.empty())
      Fail(Kind::Connection,
           "Не удалось соединиться с "_w + host + ": " + wintext::FromQt(lastError));
    if (timer.elapsed() > ConnectTimeoutMs)
      Fail(Kind::Timeout, "Нет ответа при соединении с "_w + host + ".");
    std::vector<TFtpSocket*> waiting;
    for (const auto& attempt : attempts) waiting.push_back(attempt.get());
    const qint64 untilNext = next < addresses.size()
                                 ? std::max<qint64>(kNextAddressMs - sinceStart.elapsed(), 0)
                                 : kSliceMs;
    if (TFtpSocket* connected = TFtpSocket::WaitForFirstConnected(
            waiting, int(std::min<qint64>(kSliceMs, untilNext)))) {
      for (auto& attempt : attempts)
        if (attempt.get() == connected) return std::move(attempt);
    }
    Waited();
  }
}

std::vector<TSocketAddress> TFtpClient::LookUp(const std::string& host) {
  const QString unicode = wintext::ToQt(host);
  if (TSocketAddress address = TSocketAddress::FromNumeric(unicode.toStdString()); !address.Empty())
    return {address};
  // A name in other letters goes to the resolver in its ASCII form.
  const QByteArray ace = QUrl::toAce(unicode);
  const std::string name = ace.isEmpty() ? unicode.toStdString() : ace.toStdString();
  // The lookup may outlive an abort: its thread owns what it shares with this one.
  struct TLookup {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    std::vector<TSocketAddress> Addresses;
    std::string Error;
  };
  auto lookup = std::make_shared<TLookup>();
  std::thread([lookup, name] {
    std::string error;
    std::vector<TSocketAddress> addresses = TSocketAddress::LookUp(name, error);
    std::lock_guard lock(lookup->Mutex);
    lookup->Addresses = std::move(addresses);
    lookup->Error = std::move(error);
    lookup->Finished = true;
    lookup->Done.notify_one();
  }).detach();
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    CheckAborted();
    if (timer.elapsed() > ConnectTimeoutMs)
      Fail(Kind::Timeout, "Нет ответа при соединении с "_w + host + ".");
    std::unique_lock lock(lookup->Mutex);
    if (lookup->Done.wait_for(lock, std::chrono::milliseconds(kSliceMs),
                              [&] { return lookup->Finished; }))
      break;
    lock.unlock();
    Waited();
  }
  std::lock_guard lock(lookup->Mutex);
  // The resolver's own words stand beside ours.
  if (lookup->Addresses.empty())
    Fail(Kind::Connection, "Не удалось соединиться с "_w + host + ": адрес узла не найден ("_w +
                               wintext::FromQt(QString::fromLocal8Bit(lookup->Error)) + ").");
  return lookup->Addresses;
}

void TFtpClient::WaitConnected(TFtpSocket& socket, const std::string& what) {
  QElapsedTimer timer;
  timer.start();
  while (socket.State() != TFtpSocket::TState::Connected) {
    CheckAborted();
    if (socket.State() == TFtpSocket::TState::Unconnected)
      Fail(Kind::Connection,
           "Не удалось соединиться с "_w + what + ": " + wintext::FromQt(socket.ErrorString()));
    if (timer.elapsed() > ConnectTimeoutMs)
      Fail(Kind::Timeout, "Нет ответа при соединении с "_w + what + ".");
    if (socket.WaitForConnected(kSliceMs)) break;
    Waited();
  }
}

std::string TFtpClient::TargetAddress() const {
  return Port == 21 ? Host : Host + ":" + std::to_string(Port);
}

void TFtpClient::LogIn() {
  const bool viaProxy = ProxyType != TProxyType::None;
  OpenControl(viaProxy ? ProxyHost : Host, viaProxy ? ProxyPort : Port);
  TFtpReply greeting = ReadReply();
  if (greeting.Code / 100 != 2) FailReply(greeting);
  const bool proxyLogIn = !ProxyUser.empty();
  switch (ProxyType) {
    case TProxyType::None:
      LogInAs(Username, Password, true);
      break;
    case TProxyType::UserSite:
      LogInAs(Username + "@" + TargetAddress(), Password, true);
      break;
    case TProxyType::Site:
    case TProxyType::Open: {
      if (proxyLogIn) LogInAs(ProxyUser, ProxyPass, false);
      TFtpReply r = Command((ProxyType == TProxyType::Site ? "SITE " : "OPEN ") + TargetAddress());
      if (!r.Positive()) FailReply(r);
      LogInAs(Username, Password, true);
      break;
    }
    case TProxyType::UserPass:
      LogInAs(Username + "@" + ProxyUser + "@" + TargetAddress(), Password + "@" + ProxyPass, true);
      break;
  }
}

void TFtpClient::LogInAs(const std::string& user, const std::string& pass, bool withAccount) {
  TFtpReply r = Command("USER " + user);
  if (r.Code == 331) r = Command("PASS " + pass);
  if (r.Code == 332 && withAccount) r = Command("ACCT " + Account);
  if (r.Code / 100 != 2) FailReply(r);
}

// Control connection.

bool TFtpClient::WaitSlice(TFtpSocket& socket, bool forWrite, const char* lostMessage) {
  CheckAborted();
  if (socket.State() != TFtpSocket::TState::Connected)
    Fail(Kind::Connection, std::string(lostMessage));
  bool moved = forWrite ? socket.WaitForBytesWritten(kSliceMs) : socket.WaitForReadyRead(kSliceMs);
  Waited();
  if (moved) {
    MarkActivity();
  } else if (FIdle.elapsed() > IdleTimeoutMs) {
    Fail(Kind::Timeout, SilenceText());
  }
  return moved;
}

void TFtpClient::SendLine(const std::string& line) {
  RequireSafe(line);
  FControl->Write(line.data(), line.size());
  FControl->Write("\r\n", 2);
  FControl->Flush();
  MarkActivity();
  while (FControl->BytesToWrite() > 0) WaitSlice(*FControl, true, "Сервер FTP закрыл соединение.");
}

std::string TFtpClient::ReadLine(const QElapsedTimer& replyStart, bool replyBegun, int limitMs) {
  MarkActivity();
  for (;;) {
    // The bound is the line's, without its CR LF.
    size_t end = FInput.find('\n');
    const size_t length =
        end == std::string::npos || end == 0 || FInput[end - 1] != '\r' ? end : end - 1;
    if (end != std::string::npos && length <= size_t(MaxLineLength)) {
      std::string line = FInput.substr(0, length);
      FInput.erase(0, end + 1);
      return line;
    }
    if (end != std::string::npos || FInput.size() > size_t(MaxLineLength) + 1)
      Fail(Kind::Protocol, "Сервер FTP прислал слишком длинную строку ответа."_w);
    if (FControl->BytesAvailable() > 0) {
      FInput += FControl->Read(FControl->BytesAvailable());
      MarkActivity();
      continue;
    }
    // A server that trickles a reply is as silent as one that sends nothing.
    if (replyStart.elapsed() > limitMs)
      Fail(Kind::Timeout,
           replyBegun || !FInput.empty()
               ? "Сервер FTP не закончил ответ за "_w + std::to_string(limitMs / 1000) + " с."_w
               : SilenceText());
    WaitSlice(*FControl, false, "Сервер FTP закрыл соединение.");
  }
}

TFtpReply TFtpClient::ReadReply(int limitMs) {
  if (limitMs < 0) limitMs = IdleTimeoutMs;
  TFtpReplyReader reader;
  QElapsedTimer start;
  start.start();
  try {
    int lines = 0;
    qint64 bytes = 0;
    for (;;) {
      const std::string line = ReadLine(start, lines > 0, limitMs);
      if (reader.AddLine(line)) break;
      bytes += qint64(line.size()) + 2;
      if (++lines >= MaxReplyLines || bytes > MaxReplyBytes)
        Fail(Kind::Protocol, "Сервер FTP прислал слишком длинный ответ (больше "_w +
                                 std::to_string(MaxReplyLines) + " строк или "_w +
                                 std::to_string(MaxReplyBytes / 1024) + " КБ); начало: "_w +
                                 ReplyExcerpt(reader.Reply().Text, 80));
    }
  } catch (const EFtpError&) {
    Drop();
    throw;
  }
  return reader.Reply();
}

TFtpReply TFtpClient::Command(const std::string& line) {
  CheckAborted();
  CheckConnected();
  SendLine(line);
  return ReadReply();
}

TFtpReply TFtpClient::Expect2xx(const std::string& line) {
  TFtpReply r = Command(line);
  if (r.Code / 100 != 2) FailReply(r);
  return r;
}

// Commands.

std::string TFtpClient::Pwd() {
  TFtpReply r = Expect2xx("PWD");
  std::string folder;
  if (!ParsePwdReply(r.Text, folder, FNameSent))
    throw EFtpError(Kind::Protocol, "Сервер FTP не назвал текущую папку: "_w + r.Text);
  return folder;
}

void TFtpClient::Cwd(const std::string& folder) {
  FNameSent = folder;
  Expect2xx("CWD " + folder);
}

void TFtpClient::CdUp() { Expect2xx("CDUP"); }

void TFtpClient::Mkd(const std::string& folder) {
  FNameSent = folder;
  Expect2xx("MKD " + folder);
}

void TFtpClient::Rmd(const std::string& folder) { Expect2xx("RMD " + folder); }
void TFtpClient::Dele(const std::string& file) { Expect2xx("DELE " + file); }

void TFtpClient::Rename(const std::string& from, const std::string& to) {
  // Both names are checked before RNFR goes out, so no rename is left half-open.
  RequireSafe("RNTO " + to);
  RenameFrom(from);
  RenameTo(to);
}

void TFtpClient::RenameFrom(const std::string& from) {
  TFtpReply r = Command("RNFR " + from);
  if (r.Code / 100 != 3) FailReply(r);
}

void TFtpClient::RenameTo(const std::string& to) { Expect2xx("RNTO " + to); }

void TFtpClient::SetTransferType(TTransferType type) {
  if (type == FType || type == TTransferType::Unknown) return;
  Expect2xx(type == TTransferType::Ascii ? "TYPE A" : "TYPE I");
  FType = type;
}

TFtpReply TFtpClient::Quote(const std::string& command) { return Command(command); }

// Transfers.

std::unique_ptr<TFtpClient::TDataChannel> TFtpClient::StartTransfer(const std::string& command,
                                                                    bool earlyData) {
  CheckAborted();
  CheckConnected();
  RequireSafe(command);
  auto channel = std::make_unique<TDataChannel>();
  if (Passive) {
    quint16 port = 0;
    bool extended = false;
    if (!FNoEpsv) {
      TFtpReply r = Command("EPSV");
      extended = r.Code == 229;
      if (extended && !ParseEpsvReply(r.Text, port))
        Fail(Kind::Protocol, "Неверный ответ на EPSV: "_w + r.Text);
      if (!extended && r.Code / 100 != 5) FailReply(r);
      FNoEpsv = !extended;
    }
    if (!extended) {
      TFtpReply r = Command("PASV");
      std::uint32_t ip = 0;
      if (r.Code != 227) FailReply(r);
      if (!ParsePasvReply(r.Text, ip, port))
        Fail(Kind::Protocol, "Неверный ответ на PASV: "_w + r.Text);
      // The data connection always goes to the control connection's peer: an address from
      // the reply may be a private one behind NAT, or another host altogether.
    }
    channel->Socket = std::make_unique<TFtpSocket>();
    channel->Socket->ConnectToHost(FControl->PeerAddress(), port);
    WaitConnected(*channel->Socket, "сервером FTP для передачи данных"_w);
  } else {
    const TSocketAddress local = FControl->LocalAddress();
    channel->Server = std::make_unique<TFtpListener>();
    if (!channel->Server->Listen(local))
      Fail(Kind::Connection, "Не удалось открыть порт для данных: "_w +
                                 wintext::FromQt(channel->Server->ErrorString()));
    const quint16 port = channel->Server->Port();
    if (local.Family() == AF_INET) {
      const std::uint32_t ip = local.IPv4();
      Expect2xx("PORT " + std::to_string(ip >> 24) + "," + std::to_string((ip >> 16) & 255) + "," +
                std::to_string((ip >> 8) & 255) + "," + std::to_string(ip & 255) + "," +
                std::to_string(port >> 8) + "," + std::to_string(port & 255));
    } else {
      Expect2xx("EPRT |2|" + local.Text() + "|" + std::to_string(port) + "|");
    }
  }
  if (earlyData && channel->Socket) {
    SendLine(command);
    FStartReplyPending = true;
    FInTransfer = true;
    return channel;
  }
  TFtpReply r = Command(command);
  if (r.Code / 100 != 1) FailReply(r);
  FInTransfer = true;
  if (channel->Server) {
    MarkActivity();
    while (!channel->Socket) {
      CheckAborted();
      // Only the server's own host may connect: anyone else reaching the port is turned away.
      channel->Socket = channel->Server->WaitForConnection(kSliceMs, FControl->PeerAddress());
      Waited();
      if (!channel->Socket && FIdle.elapsed() > IdleTimeoutMs)
        Fail(Kind::Timeout, "Сервер FTP не открыл соединение для данных."_w);
    }
    channel->Server.reset();
  }
  return channel;
}

void TFtpClient::FinishTransfer() {
  if (FStartReplyPending) {
    FStartReplyPending = false;
    TFtpReply start = ReadReply();
    if (start.Code / 100 != 1) {
      FInTransfer = false;
      if (start.Code / 100 != 2) FailReply(start);
      return;
    }
  }
  TFtpReply r = ReadReply();
  FInTransfer = false;
  if (r.Code / 100 != 2) FailReply(r);
}

bool TFtpClient::StillSending(TFtpSocket& socket) {
  if (socket.State() == TFtpSocket::TState::Connected) return true;
  FStoreCut = true;
  return false;
}

void TFtpClient::SendData(TFtpSocket& socket, QIODevice& source, qint64 size) {
  if (OnWorkBegin) OnWorkBegin(size);
  std::vector<char> buffer(size_t(std::max(BufSz, 512)));
  const bool ascii = FType == TTransferType::Ascii;
  bool lastWasCR = false;
  qint64 done = 0;
  FStoreCut = false;
  FStoreSent = 0;
  FStoreLineEnds = 0;
  MarkActivity();
  // A data connection the server ends (a full disk, a quota) stops the sending: the reply on
  // the control connection says why (FinishTransfer).
  bool readAll = false;
  while (StillSending(socket)) {
    const qint64 n = source.read(buffer.data(), qint64(buffer.size()));
    if (n < 0) Fail(Kind::LocalFile, "Не удалось прочитать файл."_w);
    readAll = n == 0;
    if (readAll) break;
    if (ascii) {
      const std::string text = ToNetAscii(buffer.data(), n, lastWasCR);
      socket.Write(text.data(), text.size());
      FStoreSent += qint64(text.size());
      FStoreLineEnds += std::count(buffer.data(), buffer.data() + n, '\n');
    } else {
      socket.Write(buffer.data(), size_t(n));
      FStoreSent += n;
    }
    while (socket.BytesToWrite() > kWriteBacklog && StillSending(socket))
      WaitSlice(socket, true, "Сервер FTP закрыл соединение для передачи данных.");
    done += n;
    if (OnWork) OnWork(done);
    Waited();
  }
  while (socket.BytesToWrite() > 0 && StillSending(socket))
    WaitSlice(socket, true, "Сервер FTP закрыл соединение для передачи данных.");
  if (!readAll) FStoreSent = ascii ? -1 : size;  // the whole file's, unread lines unknown
  // The system cannot hold more than went: at most twice the file in ASCII mode.
  if (!FStoreCut && done * (ascii ? 2 : 1) > kKernelBacklog) WaitKernelQueue(socket);
  socket.Close();
  if (OnWorkEnd) OnWorkEnd();
}

void TFtpClient::WaitKernelQueue(TFtpSocket& socket) {
  int last = -1;
  for (;;) {
    const int queued = socket.KernelQueued();
    if (queued <= kKernelBacklog || !StillSending(socket)) return;
    if (queued != last) {
      last = queued;
      MarkActivity();
    }
    WaitSlice(socket, false, "Сервер FTP закрыл соединение для передачи данных.");
  }
}

TFtpClient::TReceived TFtpClient::ReceiveData(TFtpSocket& socket,
                                              const std::function<bool(std::string_view)>& keep,
                                              qint64 limitMs) {
  if (OnWorkBegin) OnWorkBegin(-1);
  qint64 done = 0;
  QElapsedTimer since;
  since.start();
  MarkActivity();
  TReceived end = TReceived::Whole;
  for (;;) {
    // A server that never stops sending is never silent: the time runs all the same.
    if (limitMs >= 0 && since.elapsed() > limitMs) {
      end = TReceived::Time;
      break;
    }
    if (socket.BytesAvailable() > 0) {
      const std::string chunk = socket.Read(size_t(std::max(BufSz, 512)));
      done += qint64(chunk.size());
      MarkActivity();
      const bool more = keep(chunk);
      if (OnWork) OnWork(done);
      Waited();
      if (!more) {
        end = TReceived::Enough;
        break;
      }
      continue;
    }
    if (socket.State() != TFtpSocket::TState::Connected) {
      // The server ended the data, or the network cut it: then what came is a part.
      if (socket.Failed()) end = TReceived::Reset;
      break;
    }
    CheckAborted();
    if (!socket.WaitForReadyRead(kSliceMs) && socket.State() == TFtpSocket::TState::Connected &&
        FIdle.elapsed() > IdleTimeoutMs)
      Fail(Kind::Timeout, SilenceText());
    Waited();
  }
  if (OnWorkEnd) OnWorkEnd();
  return end;
}

void TFtpClient::FinishCutTransfer() {
  FInTransfer = false;
  // The data connection is closed; ABOR stops a server that would go on. The transfer's reply
  // (426, or 226 when all had gone) and ABOR's own (225 alone when the server had none for the
  // transfer) must come soon, else the connection is given up: what came is kept either way.
  const int limitMs = std::min(IdleTimeoutMs, kCutReplyMs);
  try {
    SendLine("ABOR");
    if (ReadReply(limitMs).Code != 225) ReadReply(limitMs);
  } catch (const EFtpError& e) {
    if (e.Kind == Kind::Aborted) throw;
    Drop();
  }
}

void TFtpClient::Put(const TOpenedFile& localFile, const std::string& remoteName) {
  QFile file;
  ReadFromStart(localFile, file);
  const qint64 size = localFile.Size();
  auto channel = StartTransfer("STOR " + remoteName, size <= kEarlyDataLimit);
  SendData(*channel->Socket, file, size);
  channel.reset();
  FinishTransfer();
}

qint64 TFtpClient::Size(const std::string& remoteName) {
  const TFtpReply r = Command("SIZE " + remoteName);
  if (r.Code != 213 || r.Text.size() < 5) return -1;  // "213 " and the size
  const char* digits = r.Text.c_str() + 4;
  char* end = nullptr;
  const long long size = std::strtoll(digits, &end, 10);
  return end != digits && size >= 0 ? size : -1;
}

void TFtpClient::Get(const std::string& remoteName, TOpenedFile& localFile, qint64 maxBytes) {
  const std::string& name = localFile.Name();
  if (!localFile.IsOpen() || ftruncate(localFile.Fd(), 0) != 0 ||
      lseek(localFile.Fd(), 0, SEEK_SET) != 0) {
    const int error = errno != 0 ? errno : EBADF;
    throw EFtpError(Kind::LocalFile, LocalWriteText("Не удалось записать файл ", name, error),
                    error);
  }
  FCut = TCut::None;
  auto channel = StartTransfer("RETR " + remoteName);
  qint64 kept = 0;
  const auto write = [&](std::string_view chunk) {
    const qint64 room = maxBytes < 0 ? qint64(chunk.size())
                                     : std::min<qint64>(qint64(chunk.size()), maxBytes - kept);
    errno = 0;
    if (!fileio::WriteAll(localFile.Fd(), chunk.substr(0, size_t(room)))) {
      const int error = errno != 0 ? errno : EIO;
      Fail(Kind::LocalFile, LocalWriteText("Не удалось записать файл ", name, error), error);
    }
    kept += room;
    return room == qint64(chunk.size());  // a byte past maxBytes ends the transfer
  };
  const TReceived end = ReceiveData(*channel->Socket, write, maxBytes < 0 ? -1 : MaxReceiveMs);
  channel.reset();
  if (end == TReceived::Whole) {
    FinishTransfer();
  } else {
    if (end == TReceived::Reset && maxBytes < 0)
      Fail(Kind::Connection,
           "Соединение для передачи данных прервано: файл получен не полностью."_w);
    FCut = end == TReceived::Time    ? TCut::Time
           : end == TReceived::Reset ? TCut::Reset
                                     : TCut::Bytes;
    FinishCutTransfer();
  }
  // A disk that took the bytes only in its cache says at the flush whether they stay.
  if (fdatasync(localFile.Fd()) != 0 && errno != EINVAL) {
    const int error = errno;
    throw EFtpError(Kind::LocalFile, LocalWriteText("Не удалось записать файл ", name, error),
                    error);
  }
}

std::unique_ptr<TFtpClient::TDataChannel> TFtpClient::StartMlsd(const std::string& path) {
  if (!FMlsd) FMlsd = FeatOffersMlsd(Command("FEAT"));
  if (!*FMlsd) return nullptr;
  try {
    return StartTransfer(path.empty() ? "MLSD" : "MLSD " + path);
  } catch (const EFtpError& e) {
    if (e.Kind != Kind::Reply || e.Code / 100 != 5) throw;
    // Not a folder (MLSD lists folders only), or not a command after all.
    if (e.Code == 500 || e.Code == 502 || e.Code == 504) FMlsd = false;
    return nullptr;
  }
}

std::string TFtpClient::List(const std::string& path) {
  const std::string plain = path.empty() ? "LIST" : "LIST " + path;
  std::unique_ptr<TDataChannel> channel = StartMlsd(path);
  if (!channel && !FNoListOptions) {
    try {
      channel = StartTransfer(path.empty() ? "LIST -a" : "LIST -a " + path);
    } catch (const EFtpError& e) {
      if (e.Kind != Kind::Reply || e.Code / 100 != 5) throw;
      FNoListOptions = true;  // the server takes "-a" for a name or refuses it
    }
  }
  if (!channel) channel = StartTransfer(plain);
  FCut = TCut::None;
  std::string listing;
  size_t lineStart = 0;  // of the line not yet ended
  int lines = 0;
  const auto keep = [&](std::string_view chunk) {
    for (size_t i = 0; i < chunk.size();) {
      if (lines >= MaxListLines) {
        FCut = TCut::Lines;
        return false;
      }
      const size_t lineEnd = chunk.find('\n', i);
      const size_t next = lineEnd == std::string_view::npos ? chunk.size() : lineEnd + 1;
      listing.append(chunk.substr(i, next - i));
      i = next;
      if (listing.size() - lineStart > size_t(MaxLineLength) + 2) {
        FCut = TCut::LongLine;
        return false;
      }
      if (qint64(listing.size()) > MaxListBytes) {
        FCut = TCut::Bytes;
        return false;
      }
      if (lineEnd == std::string_view::npos) break;
      lineStart = listing.size();
      ++lines;
    }
    return true;
  };
  const TReceived end = ReceiveData(*channel->Socket, keep, MaxReceiveMs);
  channel.reset();
  if (end == TReceived::Whole) {
    FinishTransfer();
    return listing;
  }
  if (end == TReceived::Time) FCut = TCut::Time;
  if (end == TReceived::Reset) FCut = TCut::Reset;
  listing.erase(lineStart);  // a line cut short would name another entry
  FinishCutTransfer();
  return listing;
}
