/*
 * Sets an older interface up to collect away from the computer, and later fetches what it stored.
 * The set-up path checks the collection settings, saves the column descriptions as a number list
 * in the interface's archive, then sends the sensor, power and trigger commands. The retrieval
 * path takes the run's size and start from the last status, loads the descriptions back, and asks
 * each channel for its points in blocks of text. The count and first point are range-checked
 * before they size or index the run. In the list functions a negative result means failure.
 */
#include "OlderInterfaces/ZIDIBenchlinkSource.h"

#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/SRemoteColumnInfo.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GDeviceIO.h"
#include "Dialogs/Framework/GDialogs.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The placeholder is a resource key too: its text is looked up, then replaced within the
// template's text.
cppstring Replaced(const wchar_t* pKey, const wchar_t* pPlaceholder, const cppstring& sValue)
{
    return GTextUtils::StringReplace(Text(pKey), Text(pPlaceholder), sValue);
}

// The general style: a plain 0 would choose the overload of significant digits.
cppstring Number(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral);
}

// The lengths of complete replies. ReadReply asks for exactly so many bytes, and the list
// functions compare what came with them to tell a whole reply from a cut one.
constexpr size_t kArchiveInfoReplyBytes = 117;
constexpr size_t kListIDReplyBytes = 33;
constexpr size_t kOneNumberReplyBytes = 19;
constexpr size_t kValueReplyBytes = 14;
// Counted from 0, so the archive reply must hold at least five numbers.
constexpr size_t kArchiveInfoCountIndex = 4;
constexpr uint64_t kValuesPerWrite = 40;
constexpr double kMinRemoteDeltaT = 0.0001;
// Busy is compared as a whole value, while the other two are tested as single bits of the state.
constexpr int64_t kStateBusy = 3;
constexpr int64_t kStateDone = 4;
constexpr int64_t kStateUnretrieved = 32;
constexpr int32_t kStopDelayMs = 200;
// No count or list number of the interface's memory comes near it.
constexpr int64_t kMaxMemoryCount = 0x7FFFFFFF;
// The state term's flags all lie below it.
constexpr int64_t kMaxState = 0xFF;
// The largest character code of a text.
constexpr int64_t kMaxCharacter = 0x10FFFF;
// The version of the column list's layout, which retrieval checks.
constexpr double kfRemoteVersion = 1.1;
} // namespace

// -- The program's data list.

namespace
{
// Exactly the count of bytes within the device's read time-out; the read's result, -1 when fewer came.
int64_t ReadReply(ZIDIBenchlinkSource* pSource, size_t nBytes, std::string* pReply)
{
    pReply->assign(nBytes + 1, '\0');
    unsigned long nCount = static_cast<unsigned long>(nBytes);
    // Without a device the time-out passed on is 0.
    const long nTimeout = pSource->GetDevice() != nullptr ? static_cast<long>(pSource->GetDevice()->m_nReadTimeoutMs) : 0;
    const int64_t nResult = pSource->RUDRawBytesFromInterface(pReply->data(), &nCount, static_cast<unsigned long>(nBytes),
                                                              nTimeout);
    // A failed read leaves an empty reply, and a count above the request is cut to it, so callers
    // can compare the size with the expected length.
    pReply->resize(nResult < 0 ? 0 : std::min<size_t>(nCount, nBytes));
    return nResult;
}
} // namespace

int64_t ZIDIBenchlinkSource::GetNumberOfDataLists(int64_t* pCount)
{
    // Takes the number of lists from the archive's summary. Callers also use this count as the
    // number of the last list.
    GUtils::AssertPreamble(pCount != nullptr, __FILE__, __func__, __LINE__, L"No count");
    int64_t nResult = Send(Benchlink::k_GetArchiveInfo, static_cast<int32_t>(RUDGetArchiveProtocolTimeout()));
    if (nResult < 0)
        return nResult;
    std::string sReply;
    nResult = ReadReply(this, kArchiveInfoReplyBytes, &sReply);
    if (nResult < 0)
        return nResult;
    std::vector<double> v;
    Benchlink::ParseTextData(sReply.c_str(), &v);
    // A cut reply could still parse into numbers, the last of them with digits lost, so its length
    // is tested as well.
    if (sReply.size() < kArchiveInfoReplyBytes || v.size() <= kArchiveInfoCountIndex ||
        !Benchlink::ReadWholeNumber(v[kArchiveInfoCountIndex], 0, kMaxMemoryCount, pCount))
        return -1;
    return nResult;
}

int64_t ZIDIBenchlinkSource::CheckForSpecialDataList(int64_t n, bool* pIsOurs)
{
    GUtils::AssertPreamble(pIsOurs != nullptr, __FILE__, __func__, __LINE__, L"No flag");
    *pIsOurs = false;
    // The flag is already false here, so a command that fails reports a list that is not ours.
    int64_t nResult = Send(Benchlink::MakeGetNthDataListID(n), static_cast<int32_t>(RUDGetArchiveProtocolTimeout()));
    if (nResult < 0)
        return nResult;
    std::string sReply;
    nResult = ReadReply(this, kListIDReplyBytes, &sReply);
    std::vector<double> v;
    // A foreign or cut reply is no error in itself: the flag ends false and the read's own result
    // is returned. The list is ours only when both identifying numbers match exactly.
    Benchlink::ParseTextData(sReply.c_str(), &v);
    *pIsOurs = sReply.size() == kListIDReplyBytes && v.size() == 2 && v[0] == kfColumnListIDA && v[1] == kfColumnListIDB;
    return nResult;
}

