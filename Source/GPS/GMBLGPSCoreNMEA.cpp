/*
 * Turns the byte stream of an NMEA receiver into a current position, a waypoint list and one
 * route. Bytes pass through ReadOneNMEASentence into a buffer kept between calls, and each
 * finished sentence goes through ProcessNMEASentence to the handler for its kind. The public calls
 * poll with ReadAllAvailableNMEASentences and then look at the members that the handlers have
 * changed. Waypoints and route sentences may arrive in either order, so counters of both decide
 * when a transfer is whole and BuildRoute may run. The time of the last finished sentence, shared
 * by the reader and CheckGPSAttached, tells a quiet receiver from a live one.
 */
#include "GPS/GMBLGPSCoreNMEA.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/StDeviceReadTimeout.h"
#include "GPS/GMBLGPSGarminSource.h"

#include <charconv>
#include <cmath>

namespace
{
double Now()
{
    return GTimeUtils::OSGetSystemClockTime();
}

void Trace(const cppstring& sText, const std::string& sSentence)
{
    GUtils::Trace(sText + L": " + GTextUtils::ConvertUTF8StringToUTF16WideString(sSentence), __FILE__,
                  __func__, __LINE__);
}

// Gives -1 for a character that is no hex digit, so that IsChecksumValid can refuse it. Both cases
// are read: 'B' and 'b' give 11.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// What a sentence is ("GGA" of "$GNGGA"), read the same from every two-letter talker; none for a
// proprietary sentence ("$P...").
std::string Formatter(const std::string& sSentence)
{
    // Compares against the plain ASCII range, so the test does not depend on the user's locale.
    const auto IsLetter = [](char c) { return c >= 'A' && c <= 'Z'; };
    // The size test comes first because the later tests and the substr need six characters: '$',
    // two for the talker and three for the kind.
    if (sSentence.size() < 6 || sSentence[0] != '$' || sSentence[1] == 'P' || !IsLetter(sSentence[1]) ||
        !IsLetter(sSentence[2]))
        return std::string();
    return sSentence.substr(3, 3);
}

// The sentence without its line end.
std::string Body(const std::string& sSentence)
{
    std::string sBody = sSentence;
    // Removes "\r\n" as well as a lone "\n", since the checksum test counts characters from the
    // end of what is left.
    while (!sBody.empty() && (sBody.back() == '\n' || sBody.back() == '\r'))
        sBody.pop_back();
    return sBody;
}
} // namespace

GMBLGPSCoreNMEA::GMBLGPSCoreNMEA(GMBLGPSGarminSource* pSource) : GMBLGPSCore(pSource)
{
}

GMBLGPSCoreNMEA::~GMBLGPSCoreNMEA() = default;

// Restarts the silence clock, so that idle time before the collection is not taken for a receiver
// that has gone quiet.
void GMBLGPSCoreNMEA::BeginCollecting()
{
    m_fLastValidInput = Now();
    m_bNoInput = false;
}

// Sends one carriage return (13) to the port. The silence clock restarts whether or not the write
// worked, which gives the receiver a fresh kSilenceSeconds to answer. Without a source the result
// is -1.
int64_t GMBLGPSCoreNMEA::StartNMEAData()
{
    uint8_t nReturn = 13;
    unsigned long nCount = 1;
    const int64_t nResult = m_pSource != nullptr ? m_pSource->RUDRawBytesToInterface(&nReturn, &nCount) : -1;
    m_fLastValidInput = Now();
    m_bNoInput = false;
    return nResult;
}

bool GMBLGPSCoreNMEA::IsChecksumValid(const std::string& sSentence)
{
    const std::string sBody = Body(sSentence);
    const size_t nStar = sBody.find('*');
    if (nStar == std::string::npos)
        return true;
    // Exactly two characters must follow the star. In "$A*41" the star is at index 2 and the size
    // is 5, which is 2 + 3; "$A*4" is refused here, before the digits are indexed.
    if (sBody.size() != nStar + 3)
        return false;
    const int nHigh = HexDigit(sBody[nStar + 1]);
    const int nLow = HexDigit(sBody[nStar + 2]);
    if (nHigh < 0 || nLow < 0)
        return false;
    uint8_t nSum = 0;
    // Starts at 1 to leave out the '$' and stops before the star. For "$A*41" the sum is the code
    // of 'A', 0x41, which equals 4 * 16 + 1 = 65.
    for (size_t i = 1; i < nStar; ++i)
        nSum ^= static_cast<uint8_t>(sBody[i]);
    return nSum == nHigh * 16 + nLow;
}

