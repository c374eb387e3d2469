/*
 * Works out page weights and transfer times, applies the user's tag case, judges and mends folder
 * names, and builds file filter strings. A page's weight starts from its bytes on disk; the same
 * bytes are scanned for picture addresses, which are resolved against the page's folder and then
 * sized. The name routines each hold their own set of refused characters, so a change to one set
 * has to be carried into the others. User options and the file-type table are fetched from the
 * program state at each call, and either may be absent there.
 */
#include "project/model/projecthelpers.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/desktop.h"
#include "platform/files/barename.h"
#include "platform/files/diskname.h"
#include "platform/files/files.h"
#include "platform/files/sizeinunits.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"
#include "project/html/htmlitems.h"
#include "project/html/htmlscan.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/text/textroutines.h"

namespace {

// The file a picture address names, taken from the page's folder ("../" climbs, "./" stays).
std::string ResolvePicture(const std::string& pageFolder, std::string_view address) {
  // Addresses are written with '/', so the separators are turned into backslashes before the path
  // is expanded. From the page folder "C:\site\en" the address "../img/a.gif" gives
  // "C:\site\img\a.gif".
  std::string relative(address);
  std::replace(relative.begin(), relative.end(), '/', '\\');
  return ExpandFileName(AppendBackslash(pageFolder) + relative);
}

// The src addresses of the page's <img> tags. The tags are looked up directly, so a fragment
// without <html> or <body> counts as well, and a broken tag elsewhere does not end the search.
std::vector<std::string> PictureAddresses(const std::string& page) {
  std::vector<std::string> addresses;
  const char* buf = page.data();
  const int size = static_cast<int>(page.size());
  for (int at = FindTextNoCase("<img", buf, size, 0); at >= 0;
       at = FindTextNoCase("<img", buf, size, at + 1)) {
    // A '>' inside a quoted value, as in alt="a > b", does not close the tag. When no closing '>'
    // follows, the addresses gathered so far are the result.
    const int end = FindByteOutsideQuotes('>', buf, size, at + 1);
    if (end < 0) break;
    const THTMLTag tag(buf + at + 1, end - at - 1);
    // The search also stops at longer names that begin with the same letters, such as "<imgx", so
    // the whole parsed name is compared.
    if (!wintext::SameText(tag.GetName(), "img")) continue;
    for (const THTMLParam& param : tag.Params)
      if (wintext::SameText(param.GetName(), "src") && !param.GetValue().empty())
        addresses.push_back(param.GetValue());
  }
  return addresses;
}

// "prefix Name suffix|*.ext;...|" of one file type.
std::string KindFilter(const TFilesOpt& table, int kind, std::string_view prefix,
                       std::string_view suffix) {
  return std::string(prefix) + table.Kinds[kind].Name + std::string(suffix) + "|" +
         table.GetExtList(kind) + "|";
}

}  // namespace

const TSyntaxOpt& CurrentSyntaxOpt() {
  // The caller gets a reference either to this one shared object or into the current user, so it
  // must not be kept beyond that user's life.
  static const TSyntaxOpt defaults;
  const TCurrentUser* user = Program().CurrentUser;
  return user ? user->SyntaxOpt : defaults;
}

double PageWeight(const TUnit& unit) {
  std::string page;
  if (!ReadFileBytes(unit.FullPath, page)) {
    desktop::ShowMessage("Невозможно подсчитать размер страницы "_w +
                         files::ShownPathText(unit.FullPath));
    return 0;
  }
  double weight = static_cast<double>(page.size());
  const std::string folder = ExtractFilePath(unit.FullPath);
  std::vector<std::string> pictures;
  for (const std::string& address : PictureAddresses(page)) {
    const std::string path = ResolvePicture(folder, address);
    // Paths are compared after resolving, so "a.gif" and "./a.gif" on one page are weighed once.
    if (std::find(pictures.begin(), pictures.end(), path) == pictures.end())
      pictures.push_back(path);
  }
  for (const std::string& picture : pictures) weight += FileSizeInUnits(picture, 0);
  return weight;
}

std::string ApplyTagCaseOption(std::string_view text) {
  return CurrentSyntaxOpt().Lowercase ? LowerCaseTags(text) : UpperCaseTags(text);
}

