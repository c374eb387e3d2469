/*
 * Checks the settings registry from both ends: through TRegistry, as the program uses it, and
 * through the store files it leaves on disk. Writes change memory first and reach the files when
 * regstore::SavePending or a batch's Commit runs, so tests save before they read a file.
 * ResetRegistryForTesting then makes the next read start from the files again. The fixture gives
 * each test empty folders and the standard XDG_CONFIG_DIRS, since the stores and that variable are
 * shared by the whole process.
 */
#include "platform/settings/registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/files/files.h"
#include "platform/settings/registrybatch.h"
#include "platform/settings/regstore.h"
#include "platform/text/wintext.h"
#include "tests/platform/file_size_limit.h"
#include "tests/support/test_env.h"

namespace {

// The leading "\" makes this path start at the root, so it opens the same key whatever key is open
// before.
const std::string kBpx4 = "\\Software\\Quorvane\\Brindlepress\\BPX4";

// The path is in the program's form, with "\" between folders. An empty name gives the folder
// itself with a "\" at its end, which some tests use to create it.
std::string UserStore(const std::string& name) {
  return testenv::Win(testenv::Root()) + "\\config\\brindlepress\\registry\\" + name;
}

// Lies below the folder that SetUp puts into XDG_CONFIG_DIRS, so it is the system's copy only
// while that setting stands.
std::string SystemMachineStore() {
  return testenv::Win(testenv::Root()) + "\\etc-xdg\\brindlepress\\registry\\machine.reg";
}

// Every test starts with empty stores and the standard folders.
class Registry : public testing::Test {
 protected:
  // The folders go first and the reset comes last: what is in memory is dropped once the files are
  // gone and the variable is back, so nothing of an earlier test is read again.
  void SetUp() override {
    for (const char* dir : {"/config/brindlepress", "/etc-xdg/brindlepress"})
      QDir(QString::fromStdString(testenv::Root() + dir)).removeRecursively();
    setenv("XDG_CONFIG_DIRS", (testenv::Root() + "/etc-xdg").c_str(), 1);
    ResetRegistryForTesting();
  }
  // Cleans up the same way, because a test may have left XDG_CONFIG_DIRS pointing at a folder of
  // its own.
  void TearDown() override { SetUp(); }

  // The program ends, saving what waits for its quiet time, and starts again.
  static void Restart() {
    // Saving has to come before the reset, which starts again from the files. A TRegistry opened
    // earlier keeps its key across this, so tests may go on reading through it.
    EXPECT_TRUE(regstore::SavePending());
    ResetRegistryForTesting();
  }
  // The user's store with "Path" = "old" in kBpx4, left open in reg; the store file's bytes.
  static std::string StoreWithOldPath(TRegistry& reg) {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failure is
    // reported and the helper still returns what it has read.
    EXPECT_TRUE(reg.OpenKey(kBpx4, true));
    reg.WriteString("Path", "old");
    EXPECT_TRUE(regstore::SavePending());
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(UserStore("user.reg"), bytes));
    return bytes;
  }
  // Points the machine store's system folder below a plain file: nobody can write there.
  void BlockSystemFolder() {
    // A folder cannot be created below a plain file, and this holds even for root, whom permission
    // bits would not stop.
    std::string blocker = testenv::FreshDir("reg-blocked") + "file";
    ASSERT_TRUE(WriteFileBytes(blocker, "x"));
    setenv("XDG_CONFIG_DIRS", (files::ToNative(blocker) + "/sub").c_str(), 1);
  }
};

