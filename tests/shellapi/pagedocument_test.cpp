// The document of a page on real files: loading with and without soft breaks, saving the file's
// exact bytes back, temporary saves, and the private copies beside the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/files.h"
#include "platform/files/tempcleanup.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/support/test_env.h"

namespace {

// The soft-break sign in a Windows-1251 file, and in the text it gives.
constexpr char kMarker = '\xAC';
const std::string kShownMarker = "¬";

class PageDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::FreshDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    page.SetRightEdge(10);
  }

  // A file holding bytes, loaded into the page.
  std::string Load(const std::string& name, const std::string& bytes, bool wrap) {
    const std::string file = dir + name;
    EXPECT_TRUE(WriteFileBytes(file, bytes));
    EXPECT_TRUE(doc().Load(file, wrap));
    return file;
  }

  TPageDocument& doc() { return page.Document(); }

  TMyEdit page;
  std::string dir;
};

// At right edge 10 the first line breaks after "three " and after "five ".
const std::string kLongLine = "one two three four five six";

TEST_F(PageDocumentTest, LoadShowsSoftBreaksOnlyWhenWrappingAFileWithoutTheMarker) {
  struct Case {
    const char* name;
    std::string bytes;
    bool wrap;
    std::string shown;  // lines joined by CR LF
    bool softBreaks;
    bool marker;
  };
  const std::string m(1, kMarker), shown = kShownMarker;
  const Case cases[] = {
      {"wrapped", kLongLine + "\r\nend", true,
       "one two three " + shown + "\r\nfour five " + shown + "\r\nsix\r\nend", true, false},
      {"short lines", "one\r\ntwo", true, "one\r\ntwo", false, false},
      {"wrap off", kLongLine, false, kLongLine, false, false},
      {"marker refuses", kLongLine + m + "\r\nend", true, kLongLine + shown + "\r\nend", false,
       true},
      {"marker seen without wrap", "a" + m + "\nb", false, "a" + shown + "\r\nb", false, true},
      {"marker in utf-8", "✓" + kShownMarker + "\nb", false, "✓" + shown + "\r\nb", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page.SetText("earlier text");
    doc().SetSoftBreaksInserted();
    const std::string file = Load(std::string(c.name) + ".txt", c.bytes, c.wrap);
    EXPECT_EQ(page.GetText(), c.shown);
    EXPECT_EQ(doc().SoftBreaksInserted(), c.softBreaks);
    EXPECT_EQ(doc().MarkerInFile(), c.marker);
    EXPECT_EQ(doc().FileName(), file);
    EXPECT_FALSE(doc().ChangedOnDisk());
    EXPECT_FALSE(page.Modified());
    EXPECT_FALSE(page.UndoList().HasItems());
    EXPECT_EQ(page.CaretXY(), (TBufferCoord{1, 1}));
  }
}

TEST_F(PageDocumentTest, AnUnreadableFileLeavesPageAndDocumentAsTheyWere) {
  const std::string file = Load("kept.txt", "kept", false);
  page.SetSelText("typed ");
  EXPECT_FALSE(doc().Load(dir + "missing.txt", true));
  EXPECT_EQ(page.GetText(), "typed kept");
  EXPECT_TRUE(page.Modified());
  EXPECT_EQ(doc().FileName(), file);
}

TEST_F(PageDocumentTest, SaveWritesTheFilesBytesWithoutTheSoftBreaks) {
  struct Case {
    const char* name;
    std::string bytes;
    bool wrap;
  };
  const std::string m(1, kMarker);
  const Case cases[] = {
      {"crlf", kLongLine + "\r\nend\r\n", true},  {"lf", kLongLine + "\nend\n", true},
      {"cr", kLongLine + "\rend\r", true},        {"marker kept", kLongLine + m + "\r\nend", true},
      {"not wrapped", kLongLine + "\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Load(std::string(c.name) + ".txt", c.bytes, c.wrap);
    ASSERT_TRUE(WriteFileBytes(file, "changed on disk"));
    ASSERT_TRUE(doc().Save());
    EXPECT_EQ(testenv::Slurp(file), c.bytes);
    EXPECT_FALSE(doc().LastSaveTemporary());
    EXPECT_FALSE(doc().ChangedOnDisk());
  }
}

// A file whose lines end in several ways is written back as it was while its text is unchanged;
// an edited text keeps each line's own end.
TEST_F(PageDocumentTest, MixedLineEndsStayThroughAnEdit) {
  const std::string mixed = "a\r\nb\nc\rd\r\n";
  for (const bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "wrapped" : "not wrapped");
    const std::string file = Load(wrap ? "wrapped.txt" : "plain.txt", mixed, wrap);
    ASSERT_TRUE(doc().Save());
    EXPECT_EQ(testenv::Slurp(file), mixed);
    page.SetCaretXY({1, 2});
    page.SetSelText("x");
    ASSERT_TRUE(doc().Save());
    EXPECT_EQ(testenv::Slurp(file), "a\r\nxb\nc\rd\r\n");
    page.SetBlockBegin({1, 2});
    page.SetBlockEnd({2, 2});
    page.SetSelText("");
    ASSERT_TRUE(doc().Save());
    EXPECT_EQ(testenv::Slurp(file), mixed);  // the text is the loaded one again
  }
}

TEST_F(PageDocumentTest, TextTypedAmongSoftBreaksIsSavedAsOneLine) {
  const std::string file = Load("typed.txt", kLongLine + "\rend\r", true);
  page.SetCaretXY({1, 3});
  page.SetSelText("x");
  ASSERT_TRUE(doc().Save());
  EXPECT_EQ(testenv::Slurp(file), "one two three four five xsix\rend\r");
}

TEST_F(PageDocumentTest, ACopyHasTheFilesBytesAndLeavesThePageOnItsFile) {
  const std::string file = Load("wrapped.txt", kLongLine + "\r\nend\r\n", true);
  page.SetCaretXY({1, 4});
  page.SetSelText("x");
  ASSERT_TRUE(doc().WriteCopy(dir + "copy.txt", files::FolderSeenAt(dir + "copy.txt")));
  EXPECT_EQ(testenv::Slurp(dir + "copy.txt"), kLongLine + "\r\nxend\r\n");
  EXPECT_EQ(testenv::Slurp(file), kLongLine + "\r\nend\r\n");
  EXPECT_EQ(doc().FileName(), file);
  EXPECT_TRUE(page.Modified());
  EXPECT_FALSE(
      doc().WriteCopy(dir + "missing\\copy.txt", files::FolderSeenAt(dir + "missing\\copy.txt")));
}

TEST_F(PageDocumentTest, ATemporarySaveOfAnUntitledPageLeavesItUntitled) {
  page.SetText("<p>x</p>");
  const std::string temp = dir + "temp.html";
  ASSERT_TRUE(doc().SaveTemporary(temp));
  EXPECT_EQ(testenv::Slurp(temp), "<p>x</p>");
  EXPECT_TRUE(doc().FileName().empty());
  EXPECT_TRUE(doc().LastSaveTemporary());
}

TEST_F(PageDocumentTest, AFailedSaveChangesNoFlag) {
  page.SetText("text");
  ASSERT_TRUE(doc().SaveTemporary(dir + "temp.txt"));
  doc().SetFileName(dir + "missing\\gone.txt");
  EXPECT_FALSE(doc().Save());
  EXPECT_FALSE(doc().SaveTemporary(dir + "missing\\temp.txt"));
  EXPECT_TRUE(doc().LastSaveTemporary());
  EXPECT_FALSE(FileExists(dir + "missing\\gone.txt"));
}

// The text a browser is shown goes to a hidden copy of the user's alone beside the page (where the
// page's links lead from); the page's file keeps what was saved. A new copy replaces the last one,
// and the copy goes with the page.
TEST_F(PageDocumentTest, AShownCopyHoldsThePageBesideItsUntouchedFileAndGoesWithThePage) {
  const std::string names[] = {"page.html", "Страница.html"_w};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string first, second;
    {
      TMyEdit shown;
      ASSERT_TRUE(WriteFileBytes(dir + name, "<p>saved</p>\r\n"));
      ASSERT_TRUE(shown.Document().Load(dir + name, false));
      shown.SetSelText("typed ");
      ASSERT_TRUE(shown.Document().WriteShownCopy());
      first = shown.Document().ShownCopy();
      EXPECT_EQ(ExtractFilePath(first), dir);
      EXPECT_TRUE(ExtractFileName(first).starts_with(".bpx4-copy-"));
      EXPECT_TRUE(ExtractFileName(first).ends_with("-" + name));
      EXPECT_EQ(testenv::Slurp(first), "typed <p>saved</p>\r\n");
      EXPECT_EQ(std::filesystem::status(files::ToNative(first)).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
      shown.SetSelText("more ");
      ASSERT_TRUE(shown.Document().WriteShownCopy());
      second = shown.Document().ShownCopy();
      EXPECT_NE(second, first);
      EXPECT_FALSE(FileExists(first));
      EXPECT_EQ(testenv::Slurp(second), "typed more <p>saved</p>\r\n");
      EXPECT_EQ(testenv::Slurp(dir + name), "<p>saved</p>\r\n");
      EXPECT_TRUE(shown.Modified());
      EXPECT_FALSE(shown.Document().LastSaveTemporary());
    }
    EXPECT_FALSE(FileExists(second));
    EXPECT_EQ(ListDirectory(dir).size(), 1u);
    DeleteFile(dir + name);
  }
}

}  // namespace