std::string TransferTimeText(double delay, double speed, double size) {
  // Written as a negated test so that a NaN speed is turned away along with zero and negative
  // ones, before the division.
  if (!(speed > 0)) return std::string();
  const double t = size / speed + delay / 1000;
  // Hours and minutes come from the rounded total, the seconds from the exact one. With t = 119.6
  // the total is 120, so m = 2 and s = -0.4, which rounds to 0; taking both from the exact value
  // could show 60 seconds.
  const long long whole = std::llrint(t);  // halves to even
  const long long h = whole / 3600;
  // Minutes left after the full hours: 3725 seconds give h = 1 and m = 62 - 60 = 2. From one hour
  // up the seconds are not shown.
  const long long m = whole / 60 - h * 60;
  const double s = t - static_cast<double>(h * 3600 + m * 60);
  std::string text;
  if (h > 0) text += std::to_string(h) + " ч "_w;
  if (m > 0) text += std::to_string(m) + " мин "_w;
  if (h == 0 && m == 0) text += ShownDecimal(s, 1) + " с"_w;
  if (h == 0 && m != 0) text += std::to_string(std::llrint(s)) + " с "_w;
  return text;
}

std::string AddDefaultExt(std::string_view fileName, std::string_view ext) {
  std::string result(fileName);
  if (ExtractFileExt(fileName).empty()) result += "." + std::string(ext);
  return result;
}

bool IsValidFolderName(std::string_view name) {
  // The character test alone would accept an empty name, since none_of holds for an empty range;
  // refusing it rests on IsBareName.
  return IsBareName(name) && std::none_of(name.begin(), name.end(), [](char c) {
           return std::string_view(" :*?\"<>|").find(c) != std::string_view::npos;
         });
}

std::string ValidFolderNameOf(std::string_view name) {
  std::string valid(name);
  // Each refused byte becomes one "_", so the length stays the same: "a b/c.html" becomes
  // "a_b_c.html". The cast keeps bytes above 127 from comparing as negative numbers and being
  // replaced too.
  for (char& c : valid)
    if (static_cast<unsigned char>(c) <= ' ' ||
        std::string_view(":*?\"<>|/\\").find(c) != std::string_view::npos)
      c = '_';
  return valid;
}

std::string FolderNameFault(std::string_view name) {
  const auto bad = std::ranges::find_if(name, [](char c) {
    return static_cast<unsigned char>(c) <= ' ' ||
           std::string_view(":*?\"<>|").find(c) != std::string_view::npos;
  });
  // Slashes and backslashes are left out of the set above, so "a/b" ends up here. The routine does
  // not test whether the name is valid at all; it is to be asked only after a refusal.
  if (bad == name.end()) return "имя не может вести в другую папку"_w;
  if (*bad == ' ') return "в имени не может быть пробелов"_w;
  // Control characters are answered before the last line, which puts the character itself into the
  // message.
  if (static_cast<unsigned char>(*bad) < ' ') return "в имени не может быть управляющих знаков"_w;
  return "в имени не может быть знака "_w + *bad + ": его не принимают диски vfat и Windows"_w;
}

std::string NameFaultIn(std::string_view folder, std::string_view name) {
  const std::string disk = files::DiskNameRefusal(std::string(folder) + std::string(name));
  return disk.empty() ? FolderNameFault(name) : disk;
}

std::string FileTypeFilter(int typeIndex) {
  const TAppOnwer* owner = Program().AppOnwer;
  if (!owner || typeIndex < 0 || typeIndex >= owner->FilesOpt.Count()) return std::string();
  return KindFilter(owner->FilesOpt, typeIndex, "", "");
}

std::string AllFileTypesFilter(std::string_view prefix, std::string_view suffix) {
  std::string filter;
  // Each part closes with its own "|", so the parts join in table order without a separator; with
  // no table the filter stays empty.
  if (const TAppOnwer* owner = Program().AppOnwer)
    for (int i = 0; i < owner->FilesOpt.Count(); ++i)
      filter += KindFilter(owner->FilesOpt, i, prefix, suffix);
  return filter;
}
