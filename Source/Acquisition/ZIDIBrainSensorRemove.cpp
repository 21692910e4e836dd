// Taking a sensor off its channel: the columns that hold data stay and wait for a sensor of the kind,
// and what the sensor brought (trigger, toolbar buttons) goes with it.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <limits>

namespace
{
// Without a current document the answer is false, and then empty sensor columns are kept rather
// than deleted.
bool IsAutomatic()
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr && pDocument->IsAutomaticEnabled();
}

void ArrangeAndDeselect(uint64_t nPageID)
{
    GPageServices& pages = GPageServices::Get();
    pages.AutoArrange(nPageID);
    pages.SelectAll(nPageID, false);
}
} // namespace

// All that needs the sensor (trigger, columns, control unit, toolbar) is handled before
// DeleteSensorInChannel, and what depends on the sensors left comes after it. bForce acts on the
// columns even during a quiet sensor change; bSameFamily keeps empty columns too, marked with
// their former sensor.
void ZIDIBrain::RemoveSensorFromChannel(uint64_t nSourceID, uint64_t nChannelIndex, bool bForce,
                                        bool bSameFamily)
{
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3474,
                           L"No data world");
    if (pWorld == nullptr)
        return;
    GDocument* pDocument = GDocument::GetCurrentDocument();
    // Taken before anything changes and put back near the end, so that removing a sensor does not
    // by itself alter whether the document counts as changed.
    const bool bWasDirty = pDocument != nullptr && pDocument->m_bDirty;
    StStopRUDActivity pause;
    ZIDISensor* pSensor = GetSensorForChannelIndex(nSourceID, nChannelIndex);
    GUtils::AssertPreamble(pSensor != nullptr, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3483,
                           L"No sensor in the channel");
    if (pSensor == nullptr)
        return;
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (pSensor->m_bIsTrigger)
    {
        pRecord->m_bTriggerEnabled = false;
        // NaN marks the value as unset. It compares unequal to everything, itself included, so it
        // has to be tested with isnan.
        pRecord->m_Trigger.m_fTriggerValue = std::numeric_limits<double>::quiet_NaN();
    }

    const bool bActOnColumns = !m_bQuietSensorChange || bForce;
    GDataSet* pLatest = GetLatestDataSetPtr();
    // Starts as true and is cleared by the first column that is kept. A sensor without columns, or
    // one whose columns are all missing, leaves it true, and the tidying below still runs.
    bool bAllDeleted = pLatest != nullptr && bActOnColumns;
    if (bAllDeleted)
    {
        // IDs are only gathered in the loop and deleted together after it, so the data set does
        // not lose columns while they are being looked up.
        std::vector<uint64_t> vDelete;
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        for (std::size_t nPosition = 0; nPosition < vColumns.size(); ++nPosition)
        {
            GColumn* pColumn = pLatest->GetColumn(vColumns[nPosition]);
            GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3501,
                                   L"A sensor column is missing");
            if (pColumn == nullptr)
                continue;
            pColumn->m_bAllowUserDelete = true;
            // All three conditions must hold for deletion. Take a sensor whose first column has 50
            // values and whose second is empty: the first is kept with former index 0, the second
            // is deleted if the document is automatic and the family differs, and bAllDeleted ends
            // up false.
            if (pColumn->GetNumberOfCellsExcludingTrailingEmptiesOrNANs() == 0 && !bSameFamily &&
                IsAutomatic())
            {
                vDelete.push_back(pColumn->GetID());
                continue;
            }
            // The column becomes an ordinary one that remembers its sensor. These details are
            // copied now because the sensor is deleted further down. The index is the position in
            // the sensor's own column list, with deleted and missing columns counted.
            pColumn->m_bSensorColumn = false;
            pColumn->m_bSensorInputColumn = false;
            pColumn->m_bHasFormerSensor = true;
            pColumn->m_sFormerSensorIDName = pSensor->m_SensorRecord.IDName;
            pColumn->m_sFormerSensorSubFamily = pSensor->m_SensorRecord.SensorSubFamily;
            pColumn->m_sFormerSensorFamily = pSensor->m_SensorRecord.SensorFamily;
            pColumn->m_sFormerSensorUnits = pSensor->GetDisplayedUnits();
            pColumn->m_nFormerSensorColumnIndex = nPosition;
            bAllDeleted = false;
        }
        pWorld->DeleteObjects(vDelete, true);
    }

    // A control unit on the channel goes with the sensor, whatever its kind; units are told apart by
    // channel alone, as when they are hooked up.
    GStdObject* pServer = GetStdObjectPtr(kStdObjectTypeSourceServer);
    GUtils::AssertPreamble(pServer != nullptr, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3528,
                           L"No source factory");
    if (pServer != nullptr)
        for (GStdObject* pChild : pServer->GetVectorOfChildPtrsByType(kStdObjectTypeSourceRUDSWB))
        {
            const auto* pUnit = dynamic_cast<const GMBLSWBSource*>(pChild);
            if (pUnit != nullptr && pUnit->m_Trigger.m_nChannelIndex == nChannelIndex)
            {
                DeleteObject(pServer, pUnit->GetID());
                // One unit at most is removed, and the loop ends with the deletion, so the list is
                // not read again once one of its entries is gone.
                break;
            }
        }

    if (pDocument != nullptr)
    {
        const std::vector<ZIDISensor*> vAll = GetSensorPtrVector(cppstring(), 0);
        // The sensor being removed is still among the children at this point, so it has to be left
        // out by hand. The member pointer lets one test serve both flags.
        auto OtherAsks = [&](bool ZUZESensorRecord::*pFlag)
        {
            return std::any_of(vAll.begin(), vAll.end(),
                               [&](const ZIDISensor* p) { return p != pSensor && p->m_SensorRecord.*pFlag; });
        };
        // A button goes only if this sensor asked for it, it is under automatic control, and no
        // other sensor asks for it.
        if (pSensor->m_SensorRecord.ShowZeroButton && pDocument->m_bZeroOnToolbarAutomatic &&
            !OtherAsks(&ZUZESensorRecord::ShowZeroButton))
            pDocument->SetShowZeroOnToolbar(false, true);
        if (pSensor->m_SensorRecord.ShowMarkButton && pDocument->m_bDataMarkOnToolbarAutomatic &&
            !OtherAsks(&ZUZESensorRecord::ShowMarkButton))
            pDocument->SetShowDataMarkOnToolbar(false, true);
    }
    // From here on pSensor is a dead pointer; the lines below may use only the source ID and the
    // channel index.
    DeleteSensorInChannel(nSourceID, nChannelIndex);

    pLatest = GetLatestDataSetPtr();
    // Counted after the deletion, so the sensor just removed is no longer included. Once no input
    // sensor is left, the user may delete any column of the latest data set.
    if (pLatest != nullptr && GetNumSensors(kSensorTypeInput, 0) == 0)
    {
        for (uint64_t nID : pLatest->GetColumnIDs(true))
        {
            GColumn* pColumn = pLatest->GetColumn(nID);
            GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3591,
                                   L"No column");
            if (pColumn != nullptr)
                pColumn->m_bAllowUserDelete = true;
        }
    }
    // The call may delete the data set, so pLatest must not be used after it.
    if (pLatest != nullptr && bAllDeleted)
        TidyAfterLastSensorColumns(pWorld, pLatest);
    if (m_bReportSetupChanges)
        SensorSetupHasChanged(true);
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
    if (pDocument != nullptr)
        pDocument->SetDirty(bWasDirty);
    GMessenger::PostAsyncMessage(GetID(), GMsg::kDeleteUnusedPhotogateConstants, "Source/ZIDIBrain",
                                 "RemoveSensorFromChannel", 3722);
}

