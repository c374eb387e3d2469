/*
 * Answers requests by calling SANE and sending reply frames, while a page is read on a separate
 * thread. Requests other than a cancel first join that thread, so apart from a cancel the device
 * is used from one thread at a time. A scan sends a Frame followed by its Data, repeated for pages
 * of several frames, and ends with Done. `scanning_` and `cancelled_` are atomic because both
 * threads touch them.
 */
#include "platform/twain/helper/sanesession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace twain {

namespace {

// A fixed word counts in units of 1/65536: 98304 gives "1.5", while the same word in an integer
// option gives "98304".
std::string WordText(const SANE_Option_Descriptor& d, SANE_Word word) {
  char text[32];
  if (d.type == SANE_TYPE_FIXED)
    std::snprintf(text, sizeof text, "%g", SANE_UNFIX(word));
  else
    std::snprintf(text, sizeof text, "%d", int(word));
  return text;
}

}  // namespace

// A running scan is cancelled first, or the join could wait for the whole page. The handle is
// closed after the reader is gone, and SANE's exit comes last, and only after an init that
// succeeded.
TSaneSession::~TSaneSession() {
  if (scanning_) {
    cancelled_ = true;
    CancelBackend();
  }
  JoinReader();
  if (handle_) sane_.close(handle_);
  if (initialized_) sane_.exit();
}

void TSaneSession::Handle(TSaneOp op, const std::string& fields) {
  // Goes ahead of the join: a cancel has to reach SANE while the reader is still inside a read.
  if (op == TSaneOp::Cancel) return Cancel();
  // A request that arrives during a page waits here until the reader has sent its Done.
  JoinReader();
  TFrameReader in(fields);
  switch (op) {
    case TSaneOp::Init: {
      const SANE_Status status = sane_.init(nullptr, nullptr);
      initialized_ = status == SANE_STATUS_GOOD;
      return SendStatus(status);
    }
    case TSaneOp::Devices:
      return SendDevices();
    case TSaneOp::Open: {
      // The exchange clears the handle before the new open, so the closed one is not kept if that
      // open fails.
      if (handle_) sane_.close(std::exchange(handle_, nullptr));
      return SendStatus(sane_.open(in.Text().c_str(), &handle_));
    }
    case TSaneOp::Describe:
      return SendOption(in.Text());
    case TSaneOp::Get:
      return SendValue(in.Text());
    case TSaneOp::Set: {
      // Read in a statement of its own: the name precedes the value in the frame, and the order in
      // which call arguments are evaluated is unspecified.
      const std::string name = in.Text();
      return SendStatus(SetValue(name, in.Text()));
    }
    case TSaneOp::Parameters:
      return SendExpected();
    case TSaneOp::Start:
      return SendStatus(handle_ ? sane_.start(handle_) : SANE_STATUS_INVAL);
    case TSaneOp::Scan:
      return StartScan(in.Int() != 0);
    default:
      return;
  }
}

void TSaneSession::SendStatus(SANE_Status status) {
  send_(TFrameWriter(TSaneOp::Status).Int(status).Text(sane_.strstatus(status)).Bytes());
}

void TSaneSession::SendDevices() {
  const SANE_Device** devices = nullptr;
  std::vector<const SANE_Device*> found;
  // SANE_FALSE asks for more than the local devices. The list ends with a null pointer, and a
  // failed call is sent as a list of 0 devices.
  if (sane_.get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD)
    for (; devices && *devices; ++devices) found.push_back(*devices);
  TFrameWriter out(TSaneOp::DeviceList);
  out.Int(int64_t(found.size()));
  for (const SANE_Device* d : found) out.Text(d->name).Text(d->vendor).Text(d->model);
  send_(out.Bytes());
}

// Option 0 holds SANE's option count, so the search starts at 1 and ends at the first null
// descriptor. It runs anew for each request, since setting one option can make others active or
// inactive.
const SANE_Option_Descriptor* TSaneSession::Option(const std::string& name, int& index) const {
  if (!handle_) return nullptr;
  for (int i = 1;; ++i) {
    const SANE_Option_Descriptor* d = sane_.get_option_descriptor(handle_, i);
    if (!d) return nullptr;
    if (d->name && name == d->name && SANE_OPTION_IS_ACTIVE(d->cap)) {
      index = i;
      return d;
    }
  }
}

void TSaneSession::SendOption(const std::string& name) {
  int index = 0;
  const SANE_Option_Descriptor* d = Option(name, index);
  TFrameWriter out(TSaneOp::Option);
  // A 0 here ends the frame: no such active option. The other fields follow only a 1.
  out.Int(d != nullptr);
  if (d) {
    const bool range = d->constraint_type == SANE_CONSTRAINT_RANGE;
    out.Int(d->type).Int(d->cap).Int(d->constraint_type);
    // The bounds go out as raw words, even for fixed options; the receiver converts them by the
    // type sent before.
    out.Int(range ? d->constraint.range->min : 0).Int(range ? d->constraint.range->max : 0);
    std::vector<std::string> choices;
    if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
      for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) choices.push_back(*s);
    // The first word is the count: {3, 75, 150, 300} gives the choices "75", "150" and "300".
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST)
      for (int i = 1; i <= d->constraint.word_list[0]; ++i)
        choices.push_back(WordText(*d, d->constraint.word_list[i]));
    out.Int(int64_t(choices.size()));
    for (const std::string& choice : choices) out.Text(choice);
  }
  send_(out.Bytes());
}

