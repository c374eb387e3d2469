#pragma once
// Files of the publish tests: a unit counted as sent, and a file put at a native path.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/datetime.h"
#include "platform/files.h"
#include "project/model/projectmodel.h"

// True when the unit carries an upload date (the placeholder of a never-sent file is older).
inline bool Sent(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

// Writes bytes to the native path, making its folders.
inline void PutNative(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(files::FromNative(path))));
  std::ofstream(path, std::ios::binary) << bytes;
}
