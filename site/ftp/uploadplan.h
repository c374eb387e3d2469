#pragma once
// What the upload of one file sends besides its bytes: the remote folder it goes to, its remote
// name in the server's code page, the transfer type and the access rights.
#include <string>
#include <vector>

class TUnit;

// A model text in the code page of the root (0 and 1251 keep the model's bytes).
std::string RemoteText(const std::string& text, int codePage);

// The folder levels below the start folder: folder, then the subfolder's levels ("\" or "/"
// separated), empty levels dropped.
std::vector<std::string> RemoteLevels(const std::string& folder, const std::string& subFolder);
// The absolute remote folder: start folder followed by the levels.
std::string RemoteFolder(const std::string& start, const std::vector<std::string>& levels);

// The rights to send with "SITE chmod": the file's text when it is a number from 0 to 777, "755"
// for a Perl file without one, else "".
std::string ChmodArgument(const TUnit& unit);

// True when the file goes as text (TYPE A): the binary flag is off, its type is a text type and
// its bytes are not binary.
bool SendsAsText(bool binaryFlag, const TUnit& unit, const std::string& localFile);
