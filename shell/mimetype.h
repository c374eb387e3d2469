#pragma once
// The desktop's MIME type for project files ("*.bpj"), bound to the program's desktop entry.
class TFilesOpt;

inline constexpr const char* kProjectMimeType = "application/x-brindlepress-project";
// Writes the MIME package and the associations; false when a file could not be written.
bool RegisterProjectMimeType(const TFilesOpt& fileTypes);