int64_t ZIDIBenchlinkSource::DeleteDataList(int64_t n)
{
    const auto nDelay = static_cast<int32_t>(RUDGetArchiveProtocolTimeout());
    const int64_t nResult = Send(Benchlink::MakePrepareForDeleteArchiveInfo(), nDelay);
    // The prepare command has to get through first; if it fails, the delete is not sent.
    return nResult < 0 ? nResult : Send(Benchlink::MakeDeleteNthDataList(n), nDelay);
}

int64_t ZIDIBenchlinkSource::AddDataList(int64_t nSize, double fA, double fB)
{
    const auto nDelay = static_cast<int32_t>(RUDGetArchiveProtocolTimeout());
    const int64_t nResult = Send(Benchlink::MakePrepareForAddArchiveInfo(), nDelay);
    // The pair stored here is what CheckForSpecialDataList compares when it looks for the list
    // later.
    return nResult < 0 ? nResult : Send(Benchlink::MakeAddDataList(nSize, fA, fB), nDelay);
}

int64_t ZIDIBenchlinkSource::WaitForArchiveGarbageCollect()
{
    // Polls until the interface answers 0. The time limit is tested after a reply, so at least one
    // request goes out however small the limit is.
    const int64_t nStart = GTimeUtils::OSGetTimeStamp();
    for (;;)
    {
        int64_t nResult = Send(Benchlink::k_sGetDataCmd, CommandDelay());
        if (nResult < 0)
            return nResult;
        std::string sReply;
        nResult = ReadReply(this, kOneNumberReplyBytes, &sReply);
        if (nResult < 0)
            return nResult;
        std::vector<double> v;
        Benchlink::ParseTextData(sReply.c_str(), &v);
        // Only a reply whose first number is 0 says the clean-up is finished; a short reply is asked again.
        if (!v.empty() && v[0] == 0)
            return 0;
        // A full-length reply without a number is not waited out: it ends as a failure at once.
        if (sReply.size() == kOneNumberReplyBytes && v.empty())
            return -1;
        if (GTimeUtils::OSGetTimeStamp() - nStart >= kGarbageCollectLimitMs)
            return -1;
    }
}

int64_t ZIDIBenchlinkSource::WriteDataList(int64_t n, const std::vector<double>& vValues)
{
    // An empty list is refused, since the loop below would send nothing and still report success.
    if (vValues.empty())
        return -1;
    // The values go out in batches, each with its offset in the list: 95 values are sent from 0,
    // 40 and 80. A failure stops the loop after the earlier batches have already been sent.
    for (uint64_t nStart = 0; nStart < vValues.size(); nStart += kValuesPerWrite)
    {
        const int64_t nResult = Send(Benchlink::MakeDataListValues(n, nStart, vValues),
                                     static_cast<int32_t>(RUDGetArchiveProtocolTimeout()));
        if (nResult < 0)
            return nResult;
    }
    return 0;
}

int64_t ZIDIBenchlinkSource::GetDataListSize(int64_t n, uint64_t* pSize)
{
    GUtils::AssertPreamble(pSize != nullptr, __FILE__, __func__, __LINE__, L"No size");
    int64_t nResult = Send(Benchlink::MakeGetNthDataListSize(n), CommandDelay());
    if (nResult < 0)
        return nResult;
    std::string sReply;
    nResult = ReadReply(this, kOneNumberReplyBytes, &sReply);
    if (nResult < 0)
        return nResult;
    std::vector<double> v;
    Benchlink::ParseTextData(sReply.c_str(), &v);
    int64_t nSize = 0;
    // The same two tests as for the number of lists: a whole reply, and a whole number within
    // range. Only then is the caller's size written.
    if (sReply.size() < kOneNumberReplyBytes || v.empty() ||
        !Benchlink::ReadWholeNumber(v[0], 0, kMaxMemoryCount, &nSize))
        return -1;
    *pSize = static_cast<uint64_t>(nSize);
    return nResult;
}

int64_t ZIDIBenchlinkSource::GetDataListValues(int64_t n, uint64_t nCount, std::vector<double>* pValues)
{
    GUtils::AssertPreamble(pValues != nullptr, __FILE__, __func__, __LINE__, L"No values");
    // The count is the interface's word: a list beyond what the interface can hold is refused.
    if (nCount > kMaxDataListValues)
        return -1;
    int64_t nResult = Send(Benchlink::MakeGetNthDataList(n), CommandDelay());
    if (nResult < 0)
        return nResult;
    // Each value takes 14 bytes and the rest of the reply 5, so 10 values make 145 bytes.
    const size_t nBytes = static_cast<size_t>(nCount) * kValueReplyBytes + 5;
    std::string sReply;
    nResult = ReadReply(this, nBytes, &sReply);
    // A short reply leaves pValues as it was even when the result is not negative, so the caller
    // has to look at the list itself as well.
    if (nResult >= 0 && sReply.size() == nBytes)
        Benchlink::ParseTextData(sReply.c_str(), pValues);
    return nResult;
}

