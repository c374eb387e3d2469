#pragma once
// Pages saved in place for the tests, as the plain user "nobody" (root may write anywhere): a
// writable page in a folder nobody may not change, and the user's data folder that holds the
// kept copies.
#include <pwd.h>

#include <functional>
#include <string>
#include <vector>

namespace inplacetest {

struct TPlace {
  std::string folder, page, data;  // native
};

// Everything below the kept folder of the data folder, files only.
std::vector<std::string> KeptFiles(const std::string& data);
// A writable page of old bytes in a folder nobody may not change, on folder; data for the
// user's data folder (XDG_DATA_HOME is set to it).
TPlace MakePlace(const std::string& folder, const std::string& data, const std::string& old,
                 const passwd& nobody);
// Runs work as nobody and comes back to root after it, so that what root mounted goes.
std::string AsNobody(const passwd& nobody, const std::function<std::string()>& work);

}  // namespace inplacetest
