/*
 * Turns the numeric results of the desktop's open and start calls into true or false plus a
 * message box, and adds small helpers for files, sizes, dates and strings. The opening routines
 * pass their code to ReportShellOpen, which stays silent for codes without a text, while the
 * program starters go through RunProgram, which has a text for every failure. Both choose from the
 * same ShellMessage constants and hand the choice to Show with the caller's language. AddMessage
 * instead writes to the main window held by Program(). The one thing that grows between calls is
 * the set of names kept by RandomName.
 */
#include "project/text/sysroutines.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <unordered_set>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"

void AddMessage(const std::string& text, const std::string& fileName, int column, int line,
                int unitIndex, int rootIndex) {
  IMainWindow* window = Program().MainWindow;
  if (!window) return;
  std::unique_ptr<TMessObj> place;
  // A file name by itself attaches no place and is not passed on; a caller that wants it kept must
  // give a position or an index too.
  if (column != 0 || line != 0 || unitIndex != -1 || rootIndex != -1) {
    place = std::make_unique<TMessObj>();
    place->Column = column;
    place->Line = line;
    place->UnitIndex = unitIndex;
    place->RootIndex = rootIndex;
    place->FileName = fileName;
  }
  // The window takes ownership of the place; a line without a position passes a null pointer.
  window->AddMessageLine(text, std::move(place));
}

std::string GetTemplateCategoryDir(int index) {
  // The position in this array is the category index, so 1 gives "template4\HTML" under the
  // program folder. Inserting an entry anywhere but at the end changes the meaning of the indexes
  // after it.
  static const char* const kFolders[] = {"@Fav", "HTML", "Styles", "Scripts", "Other", "Binary"};
  if (index < 0 || index >= static_cast<int>(std::size(kFolders))) return "";
  return files::ProgramDir() + "template4\\" + kFolders[index];
}

bool ShowHelpKeyword(std::string_view keyword, std::string_view helpFile) {
  return desktop::Get().ShowHelpKeyword(keyword, helpFile);
}

namespace {

enum class Language { Russian, English };

struct ShellMessage {
  std::string russian;
  const char* english;
};

// Each message is a function-local static, built on first use and kept for the rest of the run, so
// the references and pointers handed out by the selecting functions below stay valid.
const ShellMessage& OutOfResources() {
  static const ShellMessage m{"Надостаточно системных ресурсов"_w, "Out of system resources"};
  return m;
}
const ShellMessage& FileNotFound() {
  static const ShellMessage m{"Файл не найден"_w, "File not found"};
  return m;
}
const ShellMessage& PathNotFound() {
  static const ShellMessage m{"Путь не найден"_w, "Path not found"};
  return m;
}
const ShellMessage& SharingError() {
  static const ShellMessage m{"Ошибка совместного доступа: файл занят другой программой"_w,
                              "Access error: file is used by another application"};
  return m;
}
const ShellMessage& SystemError() {
  static const ShellMessage m{"Общая ошибка системы"_w, "System error"};
  return m;
}

// The shell's "open" names only these failures; others pass silently.
const ShellMessage* ShellOpenMessage(int code) {
  switch (code) {
    case desktop::scFileNotFound: return &FileNotFound();
    case desktop::scAccessDenied:
    case desktop::scSharingViolation: return &SharingError();
    case desktop::scGeneralError: return &SystemError();
    // Null means that nothing is shown, yet the caller still gets false from ReportShellOpen.
    default: return nullptr;
  }
}

const ShellMessage& ProgramStartMessage(int code) {
  switch (code) {
    case desktop::scOutOfResources: return OutOfResources();
    case desktop::scFileNotFound: return FileNotFound();
    case desktop::scPathNotFound: return PathNotFound();
    case desktop::scSharingViolation: return SharingError();
    // The default covers any other code, which is why this function can return a reference where
    // ShellOpenMessage needs a pointer.
    default: return SystemError();
  }
}

void Show(const ShellMessage& message, Language language) {
  if (language == Language::Russian)
    desktop::MessageDlg(message.russian, desktop::Icon::Error, desktop::mbOK);
  else
    desktop::Get().Message(message.english, "Error", desktop::Icon::Error, desktop::mbOK, 0);
}

bool ReportShellOpen(int code, Language language) {
  if (code >= 32) return true;
  if (const ShellMessage* message = ShellOpenMessage(code)) Show(*message, language);
  return false;
}

bool RunProgram(std::string_view program, const std::vector<std::string>& args,
                std::string_view workDir, Language language) {
  int code = desktop::Get().StartProgram(program, args, workDir);
  if (code > 32) return true;
  Show(ProgramStartMessage(code), language);
  return false;
}

}  // namespace

