#pragma once
// What the project recorded of things already done on disk and on the server: the dates of
// publishing (a file's upload, the project's last upload), the files a dialog placed (Kept) and
// the files it moved or renamed on disk (MovedFrom).
// They are no change the user can refuse: a No to saving the project keeps them.
class TProject;

// Writes them into the project's file as it was last saved, which keeps all its other contents.
// True when nothing needed keeping or they were written; false when the file cannot be read as
// this program writes it or cannot be written (the cause is files::LastWriteError).
bool KeepProjectRecords(const TProject& project);
