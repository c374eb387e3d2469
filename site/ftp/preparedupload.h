#pragma once
// The file an upload sends: the local file as opened, or, when the settings ask for preparation
// and the file is not binary, a prepared copy of its bytes (its name + ".~ftp") in a private
// temporary folder that goes away with this object. A text file goes in the code page the root
// converts to, an HTML page with its declaration naming it (see PageForServer).
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "platform/files/openedfile.h"

class TUnit;
class TDecoration;

class TPreparedUpload {
 public:
  // Runs the passes the user's settings and the root's decoration ask for on the bytes of the
  // file opened (see files::OpenBeneath).
  TPreparedUpload(TOpenedFile source, const TUnit& unit, const TDecoration& decoration);
  // What goes to the server, opened.
  const TOpenedFile& File() const { return FCopy.IsOpen() ? FCopy : FSource; }
  // The local file it comes from, opened.
  const TOpenedFile& Source() const { return FSource; }

 private:
  std::unique_ptr<QTemporaryDir> FDir;
  TOpenedFile FSource, FCopy;
};
