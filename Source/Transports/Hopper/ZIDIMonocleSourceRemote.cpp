/*
 * Arms the detector to record a run by itself and later turns that run into named columns of data.
 * IsRemoteSetupOK tests the current collection settings and DoRemoteSetup sends them without
 * repeating the tests, so the check has to come first. After reconnection,
 * CheckRemoteDataAvailable decides whether the detector holds a real run and DoRetrieveRemoteData
 * reads it; the readout does not erase it, which is left to ClearRemoteData. The settings live in
 * the brain's collection record, the points in the detector, and the source keeps only flags about
 * them.
 */
#include "Transports/Hopper/ZIDIMonocleSource.h"

#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensorMap.h"
#include "Transports/Hopper/GMonocleDevice.h"

#include <array>
#include <cmath>

namespace
{
constexpr uint32_t kMeasurementStatusLength = 6;
constexpr uint32_t kMeasurementsBufferLength = 2049;
constexpr int32_t kStoredMeasurementsTimeoutMs = 6000;
// Tested in the measurement status, whereas the battery bits below belong to the general status,
// which is the reply to a different command.
constexpr uint8_t kNoStoredRunFlag = 0x10;
constexpr uint8_t kBatteryFlags = 0x04 | 0x08;
// Raw values of the stored run go through the detector's scaling as this probe type.
constexpr int32_t kStoredRunProbeType = 6;
// Zero and negative values also fall below this, so each of them ends the stored run.
constexpr double kEndOfRunBelow = 1.1e-99;

// The parts of the measurement status used here: the flags from byte 0, the count from bytes 2 and
// 3, the signature from byte 4.
struct SMeasurementStatus
{
    uint8_t nFlags = 0;
    uint32_t nCount = 0;
    uint8_t nSignature = 0;
};

// Needs five bytes because the signature is at index 4; the live query makes do with four since it
// ignores the signature. On false the caller's structure is left untouched.
bool GetMeasurementStatus(GHopperBaseDevice* pDevice, SMeasurementStatus* pStatus)
{
    uint8_t status[kMeasurementStatusLength] = {};
    uint32_t nLength = kMeasurementStatusLength;
    if (pDevice == nullptr ||
        pDevice->SendCmdAndGetResponse(HOPPER_CMD_ID_GET_MEASUREMENT_STATUS, nullptr, 0, status, &nLength,
                                       kHopperDefaultTimeoutMs, nullptr) != 0 ||
        nLength < 5)
        return false;
    pStatus->nFlags = status[0];
    pStatus->nCount = static_cast<uint32_t>(status[2] | status[3] << 8);
    pStatus->nSignature = status[4];
    return true;
}

// Null when there is no brain or no record, so callers test the result before using it.
GCollectionRecord* CollectionRecord()
{
    ZIDIBrain* pBrain = DevUZABrain(false);
    return pBrain != nullptr ? pBrain->GetCollectionRecord(false) : nullptr;
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// What is searched for is the text stored under the key, not the key itself, so the message and
// the placeholder entry in the strings file have to agree.
void Replace(cppstring* pText, const wchar_t* pKey, const cppstring& sBy)
{
    GTextUtils::StringReplace(pText, Text(pKey), sBy);
}
} // namespace

bool ZIDIMonocleSource::IsRemoteSetupOK()
{
    const GCollectionRecord* pRecord = CollectionRecord();
    if (pRecord == nullptr)
        return false;
    // The settings are tested before the detector is asked anything, so a wrong setting is
    // reported even when no detector answers.
    if (pRecord->m_eUserCollectMode != kUserCollectModeTimeBased)
    {
        GUtils::MessageBox(Text(L"IDSX_COLLECT_NOT_TIME_BASED"));
        return false;
    }
    // Exactly 0.02 s passes; 0.01 s is refused.
    if (pRecord->m_fDeltaT < k_fMonocleMinDeltaT)
    {
        GUtils::MessageBox(Text(L"IDSX_MONOCLE_REMOTE_TOO_FAST"));
        return false;
    }
    // A run of exactly the maximum number of points is still accepted.
    if (pRecord->m_nNumSamples > static_cast<uint64_t>(GMonocleDevice::k_nMaxRemotePoints))
    {
        cppstring sText = Text(L"IDSX_TOO_MANY_REMOTE_POINTS_MONOCLE");
        Replace(&sText, L"IDSX_TOO_MANY_REMOTE_POINTS_TOTAL", std::to_wstring(pRecord->m_nNumSamples));
        Replace(&sText, L"IDSX_TOO_MANY_REMOTE_POINTS_MAX",
                std::to_wstring(GMonocleDevice::k_nMaxRemotePoints));
        GUtils::MessageBox(sText);
        return false;
    }
    GHopperBaseDevice* pDevice = GetHopperDevice();
    uint8_t status[kHopperStatusLength] = {};
    uint32_t nLength = kHopperStatusLength;
    // A missing device or a failed command refuses without a message, as a missing record does
    // above.
    if (pDevice == nullptr || pDevice->SendCmdAndGetResponse(kHopperCmdGetStatus, nullptr, 0, status,
                                                             &nLength, kHopperDefaultTimeoutMs, nullptr) != 0)
        return false;
    // Either bit alone is enough to refuse, since the detector has to run on its batteries once it
    // is unplugged.
    if ((status[0] & kBatteryFlags) != 0)
    {
        GUtils::MessageBox(Text(L"IDSX_PUT_BATTERIES_IN_MONOCLE_BEFORE_REMOTE_DATA_COLLECTION"));
        return false;
    }
    // This one only informs the user: the setup goes on, and DoRemoteSetup sends nothing about a
    // trigger.
    if (pRecord->m_bTriggerEnabled)
        GUtils::MessageBox(Text(L"IDSX_CANT_DO_REMOTE_TRIGGER"));
    return true;
}

bool ZIDIMonocleSource::DoRemoteSetupDlg()
{
    return GDialogs::OSMonocleRemoteSetupDialog(this);
}

bool ZIDIMonocleSource::DoRemoteSetup()
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    const GCollectionRecord* pRecord = CollectionRecord();
    // Live readouts and collections drive the same detector, and arming it in the middle of one
    // would change its period and run.
    if (pDevice == nullptr || pRecord == nullptr || RUDIsGettingLiveReadouts() || RUDIsCollecting())
        return false;
    const uint8_t init[2] = {0x01, 0x00};
    // The count is cut to 16 bits here, so 65546 would turn into 10. The method relies on the
    // point limit that IsRemoteSetupOK has already applied.
    const std::array<uint8_t, 6> start =
        MonocleCountParams(1, static_cast<uint16_t>(pRecord->m_nNumSamples), true);
    // Start comes last and is reached only when the detector took both the initialise command and
    // the period, so it is not started with settings it refused.
    return pDevice->SendCmdAndGetResponse(kHopperCmdInitialise, init, 2, nullptr, nullptr,
                                          kHopperDefaultTimeoutMs, nullptr) == 0 &&
           pDevice->SetMeasurementPeriod(pRecord->m_fDeltaT, 0, kHopperDefaultTimeoutMs) == 0 &&
           pDevice->SendCmdAndGetResponse(kHopperCmdStart, start.data(), 6, nullptr, nullptr,
                                          kHopperDefaultTimeoutMs, nullptr) == 0;
}

