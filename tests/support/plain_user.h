#pragma once
// A forked test child that goes on as the plain user "nobody" (root may write anywhere), with a
// site folder and a user-data folder of that user's own below a new temporary folder.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testenv {

struct PlainUserPlace {
  std::string Base;    // the temporary folder, to remove at the end
  std::string Folder;  // Base/site
  std::string Data;    // Base/data, the XDG data folder
};

// Makes the folders (prefix names the temporary one), gives them to nobody, drops this
// process's privileges when it has them (keeping the groups given, as nobody's supplementary
// groups), and points XDG_DATA_HOME at Data. What went wrong; "" when nothing. Run it in a child
// only: the privileges do not come back.
std::string BecomePlainUser(const std::string& prefix, PlainUserPlace& place,
                            const std::vector<gid_t>& groups = {});

}  // namespace testenv
