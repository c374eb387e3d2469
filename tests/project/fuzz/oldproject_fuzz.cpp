// Reads arbitrary bytes as an old project file and converts what was read, once as they are and
// once with marker lines spliced in: a line starting with ESC and one more byte becomes one of the
// format's markers followed by the rest of the line, so that the reader gets past its first
// markers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "project/model/oldproject_convert.h"
#include "project/model/oldproject_reader.h"

namespace {

constexpr std::string_view kMarkers[] = {
    "[Project Files Write As]=", "[Project", "[PROJECT FOLDERS/]", "[/PROJECT FOLDERS]",
    "[EXTRA INFORMATION/]", "[GLOBAL FRAMESET/]", "[HEAD AUTOINSERT/]", "[/HEAD AUTOINSERT]",
    "[BODY AUTOINSERT/]", "[/BODY AUTOINSERT]", "[FTP DATAINFO/]", "[/FTP DATAINFO]",
    "[FTP IMAGELIST/]", "[/FTP IMAGELIST]", "[Files]=", "[/BPJ EXTENDED]"};
constexpr size_t kMarkerCount = sizeof kMarkers / sizeof kMarkers[0];

std::string WithMarkers(std::string_view input) {
  std::string text;
  bool lineStart = true;
  for (size_t i = 0; i < input.size(); ++i) {
    const char c = input[i];
    if (lineStart && c == '\x1B' && i + 1 < input.size()) {
      text += kMarkers[static_cast<unsigned char>(input[++i]) % kMarkerCount];
      lineStart = false;
      continue;
    }
    text += c;
    lineStart = c == '\n' || c == '\r';
  }
  return text;
}

void Read(std::string_view text, bool goOn) {
  TOldProject project;
  std::string error;
  const bool read = ReadOldProject(text, project, error, [goOn] { return goOn; });
  if (read != error.empty()) __builtin_trap();  // a failure always has its reason, a success none
  // What was read converts into a file of the current format.
  if (read && !OldProjectFileText(project, "fuzz.bpj", "").starts_with("@BPJ2\r\n"))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool goOn = size > 0 && (data[size - 1] & 1) != 0;
  Read(input, goOn);
  Read(WithMarkers(input), goOn);
  return 0;
}
