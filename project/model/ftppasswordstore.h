#pragma once
// The FTP passwords of a project whose file others may read (a disk that keeps no modes): kept
// instead in the user's own store, a file only the user reads in a folder only the user enters,
// one entry for each project file and whole endpoint (server, port, login, proxy, its port and
// login): a password goes back only to the project file that set it, for that same endpoint,
// and never to a project file of someone else.
#include <string>

class TFTPInfo;
class TProject;

// The store's file (Windows form).
std::string PasswordStoreFile();
// The settings as a file others may read holds them: without their passwords.
TFTPInfo WithoutPasswords(const TFTPInfo& ftp);
// Puts every saved password of the project's FTP settings (the project's and its roots') into the
// store for the project file projectFile: how many there are; -1 with the cause noted when the
// store cannot be written.
int KeepPasswordsAside(TProject& project, const std::string& projectFile);
// Each saved password that the project file (project.FileName) left out comes from the store,
// when that file is the user's.
void TakeKeptPasswords(TProject& project);
