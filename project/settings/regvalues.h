#pragma once
// Typed reads and writes of settings-store values beyond the store's own.
#include <string_view>

class TRegistry;

// The value, or the fallback when it is missing or of another type.
bool ReadBoolOr(const TRegistry& reg, std::string_view name, bool fallback);
// A double kept as a raw 8-byte value; throws ERegistryError when missing or of another size.
double ReadDouble(const TRegistry& reg, std::string_view name);
void WriteDouble(TRegistry& reg, std::string_view name, double value);
