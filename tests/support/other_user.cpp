/*
 * Talks to a forked process over two pipes: one byte with the step number goes out, one byte '1'
 * or '0' comes back. The child changes its user once and then serves steps until the asking pipe
 * closes, which is how the destructor ends it.
 */
#include "tests/support/other_user.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testenv {

std::string BecomeUser(const std::string& user, const std::vector<gid_t>& groups) {
  const passwd* entry = getpwnam(user.c_str());
  if (!entry) return "no user " + user;
  // Groups and group id go first, because after setuid the process has no right to change them.
  if (setgroups(groups.size(), groups.data()) != 0 || setgid(entry->pw_gid) != 0 ||
      setuid(entry->pw_uid) != 0)
    return "cannot become " + user + " (needs root)";
  return "";
}

OtherUser::OtherUser(const std::string& user, const std::vector<gid_t>& groups,
                     std::function<bool(int step)> work) {
  int ask[2], answer[2];
  if (pipe2(ask, O_CLOEXEC) != 0) {
    why_ = "no pipe";
    return;
  }
  if (pipe2(answer, O_CLOEXEC) != 0) {
    close(ask[0]);
    close(ask[1]);
    why_ = "no pipe";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    // The child must drop its own writing end, or its read would never see the end of the pipe.
    close(ask[1]);
    close(answer[0]);
    // A child that could not change its user still answers, with '0' to every step, and never runs
    // the work with the wrong rights.
    const bool became = BecomeUser(user, groups).empty();
    unsigned char step = 0;
    while (read(ask[0], &step, 1) == 1) {
      const char done = became && work(step) ? '1' : '0';
      if (write(answer[1], &done, 1) != 1) break;
    }
    // Leaves without running the exit handlers and static destructors copied from the parent.
    _exit(0);
  }
  close(ask[0]);
  close(answer[1]);
  ask_ = ask[1];
  answer_ = answer[0];
  if (pid_ < 0) why_ = "not forked";
}

OtherUser::~OtherUser() {
  // Closed before the wait, since the child ends only when this pipe does.
  if (ask_ >= 0) close(ask_);
  if (answer_ >= 0) close(answer_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

bool OtherUser::Run(int step) {
  // The step travels as one byte, so it must be 0 to 255; 256 would arrive as 0.
  const unsigned char asked = static_cast<unsigned char>(step);
  if (pid_ <= 0 || write(ask_, &asked, 1) != 1) return false;
  pollfd ready{answer_, POLLIN, 0};
  int polled;
  // A signal restarts the wait with the full 10 seconds.
  while ((polled = poll(&ready, 1, 10000)) < 0 && errno == EINTR) {
  }
  char done = '0';
  return polled == 1 && read(answer_, &done, 1) == 1 && done == '1';
}

}  // namespace testenv