void ZIDIMonocleSource::ClearRemoteData()
{
    if (GHopperBaseDevice* pDevice = GetHopperDevice())
    {
        // InitDevice sends the same command with 0x00 as the second byte. Keep the two apart: a
        // stored run has to survive connecting so that it can still be read.
        const uint8_t clear[2] = {0x02, 0x01};
        pDevice->SendCmdAndGetResponse(kHopperCmdInitialise, clear, 2, nullptr, nullptr,
                                       kHopperDefaultTimeoutMs, nullptr);
    }
    SetLEDSetting(kLEDSettingConnected);
}

void ZIDIMonocleSource::CheckRemoteDataAvailable()
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    SMeasurementStatus status;
    if (!GetMeasurementStatus(pDevice, &status))
    {
        // Without a valid status no run is offered, and m_bRemoteDataStatusKnown keeps the value
        // it had.
        m_bRemoteDataPresent = false;
        return;
    }
    m_bRemoteDataStatusKnown = true;
    m_bRemoteDataPresent = status.nCount >= 1 && (status.nFlags & kNoStoredRunFlag) == 0;

    static const auto s_nLivePoints = static_cast<uint32_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_LIVEREADOUTS_NUM_POINTS", 10));
    double fLivePeriod =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_LIVEREADOUTS_PERIOD", 0.02);
    // Periods are compared in whole milliseconds. The small addition keeps a product such as
    // 19.9999999999 from being floored to 19 instead of 20. A setting that is not finite counts as
    // 20 ms, the same as the default.
    const long nLivePeriodMs =
        std::isfinite(fLivePeriod) ? std::lround(std::floor(fLivePeriod * 1000.0 + 1e-9)) : 20;
    // Both count and period must match a live run before the points are dismissed: with the
    // defaults, 10 points at 0.02 s are a leftover, 10 points at 0.05 s a stored run. The period
    // is requested only when the count fits, which saves a command otherwise.
    if (status.nCount == s_nLivePoints)
    {
        const double fPeriod = pDevice->GetMeasurementPeriod(0, kHopperDefaultTimeoutMs);
        // If the period cannot be read, the points go on counting as a stored run.
        if (std::isfinite(fPeriod) && std::lround(std::floor(fPeriod * 1000.0 + 1e-9)) == nLivePeriodMs)
            m_bRemoteDataPresent = false;
    }
}

