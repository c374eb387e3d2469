#pragma once
// Private copies of a page's unsaved text, which browsers and the validator read in place of the
// page's file. A copy lies beside the page (".bpx4-copy-<pid>-<random>-<name>"), so that the
// page's relative links resolve from it; where the page's folder takes no new file, it lies in
// the private copies folder under the user's data folder, below "<pid>-<random>" and the page's
// whole path, and a base address in the copy points its links at the page's folder. The pid is
// the writing program's, and the program holds each copy it wrote under a lock while the copy
// lives: a copy whose pid names no process and that no program holds was left by a kill or a
// crash (a program in another pid space shows its lock, not its pid).
#include <string>
#include <string_view>

namespace files {

inline constexpr std::string_view kPrivateCopyPrefix = ".bpx4-copy-";

// A new name (Windows form) for a private copy of the page winPath.
std::string PrivateCopyName(std::string_view winPath);
// The page's bytes as the copy at winCopy holds them: a copy away from its page gets a base
// address pointing at the page's folder (winPage), unless the page has one of its own.
std::string PrivateCopyBytes(std::string_view winCopy, std::string_view winPage,
                             std::string_view bytes);
// The native path of the page of a private copy's native path; "" for any other file.
std::string PageOfPrivateCopy(std::string_view nativeCopy);
// Holds the private copy just written at winCopy until it is deleted, so that no other program
// takes it for a copy left behind.
void HoldPrivateCopy(std::string_view winCopy);
// Deletes a private copy, and the folders it leaves empty away from its page.
void DeletePrivateCopy(std::string_view winCopy);
// Deletes the private copies of this user whose program is gone, beside the page winPath and in
// the private copies folder.
void RemoveOrphanedPrivateCopies(std::string_view winPath);

}  // namespace files
