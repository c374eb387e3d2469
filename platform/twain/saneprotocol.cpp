/*
 * Builds and takes apart the length-prefixed messages exchanged with the scanner helper. A writer
 * starts with four placeholder bytes and the operation, appends fields and fills in the length
 * when the bytes are asked for. In the other direction TakeFrame cuts one message off the received
 * bytes, and a reader then consumes its fields in the order they were written.
 */
#include "platform/twain/saneprotocol.h"

namespace twain {

namespace {

void PutNumber(std::string& bytes, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += char((value >> (8 * i)) & 0xFF);
}

uint64_t GetNumber(std::string_view bytes, int size) {
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value |= uint64_t(uint8_t(bytes[size_t(i)])) << (8 * i);
  return value;
}

}  // namespace

TFrameWriter::TFrameWriter(TSaneOp op) : bytes_(4, '\0') { bytes_ += char(op); }

TFrameWriter& TFrameWriter::Int(int64_t value) {
  PutNumber(bytes_, uint64_t(value), 8);
  return *this;
}

TFrameWriter& TFrameWriter::Text(std::string_view text) {
  PutNumber(bytes_, text.size(), 4);
  bytes_ += text;
  return *this;
}

const std::string& TFrameWriter::Bytes() {
  // The length leaves out its own four bytes: an operation with one Int takes 4 + 1 + 8 = 13 bytes
  // and states 9.
  const uint64_t length = bytes_.size() - 4;
  for (int i = 0; i < 4; ++i) bytes_[size_t(i)] = char((length >> (8 * i)) & 0xFF);
  return bytes_;
}

int64_t TFrameReader::Int() {
  if (rest_.size() < 8) {
    ok_ = false;
    return 0;
  }
  const auto value = int64_t(GetNumber(rest_, 8));
  rest_.remove_prefix(8);
  return value;
}

std::string TFrameReader::Text() {
  // The order of the tests matters: the first keeps GetNumber inside the text and the unsigned
  // subtraction from wrapping round.
  if (rest_.size() < 4 || rest_.size() - 4 < GetNumber(rest_, 4)) {
    ok_ = false;
    return {};
  }
  const size_t size = GetNumber(rest_, 4);
  std::string text(rest_.substr(4, size));
  rest_.remove_prefix(4 + size);
  return text;
}

bool TakeFrame(std::string_view& pending, TSaneOp& op, std::string& fields) {
  for (;;) {
    if (pending.size() < 4) return false;
    const uint64_t length = GetNumber(pending, 4);
    // An incomplete frame is left in `pending` untouched, so the caller can try again once more
    // bytes have come.
    if (pending.size() - 4 < length) return false;
    if (length == 0) {  // no operation: skipped
      pending.remove_prefix(4);
      continue;
    }
    op = TSaneOp(uint8_t(pending[4]));
    fields.assign(pending.substr(5, length - 1));
    pending.remove_prefix(4 + length);
    return true;
  }
}

}  // namespace twain
