// A scanner helper that opens any device, sends the start of a page and then stops answering:
// it hangs on the cancel and on the exit request and ignores SIGTERM, so only a kill ends it.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>

#include "platform/twain/saneprotocol.h"

namespace {

using twain::TFrameWriter;
using twain::TSaneOp;

void Send(const std::string& frame) {
  if (write(STDOUT_FILENO, frame.data(), frame.size()) != ssize_t(frame.size())) _exit(1);
}

void Answer(TSaneOp op) {
  switch (op) {
    case TSaneOp::Init:
    case TSaneOp::Open:
    case TSaneOp::Set:
      return Send(TFrameWriter(TSaneOp::Status).Int(0).Text("Success").Bytes());
    case TSaneOp::Describe:
      return Send(TFrameWriter(TSaneOp::Option).Int(0).Bytes());
    case TSaneOp::Get:
      return Send(TFrameWriter(TSaneOp::Value).Text("").Bytes());
    case TSaneOp::Parameters:
      return Send(TFrameWriter(TSaneOp::Expected).Int(-1).Bytes());
    case TSaneOp::Scan:
      Send(TFrameWriter(TSaneOp::Frame).Int(0).Int(8).Int(4).Int(4).Bytes());
      return Send(TFrameWriter(TSaneOp::Data).Text("abcd").Bytes());
    default:
      for (;;) pause();
  }
}

}  // namespace

int main() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  signal(SIGTERM, SIG_IGN);
  std::string buffer;
  char chunk[4096];
  for (ssize_t n; (n = read(STDIN_FILENO, chunk, sizeof chunk)) > 0;)
    twain::TakeFrames(buffer, std::string_view(chunk, size_t(n)),
                      [](TSaneOp op, const std::string&) { Answer(op); });
  for (;;) pause();
}
