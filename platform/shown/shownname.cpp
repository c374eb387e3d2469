/*
 * Makes names from disk readable. Text that is valid UTF-8 as a whole is converted at once;
 * otherwise the path is cut at its separators and each part is converted alone, so one part in
 * another encoding does not spoil its neighbours.
 */
#include "platform/shown/shownname.h"

#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"

namespace files {

namespace {

// Calls part(text) for each part of the path between separators, and slash() between them.
template <class Part, class Slash>
void ForEachNamePart(std::string_view native, Part part, Slash slash, char separator = '/') {
  // Empty parts are reported too, so "a//b" gives "a", "" and "b" and both separators survive; an
  // empty path gives one empty part.
  for (size_t start = 0;;) {
    const size_t end = native.find(separator, start);
    part(native.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return;
    slash();
    start = end + 1;
  }
}

}  // namespace

QString NativeNameToQt(std::string_view native) {
  if (wintext::IsUtf8(native)) return wintext::ToQt(native);
  QString shown;
  ForEachNamePart(
      native, [&shown](std::string_view part) { shown += wintext::PeerToQt(part); },
      [&shown] { shown += QLatin1Char('/'); });
  return shown;
}

std::string NativeNameText(std::string_view native) {
  if (wintext::IsUtf8(native)) return std::string(native);
  std::string shown;
  ForEachNamePart(
      native, [&shown](std::string_view part) { shown += wintext::PeerText(part); },
      [&shown] { shown += '/'; });
  return shown;
}

QString ShownName(std::string_view winName) {
  // A name with "<" takes the longer way even when it is UTF-8, because only there does NameToDisk
  // see each part.
  if (wintext::IsUtf8(winName) && winName.find('<') == std::string_view::npos)
    return wintext::ToQt(winName);
  QString shown;
  ForEachNamePart(
      winName, [&shown](std::string_view part) { shown += wintext::PeerToQt(NameToDisk(part)); },
      [&shown] { shown += QLatin1Char('\\'); }, '\\');
  return shown;
}

}  // namespace files