TEST_F(Registry, ValuesOfEveryTypeSurviveARestart) {
  // The length is given because the first byte is zero, which would otherwise end the string at
  // once. The other bytes include line ends and signs that have a meaning in the store file.
  const std::string binary("\0\r\n\xFF=[]%;\x01", 10);
  // "%41" is there because "%" starts an escape in the store file: if the "%" were not escaped
  // itself, the text would come back as "A". The zero byte is added as a string of its own, as a
  // literal would end at it.
  const std::string text = "Путь "_w + "a=b [x] %41 ;c\r\nline\ttab" + std::string(1, '\0') + "end";
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kBpx4 + "\\Apps", true));
    reg.WriteString("NCPath", "C:\\Program Files\\browser.exe");
    reg.WriteString("Text", text);
    reg.WriteString("Empty", "");
    reg.WriteString("", "default value");
    reg.WriteInteger("BufSz", 8192);
    reg.WriteInteger("Min", INT32_MIN);
    reg.WriteInteger("Max", INT32_MAX);
    reg.WriteBool("Backups", true);
    reg.WriteBool("FastWeb", false);
    reg.WriteBinaryData("FTPSpeed", binary);
    reg.WriteBinaryData("None", "");
  }
  Restart();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(kBpx4 + "\\Apps"));
  EXPECT_EQ(reg.ReadString("NCPath"), "C:\\Program Files\\browser.exe");
  EXPECT_EQ(reg.ReadString("Text"), text);
  EXPECT_EQ(reg.ReadString("Empty"), "");
  EXPECT_TRUE(reg.ValueExists("Empty"));
  EXPECT_EQ(reg.ReadString(""), "default value");
  EXPECT_EQ(reg.ReadInteger("BufSz"), 8192);
  EXPECT_EQ(reg.ReadInteger("Min"), INT32_MIN);
  EXPECT_EQ(reg.ReadInteger("Max"), INT32_MAX);
  EXPECT_TRUE(reg.ReadBool("Backups"));
  EXPECT_FALSE(reg.ReadBool("FastWeb"));
  EXPECT_EQ(reg.ReadBinaryData("FTPSpeed"), binary);
  EXPECT_EQ(reg.ReadBinaryData("None"), "");
  // Names come back in the order of their first writing, with the default value listed under its
  // empty name.
  EXPECT_EQ(reg.GetValueNames(),
            (std::vector<std::string>{"NCPath", "Text", "Empty", "", "BufSz", "Min", "Max",
                                      "Backups", "FastWeb", "FTPSpeed", "None"}));
}

TEST_F(Registry, TheStoreFileIsPlainText) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Q[1]", true));
  reg.WriteString("Path", "C:\\x=y");
  reg.WriteInteger("N", -5);
  reg.WriteBinaryData("B", std::string("\x00\xAB", 2));
  ASSERT_TRUE(regstore::SavePending());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(UserStore("user.reg"), bytes));
  // "[", "]" and "=" mark up the file, so inside names and texts they are written as %5B, %5D and
  // %3D, while "\" stays as it is. Numbers are signed decimals, and bytes are pairs of hex digits.
  EXPECT_EQ(bytes,
            "; Brindlepress settings\n[\\Software\\Q%5B1%5D]\n"
            "Path=sz:C:\\x%3Dy\nN=dword:-5\nB=hex:00AB\n");
}

TEST_F(Registry, NamesMatchIgnoringCaseAndKeepTheirSpelling) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kBpx4 + "\\Rescent", true));
  reg.WriteString("Project0", "a.bpj");
  reg.WriteString("PROJECT0", "b.bpj");  // the same value
  // Opened with create set to false, so success means that the key was found under its other
  // spelling.
  ASSERT_TRUE(reg.OpenKey("\\software\\quorvane\\brindlepress\\bpx4\\rescent", false));
  EXPECT_EQ(reg.ReadString("project0"), "b.bpj");
  // The second write replaced the value but not the name, which keeps the spelling of its first
  // writing.
  EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"Project0"});
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Quorvane\\Brindlepress\\BPX4\\Размер"_w, true));
  ASSERT_TRUE(reg.OpenKey("\\software\\QUORVANE\\brindlepress\\bpx4", false));
  EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string>{"Rescent", "Размер"_w}));
  EXPECT_TRUE(reg.KeyExists("\\SOFTWARE\\quorvane\\BRINDLEPRESS\\BPX4\\РАЗМЕР"_w));
  // Subkeys are listed in name order, ignoring case.
  ASSERT_TRUE(reg.OpenKey("\\Order", true));
  // Created as b, C, a. Sorting by plain bytes would put "C" first, so the expected a, b, C shows
  // that case is ignored.
  for (const char* name : {"b", "C", "a"})
    ASSERT_TRUE(reg.OpenKey("\\Order\\" + std::string(name), true));
  ASSERT_TRUE(reg.OpenKey("\\Order", false));
  EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string>{"a", "b", "C"}));
}

