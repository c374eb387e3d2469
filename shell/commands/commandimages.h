#pragma once
// The command pictures as an image list for the bars: picture n at index n, drawn at size by
// size pixels; a picture that cannot be drawn stays empty (transparent).
#include "platform/imagelist.h"

class QObject;

TImageList* MakeCommandImages(int size, QObject* parent);
