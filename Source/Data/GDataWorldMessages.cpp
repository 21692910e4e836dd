/*
 * Turns messages sent to the world into calls on its methods, and creates, adds, shows and hides
 * data sets. Message reads pData according to the message, so sender and case must agree on its
 * type; what it doesn't handle goes on through PassTreeMessage. The AddNewDataSet overloads give a
 * set a unique name and append it to m_lChildren, and OnNewDataSet picks up its result from the
 * back of that list. Commands record their undo step before changing anything.
 */
#include "Data/GDataWorld.h"

#include "App/Services/GPreferences.h"
#include "App/Services/SDataBrowserState.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"

#include <istream>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

constexpr EPointProtectorStyle kDefaultXStyle = kPointProtectorOpenSquare;
constexpr EPointProtectorStyle kDefaultYStyle = kPointProtectorOpenCircle;
} // namespace

void GDataWorld::RecordUndoStep(const wchar_t* pLabelKey)
{
    // Takes a resource key, not the label itself; callers must call it ahead of their change.
    GApplicationServices::Get().RecordComboUndo(Text(pLabelKey), true, false);
}

int64_t GDataWorld::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kNewDataSet:
    {
        GDataSet* pSet = OnNewDataSet();
        Assert(pSet != nullptr, __func__, __LINE__);
        // The out pointer is optional, and it receives null if no set was produced.
        if (pData != nullptr)
            *static_cast<GDataSet**>(pData) = pSet;
        return 0;
    }
    case GMsg::kNewDataSetFromBrowser:
        OnNewDataSet();
        return 0;
    case GMsg::kHideDataSet:
    case GMsg::kShowDataSet:
        if (pData != nullptr)
            ShowOrHideDataSet(*static_cast<const cppstring*>(pData), eMessage == GMsg::kShowDataSet, true);
        return 0;
    case GMsg::kDeleteColumns:
    case GMsg::kDeleteFromDataBrowser:
        if (pData != nullptr)
            DeleteObjects(*static_cast<const std::vector<uint64_t>*>(pData), true);
        // DeleteObjects returns early when nothing can be deleted and then sends no update,
        // whereas this one is sent to the browser in either case.
        if (eMessage == GMsg::kDeleteColumns)
            GMessenger::DispatchMessage(kStdObjectTypeDataBrowser, GMsg::kUpdateDataBrowser, nullptr);
        return 0;
    case GMsg::kNewManualColumn:
        NewManualColumn(static_cast<const std::vector<uint64_t>*>(pData));
        return 0;
    case GMsg::kNewCalculatedColumn:
        NewCalculatedColumn();
        return 0;
    case GMsg::kEditColumn:
        // A missing ID is passed on as 0.
        EditColumn(pData != nullptr ? *static_cast<const uint64_t*>(pData) : 0);
        return 0;
    case GMsg::kEditColumns:
        EditColumns(static_cast<const std::vector<uint64_t>*>(pData));
        return 0;
    case GMsg::kSortDataSet:
        SortDataSet(static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kEditDataSet:
        EditDataSet(pData != nullptr ? *static_cast<const uint64_t*>(pData) : 0);
        return 0;
    case GMsg::kDeleteAllColumnData:
        HandleClearAllData();
        return 0;
    case GMsg::kCopyDataObjects:
        return DataObjectsToClipboard(static_cast<const std::vector<uint64_t>*>(pData));
    case GMsg::kPasteDataObjects:
    {
        cppstring sMarkup;
        // Without markup on the clipboard the result is -1 and nothing is changed.
        if (!OSDataObjectsMarkupFromClipboard(&sMarkup))
            return -1;
        DataObjectsFromTextMarkup(sMarkup, Text(L"IDSX_EDITPASTE"));
        return 0;
    }
    case GMsg::kExportText:
    case GMsg::kExportGIS:
    case GMsg::kExportCSV:
    {
        // The menu's commands choose a file first (the application object); a sender without a stream
        // gets nothing written.
        if (pData == nullptr)
        {
            GUtils::Trace(L"An export asked for without a stream to write it into; nothing was written",
                          __FILE__, __func__, __LINE__);
            return -1;
        }
        // A void pointer keeps no type, so the sender must have converted its stream to
        // std::wiostream* beforehand; the address of a base part can differ from that of the whole
        // object.
        return WriteExport(eMessage, static_cast<std::wiostream*>(pData)) ? 0 : -1;
    }
    default:
        return GDataSet::PassTreeMessage(*this, eMessage, pData);
    }
}

