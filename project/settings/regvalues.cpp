/*
 * Reads registry values in two ways: the Or readers swallow a wrong type and give the caller's
 * fallback, while the double readers throw and leave the choice to the caller. A double travels as
 * its raw in-memory bytes, written by WriteDouble and checked for size and finiteness on the way
 * back. ReadDateTime puts a date range check on top of ReadDouble.
 */
#include "project/settings/regvalues.h"

#include <cmath>
#include <cstring>

#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/messagelist.h"
#include "project/settings/storedtext.h"

namespace {

void ReportWrongType(const TRegistry& reg, std::string_view name) {
  AddMessage("Неверный тип значения настроек \\"_w + reg.CurrentPath() + "\\" + std::string(name) +
             "; взято значение по умолчанию."_w);
}

ERegistryError InvalidData(std::string_view name) {
  return ERegistryError("Invalid data type for '" + std::string(name) + "'");
}

}  // namespace

bool ReadBoolOr(const TRegistry& reg, std::string_view name, bool fallback) {
  if (!reg.ValueExists(name)) return fallback;
  try {
    return reg.ReadBool(name);
  } catch (const ERegistryError&) {
    ReportWrongType(reg, name);
    return fallback;
  }
}

std::string ReadStringOr(const TRegistry& reg, std::string_view name, const std::string& fallback) {
  if (!reg.ValueExists(name)) return fallback;
  try {
    return ReadStoreText(reg, name);
  } catch (const ERegistryError&) {
    ReportWrongType(reg, name);
    return fallback;
  }
}

double ReadDouble(const TRegistry& reg, std::string_view name) {
  std::string bytes = reg.ReadBinaryData(name);
  double value = 0;
  // The size is checked before the copy, as memcpy would read past the end of a shorter value.
  if (bytes.size() != sizeof value) throw InvalidData(name);
  std::memcpy(&value, bytes.data(), sizeof value);
  // Eight stored bytes can form a NaN, for which both comparisons in ReadDateTime are false, so it
  // has to be refused here.
  if (!std::isfinite(value)) throw InvalidData(name);
  return value;
}

double ReadDateTime(const TRegistry& reg, std::string_view name) {
  const double value = ReadDouble(reg, name);
  // The upper bound is the start of the day after the last one and is excluded, so any time of day
  // on 31 December 9999 still passes.
  if (value < EncodeDate(1, 1, 1) || value >= EncodeDate(9999, 12, 31) + 1) throw InvalidData(name);
  return value;
}

void WriteDouble(TRegistry& reg, std::string_view name, double value) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  reg.WriteBinaryData(name, bytes);
}