// Adds at most one run to the list and leaves the runs already there alone.
void ZIDIMonocleSource::DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (pRuns == nullptr || pDevice == nullptr)
        return;
    auto Fail = [pErrorText]
    {
        if (pErrorText != nullptr)
            *pErrorText = Text(L"IDSX_NO_ACTIVE_DATA");
    };
    const double fPeriod = pDevice->GetMeasurementPeriod(0, kHopperDefaultTimeoutMs);
    SMeasurementStatus status;
    if (!GetMeasurementStatus(pDevice, &status))
        return;

    SOneRunOfRemoteData run;
    // With no points, or with the flag set, only the fetch is skipped: a run with its columns but
    // no data is still added at the end.
    if (status.nCount > 0 && (status.nFlags & kNoStoredRunFlag) == 0)
    {
        const std::array<uint8_t, 6> fetch = MonocleCountParams(0, status.nCount, false);
        std::vector<uint8_t> vResponse(kMeasurementsBufferLength);
        uint32_t nGot = kMeasurementsBufferLength;
        if (pDevice->SendCmdAndGetResponse(HOPPER_CMD_ID_GET_MEASUREMENTS, fetch.data(), 6, vResponse.data(),
                                           &nGot, kStoredMeasurementsTimeoutMs, nullptr) != 0)
        {
            GUtils::Trace(L"HOPPER_CMD_ID_GET_MEASUREMENTS sent to Monocle failed.", __FILE__, __func__,
                          __LINE__);
            Fail();
            return;
        }
        // The reply is one signature byte and four bytes per point, so 200 points must give 801
        // bytes. Anything else is given up as a whole, not read in part.
        if (nGot != 4 * status.nCount + 1)
        {
            GUtils::Trace(L"Monocle HOPPER_CMD_ID_GET_MEASUREMENTS ERROR: expected " +
                              std::to_wstring(4 * status.nCount + 1) + L" got " + std::to_wstring(nGot) +
                              L" bytes.",
                          __FILE__, __func__, __LINE__);
            Fail();
            return;
        }
        // A different signature is only traced; the points are used all the same.
        if (vResponse[0] != status.nSignature)
            GUtils::Trace(L"Monocle data signature mismatch: user playing with trigger button?", __FILE__,
                          __func__, __LINE__);
        std::vector<double> vTimes;
        std::vector<double> vDistances;
        for (uint32_t i = 0; i < status.nCount; ++i)
        {
            // The result goes into the metre column as it is; the calibration found below supplies
            // names and formulas, not scaling.
            const double fValue = pDevice->ConvertToVoltage(
                HopperLittleEndian32(vResponse.data() + 1 + 4 * i), kStoredRunProbeType, true);
            // Stops at the first such value instead of skipping it, so the times stay evenly
            // spaced. Both lists grow together below, which keeps them equally long. Time starts
            // at zero: at 0.05 s, the point with index 3 gets 0.15 s.
            if (fValue < kEndOfRunBelow)
                break;
            vDistances.push_back(fValue);
            vTimes.push_back(i * fPeriod);
        }
        // Time first, then distance: the columns below have to be added in the same order to
        // describe the right data.
        run.m_vData = {std::move(vTimes), std::move(vDistances)};
    }

    // The distance column is described by the catalogue's detector in metres; without it no run is added.
    const cppstring sMeters = Text(L"IDSX_SENSORMAP_UNITS_METERS");
    ZUZESensorRecord sensor;
    ZUZECalibrationRecord calibration;
    if (!ZIDISensorMap::FindSensorRecordByIDName(ZIDICommon::k_sUSBMotionDetectorIDName, &sensor) ||
        !ZIDISensorMap::FindCalibrationByUnitsForSensor(ZIDICommon::k_sUSBMotionDetectorIDName, sMeters,
                                                        &calibration))
    {
        GUtils::Trace(L"No motion detector calibration in metres for the stored run.", __FILE__, __func__,
                      __LINE__);
        Fail();
        return;
    }
    SRemoteColumnInfo time;
    time.m_sName = Text(L"IDSX_TIME_COLUMN_NAME");
    time.m_sShortName = Text(L"IDSX_TIME_COLUMN_SHORTNAME");
    time.m_sUnits = Text(L"IDSX_TIME_COLUMN_UNITS");
    time.m_bTime = true;
    run.m_vColumns.push_back(time);

    SRemoteColumnInfo distance;
    // Names come from the metre calibration, and the sensor record fills in only for those left
    // empty.
    distance.m_sName = calibration.ColumnName.empty() ? sensor.ColumnName : calibration.ColumnName;
    distance.m_sShortName =
        calibration.ShortColumnName.empty() ? sensor.DefaultColumnShortName : calibration.ShortColumnName;
    distance.m_sUnits = sMeters;
    distance.m_bGraph = true;
    run.m_vColumns.push_back(distance);

    std::vector<cppstring> vCalcNames;
    // Calculated columns carry a formula and no data. Each name joins vCalcNames after its own
    // equation is made, so an equation is given only the names of the columns before it: the first
    // gets an empty list, the second gets one name. The order of the calibration's entries
    // therefore matters.
    for (const SCalcColumnCalibration& calc : calibration.CalcColumns)
    {
        SRemoteColumnInfo column;
        column.m_sName = calc.Name;
        column.m_sShortName = calc.ShortName;
        column.m_sUnits = calc.Units;
        // The placeholder is replaced before the equation is made, because the finished units are
        // passed to it.
        Replace(&column.m_sUnits, L"IDSX_T_UNITS_SUB", Text(L"IDSX_SECONDS_ABBREVIATION"));
        column.m_sFormula = DevUZABrain(true)->MakeEquationForCalcColumn(
            calc.Equation, distance.m_sName, column.m_sUnits, time.m_sName, vCalcNames, GetID(), 1);
        column.m_bCalculated = true;
        vCalcNames.push_back(column.m_sName);
        run.m_vColumns.push_back(column);
    }
    run.m_sName = GetDescription(false);
    pRuns->push_back(std::move(run));
}