// Expects the raw sentence with its line feed still on, because the line feed proves that the
// sentence is whole. Field 0 is the "$GPGGA" part, so the data starts at index 1. Empty fields are
// kept: "$GPGGA,,5" gives three fields, and the handlers can rely on fixed indexes.
std::vector<cppstring> GMBLGPSCoreNMEA::ReadNMEASentenceParams(const std::string& sSentence)
{
    std::vector<cppstring> vFields;
    if (sSentence.empty() || sSentence.front() != '$' || sSentence.back() != '\n' ||
        sSentence.find('$', 1) != std::string::npos || !IsChecksumValid(sSentence))
        return vFields;
    std::string sBody = Body(sSentence);
    size_t nStart = 0;
    for (;;)
    {
        const size_t nComma = sBody.find(',', nStart);
        std::string sField =
            sBody.substr(nStart, nComma == std::string::npos ? std::string::npos : nComma - nStart);
        if (nComma == std::string::npos)
        {
            // The checksum test has already placed the first star three characters from the end,
            // so it can stand only in this last field. Cutting there keeps "*hh" out of, for
            // example, the last waypoint name of a route.
            const size_t nStar = sField.find('*');
            if (nStar != std::string::npos)
                sField.erase(nStar);
            vFields.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(sField));
            break;
        }
        vFields.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(sField));
        nStart = nComma + 1;
    }
    return vFields;
}

// Text that is blank or does not start with a number gives 0.0, so a caller that must tell a
// missing value from a zero has to test the field first. Characters after the number are ignored.
double GMBLGPSCoreNMEA::ReadDeviceReal(const cppstring& sText)
{
    std::string sNarrow = GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
    size_t nFirst = sNarrow.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return 0.0;
    // std::from_chars accepts a minus sign but no plus sign and skips no blanks, so both are
    // passed over by hand.
    if (sNarrow[nFirst] == '+')
        ++nFirst;
    double fValue = 0.0;
    const auto result = std::from_chars(sNarrow.data() + nFirst, sNarrow.data() + sNarrow.size(), fValue);
    return result.ec == std::errc() ? fValue : 0.0;
}

// Joins whole degrees and decimal minutes into signed degrees. "48", "07.038" and "N" give 48 +
// 7.038 / 60 = 48.1173; with "S" the result is -48.1173. An empty or other hemisphere leaves the
// value positive.
double GMBLGPSCoreNMEA::NMEAPositionToReal(const cppstring& sDegrees, const cppstring& sMinutes,
                                           const cppstring& sHemisphere)
{
    double fValue = ReadDeviceReal(sDegrees) + ReadDeviceReal(sMinutes) / 60.0;
    if (!sHemisphere.empty() && (sHemisphere[0] == L'S' || sHemisphere[0] == L'W'))
        fValue = -fValue;
    return fValue;
}

// Used while the route is not yet complete: the number of waypoints to come is unknown, so the
// text gives just the count so far.
void GMBLGPSCoreNMEA::SetNMEAPreHeaderStatusMessage(cppstring* pStatus, uint64_t nCount)
{
    const cppstring sText = GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_GPSNMEA_GET_WAYPOINTS_STATUS"),
        QBXResourceStrings::StringValueForKey(L"IDSX_GPSNMEA_GET_WAYPOINTS_STATUS_NUMBER_SUB"),
        GTextUtils::Size_tToCPPString(nCount));
    GUtils::Trace(sText, __FILE__, __func__, __LINE__);
    if (pStatus != nullptr)
        *pStatus = sText;
}

bool GMBLGPSCoreNMEA::IsRouteComplete() const
{
    // The test for more than zero keeps a fresh engine, with 0 received of 0 expected, from
    // counting as complete.
    return m_nRouteSentencesExpected > 0 && m_nRouteSentencesReceived == m_nRouteSentencesExpected;
}

