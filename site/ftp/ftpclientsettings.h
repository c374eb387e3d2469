#pragma once
// The settings a connection for one set of FTP settings uses: the log-in of the info, the
// user's passive mode and buffer size, and the info's proxy when it is switched on. User
// names and passwords go as UTF-8 (the program's texts), as servers expect; a log-in with
// letters outside ASCII has its Windows-1251 bytes for the other try (TFtpClient::OtherLogIn),
// which older servers expect, and a server that took those gets them first for the rest of the
// program's run.
#include "platform/ftp/ftpclient.h"
#include "project/model/projectmodel.h"

void ConfigureFtpClient(TFtpClient& client, const TFTPInfo& info);
// After a Connect of a client configured for info: remembers which log-in the server took.
void NoteLogInTaken(const TFtpClient& client, const TFTPInfo& info);
