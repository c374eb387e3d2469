#pragma once
// A four-part version number kept as its two 32-bit halves, and the fixed part of a version
// record read through it.
#include <cstdint>
#include <string>

#include "controls/versionrecord.h"

class TVersionNumberInformation {
 public:
  TVersionNumberInformation() = default;
  TVersionNumberInformation(std::uint32_t ms, std::uint32_t ls) : valid_(true), ms_(ms), ls_(ls) {}

  bool Valid() const { return valid_; }
  // 0 and 1 the high and low words of the most significant half, 2 and 3 those of the least
  // significant one; 0 when not valid or for any other index.
  int GetVersionPart(int index) const;
  // "a.b.c.d"; "" when not valid.
  std::string GetAsText() const;

 private:
  bool valid_ = false;
  std::uint32_t ms_ = 0, ls_ = 0;
};

// The build flags of a record's file flags (combine with |).
enum TBuildFlag : unsigned {
  bfDebug = 1,
  bfInfoInferred = 2,
  bfPatched = 4,
  bfPreRelease = 8,
  bfPrivate = 16,
  bfSpecial = 32
};

// The fixed part of a record; every value is 0 without one.
class TFixedFileVersionInfo {
 public:
  explicit TFixedFileVersionInfo(const TVersionRecord* record = nullptr) : record_(record) {}

  std::uint32_t FileVersionMS() const { return record_ ? record_->FileVersionMS : 0; }
  std::uint32_t FileVersionLS() const { return record_ ? record_->FileVersionLS : 0; }
  std::uint32_t ProductVersionMS() const { return record_ ? record_->ProductVersionMS : 0; }
  std::uint32_t ProductVersionLS() const { return record_ ? record_->ProductVersionLS : 0; }
  // From the file flags, not masked: Debug 0x01, Info Inferred 0x10, Patched 0x04,
  // Pre-Release 0x02, Private 0x08, Special 0x20.
  unsigned BuildFlags() const;

 private:
  const TVersionRecord* record_;
};