int64_t ZIDIBenchlinkSource::SetArchivedRemoteColumnInformation(const std::vector<SRemoteColumnInfo>& vColumns)
{
    // The columns become a list of numbers: the layout version, then the character codes of each
    // column's text with a 0 after it. One column whose text is AB gives 1.1, 65, 66, 0.
    std::vector<double> vValues{kfRemoteVersion};
    for (const SRemoteColumnInfo& info : vColumns)
    {
        std::wostringstream out;
        out << info;
        for (const wchar_t c : out.str())
            vValues.push_back(static_cast<double>(c));
        vValues.push_back(0);
    }
    // n ends as the number of the new list. With three lists and the third ours, that one is
    // deleted, n falls to 2 and the new list is 3 again. Were the third not ours, it would stay
    // and the new list would be 4.
    int64_t n = 0;
    int64_t nResult = GetNumberOfDataLists(&n);
    if (nResult < 0)
        return nResult;
    bool bOurs = false;
    nResult = CheckForSpecialDataList(n, &bOurs);
    if (nResult != 0)
        return nResult;
    if (bOurs)
    {
        nResult = DeleteDataList(n);
        if (nResult < 0)
            return nResult;
        --n;
    }
    nResult = AddDataList(static_cast<int64_t>(vValues.size()), kfColumnListIDA, kfColumnListIDB);
    ++n;
    if (nResult < 0)
        return nResult;
    // The values are sent only after the interface reports that its memory clean-up is finished.
    nResult = WaitForArchiveGarbageCollect();
    if (nResult < 0)
        return nResult;
    WriteDataList(n, vValues);
    return Send(Benchlink::MakeCloseDataList(n), CommandDelay());
}

int64_t ZIDIBenchlinkSource::GetArchivedRemoteColumnInformation(std::vector<SRemoteColumnInfo>* pColumns)
{
    // Reads back what SetArchivedRemoteColumnInformation stored. No list of ours, an empty one or
    // one that came short gives 0 and no columns, which retrieval answers with default columns. A
    // wrong layout version or a number that is no character gives -1.
    GUtils::AssertPreamble(pColumns != nullptr, __FILE__, __func__, __LINE__, L"No columns");
    int64_t n = 0;
    int64_t nResult = GetNumberOfDataLists(&n);
    if (nResult < 0)
        return nResult;
    bool bOurs = false;
    nResult = CheckForSpecialDataList(n, &bOurs);
    if (nResult < 0)
        return nResult;
    if (!bOurs)
        return 0;
    uint64_t nSize = 0;
    nResult = GetDataListSize(n, &nSize);
    if (nResult < 0)
        return nResult;
    if (nSize == 0)
        return 0;
    std::vector<double> vValues;
    nResult = GetDataListValues(n, nSize, &vValues);
    if (nResult < 0)
        return nResult;
    if (vValues.empty())
        return 0;
    // The version stands in front of the text, so a list in another layout is refused before any
    // of it is read as characters.
    if (!ZIDIBrain::IsRemoteVersionValid(vValues[0]))
        return -1;
    cppstring sText;
    for (size_t i = 1; i < vValues.size(); ++i)
    {
        int64_t nCharacter = 0;
        if (!Benchlink::ReadWholeNumber(vValues[i], 0, kMaxCharacter, &nCharacter))
        {
            GUtils::Trace(L"The column list holds no character: " + GTextUtils::RealToCPPString(vValues[i]),
                          __FILE__, __func__, __LINE__);
            return -1;
        }
        const auto c = static_cast<wchar_t>(nCharacter);
        sText += c;
        if (c != 0)
            continue;
        // The 0 only ends a text and is taken off before parsing. Codes 65, 66, 0, 67, 0 give the
        // two texts AB and C; characters after the last 0 make no column.
        sText.pop_back();
        std::wistringstream in(GTextUtils::OSConvertReturnLineFeed(sText));
        SRemoteColumnInfo info;
        in >> info;
        pColumns->push_back(info);
        sText.clear();
    }
    return 0;
}
// --

// -- Set-up.

std::vector<ZIDISensor*> ZIDIBenchlinkSource::GetRemoteSensors() const
{
    // Without a manager the list is empty, which the callers here treat as having no remote
    // sensors.
    ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr ? pManager->GetSensorPtrVector(kSensorTypeUserRemote, GetID()) : std::vector<ZIDISensor*>{};
}

bool ZIDIBenchlinkSource::IsFirmwareBefore60627() const
{
    // Writing a value and reading it back with the stream's default of six significant digits
    // makes both versions equally coarse, so 6.2700001 and 6.27 compare as equal. Text that does
    // not read back counts as 0.
    const auto Rounded = [](double f)
    {
        std::wostringstream out;
        out << f;
        std::wistringstream in(out.str());
        double fBack = 0;
        in >> fBack;
        return in.fail() ? 0.0 : fBack;
    };
    return Rounded(Benchlink::kFirmware60627Version) > Rounded(GetLastStatusValue(Benchlink::kStatus_versionIndex));
}

