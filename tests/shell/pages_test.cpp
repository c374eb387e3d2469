// Editor pages: closing by the user's answer and on a failing disk, a No after a reload from
// disk, Save As, and the close question of the window.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <iterator>
#include <set>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using desktop::mrCancel;
using desktop::mrNo;
using desktop::mrYes;

// Each test gets a window without pages and a fresh folder. A typical test queues its answers,
// calls the window, then compares the messages shown and the bytes on disk, so a wrong question
// and a wrong write are told apart.
class PagesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
    dir = testenv::FreshDir("pages");
  }
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  // A page of a new file holding text; the file's folder is its own, so a test can take it
  // away.
  TMyEdit* OpenFile(const std::string& name, const std::string& text) {
    // For lost.txt this gives lost.txt.d\lost.txt. With no other file in the folder, a test can
    // count its entries to find leftovers, and removing it harms no other page.
    const std::string folder = dir + name + ".d\\";
    EXPECT_TRUE(ForceDirectories(folder));
    EXPECT_TRUE(WriteFileBytes(folder + name, text));
    form->OpenDocument(folder + name);
    return form->ActiveEditor();
  }

  // Replaces the selection, or inserts at the caret when there is none. A freshly opened page has
  // its caret at the start, so typing "new " into "old" gives "new old".
  static void Type(TMyEdit* editor, const std::string& text) { editor->SetSelText(text); }
  static void Answer(std::initializer_list<int> answers) {
    // assign drops what an earlier step left unused, so each call sets the whole queue; the first
    // answer goes to the first question.
    testenv::Desktop().answers.assign(answers.begin(), answers.end());
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : testenv::Desktop().shown) texts.push_back(m.text);
    return texts;
  }
  // A path as messages show it: the native form.
  static std::string Native(const std::string& winPath) {
    return std::string(files::ToNative(winPath));
  }

  std::unique_ptr<TMainForm> form;
  std::string dir;
};

TEST_F(PagesTest, ClosingAModifiedPageFollowsTheAnswer) {
  struct Case {
    const char* name;
    int answer;
    bool savedBefore;  // Ctrl+S once before the change
    bool closed;
    const char* fileAfter;
  };
  // In the third row the save turns the file from old into saved old, and the No then drops only
  // what was typed after it. Going back to the text first loaded would give old and fail.
  const Case cases[] = {
      {"yes", mrYes, false, true, "new old"},
      {"no-unsaved", mrNo, false, true, "old"},
      {"no-after-save", mrNo, true, true, "saved old"},  // what the user saved stays
      {"cancel", mrCancel, false, false, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMyEdit* page = OpenFile(std::string(c.name) + ".txt", "old");
    const std::string file = page->FileName();
    if (c.savedBefore) {
      Type(page, "saved ");
      ASSERT_TRUE(form->SaveEditor(page, false));
    }
    Type(page, "new ");
    testenv::Desktop().Clear();
    Answer({c.answer});
    EXPECT_EQ(form->ClosePage(page, true, false), c.closed);
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"Сохранить изменения в файл "_w + Native(file) + "?"});
    EXPECT_EQ(form->FindPageByFileName(file) >= 0, !c.closed);
    EXPECT_EQ(testenv::Slurp(file), c.fileAfter);
    EXPECT_EQ(ListDirectory(ExtractFilePath(file)).size(), 1u);  // nothing left beside the file
    if (!c.closed) form->ClosePage(page, false, true);
  }
}

TEST_F(PagesTest, ANoLeavesAnotherProgramsChangesAlone) {
  TMyEdit* page = OpenFile("other.txt", "old");
  const std::string file = page->FileName();
  Type(page, "mine ");
  ASSERT_TRUE(WriteFileBytes(file, "theirs"));
  // The other program's text arrived after the page was loaded. A No must not write at all:
  // putting back the loaded text would turn theirs into old.
  Answer({mrNo});
  EXPECT_TRUE(form->ClosePage(page, true, false));
  EXPECT_EQ(testenv::Slurp(file), "theirs");
}

