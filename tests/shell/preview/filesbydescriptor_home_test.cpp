// The home folder is told by its device and inode, not by its path: a page lying directly in it
// reads none of its files also where a bind mount shows the home under another path, and neither
// does a page in a folder above the home shown that way.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/webengine/previewreach.h"

namespace {

namespace fs = std::filesystem;

class FilesByDescriptorPreviewHome : public testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("bp-preview-home-" + std::to_string(getpid()));
    fs::create_directories(base / "users" / "ann" / "site");
    fs::create_directories(base / "mnt" / "home");
    fs::create_directories(base / "mnt" / "users");
    for (const fs::path& file :
         {base / "users" / "ann" / "notes.txt", base / "users" / "ann" / "page.html",
          base / "users" / "page.html", base / "users" / "ann" / "site" / "pic.png",
          base / "users" / "ann" / "site" / "page.html"})
      QFile(QString::fromStdString(file.string())).open(QIODevice::WriteOnly);
  }
  void TearDown() override {
    for (const fs::path& mounted : mounts) umount2(mounted.c_str(), MNT_DETACH);
    std::error_code error;
    fs::remove_all(base, error);
  }
  // Shows from at to, as `mount --bind` does; the reason when it cannot.
  std::string Bind(const fs::path& from, const fs::path& to) {
    if (mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) != 0)
      return std::string("no bind mount: ") + std::strerror(errno);
    mounts.push_back(to);
    return {};
  }
  static QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }
  // Whether a page lying in folder may read the requested file.
  static bool MayRead(const fs::path& folder, const fs::path& requested, const fs::path& home) {
    const auto room = preview::TRoom::OfPage(Q(folder / "page.html"), Q(folder / "page.html"), {},
                                             Q(home));
    if (!room) return false;
    const int fd = room->Open(room->AddressOf(Q(requested)));
    if (fd >= 0) close(fd);
    return fd >= 0;
  }

  fs::path base;
  std::vector<fs::path> mounts;
};

TEST_F(FilesByDescriptorPreviewHome, ABindMountOfTheHomeIsTheHome) {
  const fs::path home = base / "users" / "ann";
  // By the home's own path, as before.
  EXPECT_FALSE(MayRead(home, home / "notes.txt", home));
  EXPECT_TRUE(MayRead(home / "site", home / "site" / "pic.png", home));

  if (const std::string why = Bind(home, base / "mnt" / "home"); !why.empty()) GTEST_SKIP() << why;
  if (const std::string why = Bind(base / "users", base / "mnt" / "users"); !why.empty())
    GTEST_SKIP() << why;
  const fs::path shown = base / "mnt" / "home", above = base / "mnt" / "users";
  struct Case {
    const char* name;
    fs::path folder, requested;
    bool may;
  };
  const Case cases[] = {
      {"a page directly in the home, shown by the mount", shown, shown / "notes.txt", false},
      {"a page in a folder above the home, shown by the mount", above, above / "ann" / "notes.txt",
       false},
      {"a site below the home, shown by the mount", shown / "site", shown / "site" / "pic.png",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MayRead(c.folder, c.requested, home), c.may);
  }
}

}  // namespace
