#include "site/ftp/storedsize.h"

#include <cstdlib>

#include "platform/ftp/ftpclient.h"
#include "site/browse/ftplisting.h"

namespace {

qint64 ListedSize(TFtpClient& client, const std::string& path) {
  std::string listing;
  try {
    listing = client.List(path);
  } catch (const EFtpError& e) {
    if (e.Kind != EFtpError::TKind::Reply) throw;
    return -1;
  }
  const std::string name = path.substr(path.rfind('/') + 1);
  // The date does not matter here.
  for (const TFtpListEntry& entry : ListedEntries(listing, 2000, 1, 1)) {
    if (entry.Folder || (entry.Name != name && entry.Name != path)) continue;
    char* digitsEnd = nullptr;
    const long long size = std::strtoll(entry.Size.c_str(), &digitsEnd, 10);
    if (entry.Size.empty() || *digitsEnd != '\0' || size < 0) return -1;
    return size;
  }
  // A line in a form not read above still holds the name.
  return listing.find(name) == std::string::npos ? kNotListed : -1;
}

}  // namespace

qint64 StoredSize(TFtpClient& client, const std::string& path) {
  const qint64 size = client.Size(path);
  return size >= 0 ? size : ListedSize(client, path);
}
