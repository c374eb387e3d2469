/*
 * Derives a file name from a URL by plain text search, without parsing it, and keeps a short list
 * of used URLs in the caller's vector.
 */
#include "site/openweb/webname.h"

#include <algorithm>

#include "platform/text/wintext.h"

std::string ProposedWebName(const std::string& url) {
  const size_t slash = url.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
  const std::string lower = wintext::LowerCase(name);
  static const char* const hostParts[] = {"www.",  ".ru",  ".com", ".net", ".org",
                                          ".sp",   ".de",  ".fr",  ".it",  ".ua",
                                          ".info", ".biz", ".to",  ".cc",  ".by"};
  const bool hostLike = std::any_of(std::begin(hostParts), std::end(hostParts), [&](const char* p) {
    return lower.find(p) != std::string::npos;
  });
  return lower.empty() || hostLike ? "index.html" : name;
}

// A URL already listed keeps its old place, so the list is ordered by first use. The oldest go
// first, and the loop also shortens a list that came in with more than 20.
void AddWebHistory(std::vector<std::string>& history, const std::string& url) {
  if (std::find(history.begin(), history.end(), url) == history.end()) history.push_back(url);
  while (history.size() > 20) history.erase(history.begin());
}
