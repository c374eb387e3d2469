#include "bars/items/menuletters.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "bars/items/itemnames.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

// A link without a letter and the places of its caption's letters, one per letter (lower case),
// in the caption's order.
struct TEntry {
  TbxBarItemLink* link;
  std::vector<std::pair<char32_t, size_t>> letters;
};

std::vector<std::pair<char32_t, size_t>> LettersOf(const std::string& caption) {
  std::vector<std::pair<char32_t, size_t>> letters;
  std::set<char32_t> seen;
  for (size_t at = 0; at < caption.size(); at = utf8::NextChar(caption, at)) {
    if (caption[at] == '&') {
      at = utf8::NextChar(caption, at);  // a doubled "&" shows as itself
      continue;
    }
    const char32_t c = utf8::CharAt(caption, at);
    if (utf8::CharLength(caption, at) == 1 && c >= 0x80) continue;  // a byte that is no character
    if (!wintext::IsLetterOrDigit(c)) continue;
    const char32_t letter = wintext::LowerChar(c);
    if (!seen.insert(letter).second) continue;
    letters.emplace_back(letter, at);
  }
  return letters;
}

// The caption with "&" put before the character at `at`.
std::string Marked(const std::string& caption, size_t at) {
  std::string marked;
  marked.reserve(caption.size() + 1);
  marked.append(caption, 0, at).append(1, '&').append(caption, at);
  return marked;
}

}  // namespace

std::string EscapeAmpersands(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  return escaped;
}

// Letters go out as a matching: an entry whose letters are all taken may move an earlier one to
// another of its letters, so a long menu leaves no entry without one where that can be helped.
void GiveLetters(TbxBarItemLinks& links) {
  constexpr int kFixed = -1;  // a letter the menu's own captions hold
  std::map<char32_t, int> holder;
  std::vector<TEntry> entries;
  for (int i = 0; i < links.Count(); ++i) {
    TbxBarItemLink* link = links.Items(i);
    const std::string& caption = link->Caption();
    if (const char32_t letter = AcceleratorChar(caption))
      holder[wintext::LowerChar(letter)] = kFixed;
    else
      entries.push_back({link, LettersOf(caption)});
  }
  std::vector<int> chosen(entries.size(), -1);  // index into the entry's letters
  std::function<bool(int, std::vector<bool>&)> place = [&](int entry, std::vector<bool>& moved) {
    const auto& letters = entries[entry].letters;
    for (size_t i = 0; i < letters.size(); ++i)
      if (!holder.contains(letters[i].first)) {
        holder[letters[i].first] = entry;
        chosen[entry] = static_cast<int>(i);
        return true;
      }
    for (size_t i = 0; i < letters.size(); ++i) {
      const int other = holder[letters[i].first];
      if (other == kFixed || moved[other]) continue;
      moved[other] = true;
      const int previous = chosen[other];
      chosen[other] = -1;
      if (place(other, moved)) {
        holder[letters[i].first] = entry;
        chosen[entry] = static_cast<int>(i);
        return true;
      }
      chosen[other] = previous;
    }
    return false;
  };
  for (size_t entry = 0; entry < entries.size(); ++entry) {
    std::vector<bool> moved(entries.size(), false);
    moved[entry] = true;
    place(static_cast<int>(entry), moved);
  }
  for (size_t entry = 0; entry < entries.size(); ++entry) {
    if (chosen[entry] < 0) continue;
    const TEntry& e = entries[entry];
    e.link->SetUserCaption(Marked(e.link->Caption(), e.letters[chosen[entry]].second));
  }
}
