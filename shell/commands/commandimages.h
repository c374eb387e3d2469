#pragma once
// The command pictures as an image list for the bars: picture n at index n, drawn at size by
// size pixels, each drawn at its first use; a picture that cannot be drawn stays empty
// (transparent). The editor modes' pictures, 16 by 16, as the "Editor Mode:" box's list: entry
// i's picture at index i.
#include "platform/style/imagelist.h"

class QObject;

TImageList* MakeCommandImages(int size, QObject* parent);
TImageList* MakeEditorModeImages(QObject* parent);
