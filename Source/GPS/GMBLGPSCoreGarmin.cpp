/*
 * Speaks the Garmin protocol over serial or USB and turns packets into positions, waypoints,
 * routes and tracks. WaitForNextGarminData is the common intake that hides the two transports from
 * live readouts, connection tests and downloads. Live positions (PVT) are a stream that StartPVT
 * and StopPVT switch; CheckRemoteDataAvailable and BeginDownloadingGPSData stop it first, because
 * its packets would mix with the answers. A download keeps its state in members between calls:
 * SendRequest opens it, DownloadKind passes packets to HandleDownloadPacket, and
 * ResetForNewRequest closes it.
 */
#include "GPS/GMBLGPSCoreGarmin.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/StDeviceReadTimeout.h"
#include "GPS/GMBLGPSGarminSource.h"
#include "GPS/GUSBGarminDevice.h"
#include "GPS/GUSBGarminPacketUtility.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

double Now()
{
    return GTimeUtils::OSGetSystemClockTime();
}

// Copies the bytes in the host's order, which has to be little-endian like the packet's. memcpy is
// needed since fields such as the double at offset 26 are not aligned. A field that would pass the
// end of the data area reads as 0; the test is against that area, not m_nDataLength, so callers
// check the length themselves where a short record matters.
template <typename T> T ReadLE(const GarminGPSPacket& packet, uint64_t nOffset)
{
    T value{};
    if (nOffset + sizeof(T) <= GarminGPSPacket::kDataAreaSize)
        std::memcpy(&value, packet.m_Data + nOffset, sizeof(T));
    return value;
}

// A NUL-terminated UTF-8 text starting at the offset, never read past the packet's data.
cppstring ReadName(const GarminGPSPacket& packet, uint64_t nOffset)
{
    const uint64_t nLength = std::min<uint64_t>(packet.m_nDataLength, GarminGPSPacket::kDataAreaSize);
    if (nOffset >= nLength)
        return cppstring();
    const char* pStart = reinterpret_cast<const char*>(packet.m_Data + nOffset);
    const size_t nMax = static_cast<size_t>(nLength - nOffset);
    return GTextUtils::ConvertUTF8StringToUTF16WideString(std::string(pStart, strnlen(pStart, nMax)));
}

int64_t g_nGMTOffsetToLocalTime = 0;
int64_t g_nSecondsAtJan1st1990 = 0;
} // namespace

GMBLGPSCoreGarmin::GMBLGPSCoreGarmin(GMBLGPSGarminSource* pSource)
    : GMBLGPSCore(pSource), m_bUSB(dynamic_cast<GUSBGarminDevice*>(GetDeviceIOPtr()) != nullptr),
      m_fLastPVTTime(Now())
{
}

GMBLGPSCoreGarmin::~GMBLGPSCoreGarmin()
{
    if (m_bPVTRunning)
        SendCmdPacket(kCmdStopPVT);
}

void GMBLGPSCoreGarmin::StartLiveReadouts()
{
    m_fLastPVTTime = m_fLastValidInput = Now();
}

void GMBLGPSCoreGarmin::StopLiveReadouts()
{
    StopPVT();
}

void GMBLGPSCoreGarmin::ResetReadPacket()
{
    GMBLGPSCore::ResetReadPacket();
    // The flag belongs to the assembly state that the base class resets: left set, it would make
    // ReadOneGarminPacket count the next opening DLE as noise.
    m_bLastByteWasDLE = false;
}

void GMBLGPSCoreGarmin::DisplayDetailsDlg()
{
    GUtils::MessageBox(m_sProtocolText);
}

void GMBLGPSCoreGarmin::BeginCollecting()
{
    m_fLastValidInput = m_fLastPVTTime = Now();
}

int64_t GMBLGPSCoreGarmin::SendPacket(uint8_t nPacketID, uint64_t nCount, const uint8_t* pData)
{
    if (m_pSource == nullptr)
        return -1;
    if (m_bUSB)
    {
        const GUSBGarminPacketUtility packet(GUSBGarminPacketUtility::kTypeApplicationLayer, nPacketID,
                                             static_cast<uint32_t>(nCount), pData);
        std::unique_ptr<uint8_t[]> pBytes(packet.BuildNewPacket());
        unsigned long nSize = packet.GetTotalSize();
        return m_pSource->RUDRawBytesToInterface(pBytes.get(), &nSize);
    }
    std::string sFrame = FrameSerialPacket(nPacketID, nCount, pData);
    unsigned long nSize = static_cast<unsigned long>(sFrame.size());
    return m_pSource->RUDRawBytesToInterface(sFrame.data(), &nSize);
}

// The checksum is the two's complement of the byte sum, so that the bytes and their checksum add
// up to 0 modulo 256. For 10, 2, 5, 0 the sum is 17 and the checksum 239, and 17 + 239 = 256 wraps
// to 0. ReadOneGarminPacket relies on this when it sums a received frame together with its
// checksum.
uint8_t GMBLGPSCoreGarmin::CalcCheckSum(uint64_t nCount, const uint8_t* pBytes)
{
    uint8_t nSum = 0;
    for (uint64_t i = 0; i < nCount; ++i)
        nSum = static_cast<uint8_t>(nSum + pBytes[i]);
    return static_cast<uint8_t>(-nSum);
}

