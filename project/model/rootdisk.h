#pragma once
// What taking a root or its folders out of the project may delete from the disk: only what lies
// in the root's folder where the disk puts it (links, "." and ".." resolved). A file added from
// elsewhere without a copy, or reached through a link or ".." out of the folder, is the user's
// own and stays.
#include <string>

class TProjectRoot;

bool HoldsOnDisk(const TProjectRoot& root, const std::string& path);
// Deletes the file when the root holds it; false when it was spared or could not be deleted.
bool DeleteHeldFile(const TProjectRoot& root, const std::string& path);
// Removes the folder when the root holds it and it is empty.
void RemoveHeldFolder(const TProjectRoot& root, const std::string& folder);
