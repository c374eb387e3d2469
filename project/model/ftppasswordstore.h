#pragma once
// The FTP passwords of a project whose file others may read (a disk that keeps no modes): kept
// instead in the user's own store, a file only the user reads in a folder only the user enters,
// one entry for each server and login.
#include <string>

class TFTPInfo;
class TProject;

// The store's file (Windows form).
std::string PasswordStoreFile();
// The settings as a file others may read holds them: without their passwords.
TFTPInfo WithoutPasswords(const TFTPInfo& ftp);
// Puts every saved password of the project's FTP settings (the project's and its roots') into the
// store: how many there are; -1 with the cause noted when the store cannot be written.
int KeepPasswordsAside(TProject& project);
// Each saved password that the project file left out comes from the store.
void TakeKeptPasswords(TProject& project);
