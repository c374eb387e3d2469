#include "site/launchers.h"

#include "shell/api/shellservices.h"
#include "site/addfiles/addfileform.h"
#include "site/dirimport/dirimportform.h"
#include "site/newfolder/newdirform.h"
#include "site/sitemap/sitemapform.h"

void RegisterSiteLaunchers() {
  Launchers()["NewFolder"] = [](const TLaunchPlace& place) {
    return RunNewDirForm(place.Root, place.Dir);
  };
  Launchers()["AddFiles"] = [](const TLaunchPlace& place) {
    return RunAddFileForm(place.Root, place.Dir, place.SubDir);
  };
  Launchers()["DirImport"] = [](const TLaunchPlace& place) {
    return RunDirImportForm(place.Root, place.Dir, place.SubDir);
  };
  Launchers()["SiteMap"] = [](const TLaunchPlace&) { return RunSiteMapForm(); };
}
