#pragma once
// The per-language typing aids' list files: completion lists (".cas": line 1 the trigger
// characters, then one proposal a line) and AutoText template files (".aci"), their names by
// language index (-1 plain text, 0 HTML ... 9 Pascal) and where they are looked up.
#include <optional>
#include <string>
#include <vector>

// Where the lists are looked for: the user's preferences folder first, then the installation's
// "init\" folder. Windows-form folders with a trailing "\".
struct TTypingListPlaces {
  std::string PrefFolder;
  std::string InitFolder;
  bool AllProfiles = false;  // the owner's AllProfiles: templates from "init\" only
  bool UseXHTML = true;      // the user's UseXHTML: the XHTML lists for HTML pages
};
// The places of the running program: the current user's folder and options, the owner's
// AllProfiles, ProgramDir + "init\".
TTypingListPlaces ProgramTypingListPlaces();

// File names without folder; "" when the language has no completion list.
std::string CompletionListName(int langIndex, bool useXHTML);
std::string AutoTextFileName(int langIndex, bool useXHTML);

// Full path of the language's completion list: the preferences folder's, else the "init\"
// one; "" when neither exists or the language has none.
std::string CompletionFileName(int langIndex, const TTypingListPlaces& places);

struct TCompletionList {
  std::string TriggerChars;         // every character of the first line
  std::vector<std::string> Items;  // the other lines, in order
};
// Reads a completion list; nothing when the file cannot be read.
std::optional<TCompletionList> ReadCompletionList(const std::string& fileName);

// The lines of the language's AutoText file; with allowDefault a language without its own file
// gets "default.aci". Nothing when no file is found or it cannot be read.
std::optional<std::vector<std::string>> LoadAutoTextList(int langIndex, bool allowDefault,
                                                         const TTypingListPlaces& places);
