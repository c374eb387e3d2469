#pragma once
// Acquisition over the source manager: one process-wide connection through states 1 to 7, the
// image table of the last acquisition and the capability calls.
#include <cstdint>
#include <vector>

#include "images/twain/dib.h"
#include "platform/twain/sourcemanager.h"

namespace twain {

constexpr int kMaxImages = 999;

int TWAIN_SelectImageSource(void* window);
HDIB TWAIN_AcquireDibs(void* window, uint32_t pixelTypes);
int TWAIN_GetDibCount();
HDIB TWAIN_GetDib(int index);
int TWAIN_CurrentState();
bool TWAIN_ManagerPresent();
bool TWAIN_HideSourceUI();
void TWAIN_SetHideSourceUI(bool hide);
uint16_t TWAIN_LastReturnCode();

using TPerImageCallback = void (*)(HDIB dib, int index);
void TWAIN_SetPerImageCallback(TPerImageCallback callback);
void TWAIN_RemovePerImageCallback();

// Connection steps; each gives whether the state it aims at was reached.
bool TWAIN_LoadManagerLibrary();
bool TWAIN_OpenManager(void* window);
bool TWAIN_OpenDefaultDataSource();
bool TWAIN_EnableDataSource(void* window);
bool TWAIN_DisableDataSource();
bool TWAIN_CloseDataSource();
bool TWAIN_CloseManager(void* window);
bool TWAIN_UnloadManagerLibrary();

bool TWAIN_LimitPixelTypes(uint32_t mask);
bool TWAIN_WriteCapOneValue(uint16_t cap, uint16_t itemType, uint32_t value);
bool TWAIN_ReadCapCurrentValue(uint16_t cap, uint16_t itemType, void* destination);

int TWAIN_ModuleVersion();
bool TWAIN_SetTransferCount(int16_t count);
// The current value, or 0 when unavailable.
uint16_t TWAIN_ReadUnits();
uint16_t TWAIN_ReadBitDepth();
uint16_t TWAIN_ReadPixelType();
bool TWAIN_WriteUnits(uint16_t units);
bool TWAIN_WriteBitDepth(uint16_t depth);
bool TWAIN_WritePixelType(uint16_t type);

// Rewrites the item list (16-bit items) to the mask's admitted values, ascending, each once;
// gives the kept count.
uint32_t TWAIN_KeepMaskedItems(uint8_t* items, uint32_t count, uint32_t mask);

}  // namespace twain