TEST_F(PagesTest, AFailingDiskKeepsThePageAndItsText) {
  // The page's folder disappears: nothing can be written there.
  const auto loseFolder = [&](TMyEdit* page) {
    ASSERT_TRUE(QDir(QString::fromStdString(files::ToNative(ExtractFilePath(page->FileName()))))
                    .removeRecursively());
  };
  {
    SCOPED_TRACE("close with Yes");
    TMyEdit* page = OpenFile("lost.txt", "old");
    Type(page, "typed ");
    loseFolder(page);
    Answer({mrYes});
    // The user said Yes but the write failed, so false is returned and the page stays open and
    // modified: it now holds the only copy of the text.
    EXPECT_FALSE(form->ClosePage(page, true, false));
    ASSERT_EQ(form->PageCount(), 1);
    EXPECT_EQ(page->GetText(), "typed old");
    EXPECT_TRUE(page->Modified());
    EXPECT_EQ(Shown().back(),
              "Ошибка при сохранении файла "_w + Native(page->FileName()) + ": папка не найдена"_w);
    form->ClosePage(page, false, true);
  }
  {
    SCOPED_TRACE("window close question");
    TMyEdit* page = OpenFile("lost2.txt", "old");
    Type(page, "typed ");
    loseFolder(page);
    testenv::Desktop().Clear();
    Answer({mrYes});
    // False keeps the window open. One page's failed save has to stop the whole exit, or the typed
    // text would be lost with the window.
    EXPECT_FALSE(form->Life().FormCloseQuery());
    EXPECT_EQ(form->PageCount(), 1);
    EXPECT_EQ(page->GetText(), "typed old");
  }
}

// Two modified pages, one in the project and one outside. The single project question names
// main.css and its No covers that page, so the second answer, Cancel, reaches the outside page and
// calls off the exit.
TEST_F(PagesTest, CloseQueryOfAProjectAsksOnceAndClosesProjectPagesUnasked) {
  const FixtureSite site = MakeFixtureSite("pages-project");
  form->OpenDocument(site.project);
  ASSERT_NE(Program().CurrentProject, nullptr);
  ASSERT_TRUE(form->OpenFilePage(site.style, 1, 0));
  Type(form->ActiveEditor(), "/* x */");
  TMyEdit* outside = OpenFile("outside.txt", "old");
  Type(outside, "new ");
  testenv::Desktop().Clear();
  Answer({mrNo, mrCancel});  // the project question, then the outside page's
  EXPECT_FALSE(form->Life().FormCloseQuery());
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         SiteCloseQuestion(site, "main.css"),
                         "Сохранить изменения в файл "_w + Native(outside->FileName()) + "?"}));
  EXPECT_EQ(form->PageCount(), 1);  // the project page closed without saving
  EXPECT_EQ(testenv::Slurp(site.style), StyleBytes());
}

