#include "project/text/sampletext.h"

#include "platform/files.h"
#include "project/text/textroutines.h"

void ReadSampleText(std::string& text) {
  std::string bytes;
  if (!ReadFileBytes(files::ProgramDir() + "template4\\forsample.txt", bytes)) return;
  for (std::string& line : SplitToList(bytes, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line;
  }
}
