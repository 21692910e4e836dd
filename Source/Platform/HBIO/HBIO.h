#pragma once

#include <cstdint>

// Our own layer in place of the interface I/O library: the functions the system calls.

// Result of a call that the library could not answer.
constexpr int32_t kHBIOErrorNotAvailable = -1;

// Opens the library; its handle, which every other call takes. This layer is always there, so the handle
// is never null, while no device can be reached through it yet.
void* HBIO_Init();
// Closes the library; 0 on success, a failure for a null handle.
int32_t HBIO_Uninit(void* hLibrary);

// Fills the library's version; 0 on success. Fails for a null handle and while no library is present.
int32_t HBIO_GetDLLVersion(void* hLibrary, uint16_t* pMajor, uint16_t* pMinor);

// How much the library traces of its own work: 10 while the trace log is open, 100 otherwise. 0 on
// success; fails for a null handle.
int32_t HBIO_Diags_SetDebugTraceThreshold(void* hLibrary, int32_t nThreshold);
// The threshold set last (100 until one is set), which this layer keeps so that it reads back.
int32_t HBIO_Diags_GetDebugTraceThreshold(void* hLibrary);
