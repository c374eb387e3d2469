/*
 * Fills a filter box from a file-dialog filter, gathers a folder's files for the chosen mask and
 * shows them in a list widget. The usual path is AddFilterItems, FilterMask, FolderFileNames,
 * SetListNames and then RemoveDuplicateEntries, which needs the sorted order made earlier.
 */
#include "controls/filelist.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/shown/shownname.h"
#include "platform/text/wintext.h"

namespace {

// Keeps empty parts: "a||b" gives three, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

void AddFilterItems(QComboBox& box, const std::string& filter) {
  const std::vector<std::string> parts = Split(filter, '|');
  // Takes the parts in pairs; the empty part after the closing "|" of "Text|*.txt|" has no partner
  // and is skipped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].empty()) box.addItem(wintext::ToQt(parts[i]), wintext::ToQt(parts[i + 1]));
}

std::string FilterMask(const QComboBox& box) {
  return wintext::FromQt(box.currentData().toString());
}

std::vector<std::string> FolderFileNames(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  for (const std::string& pattern : Split(mask, ';')) {
    if (pattern.empty()) continue;
    for (const TSearchRec& entry : ListDirectory(folder, pattern))
      if (!entry.Directory && entry.Name[0] != '.') names.push_back(entry.Name);
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return wintext::CompareText(a, b) < 0;
  });
  return names;
}

void SetListNames(QListWidget& list, const std::vector<std::string>& names) {
  list.clear();
  for (const std::string& name : names) {
    // Giving the list as parent appends the entry and makes the list its owner.
    auto* item = new QListWidgetItem(files::ShownName(name), &list);
    // The shown text may differ from the real name, so the name's bytes travel with the entry for
    // ListName.
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
  }
}

std::string ListName(const QListWidgetItem& item) {
  const QVariant name = item.data(Qt::UserRole);
  return name.isValid() ? name.toByteArray().toStdString() : wintext::FromQt(item.text());
}

void RemoveDuplicateEntries(QListWidget& list, const std::string& mask) {
  if (list.count() < 2 || mask == kAllFilesMask) return;
  for (int i = 1; i < list.count();) {
    // takeItem hands over ownership, hence the delete. The next entry then moves to row i, so i
    // advances only when nothing was removed.
    if (list.item(i)->text() == list.item(i - 1)->text())
      delete list.takeItem(i);
    else
      ++i;
  }
  list.setCurrentRow(0);
}
