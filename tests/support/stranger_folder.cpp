/*
 * Lets a second user's process create files and links in a folder both can write to. The
 * constructor lays out a base folder with the shared "team" folder inside and starts the helper;
 * Ask then writes a request file into the base and has the helper carry it out through DoRequest.
 * The file carries the request because the helper is a separate process and does not see later
 * changes in this one's memory.
 */
#include "tests/support/stranger_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/files.h"
#include "tests/support/other_user.h"

namespace testenv {

namespace {

// Done by the other user: the request file names what to put where (see StrangerFolder::Ask).
bool DoRequest(const std::string& requestFile) {
  std::ifstream in(requestFile, std::ios::binary);
  std::string kind, name, aim;
  mode_t mode = 0;
  // Three lines come first: kind, native path, then the link's target or the octal mode. For a
  // file, all that follows is its content, newlines included.
  if (!std::getline(in, kind) || !std::getline(in, name) || !std::getline(in, aim)) return false;
  // symlink fails on an existing name, and opening an existing link for writing would write to its
  // target.
  unlink(name.c_str());
  if (kind == "link") return symlink(aim.c_str(), name.c_str()) == 0;
  mode = static_cast<mode_t>(std::stoul(aim, nullptr, 8));
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
    if (!out.flush()) return false;
  }
  // Set explicitly, as the umask cuts the mode of a newly created file.
  return chmod(name.c_str(), mode) == 0;
}

}  // namespace

StrangerFolder::StrangerFolder(const std::string& name) {
  const passwd* other = getpwnam(user_.c_str());
  if (geteuid() != 0) {
    why_ = "a second local user needs root";
    return;
  }
  if (!other) {
    why_ = "no user " + user_;
    return;
  }
  uid_ = other->pw_uid;
  // The process id keeps test programs running side by side apart.
  base_ = "/tmp/bp-stranger-" + std::to_string(getpid()) + "-" + name;
  native_ = base_ + "/team";
  std::error_code error;
  std::filesystem::remove_all(base_, error);
  // mkdir is subject to the umask: with 022, 0777 becomes 0755 and the other user could not write,
  // hence the chmod calls.
  if (mkdir(base_.c_str(), 0755) != 0 || mkdir(native_.c_str(), 0755) != 0 ||
      chmod(base_.c_str(), 0755) != 0 || chmod(native_.c_str(), 0777) != 0) {
    why_ = "no shared folder " + native_;
    return;
  }
  dir_ = files::FromNative(native_) + "\\";
  const std::string request = base_ + "/request";
  other_ = std::make_unique<OtherUser>(user_, std::vector<gid_t>{},
                                       [request](int) { return DoRequest(request); });
  ready_ = other_->Started();
  if (!ready_) why_ = other_->Why();
}

StrangerFolder::~StrangerFolder() {
  // The helper goes first, so that it cannot work in the folder during removal.
  other_.reset();
  std::error_code error;
  if (!base_.empty()) std::filesystem::remove_all(base_, error);
}

bool StrangerFolder::Ask(const std::string& request) {
  {
    std::ofstream out(base_ + "/request", std::ios::binary | std::ios::trunc);
    out << request;
    if (!out.flush()) return false;
  }
  // Readable by the other user even under a strict umask.
  chmod((base_ + "/request").c_str(), 0644);
  return other_ && other_->Run(1);
}

bool StrangerFolder::PlantLink(const std::string& name, const std::string& target) {
  return Ask("link\n" + Native(name) + "\n" + target + "\n");
}

bool StrangerFolder::PutFile(const std::string& name, const std::string& bytes, mode_t mode) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%o", unsigned(mode));
  return Ask("file\n" + Native(name) + "\n" + octal + "\n" + bytes);
}

}  // namespace testenv
