#include "shell/about/programtitle.h"

#include "controls/versioninfo.h"

std::string MainWindowTitle(const TVersionInfoResource& info) {
  const TVersionNumberInformation& v = info.FileVersion();
  return "Quorvane Loomery " + std::to_string(v.GetVersionPart(0)) + "." +
         std::to_string(v.GetVersionPart(1)) + " PL" + std::to_string(v.GetVersionPart(3));
}
