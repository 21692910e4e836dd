/*
 * Draws random bytes from the kernel and computes SHA-256 digests through GLib, with no state kept
 * between calls.
 */
#include "DataServer/GExportPKCE.h"

#include <glib.h>
#include <sys/random.h>

#include <cerrno>

bool GExportPKCE::OSRandomBytes(unsigned char* pBytes, std::size_t nCount)
{
    std::size_t nTaken = 0;
    // getrandom may deliver fewer bytes than asked, so the loop requests the rest; on false the
    // buffer may be partly filled.
    while (nTaken < nCount)
    {
        const ssize_t n = getrandom(pBytes + nTaken, nCount - nTaken, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nTaken += static_cast<std::size_t>(n);
    }
    return true;
}

std::string GExportPKCE::OSSHA256(const std::string& sText)
{
    GChecksum* pChecksum = g_checksum_new(G_CHECKSUM_SHA256);
    g_checksum_update(pChecksum, reinterpret_cast<const guchar*>(sText.data()),
                      static_cast<gssize>(sText.size()));
    guint8 digest[32];
    gsize nLength = sizeof digest;
    // nLength goes in as the capacity and comes out as the raw byte count, 32.
    g_checksum_get_digest(pChecksum, digest, &nLength);
    g_checksum_free(pChecksum);
    return std::string(reinterpret_cast<const char*>(digest), nLength);
}
