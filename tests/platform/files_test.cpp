/*
 * Exercises the file layer, which takes backslash paths and works on the native disk: path mapping
 * and path text, listing, reading, atomic writing, copying and the removal of leftover
 * temporaries. Most tests make a fresh folder through testenv, act through the layer, and check
 * the outcome through it or directly with POSIX, Qt or standard library calls, so that a mapping
 * error cannot hide itself. The program folder, the working folder and the file size limit are
 * process-wide, so tests that change them put them back.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/tempcleanup.h"
#include "platform/text/wintext.h"
#include "tests/platform/file_size_limit.h"
#include "tests/support/test_env.h"

namespace {

std::string Home() { return QDir::homePath().toStdString(); }

using testenv::Slurp;

// Keeps the order of the list, so comparing the result also checks how ListDirectory sorts.
std::vector<std::string> Names(const std::vector<TSearchRec>& list) {
  std::vector<std::string> names;
  for (const auto& r : list) names.push_back(r.Name);
  return names;
}

TEST(Files, MapsWindowsPathsToNativeOnes) {
  struct Case {
    std::string win, native;
  };
  // Both drive letters stand for the home folder, so "D:\a\b.htm" lands in a/b.htm below it, while
  // a leading backslash without a drive means the native root. Relative paths get their separators
  // changed and stay relative.
  for (const auto& c :
       {Case{"C:\\MySite", Home() + "/MySite"}, Case{"c:\\", Home()}, Case{"C:", Home()},
        Case{"D:\\a\\b.htm", Home() + "/a/b.htm"}, Case{"\\opt\\x\\y", "/opt/x/y"},
        Case{"rel\\x", "rel/x"}, Case{"C:\\Сайт\\Главная.htm"_w, Home() + "/Сайт/Главная.htm"}}) {
    EXPECT_EQ(files::ToNative(c.win), c.native) << c.win;
  }
  EXPECT_EQ(files::FromNative("/tmp/Папка/a b.txt"), "\\tmp\\Папка\\a b.txt"_w);
  // The way back gives no drive letter: a native path under the home folder returns as a rooted
  // backslash path, so mapping to native and back need not restore the original spelling.
  EXPECT_EQ(files::HomeDir(), files::FromNative(Home()) + "\\");
}

TEST(Files, FoldersOutsideWindows1251KeepTheirNames) {
  const std::string base = testenv::Root() + "/work/files-names";
  const std::string native = base + "/héllo/café ☃";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(native)));
  const std::string win = files::FromNative(native);
  // A question mark is what a lossy conversion to the code page would leave in place of é or ☃.
  EXPECT_EQ(win.find('?'), std::string::npos);
  EXPECT_EQ(files::ToNative(win), native);
  ASSERT_TRUE(DirectoryExists(win));
  ASSERT_TRUE(WriteFileBytes(win + "\\naïve.txt", "x"));
  ASSERT_TRUE(ForceDirectories(win + "\\ünder"));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(native + "/naïve.txt")));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(native + "/ünder")).isDir());
  // Listed names lead back to the same files.
  const std::vector<TSearchRec> list = ListDirectory(win);
  ASSERT_EQ(list.size(), 2u);
  // The entry's kind picks the check, because FileExists is false for a folder and DirectoryExists
  // is false for a file.
  for (const TSearchRec& entry : list)
    EXPECT_EQ(entry.Directory ? DirectoryExists(win + "\\" + entry.Name)
                              : FileExists(win + "\\" + entry.Name),
              true)
        << entry.Name;
  // Takes whichever of the two entries is the file, so the test does not depend on how "naïve.txt"
  // and "ünder" are sorted.
  const std::string file = win + "\\" + (list[0].Directory ? list[1] : list[0]).Name;
  EXPECT_EQ(Slurp(file), "x");
  EXPECT_TRUE(RenameFile(file, win + "\\über.txt"));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(native + "/über.txt")));
  // Nothing named with "?" was made anywhere.
  EXPECT_FALSE(QDir(QString::fromStdString(base)).entryList().join("").contains('?'));
}

// Names a Windows program wrote in Windows-1251 bytes, which are not UTF-8.
TEST(Files, DiskNamesThatAreNotUtf8KeepTheirBytes) {
  // The folder and page are made with direct system calls, which put the raw bytes on disk. Every
  // later step goes through the layer and must reach that same file, whether it is named by
  // letters or by bytes.
  const std::string dir = testenv::FreshDir("files-raw");
  const std::string native = files::ToNative(dir);
  const std::string folder = "\xCD\xEE\xE2\xEE\xF1\xF2\xE8";  // "Новости" in Windows-1251
  const std::string page = "\xF1\xF2\xE0\xF2\xFC\xFF.html";   // "статья.html"
  ASSERT_EQ(mkdir((native + folder).c_str(), 0755), 0);
  std::ofstream(native + folder + "/" + page) << "old";
  const std::string onDisk = native + folder + "/" + page;
  // The project may name it by its letters (a project made on Windows) or by the disk's bytes.
  const std::string byLetters = dir + "Новости\\статья.html"_w;
  const std::string escaped = dir + folder + "/" + page;
  // Three spellings of one file: its letters, the same letters in another case, and the raw bytes.
  // The size of 3 is the length of "old".
  for (const std::string& path : {byLetters, dir + "НОВОСТИ\\Статья.HTML"_w, escaped}) {
    EXPECT_EQ(files::ToNative(path), onDisk) << path;
    EXPECT_TRUE(FileExists(path)) << path;
    EXPECT_EQ(FileSizeOf(path), 3) << path;
    EXPECT_EQ(Slurp(path), "old") << path;
    TDateTime age = 0;
    EXPECT_TRUE(FileAgeOf(path, age)) << path;
  }
  EXPECT_TRUE(DirectoryExists(dir + "новости"_w));
  // Writes and copies reach the same file and make no other.
  ASSERT_TRUE(WriteFileBytes(byLetters, "new"));
  // Reading through the raw bytes proves that the write by letters replaced the existing file. Had
  // it made a second file with a UTF-8 name, this would still give "old".
  EXPECT_EQ(Slurp(escaped), "new");
  ASSERT_TRUE(CopyFile(escaped, dir + "copy.html", false));
  EXPECT_EQ(Slurp(dir + "copy.html"), "new");
  // With the last argument true an existing target is refused, so success here means that a new
  // file was made next to the page, its name again in raw bytes.
  ASSERT_TRUE(CopyFile(dir + "copy.html", escaped + ".bak", true));
  QFile opened;
  ASSERT_TRUE(files::OpenForReading(byLetters, opened));
  EXPECT_EQ(opened.readAll().toStdString(), "new");
  // A listing names it losslessly, and that name leads back to it.
  const std::vector<TSearchRec> list = ListDirectory(dir + "Новости"_w);
  // Exactly two entries: a twin of the page under a UTF-8 name would show up as a third.
  ASSERT_EQ(Names(list), (std::vector<std::string>{page, page + ".bak"}));
  EXPECT_EQ(list[0].Size, 3);
  EXPECT_EQ(files::ToNative(dir + "Новости\\"_w + list[0].Name), onDisk);
  EXPECT_EQ(Names(ListDirectory(dir)).size(), 2u);  // the folder and the copy
  // Its date and its name change in place.
  const TDateTime date = EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 7);
  ASSERT_TRUE(SetFileAge(byLetters, date));
  TDateTime age = 0;
  ASSERT_TRUE(FileAgeOf(escaped, age));
  // The tolerance is one second expressed in days, since a file time may be stored more coarsely
  // than a TDateTime.
  EXPECT_NEAR(age, date, 1.0 / 86400);
  const std::string moved = dir + "Новости\\moved.html"_w;
  ASSERT_TRUE(RenameFile(byLetters, moved));
  EXPECT_FALSE(FileExists(escaped));
  EXPECT_EQ(Slurp(moved), "new");
  // Renaming back to the raw bytes must restore the old disk name, which the lookup by letters
  // then finds again.
  ASSERT_TRUE(RenameFile(moved, escaped));
  EXPECT_EQ(Slurp(escaped), "new");
  EXPECT_EQ(files::ToNative(byLetters), onDisk);
}

TEST(Files, OpeningForReadingTellsWhyItFailed) {
  const std::string dir = testenv::FreshDir("files-open");
  QFile file;
  std::string reason;
  EXPECT_FALSE(files::OpenForReading(dir + "missing.html", file, &reason));
  EXPECT_EQ(reason, "файл не найден"_w);
  // A folder exists but cannot be read as a file, so it gets a reason of its own. The same QFile
  // and string are reused, so the second reason must replace the first.
  EXPECT_FALSE(files::OpenForReading(dir, file, &reason));
  EXPECT_EQ(reason, "это папка"_w);
}

// A name of a damaged project may be megabytes long: no file has it, and a message shows its start.
TEST(Files, APathLongerThanTheSystemTakesIsRefusedAndShownByItsStart) {
  const std::string path = testenv::FreshDir("files-long") + std::string(16u << 20, 'n');
  std::string bytes = "kept";
  // Cleared so that the value checked below can come only from the failed read.
  errno = 0;
  EXPECT_FALSE(ReadFileBytes(path, bytes));
  EXPECT_EQ(errno, ENAMETOOLONG);
  EXPECT_EQ(bytes, "kept");
  const std::string shown = files::ShownPathText(path);
  // The shown text is bounded by PATH_MAX bytes plus three for the dots, however long the path is;
  // here the name alone has 16 MiB.
  EXPECT_LE(shown.size(), static_cast<size_t>(PATH_MAX) + 3);
  // Shortening must not alter the start: the first 16 bytes equal those of a path short enough to
  // be shown whole.
  EXPECT_EQ(shown.substr(0, 16), files::ShownPathText(path.substr(0, 16)));
  EXPECT_EQ(shown.substr(shown.size() - 6), "nnn...");
  EXPECT_EQ(files::ShownPath(path).toStdString(), shown);
}

TEST(Files, ResolvesLetterCaseAgainstTheDisk) {
  std::string dir = testenv::FreshDir("files-case");
  ASSERT_TRUE(ForceDirectories(dir + "Site\\Pages"));
  ASSERT_TRUE(ForceDirectories(dir + "Папка"_w));
  ASSERT_TRUE(WriteFileBytes(dir + "Site\\Pages\\Index.HTML", "page"));
  std::string native = files::ToNative(dir);
  struct Case {
    std::string win, native;
  };
  // Each part is matched against the disk in turn, ignoring letter case. From the first part with
  // no match the rest stays as given, so "SITE\new\File.txt" becomes Site/new/File.txt. A ".." is
  // kept in the result, and the part after it is matched in the folder it leads to. A file used as
  // a folder simply ends the matching.
  for (const auto& c :
       {Case{"site\\PAGES\\index.html", "Site/Pages/Index.HTML"},
        Case{"SITE\\new\\File.txt", "Site/new/File.txt"},  // missing part as given
        Case{"ПАПКА\\x"_w, "Папка/x"}, Case{"Site\\Pages\\", "Site/Pages/"},
        Case{"Site\\Pages\\..\\PAGES\\index.html", "Site/Pages/../Pages/Index.HTML"},
        Case{"Site\\Pages\\Index.HTML\\x", "Site/Pages/Index.HTML/x"}}) {
    EXPECT_EQ(files::ToNative(dir + c.win), native + c.native) << c.win;
  }
  EXPECT_EQ(Slurp(dir + "SITE\\pages\\INDEX.html"), "page");
  EXPECT_TRUE(FileExists(dir + "site\\pages\\index.html"));
  EXPECT_FALSE(FileExists(dir + "site\\pages"));
  EXPECT_TRUE(DirectoryExists(dir + "site\\PAGES"));
}

// Points the installation folder at a fresh folder for one test.
class ProgramDirRedirect : public testing::Test {
 protected:
  // Prepares an installed folder with two files and makes it the program folder. The user's copies
  // live outside the fresh folder, so those of an earlier run are removed, or the first read would
  // find them. SetProgramDir comes last: the files must be written while the folder is still an
  // ordinary one, since afterwards writes below it go to the user's copy.
  void SetUp() override {
    saved_ = files::ProgramDir();
    prog_ = testenv::FreshDir("files-prog");
    QDir(QString::fromStdString(files::ToNative(files::UserDataDir() + "redirect")))
        .removeRecursively();
    ASSERT_TRUE(ForceDirectories(prog_ + "redirect"));
    ASSERT_TRUE(WriteFileBytes(prog_ + "redirect\\ft.ini", "installed"));
    ASSERT_TRUE(WriteFileBytes(prog_ + "redirect\\other.ini", "installed"));
    files::SetProgramDir(prog_);
  }
  // googletest runs this also after a failed assertion in the test body, so later tests get the
  // former program folder back.
  void TearDown() override { files::SetProgramDir(saved_); }
  std::string saved_, prog_;
};

TEST_F(ProgramDirRedirect, ReadsPreferAndWritesGoToTheUsersCopy) {
  std::string installed = files::ToNative(prog_ + "redirect\\ft.ini");
  // No user's copy exists yet, so the read falls through to the installed file.
  EXPECT_EQ(Slurp(files::ProgramDir() + "redirect\\ft.ini"), "installed");
  // The folder is spelt in another case on purpose: redirection has to recognise it all the same,
  // and the read below uses yet another spelling.
  ASSERT_TRUE(WriteFileBytes(files::ProgramDir() + "REDIRECT\\ft.ini", "changed"));
  ASSERT_TRUE(WriteFileBytes(files::ProgramDir() + "redirect\\new.ini", "new"));
  EXPECT_EQ(Slurp(files::ProgramDir() + "redirect\\FT.INI"), "changed");
  // Once a user's copy exists, the program path and the user data path map to one native file.
  EXPECT_EQ(files::ToNative(files::ProgramDir() + "redirect\\ft.ini"),
            files::ToNative(files::UserDataDir() + "redirect\\ft.ini"));
  files::SetProgramDir("");  // the installed file itself is untouched
  EXPECT_EQ(Slurp(prog_ + "redirect\\ft.ini"), "installed");
  files::SetProgramDir(prog_);
  // Listing shows the user's copies and the installed files they do not replace.
  auto list = ListDirectory(files::ProgramDir() + "redirect\\", "*.ini");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"ft.ini", "new.ini", "other.ini"}));
  // Seven bytes is the length of "changed"; the installed file's "installed" would give 9, so the
  // listing reports the user's copy.
  EXPECT_EQ(list[0].Size, 7);
}

TEST(Files, PathTextRoutines) {
  struct Case {
    const char* path;
    const char* filePath;
    const char* dir;
    const char* name;
    const char* ext;
    const char* drive;
  };
  // ExtractFilePath keeps the last separator and ExtractFileDir drops it, except where that would
  // change the meaning: "C:\b.txt" gives "C:\" from both. The extension starts at the last dot of
  // the name, so "name.tar.gz" has ".gz" and ".htaccess" is extension from its first character. A
  // dot in a folder name does not count, which is why "\a.b\c" has none.
  for (auto c :
       {Case{"C:\\a\\b.txt", "C:\\a\\", "C:\\a", "b.txt", ".txt", "C:"},
        Case{"C:\\b.txt", "C:\\", "C:\\", "b.txt", ".txt", "C:"},
        Case{"C:b.txt", "C:", "C:", "b.txt", ".txt", "C:"},
        Case{"\\a.b\\c", "\\a.b\\", "\\a.b", "c", "", ""}, Case{"\\x", "\\", "\\", "x", "", ""},
        Case{"a\\\\b", "a\\\\", "a\\\\", "b", "", ""},
        Case{"name.tar.gz", "", "", "name.tar.gz", ".gz", ""},
        Case{".htaccess", "", "", ".htaccess", ".htaccess", ""},
        Case{"dir\\", "dir\\", "dir", "", "", ""}, Case{"", "", "", "", "", ""}}) {
    EXPECT_EQ(ExtractFilePath(c.path), c.filePath) << c.path;
    EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(ExtractFileDrive(c.path), c.drive) << c.path;
  }
  struct Change {
    const char* path;
    const char* ext;
    const char* result;
  };
  // The text from the last dot of the name is replaced, or the extension is appended when the name
  // has no dot: "a.b\c" becomes "a.b\c.d". An empty extension removes the old one, and the new one
  // may itself hold several dots.
  for (auto c : {Change{"a.txt", ".bak", "a.bak"}, Change{"a", ".bak", "a.bak"},
                 Change{"a.b\\c", ".d", "a.b\\c.d"}, Change{"x.bpj", "", "x"},
                 Change{"p.bpj", ".bpj.bak", "p.bpj.bak"}}) {
    EXPECT_EQ(ChangeFileExt(c.path, c.ext), c.result) << c.path;
  }
  EXPECT_EQ(IncludeTrailingBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\a\\"), "C:\\a\\");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\a\\"), "C:\\a");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\a"), "C:\\a");
}

TEST(Files, ExpandsFileNames) {
  // Relative names count from a working folder of the test's own, whichever the program had.
  const QString before = QDir::currentPath();
  const std::string work = testenv::FreshDir("expand/work");
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(files::ToNative(work))));
  const std::string cwd = ExcludeTrailingBackslash(work);
  struct Case {
    std::string path, result;
  };
  // Surplus ".." parts stop at the drive root, so "C:\a\..\..\x" gives "C:\x". A drive without a
  // backslash counts from its root, not from the working folder. A trailing backslash is kept and
  // an empty name stays empty.
  for (const auto& c : {Case{"C:\\a\\.\\b\\..\\c.txt", "C:\\a\\c.txt"},
                        Case{"C:\\a\\..\\..\\x", "C:\\x"}, Case{"\\a\\b\\", "\\a\\b\\"},
                        Case{"C:rel", "C:\\rel"}, Case{"sub\\f.htm", cwd + "\\sub\\f.htm"},
                        Case{"..\\f", ExtractFileDir(cwd) + "\\f"}, Case{"", ""}}) {
    EXPECT_EQ(ExpandFileName(c.path), c.result) << c.path;
  }
  // Tests that run later in this process would otherwise inherit the working folder.
  EXPECT_TRUE(QDir::setCurrent(before));
}

TEST(Files, ListsFoldersByMask) {
  std::string dir = testenv::FreshDir("files-list");
  for (const std::string& name :
       std::vector<std::string>{"a.htm", "B.HTML", "c.txt", "noext", "Файл.txt"_w})
    ASSERT_TRUE(WriteFileBytes(dir + name, "12345"));
  ASSERT_TRUE(CreateDir(dir + "Sub"));
  struct Case {
    std::string mask;
    std::vector<std::string> names;
  };
  // Masks ignore letter case, also for Cyrillic, and must cover the whole name: "*.htm" leaves out
  // "B.HTML". "*.*" takes names without a dot too, such as "noext" and "Sub". The expected lists
  // are in order without regard to case, so "a.htm" comes before "B.HTML".
  for (const auto& c : {Case{"*", {"a.htm", "B.HTML", "c.txt", "noext", "Sub", "Файл.txt"_w}},
                        Case{"*.*", {"a.htm", "B.HTML", "c.txt", "noext", "Sub", "Файл.txt"_w}},
                        Case{"*.htm", {"a.htm"}}, Case{"*.HTM*", {"a.htm", "B.HTML"}},
                        Case{"?.txt", {"c.txt"}}, Case{"ФАЙЛ.*"_w, {"Файл.txt"_w}},
                        Case{"*x*", {"c.txt", "noext", "Файл.txt"_w}}, Case{"z*", {}}}) {
    EXPECT_EQ(Names(ListDirectory(dir, c.mask)), c.names) << c.mask;
  }
  auto list = ListDirectory(dir, "s*");
  // Stops the test if the list is empty, because the next line reads its first element.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].Directory);
  EXPECT_EQ(ListDirectory(dir, "a.htm")[0].Size, 5);
  // A missing folder gives an empty list, the same answer as a folder without matches.
  EXPECT_TRUE(ListDirectory(dir + "missing\\").empty());
}

TEST(Files, WritesAreAtomic) {
  std::string dir = testenv::FreshDir("files-atomic");
  std::string file = dir + "page.htm";
  ASSERT_TRUE(WriteFileBytes(file, "old"));
  // The length is passed explicitly, because a plain literal would end at its zero byte; the bytes
  // after it must reach the disk unchanged, line end included.
  ASSERT_TRUE(WriteFileBytes(file, std::string("new\0\r\n", 6)));
  EXPECT_EQ(Slurp(file), std::string("new\0\r\n", 6));
  {
    // While this object lives, a write past 100 bytes fails, so the 1000 bytes break off partway.
    // The block ends before the checks, which lifts the limit again.
    FileSizeLimit limit(100);
    EXPECT_FALSE(WriteFileBytes(file, std::string(1000, 'x')));
  }
  EXPECT_EQ(Slurp(file), std::string("new\0\r\n", 6));
  // The failed write left the old content and also removed its temporary file.
  EXPECT_EQ(Names(ListDirectory(dir)), std::vector<std::string>{"page.htm"});
  // A write does not create the missing parent folder.
  EXPECT_FALSE(WriteFileBytes(dir + "missing\\page.htm", "x"));
  EXPECT_EQ(FileSizeOf(file), 6);
  EXPECT_EQ(FileSizeOf(dir + "missing.htm"), -1);
}

// A write killed before its rename leaves files::kTemporaryPrefix and six letters or digits
// beside the file. Only such files go, and none that a running write still holds (it keeps its
// file locked).
TEST(Files, LastRoadsStaleTemporariesOfKilledWritesAreRemoved) {
  const std::string dir = testenv::FreshDir("files-stale");
  const std::string native = files::ToNative(dir);
  // The target lies in another folder, so a removal that followed the link would be noticed
  // without disturbing the other cases.
  const std::string victim = files::ToNative(testenv::FreshDir("files-stale-victim")) + "/v";
  std::ofstream(victim) << "victim";
  const std::string prefix(files::kTemporaryPrefix);
  const auto make = [&](const std::string& name) { std::ofstream(native + "/" + name) << "x"; };
  struct Case {
    std::string name;
    bool removed;
  };
  // The first two names fit the pattern and must go. The next five fail it by length (five or
  // seven characters after the prefix), by a dash, or by a damaged prefix. The last three have a
  // fitting name but stay for what they are: a locked file, a symbolic link and a folder.
  const Case cases[] = {{prefix + "Ab12Cd", true},  {prefix + "000000", true},
                        {prefix + "Ab12C", false},  {prefix + "Ab12Cde", false},
                        {prefix + "Ab-2Cd", false}, {prefix.substr(1) + "Ab12Cd", false},
                        {".bpAb12Cd", false},       {prefix + "Held01", false},
                        {prefix + "Link01", false}, {prefix + "Dir001", false}};
  // Makes every case a plain file first; the link and the folder then take the place of theirs.
  for (const Case& c : cases) make(c.name);
  std::filesystem::remove(native + "/" + prefix + "Link01");
  ASSERT_EQ(symlink(victim.c_str(), (native + "/" + prefix + "Link01").c_str()), 0);
  std::filesystem::remove(native + "/" + prefix + "Dir001");
  std::filesystem::create_directory(native + "/" + prefix + "Dir001");
  const int held = open((native + "/" + prefix + "Held01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file, not to the process, so an attempt through a second open
  // conflicts with it even here. That lets one process play both the running write and the
  // cleanup.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  ASSERT_TRUE(WriteFileBytes(dir + "page.htm", "page"));

  // The argument names the file being written, and the cleanup searches the folder that holds it.
  // The lock has to last until this call returns, hence the close only afterwards.
  files::RemoveStaleTemporaries(dir + "page.htm");
  close(held);
  // symlink_status looks at the entry itself and does not follow it, so the link is judged by its
  // own presence and not by its target's.
  for (const Case& c : cases)
    EXPECT_EQ(std::filesystem::symlink_status(native + "/" + c.name).type() ==
                  std::filesystem::file_type::not_found,
              c.removed)
        << c.name;
  EXPECT_EQ(Slurp(files::FromNative(victim)), "victim");
  EXPECT_EQ(Slurp(dir + "page.htm"), "page");
}

TEST(Files, RewritesKeepTheModeFollowLinksAndRefuseReadOnlyFiles) {
  const std::string dir = testenv::FreshDir("files-rewrite");
  const std::string native = files::ToNative(dir);
  ASSERT_TRUE(WriteFileBytes(dir + "run.pl", "old"));
  // An unusual mode, so that a rewrite which put a new file with default permissions in place
  // would be caught below.
  ASSERT_EQ(chmod((native + "run.pl").c_str(), 0750), 0);
  ASSERT_TRUE(RewriteFileBytes(dir + "run.pl", std::string("new\0\n", 5)));
  EXPECT_EQ(Slurp(dir + "run.pl"), std::string("new\0\n", 5));
  struct stat info {};
  ASSERT_EQ(stat((native + "run.pl").c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions together with the setuid, setgid
  // and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0750u);

  // A link keeps pointing at its file, which takes the bytes.
  ASSERT_EQ(symlink("run.pl", (native + "link.pl").c_str()), 0);
  ASSERT_TRUE(RewriteFileBytes(dir + "link.pl", "linked"));
  EXPECT_EQ(Slurp(dir + "run.pl"), "linked");
  // lstat describes the link itself. If the rewrite had renamed a new file over the link, this
  // would report a regular file and run.pl would still hold its former bytes.
  ASSERT_EQ(lstat((native + "link.pl").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));

  // Refused and untouched: a read-only file, a missing one, a write that fails.
  ASSERT_TRUE(WriteFileBytes(dir + "ro.htm", "keep"));
  ASSERT_EQ(chmod((native + "ro.htm").c_str(), 0444), 0);
  EXPECT_FALSE(RewriteFileBytes(dir + "ro.htm", "x"));
  EXPECT_EQ(Slurp(dir + "ro.htm"), "keep");
  // Unlike WriteFileBytes, a rewrite needs an existing file and creates none.
  EXPECT_FALSE(RewriteFileBytes(dir + "missing.htm", "x"));
  EXPECT_FALSE(FileExists(dir + "missing.htm"));
  {
    FileSizeLimit limit(100);
    EXPECT_FALSE(RewriteFileBytes(dir + "run.pl", std::string(1000, 'x')));
  }
  EXPECT_EQ(Slurp(dir + "run.pl"), "linked");
  // No temporary file is left behind.
  EXPECT_EQ(Names(ListDirectory(dir)), (std::vector<std::string>{"link.pl", "ro.htm", "run.pl"}));
  chmod((native + "ro.htm").c_str(), 0644);
}

TEST(Files, ExistsByAttributesForFilesAndFolders) {
  const std::string dir = testenv::FreshDir("attrs");
  ASSERT_TRUE(WriteFileBytes(dir + "a.txt", "x"));
  EXPECT_TRUE(FileExistsByAttributes(dir + "a.txt"));
  // Folders count here, even with a trailing backslash, whereas FileExists accepts files alone.
  EXPECT_TRUE(FileExistsByAttributes(dir));
  EXPECT_FALSE(FileExistsByAttributes(dir + "b.txt"));
  EXPECT_FALSE(FileExistsByAttributes(""));
}

// Both whole-file readers: into a string, and into a block of their own.
TEST(Files, ReadsWholeFiles) {
  const std::string dir = testenv::FreshDir("files-read");
  std::string large(3u << 20, '\0');
  // The second term makes neighbouring blocks differ. Since 7 * 4096 is a multiple of 256, the
  // first term alone would repeat in every 4096 bytes; with it byte 0 is 0 and byte 4096 is 1, so
  // a block read twice or out of place shows up.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = char(i * 7 + i / 4096);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.bin", std::string("a\0\r\nb", 5)}, {"empty.txt", ""}, {"large.bin", large}};
  for (const auto& [name, content] : cases) {
    ASSERT_TRUE(WriteFileBytes(dir + name, content));
    // Filled beforehand so that reading the empty file has to clear the string, not just succeed.
    std::string bytes = "unchanged";
    ASSERT_TRUE(ReadFileBytes(dir + name, bytes)) << name;
    EXPECT_EQ(bytes, content) << name;
    TFileBytes file;
    ASSERT_TRUE(file.Read(dir + name)) << name;
    EXPECT_EQ(file.View(), content) << name;
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir + "A.BIN", bytes));
  EXPECT_EQ(bytes, std::string("a\0\r\nb", 5));
  // Set again to show that neither failed read below, of a missing file or of a folder, touches
  // the caller's string.
  bytes = "unchanged";
  EXPECT_FALSE(ReadFileBytes(dir + "missing.txt", bytes));
  EXPECT_FALSE(ReadFileBytes(dir, bytes));
  EXPECT_EQ(bytes, "unchanged");
  TFileBytes file;
  EXPECT_FALSE(file.Read(dir + "missing.txt"));
  EXPECT_FALSE(file.Read(dir));
  // A file that tells no size is read to its end, also past the first block.
  ASSERT_TRUE(ReadFileBytes(files::FromNative("/proc/self/status"), bytes));
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
  EXPECT_EQ(bytes.back(), '\n');
  // Files under /proc report a size of zero, so a reader that trusted the size would return
  // nothing. The closing line end checked below indicates that the text was not cut in the middle
  // of a line.
  ASSERT_TRUE(file.Read(files::FromNative("/proc/self/maps")));
  EXPECT_GT(file.View().size(), 4096u);
  EXPECT_EQ(file.View().back(), '\n');
}

TEST(Files, CopiesRenamesAndDeletes) {
  std::string dir = testenv::FreshDir("files-ops");
  ASSERT_TRUE(WriteFileBytes(dir + "a.txt", "a"));
  ASSERT_TRUE(WriteFileBytes(dir + "b.txt", "b"));
  // With the last argument true an existing target makes the copy fail and keeps its content.
  EXPECT_FALSE(CopyFile(dir + "a.txt", dir + "b.txt", true));
  EXPECT_TRUE(CopyFile(dir + "a.txt", dir + "b.txt", false));  // replaces b.txt
  EXPECT_EQ(Slurp(dir + "b.txt"), "a");
  ASSERT_TRUE(WriteFileBytes(dir + "b.txt", "b"));
  // A name in another letter case is another file.
  EXPECT_TRUE(CopyFile(dir + "a.txt", dir + "B.TXT", true));
  EXPECT_EQ(Slurp(dir + "b.txt"), "b");
  EXPECT_EQ(Slurp(dir + "B.TXT"), "a");
  EXPECT_FALSE(RenameFile(dir + "a.txt", dir + "B.TXT"));  // another file has that name
  EXPECT_TRUE(DeleteFile(dir + "B.TXT"));
  // Lookup ignores letter case, so the new name also finds the source itself; that must not count
  // as a name already taken.
  EXPECT_TRUE(RenameFile(dir + "a.txt", dir + "A.TXT"));  // only the letter case changes
  EXPECT_EQ(Names(ListDirectory(dir)), (std::vector<std::string>{"A.TXT", "b.txt"}));
  // The file is now called "A.TXT", so the source is found by the lookup that ignores case.
  EXPECT_TRUE(RenameFile(dir + "a.txt", dir + "c.txt"));
  EXPECT_EQ(Slurp(dir + "C.txt"), "a");
  ASSERT_TRUE(CreateDir(dir + "sub"));
  // DeleteFile refuses a folder, which RemoveDir then removes below under another letter case.
  EXPECT_FALSE(DeleteFile(dir + "sub"));
  EXPECT_TRUE(DeleteFile(dir + "c.txt"));
  EXPECT_FALSE(FileExists(dir + "c.txt"));
  EXPECT_FALSE(DeleteFile(dir + "c.txt"));
  EXPECT_TRUE(RemoveDir(dir + "SUB"));
  EXPECT_FALSE(FileExists(""));
  TDateTime age = 0;
  // Setting the date by one spelling and reading it by another shows that both calls resolve to
  // the same file.
  ASSERT_TRUE(SetFileAge(dir + "b.txt", EncodeDate(2020, 2, 29) + EncodeTime(13, 5, 7)));
  ASSERT_TRUE(FileAgeOf(dir + "B.txt", age));
  EXPECT_NEAR(age, EncodeDate(2020, 2, 29) + EncodeTime(13, 5, 7), 1.0 / 86400);
}

}  // namespace