// Size and checksum describe the ID and data before doubling, since the other side checks them
// after undoing it. A body byte equal to kDLE is then sent twice, be it ID, size, data or
// checksum, so that a single DLE can mark a frame boundary. The size is one byte, which limits the
// data to 255.
std::string GMBLGPSCoreGarmin::FrameSerialPacket(uint8_t nPacketID, uint64_t nCount, const uint8_t* pData)
{
    std::string sBody;
    sBody.push_back(static_cast<char>(nPacketID));
    sBody.push_back(static_cast<char>(static_cast<uint8_t>(nCount)));
    if (pData != nullptr)
        sBody.append(reinterpret_cast<const char*>(pData), static_cast<size_t>(nCount));
    sBody.push_back(
        static_cast<char>(CalcCheckSum(sBody.size(), reinterpret_cast<const uint8_t*>(sBody.data()))));
    std::string sFrame(1, static_cast<char>(kDLE));
    for (char c : sBody)
    {
        sFrame.push_back(c);
        if (static_cast<uint8_t>(c) == kDLE)
            sFrame.push_back(c);
    }
    sFrame.push_back(static_cast<char>(kDLE));
    sFrame.push_back(static_cast<char>(kETX));
    return sFrame;
}

// Reads byte by byte until a frame with matching size and checksum is complete. The assembly state
// lives in members, so a frame interrupted by the timeout is continued by the next call. The
// deadline is checked when a read brings no byte, so data that is still arriving is not cut off.
bool GMBLGPSCoreGarmin::ReadOneGarminPacket(uint64_t nTimeoutMs, GarminGPSPacket* pPacket)
{
    pPacket->m_nPacketID = 0;
    pPacket->m_nDataLength = 0;
    GDeviceIO* pDevice = GetDeviceIOPtr();
    if (pDevice == nullptr || !pDevice->IsOpen())
        return false;
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + static_cast<int64_t>(nTimeoutMs) + 1;
    StDeviceReadTimeout timeout(pDevice, 1);
    for (;;)
    {
        if (m_nReadCount >= kReadBufferSize)
        {
            // A frame that never closes would hold the buffer full for every later read.
            GUtils::Trace(L"*** Garmin packet overflows the read buffer; assembly reset.", __FILE__, __func__,
                          __LINE__);
            ResetReadPacket();
        }
        uint8_t nByte = 0;
        uint64_t nCount = 1;
        if (pDevice->Read(&nByte, &nCount, 1) == -1)
            return false;
        if (nCount == 0)
        {
            if (GTimeUtils::OSGetTimeStamp() > nDeadline)
                return false;
            continue;
        }
        // Outside a frame, bytes are skipped until a DLE opens one. m_nReadCount counts the
        // skipped bytes here, and past kNoiseLimit the call gives up. The opening DLE sets the
        // count to 0 and the increment below makes it 1, the next free place in the buffer.
        if (!m_bInPacket)
        {
            if (nByte == kDLE && !m_bLastByteWasDLE)
            {
                m_bInPacket = true;
                m_nReadCount = 0;
                m_ReadBuffer[0] = kDLE;
            }
            ++m_nReadCount;
            if (m_nReadCount > kNoiseLimit)
            {
                m_nReadCount = 0;
                return false;
            }
            continue;
        }
        // This is the second DLE of a doubled pair: the first is already stored, so this one is
        // dropped. Clearing the flag matters, since an ETX that follows is then data and not the
        // end of the frame.
        if (nByte == kDLE && m_bLastByteWasDLE)
        {
            m_bLastByteWasDLE = false;
            continue;
        }
        if (m_bLastByteWasDLE && nByte != kETX)
        {
            // A lone DLE that neither doubles nor closes starts a frame: the one before was cut off.
            GUtils::Trace(L"*** Garmin frame cut off by the start of the next; it is dropped.", __FILE__,
                          __func__, __LINE__);
            m_ReadBuffer[0] = kDLE;
            m_nReadCount = 1;
        }
        const bool bAfterLoneDLE = m_bLastByteWasDLE;
        m_ReadBuffer[m_nReadCount++] = nByte;
        m_bLastByteWasDLE = nByte == kDLE;
        if (nByte != kETX || !bAfterLoneDLE)
            continue;
        // DLE, ID, size, data, checksum, DLE, ETX: the size byte and the checksum must agree with the data.
        const uint64_t nStored = m_nReadCount;
        const uint8_t nID = m_ReadBuffer[1];
        // Six of the stored bytes are framing. A frame with 2 data bytes is stored as 8, so the
        // size byte must be 8 - 6 = 2, and the checksum runs over 8 - 3 = 5 bytes from index 1:
        // ID, size, two data bytes and checksum.
        const bool bSizeOK = nStored >= 6 && m_ReadBuffer[2] == nStored - 6;
        const bool bSumOK = bSizeOK && CalcCheckSum(nStored - 3, m_ReadBuffer + 1) == 0;
        if (!bSizeOK || !bSumOK)
        {
            GUtils::Trace(cppstring(L"*** Garmin frame dropped: ") +
                              (bSizeOK ? L"wrong checksum" : L"size byte does not match") + L", packet " +
                              GTextUtils::LongToCPPString(nID),
                          __FILE__, __func__, __LINE__);
            ResetReadPacket();
            NakPacket(nID);
            continue;
        }
        pPacket->m_nPacketID = nID;
        pPacket->m_nDataLength = nStored - 6;
        std::memcpy(pPacket->m_Data, m_ReadBuffer + 3, static_cast<size_t>(pPacket->m_nDataLength));
        ResetReadPacket();
        m_fLastValidInput = Now();
        return true;
    }
}

