/*
 * Reads the live channels and the stored experiments of a CBL 2 lab unit. Traffic goes through the
 * virtual command and reply methods, so a derived class can change the transport and keep the
 * logic here. UpdateCatalog checks the status, records the number of stored points and the motion
 * naming style, and fills m_vCatalog with channels and, on request, experiments. Messages look
 * names up in that catalog and lead to GetCalcList or GetCalcSavedExperiment. GetCalcList depends
 * on m_nPointsAvailable, so a status must have set that count before a list is read.
 */
#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL2.h"

#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Calculators/GTILabUnitLink.h"

#include <algorithm>
#include <cmath>

namespace
{
void Trace(const cppstring& sText)
{
    GUtils::Trace(sText + L"\r", "GTICalculatorSourceCBL2", nullptr, -1);
}

// A reply's value by index; a reply too short for it reads 0.
double At(const std::vector<double>& v, size_t nIndex)
{
    return nIndex < v.size() ? v[nIndex] : 0.0;
}

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and infinity give 0,
// because converting them to an integer is undefined.
int64_t Whole(double fValue)
{
    return std::isfinite(fValue) ? static_cast<int64_t>(std::trunc(fValue)) : 0;
}

constexpr double kArchive = Benchlink::k_nArchiveOpCmdValue;
constexpr int64_t kStatusVerifyValue = 8888;
constexpr size_t kStatusFirmware = 0;
// The status reply must hold 8888 at this index; GetStatus uses it to tell a real status from
// other data.
constexpr size_t kStatusVerify = 3;
constexpr size_t kStatusStoredPoints = 9;
constexpr size_t kStatusTimeStored = 10;
constexpr size_t kStatusState = 13;
constexpr double kFirmwareWithNumberedMotion = 6;
constexpr int64_t kStateBusy = 3;
constexpr int64_t kStateBusyWithSetup = 19;
constexpr size_t kArchiveCountValue = 3;
constexpr size_t kSetupMode = 53;
constexpr size_t kSetupStoredIndex = 56;
} // namespace

GTICalculatorSourceCBL2::GTICalculatorSourceCBL2(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculatorCBL2, pParent)
{
}

GTICalculatorSourceCBL2::GTICalculatorSourceCBL2(EStdObjectType eType, GStdObject* pParent)
    : GTICalculatorSource(eType, pParent)
{
}

int64_t GTICalculatorSourceCBL2::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kTIGetList:
    {
        auto* pVar = static_cast<STIVar_LIST*>(pData);
        if (pVar == nullptr)
            return -1;
        for (const STICatalogItem& item : m_vCatalog)
            if (item.m_nType == kTICatalogList && item.m_sName == pVar->m_sName)
                return GetCalcList(item, &pVar->m_vValues);
        return 0;
    }
    case GMsg::kTIGetSavedExperiment:
    {
        auto* pExperiment = static_cast<STIVar_SAVEDEXP*>(pData);
        if (pExperiment == nullptr)
            return -1;
        for (const STICatalogItem& item : m_vCatalog)
            if (item.m_nType == kTICatalogSavedExperiment && item.m_sName == pExperiment->m_sName)
                return GetCalcSavedExperiment(item, pExperiment);
        return 0;
    }
    default:
        return GTICalculatorSource::Message(eMessage, pData);
    }
}

int64_t GTICalculatorSourceCBL2::SendCBL2Cmd(const std::vector<double>& vCommand)
{
    return GTILabUnitLink::SendCommand(m_pDevice, vCommand);
}

int64_t GTICalculatorSourceCBL2::GetCBL2Response(std::vector<double>* pValues, std::string*)
{
    return GTILabUnitLink::GetResponse(m_pDevice, pValues);
}

int64_t GTICalculatorSourceCBL2::MakeAndSendCBL2Command(const std::vector<double>& vCommand)
{
    return GTILabUnitLink::MakeAndSendCommand(m_pDevice, vCommand);
}

