/*
 * Reads and resets memory figures of the running process through its own /proc files.
 */
#include "tests/support/proc_status.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

long StatusKb(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  // The field is matched with its colon and atol skips the blanks after it: "VmRSS:", then blanks
  // and "1234 kB", gives 1234.
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, std::strlen(field)) == 0)
      kb = std::atol(line + std::strlen(field));
  std::fclose(status);
  return kb;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