// Runs when the sensor left no column behind. It clears what is then pointless step by step: time
// and row index columns standing alone, empty automatic pages, and at last the data set itself,
// with a new default one if no other is left.
void ZIDIBrain::TidyAfterLastSensorColumns(GDataWorld* pWorld, GDataSet* pLatest)
{
    std::vector<uint64_t> vPrimary;
    bool bOnlyPrimary = true;
    for (uint64_t nID : pLatest->GetColumnIDs(true))
    {
        GColumn* pColumn = pLatest->GetColumn(nID);
        GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3608,
                               L"No column");
        if (pColumn == nullptr)
            continue;
        if (pColumn->m_sMatchTag == GColumn::k_sIdentifierTime ||
            pColumn->m_sMatchTag == GColumn::k_sIdentifierRowIndex)
            vPrimary.push_back(nID);
        else
            bOnlyPrimary = false;
    }
    // One column of another kind is enough to keep the time and row index columns. With no columns
    // at all this is true as well, and the list to delete is empty.
    if (bOnlyPrimary)
    {
        for (uint64_t nID : vPrimary)
        {
            GColumn* pColumn = pLatest->GetColumn(nID);
            GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3640,
                                   L"No column");
            if (pColumn != nullptr)
                pColumn->m_bAllowUserDelete = true;
        }
        pWorld->DeleteObjects(vPrimary, true);
    }
    std::vector<uint64_t> vPageIDs;
    GMessenger::AppMessage(GMsg::kDeleteEmptyAutoCreated, &vPageIDs);
    // A page can be reported more than once; taking unique IDs arranges it a single time.
    for (uint64_t nPageID : GUtils::GetUniqueIDs(vPageIDs))
        ArrangeAndDeselect(nPageID);

    // Asked for again because columns have been deleted and messages handled since the pointer was
    // passed in. A set that still has columns stays.
    pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr || !pLatest->GetColumnIDs(true).empty())
        return;
    // Detached from the world first, so that the world does not keep a pointer to a deleted set.
    // The ID must be read before the delete.
    pWorld->RemoveChild(pLatest->GetID());
    delete pLatest;
    if (!pWorld->GetDeletableDataSetNames(true).empty())
        return;
    // The new set is announced before it is graphed, so handlers of the message learn of it before
    // the graph is made.
    std::vector<uint64_t> vNew = {pWorld->NewDefaultDataSet()};
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNew);
    GAcquisitionPages::Get().GraphNewDefaultDataSet(*this, vNew.front());
}

