#pragma once
// The size a server holds of a file it stored: by SIZE, or, where SIZE is refused (some servers
// refuse it in ASCII mode), from the file's line of a listing.
#include <QtGlobal>
#include <string>

class TFtpClient;

// path: the file's path from the current folder. -1 when the server tells neither; a refused
// listing counts as not telling, a lost connection raises its error.
qint64 StoredSize(TFtpClient& client, const std::string& path);
