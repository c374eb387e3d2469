#pragma once
// Routines shared by the site-management, publishing and authoring dialogs.
#include <string>
#include <string_view>

class TSyntaxOpt;
class TUnit;

// The current user's HTML options; the options' defaults while no user is logged in.
const TSyntaxOpt& CurrentSyntaxOpt();

// Bytes of the page plus those of the distinct pictures its <img src> values name (a missing
// picture counts 0); shows a message naming the page and gives 0 when the page cannot be read.
double PageWeight(const TUnit& unit);
// The tags of text in the case the user's HTML options ask for.
std::string ApplyTagCaseOption(std::string_view text);
// Estimated transfer time as "1 h. ", "1 m. 30 s. " or "10,3 s."; delay in milliseconds, speed in
// bytes per second.
std::string TransferTimeText(double delay, double speed, double size);
// fileName, with "." and ext appended when it has no extension.
std::string AddDefaultExt(std::string_view fileName, std::string_view ext);
// A name a folder may have inside its root: not empty, no blanks, control or path characters,
// not "." or "..".
bool IsValidFolderName(std::string_view name);
// The name with every character IsValidFolderName refuses (blanks, control and path characters)
// as "_": a name to propose for a file taken from elsewhere.
std::string ValidFolderNameOf(std::string_view name);
// Why IsValidFolderName refuses the name, naming the first character at fault ("в имени не может
// быть знака «:»…").
std::string FolderNameFault(std::string_view name);
// The same for a name given in folder (Windows form, with its last backslash): the refusal of
// the folder's own disk when it takes no such name (naming the character and the disk), else
// FolderNameFault.
std::string NameFaultIn(std::string_view folder, std::string_view name);
// "Name|*.ext1;*.ext2;|" of one file type of the program's file-type table.
std::string FileTypeFilter(int typeIndex);
// prefix + name + suffix + "|" + extension list + "|" for every file type, joined.
std::string AllFileTypesFilter(std::string_view prefix, std::string_view suffix);