// Returns 0 with a packet for the caller and -1 otherwise. m_bLastWaitHadPacket tells two kinds of
// -1 apart: silence, or a packet that came but is no answer, such as one with ID 0. Serial packets
// are acknowledged here, so callers need not do it; on USB nothing is acknowledged.
int64_t GMBLGPSCoreGarmin::WaitForNextGarminData(uint64_t nTimeoutMs, GarminGPSPacket* pPacket)
{
    m_bLastWaitHadPacket = false;
    pPacket->m_nPacketID = 0;
    pPacket->m_nDataLength = 0;
    if (m_bUSB)
    {
        auto* pDevice = dynamic_cast<GUSBGarminDevice*>(GetDeviceIOPtr());
        if (pDevice == nullptr)
            return -1;
        const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + static_cast<int64_t>(nTimeoutMs) + 1;
        while (GTimeUtils::OSGetTimeStamp() <= nDeadline)
        {
            if (pDevice->OSPacketsAvailable() > 0)
            {
                std::unique_ptr<GarminGPSPacket> pNext = pDevice->OSGetNextPacket();
                if (pNext == nullptr)
                    continue;
                if (!GarminGPSPacket::Holds(pNext->m_nDataLength))
                {
                    GUtils::Trace(L"*** Garmin USB packet longer than a packet record dropped.", __FILE__,
                                  __func__, __LINE__);
                    continue;
                }
                pPacket->m_nPacketID = pNext->m_nPacketID;
                pPacket->m_nDataLength = pNext->m_nDataLength;
                std::memcpy(pPacket->m_Data, pNext->m_Data, static_cast<size_t>(pPacket->m_nDataLength));
                m_bLastWaitHadPacket = true;
                m_fLastValidInput = Now();
                return pPacket->m_nPacketID != 0 ? 0 : -1;
            }
            std::this_thread::yield();
        }
        return -1;
    }
    for (;;)
    {
        if (!ReadOneGarminPacket(nTimeoutMs, pPacket))
            return -1;
        m_bLastWaitHadPacket = true;
        if (pPacket->m_nPacketID == kPidAck)
            continue;
        if (pPacket->m_nPacketID == kPidNak || pPacket->m_nPacketID == 0)
            return -1;
        // PVT records come as a stream and go unacknowledged; a serial receiver waits for the
        // acknowledgement of its other packets before it sends the next.
        if (pPacket->m_nPacketID != kPidPVT)
            AckPacket(static_cast<uint8_t>(pPacket->m_nPacketID));
        return 0;
    }
}

int64_t GMBLGPSCoreGarmin::WaitForSpecificPacketType(uint64_t nTimeoutMs, GarminGPSPacket* pPacket,
                                                     uint32_t nPacketID)
{
    // nTimeoutMs limits the wait for a single packet, this deadline the whole search, so a
    // receiver that keeps sending other packets does not hold the caller for good. Those other
    // packets are discarded.
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + kAnswerBoundMs;
    for (;;)
    {
        const int64_t nResult = WaitForNextGarminData(nTimeoutMs, pPacket);
        if (nResult != 0)
            return nResult;
        if (pPacket->m_nPacketID == nPacketID)
            return 0;
        if (GTimeUtils::OSGetTimeStamp() > nDeadline)
            return -1;
    }
}

// Clears what the previous request left behind and sends the command. The remaining count starts
// at -1, as no records header has come yet, and m_bRequestInProgress tells DownloadKind on later
// calls not to send again.
int64_t GMBLGPSCoreGarmin::SendRequest(int32_t nCommand)
{
    m_bRequestInProgress = true;
    m_bRecordsHeaderSeen = false;
    m_bRecordOpen = false;
    m_nRecordsRemaining = -1;
    m_nFirstTrackTime = 0;
    m_vCurrentPoints.clear();
    m_sCurrentName.clear();
    return SendCmdPacket(nCommand);
}

int64_t GMBLGPSCoreGarmin::SendCmdPacket(int32_t nCommand)
{
    const uint8_t data[2] = {static_cast<uint8_t>(nCommand & 0xFF), 0};
    return SendPacket(kPidCommand, 2, data);
}

int64_t GMBLGPSCoreGarmin::SendProductRqstPacket()
{
    return SendPacket(kPidProductRequest, 0, nullptr);
}

int64_t GMBLGPSCoreGarmin::AckPacket(uint8_t nPacketID)
{
    const uint8_t data[2] = {nPacketID, 0};
    return SendPacket(kPidAck, 2, data);
}

int64_t GMBLGPSCoreGarmin::NakPacket(uint8_t nPacketID)
{
    const uint8_t data[2] = {nPacketID, 0};
    return SendPacket(kPidNak, 2, data);
}

int64_t GMBLGPSCoreGarmin::StartPVT()
{
    if (m_bPVTRunning)
        return 1;
    const int64_t nResult = SendCmdPacket(kCmdStartPVT);
    if (nResult != 0)
        return nResult;
    m_bPVTRunning = true;
    m_fLastPVTTime = m_fLastValidInput = Now();
    return 0;
}

int64_t GMBLGPSCoreGarmin::StopPVT()
{
    if (!m_bPVTRunning)
        return 0;
    const int64_t nResult = SendCmdPacket(kCmdStopPVT);
    if (nResult == 0)
        m_bPVTRunning = false;
    return nResult;
}

