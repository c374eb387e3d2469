#pragma once
// Entering the site's folder on an FTP server.
#include <string>

class TFtpClient;

// Changes to the folder (text) as the server names it: in UTF-8, or, where the server has no such
// folder, in its Windows-1251 bytes (a server of a Windows-1251 system). A folder found in neither
// form raises the server's reply to the UTF-8 name. A "\" held as "<5C>" goes as "\".
void EnterSiteFolder(TFtpClient& client, const std::string& folder);
