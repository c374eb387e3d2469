/*
 * Fills a table whose cell (i, j) holds the cost of turning the first i characters of one word
 * into the first j of the other, then corrects the last cell for swapped neighbours.
 */
#include "spell/engine/editdistance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "spell/support/wordchars.h"

int EditDistance(std::string_view aText, std::string_view bText) {
  const std::u32string a = spellword::Characters(aText), b = spellword::Characters(bText);
  if (a.size() >= 255 || b.size() >= 255) return static_cast<int>(std::max(a.size(), b.size()));
  const size_t cols = b.size() + 1;
  std::vector<int> d((a.size() + 1) * cols);
  for (size_t i = 0; i <= a.size(); ++i) d[i * cols] = static_cast<int>(i);
  for (size_t j = 0; j <= b.size(); ++j) d[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j)
      d[i * cols + j] = a[i - 1] == b[j - 1]
                            ? d[(i - 1) * cols + j - 1]
                            : 1 + std::min({d[(i - 1) * cols + j], d[i * cols + j - 1],
                                            d[(i - 1) * cols + j - 1]});
  int distance = d[a.size() * cols + b.size()];
  size_t n = std::min(a.size(), b.size());
  // The table counts a swap as two edits: "form" and "from" give 2, and the swap found at i = 2
  // makes it 1. The extra ++i keeps a character from serving in two pairs.
  for (size_t i = 1; i < n; ++i) {
    if (a[i] == b[i - 1] && a[i - 1] == b[i] && a[i] != a[i - 1] && distance > 0) {
      --distance;
      ++i;
    }
  }
  return distance;
}
