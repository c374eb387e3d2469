#pragma once
// The frameset index page of a new project: the layout's FRAMESET with its frames, an optional
// hidden frame, and the NOFRAMES text.
#include <array>
#include <string>

struct TFrameValues {
  bool Shown = false;
  std::string Name;
  std::string File;
  std::string Size;
  std::string Scroll = "Auto";
  bool Fixed = false;
};

struct TFramesetValues {
  int Layout = 0;  // 0 to 7
  std::array<TFrameValues, 4> Frames;
  bool Hidden = false;
  std::string HiddenName;
  std::string HiddenFile;
  std::string Title;  // the project alias
  std::string Author;
  std::string Keywords;
  std::string Description;
  std::string DoctypeStr;
  bool UseXhtml = false;
  std::string NoFrames;  // the NOFRAMES body
};

// The page's text, lines ended by CR LF, tags in the case of the user's HTML options.
std::string BuildFramesetPage(const TFramesetValues& values);
// The DOCTYPE identifier of a frameset page for the user's DOCTYPE.
std::string FramesetDoctype(const std::string& doctypeStr);
// The author the page names: first and last name, or the alias when there is no first name.
std::string PageAuthor(const std::string& firstName, const std::string& lastName,
                       const std::string& alias);
