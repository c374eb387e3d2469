#pragma once
// Files put into a root: copied into place, added to the model with a type and a tree node, or
// replaced in place.
#include <string>

class TProjectRoot;
class TUnit;

// The file-type table's generic text and binary types.
inline constexpr int kGenericTextType = 10;
inline constexpr int kGenericBinaryType = 17;

// The type whose extension list holds the file's extension; -1 when none does.
int FileTypeOfExtension(const std::string& path);
// As FileTypeOfExtension, and for an unknown extension the generic binary or text type by the
// file's contents.
int FileTypeOfFile(const std::string& path);

void ShowAccessError();
// "Невозможно записать файл <path>: <why>" for the errno value of the failed write (no cause
// for 0).
std::string CannotWriteText(const std::string& path, int error);
// A name typed for a file (or a folder) of a chosen folder names no other place (IsBareName);
// otherwise says "Имя файла неверно" ("Имя директории неверно") and gives false.
bool AcceptTypedName(const std::string& name, bool folder = false);
// Asks "Перезаписать существующий файл <target>?"; true on Yes.
bool ConfirmOverwrite(const std::string& target);
// Copies source over target unless both reach the same file on disk. With askFirst, a
// target on disk is overwritten only after a Yes. False when skipped or failed (a failure is
// shown with its cause, such as a disk that takes no such name).
bool CopyIntoPlace(const std::string& source, const std::string& target, bool askFirst);

// A file whose path holds a line break, which no line of the project file can: the refusal
// naming it goes to the message list, and is returned.
std::string RefuseLineBreakName(const std::string& path);

struct TNewFile {
  std::string Name, Folder, SubFolder, FullPath;
  int TypeId = 0;
};
// Appends the file to the root with its node under its place's node (image type + 3). Throws
// the model's file-limit error.
TUnit& AddProjectFile(TProjectRoot& root, const TNewFile& file);
// A project file replaced on disk: new modified time and type; its node takes the type's image.
void MarkReplaced(TUnit& unit, int typeId);
// The file is open in an editor page.
bool IsOpenInEditor(const TUnit& unit);
