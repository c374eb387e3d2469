#pragma once
// The size a server holds of a file it stored: by SIZE, or, where SIZE is refused (some servers
// refuse it in ASCII mode), from the file's line of its own listing, or of its folder's where
// the server lists a single file as nothing.
#include <QtGlobal>
#include <string>

class TFtpClient;

// StoredSize when SIZE is refused and neither the file's own listing nor its folder's names
// such a file: the file is not there.
constexpr qint64 kNotListed = -2;

// path: the file's path from the current folder. -1 when the server tells neither; a refused
// listing, one naming the file without a size, or one cut at its bounds without the file,
// counts as not telling; a lost connection
// raises its error.
qint64 StoredSize(TFtpClient& client, const std::string& path);
