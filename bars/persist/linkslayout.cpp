/*
 * Turns a list of links into numbered child sections and back. Saving writes the count, then a
 * child for each link whose item has a name. Loading uses the count as the upper limit for the
 * child numbers, clears the list and adds a link for each child whose item the manager finds by
 * name. User overrides go straight into the link, while visibility and recent use wait in its
 * Loaded fields until ApplyLoadedData runs over the finished list.
 */
#include "bars/persist/linkslayout.h"

#include "bars/items/item.h"
#include "bars/model/errors.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/persist/glyphbytes.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"

namespace {

constexpr const char* kLinkPrefix = "ItemLink";
constexpr TbxBarUserDefines kAllUserDefines = udCaption | udGlyph | udPaintStyle | udWidth;

std::string ItemName(const TbxBarItemLink& link) {
  return link.Item() ? wintext::FromQt(link.Item()->objectName()) : std::string();
}

// Saving and loading ask the same question, so a list that does not track recent use neither
// writes these values nor takes stored ones.
bool KeepsRecentData(const TbxBarItemLinks& links) {
  return links.BarManager()->Look().UsesRecentItems() && links.UseRecentItems();
}

void SaveLink(TbxLayoutSection& section, const TbxBarItemLink& link) {
  section.WriteString("ItemName", ItemName(link));
  section.WriteBool("BeginGroup", link.BeginGroup());
  // The flags tell the loader which override values to expect; a value whose flag is off is not
  // written at all.
  const TbxBarUserDefines defines = link.UserDefine();
  section.WriteFlags("UserDefine", defines);
  if (defines & udCaption) section.WriteString("UserCaption", link.UserCaption());
  if (defines & udGlyph) section.WriteBinary("UserGlyph", GlyphToBmp(link.UserGlyph()));
  if (defines & udPaintStyle) section.WriteInteger("UserPaintStyle", link.UserPaintStyle());
  if (defines & udWidth) section.WriteInteger("UserWidth", link.UserWidth());
  const TbxBarItemLinks& links = link.GetLinks();
  if (links.Owner().Bar) section.WriteBool("Visible", link.Visible());
  if (KeepsRecentData(links)) {
    section.WriteInteger("UseCount", link.UseCount);
    section.WriteInteger("RecentIndex", link.RecentIndex());
  }
}

void LoadGlyph(const TbxLayoutSection& section, TbxBarItemLink& link) {
  // Without bytes, as in the ini form, the link's glyph is left alone. Bytes that are no bitmap
  // are rejected, which ends this link's reading in the registry form and lets it go on in the ini
  // form.
  const std::optional<std::string> bytes = section.ReadBinary("UserGlyph");
  if (!bytes) return;
  if (const std::optional<QImage> glyph = GlyphFromBmp(*bytes))
    link.SetUserGlyph(*glyph);
  else
    section.Reject("UserGlyph");
}

// The values after the item, in stored order.
void LoadLinkValues(const TbxLayoutSection& section, TbxBarItemLink& link) {
  link.SetBeginGroup(section.ReadBool("BeginGroup", false));
  // The mask drops stored bits that belong to none of the four known overrides.
  const int defines = section.ReadFlags("UserDefine", 0) & kAllUserDefines;
  // Each override is turned on once its value was read: a value that fails ends the reading,
  // and must not leave its override on without a value.
  link.SetUserDefine(static_cast<TbxBarUserDefines>(defines & udGlyph));
  // Adds one flag to those already on, so earlier overrides stay in force.
  const auto define = [&link](TbxBarUserDefines flag) {
    link.SetUserDefine(static_cast<TbxBarUserDefines>(link.UserDefine() | flag));
  };
  if (defines & udCaption) {
    const std::string caption = ReadCaption(section, "UserCaption", "");
    define(udCaption);
    link.SetUserCaption(caption);
  }
  if (defines & udGlyph) LoadGlyph(section, link);
  if (defines & udPaintStyle) {
    const TbxBarPaintStyle style =
        ReadOrdinal(section, "UserPaintStyle", psStandard, psCaptionGlyph);
    define(udPaintStyle);
    link.SetUserPaintStyle(style);
  }
  if (defines & udWidth) {
    // The default of 100 counts only in the ini form; in the registry form a missing width throws
    // before udWidth is turned on.
    const int width = section.ReadInteger("UserWidth", 100);
    define(udWidth);
    link.SetUserWidth(width);
  }
  const TbxBarItemLinks& links = link.GetLinks();
  // HasValue is asked first because the registry form throws on a missing value, and that would
  // end the reading before the recent use data below.
  if (links.Owner().Bar && section.HasValue("Visible"))
    link.LoadedVisible = section.ReadBool("Visible", true);
  if (!KeepsRecentData(links)) return;
  if (section.HasValue("UseCount")) link.LoadedUseCount = section.ReadInteger("UseCount", 0);
  if (section.HasValue("RecentIndex"))
    link.LoadedRecentIndex = section.ReadInteger("RecentIndex", -1);
}

// An empty or unknown item name returns before a link is added, so there is nothing to take back.
// The link is added before SetItem because the item is placed into a link that already belongs to
// the list; when that is refused, the link is deleted again.
void LoadLink(const TbxLayoutSection& section, TbxBarItemLinks& links) {
  const std::string name = section.ReadString("ItemName", "");
  TbxBarItem* item = name.empty() ? nullptr : links.BarManager()->ItemByName(name);
  if (!item) return;
  TbxBarItemLink* link = links.Add();
  try {
    link->SetItem(item);
  } catch (const EbxBarError&) {
    links.Delete(link->Index());  // a sub item stored into its own menu
    return;
  }
  LoadLinkValues(section, *link);
}

}  // namespace

void SaveLinks(TbxLayoutStore& store, const std::string& path, TbxLayoutSection& section,
               const TbxBarItemLinks& links) {
  // The count includes links that get no child section, because children are numbered by position.
  // With three links and an unnamed item in the middle, the count is 3 and children 0 and 2 are
  // written; a load with limit 3 finds both.
  section.WriteInteger("ItemLinkCount", links.Count());
  for (int j = 0; j < links.Count(); ++j) {
    const TbxBarItemLink& link = *links.Items(j);
    if (ItemName(link).empty()) continue;
    if (auto child = store.Create(store.Child(path, kLinkPrefix + std::to_string(j))))
      SaveLink(*child, link);
  }
}

bool LoadLinks(const TbxLayoutStore& store, const std::string& path,
               const TbxLayoutSection& section, TbxBarItemLinks& links) {
  // With no stored count the limit stays 0, so the list is cleared and left empty, and the answer
  // is still true.
  int count = 0;
  if (section.HasValue("ItemLinkCount")) {
    const std::optional<int> stored = section.ReadNumber("ItemLinkCount");
    if (!stored || *stored < 0) return false;  // a damaged count keeps the links as they are
    count = *stored;
  }
  // Cleared only once the count is known to be usable, since a false answer promises the caller
  // untouched links.
  links.Clear();
  for (int j : store.Numbered(path, kLinkPrefix, count)) {
    const std::string child = store.Child(path, kLinkPrefix + std::to_string(j));
    if (auto linkSection = store.Open(child)) {
      try {
        LoadLink(*linkSection, links);
      } catch (const ERegistryError&) {
        // A failing read ends this link; what was read stays.
      }
    }
  }
  // Runs once after the last link, also when some links ended early, so the values held back are
  // applied to a complete list.
  links.ApplyLoadedData(true);
  return true;
}
