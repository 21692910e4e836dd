#pragma once

#include <cstddef>
#include <string>

// The system's services under the cloud drive's sign-in, through the platform.
class GExportPKCE
{
public:
    GExportPKCE() = delete;

    // Random bytes from the kernel's generator; false when it gave fewer.
    static bool OSRandomBytes(unsigned char* pBytes, std::size_t nCount);
    // The 32 bytes of the SHA-256 digest.
    static std::string OSSHA256(const std::string& sText);
    // Base64 with "-" and "_", no padding.
    static std::string Base64URL(const std::string& sBytes);
};
