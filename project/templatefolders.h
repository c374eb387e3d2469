#pragma once
// The folders of the installed templates, one for each category of the new-file catalog.
#include <string>

// Program folder + "template4\" + the category's folder (no trailing "\"); "" for an unknown index.
std::string GetTemplateCategoryDir(int index);
