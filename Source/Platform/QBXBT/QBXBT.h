#pragma once

#include "Platform/QBXBT/QBXBTBackend.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Our own layer in place of the classic-Bluetooth client library: serial links to devices by location,
// their received bytes handed to a data callback on a thread of the layer, link errors to an error
// callback, and the device list and picker.

using QBX_BT_Handle = uint64_t;
using QBX_BT_ErrorCallback = void (*)(QBX_BT_Handle hLink, int32_t nCode, const char* pMessage);
using QBX_BT_DataCallback = void (*)(const void* pBytes, uint64_t nLength, void* pUserData);

// The error code of a link that was lost while open.
constexpr int32_t kQBX_BT_LinkLost = 241;
constexpr int32_t kQBX_BT_CtlSynchronousOn = 2001;
constexpr int32_t kQBX_BT_CtlSynchronousOff = 2002;

// Starts the library with the program's resource folder; false when it cannot (no adapter, no daemon).
bool QBX_BT_InitializeWithExecutableFolderPath(const char* pResourceFolder);
void QBX_BT_DeIntialize();
bool QBX_BT_IsInitialized();

void QBX_BT_RegisterErrorCallback(QBX_BT_ErrorCallback pfCallback);
// A link object for the device at the location (";12;000000;<address>;(Bluetooth)"), not yet connected.
bool QBX_BT_Create(const char* pLocation, QBX_BT_Handle* phLink);
void QBX_BT_Destroy(QBX_BT_Handle hLink);
// Null removes the callback; once this returns, the old one is not called again.
void QBX_BT_RegisterDataCallback(QBX_BT_Handle hLink, QBX_BT_DataCallback pfCallback, void* pUserData);
bool QBX_BT_Open(QBX_BT_Handle hLink);
bool QBX_BT_Close(QBX_BT_Handle hLink);
// 0 when every byte went within the time-out.
int32_t QBX_BT_WriteBytes(QBX_BT_Handle hLink, const void* pBytes, uint32_t nLength, uint32_t nTimeoutMs);

// The devices whose names begin with the prefix, in the system's order.
std::vector<QBX_BT_Device> QBX_BT_GetDevices(const char* pNamePrefix);
void QBX_BT_CopyDeviceStrings(const QBX_BT_Device& device, std::string* pLocation, std::string* pDisplayName,
                              std::string* pRestartLocation);
// The device the user picked among those of the prefix; nothing when cancelled.
std::optional<QBX_BT_Device> QBX_BT_PerformManualSearch(const char* pNamePrefix);
bool QBX_BT_DeviceInquiryEnabled();
bool QBX_BT_BluetoothAvailable(bool bAsk);
int32_t QBX_BT_Ctl(int32_t nCode, int32_t nValue);

// The location text of a device address, and the address in a location (empty when it holds none).
std::string QBX_BT_LocationFromAddress(const std::string& sAddress);
std::string QBX_BT_AddressFromLocation(const std::string& sLocation);

// Who answers the picker: the shell shows a window, tests answer from a script. Without a handler the
// picker is cancelled.
using QBX_BT_PickerHandler = std::function<std::optional<QBX_BT_Device>(
    const std::string& sPrefix, const std::vector<QBX_BT_Device>& vFound)>;
void QBX_BT_SetPickerHandler(QBX_BT_PickerHandler handler);
