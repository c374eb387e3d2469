#pragma once
// Stores a file over its remote copy so that the real name never holds a part: the bytes go to
// a temporary name in the same folder (".name.bpx-part"), which is then renamed over the real
// name once the server holds as many bytes as went (see StoredSize; a short copy is refused and
// deleted, the real name untouched). A server that tells no size and does not list the part
// (it hides names starting with a dot) gets it renamed to "name.bpx-part" and checked there;
// every later part of the connection goes under such a name. A server that refuses the temporary
// name or a rename (also one over an existing file) gets the file stored over its live copy under
// its real name, from then on for the whole connection; the live copy is never deleted first.
#include <functional>
#include <string>

class TFtpClient;
class TOpenedFile;

class TReplacingStore {
 public:
  // Told once, when the store falls back to direct uploads: why.
  std::function<void(const std::string& why)> OnDirect;

  // On the client's thread; folder is the path to the file's remote folder ("" or ending in
  // '/'). A refusal (EFtpError Reply) leaves no temporary file behind; any other failure may
  // leave one, named by Pending.
  void Put(TFtpClient& client, const TOpenedFile& localFile, const std::string& folder,
           const std::string& remoteName);
  // The path of the temporary file of a store that failed before its rename ("" when none).
  const std::string& Pending() const { return FPending; }

  // The temporary name of a file, as the next store uses it.
  std::string PartName(const std::string& remoteName) const;

 private:
  void GoDirect(const std::string& why);
  // Refuses (Reply) the part just stored (FPending) unless the server holds it whole; moves it
  // to a listed name where the server does not list it (FPending follows).
  void CheckPart(TFtpClient& client, const std::string& folder, const std::string& name);

  bool FDirect = false;
  bool FListedParts = false;  // the server hides names starting with a dot
  std::string FPending;
};
