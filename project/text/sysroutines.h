#pragma once
// Small wrappers of system services: the shell and program start with user-facing error
// messages, help, file sizes and their display texts, temporary names, file icons, the binary
// file test, date shifts of old projects, a few string tests, and the message-list entry point.
// The shell and size routines come twice: with Russian messages (the application's message
// dialog) and with English ones (a message box captioned "Error").
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

class QIcon;

// Appends a line to the main window's message list; a place is attached when any of the
// position values differs from its default (0, 0, -1, -1). Dropped while no main window exists.
void AddMessage(const std::string& text, const std::string& fileName = "", int column = 0,
                int line = 0, int unitIndex = -1, int rootIndex = -1);

// Program folder + "template4\" + the category's folder (no trailing "\"); "" for an unknown index.
std::string GetTemplateCategoryDir(int index);

bool ShowHelpKeyword(std::string_view keyword, std::string_view helpFile);

// The shell's "open" on a file; true on success, else the failure's message is shown when the
// code has one.
bool ShellOpenFile(std::string_view file);
bool ShellOpenWithParams(std::string_view file, std::string_view workDir, std::string_view params);
// Starts the program with the file as its one argument; any failure shows a message.
bool RunProgramOnFile(std::string_view program, std::string_view file);
// Starts the program in the working folder with the arguments; any failure shows a message.
bool RunProgramWithArgs(std::string_view program, std::string_view workDir,
                        const std::vector<std::string>& args);
bool ShellOpenFileEn(std::string_view file);
bool RunProgramOnFileEn(std::string_view program, std::string_view file);

// The file's size in bytes (unit 0), kilobytes (1), megabytes (2) or gigabytes (3 and above);
// 0 when the file cannot be read.
double FileSizeInUnits(std::string_view file, int unit);
inline double FileSizeInUnitsEn(std::string_view file, int unit) {
  return FileSizeInUnits(file, unit);
}
// " (1.5kb)", or "1.5kb" when bare; "" below 1024 bytes. At most three significant digits, the
// locale's decimal separator, never an exponent.
std::string FormatSizeText(bool bare, double size);
inline std::string FormatSizeTextEn(bool bare, double size) { return FormatSizeText(bare, size); }

// The same month, day and time in year + years; 29 February becomes 28 February in a common year.
TDateTime AddYears(int years, TDateTime dt);
// Dates of old projects: 100 years earlier when the year is after 2050.
TDateTime FixDateCentury(TDateTime dt);

// The system's folder for temporary files, with a trailing "\".
std::string GetTempFolder();
// Appends count characters (digits and the letters "a" to "v") to name; the whole name is never
// one this run already returned.
void RandomName(int count, std::string& name);
// The file's icon at the large or small size; a null icon when the file does not exist.
QIcon ExtractFileIcon(std::string_view file, bool large);
// True when the first 2048 bytes (but the last one read) hold a control code other than tab,
// line feed, carriage return and codes 20 and above.
bool IsBinaryFile(std::string_view file);

char LowerAsciiChar(char c);
// True when prefix is not empty and text starts with it, the text's characters lower-cased.
bool StartsWithLower(std::string_view text, std::string_view prefix);
// Trims blanks, then every leading and trailing quote (double or single).
void TrimQuotes(std::string& text);
// True for an existing file or folder.
bool FileExistsByAttributes(std::string_view name);
std::string EscapeSpaces(std::string_view text);