void ZIDIBrain::DeleteSensorInChannel(uint64_t nSourceID, uint64_t nChannelIndex)
{
    for (auto it = m_lChildren.begin(); it != m_lChildren.end(); ++it)
    {
        auto* pSensor = dynamic_cast<ZIDISensor*>(*it);
        GUtils::AssertPreamble(pSensor != nullptr, "Source/ZIDIBrain", "DeleteSensorInChannel", 7893,
                               L"A child that is no sensor");
        if (pSensor == nullptr || pSensor->m_nChannelIndex != nChannelIndex ||
            pSensor->m_nSourceID != nSourceID)
            continue;
        // Erasing invalidates the iterator, so the method has to return from this branch and not
        // loop on. At most one sensor is removed per call.
        m_lChildren.erase(it);
        delete pSensor;
        ZIDISource* pSource = GetSourceByID(nSourceID, false);
        GUtils::AssertPreamble(pSource != nullptr, "Source/ZIDIBrain", "DeleteSensorInChannel", 7900,
                               L"No source");
        if (pSource != nullptr)
            pSource->DeleteSensorInChannel(static_cast<unsigned long>(nChannelIndex));
        return;
    }
}

// The loop runs over a sorted copy, since each removal changes the child list. A source ID of 0
// removes the sensors of all sources. bForce is false, so during a quiet sensor change the columns
// are left alone.
void ZIDIBrain::RemoveAllSensors(uint64_t nSourceID)
{
    for (const ZIDISensor* pSensor : GetSensorPtrVector(cppstring(), 0))
    {
        if (nSourceID == 0 || pSensor->m_nSourceID == nSourceID)
            RemoveSensorFromChannel(pSensor->m_nSourceID, pSensor->m_nChannelIndex, false, false);
    }
}

bool ZIDIBrain::UserRemoveSensor(uint64_t nSourceID, uint64_t nChannelIndex)
{
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/ZIDIBrain", "UserRemoveSensor", 6450, L"No data world");
    if (pWorld == nullptr)
        return false;
    StStopRUDActivity pause;
    bool bRemoved = false;
    if (ZIDISensor* pSensor = GetSensorForChannelIndex(nSourceID, nChannelIndex))
    {
        // The auto ID has to be read while the sensor exists. A value of 0 is not remembered.
        if (pSensor->m_nAutoIDValue != 0)
            RememberRemovedChannel(ZUZEChannelID{nSourceID, nChannelIndex, pSensor->m_nAutoIDValue});
        // The run is stored before the removal, while the columns still belong to the sensor, and
        // only if at least one of them holds data.
        if (!pWorld->GetNonEmptyColumnIDs(pSensor->GetSensorColumnIDs()).empty())
            StoreLatestRun(false);
        RemoveSensorFromChannel(nSourceID, nChannelIndex, false, false);
        bRemoved = true;
    }
    ZIDISource* pSource = GetSourceByID(nSourceID, false);
    GUtils::AssertPreamble(pSource != nullptr, "Source/ZIDIBrain", "UserRemoveSensor", 6487, L"No source");
    // Reached even when the channel had no sensor. The handler is created anew as long as any
    // source still has a sensor, not just this one.
    if (pSource != nullptr && GetNumSensors(cppstring(), 0) > 0)
        pSource->RUDCreateCollectHandler();
    return bRemoved;
}