TEST_F(PagesTest, CloseProjectAsksAndSavesOrDropsTheProjectPages) {
  struct Case {
    const char* name;
    int answer;
    const char* styleAfter;  // prefix before the original bytes
    bool projectOpen;
  };
  const Case cases[] = {
      {"yes", mrYes, "/* x */", false}, {"no", mrNo, "", false}, {"cancel", mrCancel, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FixtureSite site = MakeFixtureSite(std::string("closeproject-") + c.name);
    form->OpenDocument(site.project);
    ASSERT_TRUE(form->OpenFilePage(site.style, 1, 0));
    Type(form->ActiveEditor(), "/* x */");
    TMyEdit* outside = OpenFile(std::string(c.name) + "-outside.txt", "kept");
    testenv::Desktop().Clear();
    Answer({c.answer});
    form->Action("CloseProjM")->DirectClick();
    EXPECT_EQ(Shown(), std::vector<std::string>{SiteCloseQuestion(site, "main.css")});
    EXPECT_EQ(Program().CurrentProject != nullptr, c.projectOpen);
    EXPECT_EQ(testenv::Slurp(site.style), c.styleAfter + StyleBytes());
    // main.css was opened first and the outside page second, so the latter is at index 1 while
    // both are open and moves to 0 once the project's page has closed.
    EXPECT_EQ(form->FindPageByFileName(outside->FileName()), c.projectOpen ? 1 : 0);
    // After Yes or No the outside page is still open, after Cancel the project and its page as
    // well, so each case clears both at its end.
    DropPages(*form);
    form->Session().CloseProjectTree();
  }
}

TEST_F(PagesTest, UntitledPageWhoseSaveAsIsCancelledStays) {
  TMyEdit* page = form->Pages().NewEditorPage();
  Type(page, "typed");
  Answer({mrYes});  // and no file name: the Save As dialog is cancelled
  EXPECT_FALSE(form->ClosePage(page, true, false));
  EXPECT_EQ(form->PageCount(), 1);
  EXPECT_EQ(page->GetText(), "typed");
}

TEST_F(PagesTest, ANoAfterAReloadFromDiskKeepsWhatWasSavedSince) {
  TMyEdit* page = OpenFile("reload.txt", "first");
  const std::string file = page->FileName();
  form->Life().AppEventsDeactivate();
  ASSERT_TRUE(WriteFileBytes(file, "second"));

  Answer({mrYes});
  form->Life().AppEventsActivate();
  EXPECT_EQ(page->GetText(), "second");

  // Changes saved, then more dropped with No: the file keeps what was saved.
  Type(page, "third ");
  ASSERT_TRUE(form->SaveEditor(page, false));
  Type(page, "more ");
  Answer({mrNo});
  EXPECT_TRUE(form->ClosePage(page, true, false));
  // The reloaded second got third in front and was saved; more was typed later and dropped. A No
  // that restored the text from the first opening or from the reload would leave first or second
  // here.
  EXPECT_EQ(testenv::Slurp(file), "third second");
}

TEST_F(PagesTest, ActivationAsksOncePerChangedFileAndNoStampsIt) {
  TMyEdit* page = OpenFile("changed.txt", "text");
  const std::string file = page->FileName();
  form->Life().AppEventsDeactivate();
  ASSERT_TRUE(WriteFileBytes(file, "changed text"));
  Answer({mrNo});
  // The No keeps the page's text, and the page takes note of the file's new state. Without that
  // note each return to the program would ask about the same change again.
  form->Life().AppEventsActivate();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], files::ShownPathText(file) + " изменен внешней программой!"_w + "\n" +
                            "Перегрузить этот файл?"_w);
  EXPECT_EQ(page->GetText(), "text");
  form->Life().AppEventsActivate();  // stamped by the No: not asked again
  EXPECT_EQ(Shown().size(), 1u);

  // A failed reload stamps the page as well: a folder now stands where the file was.
  ASSERT_TRUE(DeleteFile(file));
  // A folder of the same name makes the file look changed while reading it must fail, whatever the
  // user's rights are.
  ASSERT_TRUE(CreateDir(file));
  testenv::Desktop().Clear();
  Answer({mrYes});
  form->Life().AppEventsActivate();
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown().back(), "Ошибка при загрузке файла "_w + Native(file) + ": это папка"_w);
  const size_t asked = Shown().size();
  form->Life().AppEventsActivate();
  EXPECT_EQ(Shown().size(), asked);
  EXPECT_EQ(page->GetText(), "text");
}

TEST_F(PagesTest, AFileThatCannotBeReadIsReportedOnceAndOpensNoPage) {
  // A socket is a file that exists but cannot be read.
  const std::string file = dir + "socket.html";
  // bind below creates the file; nobody has to listen, since the test only needs a path that
  // exists and cannot be opened for reading. Removing permissions would not do, as root reads such
  // files anyway.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string native = files::ToNative(file);
  // sun_path is a short fixed array, and the path has to leave room for a zero byte at its end.
  // The braces above zeroed the structure, so the copy needs no terminator of its own.
  ASSERT_LT(native.size(), sizeof(address.sun_path));
  native.copy(address.sun_path, native.size());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  testenv::Desktop().Clear();
  const int pages = form->PageCount();
  form->OpenDocument(file);
  close(fd);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Ошибка при загрузке файла "_w + Native(file) +
                                              ": это не обычный файл (канал или устройство)"_w});
  EXPECT_EQ(form->PageCount(), pages);
}