cppstring ZIDIMonocleSource::GetRemoteInstructions()
{
    return Text(L"IDSX_MONOCLE_REMOTE_SETUP_INSTRUCTIONS1");
}

cppstring ZIDIMonocleSource::GetDescriptionForRemoteSettings()
{
    const GCollectionRecord* pRecord = CollectionRecord();
    // Event mode has no steady rate to describe, so it gets the same text as a missing record.
    if (pRecord == nullptr || pRecord->IsEventMode())
        return Text(L"IDSX_NO_REMOTE_DESCRIPTION");
    const ETimeUnit eUnit = pRecord->m_eTimeUnit;
    const cppstring sReturn(L"\r");
    cppstring sRate = Text(L"IDSX_REMOTE_RATE");
    // The rate is the inverse of the period: 0.05 s gives 20 per second, which is then converted
    // to the user's time unit.
    Replace(&sRate, L"IDSX_REMOTE_RATE_SUB1",
            GTextUtils::RealToCPPString(
                GTimeUtils::ConvertRateInSecondsToTime(1.0 / pRecord->m_fDeltaT, eUnit), 3));
    Replace(&sRate, L"IDSX_REMOTE_RATE_SUB2", GTimeUtils::GetStringFromTimeUnit(eUnit, false, false));
    cppstring sDuration = Text(L"IDSX_REMOTE_DURATION");
    Replace(&sDuration, L"IDSX_REMOTE_DURATION_SUB1",
            GTextUtils::RealToCPPString(GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, eUnit), 3));
    Replace(&sDuration, L"IDSX_REMOTE_DURATION_SUB2", GTimeUtils::GetStringFromTimeUnit(eUnit, false, true));
    cppstring sPoints = Text(L"IDSX_REMOTE_TOTALDATAPOINTS");
    Replace(&sPoints, L"IDSX_REMOTE_TOTALDATAPOINTS_SUB", std::to_wstring(pRecord->m_nNumSamples));
    // Each line ends with a carriage return, the last one included.
    return sRate + sReturn + sDuration + sReturn + sPoints + sReturn;
}
