// Project-wide find and replace over 2,000 files (100 MB), each beside its reference in the same
// run: the find against `grep -rFc`, the replace against `sed -i`. Both must stay within 3 times.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "authoring/find/textsearch.h"
#include "platform/files.h"

namespace {

constexpr int kFiles = 2000;
constexpr size_t kFileSize = 50 * 1024;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::string> MakeFiles(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::string line = "<p>Some text of the page with a word here and there, lorem ipsum.</p>\r\n";
  std::string body;
  while (body.size() < kFileSize) body += line;
  body += "needle\r\n";
  std::vector<std::string> names;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = (dir / ("page" + std::to_string(i) + ".htm")).string();
    WriteFileBytes(files::FromNative(name), body);
    names.push_back(files::FromNative(name));
  }
  return names;
}

int Run(const std::string& command) { return std::system(command.c_str()); }

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / "bp_projectsearch_bench";
  std::filesystem::remove_all(dir);
  const std::vector<std::string> names = MakeFiles(dir);
  const TSearchQuery query{"needle", true, false, false};

  long long found = 0;
  const double find = Seconds([&] {
    for (const std::string& name : names) {
      std::string text;
      ReadFileBytes(name, text);
      found += static_cast<long long>(FindInLines(text, query).size());
    }
  });
  const double grep =
      Seconds([&] { Run("grep -rFc needle '" + dir.string() + "' > /dev/null"); });

  const double replace = Seconds([&] {
    for (const std::string& name : names) {
      std::string text;
      ReadFileBytes(name, text);
      const auto hits = FindInLines(text, query);
      if (!hits.empty()) WriteFileBytes(name, ReplaceHits(text, hits, "pin"));
    }
  });
  const double sed = Seconds([&] { Run("sed -i 's/pin/needle/g' '" + dir.string() + "'/*.htm"); });
  std::filesystem::remove_all(dir);

  std::printf("find: %.3f s (%lld hits), grep -rFc: %.3f s, ratio %.2f\n", find, found, grep,
              find / grep);
  std::printf("replace: %.3f s, sed -i: %.3f s, ratio %.2f\n", replace, sed, replace / sed);
  return find <= 3 * grep && replace <= 3 * sed ? 0 : 1;
}
