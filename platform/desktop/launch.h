#pragma once
// Opening documents, starting programs and asking for help through the desktop services, with a
// message to the user on failure. The routines come twice: with Russian messages (the
// application's message dialog) and with English ones (a message box captioned "Error").
#include <string>
#include <string_view>
#include <vector>

bool ShowHelpKeyword(std::string_view keyword, std::string_view helpFile);

// The shell's "open" on a file; true on success, else the failure's message is shown when the
// code has one.
bool ShellOpenFile(std::string_view file);
bool ShellOpenWithParams(std::string_view file, std::string_view workDir, std::string_view params);
// Starts the program with the file as its one argument; any failure shows a message.
bool RunProgramOnFile(std::string_view program, std::string_view file);
// Starts the program in the working folder with the arguments; any failure shows a message.
bool RunProgramWithArgs(std::string_view program, std::string_view workDir,
                        const std::vector<std::string>& args);
bool ShellOpenFileEn(std::string_view file);
bool RunProgramOnFileEn(std::string_view program, std::string_view file);
