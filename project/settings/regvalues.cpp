#include "project/settings/regvalues.h"

#include <cstring>
#include <string>

#include "platform/registry.h"

bool ReadBoolOr(const TRegistry& reg, std::string_view name, bool fallback) {
  if (!reg.ValueExists(name)) return fallback;
  try {
    return reg.ReadBool(name);
  } catch (const ERegistryError&) {
    return fallback;
  }
}

double ReadDouble(const TRegistry& reg, std::string_view name) {
  std::string bytes = reg.ReadBinaryData(name);
  double value = 0;
  if (bytes.size() != sizeof value)
    throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

void WriteDouble(TRegistry& reg, std::string_view name, double value) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  reg.WriteBinaryData(name, bytes);
}
