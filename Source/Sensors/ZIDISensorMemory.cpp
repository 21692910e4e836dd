// What a sensor does with its own smart-sensor memory: reading, identifying and calibrating itself from
// it, and writing it back.
#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// All bits set, so it lies outside the real page numbers 0 to 2. A DDSIndex of -1 cast to uint64_t
// gives the same value, so a calibration without a page also ends up asking for the active one.
constexpr uint64_t kActivePage = ~uint64_t(0);

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// A device library may stamp the lot code and the checksum itself.
bool IsStampedByDevice(std::size_t nOffset)
{
    // Each test matches a single byte offset, so a field is exempt only in its first byte. The
    // offsets come from the layout of GSensorDDSRec but are applied to the raw block, so a
    // marshalled block has to keep these fields in the same places.
    return nOffset == offsetof(GSensorDDSRec, LotCodeYY) || nOffset == offsetof(GSensorDDSRec, LotCodeWW) ||
           nOffset == offsetof(GSensorDDSRec, Checksum);
}

bool AskToBurn(const cppstring& sText)
{
    const std::vector<cppstring> vButtons = {Text(L"IDSX_BURN_WRITE_BUTTON"), Text(L"IDSX_CANCEL")};
    // The answer is the index of the button pressed. 0 is the write button, so the order of
    // vButtons decides what counts as consent.
    return GUtils::CustomMessageBox(Text(L"IDSX_BURN_SENSOR_MEMORY_TITLE"), sText, &vButtons, 0) == 0;
}

// The catalogue name of an auto-ID, with its switch label when the kind has several auto-IDs.
cppstring DescribeSensorType(const ZUZESensorRecord& record, int32_t nAutoID)
{
    cppstring sText = record.LocalName;
    // The subtraction is done in 64 bits so that extreme IDs can't overflow. With BaseID 10 and
    // three auto-IDs, nAutoID 12 gives label 2; an ID below the base or past the last label leaves
    // the plain name.
    const int64_t nLabel = static_cast<int64_t>(nAutoID) - record.BaseID;
    if (record.NumAutoIDs >= 2 && nLabel >= 0 && nLabel < static_cast<int64_t>(record.SwitchLabels.size()))
    {
        sText += Text(L"IDSX_SPACE") + Text(L"IDSX_LPAREN") +
                 record.SwitchLabels[static_cast<std::size_t>(nLabel)] + Text(L"IDSX_RPAREN");
    }
    return sText;
}
} // namespace

// Refreshes m_nAutoIDValue from the device, but only for a DDS or unknown sensor on an open port
// that isn't collecting. False means that the auto-ID was not confirmed, and SetupFromDDSMemory
// then does nothing.
bool ZIDISensor::ReadLiveSensorID()
{
    if (!m_SensorRecord.DDS && !m_SensorRecord.Unknown)
        return false;
    ZIDISource* pSource = GetSource();
    if (pSource == nullptr || pSource->GetPortRef().GetPortType() == kPortTypeNone ||
        !pSource->IsDeviceOpen() || pSource->RUDIsCollecting())
        return false;
    return pSource->QueryChannelForID(m_nChannelIndex, &m_nAutoIDValue);
}

int64_t ZIDISensor::ReadDDSBlock(uint8_t* pBlock) const
{
    ZIDISource* pSource = GetSource();
    // Callers read only sensors on a source; without one there is nothing to read from.
    return pSource != nullptr ? pSource->RUDReadSensorDDSMemoryBlock(m_nChannelIndex, pBlock, -1) : -1;
}

int64_t ZIDISensor::ReadSmartSensorData(bool bSetup)
{
    uint8_t block[kSensorDDSRecSize] = {};
    const int64_t nResult = ReadDDSBlock(block);
    if (nResult != 0)
        return nResult;
    return TakeDDSBlock(block, bSetup);
}

