// The settings store under many changes and with large files: one write per batch of changes,
// and a store of many keys and values, or of a deep key, read and written in time and memory near
// its size.
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>
#include <climits>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/settings/registrybatch.h"
#include "platform/settings/regstore.h"
#include "tests/support/fresh_child.h"
#include "tests/support/sanitized.h"
#include "tests/support/test_env.h"

namespace {

const std::string kBpx4 = "\\Software\\Quorvane\\Brindlepress\\BPX4";

std::string StoreFolder() { return testenv::Root() + "/config/brindlepress/registry"; }

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Counts the store files renamed into place in the store's folder, as every save does.
class SavesSeen {
 public:
  SavesSeen() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    QDir().mkpath(QString::fromStdString(StoreFolder()));
    inotify_add_watch(fd_, StoreFolder().c_str(), IN_MOVED_TO);
  }
  ~SavesSeen() { close(fd_); }
  SavesSeen(const SavesSeen&) = delete;
  SavesSeen& operator=(const SavesSeen&) = delete;

  int Count() {
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && std::string(event->name) == "user.reg") ++count_;
        at += sizeof(inotify_event) + event->len;
      }
    return count_;
  }

 private:
  int fd_;
  int count_ = 0;
};

class BigInput : public testing::Test {
 protected:
  void SetUp() override {
    QDir(QString::fromStdString(testenv::Root() + "/config/brindlepress")).removeRecursively();
    ResetRegistryForTesting();
  }
  void TearDown() override { SetUp(); }

  static std::string Stored() {
    std::string bytes;
    ReadFileBytes(testenv::Win(StoreFolder()) + "\\user.reg", bytes);
    return bytes;
  }
};

TEST_F(BigInput, TheStoreIsWrittenOncePerBatchOfChanges) {
  SavesSeen saves;
  TRegistry reg;
  // What a start does: keys made, values written one by one, each of them a change.
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(reg.OpenKey(kBpx4 + "\\Form" + std::to_string(i), true));
    reg.WriteInteger("Left", i);
    reg.WriteString("Path", "C:\\Sites\\" + std::to_string(i));
  }
  EXPECT_EQ(saves.Count(), 0);
  // Once the changes rest, one write holds them all.
  ASSERT_TRUE(testenv::WaitFor(
      [] { return Stored().find("Path=sz:C:\\Sites\\199\n") != std::string::npos; }));
  EXPECT_EQ(saves.Count(), 1);

  // A batch writes once at its end, with what waited before it.
  reg.WriteInteger("Before", 1);
  {
    TRegistryBatch batch;
    for (int i = 0; i < 100; ++i) reg.WriteInteger("Count", i);
    EXPECT_EQ(saves.Count(), 1);
    batch.Commit();
  }
  EXPECT_EQ(saves.Count(), 2);
  EXPECT_NE(Stored().find("Before=dword:1\nCount=dword:99\n"), std::string::npos);
  // Nothing changed: nothing more is written.
  ASSERT_TRUE(regstore::SavePending());
  reg.WriteInteger("Count", 99);
  ASSERT_TRUE(regstore::SavePending());
  EXPECT_EQ(saves.Count(), 2);
}

