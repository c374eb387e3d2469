#pragma once
// One section of a stored bar layout: a registry key or an ini file section. The registry form
// ignores the defaults (a missing or mistyped integer throws, a missing string reads as "");
// the ini form never fails and gives the default for what is missing or not a number.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class TbxLayoutSection {
 public:
  virtual ~TbxLayoutSection() = default;

  virtual bool HasValue(std::string_view name) const = 0;
  virtual std::string ReadString(std::string_view name, std::string_view def) const = 0;
  virtual int ReadInteger(std::string_view name, int def) const = 0;
  // The integer stored under the name; none when it is missing or damaged (of another type in
  // the registry form, no number in the ini form). Never fails.
  virtual std::optional<int> ReadNumber(std::string_view name) const = 0;
  virtual bool ReadBool(std::string_view name, bool def) const = 0;
  // The bytes of a binary value; none when it is missing or the form keeps no binary data.
  virtual std::optional<std::string> ReadBinary(std::string_view name) const = 0;
  // A set of flag bits: one byte of binary data in the registry form, an integer in the ini
  // form; the default when missing.
  virtual int ReadFlags(std::string_view name, int def) const = 0;
  // A value that was read but cannot be taken (an ordinal out of its range, bytes that are no
  // bitmap): the registry form fails the read as for a mistyped value, the ini form goes on.
  virtual void Reject(std::string_view name) const = 0;

  virtual void WriteString(std::string_view name, std::string_view value) = 0;
  virtual void WriteInteger(std::string_view name, int value) = 0;
  virtual void WriteBool(std::string_view name, bool value) = 0;
  // The ini form keeps no binary data and writes nothing.
  virtual void WriteBinary(std::string_view name, std::string_view bytes) = 0;
  virtual void WriteFlags(std::string_view name, int value) = 0;
};

// The longest caption a layout gives that a bar or a link may show: the longest path the system
// takes. A longer one was never saved by a bar and would be laid out on every paint.
inline constexpr std::size_t kMaxLayoutCaption = 4095;

// A caption; one longer than kMaxLayoutCaption is rejected and gives the default.
inline std::string ReadCaption(const TbxLayoutSection& section, std::string_view name,
                               std::string_view def) {
  std::string value = section.ReadString(name, def);
  if (value.size() <= kMaxLayoutCaption) return value;
  section.Reject(name);
  return std::string(def);
}

// An ordinal of an enumeration from 0 to `last`; one out of that range is rejected and gives the
// default.
template <class TEnum>
TEnum ReadOrdinal(const TbxLayoutSection& section, std::string_view name, TEnum def, TEnum last) {
  const int value = section.ReadInteger(name, def);
  if (value >= 0 && value <= last) return static_cast<TEnum>(value);
  section.Reject(name);
  return def;
}
