/*
 * Answers questions about sensors for code that knows only column IDs, so that it need not handle
 * sensor or manager objects. Most calls look up the manager, find the sensor that feeds the column
 * and pass the question on to it. When a link in that chain is missing, the answer is a neutral
 * value such as false, 0 or empty text. The class keeps no state of its own here: each call looks
 * everything up again, so answers follow the current manager and its sensors.
 */
#include "Acquisition/GAcquisitionSensorServices.h"

#include "Acquisition/ZIDIBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

namespace
{
// The common lookup of the per-column methods. Null stands for both cases, no manager and no
// sensor for this column, so callers check once and cannot tell them apart.
ZIDISensor* FeedingSensor(uint64_t nColumnID)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr ? pManager->GetSensorPtrByDataObjectID(nColumnID) : nullptr;
}

// The columns of each sensor of the manager, in its order; none without a manager.
std::vector<std::vector<uint64_t>> EachSensorsColumnIDs()
{
    // A sensor without columns still adds its own empty list, so positions here match the
    // manager's sensor order.
    std::vector<std::vector<uint64_t>> vEach;
    if (const ZIDIBrain* pManager = DevUZABrain(false))
    {
        for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, 0))
            vEach.push_back(pSensor->GetSensorColumnIDs());
    }
    return vEach;
}
} // namespace

GAcquisitionSensorServices& GAcquisitionSensorServices::Instance()
{
    static GAcquisitionSensorServices services;
    return services;
}

bool GAcquisitionSensorServices::HasSensor(uint64_t nColumnID)
{
    return FeedingSensor(nColumnID) != nullptr;
}

// Empty text may mean that no sensor feeds the column or that the sensor gives no units. HasSensor
// tells the two apart.
cppstring GAcquisitionSensorServices::GetDisplayedUnits(uint64_t nColumnID)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    return pSensor != nullptr ? pSensor->GetDisplayedUnits() : cppstring();
}

cppstring GAcquisitionSensorServices::GetPrettyUnits(uint64_t nColumnID)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    return pSensor != nullptr ? pSensor->GetPrettyUnits() : cppstring();
}

bool GAcquisitionSensorServices::IsPhotogate(uint64_t nColumnID)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    return pSensor != nullptr && pSensor->IsPhotogate();
}

bool GAcquisitionSensorServices::IsSpectrometer(uint64_t nColumnID)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    return pSensor != nullptr && pSensor->IsSpectrometer();
}

bool GAcquisitionSensorServices::IsDisplaySpecLiveReadouts(uint64_t nColumnID)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    return pSensor != nullptr && pSensor->IsDisplaySpecLiveReadouts();
}

cppstring GAcquisitionSensorServices::GetSensorDescription(uint64_t nColumnID, bool bWithSource,
                                                           bool bWithWavelength)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    return pSensor != nullptr ? pSensor->GetSensorDescription(bWithSource, bWithWavelength) : cppstring();
}

std::vector<cppstring> GAcquisitionSensorServices::GetSupportedUnitConversions(uint64_t nColumnID)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    return pSensor != nullptr ? pSensor->GetSupportedUnitConversions() : std::vector<cppstring>();
}

// Does nothing for a column without a sensor, and the caller is not told. The change is made on
// the sensor itself, not on the one column, so later unit queries through any column it feeds go
// to the changed sensor.
void GAcquisitionSensorServices::SwitchDisplayedUnits(uint64_t nColumnID, const cppstring& sUnits)
{
    if (ZIDISensor* pSensor = FeedingSensor(nColumnID))
        pSensor->SwitchDisplayedUnits(sUnits);
}

uint64_t GAcquisitionSensorServices::GetSensorSourceID(uint64_t nColumnID)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    return pSensor != nullptr ? pSensor->m_nSourceID : 0;
}

// Counts input sensors only, while GetSensorFirstColumnIDs goes through sensors of all types. The
// two numbers can differ, so this count must not be used as the length of that list.
uint64_t GAcquisitionSensorServices::GetNumInputSensors()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr ? pManager->GetNumSensors(kSensorTypeInput, 0) : 0;
}

// Asks ZIDIBrain through a static call, so unlike its neighbours it does not look up the manager
// first. 0 means there is no such data set.
uint64_t GAcquisitionSensorServices::GetLatestDataSetID()
{
    const GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    return pLatest != nullptr ? pLatest->GetID() : 0;
}

