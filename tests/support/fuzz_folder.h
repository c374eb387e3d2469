#pragma once
// A folder of the fuzzer's own in the temporary folder (TMPDIR), removed when the process ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzenv {

class OwnFolder {
 public:
  // The folder's name starts with the prefix.
  explicit OwnFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) __builtin_trap();
    path_ = pattern;
  }
  ~OwnFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace fuzzenv
