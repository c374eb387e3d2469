/*
 * Keeps a copy of one version record and serves its strings, numbers and build flags to callers
 * and attached controls. The constructors and each change of file end in ReadVersionInfo, which
 * rebuilds the translation names and both version numbers and then refreshes the controls. Strings
 * are not kept apart: GetPreDefValue looks them up in the record at each call, by the current
 * translation. TranslationIndex is a plain member, so after setting it the caller has to call
 * RefreshDisplay for the labels to follow.
 */
#include "controls/versioninfo.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <cstdio>

#include "controls/auxutils.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace {

// Has to stay in the order of TPreDef, whose values index it: pdProductName is 7 and finds
// "ProductName".
const char* const kPreDefKeys[] = {"CompanyName",      "FileDescription", "FileVersion",
                                   "InternalName",     "LegalCopyright",  "LegalTrademarks",
                                   "OriginalFilename", "ProductName",     "ProductVersion",
                                   "Comments",         "BuildFlags"};

std::string ProgramFile() {
  return files::FromNative(QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace

TVersionInfoResource::TVersionInfoResource() { ReadVersionInfo(&ProgramVersionRecord()); }

TVersionInfoResource::TVersionInfoResource(TVersionRecord record) { ReadVersionInfo(&record); }

TVersionInfoResource::TVersionInfoResource(const std::string& productName,
                                           const std::string& fileVersion) {
  TVersionRecord record;
  std::tie(record.FileVersionMS, record.FileVersionLS) = ParseVersionText(fileVersion);
  // Filed under the name GetPreDefValue falls back to when a record has no translations.
  record.Strings["040904E4"]["ProductName"] = productName;
  ReadVersionInfo(&record);
}

void TVersionInfoResource::SetFilename(const std::string& value) {
  filename_ = value;
  ReadTargetFile();
}

void TVersionInfoResource::SetForceEXE(bool value) {
  if (value == forceExe_) return;
  forceExe_ = value;
  ReadTargetFile();
}

void TVersionInfoResource::ReadTargetFile() {
  const std::string target = GetTargetFileName();
  // The plain comparison settles the usual case of no filename without asking SameEntry.
  ReadVersionInfo(target == ProgramFile() || files::SameEntry(target, ProgramFile())
                      ? &ProgramVersionRecord()
                      : nullptr);
}

std::string TVersionInfoResource::GetTargetFileName() const {
  return filename_.empty() ? ProgramFile() : filename_;
}

void TVersionInfoResource::ReadVersionInfo(const TVersionRecord* record) {
  translations_.clear();
  hasRecord_ = record != nullptr;
  // A copy, so the defaults filled in below don't reach the caller's record.
  record_ = record ? *record : TVersionRecord();
  fileVersion_ = productVersion_ = TVersionNumberInformation();
  if (hasRecord_) {
    for (auto& [language, codePage] : record_.Translations) {
      // Zeros stand for US English and code page 1252.
      if (language == 0) language = 0x0409;
      if (codePage == 0) codePage = 0x04E4;
      // Eight digits and the terminator: 0x0409 with 0x04E4 gives "040904e4".
      char name[9];
      std::snprintf(name, sizeof name, "%.4x%.4x", language, codePage);
      translations_.push_back(name);
    }
    fileVersion_ = TVersionNumberInformation(record_.FileVersionMS, record_.FileVersionLS);
    productVersion_ = TVersionNumberInformation(record_.ProductVersionMS, record_.ProductVersionLS);
  }
  // An index left over from a record with more translations goes back to the first. A negative one
  // stays and makes GetPreDefValue use its fallback.
  if (TranslationIndex >= static_cast<int>(translations_.size())) TranslationIndex = 0;
  RefreshDisplay();
}

void TVersionInfoResource::AttachLabel(QPointer<QLabel>& slot, QLabel* label, TPreDef shown) {
  slot = label;
  // Detaching a label doesn't put its key back into ShowResource.
  if (!label) return;
  // For pdLegalCopyright, which is 4, this clears bit 0x10.
  showResource_ &= ~(1u << shown);
  RefreshDisplay();
}

void TVersionInfoResource::SetVersionLabel(QLabel* label) {
  AttachLabel(versionLabel_, label, pdFileVersion);
}

void TVersionInfoResource::SetCopyrightLabel(QLabel* label) {
  AttachLabel(copyrightLabel_, label, pdLegalCopyright);
}

void TVersionInfoResource::SetProductLabel(QLabel* label) {
  AttachLabel(productLabel_, label, pdProductName);
}

void TVersionInfoResource::SetDescriptionLabel(QLabel* label) {
  AttachLabel(descriptionLabel_, label, pdFileDescription);
}

void TVersionInfoResource::SetVersionListView(QTreeWidget* view) {
  versionListView_ = view;
  if (view) RefreshDisplay();
}

void TVersionInfoResource::SetShowResource(TPreDefs value) {
  if (value == showResource_) return;
  showResource_ = value;
  RefreshDisplay();
}

void TVersionInfoResource::RefreshDisplay() {
  const auto show = [](QLabel* label, const std::string& text) {
    if (label) label->setText(wintext::ToQt(text));
  };
  // The number from the fixed part, not the "FileVersion" string, which may differ.
  show(versionLabel_, fileVersion_.GetAsText());
  show(copyrightLabel_, LegalCopyright());
  show(productLabel_, ProductName());
  show(descriptionLabel_, FileDescription());
  if (versionListView_) SetupListView();
}

void TVersionInfoResource::SetupListView() {
  QTreeWidget& view = *versionListView_;
  view.clear();
  view.setColumnCount(2);
  view.setRootIsDecorated(false);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.header()->setSectionsClickable(false);
  view.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view.setHeaderLabels({wintext::ToQt(auxctrls::PassResourceText("Resource")),
                        wintext::ToQt(auxctrls::PassResourceText("Value"))});
}

std::string TVersionInfoResource::GetPreDefValue(int index) const {
  if (index < 0 || index > pdBuildFlags || !hasRecord_) return "";
  const std::string translation =
      TranslationIndex >= 0 && TranslationIndex < static_cast<int>(translations_.size())
          ? translations_[TranslationIndex]
          : "040904E4";
  for (const auto& [name, values] : record_.Strings) {
    // Case is ignored because the names made in ReadVersionInfo are lowercase, while a record may
    // spell them "040904E4". The first matching table decides, even if it lacks the key.
    if (!wintext::SameText(name, translation)) continue;
    const auto value = values.find(kPreDefKeys[index]);
    return value == values.end() ? "" : value->second;
  }
  return "";
}

std::string TVersionInfoResource::GetBuildFlagsText() const {
  // In the bit order of TBuildFlag: flags 5, bfDebug with bfPatched, pick names 0 and 2.
  static const char* const kNames[] = {"Debug",       "Info Inferred", "Patched",
                                       "Pre-Release", "Private",       "Special"};
  const unsigned flags = FixedInfo().BuildFlags();
  std::string text;
  for (int i = 0; i < 6; ++i)
    if (flags & (1u << i))
      text += (text.empty() ? "" : ", ") + auxctrls::PassResourceText(kNames[i]);
  return text;
}
