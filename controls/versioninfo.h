#pragma once
// The version information of a module file (by default the running program): the predefined
// string values of one translation, the file and product version numbers and the build flags.
// Records are compiled in: the program's own file has the build's record, any other Filename
// none (empty values, invalid numbers). A record may also be given directly. Attached labels
// show the file version, copyright, product name and description; an attached list view is set
// up with its two columns.
#include <QPointer>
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
// A set of TPreDef, bit n for member n.
using TPreDefs = unsigned;
inline constexpr TPreDefs kAllPreDefs = (1u << (pdBuildFlags + 1)) - 1;

class QLabel;
class QTreeWidget;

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
  // The file whose record is read: Filename, else the program's executable (the program is
  // never a library, so ForceEXE changes nothing but reads the record again).
  std::string GetTargetFileName() const;
  bool ForceEXE() const { return forceExe_; }
  void SetForceEXE(bool value);

  // Eight lowercase hexadecimal digits each, language then code page.
  const std::vector<std::string>& Translations() const { return translations_; }
  int TranslationIndex = 0;
  // The value of key index (0..10) in the current translation ("040904E4" without translations);
  // "" for another index, without a record or for a missing key.
  std::string GetPreDefValue(int index) const;
  std::string CompanyName() const { return GetPreDefValue(pdCompanyName); }
  std::string FileDescription() const { return GetPreDefValue(pdFileDescription); }
  std::string InternalName() const { return GetPreDefValue(pdInternalName); }
  std::string LegalCopyright() const { return GetPreDefValue(pdLegalCopyright); }
  std::string LegalTrademarks() const { return GetPreDefValue(pdLegalTrademarks); }
  std::string OriginalFilename() const { return GetPreDefValue(pdOriginalFilename); }
  std::string ProductName() const { return GetPreDefValue(pdProductName); }
  std::string Comments() const { return GetPreDefValue(pdComments); }

  TFixedFileVersionInfo FixedInfo() const {
    return TFixedFileVersionInfo(hasRecord_ ? &record_ : nullptr);
  }
  const TVersionNumberInformation& FileVersion() const { return fileVersion_; }
  const TVersionNumberInformation& ProductVersion() const { return productVersion_; }
  // The names of the set build flags in their order, joined by ", ".
  std::string GetBuildFlagsText() const;

  // Attaching a label takes its key out of ShowResource; a control freed elsewhere is dropped.
  void SetVersionLabel(QLabel* label);
  void SetCopyrightLabel(QLabel* label);
  void SetProductLabel(QLabel* label);
  void SetDescriptionLabel(QLabel* label);
  void SetVersionListView(QTreeWidget* view);
  TPreDefs ShowResource() const { return showResource_; }
  void SetShowResource(TPreDefs value);
  // Writes the values into the attached controls.
  void RefreshDisplay();

 private:
  void ReadVersionInfo(const TVersionRecord* record);
  void ReadTargetFile();
  void AttachLabel(QPointer<QLabel>& slot, QLabel* label, TPreDef shown);
  void SetupListView();

  std::string filename_;
  bool hasRecord_ = false;
  TVersionRecord record_;
  std::vector<std::string> translations_;
  TVersionNumberInformation fileVersion_, productVersion_;
  bool forceExe_ = false;
  TPreDefs showResource_ = kAllPreDefs;
  QPointer<QLabel> versionLabel_, copyrightLabel_, productLabel_, descriptionLabel_;
  QPointer<QTreeWidget> versionListView_;
};