TEST_F(PagesTest, SaveAsProposesTheTypeAndRenamesOutsideProjectPages) {
  struct Case {
    const char* name;
    const char* file;  // "" untitled
    int lang;
    const char* ext;
    int filterIndex;
  };
  const Case cases[] = {{"untitled html", "", 0, "html", 1},
                        {"unknown extension", "a.zzz", -1, "txt", 11},
                        {"css file", "b.css", 1, "css", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMyEdit* page = *c.file ? OpenFile(c.file, "text") : form->Pages().NewEditorPage();
    if (!*c.file) {
      // An untitled page has no extension to go by, so its language is set by hand; index 0 leads
      // to html and filter 1.
      page->FLangIndex = c.lang;
      Type(page, "text");
    }
    const std::string chosen = dir + "saved-" + std::to_string(c.filterIndex) + "." + c.ext;
    testenv::Desktop().fileAnswers.push_back({chosen});
    EXPECT_TRUE(form->SaveEditorAs());
    const desktop::FileDialog& dialog = testenv::Desktop().fileDialogs.back();
    EXPECT_EQ(dialog.DefaultExt, c.ext);
    EXPECT_EQ(dialog.FilterIndex, c.filterIndex);
    EXPECT_EQ(page->FileName(), chosen);
    EXPECT_FALSE(page->Modified());
    EXPECT_EQ(testenv::Slurp(chosen), "text");
    form->ClosePage(page, false, true);
  }
}

TEST_F(PagesTest, SaveAsOfAProjectFileWritesACopyAndLeavesThePageOnItsFile) {
  const FixtureSite site = MakeFixtureSite("saveas-project");
  form->OpenDocument(site.project);
  ASSERT_TRUE(form->OpenFilePage(site.style, 1, 0));
  TMyEdit* page = form->ActiveEditor();
  Type(page, "/* x */");
  Program().CurrentProject->Modified = false;
  const TDateTime stamp = Program().CurrentProject->Roots[0]->Units[1]->DateModified;
  const std::string copy = dir + "copy.css";
  testenv::Desktop().fileAnswers.push_back({copy});
  EXPECT_TRUE(form->SaveEditorAs());
  EXPECT_EQ(testenv::Slurp(copy), "/* x */" + StyleBytes());
  // Unlike a page outside the project, this one is not renamed: the page stays on main.css, still
  // modified, and its changes are on disk only in the copy.
  EXPECT_EQ(page->FileName(), site.style);
  EXPECT_TRUE(page->Modified());
  EXPECT_FALSE(Program().CurrentProject->Modified);
  EXPECT_EQ(Program().CurrentProject->Roots[0]->Units[1]->DateModified, stamp);
  EXPECT_EQ(testenv::Slurp(site.style), StyleBytes());
}

TEST_F(PagesTest, SaveAsOfAWrappedProjectPageWritesTheFileWithoutItsSoftBreaks) {
  const FixtureSite site = MakeFixtureSite("saveas-wrapped");
  // Both options are set before the page is opened, since wrapping happens while loading. At 40
  // columns the index page has lines to break, and the ASSERT below makes sure of it; without soft
  // breaks the final comparison would prove nothing.
  Program().CurrentUser->EditorOpt.WrapOnLoad = true;
  Program().CurrentUser->EditorOpt.RightEdge = 40;
  form->OpenDocument(site.project);
  ASSERT_TRUE(form->OpenFilePage(site.index, 0, 0));
  ASSERT_TRUE(form->ActiveEditor()->Document().SoftBreaksInserted());
  const std::string copy = dir + "copy.html";
  testenv::Desktop().fileAnswers.push_back({copy});
  EXPECT_TRUE(form->SaveEditorAs());
  EXPECT_EQ(testenv::Slurp(copy), IndexBytes());
}

TEST_F(PagesTest, FailedSaveAsKeepsTheOldName) {
  TMyEdit* page = OpenFile("keep.txt", "text");
  const std::string old = page->FileName();
  testenv::Desktop().fileAnswers.push_back({dir + "missing\\folder\\x.txt"});
  // A plain file named missing blocks the path, so the folder below it cannot be created either.
  ASSERT_TRUE(WriteFileBytes(dir + "missing", "a file where a folder should be"));
  // True comes back although nothing was written, so the result does not tell whether the file was
  // saved. The unchanged name and the message do.
  EXPECT_TRUE(form->SaveEditorAs());
  EXPECT_EQ(page->FileName(), old);
  EXPECT_EQ(Shown().back(), "Ошибка при сохранении файла "_w +
                                Native(dir + "missing\\folder\\x.txt") + ": папка не найдена"_w);
}

TEST_F(PagesTest, SavingKeepsTheLineBreaksAndTheFilesMode) {
  TMyEdit* page = OpenFile("mode.txt", "a\rb\r");
  const QString native = QString::fromStdString(files::ToNative(page->FileName()));
  // Mode 0640: with the usual umask a newly created file would get 0644, so a save that replaced
  // the file without carrying the mode over would show.
  ASSERT_TRUE(
      QFile::setPermissions(native, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  page->SetCaretXY({2, 2});
  Type(page, "c");
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_EQ(testenv::Slurp(page->FileName()), "a\rbc\r");
  // Qt also reports the current user's own rights in separate bits; the mask keeps only owner,
  // group and others.
  const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  EXPECT_EQ(QFile::permissions(native) & mode,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST_F(PagesTest, TemporarySavesOfAnUntitledPageUseNewNamesAndLeaveItUntitled) {
  // Other tests of the program share the temporary folder: only the files this one adds count.
  const auto htmlFiles = [] {
    std::set<std::string> names;
    for (const TSearchRec& rec : ListDirectory(files::TempDir(), "*.html")) names.insert(rec.Name);
    return names;
  };
  const std::set<std::string> before = htmlFiles();
  TMyEdit* page = form->Pages().NewEditorPage();
  page->FLangIndex = 0;
  Type(page, "<p>x</p>");
  // With true the save goes to a new temporary file and does not count as the user's: the page
  // gets no name and stays modified. Called twice, it has to add two files, not overwrite the
  // first.
  ASSERT_TRUE(form->SaveEditor(page, true));
  ASSERT_TRUE(form->SaveEditor(page, true));
  EXPECT_TRUE(page->FileName().empty());
  EXPECT_TRUE(page->Modified());
  EXPECT_TRUE(page->Document().LastSaveTemporary());
  std::vector<std::string> added;
  std::ranges::set_difference(htmlFiles(), before, std::back_inserter(added));
  ASSERT_EQ(added.size(), 2u);
  for (const std::string& name : added)
    EXPECT_EQ(testenv::Slurp(files::TempDir() + name), "<p>x</p>") << name;
  form->Life().FormClose();  // the temporary files go at exit
  for (const std::string& name : added) EXPECT_FALSE(FileExists(files::TempDir() + name)) << name;
}

using Utf8PageShellTest = PagesTest;

TEST_F(Utf8PageShellTest, AUtf8PageIsSavedSavedAsAndPreviewedInUtf8) {
  const std::string meta = "<meta charset=\"utf-8\">\r\n";
  TMyEdit* page = OpenFile("page.html", meta + "<p>Привет ✓</p>\r\n");
  const std::string file = page->FileName();
  EXPECT_EQ(page->GetText(), meta + "<p>Привет ✓</p>\r\n");
  page->SetCaretXY({4, 2});
  Type(page, "Жук "_w);
  const std::string saved = meta + "<p>Жук Привет ✓</p>\r\n";
  ASSERT_TRUE(form->SaveEditor(page, true));  // the preview's copy
  EXPECT_EQ(testenv::Slurp(page->Document().ShownCopy()), saved);
  EXPECT_EQ(testenv::Slurp(file), meta + "<p>Привет ✓</p>\r\n");
  testenv::Desktop().fileAnswers.push_back({dir + "renamed.html"});
  ASSERT_TRUE(form->SaveEditorAs());
  EXPECT_EQ(testenv::Slurp(dir + "renamed.html"), saved);

  TMyEdit* untitled = form->Pages().NewEditorPage();
  untitled->FLangIndex = 0;
  Type(untitled, meta + "Ёж"_w);
  ASSERT_TRUE(form->SaveEditor(untitled, true));
  int written = 0;
  // Files are found by content, since the folder is shared and the temporary name is not known
  // here. The first page's preview has other text and is not counted.
  for (const TSearchRec& rec : ListDirectory(files::TempDir(), "*.html"))
    if (testenv::Slurp(files::TempDir() + rec.Name) == meta + "Ёж") ++written;
  EXPECT_EQ(written, 1);
}

TEST_F(Utf8PageShellTest, APageWhoseBytesAreNotUtf8OpensReadOnlyWithAWarning) {
  // In cp1251 the word starts with bytes C6 F3. C6 opens a two-byte UTF-8 sequence and needs a
  // byte from 80 to BF next, so the text contradicts its own charset.
  TMyEdit* page =
      OpenFile("mixed.html", "<meta charset=\"utf-8\">" + wintext::ToCp1251("Жук").TakeBytes());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->ReadOnly());
  ASSERT_FALSE(Shown().empty());
  EXPECT_NE(Shown().back().find(Native(page->FileName())), std::string::npos);
  EXPECT_NE(Shown().back().find("только для чтения"_w), std::string::npos);
}

// An executable's bytes (NUL bytes, lone CR and LF) open read-only with a word saying why, and a
// save leaves them as they were; a text with breaks of every kind is changed by a typed letter
// only there.
using LastWholeNonTextPage = PagesTest;

TEST_F(LastWholeNonTextPage, OpensReadOnlyAndASaveKeepsEveryByte) {
  using namespace std::string_literals;
  // The first literal ends after 7F because a hex escape takes in each hex digit that follows, and
  // the E of ELF is one. The s suffix keeps the zero bytes; without it the string would end at the
  // first of them, after 7 bytes.
  const std::string elf =
      "\x7F"
      "ELF\x02\x01\x01\0\0\0\r\x03\n\0\x3E\r\n\n\r\0"s;
  TMyEdit* page = OpenFile("tool", elf);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->ReadOnly());
  ASSERT_FALSE(Shown().empty());
  EXPECT_NE(Shown().back().find(Native(page->FileName())), std::string::npos);
  // Counted from 1: 7F and the three letters are bytes 1 to 4, and 02 is byte 5.
  EXPECT_NE(Shown().back().find("не текстовый: его байт 5 (код 02)"_w), std::string::npos)
      << Shown().back();
  EXPECT_NE(Shown().back().find("только для чтения"_w), std::string::npos);
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_EQ(testenv::Slurp(page->FileName()), elf);

  const std::string text = "<p>one\ntwo\r\nthree\rfour\n\rfive</p>\r\n";
  TMyEdit* mixed = OpenFile("mixed.html", text);
  ASSERT_NE(mixed, nullptr);
  EXPECT_FALSE(mixed->ReadOnly());
  mixed->SetCaretXY({1, 2});
  Type(mixed, "X");
  ASSERT_TRUE(form->SaveEditor(mixed, false));
  EXPECT_EQ(testenv::Slurp(mixed->FileName()), "<p>one\nXtwo\r\nthree\rfour\n\rfive</p>\r\n");
}

TEST_F(PagesTest, MessageLineWithAPlaceOpensIt) {
  const std::string file = dir + "message.html";
  ASSERT_TRUE(WriteFileBytes(file, "one\r\ntwo words\r\n"));
  form->AddMessage("line without a place", "", 0, 0, -1, -1);
  form->AddMessage("error here", file, 5, 2, -1, -1);
  form->Messages().OpenLine(0);
  EXPECT_EQ(form->PageCount(), 0);
  form->Messages().OpenLine(1);
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->ActiveEditor()->FileName(), file);
  EXPECT_EQ(form->ActiveEditor()->CaretXY(), (TBufferCoord{5, 2}));
}

TEST_F(PagesTest, NewPagesUseCrLfAndTheHundredFirstIsRefused) {
  TMyEdit* page = form->Pages().NewEditorPage();
  Type(page, "a\nb");
  const std::string file = dir + "new.txt";
  testenv::Desktop().fileAnswers.push_back({file});
  ASSERT_TRUE(form->SaveEditorAs());
  EXPECT_EQ(testenv::Slurp(file), "a\r\nb");
  while (form->PageCount() < 100) ASSERT_NE(form->Pages().NewEditorPage(), nullptr);
  // The first page still counts, so the loop added 99. Clearing here leaves only what the next
  // request shows.
  testenv::Desktop().Clear();
  EXPECT_EQ(form->Pages().NewEditorPage(), nullptr);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Невозможно создать более 100 страниц."_w});
  EXPECT_EQ(form->PageCount(), 100);
}

// Saving a page that was not changed writes it, and leaves the saved project saved: only a
// change of what the project stores (the file's date) marks it.
class UnmodifiedSaveTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    project = Program().CurrentProject;
    // Opened through the tree, as a user would, so the page is tied to its project unit; the root
    // and unit indexes then lead back to that unit.
    form->Tree()->setCurrentItem(Node("index.html"));
    form->MainCommands().Tree().OpenNode();
    page = form->ActiveEditor();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectFile());
    unit = project->GetUnit(page->FRootIndex, page->FUnitIndex);
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(project->IsSaved());
  }
  // The pages popup's own link to the command.
  TbxBarItem* PopupSave() const {
    // The popup's links are searched by the command's name; null means the popup has no such
    // entry, and the caller checks for it.
    TbxBarItemLinks& links = form->Bars().Popup(kPagesPopup)->ItemLinks();
    for (int i = 0; i < links.Count(); ++i)
      if (links.Items(i)->Item()->objectName() == "SaveFileM") return links.Items(i)->Item();
    return nullptr;
  }

  TProject* project = nullptr;
  TMyEdit* page = nullptr;
  TUnit* unit = nullptr;
};

