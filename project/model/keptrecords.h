#pragma once
// What the project recorded of things already done on disk and on the server: the dates of
// publishing (a file's upload, the project's last upload), the files a dialog placed (Kept) and
// the files it moved or renamed on disk (MovedFrom).
// They are no change the user can refuse: a No to saving the project keeps them.
#include <cstdint>

class TProject;

// A digest of the records: a change of any of them changes it.
std::uint64_t RecordsDigest(const TProject& project);

// Writes them into the project's file as it was last saved, which keeps all its other contents.
// True when nothing needed keeping or they were written; false when a record made since the load
// meets a file that cannot be read as this program writes it, or cannot be written (the cause is
// files::LastWriteError).
bool KeepProjectRecords(const TProject& project);
