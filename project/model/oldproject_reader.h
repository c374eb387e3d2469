#pragma once
// The project format of the older program version: a positional text whose first line is
// "@BPJ", with bracketed marker lines between its parts. The reader takes what the conversion
// into the current format carries over.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/datetime.h"

// Type codes of old file records.
enum TOldUnitType : int {
  outHtml = 0,
  outCgi = 1,
  outCss = 2,
  outTxt = 3,
  outOther = 4,
  outImg = 5
};

struct TOldFolder {
  std::string Name;
  std::vector<std::string> SubDirs;
};

struct TOldUnit {
  std::string Name;
  std::string Folder;     // as stored, possibly with a trailing backslash
  std::string SubFolder;  // the same
  bool Open = false;
  TDateTime Modified = 0;
  int TypeCode = outHtml;  // TOldUnitType
};

struct TOldProject {
  std::string ProjectDir;
  std::string ExtraDir;  // one more folder without subfolders, when not empty
  bool PathVirtual = false;
  bool FrameSet = false;
  int CodePage = 1251;  // of the project's page files
  std::string BGColor;
  std::string BGImage;
  std::string TextColor;
  std::string LinkColor;
  std::string VLinkColor;
  std::string ALinkColor;
  std::vector<std::string> FrameNames;
  TDateTime DateOfBegin = 0;
  TDateTime DateOfFinish = 0;
  int Version = 1;
  TDateTime LastFTP = 0;
  std::string FTPServer;
  std::string FTPDir;
  std::string FTPUser;
  std::string FTPPass;
  std::string FTPAccount;
  bool FTPSavePass = false;
  int FTPPort = 21;
  // Each line of the old block follows a line feed, so a non-empty text starts with one.
  std::string HeadInsert;
  std::string BodyInsert;
  std::vector<TOldFolder> Folders;  // the extra folder last
  std::vector<TOldUnit> Units;
};

// Asked when the frame-set names cannot be read; true goes on without them.
using TFrameSetQuestion = std::function<bool()>;

// Reads an old project text. False with the reason (Windows-1251, for the user) when the text
// is not a complete old project or the frame-set question was answered no.
bool ReadOldProject(std::string_view text, TOldProject& project, std::string& error,
                    const TFrameSetQuestion& goOnWithoutFrames);

// Dates of old projects: 100 years earlier when the year is after 2050.
TDateTime FixDateCentury(TDateTime dt);

// The type code of an old record's type word: exact "html" (or empty), "cgi", "css", "txt",
// "img"; any other word is outOther.
int OldTypeCode(std::string_view word);