int64_t GTICalculatorSourceCBL2::GetStatus(std::vector<double>* pValues)
{
    if (SendCBL2Cmd({Benchlink::k_nStatusCmdValue}) == -1)
        return -1;
    const int64_t nResult = GetCBL2Response(pValues, nullptr);
    // A reply too short to reach the check value reads as 0 there and is refused like a wrong one.
    if (nResult != -1 && Whole(At(*pValues, kStatusVerify)) != kStatusVerifyValue)
    {
        Trace(L"Error receiving status response.");
        return -1;
    }
    return nResult;
}

bool GTICalculatorSourceCBL2::UpdateCatalog(bool bIncludeSavedExperiments)
{
    if (m_pDevice == nullptr)
        return false;
    if (!m_pDevice->IsOpen())
        m_pDevice->Open(nullptr);
    // The older interface isn't looked for by a port scan; for it the method goes straight on to
    // clearing the link.
    if (m_nModelCode != kTIModelOlderInterface)
    {
        uint8_t nModel = m_nModelCode;
        if (ScanPortForCalculator(&m_pDevice->m_PortRef, &nModel, m_pDevice) == -1)
            return false;
        GUtils::AssertPreamble(nModel == m_nModelCode, "GTICalculatorSourceCBL2", "UpdateCatalog", __LINE__, L"");
    }
    ClearLink(m_pDevice);
    m_vCatalog.clear();
    std::vector<double> vStatus;
    int64_t nResult = GetStatus(&vStatus);
    // A failed first status gets one more try. The vector is emptied first so that leftovers of
    // the failed reply can't shift the fixed indexes read below.
    if (nResult == -1)
    {
        vStatus.clear();
        nResult = GetStatus(&vStatus);
    }
    if (nResult == -1)
        return false;
    // This has to be settled before the first channel is added, because AddActiveChannelToCatalog
    // passes the flag on when it makes names. Firmware 6 itself doesn't set it; only a higher
    // value does.
    if (At(vStatus, kStatusFirmware) > kFirmwareWithNumberedMotion)
        m_bNumberedMotionNames = true;
    const int64_t nState = Whole(At(vStatus, kStatusState));
    // In either busy state the unit is sent a command first and the status is read afresh, since
    // the point count and time flag used below must come from after that command.
    if (nState == kStateBusy || nState == kStateBusyWithSetup)
    {
        SendCBL2Cmd({Benchlink::k_nSetIDCmdValue, 0});
        vStatus.clear();
        nResult = GetStatus(&vStatus);
        if (nResult == -1)
            return false;
    }
    // Without stored points no channel is queried and the catalog gets no lists. The count is kept
    // because GetCalcList takes the end of its last block from it.
    if (At(vStatus, kStatusStoredPoints) > 0)
    {
        m_nPointsAvailable = Whole(At(vStatus, kStatusStoredPoints));
        if (At(vStatus, kStatusTimeStored) != 0)
            AddActiveChannelToCatalog(GTILabUnitLink::kChannelTime);
        for (const int64_t nChannel : {1, 2, 3, 4, 11, 12})
            AddActiveChannelToCatalog(nChannel);
    }
    if (bIncludeSavedExperiments)
    {
        // Zero experiments is not a failure: the method then falls through to the result of the
        // count request.
        int64_t nCount = 0;
        nResult = GetNumberOfSavedExperiments(&nCount);
        if (nResult != -1 && nCount > 0)
            return UpdateArchiveCatalog() != -1;
    }
    return nResult != -1;
}

