#pragma once
// A mirror's own upload dates of the mirrored root's files, kept in the mirror's section of the
// project file as "MirrorSentCount" and "MirrorSent<i>" = stamp YYYYMMDDHHMMSS, a blank, and the
// file's place in its root (folder\subfolder\name). Other roots write no such keys, and a reader
// that does not know them reads the rest of the file as before.
#include <string>
#include <string_view>

class TMyIniFile;
class TProjectRoot;
class TUnit;

// The file's place in its root, in lower case: the key of its date in MirrorSent.
std::string MirrorSentKey(const TUnit& unit);
void WriteMirrorSent(TMyIniFile& ini, std::string_view section, const TProjectRoot& root);
// Entries that do not parse are left out: their files count as never sent to the mirror.
void ReadMirrorSent(const TMyIniFile& ini, std::string_view section, TProjectRoot& root);
