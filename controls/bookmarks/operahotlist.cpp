#include "controls/bookmarks/operahotlist.h"

#include <string>

#include "controls/bookmarks/bookmarklevels.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"

namespace bookmarks {

namespace {

std::string_view TrimControls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// The text after the first "=".
std::string ValueOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

class THotlistLines {
 public:
  explicit THotlistLines(std::string_view text) : lines_(SplitTextLines(text)) {}

  // The next trimmed line; false at the end.
  bool Next(std::string_view& line) {
    if (next_ >= lines_.size()) return false;
    line = TrimControls(lines_[next_++]);
    return true;
  }
  // The next line starting with the lower-case prefix in any case; false at the end.
  bool Seek(std::string_view prefix, std::string_view& line) {
    while (Next(line))
      if (StartsWithLower(line, prefix)) return true;
    return false;
  }

 private:
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// The hot list's text: a file that says "encoding = utf8" in its options, or whose bytes are
// UTF-8, is UTF-8; an older one was written in the system's code page, Windows-1251.
std::string HotlistText(std::string_view bytes) {
  const std::string head = wintext::AsciiLowerCase(bytes.substr(0, bytes.find("\n#")));
  if (head.find("encoding = utf8") != std::string::npos || wintext::IsUtf8(bytes))
    return std::string(bytes);
  return wintext::FromCp1251(bytes);
}

}  // namespace

std::vector<TBookmarkEntry> ParseOperaHotlist(std::string_view bytes) {
  std::vector<TBookmarkEntry> top;
  TBookmarkLevels levels(top);
  const std::string text = HotlistText(bytes);
  THotlistLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (line.empty() || (line[0] != '#' && line[0] != '-')) continue;
    if (line[0] == '-') {
      if (!levels.Close()) break;
    } else if (StartsWithLower(line, "#folder")) {
      if (!lines.Seek("name", line)) break;
      levels.Open(TBookmarkEntry::MakeFolder(ValueOf(line)));
    } else if (StartsWithLower(line, "#url")) {
      std::string_view name, url;
      if (!lines.Seek("name", name) || !lines.Seek("url", url)) break;
      levels.Add(TBookmarkEntry::MakeLink(ValueOf(name), ValueOf(url)));
    }
  }
  return top;
}

}  // namespace bookmarks