bool ZIDIBenchlinkSource::IsRemoteSetupOK()
{
    // The checks go from refusals to questions to notices. The first unmet requirement ends the
    // method, then the user may decline over the battery or the averaging, and the last messages
    // only inform.
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr)
        return false;
    const std::vector<ZIDISensor*> vRemote = GetRemoteSensors();
    const double f = GetFastestPossibleDeltaT(pRecord->m_fMaxDuration, pRecord->m_bSampleAtTimeZero,
                                              pRecord->m_bTriggerEnabled);
    // The slower of the wanted and the possible interval counts. A duration of 10 with 0.25 wanted
    // and 0.5 possible gives 20 samples, and three sensors then need 60 points. The test for a
    // positive interval avoids a division by zero.
    const double e = std::max(pRecord->m_fDeltaT, f);
    const auto s = e > 0 ? static_cast<uint64_t>(pRecord->m_fMaxDuration / e) : 0;
    if (vRemote.empty())
    {
        GUtils::MessageBox(Text(L"IDSX_NO_REMOTE_SENSORS_CONNECTED"));
        return false;
    }
    const EUserCollectMode eMode = pRecord->m_eUserCollectMode;
    // Selected events pass only when they do not use time.
    if ((eMode != kUserCollectModeTimeBased && eMode != kUserCollectModeSelectedEvents) ||
        (eMode == kUserCollectModeSelectedEvents && pRecord->m_bSelectedEventsUseTime))
    {
        GUtils::MessageBox(Text(L"IDSX_COLLECT_NOT_TIME_BASED_OR_SELECTED_EVENTS"));
        return false;
    }
    // This tests the requested interval, not the slowed one from above, so too fast a request is
    // refused even where f would have stretched it.
    if (pRecord->m_fDeltaT < kMinRemoteDeltaT)
    {
        GUtils::MessageBox(Text(L"IDSX_BENCHLINK_REMOTE_TOO_FAST"));
        return false;
    }
    const uint64_t nPoints = s * vRemote.size();
    if (nPoints > static_cast<uint64_t>(Benchlink::k_nMaxRemotePoints))
    {
        cppstring sText = Replaced(L"IDSX_TOO_MANY_REMOTE_POINTS", L"IDSX_TOO_MANY_REMOTE_POINTS_TOTAL",
                                   std::to_wstring(nPoints));
        sText = GTextUtils::StringReplace(sText, Text(L"IDSX_TOO_MANY_REMOTE_POINTS_MAX"),
                                          std::to_wstring(Benchlink::k_nMaxRemotePoints));
        GUtils::MessageBox(sText);
        return false;
    }
    // The question comes up only when the battery is not in order; a yes goes on with the checks.
    if (!IsBatteryStatusOK() && !GUtils::YesNo(Text(L"IDSX_BAD_BATTERY_IN_REMOTE_SETUP")))
        return false;
    if (eMode == kUserCollectModeSelectedEvents && pRecord->m_bSEAverageData &&
        !GUtils::YesNo(Replaced(L"IDSX_NO_AVERAGE_ON_REMOTE", L"IDSX_NO_AVERAGE_ON_REMOTE_SUB",
                                Text(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS"))))
        return false;
    const ZIDISensor* pWarmest = nullptr;
    // Finds the longest positive warm-up; on a tie the first sensor is the one named.
    for (const ZIDISensor* pSensor : vRemote)
        if (pSensor->m_SensorRecord.WarmUpTime > 0 &&
            (pWarmest == nullptr || pSensor->m_SensorRecord.WarmUpTime > pWarmest->m_SensorRecord.WarmUpTime))
            pWarmest = pSensor;
    if (pWarmest != nullptr)
    {
        cppstring sText = Replaced(IsFirmwareBefore60627() ? L"IDSX_LONG_WARMUP_WARNING" : L"IDSX_LONG_WARMUP_WARNING_NEWER",
                                   L"IDSX_WARMUPTIME_SUB", Number(pWarmest->m_SensorRecord.WarmUpTime));
        sText = GTextUtils::StringReplace(sText, Text(L"IDSX_WARMUP_SENSOR_SUB"), pWarmest->m_SensorRecord.LocalName);
        GUtils::MessageBox(sText);
    }
    // An enabled trigger does not stop the set-up; the user is only told about it.
    if (eMode == kUserCollectModeTimeBased && pRecord->m_bTriggerEnabled)
        GUtils::MessageBox(Text(L"IDSX_CANT_DO_REMOTE_TRIGGER"));
    return true;
}

bool ZIDIBenchlinkSource::DoRemoteSetupDlg()
{
    return GDialogs::OSBenchlinkRemoteSetupDialog(this);
}

cppstring ZIDIBenchlinkSource::GetRemoteInstructions() const
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    // Without a record this is false, and the closing text is the one for modes that are not time
    // based.
    const bool bTimeBased = pRecord != nullptr && pRecord->m_eUserCollectMode == kUserCollectModeTimeBased;
    const cppstring sBreak = L"\r\r";
    return Text(L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS1") + sBreak +
           Text(IsFirmwareBefore60627() ? L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS2"
                                        : L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS2_NEWER") +
           sBreak +
           Text(bTimeBased ? L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS3" : L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS4");
}

cppstring ZIDIBenchlinkSource::GetDescriptionForRemoteSettings()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr || pRecord->IsEventMode())
        return Text(L"IDSX_NO_REMOTE_DESCRIPTION");
    const ETimeUnit eUnit = pRecord->m_eTimeUnit;
    const double f = GetFastestPossibleDeltaT(pRecord->m_fMaxDuration, pRecord->m_bSampleAtTimeZero,
                                              pRecord->m_bTriggerEnabled);
    // Converted to the user's unit first, so that 1 / fInterval is a rate in that unit: 0.5
    // seconds shows as 2 per second, 0.5 minutes as 2 per minute.
    const double fInterval = GTimeUtils::ConvertSecondsToTime(std::max(pRecord->m_fDeltaT, f), eUnit);
    const uint64_t r = GetRemoteSensors().size();
    // The dialog follows the settings check, which refuses both; a rate or count of nothing is not shown.
    if (!GUtils::AssertPreamble(fInterval != 0 && r != 0, __FILE__, __func__, __LINE__,
                                L"No interval or no remote sensor"))
        return cppstring();
    const cppstring sCR(1, L'\r');
    cppstring sRate = Replaced(L"IDSX_REMOTE_RATE", L"IDSX_REMOTE_RATE_SUB1", Number(1.0 / fInterval));
    sRate = GTextUtils::StringReplace(sRate, Text(L"IDSX_REMOTE_RATE_SUB2"),
                                      GTimeUtils::GetStringFromTimeUnit(eUnit, false, false));
    cppstring sDuration = Replaced(L"IDSX_REMOTE_DURATION", L"IDSX_REMOTE_DURATION_SUB1",
                                   Number(GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, eUnit)));
    sDuration = GTextUtils::StringReplace(sDuration, Text(L"IDSX_REMOTE_DURATION_SUB2"),
                                          GTimeUtils::GetStringFromTimeUnit(eUnit, false, true));
    // Both figures are held to the interface's memory. If the limit were 100 points, three sensors
    // could take at most 100 / 3 = 33 samples each, and the total shown would not pass 100.
    const auto nMax = static_cast<uint64_t>(Benchlink::k_nMaxRemotePoints);
    const cppstring sSamples = Replaced(L"IDSX_REMOTE_SAMPLESTOCOLLECT", L"IDSX_REMOTE_SAMPLESTOCOLLECT_SUB",
                                        GTextUtils::Size_tToCPPString(std::min(nMax / r, pRecord->m_nNumSamples)));
    const cppstring sTotal = Replaced(L"IDSX_REMOTE_TOTALDATAPOINTS", L"IDSX_REMOTE_TOTALDATAPOINTS_SUB",
                                      GTextUtils::Size_tToCPPString(std::min(r * pRecord->m_nNumSamples, nMax)));
    return sRate + sCR + sDuration + sCR + sSamples + sCR + sTotal + sCR;
}

cppstring ZIDIBenchlinkSource::GetDescriptionForRemoteSensors() const
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return cppstring();
    cppstring sText;
    // Walks the input sensors instead of the remote ones, so that a sensor without remote support
    // is listed too, with a mark.
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeInput, GetID()))
    {
        sText += Benchlink::GetFullUserChannelName(pSensor->m_nChannelIndex) + Text(L"IDSX_COLON") +
                 Text(L"IDSX_SPACE") + pSensor->m_SensorRecord.LocalName + pSensor->GetDisplayedUnitsWithParens();
        if (!pSensor->m_SensorRecord.UserRemoteSupported)
            sText += Text(L"IDSX_SPACE") + Text(L"IDSX_REMOTE_UNSUPPORTED");
        sText += L'\r';
    }
    return sText;
}

