#include "shellapi/filesource.h"

#include "platform/files/filehead.h"
#include "platform/files/files.h"
#include "project/text/pageencoding.h"
#include "shellapi/shellservices.h"

bool ShowFileSource(const std::string& path) {
  std::string text;
  bool cut = false;
  if (!ReadFileHead(path, kSourceViewBytes, text, cut)) return false;
  // A head cut inside a letter ends before it: the letters shown decide the code page.
  if (cut) text.resize(CutAtCharacter(text).size());
  const std::string shown = files::ShownPathText(path);
  if (Shell())
    Shell()->ShowSource(cut ? shown + " (" + HeadShownText(double(kSourceViewBytes)) + ")" : shown,
                        text);
  return true;
}
