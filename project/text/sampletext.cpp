/*
 * Supplies sample text, read from a file in the program's folder and joined without line breaks,
 * and a page path in a temporary folder.
 */
#include "project/text/sampletext.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/files/files.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"

void ReadSampleText(std::string& text) {
  std::string bytes;
  // An unreadable file leaves text as it was.
  if (!ReadFileBytes(files::ProgramDir() + "template4\\forsample.txt", bytes)) return;
  for (std::string& line : SplitToList(TextOfAnyFile(bytes), "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line;
  }
}

const std::string& SamplePagePath() {
  // Static, because QTemporaryDir deletes its folder when destroyed.
  static QTemporaryDir folder(QDir::tempPath() + "/bp-sample-XXXXXX");
  static const std::string path =
      AppendBackslash(files::FromNative(folder.path().toStdString())) + "tmp_sample.html";
  return path;
}
