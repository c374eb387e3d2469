/*
 * Runs the helper process and carries frames both ways. Output is cut into frames by Read and
 * queued until Next takes them. Call sends a request and waits in a nested event loop, which
 * Changed wakes whenever output came or the process ended.
 */
#include "platform/twain/sanehelper.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace twain {

namespace {
QString& ProgramForTests() {
  static QString path;
  return path;
}
}  // namespace

QString SaneHelperProgram() {
  const QString& path = ProgramForTests();
  return path.isEmpty() ? QCoreApplication::applicationDirPath() + "/bpx4-sane" : path;
}

void SetSaneHelperProgram(const QString& path) { ProgramForTests() = path; }

TSaneHelper::TSaneHelper() {
  connect(&process_, &QProcess::readyReadStandardOutput, this, &TSaneHelper::Read);
  // Reading at the end as well picks up the last output, and the Changed it emits wakes a wait for
  // the helper to end.
  connect(&process_, &QProcess::finished, this, &TSaneHelper::Read);
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

bool TSaneHelper::Start() {
  // The old helper goes first, so that half a frame of its output can't run into the new one's.
  // `killed_` is reset afterwards because Kill sets it.
  Kill();
  buffer_.clear();
  frames_.clear();
  killed_ = false;
  process_.start(SaneHelperProgram(), {});
  return process_.waitForStarted();
}

void TSaneHelper::Read() {
  const QByteArray bytes = process_.readAllStandardOutput();
  TakeFrames(
      buffer_, std::string_view(bytes.constData(), size_t(bytes.size())),
      [this](TSaneOp op, std::string fields) { frames_.emplace_back(op, std::move(fields)); });
  emit Changed();
}

void TSaneHelper::Send(const std::string& frame) {
  if (Alive()) process_.write(frame.data(), qint64(frame.size()));
}

bool TSaneHelper::Next(TSaneOp& op, std::string& fields) {
  if (frames_.empty()) return false;
  op = frames_.front().first;
  fields = std::move(frames_.front().second);
  frames_.pop_front();
  return true;
}

std::optional<std::string> TSaneHelper::Call(const std::string& request, TSaneOp reply,
                                             int limitMs) {
  std::optional<std::string> answer;
  if (!Alive()) return answer;
  Send(request);
  Await(
      [&] {
        TSaneOp op;
        std::string fields;
        // Stops at the first match, so frames that came after the reply stay queued.
        while (!answer && Next(op, fields))
          if (op == reply) answer = std::move(fields);
        return answer.has_value();
      },
      limitMs);
  return answer;
}

void TSaneHelper::Await(const std::function<bool()>& done, int limitMs) {
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  bool expired = false;
  connect(&limit, &QTimer::timeout, &loop, [&] {
    expired = true;
    loop.quit();
  });
  connect(this, &TSaneHelper::Changed, &loop, &QEventLoop::quit);
  if (limitMs >= 0) limit.start(limitMs);
  while (!done() && Alive() && !expired) loop.exec(QEventLoop::ExcludeUserInputEvents);
  // Asks once more, since the answer may have come just as the limit passed.
  if (expired && !done()) Kill();
}

void TSaneHelper::Stop() {
  if (!Alive()) return;
  Send(TFrameWriter(TSaneOp::Exit).Bytes());
  // The end of its input makes the helper leave its loop too.
  process_.closeWriteChannel();
  Await([this] { return !Alive(); }, kAnswerLimitMs);
}

void TSaneHelper::Kill() {
  // Returning early keeps `killed_` false for a helper that ended on its own.
  if (!Alive()) return;
  killed_ = true;
  process_.kill();
  process_.waitForFinished(-1);
}

}  // namespace twain