bool ShellOpenFile(std::string_view file) {
  return ReportShellOpen(desktop::Get().OpenDocument(file, files::HomeDir(), ""), Language::Russian);
}

bool ShellOpenWithParams(std::string_view file, std::string_view workDir, std::string_view params) {
  return ReportShellOpen(desktop::Get().OpenDocument(file, workDir, params), Language::Russian);
}

bool RunProgramOnFile(std::string_view program, std::string_view file) {
  return RunProgram(program, {std::string(file)}, "", Language::Russian);
}

bool RunProgramWithArgs(std::string_view program, std::string_view workDir,
                        const std::vector<std::string>& args) {
  return RunProgram(program, args, workDir, Language::Russian);
}

bool ShellOpenFileEn(std::string_view file) {
  return ReportShellOpen(desktop::Get().OpenDocument(file, files::HomeDir(), ""), Language::English);
}

bool RunProgramOnFileEn(std::string_view program, std::string_view file) {
  return RunProgram(program, {std::string(file)}, "", Language::English);
}

double FileSizeInUnits(std::string_view file, int unit) {
  QFile f(QString::fromStdString(files::ToNative(file)));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  double size = static_cast<double>(f.size());
  // A unit of 0 or less does not divide and one above 3 stops at three divisions: 1536 bytes with
  // unit 1 give 1.5. An empty file gives 0, just as an unreadable one does.
  for (int i = 0; i < std::min(unit, 3); ++i) size /= 1024;
  return size;
}

namespace {

// The number rounded to three significant digits, without an exponent or trailing zeros.
QString ThreeDigits(double value) {
  // Counts the digits before the decimal point: 1.5 has 1, 150 has 3. Values below 1 are taken as
  // one digit, which also keeps zero away from the logarithm.
  int integerDigits = value >= 1 ? static_cast<int>(std::floor(std::log10(value))) + 1 : 1;
  // More than three digits occur just below the next unit, as 1023.4 kb: the step is 10, 102.34
  // rounds to 102, and the result is 1020.
  if (integerDigits > 3) {
    const double step = std::pow(10.0, integerDigits - 3);
    value = std::round(value / step) * step;
  }
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = locale.toString(value, 'f', std::max(0, 3 - integerDigits));
  const QString point = locale.decimalPoint();
  // Zeros are cut only behind a decimal point; otherwise 100 would become 1. "1.50" ends as "1.5",
  // and "2.00" loses its zeros and then the point as well.
  if (text.contains(point)) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith(point)) text.chop(point.size());
  }
  return text;
}

}  // namespace

std::string FormatSizeText(bool bare, double size) {
  constexpr double kKb = 1024, kMb = kKb * 1024, kGb = kMb * 1024;
  if (size < kKb) return "";
  double divisor = kKb;
  const char* unit = "kb";
  // The largest unit is tested first, since a size of a gigabyte also passes the megabyte test.
  // 1572864 bytes are divided by 1048576 and give "1.5Mb".
  if (size >= kGb) {
    divisor = kGb;
    unit = "Gb";
  } else if (size >= kMb) {
    divisor = kMb;
    unit = "Mb";
  }
  std::string number = wintext::FromQt(ThreeDigits(size / divisor)) + unit;
  return bare ? number : " (" + number + ")";
}

