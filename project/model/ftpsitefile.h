#pragma once
// FTP site files (".ftp") shared with the companion FTP client, and the temporary session file
// written for it before it starts. A session file holds passwords: it is readable by its owner
// only and removed when the program ends.
#include <string>

class TFTPInfo;
class TMemIniFile;
class TProjectRoot;

// The code page of the server's names (TFTPInfo::FTPCodePage and FTPCodePageFound) in a site
// file's [MAIN]: a file without the keys reads as Automatic, nothing decided yet.
void ReadServerNamesKeys(const TMemIniFile& ini, TFTPInfo& info);

// Writes the root's FTP settings, passwords included, for the companion client; shows
// "Общая ошибка системы" and gives false when the file cannot be written.
bool ExportFtpSessionFile(const TProjectRoot& root, const std::string& fileName);
// Removes every session file written during this run (also done at exit).
void RemoveFtpSessionFiles();
