#include "platform/files/keptcopy.h"

#include <QDir>

#include <sys/stat.h>

#include "platform/files/nativepath.h"

namespace fileio {

std::string KeptBytesFolder() {
  const std::string folder = (files::NativeUserDataDir() + "/kept").toStdString();
  if (!QDir().mkpath(QString::fromStdString(folder)) || chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

}  // namespace fileio
