#pragma once
// An FTP client (RFC 959 with the EPSV/EPRT extensions) on blocking sockets. Every call blocks
// its thread; waits run in short slices so that Abort (callable from any other thread, or from
// OnWaiting), the connect time-out and the idle time-out end them. The client may be used from
// one thread at a time, the thread it was first connected on.
// Names and commands are bytes: the caller picks their code page. An argument holding CR, LF or
// NUL is refused before anything is sent.
// A negative reply raises EFtpError (Reply) and leaves the connection usable; any other failure
// (lost connection, time-out, abort, bad reply, local file error during a transfer) closes the
// connection and raises EFtpError of its kind.
#include <QElapsedTimer>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ftp/ftperror.h"
#include "platform/ftp/ftpreplies.h"

class QIODevice;
class TFtpSocket;
class TOpenedFile;
class TSocketAddress;

class TFtpClient {
 public:
  enum class TProxyType { None, UserSite, Site, Open, UserPass };
  enum class TTransferType { Unknown, Ascii, Binary };

  TFtpClient();
  ~TFtpClient();
  TFtpClient(const TFtpClient&) = delete;
  TFtpClient& operator=(const TFtpClient&) = delete;

  // Connection settings, read by Connect.
  std::string Host;
  int Port = 21;
  std::string Username;
  std::string Password;
  std::string Account;  // sent with ACCT when the server asks for one (332)
  // The same log-in in other bytes (another code page), tried once, on a new connection, when
  // the server refuses Username and Password (530); a refusal of both raises the first. When the
  // server takes it, it becomes Username and Password and the refused pair the other, so that a
  // later Connect tries first what the server took.
  struct TLogIn {
    std::string User, Pass;
  };
  std::optional<TLogIn> OtherLogIn;
  bool Passive = true;  // EPSV, else PASV; off: PORT/EPRT
  int BufSz = 8192;     // transfer chunk in bytes
  std::string ProxyHost;
  int ProxyPort = 0;
  std::string ProxyUser;  // the proxy's own log-in is sent when this is set
  std::string ProxyPass;
  TProxyType ProxyType = TProxyType::None;
  int ConnectTimeoutMs = 20000;
  // No byte in either direction for this long ends the connection; a reply, however many lines
  // it has, must be whole within this long of its start.
  int IdleTimeoutMs = 60000;
  int MaxLineLength = 8192;  // a longer reply line (CR LF not counted) is a protocol error
  // A reply of more lines or bytes is a protocol error.
  int MaxReplyLines = 1000;
  int MaxReplyBytes = 64 * 1024;
  // A listing is cut after this many lines or bytes, at a line longer than MaxLineLength, or
  // after MaxReceiveMs; a bounded Get after MaxReceiveMs (see LastCut).
  int MaxListLines = 50000;
  qint64 MaxListBytes = 8 * 1024 * 1024;
  int MaxReceiveMs = 120000;

  // Progress of a transfer, on the client's thread: the expected size (-1 when unknown), the
  // bytes done so far, the end.
  std::function<void(qint64 max)> OnWorkBegin;
  std::function<void(qint64 count)> OnWork;
  std::function<void()> OnWorkEnd;
  // Called on the client's thread every few milliseconds while a call waits (for the network or
  // a host name), e.g. to keep a window's events flowing.
  std::function<void()> OnWaiting;

  // Connects (through the proxy when one is set) and logs in (see OtherLogIn).
  void Connect();
  // Sends QUIT when connected (errors ignored) and closes.
  void Disconnect();
  bool Connected() const;
  // Thread-safe: ends the call under way (and every later call) with an Aborted error; a
  // transfer under way is cancelled with ABOR first. Connect clears it.
  void Abort();
  // Thread-safe: milliseconds since a byte last moved or a command went out.
  qint64 SilentMs() const;

