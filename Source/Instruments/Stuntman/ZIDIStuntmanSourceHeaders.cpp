// The run headers a unit keeps in its main memory: a text of 16-bit characters, a zero word and a 16-bit
// checksum of both, in the 24575 bytes below the sensor mask byte.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace
{
// Turns the list of run headers into the bytes the unit stores and back. Writing goes from the
// list through the stream operator to text, through EncodeHeaderArea to bytes and then to the
// unit; reading takes the reverse path through DecodeHeaderArea. An erased area reads as no
// headers and a failed checksum as damage, and in both cases DefaultHeader fills in, so callers of
// GetRemoteControlHeaders have at least one header to work with. Changes to a list stay in memory
// until SetRemoteControlHeaders writes it.
constexpr const wchar_t* kVersionText = L"1.1";

// The 16-bit wrapping sum of the bytes.
uint16_t Sum16(const uint8_t* pBytes, size_t nCount)
{
    uint16_t nSum = 0;
    // The cast cuts the sum back to 16 bits after each byte: 300 bytes of 0xFF add up to 76500 and
    // give 10964.
    for (size_t i = 0; i < nCount; ++i)
        nSum = static_cast<uint16_t>(nSum + pBytes[i]);
    return nSum;
}

bool ReadLine(std::wistream& in, cppstring* pLine)
{
    if (!std::getline(in, *pLine))
        return false;
    if (!pLine->empty() && pLine->back() == L'\r')
        pLine->pop_back();
    return true;
}

// A line that does not start with a number clears *pOK, which ends the loops of the reader below.
uint64_t ToUnsigned(const cppstring& sLine, bool* pOK)
{
    std::wistringstream text(sLine);
    text.imbue(std::locale::classic());
    uint64_t n = 0;
    *pOK = static_cast<bool>(text >> n);
    return n;
}
} // namespace

std::wostream& operator<<(std::wostream& out, const std::vector<SRemoteColumnInfoWithID>& vHeaders)
{
    // The version is written the same on every computer, whatever its decimal mark.
    out << kVersionText << L'\n' << vHeaders.size() << L'\n';
    for (const SRemoteColumnInfoWithID& header : vHeaders)
    {
        out << header.m_nHeaderID << L'\n' << header.m_vColumns.size() << L'\n';
        for (const SRemoteColumnInfo& column : header.m_vColumns)
            out << column;
    }
    return out;
}

// Headers are appended to vHeaders as they are completed. Reading stops at the first damaged one
// and keeps those before it.
std::wistream& operator>>(std::wistream& in, std::vector<SRemoteColumnInfoWithID>& vHeaders)
{
    cppstring sLine;
    if (!ReadLine(in, &sLine))
        return in;
    // Texts written by a computer with a decimal comma are read as well.
    std::replace(sLine.begin(), sLine.end(), L',', L'.');
    std::wistringstream version(sLine);
    version.imbue(std::locale::classic());
    double fVersion = std::nan("");
    version >> fVersion;
    if (!ZIDIBrain::IsRemoteVersionValid(fVersion))
        return in;
    bool bOK = false;
    if (!ReadLine(in, &sLine))
        return in;
    const uint64_t nHeaders = ToUnsigned(sLine, &bOK);
    // The count comes from the text and may be too high; the loop also ends when the lines run out
    // or a number or column cannot be read.
    for (uint64_t n = 0; bOK && n < nHeaders; ++n)
    {
        SRemoteColumnInfoWithID header;
        cppstring sID, sCount;
        if (!ReadLine(in, &sID) || !ReadLine(in, &sCount))
            break;
        header.m_nHeaderID = ToUnsigned(sID, &bOK);
        const uint64_t nColumns = bOK ? ToUnsigned(sCount, &bOK) : 0;
        for (uint64_t c = 0; bOK && c < nColumns; ++c)
        {
            SRemoteColumnInfo column;
            in >> column;
            bOK = !in.fail();
            header.m_vColumns.push_back(column);
        }
        if (bOK)
            vHeaders.push_back(std::move(header));
    }
    return in;
}

