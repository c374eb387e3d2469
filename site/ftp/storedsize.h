#pragma once
// The size a server holds of a file it stored: by SIZE, or, where SIZE is refused (some servers
// refuse it in ASCII mode), from the file's line of a listing.
#include <QtGlobal>
#include <string>

class TFtpClient;

// StoredSize when SIZE is refused and the listing names no such file: the file is not there.
constexpr qint64 kNotListed = -2;

// path: the file's path from the current folder. -1 when the server tells neither; a refused
// listing, or one naming the file without a size, counts as not telling; a lost connection
// raises its error.
qint64 StoredSize(TFtpClient& client, const std::string& path);