bool GMBLGPSCoreGarmin::ParsePVTData(const GarminGPSPacket& packet)
{
    const double fAlt = ReadLE<float>(packet, 0);
    const double fMSL = ReadLE<float>(packet, 54);
    // The altitude is the sum of the fields at offsets 0 and 54, so 120 and -30 give 90. If the
    // second is out of range the first is used alone, and if the first is out of range the
    // altitude is NaN.
    double fAltitude = NAN;
    if (fAlt >= -100000.0 && fAlt <= 100000.0)
        fAltitude = fMSL > -100000.0 && fMSL < 100000.0 ? fAlt + fMSL : fAlt;
    m_MostRecentLocation.m_fHorizontalError = ReadLE<float>(packet, 8);
    const double fLat = ReadLE<double>(packet, 26) * kRadiansToDegrees;
    const double fLon = ReadLE<double>(packet, 34) * kRadiansToDegrees;
    m_fLastPVTTime = Now();
    // Without a 2D or 3D fix the record's fields are no measurement: nothing of it is a position.
    if (ReadLE<uint16_t>(packet, kPVTFixTypeOffset) < kPVTFixType2D)
    {
        m_MostRecentLocation.m_fLatitude = NAN;
        m_MostRecentLocation.m_fLongitude = NAN;
        m_MostRecentLocation.m_fAltitude = NAN;
        m_MostRecentLocation.m_fSpeed = NAN;
        m_MostRecentLocation.m_fDirection = NAN;
        return false;
    }
    // A record too short to hold the position is no position.
    if (packet.m_nDataLength >= 58 && fLat > -10000.0 && fLat < 10000.0 && fLon > -10000.0 && fLon < 10000.0)
    {
        m_MostRecentLocation.m_fLatitude = fLat;
        m_MostRecentLocation.m_fLongitude = fLon;
        m_MostRecentLocation.m_fAltitude = fAltitude;
        const double fEast = ReadLE<float>(packet, 42);
        const double fNorth = ReadLE<float>(packet, 46);
        m_MostRecentLocation.m_fSpeed = std::sqrt(fEast * fEast + fNorth * fNorth);
        // atan of east over north yields -90 to 90 degrees and cannot tell opposite directions
        // apart, so the signs choose the quadrant, with 0 as north and 90 as east. East 1, north 1
        // gives 45; east -1, north 1 gives -45 + 360 = 315; east 1, north -1 gives -45 + 180 =
        // 135.
        double fDirection = std::atan(fEast / fNorth) * kRadiansToDegrees;
        if (fEast < 0.0 && fNorth >= 0.0)
            fDirection += 360.0;
        else if (fNorth < 0.0)
            fDirection += 180.0;
        m_MostRecentLocation.m_fDirection = fDirection;
        return true;
    }
    m_MostRecentLocation.m_fLatitude = NAN;
    m_MostRecentLocation.m_fLongitude = NAN;
    m_MostRecentLocation.m_fAltitude = NAN;
    return false;
}

bool GMBLGPSCoreGarmin::ParsePositionData(const GarminGPSPacket& packet)
{
    const double fLat = ReadLE<double>(packet, 0) * kRadiansToDegrees;
    const double fLon = ReadLE<double>(packet, 8) * kRadiansToDegrees;
    // The record holds just latitude and longitude in radians, 16 bytes together, so the altitude
    // is NaN in both outcomes. The range test also rejects NaN coordinates, since a comparison
    // with NaN is false.
    m_MostRecentLocation.m_fAltitude = NAN;
    if (packet.m_nDataLength >= 16 && fLat > -10000.0 && fLat < 10000.0 && fLon > -10000.0 && fLon < 10000.0)
    {
        m_MostRecentLocation.m_fLatitude = fLat;
        m_MostRecentLocation.m_fLongitude = fLon;
        return true;
    }
    m_MostRecentLocation.m_fLatitude = NAN;
    m_MostRecentLocation.m_fLongitude = NAN;
    return false;
}

void GMBLGPSCoreGarmin::ParseProductData(const GarminGPSPacket& packet)
{
    // The version is sent in hundredths: 320 reads as 3.2.
    m_fSoftwareVersion = ReadLE<uint16_t>(packet, 2) / 100.0;
    m_sProductDescription = ReadName(packet, 4);
}

// The packet lists entries of three bytes, a tag letter and a 16-bit number. An A entry opens a
// protocol group, to which the entries after it belong until the next A. Besides the text for
// DisplayDetailsDlg, this finds the data types ParseWaypoint needs: A 100 followed by D 108 sets
// the waypoint type to 108, and A 200 followed by D 109 sets the route waypoint type to 109.
void GMBLGPSCoreGarmin::CreateUserReadableProtocolString(const GarminGPSPacket& packet)
{
    enum class EGroup
    {
        kNone,
        kCommand,
        kWaypoint,
        kRoute,
        kTrack,
        kPVT,
    };
    EGroup eGroup = EGroup::kNone;
    cppstring sText;
    const uint64_t nLength = std::min<uint64_t>(packet.m_nDataLength, 255);
    for (uint64_t i = 0; i + 3 <= nLength; i += 3)
    {
        const wchar_t cTag = static_cast<wchar_t>(packet.m_Data[i]);
        const int32_t nNumber = ReadLE<uint16_t>(packet, i + 1);
        if (cTag == L'A')
        {
            const wchar_t* pLabel = nullptr;
            if (nNumber <= 99)
                eGroup = EGroup::kCommand, pLabel = L"IDSX_GPSGARMIN_COMMAND_FORMAT_LABEL";
            else if (nNumber <= 199)
                eGroup = EGroup::kWaypoint, pLabel = L"IDSX_GPSGARMIN_WAYPOINT_FORMAT_LABEL";
            else if (nNumber <= 299)
                eGroup = EGroup::kRoute, pLabel = L"IDSX_GPSGARMIN_ROUTE_FORMAT_LABEL";
            else if (nNumber <= 399)
                eGroup = EGroup::kTrack, pLabel = L"IDSX_GPSGARMIN_TRACK_FORMAT_LABEL";
            else if (nNumber >= 800 && nNumber <= 899)
                eGroup = EGroup::kPVT, pLabel = L"IDSX_GPSGARMIN_PVT_FORMAT_LABEL";
            else
                eGroup = EGroup::kNone;
            if (pLabel != nullptr)
                sText += L"\n" + Text(pLabel);
        }
        if (nNumber == 108 || nNumber == 109 || nNumber == 110)
        {
            if (eGroup == EGroup::kCommand || eGroup == EGroup::kWaypoint)
                m_nWaypointDataType = nNumber;
            else if (eGroup == EGroup::kRoute)
                m_nRouteWaypointDataType = nNumber;
        }
        if (eGroup == EGroup::kNone)
            continue;
        if (cTag != L'A')
            sText += L",";
        cppstring sNumber = GTextUtils::LongToCPPString(nNumber);
        if (sNumber.size() < 3)
            sNumber.insert(0, 3 - sNumber.size(), L'0');
        sText += cppstring(1, cTag) + sNumber;
    }
    m_sProtocolText = sText;
}

