#pragma once
// The page templates: descriptor ini files in the category folders below the program's
// "template4\" (the user's copies listed with the installed ones), the favourites that link to
// them, and the resource files that go with a template.
#include <string>
#include <vector>

// Categories: 0 "@Fav", 1 "HTML", 2 "Styles", 3 "Scripts", 4 "Other".
inline constexpr int kFavoritesCategory = 0;

struct TTemplateEntry {
  std::string Caption;  // the descriptor's name without extension
  int ImageIndex = 0;   // 1: an HTML wizard template
  std::string TypeName;
  std::string Info;
  std::string Over;
  std::string PicturePath;
  std::string DescriptorPath;
  std::string TemplatePath;
  std::string ScriptPath;  // "" when the descriptor names no existing script
  int FileType = 10;
  std::string Author;
  int Category = 0;
  int UnitType = -1;  // -1 when absent
};

// The descriptor at path; a favourite shows the descriptor it links to (its caption stays).
TTemplateEntry ReadTemplateEntry(const std::string& path);
// The descriptors of the category folder, by caption, each path once.
std::vector<std::string> TemplateDescriptors(int category);
// The existing resource files of the template's descriptor.
std::vector<std::string> TemplateResources(const TTemplateEntry& entry);

// "template4\@Fav\" + caption + ".ini".
std::string FavoritePath(const std::string& caption);
// Writes the favourite of the entry; false with the message when one exists or it fails.
bool AddFavorite(const TTemplateEntry& entry);
bool RemoveFavorite(const std::string& caption);
// Deletes the descriptor, the template file in its folder and the entry's favourite; false
// (after a message) when a file cannot be deleted.
bool DeleteTemplate(const TTemplateEntry& entry);
