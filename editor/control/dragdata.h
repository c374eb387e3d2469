#pragma once
// The data of a text drag between editors of this process: the text for every drop target, and
// a private format naming the source editor, which the drop target needs to delete a moved
// selection. Only editors still alive are found.
#include <memory>
#include <string_view>

class QMimeData;
class QString;
class TCustomCodeEdit;

void RegisterDragEditor(TCustomCodeEdit* editor);
void UnregisterDragEditor(TCustomCodeEdit* editor);
std::unique_ptr<QMimeData> MakeTextDragData(TCustomCodeEdit* source, const QString& text);
// The source editor of data made by MakeTextDragData; nullptr for any other data.
TCustomCodeEdit* DragSourceEditor(const QMimeData& data);
