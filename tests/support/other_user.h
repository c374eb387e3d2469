#pragma once
// Two real local users at once: a process of another user, forked while this process is still
// root (before it becomes a plain user itself), that does file work each time it is told, as a
// second person working on the same machine would.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testenv {

class OtherUser {
 public:
  // Forks a process that goes on as the named user, with the groups given as its only extra
  // groups, and waits for steps; work runs step n there and says whether it did. Why() tells
  // what went wrong when Started() is false.
  OtherUser(const std::string& user, const std::vector<gid_t>& groups,
            std::function<bool(int step)> work);
  ~OtherUser();  // ends the process and waits for it
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  bool Started() const { return pid_ > 0; }
  const std::string& Why() const { return why_; }
  // Runs the step in the other process: true when its work did it within 10 seconds.
  bool Run(int step);

 private:
  pid_t pid_ = -1;
  int ask_ = -1, answer_ = -1;
  std::string why_;
};

// Drops this process's privileges for good to the named user, with the groups given as its only
// extra groups. What went wrong; "" when nothing.
std::string BecomeUser(const std::string& user, const std::vector<gid_t>& groups);

}  // namespace testenv
