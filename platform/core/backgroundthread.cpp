#include "platform/core/backgroundthread.h"

#include <sys/resource.h>
#include <unistd.h>

namespace core {

void RunThisThreadInBackground() {
  // On Linux a thread's id names the thread alone here, not its process.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace core