  // The current folder (see ParsePwdReply; the folder named last in CWD or MKD is the hint).
  std::string Pwd();
  void Cwd(const std::string& folder);
  void CdUp();
  void Mkd(const std::string& folder);
  void Rmd(const std::string& folder);
  void Dele(const std::string& file);
  void Rename(const std::string& from, const std::string& to);
  // The two halves of Rename, for callers that tell a refused RNFR from a refused RNTO.
  void RenameFrom(const std::string& from);
  void RenameTo(const std::string& to);
  // Sends TYPE when the type differs from the one set last.
  void SetTransferType(TTransferType type);
  // Stores the opened local file from its start, streamed in BufSz chunks; in ASCII mode lone LF
  // line ends go as CR LF. Returns when the server confirmed the store. The client opens no local
  // path: what it sends is what the caller opened and judged (see openedfile.h). A file that
  // cannot be read raises LocalFile, naming it and why, before anything is sent.
  void Put(const TOpenedFile& localFile, const std::string& remoteName);
  // The last Put's data connection was ended by the server before every byte went (a negative
  // reply to it raised its error; a positive one leaves the check to the caller, see Size).
  bool LastStoreCut() const { return FStoreCut; }
  // The bytes of the whole file as the last Put sends them (line ends converted); -1 when a cut
  // store left that unknown.
  qint64 LastStoreBytes() const { return FStoreSent; }
  // The CR LF line ends among them in ASCII mode (0 in binary mode): a server that keeps text
  // with its own line ends holds that many bytes fewer.
  qint64 LastStoreLineEnds() const { return FStoreLineEnds; }
  // The size of a remote file by SIZE; -1 when the server does not tell it.
  qint64 Size(const std::string& remoteName);
  // Retrieves into the opened local file given, emptied first; the client opens no local path.
  // A data connection reset fails as a lost connection. With maxBytes set, the file holds at
  // most that many of the first bytes: the transfer is cut there, after MaxReceiveMs or at a
  // reset, and LastCut tells. A failed write raises LocalFile naming the file and why.
  void Get(const std::string& remoteName, TOpenedFile& localFile, qint64 maxBytes = -1);
  // The listing bytes of the folder path (the current folder when empty): "MLSD" where the
  // server's FEAT offers it (asked once a connection), one "type=...; name" line an entry; else,
  // or where MLSD refuses the path (a file), "LIST -a", so that names starting with a dot are
  // listed; a server that refuses the option (5xx) gets a plain LIST, from then on for the whole
  // connection. A listing past its bounds (MaxListLines and the others) or whose data connection
  // is reset is cut after its last whole line (LastCut).
  std::string List(const std::string& path = "");
  // Why the last List or bounded Get kept only the start of what the server sent: a bound, or
  // the data connection reset (Reset).
  enum class TCut { None, Lines, Bytes, LongLine, Time, Reset };
  TCut LastCut() const { return FCut; }
  // Sends a command and returns whatever reply comes.
  TFtpReply Quote(const std::string& command);

 private:
  class TDataChannel;

  void OpenControl(const std::string& host, int port);
  // Connects to the first of the addresses to answer: each is tried in turn, the next one
  // started when the ones before it failed or stayed silent for a quarter of a second, so that
  // a host whose first address does not answer is reached through another within the connect
  // time-out, which bounds the whole.
  std::unique_ptr<TFtpSocket> ConnectFirst(const std::vector<TSocketAddress>& addresses,
                                           quint16 port, const std::string& host);
  // The host's addresses, looked up off this thread so that waiting for them keeps calling
  // OnWaiting.
  std::vector<TSocketAddress> LookUp(const std::string& host);
  void ConnectOnce();
  void SwapLogIn();
  void LogIn();
  void LogInAs(const std::string& user, const std::string& pass, bool withAccount);
  std::string TargetAddress() const;  // host[:port] for the proxy commands