TEST_F(Registry, RelativeAndAbsolutePaths) {
  TRegistry reg;
  EXPECT_EQ(reg.CurrentPath(), "");
  ASSERT_TRUE(reg.OpenKey(kBpx4, true));
  // The current path is given without the leading "\" that opened it.
  EXPECT_EQ(reg.CurrentPath(), "Software\\Quorvane\\Brindlepress\\BPX4");
  ASSERT_TRUE(reg.OpenKey("Size&Pos\\TMainForm", true));  // below the open key
  EXPECT_EQ(reg.CurrentPath(), "Software\\Quorvane\\Brindlepress\\BPX4\\Size&Pos\\TMainForm");
  EXPECT_TRUE(reg.KeyExists(kBpx4 + "\\Size&Pos"));
  // The name is looked for below Size&Pos\TMainForm, the key now open, and there is no second
  // Size&Pos there.
  EXPECT_FALSE(reg.KeyExists("Size&Pos"));                // relative to the open key
  ASSERT_TRUE(reg.OpenKey("\\Software\\Other\\", true));  // from the root; trailing "\" ignored
  EXPECT_EQ(reg.CurrentPath(), "Software\\Other");
  reg.CloseKey();
  EXPECT_TRUE(reg.KeyExists("Software\\Quorvane"));  // no key open: from the root
  // A failed open creates nothing and leaves no key open, as the next two checks show.
  EXPECT_FALSE(reg.OpenKey("Software\\Missing", false));
  EXPECT_FALSE(reg.KeyExists("Software\\Missing"));
  EXPECT_EQ(reg.CurrentPath(), "");
}

TEST_F(Registry, MissingAndMistypedValues) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kBpx4, true));
  reg.WriteInteger("TODMode", 2);
  reg.WriteString("Path", "x");
  // A missing text reads as empty, while a missing number, flag or binary value throws.
  // ValueExists tells a missing text from an empty one.
  EXPECT_EQ(reg.ReadString("Missing"), "");
  EXPECT_FALSE(reg.ValueExists("Missing"));
  // A flag is read from an integer value, and 2 counts as true just as 1 does.
  EXPECT_TRUE(reg.ReadBool("TODMode"));
  EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryError);
  EXPECT_THROW(reg.ReadBool("Missing"), ERegistryError);
  EXPECT_THROW(reg.ReadBinaryData("Missing"), ERegistryError);
  EXPECT_THROW(reg.ReadInteger("Path"), ERegistryError);
  EXPECT_THROW(reg.ReadBinaryData("TODMode"), ERegistryError);
  // Caught by hand to check the message too, which names the value. Reading a number as text
  // throws, although a missing text does not.
  try {
    reg.ReadString("TODMode");
    FAIL();
  } catch (const ERegistryError& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'TODMode'");
  }
  // A value may change its type.
  reg.WriteString("TODMode", "text");
  EXPECT_EQ(reg.ReadString("todmode"), "text");
}

TEST_F(Registry, WritesNeedAKeyOpenForWriting) {
  TRegistry reg;
  EXPECT_THROW(reg.WriteString("a", "b"), ERegistryError);
  ASSERT_TRUE(reg.OpenKey(kBpx4, true));
  reg.WriteString("a", "b");
  // Opening the same key again read-only takes away this object's right to write. Then a write
  // throws, but DeleteValue just returns false.
  ASSERT_TRUE(reg.OpenKeyReadOnly(kBpx4));
  EXPECT_THROW(reg.WriteInteger("a", 1), ERegistryError);
  EXPECT_FALSE(reg.DeleteValue("a"));
  EXPECT_EQ(reg.ReadString("a"), "b");
  EXPECT_FALSE(reg.OpenKeyReadOnly(kBpx4 + "\\Missing"));
}

