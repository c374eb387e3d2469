/*
 * Turns the helper's frames into values for the program. Device calls send one request and wait
 * for its reply, while the scan outcome gathers a page from the frames handed to it. No option is
 * cached, so reading one is a round trip to the helper. Without a reply the calls return a plain
 * failure value, such as an empty string or -1.
 */
#include "platform/twain/sanedevice.h"

namespace twain {

namespace {

TFrameKind KindOf(SANE_Frame frame) {
  switch (frame) {
    case SANE_FRAME_RGB:
      return TFrameKind::Rgb;
    case SANE_FRAME_RED:
      return TFrameKind::Red;
    case SANE_FRAME_GREEN:
      return TFrameKind::Green;
    case SANE_FRAME_BLUE:
      return TFrameKind::Blue;
    // Takes SANE's gray and formats not listed above.
    default:
      return TFrameKind::Gray;
  }
}

std::string Named(TSaneOp op, const char* name) { return TFrameWriter(op).Text(name).Bytes(); }

}  // namespace

void TScanOutcome::Take(TSaneOp op, const std::string& fields) {
  TFrameReader in(fields);
  switch (op) {
    case TSaneOp::Frame: {
      TScanFrame frame;
      frame.kind = KindOf(SANE_Frame(in.Int()));
      frame.depth = int(in.Int());
      frame.pixelsPerLine = int(in.Int());
      frame.bytesPerLine = int(in.Int());
      frames.push_back(std::move(frame));
      return;
    }
    case TSaneOp::Data: {
      const std::string data = in.Text();
      // Data belongs to the latest Frame. Data before the first Frame is not stored but still
      // counts in `bytes`, which adds up over the whole page.
      if (!frames.empty()) frames.back().data.append(data.data(), qsizetype(data.size()));
      bytes += qint64(data.size());
      return;
    }
    case TSaneOp::Done:
      status = SANE_Status(in.Int());
      statusText = in.Text();
      ended = true;
      return;
    default:
      return;
  }
}

std::optional<TSaneOption> TSaneDevice::Option(const char* name) const {
  const auto reply = helper_.Call(Named(TSaneOp::Describe, name), TSaneOp::Option);
  if (!reply) return std::nullopt;
  TFrameReader in(*reply);
  if (!in.Int()) return std::nullopt;
  TSaneOption option;
  option.type = SANE_Value_Type(in.Int());
  option.cap = SANE_Int(in.Int());
  option.constraint = SANE_Constraint_Type(in.Int());
  // Bounds arrive as raw words: 14155776 becomes 216 for a fixed option and stays as it is for the
  // others.
  const auto unfix = [&](int64_t word) {
    return option.type == SANE_TYPE_FIXED ? SANE_UNFIX(SANE_Word(word)) : double(word);
  };
  option.min = unfix(in.Int());
  option.max = unfix(in.Int());
  // The check of the reader stops the loop when the count doesn't match the frame; the option is
  // then dropped as a whole.
  for (int64_t i = in.Int(); i > 0 && in.Ok(); --i)
    option.choices << QString::fromStdString(in.Text());
  if (!in.Ok()) return std::nullopt;
  return option;
}

QString TSaneDevice::Value(const char* name) const {
  const auto reply = helper_.Call(Named(TSaneOp::Get, name), TSaneOp::Value);
  return reply ? QString::fromStdString(TFrameReader(*reply).Text()) : QString();
}

bool TSaneDevice::SetValue(const char* name, const QString& value) {
  const auto reply = helper_.Call(
      TFrameWriter(TSaneOp::Set).Text(name).Text(value.toStdString()).Bytes(), TSaneOp::Status);
  return reply && TFrameReader(*reply).Int() == SANE_STATUS_GOOD;
}

// A missing option and one without a list look the same here: both give an empty list.
QStringList TSaneDevice::Choices(const char* name) const {
  const auto option = Option(name);
  return option ? option->choices : QStringList();
}

SANE_Status TSaneDevice::Start() const {
  const auto reply = helper_.Call(TFrameWriter(TSaneOp::Start).Bytes(), TSaneOp::Status);
  // A lost helper reads as an I/O error, so it can't pass for a successful start.
  return reply ? SANE_Status(TFrameReader(*reply).Int()) : SANE_STATUS_IO_ERROR;
}

bool TSaneDevice::Cancel() const {
  return helper_.Call(TFrameWriter(TSaneOp::Cancel).Bytes(), TSaneOp::Cancelled).has_value();
}

qint64 TSaneDevice::ExpectedBytes() const {
  const auto reply = helper_.Call(TFrameWriter(TSaneOp::Parameters).Bytes(), TSaneOp::Expected);
  return reply ? TFrameReader(*reply).Int() : -1;
}

}  // namespace twain
