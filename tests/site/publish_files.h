#pragma once
// Files of the publish tests: a unit counted as sent, a file put at a native path, and units
// sent through one work window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/ftp/ftperror.h"
#include "platform/time/datetime.h"
#include "project/model/projectmodel.h"
#include "site/ftp/ftpwork.h"

// True when the unit carries an upload date (the placeholder of a never-sent file is older).
inline bool Sent(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

// Writes bytes to the native path, making its folders.
inline void PutNative(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(files::FromNative(path))));
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sends units through one work window of info with short time-outs, which info then holds as the
// window kept it; the refusals (EFtpError Argument) of the files not sent.
inline std::vector<std::string> PublishUnits(TFTPInfo& info, const std::vector<TUnit*>& units,
                                             const TDecoration& decoration) {
  TFTPWorkForm work;
  work.FInfo = info;
  work.ConnectTimeoutMs = 3000;
  work.IdleTimeoutMs = 5000;
  work.ConnectSite();
  std::vector<std::string> refused;
  for (TUnit* unit : units) {
    work.FFileName = unit->FullPath;
    try {
      work.UploadUnit(*unit, info, decoration);
    } catch (const EFtpError& e) {
      EXPECT_EQ(e.Kind, EFtpError::TKind::Argument) << e.what();
      refused.push_back(e.what());
    }
  }
  work.FinishFTPWork();
  info = work.FInfo;
  return refused;
}