SRemoteColumnInfoWithID ZIDIStuntmanSource::DefaultHeader()
{
    // Retrieved columns are matched to header columns by position, time first and then the
    // channels in ascending order. Altimeter, Y, X and Z follow channels 3, 4, 5 and 6, so Y has
    // to come before X.
    SRemoteColumnInfoWithID header;
    SRemoteColumnInfo time;
    time.m_sName = QBXResourceStrings::StringValueForKey(L"IDSX_TIME");
    time.m_sShortName = QBXResourceStrings::StringValueForKey(L"IDSX_SHORT_TIME");
    time.m_sUnits = QBXResourceStrings::StringValueForKey(L"IDSX_SECONDS");
    time.m_bTime = true;
    time.m_bBase = true;
    header.m_vColumns.push_back(time);
    for (const wchar_t* pIDName : {ZIDICommon::k_sSMNAltimeterIDName, ZIDICommon::k_sSMNAccYIDName,
                                   ZIDICommon::k_sSMNAccXIDName, ZIDICommon::k_sSMNAccZIDName,
                                   ZIDICommon::k_sSMNForceIDName})
    {
        SRemoteColumnInfo column;
        const bool bFound = ZIDISensorMap::GetColumnNameEtcFromSensorName(pIDName, &column.m_sName,
                                                                          &column.m_sShortName, &column.m_sUnits);
        GUtils::AssertPreamble(bFound, __FILE__, __func__, __LINE__, L"No catalogue sensor for the default header");
        column.m_bGraph = true;
        header.m_vColumns.push_back(column);
    }
    return header;
}

// The result is the text with two bytes a character, low byte first, then the zero word and the
// checksum. An empty result means the text is too long, and then *pShortfall is set to the bytes
// lacking; otherwise it is left alone.
std::vector<uint8_t> ZIDIStuntmanSource::EncodeHeaderArea(const std::vector<SRemoteColumnInfoWithID>& vHeaders,
                                                          uint64_t* pShortfall)
{
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << vHeaders;
    const cppstring sText = text.str();
    // The 4 are the zero word and the checksum. In the 24575-byte area 12285 characters take 24574
    // bytes and fit; one more needs 24576 and is 1 short.
    const uint64_t nNeed = 2 * static_cast<uint64_t>(sText.size()) + 4;
    if (nNeed > kHeaderAreaSize)
    {
        if (pShortfall != nullptr)
            *pShortfall = nNeed - kHeaderAreaSize;
        return {};
    }
    std::vector<uint8_t> vArea;
    vArea.reserve(static_cast<size_t>(nNeed));
    for (const wchar_t c : sText)
    {
        const auto nUnit = static_cast<uint16_t>(static_cast<uint32_t>(c) & 0xFFFF);
        vArea.push_back(static_cast<uint8_t>(nUnit));
        vArea.push_back(static_cast<uint8_t>(nUnit >> 8));
    }
    vArea.push_back(0);
    vArea.push_back(0);
    const uint16_t nSum = Sum16(vArea.data(), vArea.size());
    vArea.push_back(static_cast<uint8_t>(nSum));
    vArea.push_back(static_cast<uint8_t>(nSum >> 8));
    return vArea;
}

// Returns false for damage. An area without a zero word, such as one erased to 0xFF, gives true
// with an empty text: there are no headers, which is not an error.
bool ZIDIStuntmanSource::DecodeHeaderArea(const std::vector<uint8_t>& vArea, cppstring* pText)
{
    pText->clear();
    const size_t nWords = vArea.size() / 2;
    size_t nZero = nWords;
    // The search goes by whole words, since a plain letter has a zero high byte: A is 41 00.
    for (size_t i = 0; i < nWords; ++i)
        if (vArea[2 * i] == 0 && vArea[2 * i + 1] == 0)
        {
            nZero = i;
            break;
        }
    if (nZero == nWords)
        return true;
    const size_t nAt = 2 * nZero;
    // A terminator without room for its checksum after it is damage, not a header.
    if (nAt + 4 > vArea.size())
        return false;
    const auto nStored = static_cast<uint16_t>(vArea[nAt + 2] | vArea[nAt + 3] << 8);
    if (nStored != Sum16(vArea.data(), nAt + 2))
        return false;
    for (size_t i = 0; i < nZero; ++i)
        pText->push_back(static_cast<wchar_t>(vArea[2 * i] | vArea[2 * i + 1] << 8));
    return true;
}