int64_t ZIDISensor::TakeDDSBlock(const uint8_t* pBlock, bool bSetup)
{
    // The checksum is tested before any member changes, so a damaged block leaves the earlier
    // memory image, record and valid flag as they were.
    if (!VerifyDDSChecksum(pBlock, m_SensorRecord.StrictChecksumRequired))
        return -1;
    m_bDDSValid = true;
    // m_DDSMemory keeps the bytes as read, while m_DDSRecord holds the decoded fields. The plain
    // copy below works only where the struct has the same layout as the block.
    std::memcpy(m_DDSMemory, pBlock, kSensorDDSRecSize);
    if (RequiresDDSMarshalling())
        UnMarshallDDSRec(&m_DDSRecord, pBlock);
    else
        std::memcpy(&m_DDSRecord, pBlock, kSensorDDSRecSize);
    if (bSetup)
        SetupFromDDSMemory(true);
    return 0;
}

void ZIDISensor::SetupFromDDSMemory(bool bStoreRun)
{
    // The live ID is read first because the range check and the calibration lookup below depend on
    // it. Leaving here keeps m_bAdoptDDSCalibration and m_bUseDDSUnits as they were for a later
    // call.
    if (!m_bDDSValid || !ReadLiveSensorID())
        return;
    ZUZESensorRecord& r = m_SensorRecord;
    // An unknown sensor has its record filled from its own memory, with a range of exactly one
    // auto-ID, the live one. Unknown stays set, so a later setup fills the record afresh.
    if (r.Unknown)
    {
        r.BaseID = m_nAutoIDValue;
        r.NumAutoIDs = 1;
        r.ColumnName = GTextUtils::OddCharArrayToCPPString(m_DDSRecord.SensorLongName,
                                                           sizeof(m_DDSRecord.SensorLongName));
        r.SNameBase = r.ColumnName;
        r.DefaultColumnShortName = GTextUtils::OddCharArrayToCPPString(m_DDSRecord.SensorShortName,
                                                                       sizeof(m_DDSRecord.SensorShortName));
        r.Uncertainty = m_DDSRecord.Uncertainty;
        r.AvgCurrent = m_DDSRecord.CurrentRequirement;
        r.Delta = m_DDSRecord.TypSamplePeriod;
        r.MaxDelta = m_DDSRecord.MinSamplePeriod;
        r.NumSamples = m_DDSRecord.TypNumberofSamples;
        r.WarmUpTime = m_DDSRecord.WarmUpTime;
        r.Calibrations.clear();
    }
    if (!ZIDICommon::IsAutoIDInRange(r, m_nAutoIDValue))
        return;

    // Pages from an earlier read go first; otherwise a second read would list them twice.
    // Calibrations of other storage types stay.
    std::erase_if(r.Calibrations, [](const ZUZECalibrationRecord& cal)
                  { return cal.StorageType == kCalibrationStorageSmartSensor; });
    // Pages run from 0 to 2, so the last index is capped: a stored 255 gives 2, and the loop can't
    // run past CalibrationPages. Page 0 is taken whatever the memory says.
    const uint8_t nLastPage = std::min<uint8_t>(m_DDSRecord.LastValidCalPage, 2);
    for (uint64_t i = 0; i <= nLastPage; ++i)
        r.Calibrations.push_back(
            BuildSmartSensorCalibrationRecord(r, m_DDSRecord, m_DDSRecord.CalibrationPages[i], i));

    // A smart-sensor calibration in use keeps its page, so rereading the memory refreshes it
    // without jumping to another page. With any other calibration, or none, the memory is adopted
    // only when m_bAdoptDDSCalibration asks for it.
    uint64_t nPage = kActivePage;
    if (m_pCalibration &&
        m_pCalibration->GetCalibrationRecord().StorageType == kCalibrationStorageSmartSensor)
        nPage = static_cast<uint64_t>(m_pCalibration->GetCalibrationRecord().DDSIndex);
    else if (!m_bAdoptDDSCalibration)
    {
        m_bAdoptDDSCalibration = false;
        m_bUseDDSUnits = false;
        return;
    }
    AdoptSmartSensorData(GetUnits(), m_bUseDDSUnits, nPage, bStoreRun);
    m_bAdoptDDSCalibration = false;
    m_bUseDDSUnits = false;
}

