#pragma once
// The files of a root that its last publish did not confirm (TProjectRoot::Unsent), kept in the
// root's section of the project file as "UnsentCount" and "Unsent<i>" = the file's place in its
// root (MirrorSentKey). A root without such files writes no such keys, and a reader that does
// not know them reads the rest of the file as before.
#include <string_view>

class TMyIniFile;
class TProjectRoot;

void WriteUnsent(TMyIniFile& ini, std::string_view section, const TProjectRoot& root);
void ReadUnsent(const TMyIniFile& ini, std::string_view section, TProjectRoot& root);
