#pragma once
// Typed reads and writes of settings-store values beyond the store's own. A value of the wrong
// type never stops the program: the reads below give the fallback and a message-list line names
// the value.
#include <string>
#include <string_view>

class TRegistry;

// The value, or the fallback when it is missing or of another type; a string is bounded as
// ReadStoreText bounds it.
bool ReadBoolOr(const TRegistry& reg, std::string_view name, bool fallback);
std::string ReadStringOr(const TRegistry& reg, std::string_view name, const std::string& fallback);
// A double kept as a raw 8-byte value; throws ERegistryError when missing, of another size, or
// not a finite number.
double ReadDouble(const TRegistry& reg, std::string_view name);
// A date-time kept as a raw 8-byte value; also throws for a date outside the years 1 to 9999.
double ReadDateTime(const TRegistry& reg, std::string_view name);
void WriteDouble(TRegistry& reg, std::string_view name, double value);
