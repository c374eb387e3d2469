#pragma once
// "Publish F&ile" and "Send To" a saved FTP server: send one file, as it is on disk, through
// the FTP work window.
#include <optional>
#include <string>

#include "site/ftp/servernames.h"

class IEditorPage;
class TDecoration;
class TFTPInfo;
class TUnit;

// Sends the active page's file to its root's server; once the server confirmed it, the file is
// no longer among the root's unsent files. Does nothing without an open project or when the
// page is not a file of the project. A file whose server name clashes with another file's of
// its root (ServerNameClashes) is not sent: the message list and an error box say why.
void PublishFile(const IEditorPage* activePage);

// Sends the active page's file to the saved server of the "FTP servers" entry (the site file
// entry + ".ftp" in the FTP folder), into the remote folder the upload dialog asks for. Nothing
// happens without a page, without that file, or when the dialog is cancelled. The file goes as
// it is: no charset mark, no code-page conversion. The names go in the code page the file's
// server settings choose; what Automatic decides for its folder is kept in the file.
void SendToFtpServer(const std::string& entry, const IEditorPage* activePage);

// Connects with info, shows the work window and sends fileName as unit. The message list says
// which file went to which server and path, or why it did not; errors (a refused connection, a
// failed store) are also shown in an error box once the work window is gone and the cursor
// restored. True when the server confirmed the file. A folder the browser picked (folder) is
// entered by its bytes in its session's code page instead of info's folder; what Automatic
// decided for the site comes back in info.FTPCodePageFound.
bool SendThroughWorker(TFTPInfo& info, const std::string& alias, const std::string& fileName,
                       TUnit& unit, const TDecoration& decoration,
                       const std::optional<TServerFolder>& folder);