// Starts the stream, waits for one record and stops the stream again. The result is that of the
// last wait, so 0 may also mean that two satellite packets came and no PVT record; m_bHasLocation
// tells whether there is a position.
int64_t GMBLGPSCoreGarmin::GetOnePVTRecord()
{
    StartPVT();
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + 1501;
    int64_t nResult = -1;
    int nSatellitePackets = 0;
    bool bPVT = false;
    GarminGPSPacket packet;
    while (GTimeUtils::OSGetTimeStamp() <= nDeadline)
    {
        nResult = WaitForNextGarminData(kPacketTimeoutMs, &packet);
        if (nResult != 0)
            break;
        if (packet.m_nPacketID == kPidPVT)
        {
            bPVT = true;
            break;
        }
        if (packet.m_nPacketID == kPidSatellite && ++nSatellitePackets == 2)
            break;
    }
    if (bPVT)
        m_bHasLocation = ParsePVTData(packet);
    else
        ClearMostRecentLocation();
    StopPVT();
    return nResult;
}

int64_t GMBLGPSCoreGarmin::TestConnection(cppstring* pDescription, double* pVersion)
{
    if (m_pSource != nullptr)
        m_pSource->ConfigureSerialDevice(GetDeviceIOPtr());
    GarminGPSPacket packet;
    // The receiver answers this request with its product data and then, without another request,
    // with the protocol array, so the two waits must keep this order. The array is needed because
    // it names the waypoint layouts that a later download parses.
    SendProductRqstPacket();
    const int64_t nWait = WaitForNextGarminData(kPacketTimeoutMs, &packet);
    if (nWait != 0)
        return nWait;
    if (packet.m_nPacketID != kPidProductData)
        return -1;
    ParseProductData(packet);
    if (pVersion != nullptr)
        *pVersion = m_fSoftwareVersion;
    if (pDescription != nullptr)
        *pDescription = m_sProductDescription;
    if (WaitForSpecificPacketType(kPacketTimeoutMs, &packet, kPidProtocolArray) != 0)
        return -1;
    CreateUserReadableProtocolString(packet);
    m_fLastPVTTime = m_fLastValidInput = Now();
    GetOnePVTRecord();
    // Packets left over from the stream could be taken for the answer to the next request, so they
    // are discarded: USB empties its queue, serial reads until a wait of 100 ms brings nothing or
    // kAnswerBoundMs has passed.
    if (m_bUSB)
    {
        if (auto* pDevice = dynamic_cast<GUSBGarminDevice*>(GetDeviceIOPtr()))
            pDevice->OSEmptyPacketVector();
    }
    else
    {
        const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + kAnswerBoundMs;
        while (WaitForNextGarminData(100, &packet) == 0 && GTimeUtils::OSGetTimeStamp() <= nDeadline)
        {
        }
    }
    return 0;
}

bool GMBLGPSCoreGarmin::CheckGPSAttached()
{
    // Input within the last 2 seconds is proof enough; after a longer silence a position is
    // requested. A failed send or a missing answer is reported to the source through
    // HandleTroubleCommunicating.
    if (Now() - m_fLastValidInput <= 2.0)
        return true;
    GUtils::Trace(L"*** Garmin valid input timeout, 2 seconds. Running connectivity check.", __FILE__,
                  __func__, __LINE__);
    if (SendCmdPacket(kCmdTransferPosition) != 0)
    {
        GUtils::Trace(L"*** Garmin connectivity check failed: error on write. Device is probably unplugged.",
                      __FILE__, __func__, __LINE__);
        if (m_pSource != nullptr)
            m_pSource->HandleTroubleCommunicating();
        return false;
    }
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + kAnswerBoundMs;
    GarminGPSPacket packet;
    for (;;)
    {
        const bool bInTime = GTimeUtils::OSGetTimeStamp() <= nDeadline;
        if (!bInTime || WaitForNextGarminData(kPacketTimeoutMs, &packet) != 0)
        {
            // A receiver that kept sending without the position reply still answered.
            if (!bInTime && Now() - m_fLastValidInput <= 2.0)
                return true;
            GUtils::Trace(L"*** Garmin connectivity check failed: error on waiting for response.", __FILE__,
                          __func__, __LINE__);
            if (m_pSource != nullptr)
                m_pSource->HandleTroubleCommunicating();
            return false;
        }
        if (packet.m_nPacketID == kPidPVT)
            m_bHasLocation = ParsePVTData(packet);
        else if (packet.m_nPacketID == kPidPosition)
        {
            m_fLastValidInput = m_fLastPVTTime = Now();
            return true;
        }
    }
}

