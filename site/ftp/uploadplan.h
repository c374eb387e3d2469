#pragma once
// What the upload of one file sends besides its bytes: the remote folder it goes to, its remote
// name, the transfer type and the access rights. Names go as the project gives them, in UTF-8.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TOpenedFile;
class TUnit;

// The folder levels below the start folder: folder, then the subfolder's levels ("\" or "/"
// separated), empty levels dropped.
std::vector<std::string> RemoteLevels(const std::string& folder, const std::string& subFolder);

struct TRemoteNames {
  std::vector<std::string> Levels;  // below the start folder
  std::string Name;
};
// A name of the project as the server gets it: UTF-8 (a disk name in Windows-1251 bytes goes by
// the letters it stands for).
std::string ServerName(const std::string& name);
// The remote folder levels and name of a file: its folder, subfolder and name in the project,
// the names its links use, whatever letter case or code page the disk gives them.
TRemoteNames RemoteNames(const TUnit& unit);
// The path below the start folder: the levels and the name, "/" separated.
std::string RelativePath(const TRemoteNames& names);
// True when a path below the start folder may lead out of it on some server: it starts at the
// server's root, or a part of it, split at "/" and at "\" (a separator for servers on Windows),
// is ".." (also followed by dots and blanks, which Windows drops from a name's end).
bool LeavesStartFolder(const std::string& relativePath);
// The files among units that go to the same server path as another file of them, or to one that
// differs from it in letter case only (a server on Windows takes both for one file): each with
// the first other file of its path.
std::map<const TUnit*, const TUnit*> ServerNameClashes(
    const std::vector<std::unique_ptr<TUnit>>& units);
// Why a clashing file is not sent: its server path, the other file, and what to do.
std::string ServerNameClashText(const TUnit& unit, const TUnit& other);

// The absolute remote folder: start folder followed by the levels.
std::string RemoteFolder(const std::string& start, const std::vector<std::string>& levels);

// The rights to send with "SITE chmod": the file's text when it is a number from 0 to 777, "755"
// for a Perl file without one, else "".
std::string ChmodArgument(const TUnit& unit);

// True when the file goes as text (TYPE A): the binary flag is off, its type is a text type and
// its bytes are not binary.
bool SendsAsText(bool binaryFlag, const TUnit& unit, const TOpenedFile& localFile);
