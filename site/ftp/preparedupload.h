#pragma once
// The file an upload sends: the local file itself, or, when the settings ask for preparation
// and the file is not binary, a prepared copy (its name + ".~ftp") in a private temporary
// folder that goes away with this object. A text file goes in the code page the root converts
// to, an HTML page with its declaration naming it (see PageForServer).
#include <QTemporaryDir>
#include <memory>
#include <string>

class TUnit;
class TDecoration;

class TPreparedUpload {
 public:
  // Runs the passes the user's settings and the root's decoration ask for.
  TPreparedUpload(const std::string& localFile, const TUnit& unit, const TDecoration& decoration);
  const std::string& Path() const { return FPath; }

 private:
  std::unique_ptr<QTemporaryDir> FDir;
  std::string FPath;
};