cppstring ZIDIBenchlinkSource::GetDescriptionForBatteryStatus() const
{
    const double fLevel = GetLastStatusValue(Benchlink::kStatus_batteryIndex);
    // The level is truncated; no status, or a number past any level, reads as neither.
    const wchar_t* pKey = L"IDSX_BATTERY_REALLY_LOW";
    // NaN fails this comparison as well, and the bound keeps the cast below within the range of
    // int64_t.
    if (std::fabs(fLevel) < 1e9)
    {
        const auto nLevel = static_cast<int64_t>(fLevel);
        if (nLevel == Benchlink::knBatteryLevelOK)
            pKey = L"IDSX_BATTERY_OK";
        else if (nLevel == Benchlink::knBatteryLevelLow)
            pKey = L"IDSX_BATTERY_LOW";
    }
    return Replaced(L"IDSX_BENCHLINKBATTERYSTATUS", L"IDSX_BENCHLINKBATTERYSTATUS_SUB", Text(pKey));
}

cppstring ZIDIBenchlinkSource::GetDescriptionForSensorCurrentReq() const
{
    const std::vector<ZIDISensor*> vRemote = GetRemoteSensors();
    if (vRemote.empty())
        return cppstring();
    // The figure shown is the mean over the sensors, not their sum: 20 and 30 appear as 25.0. The
    // early return above keeps the count in the division from being 0.
    double fTotal = 0;
    for (const ZIDISensor* pSensor : vRemote)
        fTotal += pSensor->m_SensorRecord.AvgCurrent;
    return Replaced(L"IDSX_SENSORCURRENTREQUIREMENTS", L"IDSX_SENSORCURRENTREQUIREMENTS_SUB",
                    GTextUtils::RealToCPPString(fTotal / static_cast<double>(vRemote.size()), 1, kFloatStyleFixed));
}

cppstring ZIDIBenchlinkSource::GetDescriptionForWarmUpTime() const
{
    double fLongest = 0;
    for (const ZIDISensor* pSensor : GetRemoteSensors())
        fLongest = std::max(fLongest, pSensor->m_SensorRecord.WarmUpTime);
    // If no sensor needs a warm-up, the text is left empty instead of showing 0.
    if (!(fLongest > 0))
        return cppstring();
    return Replaced(L"IDSX_WARMUPTIME", L"IDSX_WARMUPTIME_SUB", Number(fLongest));
}

