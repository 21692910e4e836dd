/*
 * Holds a block of bytes under one of three ownership modes and writes it as hexadecimal text. The
 * mode recorded by AssignData decides whether ClearData, which the destructor also runs, frees the
 * block.
 */
#include "DataServer/Property/QBXDataProperty.h"

#include <cstring>

QBXDataProperty::~QBXDataProperty()
{
    ClearData();
}

void QBXDataProperty::AssignData(const uint8_t* pBytes, size_t nLength, Ownership eOwnership)
{
    ClearData();
    if (eOwnership == kCopied)
    {
        // At least one byte is allocated, so a copied empty block still has a non-null pointer.
        // Null input is stored with length 0, whatever length was passed.
        m_pBytes = new uint8_t[nLength > 0 ? nLength : 1];
        if (pBytes != nullptr && nLength > 0)
            std::memcpy(m_pBytes, pBytes, nLength);
        else
            nLength = 0;
    }
    else
        m_pBytes = const_cast<uint8_t*>(pBytes);
    m_nLength = nLength;
    m_eOwnership = eOwnership;
}

void QBXDataProperty::ClearData()
{
    if (m_eOwnership == kAdopted || m_eOwnership == kCopied)
        delete[] m_pBytes;
    m_pBytes = nullptr;
    m_nLength = 0;
    m_eOwnership = kBorrowed;
}

void QBXDataProperty::StreamJSON(cppstring& sOut, uint32_t, bool) const
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    sOut.push_back(L'"');
    for (size_t i = 0; i < m_nLength; ++i)
    {
        // High half first: byte 0xA5 gives A, then 5.
        sOut.push_back(kHex[m_pBytes[i] >> 4]);
        sOut.push_back(kHex[m_pBytes[i] & 0xF]);
        if (i % 8 == 0)
            sOut.push_back(L' ');
    }
    sOut.push_back(L'"');
}

bool QBXDataProperty::Equals(const QBXProperty& other) const
{
    const auto* pOther = dynamic_cast<const QBXDataProperty*>(&other);
    if (pOther == nullptr || pOther->m_nLength != m_nLength)
        return false;
    // Empty blocks can hold null pointers, which memcmp must not be given.
    return m_nLength == 0 || std::memcmp(pOther->m_pBytes, m_pBytes, m_nLength) == 0;
}