// Time is added without asking the unit. The other channels are asked for first and added only if
// the reply holds data; a motion channel then brings two more lists, velocity and acceleration,
// numbered by fixed offsets from it.
void GTICalculatorSourceCBL2::AddActiveChannelToCatalog(int64_t nChannel)
{
    const auto Add = [this](int64_t n)
    {
        STICatalogItem item;
        item.m_nType = kTICatalogList;
        item.m_sName = GTILabUnitLink::ConvertLongToCatalogName(n, m_bNumberedMotionNames, true);
        m_vCatalog.push_back(item);
    };
    if (nChannel == GTILabUnitLink::kChannelTime)
        return Add(nChannel);
    const bool bMotion = nChannel == GTILabUnitLink::kChannelMotion1 || nChannel == GTILabUnitLink::kChannelMotion2;
    if (!bMotion && (nChannel < 1 || nChannel > 4))
        return;
    if (SendCBL2Cmd({Benchlink::k_nChannelDataCmdValue, static_cast<double>(nChannel)}) == -1)
        return;
    // A failed read, an empty reply and the no-data marker in the first value all mean the same
    // here: the channel stays out of the catalog.
    std::vector<double> vReply;
    if (GetCBL2Response(&vReply, nullptr) == -1 || vReply.empty() || vReply[0] == GTILabUnitLink::kNoData)
        return;
    Add(nChannel);
    if (bMotion)
    {
        Add(nChannel + GTILabUnitLink::kVelocityOffset);
        Add(nChannel + GTILabUnitLink::kAccelerationOffset);
    }
}

// Reads a list in blocks of at most kBlockSize points, numbered from 1, passing the same vector to
// each reply. With 1200 points the requests cover 1 to 500, 501 to 1000 and 1001 to 1200.
int64_t GTICalculatorSourceCBL2::GetCalcList(const STICatalogItem& item, std::vector<double>* pValues)
{
    if (m_pDevice == nullptr || pValues == nullptr)
        return -1;
    ClearLink(m_pDevice);
    const int64_t k = GTILabUnitLink::ConvertCatalogNameToLong(item.m_sName, true);
    const int64_t nPoints = m_nPointsAvailable;
    int64_t m = 0;
    int64_t nResult = -1;
    for (;;)
    {
        const int64_t nLast = std::min(nPoints, m + kBlockSize);
        // Worked out before m moves on. The comparison includes equality, so exactly 1000 points
        // end after the second block instead of asking for an empty third one.
        const bool bFinal = m + kBlockSize >= nPoints;
        double fChannel = 0;
        double fKind = 0;
        // A velocity or acceleration number isn't a channel the command takes. Its offset is
        // subtracted to get back the motion channel, and the third command value tells them apart:
        // 0 for the plain channel, 1 for velocity, 2 for acceleration.
        if (k == GTILabUnitLink::kChannelTime || (k >= 1 && k <= 4) || k == 11 || k == 12)
            fChannel = static_cast<double>(k);
        else if (k == 111 || k == 112)
        {
            fChannel = static_cast<double>(k - GTILabUnitLink::kVelocityOffset);
            fKind = 1;
        }
        else if (k == 211 || k == 212)
        {
            fChannel = static_cast<double>(k - GTILabUnitLink::kAccelerationOffset);
            fKind = 2;
        }
        else
            return -1;
        const std::vector<double> vCommand{Benchlink::k_nDataRetrievalCmdValue, fChannel, fKind,
                                           static_cast<double>(m + 1), static_cast<double>(nLast)};
        // This must follow the building of the command, whose first point is the old m plus 1.
        m = nLast;
        if (SendCBL2Cmd(vCommand) == -1)
            return -1;
        // In this class the call does nothing and returns 0. A transport that overrides it can
        // fail here, and then no reply is read for the block.
        if (SendBenchlinkGet() == -1)
            nResult = -1;
        else
            nResult = GetCBL2Response(pValues, nullptr);
        if (bFinal)
            return nResult;
    }
}

// The count is zeroed before anything is sent, so a failed request reports none. A reply too short
// to hold the count also gives 0.
int64_t GTICalculatorSourceCBL2::GetNumberOfSavedExperiments(int64_t* pCount)
{
    *pCount = 0;
    if (SendCBL2Cmd({kArchive, GTILabUnitLink::kArchiveInfo}) == -1)
        return -1;
    std::vector<double> vReply;
    const int64_t nResult = GetCBL2Response(&vReply, nullptr);
    *pCount = Whole(At(vReply, kArchiveCountValue));
    return nResult;
}