bool GMBLGPSCoreNMEA::IsTransferComplete() const
{
    // m_nRouteNames grows with each accepted route sentence, so comparing it with the waypoints
    // has a meaning only once the route is complete.
    return IsRouteComplete() && m_nWaypointsReceived == m_nRouteNames;
}

// Reads byte by byte until a sentence ends, the budget is spent or a read brings nothing. A
// half-read sentence stays in m_ReadBuffer with m_bInPacket and m_nReadCount, and the next call
// goes on from there. The budget is shared by the calls of one pass and counts noise bytes too, so
// a receiver that keeps talking cannot hold the caller in the loop.
bool GMBLGPSCoreNMEA::ReadOneNMEASentence(uint64_t nTimeoutMs, std::string* pSentence, int64_t* pBudget)
{
    GDeviceIO* pDevice = GetDeviceIOPtr();
    if (pDevice == nullptr || !pDevice->IsOpen())
        return false;
    StDeviceReadTimeout timeout(pDevice, nTimeoutMs);
    while (*pBudget > 0)
    {
        uint8_t nByte = 0;
        uint64_t nCount = 1;
        if (pDevice->Read(&nByte, &nCount, 1) == -1 || nCount == 0)
            return false;
        --*pBudget;
        if (!m_bInPacket)
        {
            if (nByte == '$')
            {
                m_bInPacket = true;
                m_ReadBuffer[0] = nByte;
                m_nReadCount = 1;
                continue;
            }
            // Outside a sentence m_nReadCount counts noise bytes instead of stored ones. Giving up
            // after more than kReadBufferSize of them ends the pass on a line that carries no '$',
            // as with a wrong baud rate.
            if (++m_nReadCount > kReadBufferSize)
            {
                m_nReadCount = 0;
                return false;
            }
            continue;
        }
        // Tested before the store, so the index below stays inside the buffer.
        if (m_nReadCount >= kReadBufferSize)
        {
            // Longer than any sentence may be: its rest is noise until the next '$'.
            GUtils::Trace(L"NMEA sentence longer than the read buffer dropped", __FILE__, __func__, __LINE__);
            ResetReadPacket();
            continue;
        }
        m_ReadBuffer[m_nReadCount++] = nByte;
        if (nByte == '\n')
        {
            pSentence->assign(reinterpret_cast<const char*>(m_ReadBuffer), static_cast<size_t>(m_nReadCount));
            ResetReadPacket();
            // A finished sentence proves that the receiver is alive, even if its checksum later
            // turns out wrong.
            m_fLastValidInput = Now();
            m_bNoInput = false;
            return true;
        }
    }
    return false;
}

bool GMBLGPSCoreNMEA::ReadNextNMEASentence(bool* pNewPosition, int64_t* pBudget)
{
    std::string sSentence;
    if (!ReadOneNMEASentence(kSentenceTimeoutMs, &sSentence, pBudget))
        return false;
    return ProcessNMEASentence(sSentence, pNewPosition);
}

// The budget is fixed at the start to the bytes then waiting, so bytes that arrive during the pass
// are left for the next one. The pass also ends at the first sentence that a handler rejects; what
// follows it stays in the port. pNewPosition may be null and reports whether one or more of the
// sentences brought news of the position.
uint64_t GMBLGPSCoreNMEA::ReadAllAvailableNMEASentences(bool* pNewPosition)
{
    bool bNew = false;
    int64_t nBudget = m_pSource != nullptr ? m_pSource->RUDRawBytesAvailable() : 0;
    uint64_t nCount = 0;
    for (;;)
    {
        bool bPosition = false;
        if (!ReadNextNMEASentence(&bPosition, &nBudget))
            break;
        ++nCount;
        bNew = bNew || bPosition;
    }
    CheckGPSAttached();
    if (pNewPosition != nullptr)
        *pNewPosition = bNew;
    return nCount;
}

