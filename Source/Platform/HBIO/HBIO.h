#pragma once

#include <cstdint>

// Our own layer in place of the interface I/O library: the functions the system calls.

// Result of a call that the library could not answer.
constexpr int32_t kHBIOErrorNotAvailable = -1;

// Fills the library's version; 0 on success. Fails for a null handle and while no library is present.
int32_t HBIO_GetDLLVersion(void* hLibrary, uint16_t* pMajor, uint16_t* pMinor);
