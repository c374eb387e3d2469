#pragma once
// Steps the authoring dialogs share for files they refer to or make: linking a chosen file from
// a project page (offering a file outside the project to it first), and writing or copying a
// file after the overwrite question.
#include <string>

class TUnit;
class TProjectRoot;
class TDir;

// Opens the add-file picker at a place of the project with a file selected (its folder, the
// file-type filter of its extension, its name and extension); the path it added, "" for none.
std::string PickIntoProject(TProjectRoot* root, TDir* dir, const std::string& subDir,
                            const std::string& file, bool noOpen = false);

// The link from the page's file to a chosen file. A file that no root holds is offered first
// ("Добавить файл к проекту?"): No sets *declined and gives the chosen path; Yes opens the picker
// at the page's place. Then the link is the file's name behind
// AppendSlash(relative folder path from the page) when the project holds the file (the picked
// path, or the chosen one), else the chosen path.
std::string LinkFromPage(const TUnit& page, const std::string& chosenPath,
                         bool* declined = nullptr);
// The file of the current project whose stored path is path (case ignored); nullptr for none.
TUnit* FindProjectUnit(const std::string& path);
// The link from page to a file of the project: AppendSlash(relative folder path) + its name.
std::string RelativeLink(const TUnit& target, const TUnit& page);

// "Перезаписать существующий файл " + path + "?" when the file exists; true when it may be
// written (no file, or Yes).
bool MayOverwrite(const std::string& path);
// Copies after the question; false when refused or the copy failed.
bool CopyAsking(const std::string& from, const std::string& to);
// Writes after the question; false when refused or the write failed.
bool WriteAsking(const std::string& path, const std::string& bytes);

enum class TCopyResult { Done, Refused, Failed };
// Puts a copy of from at to. Nothing is copied when both name the same file on disk (a name in
// another letter case is another file) or to already holds the same bytes; another file at to is
// replaced only after the overwrite question (No: Refused).
TCopyResult CopyUnlessSame(const std::string& from, const std::string& to);

// Hangs a project file into the project tree under the node of its place (image type + 3).
void HangUnitNode(TUnit& unit);