// The result tells the reading loop whether to go on, not whether the sentence was used. Handlers
// therefore return true for well-formed sentences that they ignore, since false would end the
// pass.
bool GMBLGPSCoreNMEA::ProcessNMEASentence(const std::string& sSentence, bool* pNewPosition)
{
    if (!IsChecksumValid(sSentence))
    {
        Trace(L"NMEA sentence with a wrong checksum dropped", sSentence);
        return false;
    }
    const std::string sFormatter = Formatter(sSentence);
    if (sFormatter == "GGA")
        return ProcessNMEAPosition(sSentence, pNewPosition);
    if (sFormatter == "ROO" || sFormatter == "R00" || sFormatter == "RTE")
        return ProcessNMEARouteHeader(sSentence);
    if (sFormatter == "WPL")
        return ProcessNMEAWaypoint(sSentence);
    if (sFormatter == "RMC")
        return ProcessNMEAFixStatus(sSentence, pNewPosition);
    // Other kinds count as read when they are framed properly, which lets TestConnection accept a
    // receiver that has sent none of the kinds handled above.
    return !sSentence.empty() && sSentence.front() == '$' && sSentence.back() == '\n';
}

bool GMBLGPSCoreNMEA::ProcessNMEAFixStatus(const std::string& sSentence, bool* pNewPosition)
{
    const std::vector<cppstring> vFields = ReadNMEASentenceParams(sSentence);
    // Status V: the receiver has lost its fix, so the last position no longer holds.
    if (vFields.size() >= 3 && vFields[2] == L"V")
    {
        ClearMostRecentLocation();
        // Losing the fix is news as well: it ends a wait in UpdateLocation, and the caller gets
        // the cleared position at once.
        if (pNewPosition != nullptr)
            *pNewPosition = true;
    }
    return !vFields.empty();
}

bool GMBLGPSCoreNMEA::ProcessNMEAPosition(const std::string& sSentence, bool* pNewPosition)
{
    const std::vector<cppstring> vFields = ReadNMEASentenceParams(sSentence);
    const bool bSplit = !vFields.empty();
    m_bHasLocation = bSplit;
    if (pNewPosition != nullptr)
        *pNewPosition = bSplit;
    if (vFields.size() >= 10)
    {
        // Counts full-length sentences with or without a fix, because CheckRemoteDataAvailable
        // uses them as a sign that the receiver is sending its regular output.
        ++m_nPositionSentences;
        // Fix quality 0 (or none readable): the fields hold no position, often zeros.
        int64_t nQuality = 0;
        const bool bFix = GTextUtils::IsStringLong(vFields[6], &nQuality) && nQuality > 0;
        // The length tests protect the substr calls below, which throw when the start lies past
        // the end of the text. Empty hemisphere or altitude fields are refused here because the
        // readers would turn them into a positive sign or a 0.
        if (bFix && vFields[2].size() >= 3 && vFields[4].size() >= 3 && !vFields[3].empty() &&
            !vFields[5].empty() && !vFields[9].empty())
        {
            // Latitude has two digits of degrees and longitude three, with the minutes directly
            // behind. "4807.038" splits into 48 and 07.038, and "01131.000" into 11 and 31.000,
            // which is 11.5167 degrees.
            m_MostRecentLocation.m_fLatitude =
                NMEAPositionToReal(vFields[2].substr(0, 2), vFields[2].substr(2), vFields[3]);
            m_MostRecentLocation.m_fLongitude =
                NMEAPositionToReal(vFields[4].substr(0, 3), vFields[4].substr(3), vFields[5]);
            m_MostRecentLocation.m_fAltitude = ReadDeviceReal(vFields[9]);
        }
        else
            ClearMostRecentLocation();
    }
    return bSplit;
}

