#include "project/model/oldproject_reader.h"

#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "project/model/projectfile.h"
#include "project/text/localeformats.h"

namespace {

constexpr size_t kHeaderLines = 22;
constexpr size_t kUnitRecordLines = 7;
constexpr std::string_view kExtendedEnd = "[/BPJ EXTENDED]";

// Lines holding a flag, number, date or setting have the form key=value; the key is dropped.
// Names and insert text are taken whole.
std::string_view ValueOf(std::string_view line) {
  const size_t equals = line.find('=');
  return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

// A date or date-and-time in the regional form; now when it does not parse.
TDateTime OldDate(std::string_view text) {
  TDateTime value;
  return TryLocaleTextToDateTime(text, value) ? FixDateCentury(value) : Now();
}

// The lines of the old file with the one most recently read as the current line.
class TOldLines {
 public:
  explicit TOldLines(std::string_view text) : lines_(SplitLines(text)) {}

  bool AtEnd() const { return next_ >= lines_.size(); }
  bool Has(size_t count) const { return lines_.size() - next_ >= count; }
  std::string_view Current() const { return current_; }
  bool Next() {
    if (AtEnd()) return false;
    current_ = lines_[next_++];
    return true;
  }
  // Moves on, from the current line, to the first line that contains marker; false when the
  // file ends first. An optional block is not looked for past a "[/BPJ EXTENDED]" line, and
  // when it is missing the position stays, so that the blocks after it are still found.
  bool SkipTo(std::string_view marker, bool optional) {
    const size_t startNext = next_;
    const std::string_view startCurrent = current_;
    while (!Contains(current_, marker)) {
      if ((optional && Contains(current_, kExtendedEnd)) || !Next()) {
        if (optional) {
          next_ = startNext;
          current_ = startCurrent;
        }
        return false;
      }
    }
    return true;
  }

 private:
  std::vector<std::string_view> lines_;
  size_t next_ = 0;
  std::string_view current_;
};

class TOldProjectReader {
 public:
  TOldProjectReader(std::string_view text, TOldProject& project, std::string& error,
                    const TFrameSetQuestion& goOnWithoutFrames)
      : lines_(text), project_(project), error_(error), goOnWithoutFrames_(goOnWithoutFrames) {}

  bool Read() {
    if (!ReadHeader() || !ReadFolders()) return false;
    ReadExtraInformation();
    if (project_.FrameSet && !ReadFrameSet()) return false;
    ReadInsertBlock("HEAD AUTOINSERT", "/HEAD AUTOINSERT", project_.HeadInsert);
    ReadInsertBlock("BODY AUTOINSERT", "/BODY AUTOINSERT", project_.BodyInsert);
    ReadFtpData();
    SkipImageList();
    return ReadUnits();
  }

 private:
  bool Fail(std::string reason) {
    error_ = std::move(reason);
    return false;
  }

  bool ReadHeader() {
    if (!lines_.SkipTo("[Project Files Write As]", false))
      return Fail("нет строки [Project Files Write As]"_w);
    project_.CodePage = IntOr(ValueOf(lines_.Current()), 1251);
    std::vector<std::string_view> values;
    while (values.size() < kHeaderLines && lines_.Next())
      values.push_back(ValueOf(lines_.Current()));
    if (values.size() < kHeaderLines) return Fail("файл оборван в заголовке проекта"_w);
    // values[n] is header line n + 1; the lines not taken here are not carried over.
    project_.ProjectDir = values[0];
    project_.ExtraDir = values[1];
    project_.BGColor = values[3];
    project_.BGImage = values[4];
    project_.TextColor = values[5];
    project_.LinkColor = values[6];
    project_.VLinkColor = values[7];
    project_.ALinkColor = values[8];
    project_.FrameSet = values[12] == "TRUE";
    project_.PathVirtual = values[16] == "TRUE";
    lines_.Next();  // a line nothing reads
    // Lines of further project settings, which the conversion does not carry over.
    while (lines_.Next() && Contains(lines_.Current(), "[Project")) {
    }
    return true;
  }

  bool ReadFolders() {
    if (!lines_.SkipTo("[PROJECT FOLDERS/]", false)) return Fail("нет списка папок проекта"_w);
    const std::string unclosed = "список папок проекта не закончен"_w;
    while (true) {
      if (!lines_.Next()) return Fail(unclosed);
      if (Contains(lines_.Current(), "[/PROJECT FOLDERS]")) break;
      TOldFolder folder{std::string(lines_.Current()), {}};
      if (!lines_.Next()) return Fail(unclosed);
      const int subCount = IntOr(ValueOf(lines_.Current()), 0);
      for (int i = 0; i < subCount; ++i) {
        if (!lines_.Next()) return Fail(unclosed);
        folder.SubDirs.emplace_back(lines_.Current());
      }
      project_.Folders.push_back(std::move(folder));
    }
    if (!project_.ExtraDir.empty()) project_.Folders.push_back({project_.ExtraDir, {}});
    return true;
  }

  // The next line's value; empty at the end of the file.
  std::string_view NextValue() { return lines_.Next() ? ValueOf(lines_.Current()) : ""; }

  void ReadExtraInformation() {
    const bool found = lines_.SkipTo("[EXTRA INFORMATION/]", true);
    project_.DateOfBegin = OldDate(found ? NextValue() : "");
    project_.DateOfFinish = OldDate(found ? NextValue() : "");
    project_.Version = IntOr(found ? NextValue() : "", 1);
  }

  bool ReadFrameSet() {
    int count = 0;
    if (!lines_.SkipTo("GLOBAL FRAMESET", true) || !ParseInt(NextValue(), count)) {
      if (!goOnWithoutFrames_ || !goOnWithoutFrames_())
        return Fail("загрузка прервана из-за ошибки в наборе фреймов"_w);
      project_.FrameSet = false;
      return true;
    }
    for (int i = 0; i < count; ++i) {
      if (!lines_.Next()) return Fail("файл оборван в наборе фреймов"_w);
      project_.FrameNames.emplace_back(lines_.Current());
    }
    return true;
  }

  void ReadInsertBlock(std::string_view start, std::string_view end, std::string& text) {
    if (!lines_.SkipTo(start, true) || Contains(lines_.Current(), end)) return;
    while (lines_.Next()) {
      const std::string_view line = lines_.Current();
      if (!line.empty() && line.front() != '[') text.append("\n").append(line);
      if (Contains(line, end)) return;
    }
  }

  void ReadFtpData() {
    if (!lines_.SkipTo("FTP DATAINFO", true)) return;
    while (!lines_.AtEnd() && !Contains(lines_.Current(), "/FTP DATAINFO")) ReadFtpBlock();
  }

  // One block of FTP lines; a line starting with "[" ends it at once and stays current.
  void ReadFtpBlock() {
    enum {
      kTime,
      kServer,
      kDir,
      kIgnored1,
      kUser,
      kPass,
      kAccount,
      kSavePass,
      kPort,
      kIgnored2,
      kFlag1,
      kFlag2,
      kClosing
    };
    for (int field = kTime; field <= kClosing; ++field) {
      if (!lines_.Next()) return;
      const std::string_view line = lines_.Current();
      if (!line.empty() && line.front() == '[') return;
      if (field == kClosing) {
        if (!line.empty()) lines_.Next();  // a trailing line nothing reads
        return;
      }
      const std::string_view value = ValueOf(line);
      if (field == kTime) {
        project_.LastFTP = OldDate(value);
        continue;
      }
      if (value.empty()) continue;  // keeps the value of an earlier block
      switch (field) {
        case kServer:
          project_.FTPServer = value;
          break;
        case kDir:
          project_.FTPDir = value;
          break;
        case kUser:
          project_.FTPUser = value;
          break;
        case kPass:
          project_.FTPPass = value;
          break;
        case kAccount:
          project_.FTPAccount = value;
          break;
        case kSavePass:
          project_.FTPSavePass = value == "TRUE";
          break;
        case kPort:
          project_.FTPPort = IntOr(value, 21);
          break;
        default:
          break;
      }
    }
  }

  void SkipImageList() {
    if (!lines_.SkipTo("FTP IMAGELIST", true)) return;
    while (!Contains(lines_.Current(), "/FTP IMAGELIST") && lines_.Next()) {
    }
  }

  bool ReadUnits() {
    int count = 0;
    if (!lines_.SkipTo("[Files]", true)) return Fail("нет списка файлов проекта"_w);
    if (!ParseInt(ValueOf(lines_.Current()), count))
      return Fail("число файлов проекта не прочитано"_w);
    for (int i = 0; i < count; ++i) {
      if (!lines_.Has(kUnitRecordLines)) return Fail("файл оборван в списке файлов"_w);
      TOldUnit unit;
      unit.Name = NextLine();
      unit.Folder = NextLine();
      unit.SubFolder = NextLine();
      unit.Open = ValueOf(NextLine()) == "TRUE";
      NextLine();  // a line nothing reads
      unit.Modified = OldDate(ValueOf(NextLine()));
      unit.TypeCode = OldTypeCode(ValueOf(NextLine()));
      project_.Units.push_back(std::move(unit));
    }
    return true;
  }

  std::string_view NextLine() { return lines_.Next() ? lines_.Current() : ""; }

  TOldLines lines_;
  TOldProject& project_;
  std::string& error_;
  const TFrameSetQuestion& goOnWithoutFrames_;
};

}  // namespace

TDateTime FixDateCentury(TDateTime dt) {
  int year, month, day;
  DecodeDate(dt, year, month, day);
  return year > 2050 ? AddYears(-100, dt) : dt;
}

int OldTypeCode(std::string_view word) {
  if (word.empty() || word == "html") return outHtml;
  if (word == "cgi") return outCgi;
  if (word == "css") return outCss;
  if (word == "txt") return outTxt;
  if (word == "img") return outImg;
  return outOther;
}

bool ReadOldProject(std::string_view text, TOldProject& project, std::string& error,
                    const TFrameSetQuestion& goOnWithoutFrames) {
  project = TOldProject{};
  error.clear();
  return TOldProjectReader(text, project, error, goOnWithoutFrames).Read();
}