TEST_F(Registry, DeletesKeysWithTheirSubkeysAndValues) {
  TRegistry reg;
  // Opening a deep path with create set makes the keys on the way too, so Apps exists without
  // being opened itself.
  ASSERT_TRUE(reg.OpenKey(kBpx4 + "\\Apps\\Deep", true));
  ASSERT_TRUE(reg.OpenKey(kBpx4, true));
  reg.WriteString("Keep", "1");
  reg.WriteString("Drop", "2");
  EXPECT_TRUE(reg.DeleteValue("DROP"));
  EXPECT_FALSE(reg.DeleteValue("Drop"));
  EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"Keep"});
  EXPECT_TRUE(reg.DeleteKey("apps"));
  EXPECT_FALSE(reg.KeyExists(kBpx4 + "\\Apps\\Deep"));
  EXPECT_FALSE(reg.DeleteKey("Apps"));
  // The root itself cannot be deleted.
  EXPECT_FALSE(reg.DeleteKey("\\"));
  // The open key itself deleted: writes fail, reads find nothing.
  EXPECT_TRUE(TRegistry().DeleteKey("\\Software"));
  EXPECT_THROW(reg.WriteString("Keep", "1"), ERegistryError);
  EXPECT_FALSE(reg.ValueExists("Keep"));
  // The deletion has to reach the file as well, or the key would be back after the restart.
  Restart();
  EXPECT_FALSE(TRegistry().KeyExists("\\Software"));
}

// The same key and value name go into each root with a different number, so stores that were mixed
// up would show a wrong number when read back.
TEST_F(Registry, EachRootHasItsOwnFile) {
  for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine, RegRoot::ClassesRoot}) {
    TRegistry reg(root);
    ASSERT_TRUE(reg.OpenKey("\\.bpj", true));
    reg.WriteInteger("Root", static_cast<int>(root));
  }
  ASSERT_TRUE(regstore::SavePending());
  EXPECT_TRUE(FileExists(UserStore("user.reg")));
  EXPECT_TRUE(FileExists(UserStore("classes.reg")));
  EXPECT_TRUE(FileExists(SystemMachineStore()));
  EXPECT_FALSE(FileExists(UserStore("machine.reg")));
  ResetRegistryForTesting();
  TRegistry reg;
  for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine, RegRoot::ClassesRoot}) {
    reg.SetRoot(root);
    // Changing the root closes the open key, so a path from the previous root is not carried over.
    EXPECT_EQ(reg.CurrentPath(), "");
    ASSERT_TRUE(reg.OpenKey("\\.BPJ", false));
    EXPECT_EQ(reg.ReadInteger("root"), static_cast<int>(root));
  }
}

TEST_F(Registry, MachineStoreFallsBackToTheUsersFolder) {
  BlockSystemFolder();
  {
    TRegistry reg(RegRoot::LocalMachine);
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Quorvane\\Brindlepress\\BPX4\\Userdata", true));
    reg.WriteBool("Secure", true);
  }
  // The save succeeds although the system folder cannot be written, because the user's folder
  // takes the store instead.
  ASSERT_TRUE(regstore::SavePending());
  EXPECT_TRUE(FileExists(UserStore("machine.reg")));
  // Once there, the user's copy is the one read, even when the system folder is writable again.
  setenv("XDG_CONFIG_DIRS", (testenv::Root() + "/etc-xdg").c_str(), 1);
  ResetRegistryForTesting();
  TRegistry reg(RegRoot::LocalMachine);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Quorvane\\Brindlepress\\BPX4\\Userdata"));
  EXPECT_TRUE(reg.ReadBool("secure"));
  EXPECT_FALSE(FileExists(SystemMachineStore()));
}

// The first folder in the list does not exist and the second holds the store, so the search has to
// go on past a folder without one.
TEST_F(Registry, MachineStoreIsReadFromTheFirstConfigFolderThatHoldsIt) {
  const std::string first = testenv::Root() + "/xdg-first",
                    second = testenv::Root() + "/xdg-second";
  QDir(QString::fromStdString(first)).removeRecursively();
  ASSERT_TRUE(ForceDirectories(testenv::Win(second) + "\\brindlepress\\registry"));
  ASSERT_TRUE(
      WriteFileBytes(testenv::Win(second) + "\\brindlepress\\registry\\machine.reg",
                     "[\\SOFTWARE\\Quorvane\\Brindlepress\\BPX4\\Userdata]\nSecure=dword:1\n"));
  setenv("XDG_CONFIG_DIRS", (first + ":" + second).c_str(), 1);
  ResetRegistryForTesting();
  TRegistry reg(RegRoot::LocalMachine);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\SOFTWARE\\Quorvane\\Brindlepress\\BPX4\\Userdata"));
  EXPECT_TRUE(reg.ReadBool("Secure"));
}