// Returns 0 when the receiver has records of the kind, 1 when it has none and another value on
// failure. The transfer is really started, and the count in its first packet gives the answer.
int64_t GMBLGPSCoreGarmin::CheckForAvailableDataType(int32_t nCommand)
{
    const int64_t nSend = SendRequest(nCommand);
    if (nSend != 0)
        return nSend;
    GarminGPSPacket packet;
    const int64_t nWait = WaitForNextGarminData(kPacketTimeoutMs, &packet);
    if (nWait != 0)
        return nWait;
    if (packet.m_nPacketID != kPidRecords)
        return -1;
    const int16_t nCount = ReadLE<int16_t>(packet, 0);
    int64_t nLast = 0;
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + kAnswerBoundMs;
    // The transfer has to be over before the next request, or its records would be read as that
    // request's answer. USB reads on to the closing packet; serial aborts a transfer that has
    // records and then reads until the line is quiet.
    if (m_bUSB)
    {
        for (;;)
        {
            nLast = WaitForNextGarminData(kPacketTimeoutMs, &packet);
            if (nLast != 0 || packet.m_nPacketID == kPidTransferComplete ||
                GTimeUtils::OSGetTimeStamp() > nDeadline)
                break;
        }
    }
    else
    {
        if (nCount != 0)
            nLast = SendCmdPacket(kCmdAbortTransfer);
        while (WaitForNextGarminData(kPacketTimeoutMs, &packet) == 0 &&
               GTimeUtils::OSGetTimeStamp() <= nDeadline)
        {
        }
    }
    // Ends the request that SendRequest opened, or DownloadKind would take it for its own and wait
    // for records without sending a command.
    ResetForNewRequest();
    if (nLast != 0)
        return nLast;
    return nCount == 0 ? 1 : 0;
}

bool GMBLGPSCoreGarmin::CheckRemoteDataAvailable()
{
    StopPVT();
    int64_t nResult = CheckForAvailableDataType(kCmdTransferWaypoints);
    if (nResult == 1)
        nResult = CheckForAvailableDataType(kCmdTransferTracks);
    if (nResult == -1)
    {
        if (m_pSource != nullptr)
            m_pSource->HandleTroubleCommunicating();
    }
    else
        StartPVT();
    return nResult == 0;
}

int64_t GMBLGPSCoreGarmin::UpdateLocation(SGPSLocation* pLocation, bool /*bWait*/)
{
    int64_t nRead = StartPVT();
    if (nRead != -1)
    {
        // StartPVT gives 0 for a stream started just now, which gets the full packet timeout, and
        // 1 for one already running, which gets 50 ms.
        const uint64_t nTimeout = nRead == 0 ? kPacketTimeoutMs : 50;
        GarminGPSPacket packet;
        int64_t nWait = 0;
        do
            nWait = WaitForNextGarminData(nTimeout, &packet);
        while (nWait == 0 && packet.m_nPacketID == kPidSatellite);
        // A missed packet does not drop the position at once: the last one is kept until more than
        // 3 seconds have passed without PVT data. A packet with ID 0 clears it straight away.
        if (nWait != 0)
        {
            if (m_bLastWaitHadPacket && packet.m_nPacketID == 0)
                ClearMostRecentLocation();
            else if (Now() - m_fLastPVTTime > 3.0)
                ClearMostRecentLocation();
        }
        else if (packet.m_nPacketID == kPidPVT)
        {
            m_fLastPVTTime = Now();
            m_bHasLocation = ParsePVTData(packet);
        }
        else if (packet.m_nPacketID == kPidPosition)
            m_bHasLocation = ParsePositionData(packet);
        nRead = m_bHasLocation ? 0 : 1;
    }
    if (pLocation != nullptr)
        *pLocation = m_MostRecentLocation;
    if (nRead == 0)
        return 0;
    // Without a position the connection is checked: an attached receiver gives 1, so the caller
    // can go on waiting for a fix, and a lost one gives -1.
    return CheckGPSAttached() ? nRead : -1;
}

void GMBLGPSCoreGarmin::BeginDownloadingGPSData()
{
    StopPVT();
    GMBLGPSCore::BeginDownloadingGPSData();
    ResetForNewRequest();
}

void GMBLGPSCoreGarmin::FinishedDownloadingGPSData()
{
    GMBLGPSCore::BeginDownloadingGPSData();
    CheckGPSAttached();
    StartPVT();
}

void GMBLGPSCoreGarmin::ResetForNewRequest()
{
    m_bRequestInProgress = false;
    m_bRecordsHeaderSeen = false;
    m_bRecordOpen = false;
    m_nRecordsRemaining = -1;
    m_nFirstTrackTime = 0;
}

int64_t GMBLGPSCoreGarmin::GetWaypointData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal)
{
    return DownloadKind(EKind::kWaypoints, pStatus, pDone, pTotal);
}

int64_t GMBLGPSCoreGarmin::GetRouteData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal)
{
    return DownloadKind(EKind::kRoutes, pStatus, pDone, pTotal);
}