// Stores one waypoint in one of two places. Until the route is complete it waits in
// m_vPendingWaypoints; afterwards it fills the next blank row that ProcessNMEARouteHeader has made
// in m_vWaypoints. Field 5 is the name, and fields 1 to 4 are latitude, hemisphere, longitude and
// hemisphere.
bool GMBLGPSCoreNMEA::ProcessNMEAWaypoint(const std::string& sSentence)
{
    const std::vector<cppstring> vFields = ReadNMEASentenceParams(sSentence);
    if (IsTransferComplete())
    {
        Trace(L"NMEA waypoint beyond the route's names ignored", sSentence);
        return true;
    }
    if (vFields.size() < 6)
        return !vFields.empty();
    SGPSWaypoint point;
    point.m_sName = vFields[5];
    if (vFields[1].size() >= 4 && vFields[3].size() >= 4 && !vFields[2].empty() && !vFields[4].empty())
    {
        point.m_fLatitude = NMEAPositionToReal(vFields[1].substr(0, 2), vFields[1].substr(2), vFields[2]);
        point.m_fLongitude = NMEAPositionToReal(vFields[3].substr(0, 3), vFields[3].substr(3), vFields[4]);
    }
    else
    {
        m_MostRecentLocation.m_fLatitude = NAN;
        m_MostRecentLocation.m_fLongitude = NAN;
    }
    // Counts a waypoint with unreadable coordinates too, since the transfer is complete when this
    // number reaches the number of names.
    ++m_nWaypointsReceived;
    if (IsRouteComplete())
    {
        if (m_nNextWaypointIndex >= 0 && static_cast<uint64_t>(m_nNextWaypointIndex) < m_vWaypoints.size())
            m_vWaypoints[static_cast<size_t>(m_nNextWaypointIndex)] = point;
        ++m_nNextWaypointIndex;
    }
    else
        m_vPendingWaypoints.push_back(point);
    return true;
}

// Gathers a route that may be spread over several sentences. Fields 1 and 2 are the total and this
// sentence's number, field 4 is the route's name, and waypoint names follow from field 5. When the
// last sentence is in, the waypoint list is laid out with one row per name.
bool GMBLGPSCoreNMEA::ProcessNMEARouteHeader(const std::string& sSentence)
{
    // The list is laid out once. A receiver that repeats its route must not add names or rows
    // again.
    if (IsRouteComplete())
        return true;
    const std::vector<cppstring> vFields = ReadNMEASentenceParams(sSentence);
    int64_t nTotal = 0;
    int64_t nNumber = 0;
    if (vFields.size() < 5 || !GTextUtils::IsStringLong(vFields[1], &nTotal) ||
        !GTextUtils::IsStringLong(vFields[2], &nNumber) || vFields[3].empty())
        return !vFields.empty();
    if (nTotal < 1 || nNumber < 1 || nNumber > nTotal)
    {
        Trace(L"NMEA route sentence numbered outside its total ignored", sSentence);
        return true;
    }
    // The first accepted sentence sets the name, and later ones must carry the same, so two routes
    // cannot mix their counts.
    if (m_nRouteSentencesReceived > 0 && vFields[4] != m_sRouteName)
    {
        Trace(L"NMEA route sentence of another route ignored", sSentence);
        return true;
    }
    if (m_nRouteSentencesReceived == 0)
        m_sRouteName = vFields[4];
    ++m_nRouteSentencesReceived;
    m_nRouteSentencesExpected = static_cast<uint64_t>(nTotal);
    // The first five fields are no waypoint names. A sentence of eight fields adds 8 - 5 = 3, and
    // the size test above keeps the subtraction from going below zero.
    m_nRouteNames += vFields.size() - 5;
    // A later sentence may state a smaller total. If the first says 3 and the second says 1, two
    // received would never equal one expected, so the expected count is raised to 2 and the route
    // is complete.
    if (m_nRouteSentencesReceived > m_nRouteSentencesExpected)
        m_nRouteSentencesExpected = m_nRouteSentencesReceived;
    if (!IsRouteComplete())
        return true;
    const uint64_t nNames = m_nRouteNames;
    // Makes blank rows for the waypoints still to come. With 5 names and 2 waypoints received, 3
    // blanks are added here and the 2 pending ones below, 5 rows together.
    if (m_nWaypointsReceived < nNames)
        m_vWaypoints.insert(m_vWaypoints.end(), static_cast<size_t>(nNames - m_nWaypointsReceived),
                            SGPSWaypoint());
    // Until now each counted waypoint went to the pending list, so the list's size equals
    // m_nWaypointsReceived. Cutting both to the number of names keeps the received count from
    // passing it, which the subtraction in GetWaypointData depends on.
    if (m_vPendingWaypoints.size() > nNames)
    {
        GUtils::Trace(L"NMEA waypoints beyond the route's names ignored", __FILE__, __func__, __LINE__);
        m_vPendingWaypoints.resize(static_cast<size_t>(nNames));
        m_nWaypointsReceived = nNames;
    }
    m_vWaypoints.insert(m_vWaypoints.end(), m_vPendingWaypoints.begin(), m_vPendingWaypoints.end());
    m_vPendingWaypoints.clear();
    m_nNextWaypointIndex = 0;
    return true;
}

