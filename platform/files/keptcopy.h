#pragma once
// The old bytes of a file rewritten in place, kept until its new bytes are complete: a copy in a
// private folder under the user's data folder, named by the file's whole path below it
// ("kept/home/u/site/page.html"). The write holds a lock on its copy; one without a lock was
// left by a write that never finished and holds the file's bytes from before it.
#include <string>

namespace fileio {

// The private folder (mode 0700), native; "" with errno when it cannot be made.
std::string KeptBytesFolder();
// Its native name, made or not.
std::string KeptFolderName();
// The native name of the copy of the native file target (an absolute path) in that folder.
std::string KeptCopyName(const std::string& folder, const std::string& target);
// Makes the private folders on the way to the copy's name; false with errno.
bool MakeKeptFolders(const std::string& folder, const std::string& kept);
// Deletes the kept copy of the write that holds it, and its folders left empty.
void RemoveKeptCopy(const std::string& folder, const std::string& kept);
// Deletes the kept copy and its folders left empty; a copy a running write holds stays.
void DropKeptCopy(const std::string& folder, const std::string& kept);
// The same for the copy of the native file target, once its new bytes are complete.
void DropKeptCopyOf(const std::string& target);

}  // namespace fileio
