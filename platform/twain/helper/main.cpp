// The scanner helper: runs SANE for the program, which talks to it over standard input and
// output and kills it when it stops answering; a driver that hangs or crashes takes only the
// helper with it.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/twain/helper/sanesession.h"

namespace {

void WriteAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(1);  // the program is gone
    done += size_t(n);
  }
}

// Serves requests until the exit request or the end of the input.
void Serve(const twain::TSaneLibrary& sane) {
  using namespace twain;
  std::mutex writing;
  TSaneSession session(sane, [&writing](const std::string& frame) {
    const std::lock_guard lock(writing);
    WriteAll(frame);
  });
  std::string buffer;
  char chunk[65536];
  bool exit = false;
  while (!exit) {
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    TakeFrames(buffer, std::string_view(chunk, size_t(n)),
               [&](TSaneOp op, const std::string& fields) {
                 exit = exit || op == TSaneOp::Exit;
                 if (!exit) session.Handle(op, fields);
               });
  }
}

}  // namespace

int main() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  signal(SIGPIPE, SIG_IGN);
  const auto sane = twain::LoadSaneLibrary();
  if (!sane) return 2;
  Serve(*sane);
  // Without unloading the library: a driver's leftover thread may still run its code.
  _exit(0);
}