TEST_F(UnmodifiedSaveTest, SaveOfAnUnchangedPageLeavesTheProjectSaved) {
  // A fixed, far-off time makes a stamp recognisable: if either save below touched the unit's
  // date, it would no longer equal the stored one.
  const TDateTime now = EncodeDate(2031, 5, 6) + EncodeTime(7, 8, 9);
  SetClockForTesting([now] { return now; });
  const TDateTime stored = unit->DateModified;
  TbxBarItem* popupSave = PopupSave();
  ASSERT_NE(popupSave, nullptr);
  const std::pair<const char*, TbxBarItem*> saves[] = {{"Сохранить", form->Action("SaveFileM")},
                                                       {"the page tab's Save", popupSave}};
  for (const auto& [how, save] : saves) {
    SCOPED_TRACE(how);
    save->Click();
    EXPECT_EQ(testenv::Slurp(site.index), IndexBytes());
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(unit->DateModified, stored);
  }
  // Publishing to a server that cannot be reached changes nothing either.
  testenv::Desktop().Clear();
  form->Action("Sendfile1")->DirectClick();
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_TRUE(project->IsSaved());  // closing asks nothing

  // A changed page stamps its file and so marks the project.
  page->SetSelText("<!-- x -->");
  form->Action("SaveFileM")->DirectClick();
  EXPECT_EQ(testenv::Slurp(site.index), "<!-- x -->" + IndexBytes());
  EXPECT_TRUE(project->Modified);
  // The date is the test clock's, and this change of stored data is what marks the project.
  EXPECT_EQ(unit->DateModified, now);
}

}  // namespace
}  // namespace shelltest
