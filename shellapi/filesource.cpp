#include "shellapi/filesource.h"

#include "platform/filehead.h"
#include "platform/files.h"
#include "shellapi/shellservices.h"

bool ShowFileSource(const std::string& path) {
  std::string text;
  bool cut = false;
  if (!ReadFileHead(path, kSourceViewBytes, text, cut)) return false;
  const std::string shown = files::ShownPathText(path);
  if (Shell())
    Shell()->ShowSource(cut ? shown + " (" + HeadShownText(double(kSourceViewBytes)) + ")" : shown,
                        text);
  return true;
}
