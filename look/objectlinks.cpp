/*
 * Keeps live links in one list, while uses also counts invalidated links until they are removed.
 */
#include "look/objectlinks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<std::vector<TlkObjectLink*>> links;
int uses = 0;

}  // namespace

TlkObjectLink* AddObjectLink(const void* object) {
  if (uses++ == 0) links = std::make_unique<std::vector<TlkObjectLink*>>();
  auto* link = new TlkObjectLink{object};
  links->push_back(link);
  return link;
}

void RemoveObjectLink(TlkObjectLink* link) {
  if (!link) return;
  // An invalidated link has already left the list.
  if (link->Ref) std::erase(*links, link);
  delete link;
  if (--uses == 0) links.reset();
}

void InvalidateObjectLinks(const void* object) {
  if (!links) return;
  // Runs backwards so that erasing an entry does not shift those still to be checked.
  for (auto i = links->size(); i-- > 0;) {
    TlkObjectLink* link = (*links)[i];
    if (link->Ref != object) continue;
    link->Ref = nullptr;
    links->erase(links->begin() + static_cast<std::ptrdiff_t>(i));
  }
}

int ObjectLinkCount() { return uses; }