// Reports trouble in two stages. The first call after kSilenceSeconds without a sentence just
// notes the time; a call more than kSilenceSeconds after that tells the source. With the last
// sentence at 10.0, a call at 12.0 starts the count and one at 14.1 reports. It acts only when
// called, so the polling methods call it on each pass.
bool GMBLGPSCoreNMEA::CheckGPSAttached()
{
    const double fNow = Now();
    if (fNow - m_fLastValidInput < kSilenceSeconds)
    {
        m_bNoInput = false;
        return true;
    }
    if (m_bNoInput)
    {
        if (fNow - m_fNoInputStart > kSilenceSeconds && m_pSource != nullptr)
            m_pSource->HandleTroubleCommunicating();
    }
    else
    {
        m_bNoInput = true;
        m_fNoInputStart = fNow;
    }
    return false;
}

// Returns 0 when sentences were read and 1 when there were none. With bWait it polls until there
// is news of the position, the receiver falls silent or kPositionWaitSeconds pass; without it
// there is a single pass. The location is filled in either way, so the caller may get the previous
// position again, or NaN without a fix.
int64_t GMBLGPSCoreNMEA::UpdateLocation(SGPSLocation* pLocation, bool bWait)
{
    const double fStart = Now();
    uint64_t nRead = 0;
    for (;;)
    {
        bool bNew = false;
        const uint64_t nCount = ReadAllAvailableNMEASentences(&bNew);
        if (!bNew && bWait)
            GUtils::OSSleep(10);
        const bool bAttached = CheckGPSAttached();
        nRead += nCount;
        if (!bAttached || !bWait || bNew || Now() - fStart > kPositionWaitSeconds)
            break;
    }
    int64_t nResult = 0;
    if (nRead == 0)
    {
        CheckGPSAttached();
        nResult = 1;
    }
    if (pLocation != nullptr)
    {
        pLocation->m_fLatitude = m_MostRecentLocation.m_fLatitude;
        pLocation->m_fLongitude = m_MostRecentLocation.m_fLongitude;
        pLocation->m_fAltitude = m_MostRecentLocation.m_fAltitude;
    }
    return nResult;
}

// Listens until two position sentences have been counted since the engine was made, or the wait
// runs out, which gives waypoint and route sentences time to show up. If two were counted earlier,
// it answers at once from the counters.
bool GMBLGPSCoreNMEA::CheckRemoteDataAvailable()
{
    const double fStart = Now();
    while (m_nPositionSentences < 2 && Now() - fStart <= kPositionWaitSeconds)
    {
        if (ReadAllAvailableNMEASentences(nullptr) == 0)
            GUtils::OSSleep(10);
    }
    return m_nWaypointsReceived > 0 || (m_nRouteSentencesReceived > 0 && m_nRouteNames > 0);
}

// One step of a download that the caller repeats while the result is 1. A result of 0 means that
// the transfer is complete and its route is built, and -1 that the receiver has gone silent. The
// status and counts are left alone when the step brought no new waypoint.
int64_t GMBLGPSCoreNMEA::GetWaypointData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal)
{
    int64_t nResult = 0;
    // A transfer that was completed by an earlier read still becomes its route.
    if (IsTransferComplete() && m_vRoutes.empty())
        BuildRoute();
    if (!IsTransferComplete())
    {
        const uint64_t nBefore = m_nWaypointsReceived;
        // Repeats until a pass reads no sentence, so bytes that came in during one pass are
        // handled in the same step.
        while (ReadAllAvailableNMEASentences(nullptr) > 0)
        {
        }
        if (m_nWaypointsReceived == nBefore)
            nResult = 1;
        else if (!IsRouteComplete())
        {
            if (pDone != nullptr)
                *pDone = m_nWaypointsReceived;
            // A total of 0 tells the caller that the number is not known yet, and its progress bar
            // is then left as it is.
            if (pTotal != nullptr)
                *pTotal = 0;
            SetNMEAPreHeaderStatusMessage(pStatus, m_nWaypointsReceived);
            nResult = 1;
        }
        else
        {
            if (pDone != nullptr)
                *pDone = m_nWaypointsReceived;
            if (pTotal != nullptr)
                *pTotal = m_nRouteNames;
            if (m_nWaypointsReceived == m_nRouteNames)
            {
                SetStatusDoneMessage(pStatus, WaypointsKindName());
                BuildRoute();
                nResult = 0;
            }
            else
            {
                SetGetDataStatusMessage(pStatus, WaypointsKindName(), m_nRouteNames - m_nWaypointsReceived);
                nResult = 1;
            }
        }
    }
    return CheckGPSAttached() ? nResult : -1;
}

