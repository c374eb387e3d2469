/*
 * Marks a text drag with a tag built from the process id and the source editor's address, and
 * finds that editor again at the drop by rebuilding the tag of each registered editor and
 * comparing.
 */
#include "editor/control/dragdata.h"

#include <cstdint>
#include <set>

#include <QCoreApplication>
#include <QMimeData>

namespace {

constexpr const char* kDragSourceFormat = "application/x-codeedit-drag-source";

// Built on first call, so the set exists however early an editor registers.
std::set<TCustomCodeEdit*>& LiveEditors() {
  static std::set<TCustomCodeEdit*> editors;
  return editors;
}

// "<process id>:<editor address>": an address means nothing in another process.
QByteArray SourceTag(TCustomCodeEdit* editor) {
  return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
         QByteArray::number(static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(editor)));
}

}  // namespace

void RegisterDragEditor(TCustomCodeEdit* editor) { LiveEditors().insert(editor); }

void UnregisterDragEditor(TCustomCodeEdit* editor) { LiveEditors().erase(editor); }

std::unique_ptr<QMimeData> MakeTextDragData(TCustomCodeEdit* source, const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  data->setData(kDragSourceFormat, SourceTag(source));
  return data;
}

TCustomCodeEdit* DragSourceEditor(const QMimeData& data) {
  if (!data.hasFormat(kDragSourceFormat)) return nullptr;
  QByteArray tag = data.data(kDragSourceFormat);
  // The tag's address is only compared, not turned back into a pointer, so an editor unregistered
  // during the drag gives nullptr.
  for (TCustomCodeEdit* editor : LiveEditors())
    if (SourceTag(editor) == tag) return editor;
  return nullptr;
}
