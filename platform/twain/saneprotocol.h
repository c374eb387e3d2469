#pragma once
// The framed protocol between the program and its scanner helper over the helper's standard input
// and output. A frame is a 32-bit little-endian length, an operation byte and its fields; a field
// is a 64-bit little-endian number or a length-prefixed text.
#include <cstdint>
#include <string>
#include <string_view>

namespace twain {

enum class TSaneOp : uint8_t {
  // Requests.
  Init,        // -> Status
  Devices,     // -> DeviceList: count, then name, vendor, model of each
  Open,        // name -> Status
  Describe,    // option name -> Option: found; type, cap, constraint, min, max, choices
  Get,         // option name -> Value: text ("" when unavailable)
  Set,         // option name, text -> Status
  Parameters,  // -> Expected: bytes of the next frame, -1 when unknown
  Start,       // -> Status
  Scan,        // started -> Frame, Data... (per frame), then Done: status, text
  Cancel,      // -> Cancelled; during a scan the scan's Done follows too
  Exit,        // closes everything and ends the helper
  // Replies.
  Status,  // status, text
  DeviceList,
  Option,
  Value,
  Expected,
  Frame,  // SANE frame, depth, pixels per line, bytes per line
  Data,   // bytes
  Done,
  Cancelled,
};

class TFrameWriter {
 public:
  explicit TFrameWriter(TSaneOp op);
  TFrameWriter& Int(int64_t value);
  TFrameWriter& Text(std::string_view text);
  // The whole frame with its length.
  const std::string& Bytes();

 private:
  std::string bytes_;
};

class TFrameReader {
 public:
  explicit TFrameReader(std::string_view fields) : rest_(fields) {}
  // 0 or "" once the fields run out; Ok() then turns false.
  int64_t Int();
  std::string Text();
  bool Ok() const { return ok_; }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

// Takes the first complete frame off the front of `pending`; false while none is complete.
bool TakeFrame(std::string_view& pending, TSaneOp& op, std::string& fields);

// Adds `bytes` to what came and hands on every complete frame; the rest waits in `buffer`.
template <typename Handle>
void TakeFrames(std::string& buffer, std::string_view bytes, Handle&& handle) {
  buffer += bytes;
  std::string_view pending(buffer);
  TSaneOp op;
  std::string fields;
  while (TakeFrame(pending, op, fields)) handle(op, std::move(fields));
  buffer.erase(0, buffer.size() - pending.size());
}

}  // namespace twain