void ZIDISensor::AdoptSmartSensorData(cppstring sUnits, bool bTakeStoredUnits, uint64_t nPage, bool bStoreRun)
{
    const cppstring sOldUnits = GetUnits();
    if (!m_bDDSValid)
        return;
    const uint64_t nLastPage = std::min<uint8_t>(m_DDSRecord.LastValidCalPage, 2);
    // A page past the last valid one falls back to the active page, and an active page that is
    // itself out of range falls back to 0. With last page 1, a request for page 2 and an active
    // page of 5 end at page 0.
    if (nPage == kActivePage || nPage > nLastPage)
        nPage = m_DDSRecord.ActiveCalPage;
    if (nPage > nLastPage)
        nPage = 0;
    if (bTakeStoredUnits)
        sUnits = DecodeDDSUnits(m_DDSRecord.CalibrationPages[nPage].Units, kSensorDDSUnitsLength);
    ZUZECalibrationRecord found;
    // Without a record for this auto-ID, units and page, the current calibration stays.
    // ChangeCalibration is also told whether the units differ from those in force on entry.
    if (ZIDICommon::GetCalibrationRecordByAutoID(m_SensorRecord, &found, m_nAutoIDValue, &sUnits, nPage,
                                                 kCalibrationStorageSmartSensor))
        ChangeCalibration(found, found.Units != sOldUnits, bStoreRun);
}

ZUZECalibrationRecord ZIDISensor::BuildSmartSensorCalibrationRecord(const ZUZESensorRecord& sensorRecord,
                                                                    const GSensorDDSRec& decoded,
                                                                    const GCalibrationPage& page,
                                                                    uint64_t nIndex)
{
    ZUZECalibrationRecord cal;
    cal.Units = DecodeDDSUnits(page.Units, kSensorDDSUnitsLength);
    cal.IDName = ZIDICommon::MakeUniqueCalibrationIDName(cal.Units, nIndex, sensorRecord);
    cal.StorageType = kCalibrationStorageSmartSensor;
    cal.DDSIndex = static_cast<int64_t>(nIndex);
    cal.EquationType = static_cast<EEquationType>(decoded.CalibrationEquation);
    // This is the number stored in the memory, not the live auto-ID. GetCalibrationYMinMax matches
    // on IDValue, so a lookup with the live ID finds this page only when the two agree.
    cal.IDValue = decoded.SensorNumber;
    cal.BenchlinkOp = decoded.OperationType;
    const float fA = page.CalibrationCoefficientA;
    const float fB = page.CalibrationCoefficientB;
    const float fC = page.CalibrationCoefficientC;
    cal.Coefficients = {fA, fB, fC};

    ZUZECalibrationRecord catalogue;
    // Display names, axis range, decimal places and calculated columns are taken from the
    // catalogue calibration with the same ID and units; coefficients and equation stay as the
    // sensor holds them. Without such a match AdaptCalibrationRecToAlienUnits completes the record
    // instead.
    if (ZIDICommon::GetCalibrationRecordByAutoID(sensorRecord, &catalogue, cal.IDValue, &cal.Units,
                                                 kActivePage, kCalibrationStorageSensorMap))
    {
        cal.PrettyUnits = catalogue.PrettyUnits;
        cal.UserName = catalogue.UserName;
        cal.YMin = catalogue.YMin;
        cal.YMax = catalogue.YMax;
        cal.DecimalPlaces = catalogue.DecimalPlaces;
        cal.RangeDesc = catalogue.RangeDesc;
        cal.ColumnName = catalogue.ColumnName;
        cal.ShortColumnName = catalogue.ShortColumnName;
        cal.ExperimentType = catalogue.ExperimentType;
        cal.CalcColumns = catalogue.CalcColumns;
    }
    else
        AdaptCalibrationRecToAlienUnits(sensorRecord, &cal, nullptr);
    return cal;
}