TDateTime AddYears(int years, TDateTime dt) {
  int year, month, day;
  DecodeDate(dt, year, month, day);
  year += years;
  // The day is limited by the month's length in the new year, so the year must be shifted first:
  // 29 February 2024 plus one year has min(29, 28) = 28.
  day = std::min(day, DaysInMonth(year, month));
  TDateTime date = EncodeDate(year, month, day);
  // The encoded date has no time of day, so the time of the original value is put back.
  return ComposeDateTime(date, TimeOf(dt));
}

TDateTime FixDateCentury(TDateTime dt) {
  int year, month, day;
  DecodeDate(dt, year, month, day);
  // 2050 is the last year left alone; 2051 becomes 1951.
  return year > 2050 ? AddYears(-100, dt) : dt;
}

std::string GetTempFolder() { return files::TempDir(); }

// On entry name is the prefix, on return the whole name. With a count of 1 there are 10 + 22 = 32
// names for a prefix, so a 33rd call runs through all its attempts and returns a repeat. The set
// of issued names is not locked, so calls must not run at the same time on several threads.
void RandomName(int count, std::string& name) {
  // Names handed out so far; a repeat is drawn again. Only a name space that is used up
  // (a handful of characters) can end the loop with a repeat.
  static std::unordered_set<std::string> issued;
  constexpr int kAttempts = 1000;
  std::string candidate;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Each attempt starts again from the prefix; otherwise a rejected draw would stay in the name
    // and make it longer.
    candidate = name;
    for (int i = 0; i < count; ++i)
      candidate += desktop::Random(3) == 0 ? static_cast<char>('0' + desktop::Random(10))
                                           : static_cast<char>('a' + desktop::Random(22));
    if (issued.insert(candidate).second) break;
  }
  name = candidate;
}

QIcon ExtractFileIcon(std::string_view file, bool large) {
  QFileInfo info(QString::fromStdString(files::ToNative(file)));
  if (!info.exists()) return QIcon();
  const int side = large ? 32 : 16;
  // The returned icon is built from one pixmap requested at the chosen size, so it does not carry
  // the provider's other sizes.
  return QIcon(QFileIconProvider().icon(info).pixmap(side, side));
}

bool IsBinaryFile(std::string_view file) {
  QFile f(QString::fromStdString(files::ToNative(file)));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(2048);
  for (qsizetype i = 0; i + 1 < head.size(); ++i) {
    // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed and
    // pass the test for 8 and below, making any non-English text binary.
    const unsigned char c = static_cast<unsigned char>(head[i]);
    // A zero byte is enough, so UTF-16 text with Latin letters counts as binary. An empty or
    // unreadable file does not.
    if (c <= 8 || c == 11 || c == 12 || (c >= 14 && c <= 19)) return true;
  }
  return false;
}

char LowerAsciiChar(char c) { return wintext::AsciiLower(c); }

// Only the text is lower-cased, so the prefix must be given in lower case: "html" matches "HTML
// page", but the prefix "HTML" matches nothing.
bool StartsWithLower(std::string_view text, std::string_view prefix) {
  if (prefix.empty() || text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (LowerAsciiChar(text[i]) != prefix[i]) return false;
  return true;
}

// Blanks go first because they would hide the quotes behind them. Blanks inside the quotes are
// kept: a blank followed by "a b " in double quotes gives a b with its last blank. A text of
// nothing but blanks or quotes becomes empty.
void TrimQuotes(std::string& text) {
  // The unsigned cast keeps the bytes of UTF-8 letters from comparing as negative and being
  // trimmed as blanks.
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  auto isQuote = [](char c) { return c == '"' || c == '\''; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  while (begin < end && isQuote(text[begin])) ++begin;
  while (end > begin && isQuote(text[end - 1])) --end;
  text = text.substr(begin, end - begin);
}

bool FileExistsByAttributes(std::string_view name) {
  // An empty name is answered at once, without asking the file system.
  return !name.empty() && (FileExists(name) || DirectoryExists(name));
}

std::string EscapeSpaces(std::string_view text) { return ReplaceText(text, " ", "%20", true); }
