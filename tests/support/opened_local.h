#pragma once
// Local files opened as the program opens them to send or to take a download: beneath their own
// folder, by descriptor (see platform/files/openedfile.h).
#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "platform/files/openedfile.h"

namespace testenv {

// The existing file (Windows-form path) opened for sending.
inline TOpenedFile OpenedLocal(const std::string& path) {
  TOpenedFile folder, file;
  std::string why;
  EXPECT_TRUE(files::OpenFolder(ExtractFilePath(path), folder, why) &&
              files::OpenBeneath(folder, path, file, why))
      << path << ": " << why;
  return file;
}

// A new file at the path (Windows form) opened for a download.
inline TOpenedFile NewLocal(const std::string& path) {
  TOpenedFile folder, file;
  std::string why;
  EXPECT_TRUE(files::OpenFolder(ExtractFilePath(path), folder, why) &&
              files::MakeNewFileIn(folder, files::ToNative(ExtractFileName(path)), file, why))
      << path << ": " << why;
  return file;
}

}  // namespace testenv
