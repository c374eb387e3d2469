#pragma once
// The version information of a module file (by default the running program): the predefined
// string values of one translation, the file and product version numbers and the build flags.
// Records are compiled in: the program's own file has the build's record, any other Filename
// none (empty values, invalid numbers). A record may also be given directly.
#include <string>
#include <vector>

#include "controls/versionnumber.h"
#include "controls/versionrecord.h"

// The predefined keys, by index.
enum TPreDef : int {
  pdCompanyName,
  pdFileDescription,
  pdFileVersion,
  pdInternalName,
  pdLegalCopyright,
  pdLegalTrademarks,
  pdOriginalFilename,
  pdProductName,
  pdProductVersion,
  pdComments,
  pdBuildFlags
};

class TVersionInfoResource {
 public:
  // The program's own record.
  TVersionInfoResource();
  explicit TVersionInfoResource(TVersionRecord record);
  // A record of the product name and file version ("a.b.c.d") alone.
  TVersionInfoResource(const std::string& productName, const std::string& fileVersion);

  const std::string& Filename() const { return filename_; }
  // Reads the record of the file ("" for the program's own).
  void SetFilename(const std::string& value);
  // The file whose record is read: Filename, else the program's executable.
  std::string GetTargetFileName() const;

  // Eight lowercase hexadecimal digits each, language then code page.
  const std::vector<std::string>& Translations() const { return translations_; }
  int TranslationIndex = 0;
  // The value of key index (0..10) in the current translation ("040904E4" without translations);
  // "" for another index, without a record or for a missing key.
  std::string GetPreDefValue(int index) const;
  std::string ProductName() const { return GetPreDefValue(pdProductName); }

  TFixedFileVersionInfo FixedInfo() const {
    return TFixedFileVersionInfo(hasRecord_ ? &record_ : nullptr);
  }
  const TVersionNumberInformation& FileVersion() const { return fileVersion_; }
  const TVersionNumberInformation& ProductVersion() const { return productVersion_; }
  // The names of the set build flags in their order, joined by ", ".
  std::string GetBuildFlagsText() const;

 private:
  void ReadVersionInfo(const TVersionRecord* record);

  std::string filename_;
  bool hasRecord_ = false;
  TVersionRecord record_;
  std::vector<std::string> translations_;
  TVersionNumberInformation fileVersion_, productVersion_;
};