std::vector<ZUZECalibrationRecord>
ZIDISensor::BuildSmartSensorCalibrationRecordVector(const cppstring& sIDName, const GSensorDDSRec& decoded,
                                                    const GCalibrationPage* pPages, uint64_t nCount)
{
    ZUZESensorRecord record;
    ZIDISensorMap::FindSensorRecordByIDName(sIDName, &record);
    std::vector<ZUZECalibrationRecord> vCalibrations;
    // A null pPages gives an empty list whatever nCount says. Otherwise pPages must hold at least
    // nCount pages, as no cap applies here.
    for (uint64_t i = 0; pPages != nullptr && i < nCount; ++i)
        vCalibrations.push_back(BuildSmartSensorCalibrationRecord(record, decoded, pPages[i], i));
    return vCalibrations;
}

std::vector<ZUZECalibrationRecord> ZIDISensor::BuildSensorMapCalibrationRecordVector(const cppstring& sIDName,
                                                                                     int32_t nAutoID)
{
    ZUZESensorRecord record;
    std::vector<ZUZECalibrationRecord> vCalibrations;
    if (!ZIDISensorMap::FindSensorRecordByIDName(sIDName, &record))
        return vCalibrations;
    for (const ZUZECalibrationRecord& cal : record.Calibrations)
    {
        // An nAutoID below 1 takes the calibrations of every auto-ID; 5 takes only those whose
        // IDValue is 5.
        if (cal.StorageType == kCalibrationStorageSensorMap && (nAutoID < 1 || cal.IDValue == nAutoID))
            vCalibrations.push_back(cal);
    }
    return vCalibrations;
}

void ZIDISensor::UpdateSensorRecCalibrations(const std::vector<ZUZECalibrationRecord>& vCalibrations)
{
    m_SensorRecord.Calibrations = vCalibrations;
}

bool ZIDISensor::OKToBurn(const GSensorDDSRec& record, bool bFactoryWrite)
{
    // Only exactly 1 lets a write go to a sensor of another number.
    const bool bAllowMismatch = static_cast<int64_t>(QBXResourceStrings::GetRealFromStringsFile(
                                    L"IDSX_ALLOW_SENSOR_BURNS_WITH_MISMATCHED_IDS", 0.0)) == 1;
    int32_t nLiveID = -1;
    ZIDISource* pSource = GetSource();
    const bool bQueried = pSource != nullptr && pSource->QueryChannelForID(m_nChannelIndex, &nLiveID);
    // The ordinary warning needs an answer from the channel and either a matching number or the
    // override setting. Everything else is refused unless bFactoryWrite is set.
    if (bQueried && (bAllowMismatch || record.SensorNumber == nLiveID))
        return AskToBurn(Text(L"IDSX_BURN_SENSOR_MEMORY_WARNING"));
    if (!bFactoryWrite)
    {
        GUtils::MessageBox(Text(L"IDSX_CANNOT_BURN"));
        return false;
    }
    // nLiveID is still -1 here if the query stored nothing. An ID below 1 gets the
    // corrupted-sensor warning, any other the different-sensor one.
    if (nLiveID < 1)
        return AskToBurn(Text(L"IDSX_BURN_CORRUPTED_SENSOR_WARNING"));
    return AskToBurn(Text(L"IDSX_BURN_DIFFERENT_SENSOR_WARNING"));
}

bool ZIDISensor::BurningDiffSensorTypeWarningMessageBox(int32_t nOldAutoID, int32_t nNewAutoID)
{
    ZUZESensorRecord oldRecord;
    ZUZESensorRecord newRecord;
    cppstring sMessage;
    if (ZIDISensorMap::FindSensorRecordByAutoID(nOldAutoID, false, &oldRecord) &&
        ZIDISensorMap::FindSensorRecordByAutoID(nNewAutoID, false, &newRecord) && oldRecord.DDS &&
        newRecord.DDS)
    {
        sMessage = GTextUtils::StringReplace(
            Text(L"IDSX_BURNING_DDS_CHANGE_WARNING"), Text(L"IDSX_BURNING_DDS_CHANGE_OLDTYPE_SUB"),
            DescribeSensorType(oldRecord, nOldAutoID), cppstring(), cppstring());
        sMessage =
            GTextUtils::StringReplace(sMessage, Text(L"IDSX_BURNING_DDS_CHANGE_NEWTYPE_SUB"),
                                      DescribeSensorType(newRecord, nNewAutoID), cppstring(), cppstring());
    }
    else
        sMessage = Text(L"IDSX_BURNING_DDS_WARNING");
    return GUtils::YesNo(sMessage);
}

