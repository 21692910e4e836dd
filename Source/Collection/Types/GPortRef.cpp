/*
 * Builds and compares port references and turns them into a one-tag text and back. The string and
 * stream forms share one path each way: encoding to a string runs the stream writer, and decoding
 * a stream collects the text for the string parser. Only the port type, location and display name
 * travel in the text, so decoding leaves the restart location, IDs and blob as they were.
 */
#include "Collection/Types/GPortRef.h"

#include "Base/GTextUtils.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace
{
const cppstring kTagName = L"PortRef";
const cppstring kPortTypeAttribute = L"PortType";
const cppstring kLocationAttribute = L"Location";
const cppstring kDisplayNameAttribute = L"DisplayName";
const cppstring kBluetoothSuffix = L";(Bluetooth)";
// Six two-digit groups and five separators: 6 * 2 + 5 = 17.
constexpr std::size_t kBluetoothAddressLength = 17;

void WriteAttribute(std::wostream& out, const cppstring& sName, const cppstring& sValue)
{
    out << sName << L"=\"" << sValue << L"\" ";
}

// The text between the first double quote after the name and the next one; empty when either is missing.
cppstring FindAttribute(const cppstring& sText, std::size_t nFrom, const cppstring& sName)
{
    const std::size_t nName = sText.find(sName, nFrom);
    if (nName == cppstring::npos)
        return cppstring();
    // Starting after the name skips the equals sign and whatever else stands before the opening
    // quote.
    const std::size_t nOpen = sText.find(L'"', nName + sName.size());
    if (nOpen == cppstring::npos)
        return cppstring();
    const std::size_t nClose = sText.find(L'"', nOpen + 1);
    if (nClose == cppstring::npos)
        return cppstring();
    // For Location="COM3" searched from 0, the quotes are at 9 and 14, so 14 - 9 - 1 = 4
    // characters are taken from index 10.
    return sText.substr(nOpen + 1, nClose - nOpen - 1);
}
} // namespace

GPortRef::GPortRef(EPortType ePortType, const cppstring& sLocation, const cppstring& sDisplayName,
                   uint32_t nVendorID, uint32_t nProductID, const void* pBlob, uint32_t nBlobLength)
    : m_ePortType(ePortType), m_sLocation(sLocation), m_sRestartLocation(sLocation),
      m_sDisplayName(sDisplayName), m_nVendorID(nVendorID), m_nProductID(nProductID)
{
    CopyBlob(pBlob, nBlobLength);
}

// The vendor and product IDs keep their default of 0 with this constructor.
GPortRef::GPortRef(EPortType ePortType, const cppstring& sLocation, const cppstring& sDisplayName,
                   const cppstring& sRestartLocation, const void* pBlob, uint32_t nBlobLength)
    : m_ePortType(ePortType), m_sLocation(sLocation), m_sRestartLocation(sRestartLocation),
      m_sDisplayName(sDisplayName)
{
    CopyBlob(pBlob, nBlobLength);
}

void GPortRef::CopyBlob(const void* pBlob, uint32_t nBlobLength)
{
    // A null pointer or zero length leaves the blob empty; otherwise the bytes are copied, and the
    // caller keeps its own buffer.
    if (pBlob != nullptr && nBlobLength != 0)
    {
        const auto* pBytes = static_cast<const uint8_t*>(pBlob);
        m_vBlob.assign(pBytes, pBytes + nBlobLength);
    }
}

bool GPortRef::operator==(const GPortRef& other) const
{
    return m_ePortType == other.m_ePortType && m_sLocation == other.m_sLocation &&
           m_sRestartLocation == other.m_sRestartLocation && m_sDisplayName == other.m_sDisplayName &&
           m_nVendorID == other.m_nVendorID && m_nProductID == other.m_nProductID && m_vBlob == other.m_vBlob;
}

void GPortRef::EncodeToString(cppstring* pText) const
{
    if (pText == nullptr)
        return;
    std::wostringstream out;
    EncodeToStream(out);
    *pText = out.str();
}

void GPortRef::EncodeToStream(std::wostream& out) const
{
    out << L"<" << kTagName << L" ";
    WriteAttribute(out, kPortTypeAttribute, GTextUtils::LongToCPPString(m_ePortType));
    WriteAttribute(out, kLocationAttribute, m_sLocation);
    WriteAttribute(out, kDisplayNameAttribute, m_sDisplayName);
    out << L"/>";
}

void GPortRef::DecodeFromString(const cppstring& sText)
{
    const std::size_t nTag = sText.find(kTagName);
    // Text without the tag name, with nothing after it, or without a closing bracket changes no
    // field.
    if (nTag == cppstring::npos || nTag + kTagName.size() >= sText.size() ||
        sText.find(L'>') == cppstring::npos)
        return;
    const std::size_t nFrom = nTag + kTagName.size();
    const cppstring sPortType = FindAttribute(sText, nFrom, kPortTypeAttribute);
    const cppstring sLocation = FindAttribute(sText, nFrom, kLocationAttribute);
    const cppstring sDisplayName = FindAttribute(sText, nFrom, kDisplayNameAttribute);
    if (!sPortType.empty())
        m_ePortType = static_cast<EPortType>(GTextUtils::CPPStringToLong(sPortType));
    if (!sLocation.empty())
        m_sLocation = sLocation;
    if (!sDisplayName.empty())
        m_sDisplayName = sDisplayName;
}

void GPortRef::DecodeFromStream(std::wistream& in)
{
    cppstring sText;
    wchar_t c = 0;
    // The closing bracket is taken from the stream but not stored, which leaves the stream just
    // behind the tag.
    while (in.get(c) && c != L'>')
        sText += c;
    if (sText.empty())
        return;
    // DecodeFromString rejects text without the bracket, so it is put back.
    sText += L'>';
    DecodeFromString(sText);
}

cppstring GPortRef::GetLocationForAutoOpen() const
{
    const std::size_t nSuffix = m_sLocation.find(kBluetoothSuffix);
    // The length check keeps the unsigned subtraction below from wrapping. With the suffix at
    // index 20, the address is the 17 characters from index 3; with it at 10, the whole location
    // is returned.
    if (nSuffix == cppstring::npos || nSuffix < kBluetoothAddressLength)
        return m_sLocation;
    return m_sLocation.substr(nSuffix - kBluetoothAddressLength, kBluetoothAddressLength);
}
