#pragma once

// Our own layer in place of the classic-Bluetooth client library: the calls the application makes at
// start-up and exit. The library is up between a successful initialisation and the de-initialisation.

// Starts the library with the program's resource folder; false when it cannot (no adapter, no daemon).
bool QBX_BT_InitializeWithExecutableFolderPath(const char* pResourceFolder);
void QBX_BT_DeIntialize();
bool QBX_BT_IsInitialized();
