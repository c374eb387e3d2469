#include "platform/twain/sanedevice.h"

#include <cstring>

namespace twain {

namespace {

TFrameKind KindOf(SANE_Frame frame) {
  switch (frame) {
    case SANE_FRAME_RGB: return TFrameKind::Rgb;
    case SANE_FRAME_RED: return TFrameKind::Red;
    case SANE_FRAME_GREEN: return TFrameKind::Green;
    case SANE_FRAME_BLUE: return TFrameKind::Blue;
    default: return TFrameKind::Gray;
  }
}

QString WordText(const SANE_Option_Descriptor& d, SANE_Word word) {
  return d.type == SANE_TYPE_FIXED ? QString::number(SANE_UNFIX(word)) : QString::number(word);
}

}  // namespace

const SANE_Option_Descriptor* TSaneDevice::Option(const char* name, int* index) const {
  for (int i = 1;; ++i) {
    const SANE_Option_Descriptor* d = sane_.get_option_descriptor(handle_, i);
    if (!d) return nullptr;
    if (d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap)) {
      if (index) *index = i;
      return d;
    }
  }
}

QString TSaneDevice::Value(const char* name) const {
  int index = 0;
  const SANE_Option_Descriptor* d = Option(name, &index);
  if (!d || d->size <= 0) return {};
  QByteArray buffer(d->size, '\0');
  if (sane_.control_option(handle_, index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) !=
      SANE_STATUS_GOOD)
    return {};
  if (d->type == SANE_TYPE_STRING) return QString::fromUtf8(buffer.constData());
  SANE_Word word;
  std::memcpy(&word, buffer.constData(), sizeof word);
  return WordText(*d, word);
}

bool TSaneDevice::SetValue(const char* name, const QString& value) {
  int index = 0;
  const SANE_Option_Descriptor* d = Option(name, &index);
  if (!d || !SANE_OPTION_IS_SETTABLE(d->cap)) return false;
  QByteArray buffer(std::max<int>(d->size, sizeof(SANE_Word)), '\0');
  if (d->type == SANE_TYPE_STRING) {
    const QByteArray text = value.toUtf8().left(d->size - 1);
    std::memcpy(buffer.data(), text.constData(), size_t(text.size()));
  } else {
    const SANE_Word word =
        d->type == SANE_TYPE_FIXED ? SANE_FIX(value.toDouble()) : SANE_Word(value.toInt());
    std::memcpy(buffer.data(), &word, sizeof word);
  }
  return sane_.control_option(handle_, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) ==
         SANE_STATUS_GOOD;
}

QStringList TSaneDevice::Choices(const char* name) const {
  const SANE_Option_Descriptor* d = Option(name);
  QStringList choices;
  if (!d) return choices;
  if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
    for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) choices << *s;
  if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST)
    for (int i = 1; i <= d->constraint.word_list[0]; ++i)
      choices << WordText(*d, d->constraint.word_list[i]);
  return choices;
}

qint64 TSaneDevice::ExpectedBytes() const {
  SANE_Parameters p;
  if (sane_.get_parameters(handle_, &p) != SANE_STATUS_GOOD || p.lines < 0) return -1;
  return qint64(p.lines) * p.bytes_per_line;
}

TScanOutcome TSaneDevice::ScanPage(bool started, std::atomic<qint64>& done) const {
  TScanOutcome outcome;
  for (;;) {
    if (!started && (outcome.status = sane_.start(handle_)) != SANE_STATUS_GOOD) return outcome;
    started = false;
    SANE_Parameters p;
    if ((outcome.status = sane_.get_parameters(handle_, &p)) != SANE_STATUS_GOOD) return outcome;
    TScanFrame frame{KindOf(p.format), p.depth, p.pixels_per_line, p.bytes_per_line, {}};
    SANE_Byte buffer[32768];
    for (;;) {
      SANE_Int length = 0;
      const SANE_Status status = sane_.read(handle_, buffer, sizeof buffer, &length);
      if (status == SANE_STATUS_EOF) break;
      if (status != SANE_STATUS_GOOD) {
        outcome.status = status;
        return outcome;
      }
      frame.data.append(reinterpret_cast<const char*>(buffer), length);
      done += length;
    }
    outcome.frames.push_back(std::move(frame));
    if (p.last_frame) return outcome;
  }
}

}  // namespace twain
