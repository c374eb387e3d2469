#pragma once
// What the remote browser says when the client kept only the start of what a server sent (see
// TFtpClient::LastCut).
#include <QtGlobal>
#include <string>

class TFtpClient;

// Of the last listing: which bound cut it, and that the rest is not shown; "" when whole.
std::string ListingCutText(const TFtpClient& client);
// Of the last download bounded to maxBytes: "показан только первый ..."; "" when whole.
std::string SourceCutText(const TFtpClient& client, qint64 maxBytes);
