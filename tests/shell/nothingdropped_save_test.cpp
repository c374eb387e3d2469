// Save never puts a page's old bytes over another program's work: a page the user did not change
// is not written (a file changed outside is offered to be read instead), a read-only page never,
// and where a changed page's file changed outside, the question's default writes nothing.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using namespace std::string_literals;

struct Inode {
  ino_t inode = 0;
  nlink_t links = 0;
};

Inode InodeOf(const std::string& winPath) {
  struct stat info {};
  if (stat(files::ToNative(winPath).c_str(), &info) != 0) return {};
  return {info.st_ino, info.st_nlink};
}

using NothingDroppedSave = LoosePagesTest;

const std::string kPng = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01"s;

TEST_F(NothingDroppedSave, AnUnchangedPageIsNeverWrittenOverAnotherProgramsVersion) {
  struct Case {
    const char* name;
    std::string bytes;
    bool readOnly;
  };
  const Case cases[] = {{"plain.html", "<p>mine</p>", false}, {"pic.png", kPng, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMyEdit* page = OpenNew(c.name, c.bytes);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ReadOnly(), c.readOnly);
    const std::string file = page->FileName();

    // No outside change: nothing is written, not even the same bytes (a hard link stays one).
    ASSERT_EQ(link(files::ToNative(file).c_str(), (files::ToNative(file) + ".beside").c_str()), 0);
    const Inode before = InodeOf(file);
    testenv::Desktop().Clear();
    EXPECT_TRUE(form->SaveEditor(page, false));
    EXPECT_TRUE(testenv::Desktop().shown.empty());
    EXPECT_EQ(InodeOf(file).inode, before.inode);
    EXPECT_EQ(InodeOf(file).links, 2u);

    // Another program's version stays byte for byte; Enter on the offer reads it in.
    const std::string theirs = c.readOnly ? kPng + "theirs" : "<p>theirs</p>";
    ASSERT_TRUE(WriteFileBytes(file, theirs));
    testenv::Desktop().Clear();
    EXPECT_TRUE(form->SaveEditor(page, false));
    EXPECT_EQ(testenv::Slurp(file), theirs);
    // (a read-only page read again says again why it is read-only)
    ASSERT_GE(testenv::Desktop().shown.size(), 1u);
    EXPECT_EQ(
        testenv::Desktop().shown[0].text,
        files::ShownPathText(file) + " изменен внешней программой!\nПерегрузить этот файл?"_w);
    if (!c.readOnly) {
      EXPECT_EQ(page->GetText(), theirs);
    }
    EXPECT_FALSE(page->Modified());
    form->ClosePage(page, false, true);
  }
}

TEST_F(NothingDroppedSave, AChangedPagesQuestionAboutAnOutsideChangeWritesNothingByDefault) {
  TMyEdit* page = OpenNew("changed.html", "<p>old</p>");
  ASSERT_NE(page, nullptr);
  const std::string file = page->FileName();
  page->SetSelText("mine ");
  ASSERT_TRUE(WriteFileBytes(file, "<p>theirs</p>"));
  testenv::Desktop().Clear();
  EXPECT_FALSE(form->SaveEditor(page, false));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_NE(testenv::Desktop().shown[0].buttons & desktop::mbDefaultCancel, 0);
  EXPECT_EQ(testenv::Slurp(file), "<p>theirs</p>");
  EXPECT_EQ(page->GetText(), "mine <p>old</p>");
  EXPECT_TRUE(page->Modified());
  form->ClosePage(page, false, true);
}

}  // namespace
}  // namespace shelltest
