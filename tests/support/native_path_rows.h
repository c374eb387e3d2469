#pragma once
// Table tests of texts that name a file: each row provokes a text the user is shown, which must
// name the file in the native form ("/tmp/.../a.html"), never in the Windows form.
#include <functional>
#include <string>
#include <vector>

namespace testenv {

struct TNativePathRow {
  const char* place;
  std::function<std::string()> provoke;  // the text the user was shown
  std::string path;                      // the file it names, Windows form
};

// Runs the rows in order, each after a fresh scripted desktop and the reset, when given.
void ExpectNativePaths(const std::vector<TNativePathRow>& rows,
                       const std::function<void()>& reset = {});

}  // namespace testenv
