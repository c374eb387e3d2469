#pragma once
// An HTTP or HTTPS GET by Qt Network, which lives in a module beside the program
// (libbpx4-network.so) loaded at the first fetch, so that the start loads no network library.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

struct THttpGet {
  QUrl Url;
  int TimeoutMs = 60000;  // a transfer that receives nothing for this long fails
  // Each arrival, with the length the server announced (-1 while unknown); false stops the fetch.
  std::function<bool(const QByteArray& data, qint64 length)> OnData;
  // Given the call that stops the running fetch, and an empty one once it ended.
  std::function<void(std::function<void()> stop)> OnRunning;

  int Status = 0;  // the HTTP status, 0 when none came
  QString Reason;  // its phrase
  QString Error;   // why the transfer failed; empty when it did not
};

// Runs the fetch (redirects followed, no less safe than the address) in a local event loop.
void RunHttpGet(THttpGet& get);
// The folder of the module; the program's own folder unless set.
void SetNetworkModuleFolder(const QString& folder);

inline constexpr const char* kNetworkModule = "libbpx4-network.so";
inline constexpr const char* kHttpGetEntry = "bp_http_get";
using THttpGetEntry = void (*)(THttpGet& get);
