// The primary columns of the latest data set: time, row index, the entered values of events with entry, or
// wavelength, as the collect mode and the connected sensors need them.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"

namespace
{
// Gives null for an object that is not a column, so each caller has to test the result.
GColumn* ColumnByID(uint64_t nColumnID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
}

// Decides which columns HandlePrimaryColumns may reuse or delete; one that fails here is left
// untouched. The pointer must not be null. The entry columns are tested by fixed index, 0 to 2, so
// a higher index would go unrecognised.
bool IsPrimaryColumn(const GColumn* pColumn)
{
    return pColumn->m_sMatchTag == GColumn::k_sIdentifierTime ||
           pColumn->m_sMatchTag == GColumn::k_sIdentifierRowIndex ||
           pColumn->m_sMatchTag == GColumn::k_sIdentifierWavelength || pColumn->IsEWEColumn(0) ||
           pColumn->IsEWEColumn(1) || pColumn->IsEWEColumn(2);
}

enum class EPrimaryKind
{
    kTime,
    kRowIndex,
    kEWE,
    kWavelength,
};

// The properties every kind of primary column gets, by kind.
void SetPrimaryProperties(GColumn* pColumn, EPrimaryKind eKind, ETimeUnit eTimeUnit, unsigned long nEWEIndex)
{
    const bool bEWE = eKind == EPrimaryKind::kEWE;
    // The tag is written for reused columns too, since a column may change its kind, and
    // IsPrimaryColumn goes by these tags on the next pass.
    switch (eKind)
    {
    case EPrimaryKind::kTime:
        pColumn->m_sMatchTag = GColumn::k_sIdentifierTime;
        break;
    case EPrimaryKind::kRowIndex:
        pColumn->m_sMatchTag = GColumn::k_sIdentifierRowIndex;
        break;
    case EPrimaryKind::kEWE:
        // Tags count from 1 while indexes count from 0: index 0 gets the suffix 1, index 2 the
        // suffix 3.
        pColumn->m_sMatchTag = GColumn::k_sIdentifierEWE + std::to_wstring(nEWEIndex + 1);
        break;
    case EPrimaryKind::kWavelength:
        pColumn->m_sMatchTag = GColumn::k_sIdentifierWavelength;
        break;
    }
    // Entered values are typed by the user, so only those columns are editable and unprotected.
    pColumn->m_bProtected = !bEWE;
    pColumn->m_bUserEditable = bEWE;
    pColumn->m_bThickLines = true;
    pColumn->m_bUserCreated = false;
    pColumn->m_bSensorInputColumn = eKind == EPrimaryKind::kTime || eKind == EPrimaryKind::kWavelength;
    pColumn->m_bAllowUserDelete = false;
    switch (eKind)
    {
    case EPrimaryKind::kTime:
        pColumn->m_bShowLiveReadout = false;
        pColumn->m_eCollectionTimeUnit = eTimeUnit;
        // A reused column may have held another type of data, but time has to be numeric. The type
        // is set only when it differs.
        if (pColumn->m_eDataType != kColumnDataTypeNumbers)
            pColumn->SetDataType(kColumnDataTypeNumbers);
        break;
    case EPrimaryKind::kRowIndex:
        pColumn->SetPrecisionRelatedFlags(0);
        break;
    case EPrimaryKind::kEWE:
        pColumn->SetPrecisionRelatedFlags(-1);
        break;
    case EPrimaryKind::kWavelength:
        pColumn->m_bShowLiveReadout = false;
        pColumn->SetPrecision(1);
        pColumn->m_bPrecisionIsDecimal = true;
        pColumn->m_bAutomaticDecimal = false;
        break;
    }
}
} // namespace

SColumnHeader ZIDIBrain::GetEWEColumnHeader(unsigned long nIndex) const
{
    // The check guards the array access below; an index out of range is reported and yields an
    // empty header.
    if (!GUtils::AssertPreamble(nIndex < GCollectionRecord::kMaxEWEColumns, "Source/ZIDIBrain", __func__,
                                7918, L"Events-with-entry column index"))
        return SColumnHeader();
    // An existing column speaks for itself, so names and units changed since it was made are kept.
    // The collection record serves only while no column stands behind the ID.
    if (const GColumn* pColumn = ColumnByID(m_EWEColumnIDs[nIndex]))
        return SColumnHeader{pColumn->GetName(), pColumn->GetShortName(), pColumn->m_sUnits};
    return GetCollectionRecord(true)->GetEWEColumnHeader(nIndex);
}