bool ZIDIBenchlinkSource::DoRemoteSetup()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    const std::vector<ZIDISensor*> vRemote = GetRemoteSensors();
    // Evaluated from left to right, so the connection is tested only when nothing else rules the
    // set-up out.
    if (pRecord == nullptr || RUDIsGettingLiveReadouts() || RUDIsCollecting() || !IsPortUsable() || vRemote.empty() ||
        RUDTestConnection() != 0)
        return false;
    GStWaitCursor wait;
    Wakeup();
    Reset();
    PowerAlwaysOn();
    // The column list is saved first, then come each sensor's set-up and equation, the power
    // command and last the trigger command. A failure ends the sequence there, with the earlier
    // steps already sent to the interface.
    if (SetArchivedRemoteColumnInformation(GetRemoteColumnInformation()) < 0)
        return false;
    double fWarmUp = 0;
    for (const ZIDISensor* pSensor : vRemote)
    {
        if (Send(Benchlink::MakeRemoteSetupCommandForSensor(pSensor), CommandDelay()) < 0 ||
            Send(Benchlink::MakeRemoteEquationCommandForSensor(pSensor), CommandDelay()) < 0)
            return false;
        // One power command serves all the sensors, so it carries the longest warm-up: 2, 10 and 5
        // give 10.
        fWarmUp = std::max(fWarmUp, pSensor->m_SensorRecord.WarmUpTime);
    }
    if (Send(Benchlink::MakeCommandString({Benchlink::k_nPowerControlCmdValue, fWarmUp}), CommandDelay()) < 0)
        return false;
    // Modes not handled below send the trigger command without further values.
    std::vector<double> vStart{Benchlink::k_nTriggerCmdValue};
    const EUserCollectMode eMode = pRecord->m_eUserCollectMode;
    if (eMode == kUserCollectModeEventsWithEntry || eMode == kUserCollectModeSelectedEvents)
        vStart = {Benchlink::k_nTriggerCmdValue, 1, 99, 6};
    else if (eMode == kUserCollectModeTimeBased)
    {
        const double f = GetFastestPossibleDeltaT(pRecord->m_fMaxDuration, pRecord->m_bSampleAtTimeZero,
                                                  pRecord->m_bTriggerEnabled);
        // The same interval rule as in IsRemoteSetupOK. The sample count is capped at each
        // sensor's share of the memory, so that all sensors together stay within it.
        const double e = std::max(pRecord->m_fDeltaT, f);
        const double p = std::min(static_cast<double>(pRecord->m_nNumSamples),
                                  static_cast<double>(Benchlink::k_nMaxRemotePoints) / static_cast<double>(vRemote.size()));
        vStart = {Benchlink::k_nTriggerCmdValue, e, p, 1};
    }
    return Send(Benchlink::MakeCommandString(vStart), CommandDelay()) >= 0;
}
// --

// -- Retrieval's flags.

void ZIDIBenchlinkSource::CheckRemoteDataAvailable()
{
    // A running collection, live readouts, a firmware update or an incomplete status rule the
    // check out. Data then counts as absent, but m_bRemoteDataStatusKnown is left as it was, so
    // absent here does not mean checked.
    if (RUDIsCollecting() || RUDIsGettingLiveReadouts() || m_bFirmwareUpdating ||
        m_vLastStatus.size() != Benchlink::kNumKXStatusTerms)
    {
        m_bRemoteDataPresent = false;
        return;
    }
    // A state that is no state is the unit's nonsense: no stored run is taken from it.
    const auto ReadState = [this](int64_t* pState)
    {
        const double fState = GetLastStatusValue(Benchlink::kStatus_stateIndex);
        if (Benchlink::ReadWholeNumber(fState, 0, kMaxState, pState))
            return true;
        GUtils::Trace(L"The interface's status holds no state: " + GTextUtils::RealToCPPString(fState),
                      __FILE__, __func__, __LINE__);
        m_bRemoteDataPresent = false;
        return false;
    };
    int64_t nState = 0;
    if (!ReadState(&nState))
        return;
    if (nState == kStateBusy)
    {
        // A busy unit is stopped and its status fetched afresh, because the flags tested at the
        // end have to come from the state after the stop.
        Send(Benchlink::k_sStopCmd, kStopDelayMs);
        if (!GetStatus() || m_vLastStatus.size() != Benchlink::kNumKXStatusTerms)
        {
            m_bRemoteDataPresent = false;
            return;
        }
        if (!ReadState(&nState))
            return;
    }
    if (GUtils::IsLogOpen())
    {
        // Each term as a whole number, or as the interface sent it when it is none.
        const auto Term = [this](uint64_t nIndex)
        {
            const double f = GetLastStatusValue(nIndex);
            int64_t n = 0;
            return Benchlink::ReadWholeNumber(f, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max(), &n)
                       ? GTextUtils::LongToCPPString(n)
                       : GTextUtils::RealToCPPString(f);
        };
        GUtils::WriteToLog(L"IsRemoteDataAvailable nState = " + std::to_wstring(nState) + L" nTrigger " +
                               Term(Benchlink::kStatus_triggerIndex) + L" nFirst " +
                               Term(Benchlink::kStatus_firstPtIndex) + L" nLast " +
                               Term(Benchlink::kStatus_lastPtIndex),
                           __FILE__, __func__, __LINE__);
    }
    m_bRemoteDataStatusKnown = true;
    // Both flags are required: a state of 36 holds 32 and 4 and counts as a stored run, while 32
    // or 4 alone does not.
    m_bRemoteDataPresent = (nState & kStateUnretrieved) != 0 && (nState & kStateDone) != 0;
}

void ZIDIBenchlinkSource::ProtectRemoteData()
{
    Wakeup();
    // The clear command goes before the reset command. Afterwards the run should still be reported
    // as available; if it is not, that is only traced.
    Send(Benchlink::k_ClearUnreadStatus, CommandDelay());
    Send(Benchlink::k_ResetUnreadStatus, CommandDelay());
    if (!IsRemoteDataAvailable())
        GUtils::Trace(L"Error writing command s{5,-2}!", __FILE__, __func__, __LINE__);
}

