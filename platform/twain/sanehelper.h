#pragma once
// The scanner helper process as the program sees it: requests go in as frames, replies come back
// as they arrive. A helper that does not answer within its limit is killed and reaped, so a
// driver that hangs never holds up the program.
#include <QObject>
#include <QProcess>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/twain/saneprotocol.h"

namespace twain {

class TSaneHelper : public QObject {
  Q_OBJECT
 public:
  // How long the helper may take to answer a request or to stop.
  static constexpr int kAnswerLimitMs = 5000;

  TSaneHelper();
  ~TSaneHelper() override { Stop(); }
  // Starts a fresh helper; false when the program can't be run.
  bool Start();
  bool Alive() const { return process_.state() != QProcess::NotRunning; }
  // Whether the helper was killed for not answering (rather than ending on its own).
  bool Killed() const { return killed_; }

  void Send(const std::string& frame);
  // Sends a request and waits for the reply of operation `reply`, keeping the windows painted;
  // frames of other operations are dropped. Nothing when the helper ends or, with a limit (-1:
  // none), doesn't answer within it, in which case it is killed.
  std::optional<std::string> Call(const std::string& request, TSaneOp reply,
                                  int limitMs = kAnswerLimitMs);
  // Takes the next frame that came; false when none is waiting.
  bool Next(TSaneOp& op, std::string& fields);
  // Asks the helper to end; one that hasn't ended within the limit is killed.
  void Stop();
  void Kill();

 signals:
  // A frame came or the helper ended.
  void Changed();

 private:
  void Read();
  // Runs events but user input until `done` holds, the helper ends or the limit passes.
  void Await(const std::function<bool()>& done, int limitMs);

  QProcess process_;
  std::string buffer_;
  std::deque<std::pair<TSaneOp, std::string>> frames_;
  bool killed_ = false;
};

// The helper program: "bpx4-sane" beside the program's executable, unless tests name another
// ("" restores it).
QString SaneHelperProgram();
void SetSaneHelperProgram(const QString& path);

}  // namespace twain
