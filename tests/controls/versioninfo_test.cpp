// Version information: records given directly, the build's own record, and files without one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <memory>

#include "controls/versioninfo.h"
#include "platform/files/files.h"
#include "tests/support/test_env.h"

namespace {

// Builds version records by hand and checks how they are read as numbers, translations, flag names
// and texts, then does the same with the record built into the test program. Record supplies one
// fixed set of numbers and strings, while its callers vary the translation and the flags. The last
// test attaches labels and a list view to such a record and follows what they show as the source
// changes.
TVersionRecord Record(std::uint16_t language, std::uint16_t codePage, std::uint32_t flags) {
  TVersionRecord record;
  // Each 32-bit field holds two parts, the first in the high word, so 5 and 1 here with 2600 and 3
  // below read as 5.1.2600.3.
  record.FileVersionMS = 5 << 16 | 1;
  record.FileVersionLS = 2600 << 16 | 3;
  record.ProductVersionMS = 6 << 16;
  record.FileFlags = flags;
  record.Translations = {{language, codePage}};
  // The key is the language and the code page, four hex digits each. It is found although the
  // translation is reported in lower case.
  record.Strings["040904E4"] = {{"CompanyName", "Maker"}, {"Comments", "Note"}};
  return record;
}

TEST(VersionInfoRecords, NumbersTranslationsFlagsAndValues) {
  const TVersionInfoResource info(Record(0, 0, 0x01 | 0x08));
  const TVersionNumberInformation& v = info.FileVersion();
  // Parts outside 0 to 3 read as 0.
  EXPECT_EQ((std::vector<int>{v.GetVersionPart(0), v.GetVersionPart(1), v.GetVersionPart(2),
                              v.GetVersionPart(3), v.GetVersionPart(4), v.GetVersionPart(-1)}),
            (std::vector<int>{5, 1, 2600, 3, 0, 0}));
  EXPECT_EQ(v.GetAsText(), "5.1.2600.3");
  EXPECT_EQ(info.ProductVersion().GetAsText(), "6.0.0.0");
  // A translation of zero language and zero code page is replaced by this one, which is why the
  // strings above are found.
  EXPECT_EQ(info.Translations(), std::vector<std::string>{"040904e4"});
  EXPECT_EQ(info.GetBuildFlagsText(), "Debug, Private");
  EXPECT_EQ(info.GetPreDefValue(pdCompanyName), "Maker");  // names match in any case
  EXPECT_EQ(info.GetPreDefValue(pdComments), "Note");
  EXPECT_EQ(info.GetPreDefValue(pdProductName), "");
  EXPECT_EQ(info.GetPreDefValue(11), "");
  EXPECT_EQ(info.GetPreDefValue(-1), "");

  // The names come out in alphabetical order, not bit order: 0x10 is listed before 0x04. The bit
  // 0x40 has no name and adds nothing.
  struct Flags {
    std::uint32_t bits;
    const char* text;
  } flags[] = {{0, ""},
               {0x02, "Pre-Release"},
               {0x10 | 0x04, "Info Inferred, Patched"},
               {0x3F, "Debug, Info Inferred, Patched, Pre-Release, Private, Special"},
               {0x40, ""}};
  for (const Flags& f : flags)
    EXPECT_EQ(TVersionInfoResource(Record(0x0419, 0x04E3, f.bits)).GetBuildFlagsText(), f.text);

  // Another translation than the strings' reads nothing.
  EXPECT_EQ(TVersionInfoResource(Record(0x0419, 0x04E3, 0)).GetPreDefValue(pdCompanyName), "");
}

TEST(VersionInfoRecords, TheBuildsOwnRecordAndFilesWithout) {
  TVersionInfoResource own;
  EXPECT_EQ(own.ProductName(), BP_EXPECTED_PRODUCT);
  EXPECT_EQ(own.FileVersion().GetAsText(), BP_EXPECTED_VERSION);
  EXPECT_EQ(own.GetPreDefValue(pdFileVersion), BP_EXPECTED_VERSION);
  EXPECT_EQ(own.Translations(), std::vector<std::string>{"041904e3"});
#ifdef NDEBUG
  EXPECT_EQ(own.GetBuildFlagsText(), "");
#else
  EXPECT_EQ(own.GetBuildFlagsText(), "Debug");
#endif
  EXPECT_EQ(own.GetTargetFileName(),
            files::FromNative(QCoreApplication::applicationFilePath().toStdString()));

  // Nothing creates this file, so the checks below show the state without a record: empty texts,
  // and a version that is not valid and reads as empty, not as zeros.
  const std::string other = testenv::FreshDir("version") + "other.exe";
  own.SetFilename(other);
  EXPECT_EQ(own.GetTargetFileName(), other);
  EXPECT_EQ(own.ProductName(), "");
  EXPECT_FALSE(own.FileVersion().Valid());
  EXPECT_EQ(own.FileVersion().GetAsText(), "");
  EXPECT_EQ(own.GetBuildFlagsText(), "");
  EXPECT_TRUE(own.Translations().empty());

  // An empty name leads back to the running program's own record.
  own.SetFilename("");
  EXPECT_EQ(own.FileVersion().GetAsText(), BP_EXPECTED_VERSION);
}

TEST(VersionInfoRecords, AttachedControlsShowTheValues) {
  TVersionRecord record = Record(0, 0, 0);
  record.Strings["040904E4"]["LegalCopyright"] = "(c) Maker";
  record.Strings["040904E4"]["ProductName"] = "Tool";
  record.Strings["040904E4"]["FileDescription"] = "A tool";
  TVersionInfoResource info(record);
  EXPECT_EQ(info.ShowResource(), kAllPreDefs);

  QLabel version, copyright, product, description;
  struct Case {
    void (TVersionInfoResource::*attach)(QLabel*);
    QLabel* label;
    TPreDef hidden;
    const char* text;
  } cases[] = {
      {&TVersionInfoResource::SetVersionLabel, &version, pdFileVersion, "5.1.2600.3"},
      {&TVersionInfoResource::SetCopyrightLabel, &copyright, pdLegalCopyright, "(c) Maker"},
      {&TVersionInfoResource::SetProductLabel, &product, pdProductName, "Tool"},
      {&TVersionInfoResource::SetDescriptionLabel, &description, pdFileDescription, "A tool"}};
  TPreDefs shown = kAllPreDefs;
  for (const Case& c : cases) {
    (info.*c.attach)(c.label);
    // Attaching a control takes its value out of the mask, and the bits removed add up from case
    // to case.
    shown &= ~(1u << c.hidden);
    EXPECT_EQ(info.ShowResource(), shown) << c.text;
    EXPECT_EQ(c.label->text().toStdString(), c.text);
  }
  // Detached, a label keeps its text and no longer follows the values.
  info.SetVersionLabel(nullptr);
  // This replaces the given record with the program's own, so the product label, still attached,
  // changes its text.
  info.SetFilename("");
  EXPECT_EQ(version.text().toStdString(), "5.1.2600.3");
  // Detaching the version label did not put its bit back.
  EXPECT_EQ(info.ShowResource(), shown);
  EXPECT_EQ(product.text().toStdString(), BP_EXPECTED_PRODUCT);

  // A freed control is dropped.
  auto view = std::make_unique<QTreeWidget>();
  // Starts with other columns and a row, so the checks prove that attaching sets up the view
  // afresh.
  view->setColumnCount(4);
  view->addTopLevelItem(new QTreeWidgetItem(QStringList{"x"}));
  info.SetVersionListView(view.get());
  EXPECT_EQ(view->columnCount(), 2);
  EXPECT_EQ(view->topLevelItemCount(), 0);
  EXPECT_EQ(view->headerItem()->text(0), "Resource");
  EXPECT_EQ(view->headerItem()->text(1), "Value");
  EXPECT_FALSE(view->header()->sectionsClickable());
  view.reset();
  // The view was destroyed while attached, so this change must not reach for it.
  info.SetShowResource(0);
  EXPECT_EQ(info.ShowResource(), 0u);
}

}  // namespace