int64_t GTICalculatorSourceCBL2::UpdateArchiveCatalog()
{
    int64_t nCount = 0;
    int64_t nResult = GetNumberOfSavedExperiments(&nCount);
    if (nResult == -1)
    {
        Trace(L"Error getting number of experiments.");
        return -1;
    }
    if (nCount < 1)
    {
        Trace(L"No Saved Experiments.");
        return nResult;
    }
    // Experiments are numbered from 1. A request that can't be sent skips that number, while a
    // reply that can't be read ends the loop; items added before it stay in the catalog.
    for (int64_t i = 1; i <= nCount; ++i)
    {
        if (SendCBL2Cmd({kArchive, GTILabUnitLink::kArchiveLabel, GTILabUnitLink::kArchiveLabelField,
                         static_cast<double>(i)}) == -1)
        {
            Trace(L"Error sending request for label.");
            nResult = -1;
            continue;
        }
        std::vector<double> vReply;
        std::string sLabel;
        const int64_t nRead = GetCBL2Response(&vReply, &sLabel);
        if (nRead == -1)
        {
            Trace(L"Error retreiving experiment label.");
            return nRead;
        }
        STICatalogItem item;
        item.m_nType = kTICatalogSavedExperiment;
        // A transport that delivers labels as text fills sLabel; otherwise the label arrives as
        // character codes in the values.
        item.m_sName = sLabel.empty() ? ConvertVectorToLabel(vReply) : sLabel;
        // The catalog item carries its experiment number as two bytes, low byte first, for
        // GetExperimentalSetup to rebuild. Number 300 is stored as 0x2C, 0x01.
        item.m_sRawEntry = std::string{static_cast<char>(i & 0xFF), static_cast<char>((i >> 8) & 0xFF)};
        m_vCatalog.push_back(item);
        nResult = nRead;
    }
    return nResult;
}

int64_t GTICalculatorSourceCBL2::GetCalcSavedExperiment(const STICatalogItem& item, STIVar_SAVEDEXP* pExperiment)
{
    // The setup must come first: it fills the channel list and stored index and decides which of
    // the two readers below applies.
    if (GetExperimentalSetup(item, pExperiment) == -1)
        return -1;
    pExperiment->m_sName = item.m_sName;
    return pExperiment->m_bUserInput ? GetUserInputExperimentalData(pExperiment)
                                     : GetDataSetExperimentalData(pExperiment);
}

int64_t GTICalculatorSourceCBL2::GetExperimentalSetup(const STICatalogItem& item, STIVar_SAVEDEXP* pExperiment)
{
    if (item.m_sRawEntry.size() < 2)
        return -1;
    // The casts to unsigned keep a byte above 127 from turning negative where char is signed.
    // Bytes 0x2C and 0x01 give 44 + 256 = 300.
    const int64_t nNumber = static_cast<uint8_t>(item.m_sRawEntry[0]) | (static_cast<uint8_t>(item.m_sRawEntry[1]) << 8);
    if (SendCBL2Cmd({kArchive, GTILabUnitLink::kArchiveSetup, static_cast<double>(nNumber)}) == -1)
    {
        Trace(L"Error requesting experimental setup .");
        return -1;
    }
    std::vector<double> vReply;
    const int64_t nResult = GetCBL2Response(&vReply, nullptr);
    if (nResult == -1 || vReply.empty())
    {
        Trace(L"Error obtaining experimental setup .");
        return -1;
    }
    std::vector<double>& v = pExperiment->m_vChannels;
    // Time goes first and the order matters, because GetUserInputExperimentalData finds each
    // stored list by its channel's position in this vector.
    v.push_back(GTILabUnitLink::kChannelTime);
    // Each pair is a reply index and the channel it switches on. The indexes run downward so that
    // the channels are added in rising order.
    const std::pair<size_t, double> kFlags[] = {{11, 1}, {10, 2}, {9, 3}, {8, 4}, {7, 11}, {6, 12}};
    for (const auto& flag : kFlags)
        if (At(vReply, flag.first) != 0)
            v.push_back(flag.second);
    pExperiment->m_bUserInput = true;
    const int64_t nMode = Whole(At(vReply, kSetupMode));
    // Modes 1 and 2 mark a stored data set, the others user input. Only a data set has velocity
    // and acceleration lists, added for the motion channels whose flags, at 7 and 6, are set.
    if (nMode == 1 || nMode == 2)
    {
        pExperiment->m_bUserInput = false;
        if (At(vReply, 7) != 0)
            v.insert(v.end(), {111, 211});
        if (At(vReply, 6) != 0)
            v.insert(v.end(), {112, 212});
    }
    pExperiment->m_nStoredIndex = Whole(At(vReply, kSetupStoredIndex));
    return nResult;
}