GDataSet* GDataWorld::OnNewDataSet()
{
    // The browser's state is taken before anything changes, so that it can be put back at the end
    // with the new set added.
    SDataBrowserState state;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &state);

    // The next run looks like the first normal data set, copied through its markup with one undo step.
    const GPreferences* pPrefs = GetAppPrefs();
    const std::vector<uint64_t> vNormal = GetAddColumnDataSetIDs();
    // Missing preferences count as the option being off, so the first normal set is copied. With
    // the option on, or with no normal set to copy, a default X and Y set is made instead.
    if ((pPrefs == nullptr || !pPrefs->m_bNewDataSetTemplate) && !vNormal.empty())
    {
        cppstring sMarkup;
        DataObjectsToTextMarkup({vNormal.front()}, &sMarkup);
        DataObjectsFromTextMarkup(sMarkup, Text(L"IDSX_NEWDATASET"));
    }
    else
    {
        RecordUndoStep(L"IDSX_NEWDATASET");
        NewDefaultDataSet();
    }

    auto* pSet = m_lChildren.empty() ? nullptr : dynamic_cast<GDataSet*>(m_lChildren.back());
    if (pSet != nullptr)
    {
        // A plain user data set, coloured and marked as the next run.
        pSet->m_bLatest = false;
        // NewDefaultDataSet marks its set as automatically created; a set the user asked for must
        // not keep that mark.
        pSet->m_bAutoCreated = false;
        pSet->SetVisible(true);
        const unsigned long nSets = static_cast<unsigned long>(m_lChildren.size());
        unsigned long nPosition = 0;
        for (const uint64_t nID : pSet->GetColumnIDs(true))
        {
            GColumn* pColumn = pSet->GetColumn(nID);
            // The copied markup can bring cells along, and the new set has to start empty.
            pColumn->DeleteCells(0, GColumn::kEndOfColumn);
            // Colours depend on the set's place and the column's: in a third set the calls use (2,
            // 0), (2, 1) and so on.
            pColumn->m_Color = GXColor::GetDefaultNewColumnColor(nSets - 1, nPosition++);
            pColumn->m_ePPStyle = GetDefaultNewPPStyle();
            pColumn->m_bUserEditable = true;
            pColumn->m_bUserCreated = true;
            // Calculated columns keep whatever protection they have.
            if (!pColumn->IsCalculatedColumn())
                pColumn->m_bProtected = false;
            pColumn->SetVisible(true);
        }
        // Added to the saved state before it is restored below, so the new set is listed as
        // expanded.
        state.m_vExpandedIDs.push_back(pSet->GetID());
        std::vector<uint64_t> vNew{pSet->GetID()};
        GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNew);
    }
    // The update comes before the restore, so the state is applied once the browser has been told
    // to take in the new set.
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &state);
    return pSet;
}

uint64_t GDataWorld::NewDefaultDataSet()
{
    GDataSet* pSet = AddNewDataSet();
    // A column that could not be added is skipped, and the set is still kept and returned.
    if (GColumn* pX = pSet->AddNewColumn(Text(L"IDSX_X")))
    {
        pX->SetShortName(Text(L"IDSX_SHORT_X"));
        pX->SetUnits(Text(L"IDSX_DEFAULT_UNITS"));
        pX->m_ePPStyle = kDefaultXStyle;
        pX->m_Color = GXColor::GetDefaultNewColumnColor(0, 0);
    }
    if (GColumn* pY = pSet->AddNewColumn(Text(L"IDSX_Y")))
    {
        pY->SetShortName(Text(L"IDSX_SHORT_Y"));
        pY->SetUnits(Text(L"IDSX_DEFAULT_UNITS"));
        pY->m_ePPStyle = kDefaultYStyle;
        pY->m_Color = GXColor::GetDefaultNewColumnColor(0, 1);
    }
    pSet->m_bAutoCreated = true;
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    return pSet->GetID();
}

uint64_t GDataWorld::NewEmptyDataSet()
{
    return AddNewDataSet()->GetID();
}

GDataSet* GDataWorld::AddNewDataSet()
{
    return AddNewDataSet(cppstring());
}

GDataSet* GDataWorld::AddNewDataSet(const cppstring& sName)
{
    auto* pSet = new GDataSet(this);
    // The name is made unique before the set joins the list, so it is compared with the others and
    // not with itself.
    pSet->SetName(GetUniqueDataSetName(sName));
    m_lChildren.push_back(pSet);
    return pSet;
}

GDataSet* GDataWorld::AddNewDataSet(GDataSet* pSet)
{
    Assert(pSet != nullptr, __func__, __LINE__);
    if (pSet == nullptr)
        return nullptr;
    pSet->SetName(GetUniqueDataSetName(pSet->GetName()));
    // The parent must be set here, because SortDataSet ignores a set whose parent is not this
    // world. The name may change on the way in if another set already has it.
    pSet->m_pParent = this;
    m_lChildren.push_back(pSet);
    return pSet;
}

GColumn* GDataWorld::AddNewColumn(const cppstring& sSetName, const cppstring& sColumnName)
{
    const cppstring sSeparator = Text(L"IDSX_SEPARATOR");
    // Qualified names are split at their first separator by DeleteDataObject. Were the separator
    // "|", set "A|B" with column "C" would be read as set "A" and object "B|C".
    Assert(!sSeparator.empty() && sSetName.find(sSeparator) == cppstring::npos &&
               sColumnName.find(sSeparator) == cppstring::npos,
           __func__, __LINE__);
    GDataSet* pSet = GetDataSet(sSetName);
    // An unknown set gives null; it is not created on demand.
    return pSet != nullptr ? pSet->AddNewColumn(sColumnName) : nullptr;
}

void GDataWorld::ShowOrHideDataSet(const cppstring& sName, bool bShow, bool bRecordUndo)
{
    GDataSet* pSet = GetDataSet(sName);
    if (pSet == nullptr)
        return;
    if (bRecordUndo)
        RecordUndoStep(bShow ? L"IDSX_SHOW_DATASET" : L"IDSX_HIDE_DATASET");
    pSet->SetVisible(bShow);
    bool bVisible = bShow;
    // The set's own flag doesn't stand for its columns, so the children are sent the same value.
    // The local must stay alive during the call, since its address is what is passed.
    pSet->MessageToAllChildren(GMsg::kSetVisible, &bVisible, false);
    UpdateDataSetVisibility(pSet->GetID());
}
