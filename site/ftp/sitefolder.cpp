/*
 * Enters the site's folder by its UTF-8 name and, if the server refuses that, by the bytes
 * ServerBytes gives.
 */
#include "site/ftp/sitefolder.h"

#include "platform/backslashname.h"
#include "platform/ftp/ftpclient.h"
#include "platform/ftp/ftperror.h"
#include "site/ftp/uploadplan.h"

void EnterSiteFolder(TFtpClient& client, const std::string& folder) {
  const std::string path = files::NameToDisk(folder);
  try {
    client.Cwd(path);
  } catch (const EFtpError& refused) {
    const std::string bytes = ServerBytes(path, false);
    if (refused.Kind != EFtpError::TKind::Reply || bytes == path) throw;
    try {
      client.Cwd(bytes);
    } catch (const EFtpError& again) {
      if (again.Kind != EFtpError::TKind::Reply) throw;
      // A plain throw would raise the second refusal here; the caller gets the first.
      throw refused;
    }
  }
}
