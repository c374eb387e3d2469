/*
 * Runs one step of a test in a new process of the same program, with RunStep playing both sides.
 * In the test program it starts the child with the step number in the environment and a filter for
 * the current test, then reads a pipe until it closes. In the child the test body runs again, and
 * RunStep returns at once for other steps until the number matches; RunAndReply then writes the
 * text and ends the process. Step numbers must therefore be zero or more and differ within a test.
 */
#include "tests/support/fresh_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace freshchild {

namespace {

constexpr const char* kStepVariable = "BP_FRESH_CHILD_STEP";
constexpr int kReplyFd = 3;
// First byte of every reply: a child that ended before the step, or in it, sends none.
constexpr char kReached = '=';

// The step this process was started for; -1 in the test program itself.
int AskedStep() {
  const char* step = std::getenv(kStepVariable);
  return step ? std::atoi(step) : -1;
}

[[noreturn]] void RunAndReply(const std::function<std::string()>& work, const TLimits& limits) {
  // A program the work starts (a test server) must not hold the reply open after this process.
  fcntl(kReplyFd, F_SETFD, FD_CLOEXEC);
  // Stays the reply when setrlimit fails: the work is then skipped rather than run without its
  // limit.
  std::string text = "no limit";
  const rlimit limit{limits.addressSpace, limits.addressSpace};
  if (limits.addressSpace == 0 || setrlimit(RLIMIT_AS, &limit) == 0) text = work();
  text.insert(0, 1, kReached);
  const bool sent = write(kReplyFd, text.data(), text.size()) == ssize_t(text.size());
  // Ends the process here, so neither the rest of the test body nor any exit handlers run.
  _exit(sent ? 0 : 2);
}

std::string CurrentTestFilter() {
  // There is a current test only while one is running, so RunStep must be called from inside a
  // test.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
}

// Reads the child's reply until it closes its end; kills it when the deadline passes first.
std::string ReadReply(int fd, pid_t child, int deadlineSeconds, bool& inTime) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSeconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    // The time left is worked out anew each round, so a slow trickle of output can't extend the
    // deadline. It is checked before poll, which would take a negative timeout as no timeout.
    if (left.count() <= 0 || poll(&ready, 1, int(left.count())) == 0) {
      kill(child, SIGKILL);
      inTime = false;
      return text;
    }
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, std::size_t(n));
  }
}

}  // namespace

std::string RunStep(int step, const std::function<std::string()>& work, const TLimits& limits) {
  const int asked = AskedStep();
  if (asked == step) RunAndReply(work, limits);
  // Keeps the child from starting children of its own. The test body must carry on past this empty
  // text, or the asked step is not reached.
  if (asked >= 0) return "";

  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return "no pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], kReplyFd);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> variables{std::string(kStepVariable) + "=" + std::to_string(step)};
  for (char** v = environ; *v; ++v) variables.emplace_back(*v);
  std::vector<char*> envp;
  // Pointers are taken only once the vector is complete, as its growth could move the strings.
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = CurrentTestFilter();
  char* argv[] = {program.data(), filter.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While this copy of the write end stays open, read can't report the end of the reply, and the
  // wait would last until the deadline.
  close(channel[1]);
  if (spawned != 0) {
    close(channel[0]);
    return "not started";
  }
  bool inTime = true;
  std::string text = ReadReply(channel[0], child, limits.deadlineSeconds, inTime);
  close(channel[0]);
  if (!inTime)
    text = "not done within " + std::to_string(limits.deadlineSeconds) + " seconds";
  else if (text.empty() || text[0] != kReached)
    text = "no reply from the step";
  else
    text.erase(0, 1);
  int status = 0;
  waitpid(child, &status, 0);
  // The raw wait status is added to the text: a step killed at 60 seconds gives "not done within
  // 60 seconds the child stopped with status 9".
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    text += (text.empty() ? "" : " ") + std::string("the child stopped with status ") +
            std::to_string(status);
  return text;
}

}  // namespace freshchild
