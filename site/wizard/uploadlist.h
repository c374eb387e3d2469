#pragma once
// What the upload wizard lists and sends: the changed files of the checked upload roots inside
// a date window, marked with their send mark, and the time the transfer should take.
#include <functional>
#include <string>
#include <vector>

#include "platform/time/datetime.h"

class TProject;
class TProjectRoot;
class TUnit;

struct TUploadRow {
  std::string Path;  // "[alias]\folder\subfolder"
  std::string Name;
  std::string Size;
  std::string Changed;
  std::string Sent;  // "?" when the time is 0, "" when never sent since the file was made
  TUnit* Unit = nullptr;
  double Bytes = 0;
};

struct TUploadFilter {
  TDateTime From = 0;  // both ends inclusive
  TDateTime To = 0;
  bool IgnoreLastUpload = false;
  std::function<bool(int rootIndex)> IsRootChecked;
};

// The root whose files a root sends: the mirrored root of a mirror, else the root itself
// (nullptr for a mirror of a missing root).
TProjectRoot* SourceRoot(const TProject& project, const TProjectRoot& root);
// Rows of every upload root that the filter checks, in project order. Sets the send mark of
// each listed file and clears it for the other files of the scanned roots. A mirror lists by its
// own upload dates, and a file it never sent whatever the window; so does any root a file its
// last publish did not confirm (TProjectRoot::Unsent). First each file of
// those roots takes its date from the disk when another program changed it after the date the
// project keeps (the project is then modified).
std::vector<TUploadRow> BuildUploadList(TProject& project, const TUploadFilter& filter);
// The time total bytes take at speed bytes per day, as RemainingTimeText gives it; "" when no
// speed is known.
std::string TimeEstimate(double total, double speed);
// A number as general floating-point text.
std::string GeneralFloat(double value);
