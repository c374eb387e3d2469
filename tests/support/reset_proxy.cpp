/*
 * Launches a Python script as a proxy process and stores its port only once StartServer has seen a
 * greeting there, so a failed start leaves FPort at 0.
 */
#include "tests/support/reset_proxy.h"

#include "tests/support/server_process.h"

namespace testenv {

ResetProxy::ResetProxy(int serverPort, qint64 resetAfter) {
  const int port = FreePort();
  if (port > 0 && StartServer(FProcess, "/usr/bin/python3",
                              {BP_RESET_PROXY_SCRIPT, QString::number(port),
                               QString::number(serverPort), QString::number(resetAfter)},
                              port))
    FPort = port;
}

ResetProxy::~ResetProxy() { StopServer(FProcess); }

}  // namespace testenv