// Works out which kinds of primary column are needed, hands out the existing ones before making
// new ones, deletes what is left over and then informs the rest of the program. Without an input
// sensor the columns stay as they are and only the page messages at the end are sent. Without a
// latest data set nothing happens at all.
void ZIDIBrain::HandlePrimaryColumns(bool bArrange, bool bKeepNames)
{
    StStopRUDActivity pause;
    std::vector<uint64_t> vPageIDs;
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return;
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    const EUserCollectMode eMode = pRecord->m_eUserCollectMode;
    if (GetNumSensors(kSensorTypeInput, 0) > 0)
    {
        const bool bTime = NeedsTimeColumn();
        const bool bRowIndex = eMode == kUserCollectModeSelectedEvents && !pRecord->m_bSelectedEventsUseTime;
        bool vEWE[GCollectionRecord::kMaxEWEColumns] = {};
        bool bAnyEWE = false;
        for (unsigned long i = 0; i < GCollectionRecord::kMaxEWEColumns; ++i)
        {
            // In events with entry and a count of 2, places 0 and 1 are true and later ones false;
            // in any other mode all are false. A count above the maximum is cut off by the loop.
            vEWE[i] = eMode == kUserCollectModeEventsWithEntry && i < pRecord->m_nNumEWEColumns;
            bAnyEWE = bAnyEWE || vEWE[i];
        }
        // Wavelength is the last resort: it needs a full spectrometer and none of the other three
        // kinds.
        const bool bWavelength =
            !bTime && !bRowIndex && !bAnyEWE && !GetSensorPtrVector(kSensorTypeSpectrometerFull, 0).empty();

        std::vector<GColumn*> vExisting;
        cppstring sOldTimeUnits;
        for (uint64_t nID : pLatest->GetColumnIDs(true))
        {
            GColumn* pColumn = ColumnByID(nID);
            if (pColumn == nullptr || !IsPrimaryColumn(pColumn))
                continue;
            vExisting.push_back(pColumn);
            // Remembered now, because naming a reused column can overwrite its units. With several
            // time columns the last one counts.
            if (pColumn->m_sMatchTag == GColumn::k_sIdentifierTime)
                sOldTimeUnits = pColumn->m_sUnits;
        }
        // Runs parallel to vExisting: the same index means the same column in both.
        std::vector<bool> vConsumed(vExisting.size(), false);
        std::vector<uint64_t> vNewIDs;
        std::vector<uint64_t> vReusedIDs;

        // The column at that place of the existing list, or a new one; named unless it is kept as it was.
        auto TakeColumn = [&](std::size_t nIndex, const SColumnHeader& header, int32_t nLineReused,
                              int32_t nLineNew, bool bTimeUnits) -> GColumn*
        {
            // An index equal to the size of the list is the agreed way to ask for a new column;
            // FirstFree and the entry loop both use it for "none to reuse".
            GColumn* pColumn = nullptr;
            bool bReused = false;
            if (nIndex < vExisting.size())
            {
                pColumn = vExisting[nIndex];
                vConsumed[nIndex] = true;
                bReused = true;
                GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "HandlePrimaryColumns",
                                       nLineReused, L"No primary column");
            }
            else
            {
                pColumn = pLatest->AddNewColumn();
                GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "HandlePrimaryColumns",
                                       nLineNew, L"No primary column made");
                // Only a new column is given the standard colour, so a reused one keeps its own.
                if (pColumn != nullptr)
                    pColumn->m_Color = GXColor::GetStandardColor(static_cast<EColor>(46));
            }
            if (pColumn == nullptr)
                return nullptr;
            (bReused ? vReusedIDs : vNewIDs).push_back(pColumn->GetID());
            if (!(bReused && bKeepNames))
            {
                pColumn->SetName(pLatest->GetUniqueDataObjectName(header.m_sLongName, pColumn->GetName()),
                                 true);
                pColumn->SetShortName(header.m_sShortName);
                // Time keeps the units used before unless automatic set-up is on. With old units
                // of min and a header in s, the column stays in min when it is off and gets s when
                // it is on.
                pColumn->m_sUnits = bTimeUnits && !sOldTimeUnits.empty() && !m_bAutoSetupLiveInterfaces
                                        ? sOldTimeUnits
                                        : header.m_sUnits;
            }
            return pColumn;
        };
        // The first existing primary column not yet taken.
        auto FirstFree = [&]() -> std::size_t
        {
            // The order of the data set decides which column is reused first, whatever kind it was
            // before.
            for (std::size_t i = 0; i < vExisting.size(); ++i)
                if (!vConsumed[i])
                    return i;
            return vExisting.size();
        };

        if (bTime)
        {
            if (GColumn* pTime = TakeColumn(
                    FirstFree(), GTimeUtils::GetTimeColumnHeader(pRecord->m_eTimeUnit), 8020, 8029, true))
            {
                SetPrimaryProperties(pTime, EPrimaryKind::kTime, pRecord->m_eTimeUnit, 0);
                if (m_bAutoSetupLiveInterfaces)
                    SetNumPlacesForTime();
            }
        }
        if (bRowIndex)
        {
            if (GColumn* pRow =
                    TakeColumn(FirstFree(), pRecord->m_SelectedEventColumnHeader, 8069, 8078, false))
                SetPrimaryProperties(pRow, EPrimaryKind::kRowIndex, pRecord->m_eTimeUnit, 0);
        }
        for (unsigned long i = 0; i < GCollectionRecord::kMaxEWEColumns; ++i)
        {
            if (!vEWE[i])
                continue;
            // An entry column takes its own place in the list rather than the first free one. If a
            // single time column existed and two entries are needed, entry 0 reuses that column,
            // and entry 1, finding no place 1, gets a new one. A place already taken above also
            // leads to a new column.
            const std::size_t nAt = i < vExisting.size() && !vConsumed[i] ? i : vExisting.size();
            // Read before the column is taken, because it looks at the column behind
            // m_EWEColumnIDs[i], and that ID is replaced below.
            const SColumnHeader header = GetEWEColumnHeader(i);
            if (GColumn* pEWE = TakeColumn(nAt, header, 8110, 8119, false))
            {
                m_EWEColumnIDs[i] = pEWE->GetID();
                SetPrimaryProperties(pEWE, EPrimaryKind::kEWE, pRecord->m_eTimeUnit, i);
            }
        }
        if (bWavelength)
        {
            const SColumnHeader header{
                QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_WAVELENGTH"),
                QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_WAVELENGTH_SHORT"),
                QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_WAVELENGTH_UNITS")};
            if (GColumn* pWavelength = TakeColumn(FirstFree(), header, 8158, 8167, false))
                SetPrimaryProperties(pWavelength, EPrimaryKind::kWavelength, pRecord->m_eTimeUnit, 0);
        }
        // Comes after every kind has had its pick, or a column still to be reused could be
        // deleted. The pointers of deleted columns stay in vExisting, so the list must not be used
        // after this loop.
        for (std::size_t i = 0; i < vExisting.size(); ++i)
            if (!vConsumed[i])
                DeleteObject(pLatest, vExisting[i]->GetID());

        GAcquisitionPages::Get().SetupGraphsForDropCounter(*this, &vPageIDs);
        // Done once the set of columns is final, so no handler is made while columns are still
        // being added or deleted.
        for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
            if (ZIDISource* pSource = GetSourceByID(nID, false))
                pSource->RUDCreateCollectHandler();
        // New and reused columns are announced separately: the first as added objects, the second
        // as changed options.
        GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNewIDs);
        GMessenger::AppMessage(GMsg::kOptionsChanged, &vReusedIDs);
        if (!vNewIDs.empty() || !vReusedIDs.empty())
            ReorderColumnsInTables();
        GApplicationServices& app = GApplicationServices::Get();
        for (uint64_t nID : vReusedIDs)
            app.RenewClientIDForObject(nID);
        app.SetModelChanged();
    }
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    // bArrange governs only the removal of empty pages; the two steps after it are carried out
    // either way.
    if (bArrange && pDocument != nullptr && pDocument->IsAutomaticEnabled())
        GMessenger::AppMessage(GMsg::kDeleteEmptyAutoCreated, &vPageIDs);
    GMessenger::AppMessage(GMsg::kDeleteAutoCreatedText, &vPageIDs);
    // Duplicates are removed first, so a page listed twice is asked to arrange itself once. The
    // request is posted, not sent directly as the messages above are.
    for (uint64_t nPageID : GUtils::GetUniqueIDs(vPageIDs))
        GMessenger::PostAsyncMessage(nPageID, GMsg::kAutoArrange, __FILE__, "HandlePrimaryColumns", 8233);
}