TEST_F(Registry, ADamagedStoreReadsAsEmptyAndIsKept) {
  static const char kGarbage[] = "\x89PNG\r\n\x1A\n\0\0garbage=bad:x\n[\\ok]\nv=dword:1x\n";
  // Built with the array's size less one: this keeps the zero bytes inside and leaves out the one
  // that ends the literal.
  const std::string garbage(kGarbage, sizeof kGarbage - 1);
  ASSERT_TRUE(ForceDirectories(UserStore("")));
  ASSERT_TRUE(WriteFileBytes(UserStore("user.reg"), garbage));
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKey("\\Software", false));
  EXPECT_FALSE(reg.ValueExists("v"));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(UserStore("user.reg"), bytes));
  EXPECT_EQ(bytes, garbage);                            // untouched until the next write
  EXPECT_FALSE(FileExists(UserStore("user.reg.bad")));  // reading writes nothing
  // Creating a key is a change, so the following save has something to write. That is the moment
  // when the damaged file is set aside.
  ASSERT_TRUE(reg.OpenKey("\\Software", true));
  ASSERT_TRUE(regstore::SavePending());
  ASSERT_TRUE(ReadFileBytes(UserStore("user.reg.bad"), bytes));
  EXPECT_EQ(bytes, garbage);  // the damaged file is kept aside

  // Lines that can be read are kept; only the bad ones are dropped.
  ASSERT_TRUE(WriteFileBytes(UserStore("user.reg"), "[\\A]\nok=sz:1\nbroken\nn=dword:\n[\\B]\n"));
  ResetRegistryForTesting();
  ASSERT_TRUE(reg.OpenKey("\\A", false));
  EXPECT_EQ(reg.ReadString("ok"), "1");
  EXPECT_FALSE(reg.ValueExists("n"));
  EXPECT_TRUE(reg.KeyExists("\\B"));
}

TEST_F(Registry, FollowsChangesMadeByAnotherProgram) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kBpx4, true));
  reg.WriteString("Mine", "1");
  ASSERT_TRUE(regstore::SavePending());
  // Written straight to the file, past the store, as another program would do it.
  ASSERT_TRUE(
      WriteFileBytes(UserStore("user.reg"),
                     "[\\Software\\Quorvane\\Brindlepress\\BPX4]\nMine=sz:1\nTheirs=sz:2\n"));
  // The key was not opened again: a read notices by itself that the file has changed.
  EXPECT_EQ(reg.ReadString("Theirs"), "2");
  reg.WriteString("Mine", "3");  // a write keeps what the other program wrote
  // A change not yet saved is made again over what the other program wrote meanwhile.
  ASSERT_TRUE(
      WriteFileBytes(UserStore("user.reg"),
                     "[\\Software\\Quorvane\\Brindlepress\\BPX4]\nMine=sz:1\nTheirs=sz:4\n"));
  EXPECT_EQ(reg.ReadString("Theirs"), "4");
  EXPECT_EQ(reg.ReadString("Mine"), "3");
  // Mine=3 was still waiting in memory, and this save puts it into the file beside Theirs=4.
  Restart();
  EXPECT_EQ(reg.ReadString("Theirs"), "4");
  EXPECT_EQ(reg.ReadString("Mine"), "3");
}