int64_t GMBLGPSCoreGarmin::GetTrackData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal)
{
    return DownloadKind(EKind::kTracks, pStatus, pDone, pTotal);
}

// A route or track has no end packet of its own, so it is stored when the next header or the end
// of the transfer arrives. Without an open record nothing is stored, which covers the first header
// of a transfer.
void GMBLGPSCoreGarmin::CloseOpenRecord(EKind eKind)
{
    if (!m_bRecordOpen)
        return;
    SGPSRoute record{m_sCurrentName, eKind == EKind::kTracks ? m_nFirstTrackTime : 0, m_vCurrentPoints};
    (eKind == EKind::kTracks ? m_vTracks : m_vRoutes).push_back(std::move(record));
    m_bRecordOpen = false;
}

// Returns 0 to go on, 1 at a correct end of the transfer and -1 on failure. The announced count
// runs down with the records, headers included: an announcement of 3 is met by one track header
// and two points, and the end packet is accepted when the count is 0.
int64_t GMBLGPSCoreGarmin::HandleDownloadPacket(EKind eKind, const GarminGPSPacket& packet)
{
    switch (packet.m_nPacketID)
    {
    case kPidRecords:
        m_nRecordsRemaining = ReadLE<int16_t>(packet, 0);
        m_bRecordsHeaderSeen = true;
        m_nRecordsTotal = static_cast<uint64_t>(std::max<int64_t>(m_nRecordsRemaining, 0));
        return 0;
    case kPidTransferComplete:
        if (!m_bRecordsHeaderSeen || m_nRecordsRemaining != 0)
            return -1;
        if (eKind != EKind::kWaypoints)
            CloseOpenRecord(eKind);
        return 1;
    default:
        break;
    }
    if (eKind == EKind::kWaypoints && packet.m_nPacketID == kPidWaypoint)
    {
        --m_nRecordsRemaining;
        SGPSWaypoint point;
        if (!ParseWaypoint(m_nWaypointDataType, packet, &point))
            return -1;
        m_vWaypoints.push_back(point);
        // A count of -1 means one record more than announced, which fails the download.
        return m_nRecordsRemaining == -1 ? -1 : 0;
    }
    if (eKind == EKind::kRoutes)
    {
        switch (packet.m_nPacketID)
        {
        case kPidRouteHeader:
            --m_nRecordsRemaining;
            CloseOpenRecord(eKind);
            m_bRecordOpen = true;
            m_vCurrentPoints.clear();
            m_sCurrentName = ReadName(packet, 0);
            return 0;
        case kPidRouteWaypoint:
        {
            --m_nRecordsRemaining;
            SGPSWaypoint point;
            if (!ParseWaypoint(m_nRouteWaypointDataType, packet, &point))
                return -1;
            m_vCurrentPoints.push_back(point);
            return m_nRecordsRemaining == -1 ? -1 : 0;
        }
        case kPidRouteLink:
            // The link is not kept but has to be counted, or the count would not reach 0 at the
            // end packet.
            --m_nRecordsRemaining;
            return 0;
        default:
            return 0;
        }
    }
    if (eKind == EKind::kTracks)
    {
        switch (packet.m_nPacketID)
        {
        case kPidTrackHeader:
            --m_nRecordsRemaining;
            CloseOpenRecord(eKind);
            m_bRecordOpen = true;
            m_nFirstTrackTime = 0;
            m_vCurrentPoints.clear();
            m_sCurrentName = ReadName(packet, 2);
            return 0;
        case kPidTrackPoint:
        {
            --m_nRecordsRemaining;
            SGPSWaypoint point;
            ParseD301TrackData(packet, &point);
            AddGarminTrackPoint(&m_vCurrentPoints, point);
            return m_nRecordsRemaining == -1 ? -1 : 0;
        }
        default:
            return 0;
        }
    }
    return 0;
}

int64_t GMBLGPSCoreGarmin::DownloadKind(EKind eKind, cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal)
{
    const cppstring sKind = eKind == EKind::kWaypoints ? WaypointsKindName()
                            : eKind == EKind::kRoutes  ? RoutesKindName()
                                                       : TracksKindName();
    bool bSkipToProgress = false;
    // The first call for a kind clears its old results and sends the command; later calls find the
    // request in progress and go on reading where the last one stopped.
    if (!m_bRequestInProgress)
    {
        const int32_t nCommand = eKind == EKind::kWaypoints ? kCmdTransferWaypoints
                                 : eKind == EKind::kRoutes  ? kCmdTransferRoutes
                                                            : kCmdTransferTracks;
        (eKind == EKind::kWaypoints ? m_vWaypoints.clear()
         : eKind == EKind::kRoutes  ? m_vRoutes.clear()
                                    : m_vTracks.clear());
        bSkipToProgress = SendRequest(nCommand) != 0;
    }
    bool bComplete = false;
    for (int i = 0; !bSkipToProgress && !bComplete && i < kPacketsPerCall; ++i)
    {
        GarminGPSPacket packet;
        if (WaitForNextGarminData(kPacketTimeoutMs, &packet) != 0)
            return -1;
        const int64_t nResult = HandleDownloadPacket(eKind, packet);
        if (nResult == -1)
            return -1;
        bComplete = nResult == 1;
    }
    // Before the records header the remaining count is -1 and is taken as 0 here. With 40 records
    // announced and 25 still to come, pDone gets 15.
    const uint64_t nRemaining = static_cast<uint64_t>(std::max<int64_t>(m_nRecordsRemaining, 0));
    if (pTotal != nullptr)
        *pTotal = m_nRecordsTotal;
    if (pDone != nullptr)
        *pDone = m_nRecordsTotal > nRemaining ? m_nRecordsTotal - nRemaining : 0;
    if (!bComplete)
    {
        SetGetDataStatusMessage(pStatus, sKind, nRemaining);
        return 1;
    }
    SetStatusDoneMessage(pStatus, sKind);
    ResetForNewRequest();
    return 0;
}