void ZIDIBenchlinkSource::ClearRemoteData()
{
    if (!IsRemoteDataAvailable())
        return;
    // The mild way comes first: clear the unread mark and delete the saved column list. Only if
    // data is still reported after that is the interface reset, and if even this does not help,
    // the failure is traced and not returned.
    Send(Benchlink::k_ClearUnreadStatus, CommandDelay());
    int64_t n = 0;
    bool bOurs = false;
    // Only the last list is examined, which is where the set-up adds its own; a foreign list is
    // left alone.
    if (GetNumberOfDataLists(&n) >= 0 && CheckForSpecialDataList(n, &bOurs) >= 0 && bOurs)
        DeleteDataList(n);
    if (IsRemoteDataAvailable())
        ResetAndReInit();
    if (IsRemoteDataAvailable())
        GUtils::Trace(L"Could not reset remote available!", __FILE__, __func__, __LINE__);
}
// --

// -- Retrieval.

void ZIDIBenchlinkSource::DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText)
{
    // Appends one run to pRuns. The refusals before the transfer append nothing, but an error
    // during the transfer still appends the points that came, so callers have to look at the error
    // text as well as the runs.
    GUtils::AssertPreamble(pRuns != nullptr, __FILE__, __func__, __LINE__, L"No runs");
    if (pRuns == nullptr)
        return;
    cppstring sError;
    const cppstring sSource = GetDescription(false);
    const auto Error = [&](const wchar_t* pKey) { sError = Replaced(pKey, L"IDSX_REMOTE_SOURCE", sSource); };
    SOneRunOfRemoteData run;
    // The run's count is the unit's word: beyond what it stores it is nonsense, which sizes nothing.
    const double fLast = GetLastStatusValue(Benchlink::kStatus_lastPtIndex);
    int64_t nCount = 0;
    const bool bCounted = Benchlink::ReadWholeNumber(fLast, 0, Benchlink::k_nMaxRemotePoints, &nCount);
    // The trace is kept for a complete status with a bad count; an incomplete status ends in the
    // connection error below without it.
    if (!bCounted && m_vLastStatus.size() == Benchlink::kNumKXStatusTerms)
        GUtils::Trace(L"The interface reports a stored run of " + GTextUtils::RealToCPPString(fLast) +
                          L" points, which it cannot hold",
                      __FILE__, __func__, __LINE__);
    if (RUDTestConnection() != 0 || !bCounted || nCount <= 0)
    {
        Error(L"IDSX_COULD_NOT_CONNECT_FOR_REMOTE");
        if (pErrorText != nullptr)
            *pErrorText = sError;
        return;
    }
    m_pDevice->Message(GMsg::kIgnoreSubPackets, nullptr);
    // The stream below parses characters, so the device is switched to text mode before the
    // requests of the retrieval.
    bool bText = true;
    m_pDevice->Message(GMsg::kSetDeviceTextMode, &bText);
    Wakeup();
    PowerAlwaysOn();
    ZIDIBenchlinkTextInputStream stream(this);
    // The number of channels is also the number of blocks that each round of the transfer has to
    // bring.
    const std::vector<uint64_t> vChannels = ScanForActiveChannels();
    std::vector<SRemoteColumnInfo> vColumns;
    if (GetArchivedRemoteColumnInformation(&vColumns) < 0)
    {
        Error(L"IDSX_COULD_NOT_GET_ARCHIVED_NAMES");
        if (pErrorText != nullptr)
            *pErrorText = sError;
        PowerAlwaysOn();
        return;
    }

    const double fDeltaT = GetLastStatusValue(Benchlink::kStatus_deltaTIndex);
    double fStart = 0;
    double fStep = fDeltaT;
    // Event runs are numbered 1, 2, 3. Timed runs step by the interval from 0, or from one
    // interval when the first saved column has its flag unset: four points at 0.5 give 0 to 1.5,
    // or 0.5 to 2.
    if (std::trunc(GetLastStatusValue(Benchlink::kStatus_triggerIndex)) ==
        Benchlink::kStatus_eventsTriggerValue)
    {
        Send(Benchlink::k_sStopCmd, CommandDelay());
        fStart = 1;
        fStep = 1;
    }
    else if (!vColumns.empty() && !vColumns.front().m_bFlag)
        fStart = fDeltaT;
    std::vector<double> vTime(static_cast<size_t>(nCount));
    for (int64_t i = 0; i < nCount; ++i)
        vTime[static_cast<size_t>(i)] = fStart + static_cast<double>(i) * fStep;
    // Column 0 is computed here and not fetched; the channels follow from column 1.
    run.m_vData.push_back(vTime);

    // A first point that is no number starts at the first; one beyond the memory is no point at all.
    const double fFirst = GetLastStatusValue(Benchlink::kStatus_firstPtIndex);
    int64_t l = 1;
    if (!std::isnan(fFirst) && !Benchlink::ReadWholeNumber(fFirst, 0, Benchlink::k_nMaxRemotePoints, &l))
    {
        GUtils::Trace(L"The interface reports its stored run from point " +
                          GTextUtils::RealToCPPString(fFirst) + L", which it cannot hold",
                      __FILE__, __func__, __LINE__);
        Error(L"IDSX_COULD_NOT_CONNECT_FOR_REMOTE");
        if (pErrorText != nullptr)
            *pErrorText = sError;
        PowerAlwaysOn();
        return;
    }
    GProgressMonitor progress(false);
    progress.m_sInformationText = Replaced(L"IDSX_REMOTE_PROGRESS", L"IDSX_REMOTE_PROGRESS_SUB", sSource);
    progress.m_nMaxValue = static_cast<uint32_t>(nCount);
    progress.ShowMonitor();
    int64_t nDone = 0;
    for (;;)
    {
        // Having no active channel counts as a failure and ends with the time-out message.
        bool bFailed = vChannels.empty();
        for (size_t j = 0; j < vChannels.size() && !bFailed; ++j)
        {
            // The range is inclusive and the same for every channel of a round, since l and nDone
            // move only afterwards. If the block size were 100, a run of 250 from point 1 would be
            // asked for as 1 to 100, 101 to 200 and 201 to 250.
            const int64_t nLast = l + std::min(nCount - nDone, kRetrieveBlockPoints) - 1;
            if (Send(Benchlink::MakeRemoteRetrieveDataRangeCommand(vChannels[j], l, nLast), CommandDelay()) < 0 ||
                Send(Benchlink::k_sGetTextCmd, CommandDelay()) < 0)
            {
                bFailed = true;
                break;
            }
            stream.AppendAvailableBytes();
            int32_t nStalls = 0;
            uint64_t nSeen = stream.CountBlocks();
            // Blocks stay in the stream until the whole round is in, so the channel at index j is
            // complete once j + 1 blocks are there.
            while (stream.CountBlocks() < j + 1)
            {
                stream.AppendAvailableBytes();
                const uint64_t nNow = stream.CountBlocks();
                // Counts the polls without a new full block, and a new block starts the count
                // over. Bytes that only lengthen an unfinished block do not, so a block has to be
                // complete within the limit.
                nStalls = nNow == nSeen ? nStalls + 1 : 1;
                nSeen = nNow;
                if (nStalls > kRetrieveMaxStalls)
                {
                    bFailed = true;
                    break;
                }
                // The unit sends at its own pace; this is the poll interval of the retrieval.
                GUtils::OSSleep(10);
            }
        }
        // Counted before the next call takes the blocks out of the stream.
        const uint64_t b = stream.CountBlocks();
        std::vector<std::vector<double>> vBlocks;
        stream.ProcessAllCompleteBlocksAsRows(&vBlocks);
        // The blocks of a failed round are dropped, while the points of earlier rounds stay in the
        // run.
        if (bFailed)
        {
            Error(L"IDSX_REMOTE_TIMEOUT");
            break;
        }
        if (vBlocks.empty())
            break;
        for (size_t j = 0; j < vBlocks.size(); ++j)
        {
            // Block j belongs to column j + 1, behind the time; a column is created when its first
            // block comes.
            if (run.m_vData.size() < j + 2)
                run.m_vData.emplace_back();
            run.m_vData[j + 1].insert(run.m_vData[j + 1].end(), vBlocks[j].begin(), vBlocks[j].end());
        }
        // The first channel's block stands for the whole round: its size drives the progress and
        // the start of the next range.
        nDone += static_cast<int64_t>(vBlocks[0].size());
        progress.SetMonitorProgress(static_cast<uint32_t>(nDone));
        progress.OSUpdateMonitor();
        // The round's points have already been added when a wrong number of blocks ends the
        // transfer.
        if (b != vChannels.size())
        {
            sError = Replaced(L"IDSX_BAD_NUM_REMOTE_BLOCKS", L"IDSX_BAD_NUM_REMOTE_BLOCKS_EXPECTED",
                              std::to_wstring(vChannels.size()));
            sError = GTextUtils::StringReplace(sError, Text(L"IDSX_BAD_NUM_REMOTE_BLOCKS_FOUND"), std::to_wstring(b));
            sError = GTextUtils::StringReplace(sError, Text(L"IDSX_REMOTE_SOURCE"), sSource);
            break;
        }
        if (nDone == 0)
        {
            Error(L"IDSX_NO_REMOTE_POINTS");
            break;
        }
        l += static_cast<int64_t>(vBlocks[0].size());
        if (nDone >= nCount)
            break;
    }
    progress.HideMonitor();

    // Without saved descriptions, a time column and one column per fetched channel are described
    // here, so that the run has as many descriptions as data columns.
    if (vColumns.empty())
    {
        SRemoteColumnInfo time;
        time.m_sName = Text(L"IDSX_TIME");
        time.m_sShortName = Text(L"IDSX_SHORT_TIME");
        time.m_sUnits = Text(L"IDSX_SECONDS_ABBREVIATION");
        time.m_bTime = true;
        time.m_bBase = true;
        vColumns.push_back(time);
        for (size_t i = 1; i < run.m_vData.size(); ++i)
        {
            SRemoteColumnInfo data;
            data.m_sName = Text(L"IDSX_REMOTE_DATA_COLUMN_NAME");
            data.m_sShortName = Text(L"IDSX_REMOTE_DATA_COLUMN_SHORTNAME");
            data.m_bGraph = true;
            vColumns.push_back(data);
        }
    }
    run.m_vColumns = vColumns;
    run.m_sName = sSource;
    run.m_nStartTime = 0;
    pRuns->push_back(run);
    // The text is written only on an error, so a caller that tests it has to pass in an empty one.
    if (pErrorText != nullptr && !sError.empty())
        *pErrorText = sError;
    PowerAlwaysOn();
}
// --
