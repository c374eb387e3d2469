#include "site/ftp/sitefolder.h"

#include "platform/ftp/ftpclient.h"
#include "platform/ftp/ftperror.h"
#include "site/ftp/uploadplan.h"

void EnterSiteFolder(TFtpClient& client, const std::string& folder) {
  try {
    client.Cwd(folder);
  } catch (const EFtpError& refused) {
    const std::string bytes = ServerBytes(folder, false);
    if (refused.Kind != EFtpError::TKind::Reply || bytes == folder) throw;
    try {
      client.Cwd(bytes);
    } catch (const EFtpError& again) {
      if (again.Kind != EFtpError::TKind::Reply) throw;
      throw refused;
    }
  }
}