bool GMBLGPSCoreGarmin::ParseWaypoint(int32_t nDataType, const GarminGPSPacket& packet, SGPSWaypoint* pPoint)
{
    uint64_t nNameOffset = 0;
    // The three data types share the offsets of position and altitude and differ in where the name
    // starts. Another type fails, as its layout is not known here.
    switch (nDataType)
    {
    case 108:
        nNameOffset = 48;
        break;
    case 109:
        nNameOffset = 52;
        break;
    case 110:
        nNameOffset = 62;
        break;
    default:
        return false;
    }
    *pPoint = SGPSWaypoint();
    // The altitude ends at byte 35. A shorter record still succeeds with an empty point, so it is
    // stored with NaN coordinates and the transfer goes on.
    if (packet.m_nDataLength < 36)
        return true;
    pPoint->m_fLatitude = SemiToDegree(ReadLE<int32_t>(packet, 24));
    pPoint->m_fLongitude = SemiToDegree(ReadLE<int32_t>(packet, 28));
    const double fAltitude = ReadLE<float>(packet, 32);
    pPoint->m_fAltitude = fAltitude >= -100000.0 && fAltitude <= 100000.0 ? fAltitude : NAN;
    pPoint->m_sName = ReadName(packet, nNameOffset);
    return true;
}

bool GMBLGPSCoreGarmin::ParseD301TrackData(const GarminGPSPacket& packet, SGPSWaypoint* pPoint)
{
    *pPoint = SGPSWaypoint();
    if (packet.m_nDataLength < 16)
        return false;
    pPoint->m_fLatitude = SemiToDegree(ReadLE<int32_t>(packet, 0));
    pPoint->m_fLongitude = SemiToDegree(ReadLE<int32_t>(packet, 4));
    const uint32_t nTime = ReadLE<uint32_t>(packet, 8);
    const double fAltitude = ReadLE<float>(packet, 12);
    pPoint->m_fAltitude = fAltitude >= -10000.0 && fAltitude <= 50000.0 ? fAltitude : NAN;
    // The value with all bits set marks a point without a time, which keeps m_nTime at 0. The
    // first timed point sets m_nFirstTrackTime, so points at 1000 and 1015 seconds get 0 and 15.
    if (nTime != 0xFFFFFFFFu)
    {
        const int64_t nUnix = GPSGMTSecondsToUnixLocalSeconds(nTime);
        if (m_nFirstTrackTime == 0)
            m_nFirstTrackTime = nUnix;
        pPoint->m_nTime = nUnix - m_nFirstTrackTime;
    }
    return true;
}

// A semicircle unit is 180 degrees divided by 2^31, so the int32 range covers -180 to just under
// 180; 2^30 gives 90.
double GMBLGPSCoreGarmin::SemiToDegree(int32_t nSemicircles)
{
    return nSemicircles * (180.0 / 2147483648.0);
}

int64_t GMBLGPSCoreGarmin::GPSGMTSecondsToUnixLocalSeconds(uint32_t nSeconds)
{
    // Both offsets are computed at first use and kept until ResetLocalTimeOffsets, with 0 meaning
    // not computed yet. In a zone at UTC the offset is 0 itself and is simply computed again on
    // each call.
    if (g_nGMTOffsetToLocalTime == 0)
    {
        const std::time_t now = std::time(nullptr);
        struct tm utc = {};
        gmtime_r(&now, &utc);
        // mktime reads the UTC fields as local time, so the difference has the opposite sign of
        // the zone: one hour ahead of UTC gives -3600.
        g_nGMTOffsetToLocalTime = static_cast<int64_t>(std::mktime(&utc)) - static_cast<int64_t>(now);
    }
    if (g_nSecondsAtJan1st1990 == 0)
    {
        struct tm start = {};
        start.tm_year = 90;
        start.tm_mon = 0;
        // mktime normalises day 0 of January to 31 December 1989, the day from which Garmin counts
        // its seconds.
        start.tm_mday = 0;
        start.tm_isdst = -1;
        g_nSecondsAtJan1st1990 = static_cast<int64_t>(std::mktime(&start));
    }
    return static_cast<int64_t>(nSeconds) + g_nSecondsAtJan1st1990 - g_nGMTOffsetToLocalTime;
}

void GMBLGPSCoreGarmin::ResetLocalTimeOffsets()
{
    g_nGMTOffsetToLocalTime = 0;
    g_nSecondsAtJan1st1990 = 0;
}

void GMBLGPSCoreGarmin::AddGarminTrackPoint(std::vector<SGPSWaypoint>* pPoints, const SGPSWaypoint& point)
{
    // A point older than the last is put just before it, so times 0, 5 and then 3 are stored as 0,
    // 3, 5. It moves one place at most, since it is compared with the last point alone.
    if (!pPoints->empty() && point.m_nTime < pPoints->back().m_nTime)
    {
        const SGPSWaypoint last = pPoints->back();
        pPoints->back() = point;
        pPoints->push_back(last);
        return;
    }
    pPoints->push_back(point);
}