void TSaneSession::SendValue(const std::string& name) {
  int index = 0;
  const SANE_Option_Descriptor* d = Option(name, index);
  std::string text;
  if (d && d->size > 0) {
    // The extra zero byte keeps a string terminated even when the backend fills the whole size.
    std::vector<char> buffer(size_t(d->size) + 1, '\0');
    if (sane_.control_option(handle_, index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) ==
        SANE_STATUS_GOOD) {
      SANE_Word word;
      std::memcpy(&word, buffer.data(), sizeof word);
      text = d->type == SANE_TYPE_STRING ? std::string(buffer.data()) : WordText(*d, word);
    }
  }
  send_(TFrameWriter(TSaneOp::Value).Text(text).Bytes());
}

SANE_Status TSaneSession::SetValue(const std::string& name, const std::string& value) {
  int index = 0;
  const SANE_Option_Descriptor* d = Option(name, index);
  if (!d || !SANE_OPTION_IS_SETTABLE(d->cap)) return SANE_STATUS_INVAL;
  std::vector<char> buffer(std::max<size_t>(size_t(d->size), sizeof(SANE_Word)), '\0');
  if (d->type == SANE_TYPE_STRING) {
    // The buffer is zero-filled and the copy stops one byte short of the size, so the string stays
    // terminated: with size 5, "Lineart" becomes "Line".
    std::memcpy(buffer.data(), value.data(), std::min<size_t>(value.size(), size_t(d->size) - 1));
  } else {
    // The reverse of WordText: "1.5" becomes 98304 for a fixed option. Text that doesn't begin
    // with a number gives 0.
    const SANE_Word word = d->type == SANE_TYPE_FIXED
                               ? SANE_FIX(std::strtod(value.c_str(), nullptr))
                               : SANE_Word(std::strtol(value.c_str(), nullptr, 10));
    std::memcpy(buffer.data(), &word, sizeof word);
  }
  return sane_.control_option(handle_, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
}

// SANE gives a negative line count when the height isn't known in advance; that and a failure are
// sent as -1. The cast before the multiplication keeps the product in 64 bits: 3300 lines of 7650
// bytes are 25245000.
void TSaneSession::SendExpected() {
  SANE_Parameters p;
  const bool known =
      handle_ && sane_.get_parameters(handle_, &p) == SANE_STATUS_GOOD && p.lines >= 0;
  send_(TFrameWriter(TSaneOp::Expected)
            .Int(known ? int64_t(p.lines) * p.bytes_per_line : -1)
            .Bytes());
}

void TSaneSession::StartScan(bool started) {
  if (!handle_) {
    send_(TFrameWriter(TSaneOp::Done)
              .Int(SANE_STATUS_INVAL)
              .Text(sane_.strstatus(SANE_STATUS_INVAL))
              .Bytes());
    return;
  }
  // Both flags are set before the thread exists. Set later, they could hide the scan from a cancel
  // or wipe out one that had just come.
  scanning_ = true;
  cancelled_ = false;
  // Assigning to a thread that is still joinable would terminate the process; Handle has joined
  // the previous reader.
  reader_ = std::thread([this, started] {
    const SANE_Status status = ScanPage(started);
    scanning_ = false;
    send_(TFrameWriter(TSaneOp::Done).Int(status).Text(sane_.strstatus(status)).Bytes());
  });
}

// A page is one frame, or several when the colours come in separate passes, and each frame needs
// its own start. `started` covers just the first, which a Start request has already begun.
SANE_Status TSaneSession::ScanPage(bool started) {
  for (;;) {
    SANE_Status status = started ? SANE_STATUS_GOOD : Start();
    if (status != SANE_STATUS_GOOD) return status;
    started = false;
    SANE_Parameters p;
    if ((status = sane_.get_parameters(handle_, &p)) != SANE_STATUS_GOOD) return status;
    send_(TFrameWriter(TSaneOp::Frame)
              .Int(p.format)
              .Int(p.depth)
              .Int(p.pixels_per_line)
              .Int(p.bytes_per_line)
              .Bytes());
    SANE_Byte buffer[32768];
    for (;;) {
      SANE_Int length = 0;
      status = sane_.read(handle_, buffer, sizeof buffer, &length);
      // EOF ends a frame, not the page; `last_frame` below decides whether another start follows.
      if (status == SANE_STATUS_EOF) break;
      if (status != SANE_STATUS_GOOD) return status;
      if (length > 0)
        send_(TFrameWriter(TSaneOp::Data)
                  .Text(std::string_view(reinterpret_cast<const char*>(buffer), size_t(length)))
                  .Bytes());
    }
    if (p.last_frame) return SANE_STATUS_GOOD;
  }
}

// A cancel may come before the reader starts the scan or while it does.
SANE_Status TSaneSession::Start() {
  if (cancelled_) return SANE_STATUS_CANCELLED;
  const SANE_Status status = sane_.start(handle_);
  // Cancel sets the flag before it calls the backend, so a cancel that came too early to stop this
  // start is seen here and repeated.
  if (!cancelled_) return status;
  CancelBackend();
  return SANE_STATUS_CANCELLED;
}

// While a scan runs the reader ends it with SANE's cancelled status; its Done follows.
void TSaneSession::Cancel() {
  cancelled_ = true;
  if (handle_) CancelBackend();
  // The reader may have finished its page but not yet sent Done; joining it puts Done ahead of
  // Cancelled.
  if (!scanning_) JoinReader();
  send_(TFrameWriter(TSaneOp::Cancelled).Bytes());
}

// The request's cancel and the reader's, after a start the request met, may come at once: a
// backend's cancel stops and joins its own reading thread, which must not happen twice at once.
void TSaneSession::CancelBackend() {
  const std::lock_guard lock(cancelling_);
  sane_.cancel(handle_);
}

void TSaneSession::JoinReader() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace twain
