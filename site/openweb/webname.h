#pragma once
// The name a downloaded web resource is proposed under, and the URL history of the download box.
#include <string>
#include <vector>

// The last part of the URL's path; "index.html" when it is empty or looks like a host name.
std::string ProposedWebName(const std::string& url);
// Appends url when the list does not hold it yet (case-sensitive) and keeps the last 20.
void AddWebHistory(std::vector<std::string>& history, const std::string& url);
