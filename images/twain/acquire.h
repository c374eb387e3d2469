#pragma once
// Acquisition over the source manager: one process-wide connection through states 1 to 7, the
// image table of the last acquisition and the capability calls.
#include <cstdint>
#include <string>
#include <vector>

#include "images/twain/dib.h"
#include "platform/twain/sourcemanager.h"

namespace twain {

constexpr int kMaxImages = 999;

int TWAIN_SelectImageSource(void* window);
HDIB TWAIN_AcquireDibs(void* window, uint32_t pixelTypes);
int TWAIN_GetDibCount();
// Frees every picture of the last acquisition and empties the table.
void TWAIN_FreeAcquiredDibs();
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

// From state 6: one native transfer kept only as the last DIB (not in the table); the remaining
// images are dropped. Gives whether the connection ended in state 5.
bool TWAIN_TransferOneImage();
// The picture of the last completed transfer, or nullptr.
HDIB TWAIN_LastDib();
// Puts the connection into a state directly, so tests can run a single inner step.
void TWAIN_SetStateForTests(int state);

// The identity that goes with every manager call (Id 0, protocol 1.6, control and image groups).
void TWAIN_SetApplicationIdentity(uint16_t major, uint16_t minor, uint16_t language,
                                  uint16_t country, const std::string& versionText,
                                  const std::string& manufacturer, const std::string& family,
                                  const std::string& product);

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