  void SendLine(const std::string& line);
  // One line of a reply that began at replyStart (replyBegun: with lines read before), whole
  // within limitMs of that start.
  std::string ReadLine(const QElapsedTimer& replyStart, bool replyBegun, int limitMs);
  // The next reply, whole within limitMs (-1: IdleTimeoutMs).
  TFtpReply ReadReply(int limitMs = -1);
  TFtpReply Command(const std::string& line);
  // A command whose reply must be positive completion (2xx).
  TFtpReply Expect2xx(const std::string& line);
  [[noreturn]] void Fail(EFtpError::TKind kind, const std::string& message, int code = 0);
  [[noreturn]] void FailReply(const TFtpReply& reply);
  void CheckAborted();
  // After each slice of a wait and each chunk of a transfer: OnWaiting, when its interval has
  // passed. Its events may move bytes of the sockets, so every wait checks them again after it.
  void Waited();
  void CheckConnected() const;

  // Opens the data channel for a transfer command and sends it; the 1xx reply was read, except
  // for early data on a passive channel, whose 1xx reply FinishTransfer reads.
  std::unique_ptr<TDataChannel> StartTransfer(const std::string& command, bool earlyData = false);
  // MLSD of path started where the server offers it and takes the path; else null.
  std::unique_ptr<TDataChannel> StartMlsd(const std::string& path);
  // Reads the reply closing a transfer (after the start reply still pending); must be 2xx.
  void FinishTransfer();
  void SendData(TFtpSocket& socket, QIODevice& source, qint64 size);
  // False, noting the cut, once the server has ended a store's data connection.
  bool StillSending(TFtpSocket& socket);
  // Hands what comes to keep until the server ends the data, keep returns false (Enough),
  // limitMs (when not -1) passes (Time) or the network resets the connection (Reset): only the
  // server's orderly end makes the data whole, whatever its reply says after.
  enum class TReceived { Whole, Enough, Time, Reset };
  TReceived ReceiveData(TFtpSocket& socket, const std::function<bool(std::string_view)>& keep,
                        qint64 limitMs);
  // After the client ended a transfer by closing its data connection: sends ABOR and reads the
  // replies, whatever their codes; a server that does not give them soon loses the connection
  // (an abort of the user's still raises).
  void FinishCutTransfer();
  // One slice of waiting on a socket: fails on abort, on a lost connection and after the idle
  // time-out; true when the wait saw progress.
  bool WaitSlice(TFtpSocket& socket, bool forWrite, const char* lostMessage);
  void WaitConnected(TFtpSocket& socket, const std::string& what);
  // Waits while the system still holds many bytes of the socket unsent (progress counts as
  // activity for the idle time-out).
  void WaitKernelQueue(TFtpSocket& socket);
  void MarkActivity();
  // "The server has not answered for the idle time-out."
  std::string SilenceText() const;
  void CancelTransfer();  // ABOR on an abort, best effort
  void Drop();            // closes every socket

  std::unique_ptr<TFtpSocket> FControl;
  std::string FInput;  // control bytes read and not yet used
  TTransferType FType = TTransferType::Unknown;
  bool FNoEpsv = false;         // the server refused EPSV once: PASV from then on
  bool FNoListOptions = false;  // the server refused "LIST -a" once
  std::optional<bool> FMlsd;    // the server's FEAT offers MLSD, once asked
  std::string FNameSent;        // the folder named in the last CWD or MKD, to read PWD replies by
  std::atomic<bool> FAborted{false};
  bool FInTransfer = false;
  bool FStartReplyPending = false;  // a store's data went before its 1xx reply was read
  bool FStoreCut = false;
  TCut FCut = TCut::None;
  qint64 FStoreSent = 0;
  qint64 FStoreLineEnds = 0;
  QElapsedTimer FIdle;                   // since the last byte moved
  QElapsedTimer FSinceWaiting;           // since OnWaiting was last called
  std::atomic<qint64> FLastActivity{0};  // the same moment, for SilentMs
};

// True when the text may travel as one command argument (no CR, LF or NUL).
bool IsSafeFtpArgument(const std::string& text);
