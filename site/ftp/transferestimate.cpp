#include "site/ftp/transferestimate.h"

#include <algorithm>
#include <cmath>

double MeasuredSpeed(double position, double elapsedDays) {
  return elapsedDays > 0 ? (position - 32768) / elapsedDays : 0;
}

std::string RemainingTimeText(double days) {
  const long long seconds = std::llround(std::max(days, 0.0) * 86400);
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  std::string text;
  if (h > 0) text += std::to_string(h) + " hrs. ";
  if (m > 0) text += std::to_string(m) + " min. ";
  if (h == 0) text += std::to_string(s) + " sec. ";
  return text;
}
