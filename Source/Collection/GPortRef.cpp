/*
 * Builds and compares descriptions of a port: its type, locations, display name, vendor and
 * product IDs, and an opaque block of bytes.
 */
#include "Collection/GPortRef.h"

// With no separate restart location given, the location serves as both.
GPortRef::GPortRef(EPortType ePortType, const cppstring& sLocation, const cppstring& sDisplayName,
                   uint32_t nVendorID, uint32_t nProductID, const void* pBlob, uint32_t nBlobLength)
    : m_ePortType(ePortType), m_sLocation(sLocation), m_sRestartLocation(sLocation),
      m_sDisplayName(sDisplayName), m_nVendorID(nVendorID), m_nProductID(nProductID)
{
    CopyBlob(pBlob, nBlobLength);
}

GPortRef::GPortRef(EPortType ePortType, const cppstring& sLocation, const cppstring& sDisplayName,
                   const cppstring& sRestartLocation, const void* pBlob, uint32_t nBlobLength)
    : m_ePortType(ePortType), m_sLocation(sLocation), m_sRestartLocation(sRestartLocation),
      m_sDisplayName(sDisplayName)
{
    CopyBlob(pBlob, nBlobLength);
}

void GPortRef::CopyBlob(const void* pBlob, uint32_t nBlobLength)
{
    // Null or a zero length leaves the blob empty; otherwise the bytes are copied, so the caller
    // may free its buffer.
    if (pBlob != nullptr && nBlobLength != 0)
    {
        const auto* pBytes = static_cast<const uint8_t*>(pBlob);
        m_vBlob.assign(pBytes, pBytes + nBlobLength);
    }
}

// All seven compared fields must match, so the same location under another display name is
// unequal.
bool GPortRef::operator==(const GPortRef& other) const
{
    return m_ePortType == other.m_ePortType && m_sLocation == other.m_sLocation &&
           m_sRestartLocation == other.m_sRestartLocation && m_sDisplayName == other.m_sDisplayName &&
           m_nVendorID == other.m_nVendorID && m_nProductID == other.m_nProductID && m_vBlob == other.m_vBlob;
}
