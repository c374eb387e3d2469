#pragma once
// A folder shared with a second real local user ("daemon"), who puts links and files of theirs
// at its names when told, as another person working in the same team folder would. Needs root
// (the other user's process is forked before it becomes that user); without it Ready() is false
// and Why() says why, for GTEST_SKIP. The folder goes when the object does.
#include <sys/types.h>

#include <memory>
#include <string>

namespace testenv {

class OtherUser;

class StrangerFolder {
 public:
  explicit StrangerFolder(const std::string& name);
  ~StrangerFolder();
  StrangerFolder(const StrangerFolder&) = delete;
  StrangerFolder& operator=(const StrangerFolder&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }
  // The shared folder, Windows form with a trailing "\", and a name in it, native.
  const std::string& Dir() const { return dir_; }
  std::string Native(const std::string& name) const { return native_ + "/" + name; }
  // The other user's login name and number.
  const std::string& User() const { return user_; }
  uid_t Uid() const { return uid_; }

  // As the other user, in place of whatever stands at the folder's name: a link to target
  // (native), or a file of theirs holding bytes with the mode given. True when done.
  bool PlantLink(const std::string& name, const std::string& target);
  bool PutFile(const std::string& name, const std::string& bytes, mode_t mode);

 private:
  bool Ask(const std::string& request);

  std::string base_, native_, dir_, why_, user_ = "daemon";
  uid_t uid_ = 0;
  bool ready_ = false;
  std::unique_ptr<OtherUser> other_;
};

}  // namespace testenv