// Keys and values in the reverse of their order, as no save writes them: each one found and
// placed by a search through all before it would take hours here.
TEST_F(BigInput, AStoreOfManyKeysAndValuesReadsWhole) {
  constexpr int kCount = 300000;
  std::string keys, values = "[\\Many]\n";
  for (int i = kCount; i-- > 0;) {
    keys += "[\\Keys\\k" + std::to_string(i) + "]\n";
    values += "v" + std::to_string(i) + "=dword:" + std::to_string(i) + "\n";
  }
  regstore::Key root;
  ASSERT_TRUE(regstore::Parse(keys + values, root));
  ASSERT_NE(root.Subkey("KEYS"), nullptr);
  EXPECT_EQ(root.Subkey("keys")->subkeys.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(root.Subkey("keys")->subkeys.begin()->first, "k0");
  regstore::Key* many = root.Subkey("many");
  ASSERT_NE(many, nullptr);
  ASSERT_EQ(many->Values().size(), static_cast<size_t>(kCount));
  EXPECT_EQ(many->Values().front().first, "v" + std::to_string(kCount - 1));
  ASSERT_NE(many->FindValue("V12345"), nullptr);
  EXPECT_EQ(many->FindValue("V12345")->number, 12345);
  // Values keep their places when one goes.
  EXPECT_TRUE(many->RemoveValue("v" + std::to_string(kCount - 2)));
  EXPECT_EQ(many->FindValue("v0")->number, 0);
  EXPECT_EQ(many->Values().back().first, "v0");

  const std::string text = regstore::Serialize(root);
  regstore::Key again;
  ASSERT_TRUE(regstore::Parse(text, again));
  EXPECT_EQ(regstore::Serialize(again), text);
}

// A long value is read and written in runs between the bytes that need escaping: every such byte
// at the start, the end or beside another one keeps its place.
TEST_F(BigInput, ALongValueWithEscapedBytesRoundTrips) {
  std::string value = "%;\n";
  value.append(8u << 20, 'x');
  value += "=[]";
  // Letters of the code page, stored as its bytes ("й" is 0xE9).
  for (unsigned n = 0; n < 4u << 20; ++n) value += "й";
  value += "\x01\x7F";
  value.insert(3u << 20, "\r\n%25");
  regstore::Key root;
  root.AddSubkey("Big").SetValue("Value;%", {regstore::Value::Type::String, value, 0});
  root.AddSubkey("Big").SetValue("Data", {regstore::Value::Type::Binary, value.substr(0, 4096), 0});
  const std::string text = regstore::Serialize(root);
  EXPECT_NE(text.find("\nValue%3B%25=sz:%25%3B%0Axxx"), std::string::npos);
  EXPECT_NE(text.find("xxx%0D%0A%2525xxx"), std::string::npos);
  EXPECT_NE(text.find("xxx%3D%5B%5D\xE9\xE9"), std::string::npos);
  EXPECT_NE(text.find("\xE9\xE9%01%7F\n"), std::string::npos);
  regstore::Key again;
  ASSERT_TRUE(regstore::Parse(text, again));
  ASSERT_NE(again.Subkey("big"), nullptr);
  const regstore::Value* read = again.Subkey("big")->FindValue("value;%");
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(*read == (regstore::Value{regstore::Value::Type::String, value, 0}));
  EXPECT_EQ(again.Subkey("big")->FindValue("data")->bytes, value.substr(0, 4096));
  EXPECT_EQ(regstore::Serialize(again), text);

  // Read from a file's bytes, the long value stays there until asked for and is written back as
  // it stood.
  regstore::Key fromFile;
  ASSERT_TRUE(regstore::Parse(std::make_shared<const std::string>(text), fromFile));
  EXPECT_EQ(regstore::Serialize(fromFile), text);
  const regstore::Value* stored = fromFile.Subkey("big")->FindValue("value;%");
  EXPECT_TRUE(*stored == (regstore::Value{regstore::Value::Type::String, value, 0}));
  EXPECT_EQ(stored->Bytes(), value);
  EXPECT_EQ(regstore::Serialize(fromFile), text);
}

// A long value with a broken escape or hex digit is damage whether it is decoded at once or
// only when asked for.
TEST_F(BigInput, ALongValueThatCannotBeDecodedIsDamage) {
  const std::string lots(1u << 20, 'x');
  for (const std::string& line : {"v=sz:" + lots + "%4", "v=sz:" + lots + "%G1" + lots,
                                  "v=hex:" + std::string(1u << 20, '0') + "0",
                                  "v=hex:" + std::string(1u << 20, '0') + "0x"}) {
    const std::string text = "[\\A]\n" + line + "\n";
    regstore::Key root;
    EXPECT_FALSE(regstore::Parse(text, root)) << line.substr(line.size() - 4);
    EXPECT_FALSE(regstore::Parse(std::make_shared<const std::string>(text), root))
        << line.substr(line.size() - 4);
  }
}

// One key 500 levels deep with names of 20 kB, 10 MB in all, as a damaged or hostile file may
// hold. Written with a line of its whole path for every key on the way, it took gigabytes.
TEST_F(BigInput, LastDataADeepKeyIsReadAndWrittenInTheSizeOfTheFile) {
#ifdef BP_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  constexpr rlim_t kAddressSpace = rlim_t(1) << 30;
  constexpr double kCpuSeconds = 3;
  std::string path;
  for (int level = 0; level < 500; ++level)
    path += "\\" + std::string(20000, char('a' + level % 26));
  const std::string text = "[" + path + "]\nRead=dword:7\n";
  ASSERT_TRUE(ForceDirectories(testenv::Win(StoreFolder())));
  ASSERT_TRUE(WriteFileBytes(testenv::Win(StoreFolder()) + "\\user.reg", text));

  // The store is read, changed and written by a fresh process, whose CPU time counts the work
  // alone and whose address space is limited; it says what went wrong, if anything.
  const std::string result = freshchild::RunStep(
      0,
      [&]() -> std::string {
        const double before = CpuSeconds();
        TRegistry reg;
        if (!reg.OpenKey(path, false) || reg.ReadInteger("Read") != 7) return "not read";
        reg.WriteInteger("Written", 8);
        if (!regstore::SavePending()) return "not written";
        const double used = CpuSeconds() - before;
        if (used > kCpuSeconds) return "took " + std::to_string(used) + " s of CPU";
        const std::string written = Stored();
        if (written.size() > text.size() + 100)
          return "written in " + std::to_string(written.size()) + " bytes";
        regstore::Key root;
        if (!regstore::Parse(written, root)) return "written damaged";
        const regstore::Key* key = regstore::Walk(root, path);
        return key && key->Values().size() == 2 && key->Values().back().second.number == 8
                   ? ""
                   : "the value written was lost";
      },
      {kAddressSpace});
  EXPECT_EQ(result, "");
}

}  // namespace
