#pragma once
// The settings a connection for one set of FTP settings uses: the log-in of the info, the
// user's passive mode and buffer size, and the info's proxy when it is switched on. User
// names and passwords go as UTF-8 (see CredentialToUtf8), as servers expect.
#include "platform/ftp/ftpclient.h"
#include "project/model/projectmodel.h"

void ConfigureFtpClient(TFtpClient& client, const TFTPInfo& info);
