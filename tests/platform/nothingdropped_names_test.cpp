// Every disk name has an inside form of its own: a "\" in a name is held as "<5C>", and a "<"
// that would read as such an escape is held apart, so that "a\b" and "a<5C>b" are two files to the
// program as they are to the disk, listed, read, written and deleted each as itself, and stored
// in a project file and read back each as itself.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QString>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "platform/files/files.h"
#include "platform/text/backslashname.h"
#include "platform/text/storedform.h"
#include "tests/support/test_env.h"

namespace {

// A random name of the pieces that escapes are made of, letters beyond ASCII among them.
std::string RandomName(std::mt19937& random) {
  static const char* const kPieces[] = {"\\",  "<5C>", "<5c>", "<3C>", "<3c>", "<",    ">",
                                        "5C>", "3C",   "a",    "Я",    "é",    "<E9>", "."};
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1), length(1, 7);
  std::string name;
  for (size_t n = length(random); n > 0; --n) name += kPieces[piece(random)];
  return name == "." || name == ".." ? name + "a" : name;
}

TEST(NothingDroppedNames, EveryDiskNameHasAnInsideFormOfItsOwn) {
  std::mt19937 random(133'4);
  std::map<std::string, std::string> diskOf;  // inside form -> disk name
  for (int i = 0; i < 20000; ++i) {
    const std::string disk = RandomName(random);
    const std::string inside = files::NameFromDisk(disk);
    SCOPED_TRACE(disk);
    EXPECT_EQ(files::NameToDisk(inside), disk);
    const auto [at, added] = diskOf.emplace(inside, disk);
    EXPECT_TRUE(added || at->second == disk) << "one inside form for " << at->second;
    // Stored in a project file (a name, and a path's last name) and read back as itself.
    EXPECT_EQ(storedform::Name(storedform::PathBytes(inside)), inside);
    EXPECT_EQ(storedform::Name(storedform::PathBytes("site\\" + inside)), "site\\" + inside);
  }
}

TEST(NothingDroppedNames, NamesOnDiskAreListedReadWrittenAndDeletedEachAsItself) {
  const std::string dir = testenv::FreshDir("names-held-apart");
  const std::string native = files::ToNative(dir);
  std::mt19937 random(1334);
  std::set<std::string> names = {"note\\x.txt",   "note<5C>x.txt", "note<5c>x.txt",
                                 "note<3C>x.txt", "note<x.txt",    "price<5C>list.html"};
  while (names.size() < 40) names.insert(RandomName(random));
  for (const std::string& name : names) std::ofstream(native + name) << "bytes of " << name;

  std::set<std::string> listed;
  for (const TSearchRec& entry : ListDirectory(dir)) {
    EXPECT_TRUE(listed.insert(entry.Name).second) << entry.Name;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir + entry.Name, bytes)) << entry.Name;
    EXPECT_EQ(bytes, "bytes of " + files::NameToDisk(entry.Name));
  }
  EXPECT_EQ(listed.size(), names.size());

  // A name reached from the program's form of its path: the open dialog's, a typed one.
  const std::string alone = files::TypedPath(QString::fromStdString(native + "price<5C>list.html"));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(alone, bytes));
  EXPECT_EQ(bytes, "bytes of price<5C>list.html");

  // Writing and deleting one leaves every other as it was.
  const std::string escaped = dir + files::NameFromDisk("note<5C>x.txt");
  ASSERT_TRUE(WriteFileBytes(escaped, "saved"));
  ASSERT_TRUE(RewriteFileBytes(escaped, "replaced"));
  ASSERT_TRUE(DeleteFile(escaped));
  for (const std::string& name : names) {
    std::ifstream file(native + name);
    const std::string left((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(left, name == "note<5C>x.txt" ? "" : "bytes of " + name) << name;
  }
  EXPECT_FALSE(files::SameFileName(escaped, dir + files::NameFromDisk("note\\x.txt")));
}

// Stored project files stay readable: a stored "<5C>" is still a disk name's "\", "<3C>" a "<",
// and a name beyond the code page its letters.
TEST(CharactersAsSeenNames, ABackslashOfADiskNameIsHeldApartFromEveryOtherName) {
  const struct {
    const char *stored, *disk;
  } rows[] = {
      {"a<5C>b.html", "a\\b.html"},
      {"a<3C>5C>b.html", "a<5C>b.html"},
      {"a<3C>b.html", "a<b.html"},
      {"caf<E9>.html", "café.html"},
      {"x<3C>3C>y", "x<3C>y"},
      {"pub<3C>5c>dir", "pub<5c>dir"},
      {"..<5C>..<5C>out", "..\\..\\out"},
  };
  std::set<std::string> insides;
  for (const auto& row : rows) {
    const std::string inside = storedform::Name(row.stored);
    EXPECT_EQ(files::NameToDisk(inside), row.disk) << row.stored;
    EXPECT_EQ(storedform::PathBytes(inside), row.stored) << row.disk;
    EXPECT_TRUE(insides.insert(inside).second) << row.stored;
    // Never a separator of the program's paths, nor of the disk's.
    EXPECT_EQ(inside.find('\\'), std::string::npos) << row.stored;
    EXPECT_EQ(files::ToNative("C:\\site\\" + inside).substr(files::ToNative("C:\\site\\").size()),
              row.disk);
  }
  EXPECT_NE(files::NameFromDisk("a\\b"), files::NameFromDisk("a<5C>b"));
  EXPECT_NE(files::NameFromDisk("a\\b"), files::NameFromDisk("a<5c>b"));
  EXPECT_EQ(files::FromNative("/site/a\\b/c"), "\\site\\a<5C>b\\c");
}

}  // namespace