// A save killed before its rename left a hidden temporary file beside the page: the next opening
// or saving of a page in that folder removes it.
TEST_F(PageDocumentTest, LastRoadsOpeningAndSavingRemoveStaleTemporaries) {
  const std::string native = files::ToNative(dir);
  const auto stale = [&](const std::string& name) {
    std::ofstream(native + "/" + name) << std::string(4096, 'x');
    return native + "/" + name;
  };
  const std::string prefix(files::kTemporaryPrefix);
  const std::string first = stale(prefix + "Kill01");
  const std::string file = Load("page.txt", "old", false);
  EXPECT_FALSE(std::filesystem::exists(first));
  const std::string second = stale(prefix + "Kill02");
  const std::string other = stale(prefix + "Kill0");  // not a name the program makes
  page.SetSelText("new ");
  ASSERT_TRUE(doc().Save());
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_EQ(testenv::Slurp(file), "new old");
}

// The temporary copy of an untitled page (for a preview) is the program's own: a link planted
// under its name is replaced, never written through.
class OwnedOnlyPageTemporary : public PageDocumentTest {};

TEST_F(OwnedOnlyPageTemporary, ATemporarySaveReplacesAPlantedLink) {
  const std::string elsewhere = files::ToNative(testenv::FreshDir("owned-temp-elsewhere"));
  std::ofstream(elsewhere + "victim.txt") << "victim";
  const std::string temp = files::ToNative(dir) + "abcdefgh.html";
  ASSERT_EQ(symlink((elsewhere + "victim.txt").c_str(), temp.c_str()), 0);
  page.SetText("<p>x</p>");
  ASSERT_TRUE(doc().SaveTemporary(files::FromNative(temp)));
  EXPECT_FALSE(std::filesystem::is_symlink(temp));
  EXPECT_EQ(testenv::Slurp(files::FromNative(temp)), "<p>x</p>");
  EXPECT_EQ(testenv::Slurp(files::FromNative(elsewhere + "victim.txt")), "victim");
}

// A file whose first bytes are no text (an executable: NUL bytes, lone CR and LF) loads
// read-only, names its first such byte, and is written back byte for byte.
TEST_F(PageDocumentTest, LastWholeAFileOfNoTextIsReadOnlyAndKeepsItsBytes) {
  using namespace std::string_literals;
  const std::string elf =
      "\x7F"
      "ELF\x02\x01\x01\0\r\x03\n\0\r\n\n\r"s;
  const std::string file = Load("tool", elf, false);
  EXPECT_TRUE(doc().Binary());
  EXPECT_EQ(doc().BinaryByteAt(), 4u);
  EXPECT_EQ(doc().BinaryByte(), 2);
  EXPECT_TRUE(page.ReadOnly());
  ASSERT_TRUE(doc().Save());
  EXPECT_EQ(testenv::Slurp(file), elf);

  Load("text.txt", "a\tb\r\nc\x0c", false);  // a form feed as the last byte is not looked at
  EXPECT_FALSE(doc().Binary());
  EXPECT_FALSE(page.ReadOnly());
}
