#pragma once
// Conversion of an old project (as read by ReadOldProject) into the current project format:
// the root "Imported" with the old folders and files, the root "Template" with the old HEAD
// and BODY insert texts as two files, and the page files in Windows-1251.
#include <string>
#include <vector>

#include "project/model/oldproject_reader.h"

inline constexpr const char* kHeadInsertFile = "headins.txt";
inline constexpr const char* kBodyInsertFile = "bodyins.txt";

// The current type id of an old type code.
int OldTypeToTypeId(int typeCode);

// The whole current-format text of the project file fileName; author names the project's author.
std::string OldProjectFileText(const TOldProject& old, const std::string& fileName,
                               const std::string& author);

// home is the folder of the old project's file: the conversion changes nothing outside it, and
// names in the message list what it left there.

// Saves the non-empty insert texts into the "Template" folder of the project folder (created in
// any case); false when a folder or file cannot be written.
bool WriteTemplateFiles(const TOldProject& old, const std::string& home);

// The files WriteTemplateFiles would write over an existing file of other bytes.
std::vector<std::string> TemplateFilesReplacing(const TOldProject& old, const std::string& home);

// Converts a text file from codePage to Windows-1251 in place; a binary file (IsBinaryFile) is
// left as it is. The file is replaced in one step, so a failure leaves it unchanged. False when
// an existing file could not be read or written.
bool ConvertFileCodePage(const std::string& fileName, int codePage);

// Converts every html, cgi, css and txt file of an old project kept in KOI8-R, KOI8-U or DOS
// code page 866, each file once; failures go to the message list.
void ConvertOldPageFiles(const TOldProject& old, const std::string& home);
