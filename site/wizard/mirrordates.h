#pragma once
// A mirror sends the files of the root it mirrors to a server of its own, so it keeps its own
// last upload of each file. While a TMirrorSentDates lives, those files carry the mirror's dates
// in DateUploaded, so that listing and sending a mirror read and set them as for any root; at its
// end the mirror keeps the dates as they are then and the files get their root's dates back.
#include <unordered_set>
#include <vector>

#include "platform/time/datetime.h"

class TProjectRoot;
class TUnit;

class TMirrorSentDates {
 public:
  // Does nothing unless root is a mirror and source the root it mirrors.
  TMirrorSentDates(TProjectRoot& root, TProjectRoot* source);
  ~TMirrorSentDates();
  TMirrorSentDates(const TMirrorSentDates&) = delete;
  TMirrorSentDates& operator=(const TMirrorSentDates&) = delete;

  // True for a file the mirror has never sent (false for any file of a root that is no mirror).
  bool NeverSent(const TUnit& unit) const;

 private:
  struct TSwapped {
    TUnit* Unit;
    TDateTime RootDate;    // the file's own DateUploaded, given back at the end
    TDateTime MirrorDate;  // what it carries meanwhile
  };
  TProjectRoot* FMirror = nullptr;
  std::vector<TSwapped> FFiles;
  std::unordered_set<const TUnit*> FNever;
};
