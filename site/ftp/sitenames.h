#pragma once
// The names a publish gives the server, in the session's code page (TServerNames), with what the
// session has seen of the site there: the listing of each folder a name with letters goes into,
// read once per session. While Automatic has not decided (not Firm), the first name with
// letters decides by the names with letters of the folders along its path (the site's folder
// first), else takes the default for good. A name whose look-alike in the other code page stands
// in its folder while the name itself does not is reported, so that the caller asks before it
// is made.
#include <map>
#include <set>
#include <string>

#include "site/ftp/servernames.h"
#include "site/ftp/uploadplan.h"

class TFtpClient;

class TSiteNames {
 public:
  explicit TSiteNames(TServerNames names = TServerNames()) : Names(std::move(names)) {}

  TServerNames Names;

  struct TPlaced {
    TRemoteNames Bytes;  // the levels and the name in the session's code page
    // The first level that stands beside its look-alike: its path below the site's folder as
    // the user reads it, and the look-alike as the server's list shows it; both "" when none.
    std::string Path;
    std::string LookAlike;
  };
  // Decides when not yet decided, then names the path; a name the code page cannot hold raises
  // EFtpError (Argument) with the advice (see TServerNames::CannotHoldText).
  TPlaced Place(TFtpClient& client, const TRemoteNames& names);
  // A path the server now holds (its levels and name, as Place gave them).
  void Made(const TRemoteNames& bytes);

 private:
  // The names the folder ("" the site's folder, else ending in '/') holds; none when the server
  // does not list it.
  const std::set<std::string>& Listed(TFtpClient& client, const std::string& folder);
  // The first listing along the path with names with letters decides; else the default.
  void Decide(TFtpClient& client, const TRemoteNames& names);

  std::map<std::string, std::set<std::string>> FListed;
  std::string FHeld1251;  // a name with letters seen in Windows-1251, as read
};