// Inside a batch, reads see the new values while the file stays as it was until Commit. Unlike a
// failed SavePending, a failed Commit throws and gives up its changes.
TEST_F(Registry, ABatchSavesOnceAtItsEndAndReportsAFailedSave) {
  TRegistry reg;
  const std::string before = StoreWithOldPath(reg);
  {
    TRegistryBatch batch;
    reg.WriteString("Path", "new");
    reg.WriteInteger("Count", 2);
    ASSERT_TRUE(reg.OpenKey(kBpx4 + "\\Sub", true));
    reg.WriteBool("On", true);
    std::string during;
    ASSERT_TRUE(ReadFileBytes(UserStore("user.reg"), during));
    EXPECT_EQ(during, before);  // nothing written yet
    EXPECT_TRUE(reg.ReadBool("On"));
    batch.Commit();
  }
  // Reset without saving, so the values read next can only come from what Commit wrote.
  ResetRegistryForTesting();
  ASSERT_TRUE(reg.OpenKey(kBpx4, false));
  EXPECT_EQ(reg.ReadString("Path"), "new");
  EXPECT_EQ(reg.ReadInteger("Count"), 2);
  std::string saved;
  ASSERT_TRUE(ReadFileBytes(UserStore("user.reg"), saved));

  // A save that fails at the end is reported, and memory goes back to the file.
  {
    TRegistryBatch batch;
    reg.WriteString("Path", std::string(100, 'n'));
    // The new text is 97 characters longer than "new", and the limit leaves room for 10 more
    // bytes, so the save cannot fit.
    FileSizeLimit limit(saved.size() + 10);
    EXPECT_THROW(batch.Commit(), ERegistryError);
  }
  EXPECT_EQ(reg.ReadString("Path"), "new");
}

// A save that fails leaves the file as it was and keeps the changes for the next attempt.
TEST_F(Registry, AFailedSaveKeepsTheChangesForTheNextAttempt) {
  TRegistry reg;
  const std::string before = StoreWithOldPath(reg);
  {
    FileSizeLimit limit(before.size() + 10);
    // Replacing "old" by 100 characters adds 97, well over the 10 bytes of room. The long key
    // below makes the file larger still.
    reg.WriteString("Path", std::string(100, 'n'));
    EXPECT_TRUE(reg.OpenKey(kBpx4 + "\\" + std::string(100, 'k'), true));
    EXPECT_FALSE(regstore::SavePending());
  }
  std::string after;
  ASSERT_TRUE(ReadFileBytes(UserStore("user.reg"), after));
  EXPECT_EQ(after, before);
  // The limit ended with its block, so the save inside Restart is the next attempt and it has to
  // succeed. The reset after it proves that the values come from the file.
  Restart();
  ASSERT_TRUE(reg.OpenKey(kBpx4, false));
  EXPECT_EQ(reg.ReadString("Path"), std::string(100, 'n'));
  EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{std::string(100, 'k')});
}

// The settings store's own files only: the temporary files of a write killed before its rename
// are removed at its next write, and the copy of a damaged store replaces a link planted under
// its name instead of writing through it.
class OwnedOnlyRegistry : public Registry {};

// One save has to do three things here: remove the stale temporary, set the damaged store aside
// and write the new one. The files are laid out first because the store is read when the key is
// opened and the clean-up comes with the write.
TEST_F(OwnedOnlyRegistry, KilledWritesTemporariesGoAndAPlantedCopyLinkIsReplaced) {
  ASSERT_TRUE(ForceDirectories(UserStore("")));
  const std::string native = files::ToNative(UserStore(""));
  const std::string stale = native + "/.bpx4-unfinished-Kill01";
  // Shares the start ".bp" with the temporary above but not its full prefix, so a clean-up that
  // matched too widely would delete it.
  const std::string mine = native + "/.bpnotes";  // the user's, of a name like them
  for (const std::string& path : {stale, mine}) std::ofstream(path) << "left";
  const std::string victim = files::ToNative(testenv::FreshDir("reg-victim")) + "/victim";
  std::ofstream(victim) << "victim";
  // The literal is split after \x01 because "d" and "a" are hex digits and would otherwise be read
  // as part of the escape.
  ASSERT_TRUE(WriteFileBytes(UserStore("user.reg"), "\x01" "damaged\n"));
  ASSERT_EQ(symlink(victim.c_str(), (native + "/user.reg.bad").c_str()), 0);

  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software", true));
  reg.WriteString("v", "1");
  ASSERT_TRUE(regstore::SavePending());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(mine));
  // Writing through the link would have put the damaged bytes into this file. Its old content
  // shows that the link itself was replaced.
  EXPECT_EQ(testenv::Slurp(files::FromNative(victim)), "victim");
  EXPECT_FALSE(std::filesystem::is_symlink(native + "/user.reg.bad"));
  EXPECT_EQ(testenv::Slurp(UserStore("user.reg.bad")), "\x01" "damaged\n");
}

}  // namespace
