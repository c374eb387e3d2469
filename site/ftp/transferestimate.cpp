/*
 * Turns upload progress into a speed and a remaining time into short Russian text.
 */
#include "site/ftp/transferestimate.h"

#include <algorithm>
#include <cmath>

#include "platform/text/wintext.h"

double MeasuredSpeed(double position, double elapsedDays) {
  return elapsedDays > 0 ? (position - 32768) / elapsedDays : 0;
}

std::string RemainingTimeText(double days) {
  const long long seconds = std::llround(std::max(days, 0.0) * 86400);
  // 3907 seconds give h = 1, m = 65 % 60 = 5 and s = 7, shown without the seconds.
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  std::string text;
  if (h > 0) text += std::to_string(h) + " ч"_w;
  if (m > 0) text += (text.empty() ? "" : " ") + std::to_string(m) + " мин"_w;
  if (h == 0) text += (text.empty() ? "" : " ") + std::to_string(s) + " с"_w;
  return text;
}