// The inverse of the decoding in TakeDDSBlock. bStampLotCode has an effect only when the record is
// marshalled; the plain copy sends the record's lot code as it stands.
void ZIDISensor::MakeDDSBlock(const GSensorDDSRec& record, bool bStampLotCode, uint8_t* pBlock) const
{
    if (RequiresDDSMarshalling())
        MarshallDDSRec(pBlock, record, bStampLotCode);
    else
        std::memcpy(pBlock, &record, kSensorDDSRecSize);
}

int64_t ZIDISensor::BurnDDSMemory(const GSensorDDSRec& record, bool bStampLotCode, bool bShowProgress)
{
    std::unique_ptr<GProgressMonitor> pMonitor;
    if (bShowProgress)
    {
        pMonitor = std::make_unique<GProgressMonitor>(false);
        pMonitor->m_sInformationText = Text(L"IDSX_BURNING_DDS_PROGRESS_TITLE");
        pMonitor->m_sStatusText = Text(L"IDSX_BURNING_DDS_SENDINGDATA_STATUS");
        pMonitor->SetMonitorProgress(20);
        pMonitor->ShowMonitor();
        pMonitor->OSUpdateMonitor();
    }
    uint8_t block[kSensorDDSRecSize] = {};
    MakeDDSBlock(record, bStampLotCode, block);
    ZIDISource* pSource = GetSource();
    return pSource != nullptr
               ? pSource->RUDWriteSensorDDSMemoryBlock(m_nChannelIndex, block, pMonitor.get(), -1)
               : -1;
}

int64_t ZIDISensor::VerifyWrittenDDSBlock(const uint8_t* pWritten, bool bSetup)
{
    uint8_t readBack[kSensorDDSRecSize] = {};
    const int64_t nRead = ReadDDSBlock(readBack);
    if (nRead != 0)
        return nRead;
    for (std::size_t i = 0; i < kSensorDDSRecSize; ++i)
    {
        if (readBack[i] != pWritten[i] && !IsStampedByDevice(i))
        {
            GUtils::Trace(L"DDS write not verified: byte " + GTextUtils::Size_tToCPPString(i) +
                              L" reads back differently",
                          "ZIDISensor", "VerifyWrittenDDSBlock", __LINE__);
            return -1;
        }
    }
    // The bytes read back are taken, not the ones sent, so a lot code or checksum stamped by the
    // device reaches m_DDSMemory and m_DDSRecord.
    return TakeDDSBlock(readBack, bSetup);
}

int64_t ZIDISensor::BurnAndVerifyDDSMemory(const GSensorDDSRec& record, bool bStampLotCode,
                                           bool bShowProgress, bool bSetup)
{
    // The block BurnDDSMemory sends; the stamp takes today's date in both.
    uint8_t written[kSensorDDSRecSize] = {};
    MakeDDSBlock(record, bStampLotCode, written);
    const int64_t nResult = BurnDDSMemory(record, bStampLotCode, bShowProgress);
    if (nResult != 0)
        return nResult;
    return VerifyWrittenDDSBlock(written, bSetup);
}

void ZIDISensor::CopyDDSBytesAndUpdateZUZESmartSensorData(const uint8_t* pStored)
{
    ZIDISource* pSource = GetSource();
    if (pStored == nullptr || pSource == nullptr)
        return;
    uint8_t block[kSensorDDSRecSize];
    // pStored is sent as it is, without MakeDDSBlock, so it must already be in the device's layout
    // and hold kSensorDDSRecSize bytes.
    std::memcpy(block, pStored, kSensorDDSRecSize);
    if (pSource->RUDWriteSensorDDSMemoryBlock(m_nChannelIndex, block, nullptr, -1) != 0)
        return;
    VerifyWrittenDDSBlock(pStored, true);
}