int64_t GTICalculatorSourceCBL2::GetUserInputExperimentalData(STIVar_SAVEDEXP* pExperiment)
{
    int64_t nResult = 0;
    for (size_t i = 0; i < pExperiment->m_vChannels.size(); ++i)
    {
        // The lists are stored one after another from the stored index. With index 5 and the
        // channels time, 1 and 2, lists 5, 6 and 7 are requested.
        const double fList = static_cast<double>(pExperiment->m_nStoredIndex + static_cast<int64_t>(i));
        STIVar_LIST list;
        if (SendCBL2Cmd({kArchive, GTILabUnitLink::kArchiveStoredList, fList}) == -1 ||
            (nResult = GetCBL2Response(&list.m_vValues, nullptr)) == -1)
            return -1;
        const int64_t nChannel = Whole(pExperiment->m_vChannels[i]);
        // The first list of a user input experiment holds events rather than time, so it gets the
        // events name.
        list.m_sName = GTILabUnitLink::ConvertLongToCatalogName(
            nChannel == GTILabUnitLink::kChannelTime ? GTILabUnitLink::kChannelEvents : nChannel,
            m_bNumberedMotionNames, true);
        pExperiment->m_vLists.push_back(list);
    }
    return nResult;
}

// Has the unit restore the stored data set and then reads it with GetCalcList as if it were live
// data. This replaces m_nPointsAvailable, which later reads of live lists use as well.
int64_t GTICalculatorSourceCBL2::GetDataSetExperimentalData(STIVar_SAVEDEXP* pExperiment)
{
    if (SendCBL2Cmd({kArchive, GTILabUnitLink::kArchiveRestoreDataSet,
                     static_cast<double>(pExperiment->m_nStoredIndex)}) == -1)
    {
        Trace(L"Error restoring data set.");
        return -1;
    }
    std::vector<double> vStatus;
    int64_t nResult = GetStatus(&vStatus);
    // With a good status but no points, the status result is returned and the experiment simply
    // has no lists.
    if (nResult == -1 || At(vStatus, kStatusStoredPoints) <= 0)
    {
        Trace(L"No data available.");
        return nResult;
    }
    m_nPointsAvailable = Whole(At(vStatus, kStatusStoredPoints));
    for (const double fChannel : pExperiment->m_vChannels)
    {
        STICatalogItem item;
        item.m_nType = kTICatalogList;
        item.m_sName = GTILabUnitLink::ConvertLongToCatalogName(Whole(fChannel), m_bNumberedMotionNames, true);
        STIVar_LIST list;
        nResult = GetCalcList(item, &list.m_vValues);
        // A channel that can't be read is left out, and the loop goes on with the next one.
        if (nResult != -1)
        {
            list.m_sName = item.m_sName;
            pExperiment->m_vLists.push_back(list);
        }
    }
    return nResult;
}

// Takes each value as one character code, so 72, 105 becomes "Hi". A value that isn't finite adds
// a zero character.
std::string GTICalculatorSourceCBL2::ConvertVectorToLabel(const std::vector<double>& vValues)
{
    std::string s;
    for (const double f : vValues)
        s += static_cast<char>(Whole(f));
    return s;
}
