#include "site/ftp/storedsize.h"

#include <cstdlib>
#include <optional>

#include "platform/ftp/ftpclient.h"
#include "site/browse/ftplisting.h"

namespace {

// The listing of path ("" for the current folder); nothing when the server refuses it.
std::optional<std::string> ListingOf(TFtpClient& client, const std::string& path) {
  try {
    return client.List(path);
  } catch (const EFtpError& e) {
    if (e.Kind != EFtpError::TKind::Reply) throw;
    return std::nullopt;
  }
}

// The size of the file named name (or path) in a listing: -1 when its line gives no size, or
// the line is in a form not read but still ends in the name; kNotListed when no line names it.
qint64 SizeInListing(const std::string& listing, const std::string& name, const std::string& path) {
  // The date does not matter here.
  for (const TFtpListEntry& entry : ListedEntries(listing, 2000, 1, 1)) {
    if (entry.Folder || (entry.Name != name && entry.Name != path)) continue;
    char* digitsEnd = nullptr;
    const long long size = std::strtoll(entry.Size.c_str(), &digitsEnd, 10);
    if (entry.Size.empty() || *digitsEnd != '\0' || size < 0) return -1;
    return size;
  }
  for (size_t start = 0; start < listing.size();) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    std::string line = listing.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const std::string* word : {&name, &path})
      if (line == *word || line.ends_with(" " + *word) || line.ends_with("\t" + *word)) return -1;
    start = end + 1;
  }
  return kNotListed;
}

// As SizeInListing, for the listing the client fetched last: a listing cut at its bounds (see
// TFtpClient::LastCut) that does not name the file does not tell.
qint64 SizeInLastListing(const TFtpClient& client, const std::string& listing,
                         const std::string& name, const std::string& path) {
  const qint64 size = SizeInListing(listing, name, path);
  return size == kNotListed && client.LastCut() != TFtpClient::TCut::None ? -1 : size;
}

qint64 ListedSize(TFtpClient& client, const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::optional<std::string> own = ListingOf(client, path);
  if (!own) return -1;
  if (const qint64 size = SizeInLastListing(client, *own, name, path); size != kNotListed)
    return size;
  // Some servers list a single file as nothing: its folder's listing tells.
  const std::optional<std::string> folder =
      ListingOf(client, slash == std::string::npos ? "" : path.substr(0, slash));
  return folder ? SizeInLastListing(client, *folder, name, path) : -1;
}

}  // namespace

qint64 StoredSize(TFtpClient& client, const std::string& path) {
  const qint64 size = client.Size(path);
  return size >= 0 ? size : ListedSize(client, path);
}
