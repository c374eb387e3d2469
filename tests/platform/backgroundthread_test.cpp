/*
 * Calls the background function in a worker thread and reads nice values by thread id: the worker
 * must end at 19, the calling thread unchanged.
 */
#include "platform/core/backgroundthread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

namespace {

int NiceOf(pid_t thread) {
  errno = 0;
  return getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
}

TEST(BackgroundThread, LowersOnlyTheCallingThread) {
  const int before = NiceOf(gettid());
  int inThread = before;
  std::thread worker([&] {
    core::RunThisThreadInBackground();
    inThread = NiceOf(gettid());
  });
  worker.join();
  EXPECT_EQ(inThread, 19);
  EXPECT_EQ(NiceOf(gettid()), before);
}

}  // namespace