void ZIDIStuntmanSource::GetRemoteControlHeaders(std::vector<SRemoteColumnInfoWithID>* pvHeaders)
{
    if (!GUtils::AssertPreamble(pvHeaders != nullptr, __FILE__, __func__, __LINE__, L"No header list"))
        return;
    pvHeaders->clear();
    GStWaitCursor wait;
    std::vector<uint8_t> vArea(kHeaderAreaSize);
    cppstring sText;
    if (ReadNonVolatileMemory(kRemoteControlHeaderChannel, vArea.data(), 0, kHeaderAreaSize, kHeaderTimeoutMs,
                              nullptr) != 0)
        GUtils::MessageBox(GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_ERROR_READING_NVM"),
                                                     QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_ERROR_NVM_SUB"),
                                                     GetDescription(false), cppstring(), cppstring()));
    else if (!DecodeHeaderArea(vArea, &sText))
    {
        // The stored runs still name their headers: the area stays for a set-up or deletion to rewrite.
        GUtils::Trace(L"Run header checksum does not match on " + GetDescription(false));
        // The flag keeps the message from coming up again at each read; a retrieval followed by a
        // deletion, for one, reads the headers twice.
        if (!m_bToldDamagedHeaders)
        {
            m_bToldDamagedHeaders = true;
            GUtils::MessageBox(GTextUtils::StringReplace(
                QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_DAMAGED_HEADERS"),
                QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_ERROR_NVM_SUB"), GetDescription(false),
                cppstring(), cppstring()));
        }
    }
    // The text is empty after a failed read, a wrong checksum or an erased area alike, and all
    // three end in the default header.
    if (!sText.empty())
    {
        std::wistringstream in(sText);
        in.imbue(std::locale::classic());
        in >> *pvHeaders;
    }
    if (pvHeaders->empty())
        pvHeaders->push_back(DefaultHeader());
}

bool ZIDIStuntmanSource::SetRemoteControlHeaders(const std::vector<SRemoteColumnInfoWithID>& vHeaders,
                                                 uint64_t* pShortfall)
{
    GStWaitCursor wait;
    if (vHeaders.empty())
    {
        // Bytes of 0xFF hold no zero word, so DecodeHeaderArea takes the area as having no
        // headers. The result is false because no header was stored.
        std::vector<uint8_t> vErased(kHeaderAreaSize, 0xFF);
        WriteNonVolatileMemoryIfChanged(kRemoteControlHeaderChannel, vErased.data(), 0, kHeaderAreaSize,
                                        kHeaderTimeoutMs, nullptr);
        return false;
    }
    std::vector<uint8_t> vArea = EncodeHeaderArea(vHeaders, pShortfall);
    if (vArea.empty())
        return false;
    // A header the unit did not store must not let a run be set up on it.
    return WriteNonVolatileMemoryIfChanged(kRemoteControlHeaderChannel, vArea.data(), 0,
                                           static_cast<unsigned long>(vArea.size()), kHeaderTimeoutMs,
                                           nullptr) == 0;
}

uint64_t ZIDIStuntmanSource::GetUniqueRemoteControlHeaderID(const std::vector<SRemoteColumnInfoWithID>& vHeaders)
{
    // Takes the lowest free number from 1: with 1, 2 and 4 in the list it is 3.
    for (uint64_t nID = 1;; ++nID)
        if (std::none_of(vHeaders.begin(), vHeaders.end(),
                         [nID](const SRemoteColumnInfoWithID& header) { return header.m_nHeaderID == nID; }))
            return nID;
}

// An unknown ID leaves the list as it is. The unit is not touched; the caller writes the list
// back.
void ZIDIStuntmanSource::DeleteHeader(std::vector<SRemoteColumnInfoWithID>* pvHeaders, uint64_t nHeaderID)
{
    if (!GUtils::AssertPreamble(pvHeaders != nullptr, __FILE__, __func__, __LINE__, L"No header list"))
        return;
    const auto it = std::find_if(pvHeaders->begin(), pvHeaders->end(), [nHeaderID](const SRemoteColumnInfoWithID& h)
                                 { return h.m_nHeaderID == nHeaderID; });
    if (it != pvHeaders->end())
        pvHeaders->erase(it);
}