void GMBLGPSCoreNMEA::BuildRoute()
{
    m_vRoutePoints = m_vWaypoints;
    m_vRoutes.assign(1, SGPSRoute{m_sRouteName, m_nRouteStartTime, m_vRoutePoints});
    m_sRouteName.clear();
    m_vRoutePoints.clear();
}

// Finishes in one step, because the route was already built along with the waypoints.
int64_t GMBLGPSCoreNMEA::GetRouteData(cppstring* pStatus, uint64_t*, uint64_t*)
{
    SetGetDataStatusMessage(pStatus, RoutesKindName(), 0);
    return 0;
}

int64_t GMBLGPSCoreNMEA::GetTrackData(cppstring* pStatus, uint64_t*, uint64_t*)
{
    SetGetDataStatusMessage(pStatus, TracksKindName(), 0);
    return 0;
}

// Connects if one or more sentences can be read. It first waits for regular output, then wakes the
// receiver with repeated carriage returns. A failed first write is returned as an error even when
// sentences arrived.
int64_t GMBLGPSCoreNMEA::TestConnection(cppstring* pDescription, double* pVersion)
{
    GDeviceIO* pDevice = GetDeviceIOPtr();
    if (m_pSource != nullptr)
        m_pSource->ConfigureSerialDevice(pDevice);
    const int64_t nWrite = StartNMEAData();
    if (pDevice != nullptr)
        pDevice->ClearIO();
    // Goes with clearing the port: the start of an old sentence left in the buffer would otherwise
    // be joined to bytes from the middle of a new one.
    ResetReadPacket();
    // Waits at most 80 * 25 ms = 2 seconds. At 4800 baud, with ten bits sent per byte, 300 bytes
    // take about 0.63 seconds, so a talking receiver ends the wait early.
    for (int i = 0; i < 80 && m_pSource != nullptr && m_pSource->RUDRawBytesAvailable() < 300; ++i)
        GUtils::OSSleep(25);
    uint64_t nRead = ReadAllAvailableNMEASentences(nullptr);
    int64_t nResult = 0;
    if (nRead == 0)
    {
        if (pDevice != nullptr)
            pDevice->ClearIO();
        ResetReadPacket();
        for (int i = 0; i < 11 && nRead == 0; ++i)
        {
            StartNMEAData();
            const int64_t nUntil = GTimeUtils::OSGetTimeStamp() + 100;
            while (GTimeUtils::OSGetTimeStamp() < nUntil)
            {
            }
            nRead = ReadAllAvailableNMEASentences(nullptr);
        }
        if (nRead == 0)
            nResult = -1;
    }
    if (nRead == 0 || nWrite != 0)
        return nRead == 0 ? nResult : nWrite;
    // A receiver that sends no positions still connects; its positions stay NaN.
    const double fStart = Now();
    for (bool bPosition = false; !bPosition && Now() - fStart <= kPositionWaitSeconds;)
    {
        if (ReadAllAvailableNMEASentences(&bPosition) == 0)
            GUtils::OSSleep(10);
    }
    if (pDescription != nullptr)
        *pDescription = QBXResourceStrings::StringValueForKey(L"IDSX_GPS_NMEA_NAME");
    if (pVersion != nullptr)
        *pVersion = 10.0;
    // The silence clock starts afresh, so that the time spent testing is not held against the
    // receiver at the next check.
    m_fLastValidInput = Now();
    m_bNoInput = false;
    return 0;
}
