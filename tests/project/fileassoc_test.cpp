/*
 * Checks how the file type table is turned into desktop associations: a desktop entry listing the
 * MIME types and a mimeapps file naming this program for them. TFilesOpt::Save writes them only
 * while Program().FileTypesChanged is set and clears the flag on success. WriteAssociations does
 * the writing directly, and UpdateMimeApps computes the new mimeapps text from the old one, so
 * merging can be tested on plain strings. The tests expect lines belonging to other programs to
 * survive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/files.h"
#include "project/programstate.h"
#include "project/settings/fileassoc.h"
#include "project/settings/filesopt.h"
#include "settings_fixture.h"

namespace {

class FileAssocTest : public SettingsTest {
 protected:
  // The flags decide where a type goes: the second puts it under Default Applications, the third
  // under Added Associations. The first alone (txt) gives no entry, and abc has its second flag
  // but no type, so it is left out. text/html comes from both htm and shtml yet is listed once.
  static TFilesOpt Table() {
    TFilesOpt table;
    table.SetText(
        "HTML;htm+1+1+1+text/html;shtml+0+0+1+text/html\r\n"
        "CSS;css+1+0+1+text/css\r\n"
        "Text;txt+1+0+0+text/plain;abc+0+1+0+\r\n"
        "Images;gif+1+1+0+image/gif\r\n");
    return table;
  }
  // Reads a file named by a native path, which must first be converted to the program's own path
  // form.
  static std::string Native(const std::string& native) { return ReadBytes(files::FromNative(native)); }
};

TEST_F(FileAssocTest, SaveWritesAssociationsOnlyWhileTypesChanged) {
  const std::string dir = testenv::FreshDir("assoc");
  ASSERT_TRUE(Table().Save(dir + "ft.ini"));
  // With the flag off the save still succeeds but must not create the desktop entry.
  EXPECT_FALSE(FileExists(files::FromNative(fileassoc::DesktopEntryPath())));

  Program().FileTypesChanged = true;
  ASSERT_TRUE(Table().Save(dir + "ft.ini"));
  EXPECT_FALSE(Program().FileTypesChanged);
  const std::string entry = Native(fileassoc::DesktopEntryPath());
  EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=image/gif;text/css;text/html;\n"), std::string::npos);
  EXPECT_NE(entry.find(" %F\n"), std::string::npos);
  EXPECT_EQ(Native(fileassoc::MimeAppsPath()),
            "[Default Applications]\n"
            "image/gif=brindlepress-bpx4.desktop;\n"
            "text/html=brindlepress-bpx4.desktop;\n"
            "\n"
            "[Added Associations]\n"
            "text/css=brindlepress-bpx4.desktop;\n"
            "text/html=brindlepress-bpx4.desktop;\n");
}

// Written at every start: files that already hold their bytes are not replaced (same inode),
// one whose bytes change is.
TEST_F(FileAssocTest, RewritingTheSameAssociationsLeavesTheFilesUntouched) {
  // Gives 0 for a file that cannot be examined. The check for a nonzero entry below keeps two
  // missing files from passing as unchanged.
  const auto inode = [](const std::string& native) {
    struct stat info {};
    return stat(native.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  ASSERT_TRUE(fileassoc::WriteAssociations(Table()));
  const ino_t entry = inode(fileassoc::DesktopEntryPath());
  const ino_t mimeApps = inode(fileassoc::MimeAppsPath());
  ASSERT_NE(entry, 0u);
  ASSERT_TRUE(fileassoc::WriteAssociations(Table()));
  EXPECT_EQ(inode(fileassoc::DesktopEntryPath()), entry);
  EXPECT_EQ(inode(fileassoc::MimeAppsPath()), mimeApps);

  TFilesOpt css = Table();
  // Keeps HTML and CSS only. Dropping image/gif changes the MimeType line of the entry and the
  // defaults in the mimeapps file, so both have to be rewritten.
  css.Kinds.resize(2);
  const std::string before = Native(fileassoc::MimeAppsPath());
  ASSERT_TRUE(fileassoc::WriteAssociations(css));
  EXPECT_NE(inode(fileassoc::DesktopEntryPath()), entry);
  EXPECT_NE(Native(fileassoc::MimeAppsPath()), before);
  EXPECT_EQ(Native(fileassoc::MimeAppsPath()), fileassoc::UpdateMimeApps(before, css));
}

TEST_F(FileAssocTest, OtherProgramsEntriesAreKeptByteForByte) {
  const std::string before =
      "# my settings\n"
      "[Default Applications]\n"
      "text/html=firefox.desktop\n"
      "text/css=brindlepress-bpx4.desktop;gedit.desktop;\n"
      "text/plain=brindlepress-bpx4.desktop;\n"
      "\n"
      "[Removed Associations]\n"
      "text/html=brindlepress-bpx4.desktop;\n"
      "\n"
      "[Added Associations]\n"
      "image/png=gimp.desktop;;\n";
  // This program goes in front of firefox for text/html. For text/css only the third flag is set,
  // so it leaves the defaults and gedit stays; the text/plain line named nobody else and
  // disappears. The Removed Associations section is kept even though it names this program, and
  // the double semicolon of image/png shows that unrelated lines are not reformatted.
  EXPECT_EQ(fileassoc::UpdateMimeApps(before, Table()),
            "# my settings\n"
            "[Default Applications]\n"
            "text/html=brindlepress-bpx4.desktop;firefox.desktop;\n"
            "text/css=gedit.desktop;\n"
            "image/gif=brindlepress-bpx4.desktop;\n"
            "\n"
            "[Removed Associations]\n"
            "text/html=brindlepress-bpx4.desktop;\n"
            "\n"
            "[Added Associations]\n"
            "image/png=gimp.desktop;;\n"
            "text/css=brindlepress-bpx4.desktop;\n"
            "text/html=brindlepress-bpx4.desktop;\n");
}

TEST_F(FileAssocTest, ClearedFlagsRemoveOnlyThisProgram) {
  TFilesOpt table = Table();
  const std::string withUs = fileassoc::UpdateMimeApps("", table);
  for (TFileKind& kind : table.Kinds)
    for (TFileExtOpt& e : kind.Exts) e.Open = e.Menu = false;
  // The section headings stay when their last entry goes. The second check shows the reverse: a
  // section that is absent is not created when there is nothing to put in it.
  EXPECT_EQ(fileassoc::UpdateMimeApps(withUs, table),
            "[Default Applications]\n\n[Added Associations]\n");
  EXPECT_EQ(fileassoc::UpdateMimeApps("[Default Applications]\ntext/html=a.desktop;\n", table),
            "[Default Applications]\ntext/html=a.desktop;\n");
}

TEST_F(FileAssocTest, FailureIsReportedAndTheFlagStaysOn) {
  // Puts a plain file where the applications folder belongs, so the desktop entry cannot be
  // written. The folder may exist from an earlier write and has to go first, while its parent must
  // exist to hold the blocking file.
  const std::string applications = ExtractFileDir(files::FromNative(fileassoc::DesktopEntryPath()));
  RemoveDir(applications);
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(applications)));
  ASSERT_TRUE(WriteFileBytes(applications, "in the way"));
  Program().FileTypesChanged = true;
  EXPECT_FALSE(Table().Save(testenv::FreshDir("assocfail") + "ft.ini"));
  // The flag must survive the failure, since a later Save writes associations only while it is
  // set.
  EXPECT_TRUE(Program().FileTypesChanged);
  DeleteFile(applications);
}

}  // namespace