// Writes pMode only when it returns true, so the caller's value survives a missing manager or
// record. pMode itself must not be null.
bool GAcquisitionSensorServices::GetUserCollectMode(uint32_t* pMode)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(true) : nullptr;
    if (pRecord == nullptr)
        return false;
    *pMode = static_cast<uint32_t>(pRecord->m_eUserCollectMode);
    return true;
}

std::vector<uint64_t> GAcquisitionSensorServices::GetSensorFirstColumnIDs()
{
    std::vector<uint64_t> vIDs;
    // Keeps one entry per sensor and puts 0 where a sensor has no columns, so positions stay
    // aligned. Column lists {12, 13}, {} and {20} give 12, 0, 20.
    for (const std::vector<uint64_t>& vColumns : EachSensorsColumnIDs())
        vIDs.push_back(vColumns.empty() ? 0 : vColumns.front());
    return vIDs;
}

void GAcquisitionSensorServices::SetCollectionColumnHeaders(GColumn& column)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(true) : nullptr;
    if (pRecord == nullptr)
        return;
    // A copy of the column's names and units at this moment. A later rename reaches the record
    // only if this method is called again.
    const SColumnHeader header{column.GetName(), column.GetShortName(), column.GetUnits()};
    // The loop does not stop at the first match, so each index the column answers to gets the
    // header. A column that matches none leaves these headers as they were.
    for (int nIndex = 0; nIndex < static_cast<int>(GCollectionRecord::kMaxEWEColumns); ++nIndex)
    {
        if (column.IsEWEColumn(nIndex))
            pRecord->SetEWEColumnHeader(static_cast<unsigned long>(nIndex), header);
    }
    // Tested apart from the loop above: the row index column is recognised by its match tag, not
    // by an index.
    if (column.m_sMatchTag == GColumn::k_sIdentifierRowIndex)
        pRecord->m_SelectedEventColumnHeader = header;
}

// Starts from the sensor the column itself names for its units, not from the one that feeds it, so
// it can answer for a column no sensor feeds. On false pUnits is left unchanged.
bool GAcquisitionSensorServices::GetUnitsSensorUnits(const GColumn& column, cppstring* pUnits)
{
    const ZIDISensor* pSensor = column.GetUnitsSensor();
    if (pSensor == nullptr)
        return false;
    *pUnits = pSensor->GetDisplayedUnits();
    return true;
}

bool GAcquisitionSensorServices::IsFedByMotionDetector(uint64_t nColumnID)
{
    const ZIDISensor* pSensor = FeedingSensor(nColumnID);
    if (pSensor == nullptr)
        return false;
    // The kind of detector is told by the ID name in the sensor's record, and either of the two
    // names will do.
    const cppstring& sIDName = pSensor->m_SensorRecord.IDName;
    return sIDName == ZIDICommon::k_sMotionDetectorIDName ||
           sIDName == ZIDICommon::k_sUSBMotionDetectorIDName;
}

// Wider than IsFedByMotionDetector: it starts from the detectors and asks whether the column
// depends on one of them, so a column calculated from detector data can count too.
bool GAcquisitionSensorServices::DependsOnMotionDetector(uint64_t nColumnID)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    // The ID may belong to an object that is not a column, or to none. The cast then gives null
    // and the answer is false.
    const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    if (pManager == nullptr || pColumn == nullptr)
        return false;
    for (const wchar_t* pIDName :
         {ZIDICommon::k_sMotionDetectorIDName, ZIDICommon::k_sUSBMotionDetectorIDName})
        for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(cppstring(pIDName), 0))
        {
            // Only a detector's first column is compared. A detector with no columns, or with 0 as
            // its first ID, is passed over so that the dependency test never runs on an ID that
            // names nothing.
            const std::vector<uint64_t> vIDs = pSensor->GetSensorColumnIDs();
            if (!vIDs.empty() && vIDs.front() != 0 && pColumn->IsDependentOn(vIDs.front()))
                return true;
        }
    return false;
}

// The server is looked up by its object type constant instead of an ordinary ID. Without one the
// result is -1, not the 0 used for missing IDs elsewhere, and pSource has not been handed over, so
// it remains the caller's.
int64_t GAcquisitionSensorServices::AddNewSource(GDataSource* pSource)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    return pServer != nullptr ? pServer->AddNewSource(pSource) : -1;
}

// Reads the sensor map directly, so it works without a manager or a connected sensor.
cppstring GAcquisitionSensorServices::GetShortNameFromLongName(const cppstring& sLongName)
{
    return ZIDISensorMap::GetShortNameFromLongName(sLongName);
}
