#pragma once
// Weak links: code about to run something that may destroy an object (an event handler, a menu
// command) takes a link first and afterwards finds Ref null when the object went meanwhile.
// Destructors of linkable objects call InvalidateObjectLinks. The link list exists exactly
// while links exist. GUI thread only.
struct TlkObjectLink {
  const void* Ref = nullptr;
};

TlkObjectLink* AddObjectLink(const void* object);
// Frees the link (and the list with the last one).
void RemoveObjectLink(TlkObjectLink* link);
// Every link to `object` gets Ref null and leaves the list.
void InvalidateObjectLinks(const void* object);
// How many links exist (the list is freed at 0).
int ObjectLinkCount();

// A link held for one scope.
class TlkObjectLinkGuard {
 public:
  explicit TlkObjectLinkGuard(const void* object) : link_(AddObjectLink(object)) {}
  ~TlkObjectLinkGuard() { RemoveObjectLink(link_); }
  TlkObjectLinkGuard(const TlkObjectLinkGuard&) = delete;
  TlkObjectLinkGuard& operator=(const TlkObjectLinkGuard&) = delete;
  bool Alive() const { return link_->Ref != nullptr; }

 private:
  TlkObjectLink* link_;
};
