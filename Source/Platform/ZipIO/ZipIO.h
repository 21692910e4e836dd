#pragma once

#include <cstdint>

// Our own layer in place of the USB sensor library: the functions the system calls.

// Result of a call that the library could not answer.
constexpr int32_t kZipIOErrorNotAvailable = -1;

// Fills the library's version; 0 on success. Fails while no library is present.
int32_t ZipIO_GetDLLVersion(uint16_t* pMajor, uint16_t* pMinor);

// Starts the library once per process; later calls do nothing. 0 on success.
int32_t ZipIO_Init();
