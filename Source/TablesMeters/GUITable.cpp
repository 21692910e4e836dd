/*
 * Keeps an ordered list of column IDs and shows it on a page as a table with headers, row numbers,
 * cells and scroll bars. The list also holds hidden columns; queries filter it down to the shown
 * ones, and the left column index counts shown columns only, while widths sit in a separate list
 * keyed by column ID. ResizeElementAreas sets the row height, row number width and areas that the
 * size, scroll and range methods read afterwards. Reading a document collects raw column IDs, and
 * ValidateObjectIDs must follow to drop bad ones and register the table as a listener. Message
 * routes edits, data changes and deletions to these methods.
 */
#include "TablesMeters/GUITable.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXStTextPen.h"
#include "Pages/SNonPageRefIDs.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <sstream>

namespace
{
// Gives null both for an ID that finds no object and for one that names something other than a
// column, so one null test covers both.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

void AssertTable(bool bCondition, const char* pFunction, int32_t nLine)
{
    // Callers still handle the failing case after this call, so it must not be taken as a guard
    // that ends the method.
    GUtils::AssertPreamble(bCondition, "Source/GUITable", pFunction, nLine, L"");
}

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

uint64_t IDOfName(const cppstring& sName)
{
    GDataWorld* pWorld = DataWorld();
    AssertTable(pWorld != nullptr, "AddColumn", 1905);
    // 0 means no column throughout this code; the name overloads pass it on to the ID overloads,
    // where AddColumn turns down an ID that finds no column.
    return pWorld != nullptr ? pWorld->GetChildID(sName) : 0;
}

double OnePixel(const GXDrawingContext* pContext)
{
    // Without a drawing context, as when areas are laid out off screen, one pixel counts as 1/72
    // of a logical unit, about 0.0139.
    return pContext != nullptr ? pContext->OSConvertSystemDistanceToLogicalDistance(1.0) : 1.0 / 72.0;
}

// The stream's own number form, whatever the user's.
std::wostringstream Numbers()
{
    std::wostringstream text;
    // A user locale with a decimal comma or digit grouping would write a width of 1.5 as "1,5",
    // which ProcessTag, reading with the classic locale, would cut to 1.
    text.imbue(std::locale::classic());
    return text;
}
} // namespace

GUITable::GUITable(GStdObject* pParent) : GUIObject(kStdObjectTypePageTable, pParent)
{
    // The options struct carries no justification, so it is set directly here, and ProcessTag sets
    // it again after reading a font.
    m_fontSpec.m_nJustification = 2;
    SetSGUITableDlgOptions(GetDefaultSGUITableDlgOptions());
    InitLocation();
    InitializeElementAreas();
    // Looks the area up with operator[], which creates a missing entry, and returns a reference so
    // that the caller can go on setting it up.
    const auto area = [this](const wchar_t* pKey) -> GXElementArea&
    {
        GXElementArea& a = m_ElementAreas[pKey];
        a.m_eAction = kActionHandledByElement;
        return a;
    };
    area(L"GXE_TableDataSetNames").m_sTooltip =
        QBXResourceStrings::StringValueForKey(L"IDSX_TABLE_DATASETNAME");
    area(L"GXE_TableUpperLeftDeselectRectangle");
    GXElementArea& names = area(L"GXE_TableColumnNames");
    names.m_eCursorType = ECursorType(53);
    names.AddDragDestinationType(kDataTypeDataObjects);
    names.m_bControl = true;
    area(L"GXE_TableRowNumbers").m_sTooltip = QBXResourceStrings::StringValueForKey(L"IDSX_TABLE_ROWNUMBER");
    GXElementArea& cells = area(L"GXE_TableCells");
    cells.m_eCursorType = ECursorType(20);
    cells.m_bControl = true;
    for (const wchar_t* pKey : {L"GXE_TableVerticalScrollbar", L"GXE_TableHorizontalScrollbar"})
    {
        GXElementArea& bar = area(pKey);
        bar.m_nPriority = 1;
        bar.m_bMultipleClicks = false;
    }
    SetStartIndex(0);
    Refresh();
    // Raised at the end, so the options, location and first refresh above run before this table
    // counts itself as enabled for broadcasts.
    ++m_nBroadcastEnabled;
    // Ticks arrive in Message as kTableAutoScroll.
    m_AutoScrollTimer.Initialize(10, this, GMsg::kTableAutoScroll, nullptr);
    // The window background has no colour of its own here.
    m_backgroundColor = GXColor::GetStandardColor(kColorLightGray);
}

GUITable::~GUITable()
{
    // The timer holds this object as its target, so it is stopped before the rest is torn down; a
    // later tick would reach a destroyed table.
    m_AutoScrollTimer.OSStopTimer();
    Deactivate(true);
}

// ---- Options

namespace
{
// Every flag set, the font's settings filled in.
SGUITableDlgOptions OptionsWithFont(const GFontSpec& font, bool bBlackAndWhite, bool bAddNewData)
{
    // The "Known" flags are not touched below, so callers that want all settings applied rely on
    // the struct's own default values for them.
    SGUITableDlgOptions options;
    options.m_sFontName = font.m_sFontName;
    options.m_nFontSize = font.m_nFontSize;
    options.m_bBold = font.m_Styles.m_bBold;
    options.m_bItalic = font.m_Styles.m_bItalic;
    options.m_bColumnsBlackAndWhite = bBlackAndWhite;
    options.m_bAddNewData = bAddNewData;
    return options;
}
} // namespace

SGUITableDlgOptions GUITable::GetDefaultSGUITableDlgOptions()
{
    GFontSpec font;
    GDrawing::SetFontFromDefaultFontSpec(&font, true);
    // By default columns are drawn in colour (false) and new data objects are added by themselves
    // (true).
    return OptionsWithFont(font, false, true);
}

SGUITableDlgOptions GUITable::GetSGUITableDlgOptions() const
{
    SGUITableDlgOptions options = OptionsWithFont(m_fontSpec, m_bDisplayBlackAndWhite, m_bAddNewData);
    // The full list is handed out, hidden columns included, so passing the result to
    // SetSGUITableDlgOptions loses none of them.
    options.m_vDataIDs = m_vColumnIDs;
    return options;
}

// Each setting is applied only when its "Known" flag is set, so a caller can change one option and
// leave the rest alone. The begin and end calls bracket all the changes, and there is no early
// return between them.
void GUITable::SetSGUITableDlgOptions(const SGUITableDlgOptions& o)
{
    BeginSettingOptions();
    if (o.m_bDataIDsKnown)
        SetColumnIDList(o.m_vDataIDs, true);
    if (o.m_bFontNameKnown)
        m_fontSpec.SetFontName(o.m_sFontName);
    // A size below 1 never reaches the font: the dialog refuses it and a file keeps the default.
    if (o.m_bFontSizeKnown && o.m_nFontSize > 0)
    {
        const int32_t nOld = m_fontSpec.m_nFontSize;
        m_fontSpec.m_nFontSize = o.m_nFontSize;
        // Only a larger font can change the bounds, and only to enlarge them; going back to a
        // smaller font leaves the table at its size.
        if (o.m_nFontSize > nOld)
        {
            double fScale = 1.0;
            if (const GPreferences* pPrefs = GetAppPrefs())
                fScale = pPrefs->GetFontSizeScaleFactor(false);
            const double h = GXDrawing::OSGetCellHeightForFontSize(o.m_nFontSize, nullptr) * fScale;
            // Four rows are the least that shows anything: three for the headers, as
            // ResizeElementAreas lays them out, and one of data. With h at 0.25 they need 1.0 and
            // the floor of 2.0 wins; with h at 0.6 the result is 2.4.
            const double fMinHeight = std::max(4 * h, 2.0);
            const double fMinWidth = std::max(2 * kStdTimeOfDayColumnWidth * h, 1.5);
            // Just the right and bottom edges move, so the table grows in place with its top left
            // corner fixed.
            GRealRect bounds = GetXBounds();
            bool bChanged = false;
            if (bounds.right < bounds.left + fMinWidth)
            {
                bounds.right = bounds.left + fMinWidth;
                bChanged = true;
            }
            if (bounds.bottom < bounds.top + fMinHeight)
            {
                bounds.bottom = bounds.top + fMinHeight;
                bChanged = true;
            }
            if (bChanged)
                Reposition(bounds, true);
        }
    }
    else if (o.m_bFontSizeKnown)
        GUtils::Trace(L"A table keeps its font size instead of a size below 1", "Source/GUITable",
                      "SetSGUITableDlgOptions", 1023);
    if (o.m_bBoldKnown)
        m_fontSpec.m_Styles.m_bBold = o.m_bBold;
    if (o.m_bItalicKnown)
        m_fontSpec.m_Styles.m_bItalic = o.m_bItalic;
    if (o.m_bBlackAndWhiteKnown)
        m_bDisplayBlackAndWhite = o.m_bColumnsBlackAndWhite;
    if (o.m_bAddNewDataKnown)
        m_bAddNewData = o.m_bAddNewData;
    EndSettingOptions();
}

// Returns 0 to accept the options and 1 to refuse them. An empty column list is a question the
// user can answer with yes, while a font size of 0 or less is refused outright.
int32_t GUITable::ValidateTableDlgOptions(const SGUITableDlgOptions& options)
{
    if (options.m_bDataIDsKnown && options.m_vDataIDs.empty() &&
        !GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_NO_COLUMNS_TO_DISPLAY")))
        return 1;
    if (options.m_bFontSizeKnown && options.m_nFontSize <= 0)
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_TABLE_FONT_SIZE_INVALID"));
        return 1;
    }
    return 0;
}

void GUITable::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pOther = dynamic_cast<GUITable*>(pObject);
    AssertTable(pOther != nullptr, "CopyFromMostRecentlyCreated", 147);
    if (pOther == nullptr)
        return;
    // Options go first because a larger font may already widen this table; the width comparison
    // below must see the bounds that result.
    SetSGUITableDlgOptions(pOther->GetSGUITableDlgOptions());
    const double fWidth = pOther->GetXBounds().Width();
    // The width is taken over only when it is larger: a source 4.0 wide widens a table of 3.0, but
    // a source of 2.0 leaves it at 3.0.
    if (fWidth > GetXBounds().Width())
    {
        GRealRect bounds = GetXBounds();
        bounds.right = bounds.left + fWidth;
        SetXBounds(bounds);
    }
}

// ---- The column list

void GUITable::RegisterAt(uint64_t nColumnID)
{
    GColumn* pColumn = ColumnOf(nColumnID);
    if (pColumn == nullptr)
        return;
    pColumn->RegisterListener(GetID());
    // The registration with the parent is separate from the column's. RemoveColumn and
    // SetColumnIDList drop only the column's, since other listed columns may share the parent.
    if (GStdObject* pSet = pColumn->GetParent())
        pSet->RegisterListener(GetID());
}

// Adds a column or moves a listed one, so an ID does not appear twice through this method. With
// nBeforeID 0 it goes to the end. Returns false when nothing would change: for {5, 7, 9}, putting
// 5 before 7 is refused, while putting 9 before 7 gives {5, 9, 7}.
bool GUITable::AddColumn(uint64_t nColumnID, uint64_t nBeforeID, bool bRegister)
{
    if (ColumnOf(nColumnID) == nullptr)
        return false;
    // GetPreviousColumnID asserts that the list is not empty, so the checks for a move without
    // effect are made only when there are columns.
    if (!m_vColumnIDs.empty())
    {
        if (nBeforeID != 0 && (nColumnID == nBeforeID || GetPreviousColumnID(nBeforeID) == nColumnID))
            return false;
        // This compares with the last shown column, so moving that one to the end counts as no
        // change even when hidden columns follow it in the list.
        if (nBeforeID == 0 && (nColumnID == 0 || nColumnID == GetLastColumnID()))
            return false;
    }
    const auto it = std::find(m_vColumnIDs.begin(), m_vColumnIDs.end(), nColumnID);
    if (it != m_vColumnIDs.end())
        m_vColumnIDs.erase(it);
    // The insertion point is looked up after the erase, because erasing invalidates iterators from
    // there on. Moving 5 before 9 in {5, 7, 9} first leaves {7, 9}, then gives {7, 5, 9}. A
    // nBeforeID that is not listed yields the end, so the column is appended.
    const auto at =
        nBeforeID == 0 ? m_vColumnIDs.end() : std::find(m_vColumnIDs.begin(), m_vColumnIDs.end(), nBeforeID);
    m_vColumnIDs.insert(at, nColumnID);
    if (bRegister)
        RegisterAt(nColumnID);
    return true;
}

bool GUITable::AddColumn(const cppstring& sName, uint64_t nBeforeID, bool bRegister)
{
    return AddColumn(IDOfName(sName), nBeforeID, bRegister);
}

bool GUITable::AddDataSet(uint64_t nDataSetID, uint64_t nBeforeID)
{
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return false;
    bool bChanged = false;
    // AddColumn stands first in the expression so that it runs for each column; with the flag
    // first, the short circuit would stop adding after the first success. Inserting each one
    // before the same nBeforeID keeps the data set's own column order.
    for (uint64_t nID : pWorld->GetColumnsInDataSet(nDataSetID))
        bChanged = AddColumn(nID, nBeforeID, true) || bChanged;
    return bChanged;
}

bool GUITable::AddDataSet(const cppstring& sName, uint64_t nBeforeID)
{
    return AddDataSet(IDOfName(sName), nBeforeID);
}

void GUITable::AddAllDataSets()
{
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return;
    for (GStdObject* pChild : pWorld->GetChildPtrList())
    {
        const auto* pSet = dynamic_cast<const GDataSet*>(pChild);
        // Only data sets shown in the data browser are taken; each goes to the end, so the table
        // follows the order of the data world's children.
        if (pSet != nullptr && pSet->m_bShownInDataBrowser)
            AddDataSet(pSet->GetID(), 0);
    }
}

// Takes the column off the list but leaves its entry in m_vColumnOptions, so a column that is
// added again gets its former width back.
bool GUITable::RemoveColumn(uint64_t nColumnID)
{
    const auto it = std::find(m_vColumnIDs.begin(), m_vColumnIDs.end(), nColumnID);
    if (it == m_vColumnIDs.end())
        return false;
    m_vColumnIDs.erase(it);
    // The column object may already be gone when this is called for a deletion, hence the null
    // test; the list entry is removed either way.
    if (GStdObject* pColumn = GetStdObjectPtr(nColumnID))
        pColumn->RemoveListener(GetID());
    const bool bSelected =
        std::any_of(m_vSelection.begin(), m_vSelection.end(),
                    [nColumnID](const SColumnSelection& s) { return s.m_nColumnID == nColumnID; });
    // One selected column among those removed drops the whole selection, including the ranges in
    // other columns.
    if (bSelected)
    {
        m_bSelectionValid = false;
        m_vSelection.clear();
    }
    return true;
}

bool GUITable::RemoveColumn(const cppstring& sName)
{
    return RemoveColumn(IDOfName(sName));
}

bool GUITable::RemoveDataSet(uint64_t nDataSetID)
{
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return false;
    bool bRemoved = false;
    // As in AddDataSet, the call comes before the flag so that the short circuit cannot skip the
    // remaining columns.
    for (uint64_t nID : pWorld->GetColumnsInDataSet(nDataSetID))
        bRemoved = RemoveColumn(nID) || bRemoved;
    return bRemoved;
}

bool GUITable::RemoveDataSet(const cppstring& sName)
{
    return RemoveDataSet(IDOfName(sName));
}

void GUITable::SetColumnIDList(const std::vector<uint64_t>& vColumnIDs, bool bRegister)
{
    // The old registrations go before the new ones are made. For a column in both lists, the
    // reverse order would remove the registration just added.
    for (uint64_t nID : m_vColumnIDs)
    {
        if (GStdObject* pColumn = GetStdObjectPtr(nID))
            pColumn->RemoveListener(GetID());
    }
    m_vColumnIDs = vColumnIDs;
    if (bRegister)
    {
        for (uint64_t nID : m_vColumnIDs)
        {
            GStdObject* pObject = GetStdObjectPtr(nID);
            // An ID that finds no object stays in the list without a registration; the queries for
            // shown columns pass over it.
            if (pObject == nullptr)
                continue;
            pObject->RegisterListener(GetID());
            if (GStdObject* pParent = pObject->GetParent())
                pParent->RegisterListener(GetID());
        }
    }
}

// Puts the listed columns among vIDs at the front in the given order and ignores the others.
// nBefore is the insertion point and moves on after each one. With {1, 2, 3, 4} and a request for
// {3, 1}, 3 goes before 1, then 1 is already in place and the point moves to 2, giving {3, 1, 2,
// 4}.
void GUITable::MoveColumnsToFront(const std::vector<uint64_t>& vIDs)
{
    if (m_vColumnIDs.empty())
        return;
    uint64_t nBefore = m_vColumnIDs.front();
    for (uint64_t nID : vIDs)
    {
        if (!TableUsesColumn(nID) || nID == nBefore)
        {
            // The column already stands where it belongs, so only the insertion point moves. Past
            // the last column it becomes 0, which AddColumn takes as the end.
            if (nID == nBefore)
                nBefore = GetNextColumnID(nID);
            continue;
        }
        AddColumn(nID, nBefore, true);
        nBefore = GetNextColumnID(nID);
    }
    Refresh();
}

void GUITable::ChangeOldIDToNewID(const SStdIDPair* pPair)
{
    // An old ID of 0 names no column, so such a pair changes nothing.
    if (pPair == nullptr || pPair->m_nOldID == 0)
        return;
    std::replace(m_vColumnIDs.begin(), m_vColumnIDs.end(), pPair->m_nOldID, pPair->m_nNewID);
    // The width goes with the column: a renumbered column keeps the width the user gave it.
    for (STableColumnOptions& option : m_vColumnOptions)
    {
        if (option.m_nColumnID == pPair->m_nOldID)
            option.m_nColumnID = pPair->m_nNewID;
    }
}

// The left index is corrected while the ID is still listed, because its position cannot be found
// after RemoveColumn. With shown columns {5, 7, 9} and 9 leftmost at index 2, deleting 5 lowers
// the index to 1, and 9 stays leftmost.
void GUITable::DependentObjectDeleted(uint64_t nID)
{
    Deactivate(true);
    if (m_nLeftColumnIndex != 0 && m_nLeftColumnIndex >= GetColumnIndexByOldID(nID))
        --m_nLeftColumnIndex;
    RemoveColumn(nID);
    Refresh();
}

bool GUITable::AddDataObjects(const std::vector<uint64_t>& vIDs, uint64_t nBeforeID)
{
    const std::vector<uint64_t> vExpanded = GUtils::ResolveIDVector(&vIDs);
    for (uint64_t nID : vExpanded)
    {
        // Starts afresh for each ID, so that columns of different data sets each find the place
        // beside their own set.
        uint64_t nInsertBefore = nBeforeID;
        const GColumn* pColumn = ColumnOf(nID);
        if (nInsertBefore == 0 && pColumn != nullptr)
        {
            // After the last column of the same data set.
            const auto it =
                std::find_if(m_vColumnIDs.rbegin(), m_vColumnIDs.rend(),
                             [pColumn](uint64_t nListed)
                             {
                                 const GColumn* pListed = ColumnOf(nListed);
                                 return pListed != nullptr && pListed->GetParent() == pColumn->GetParent();
                             });
            // The search runs backwards, so std::prev of the reverse iterator is the next column
            // in list order. With 1 and 2 from set A and 3 from set B, a new column 4 of A finds
            // 2, takes 3 as the one to insert before, and gives {1, 2, 4, 3}. If the match is the
            // last column, 0 stays and the new one is appended.
            if (it != m_vColumnIDs.rend() && it != m_vColumnIDs.rbegin())
                nInsertBefore = *std::prev(it);
        }
        AddColumn(nID, nInsertBefore, true);
    }
    if (!vExpanded.empty())
        EnsureColumnIsVisible(vExpanded.front());
    // True means that the IDs resolved to something, not that the list changed; AddColumn's
    // results are not looked at.
    return !vExpanded.empty();
}

void GUITable::AddNewDataWorldData(const std::vector<uint64_t>& vNewIDs)
{
    std::vector<uint64_t> vTaken;
    for (uint64_t nID : vNewIDs)
    {
        const GStdObject* pObject = GetStdObjectPtr(nID);
        const auto* pSet = dynamic_cast<const GDataSet*>(pObject);
        const auto* pColumn = dynamic_cast<const GColumn*>(pObject);
        // A data set counts when the data browser shows it. A column must belong to a data set and
        // also be marked for adding to tables, so columns with another kind of parent are left
        // out.
        if ((pSet != nullptr && pSet->m_bShownInDataBrowser) ||
            (pColumn != nullptr && dynamic_cast<const GDataSet*>(pColumn->GetParent()) != nullptr &&
             pColumn->m_bAutoAddToTables))
            vTaken.push_back(nID);
    }
    if (vTaken.empty())
        return;
    AddDataObjects(vTaken, 0);
    Refresh();
}

// ---- Queries

std::vector<uint64_t> GUITable::GetDataSetIDVector() const
{
    // Each data set appears once, in the order in which its first column is listed. Hidden columns
    // count too, so a set stays in use while all of its columns are hidden.
    std::vector<uint64_t> vSets;
    for (uint64_t nID : m_vColumnIDs)
    {
        const GColumn* pColumn = ColumnOf(nID);
        if (pColumn == nullptr || pColumn->GetParent() == nullptr)
            continue;
        const uint64_t nSet = pColumn->GetParent()->GetID();
        if (std::find(vSets.begin(), vSets.end(), nSet) == vSets.end())
            vSets.push_back(nSet);
    }
    return vSets;
}

bool GUITable::TableUsesDataSet(uint64_t nDataSetID) const
{
    const std::vector<uint64_t> vSets = GetDataSetIDVector();
    return std::find(vSets.begin(), vSets.end(), nDataSetID) != vSets.end();
}

bool GUITable::TableUsesColumn(uint64_t nColumnID) const
{
    return std::find(m_vColumnIDs.begin(), m_vColumnIDs.end(), nColumnID) != m_vColumnIDs.end();
}

// "Visible" means listed and not hidden; a column scrolled out of view still gives true.
bool GUITable::IsColumnVisibleInTable(uint64_t nColumnID) const
{
    const GColumn* pColumn = ColumnOf(nColumnID);
    return pColumn != nullptr && TableUsesColumn(nColumnID) && pColumn->IsVisible();
}

std::vector<cppstring> GUITable::GetColumnNameVector() const
{
    std::vector<cppstring> vNames;
    for (uint64_t nID : m_vColumnIDs)
    {
        if (const GColumn* pColumn = ColumnOf(nID); pColumn != nullptr && !pColumn->GetName().empty())
            vNames.push_back(pColumn->GetName());
    }
    return vNames;
}

std::vector<cppstring> GUITable::GetDataSetNameVector() const
{
    std::vector<cppstring> vNames;
    for (uint64_t nID : GetDataSetIDVector())
    {
        if (const auto* pSet = dynamic_cast<const GDataSet*>(GetStdObjectPtr(nID));
            pSet != nullptr && !pSet->GetName().empty())
            vNames.push_back(pSet->GetName());
    }
    return vNames;
}

// Counts the shown columns ahead of nID. The ID is compared before any lookup, so this works for a
// column that is hidden or already destroyed, where GetColumnIndexByID finds nothing. An unlisted
// ID gives the number of shown columns, which a valid left index does not reach.
uint64_t GUITable::GetColumnIndexByOldID(uint64_t nID) const
{
    uint64_t nVisible = 0;
    for (uint64_t nListed : m_vColumnIDs)
    {
        if (nListed == nID)
            return nVisible;
        if (const GColumn* pColumn = ColumnOf(nListed); pColumn != nullptr && pColumn->IsVisible())
            ++nVisible;
    }
    return nVisible;
}

std::vector<uint64_t> GUITable::GetNonHiddenColumnIDVector() const
{
    std::vector<uint64_t> vShown;
    for (uint64_t nID : m_vColumnIDs)
    {
        if (const GColumn* pColumn = ColumnOf(nID); pColumn != nullptr && pColumn->IsVisible())
            vShown.push_back(nID);
    }
    return vShown;
}

uint64_t GUITable::GetFirstColumnID() const
{
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    return vShown.empty() ? 0 : vShown.front();
}

uint64_t GUITable::GetLastColumnID() const
{
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    return vShown.empty() ? 0 : vShown.back();
}

uint64_t GUITable::GetColumnIDByIndex(uint64_t nIndex) const
{
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    // An index past the end gives 0, so callers need no range check of their own.
    return nIndex < vShown.size() ? vShown[nIndex] : 0;
}

uint64_t GUITable::GetColumnIndexByID(uint64_t nID) const
{
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    const auto it = std::find(vShown.begin(), vShown.end(), nID);
    // All bits set means the column is not shown; index 0 is a valid answer and cannot serve for
    // that.
    return it == vShown.end() ? ~uint64_t(0) : static_cast<uint64_t>(it - vShown.begin());
}

uint64_t GUITable::GetMaxRow() const
{
    // At least 1, even without columns, because callers subtract 1 from the unsigned result and 0
    // would wrap to a huge row.
    uint64_t nMax = 1;
    // No null test is needed, since the vector holds only IDs that ColumnOf has just resolved.
    for (uint64_t nID : GetNonHiddenColumnIDVector())
        nMax = std::max<uint64_t>(nMax, ColumnOf(nID)->GetNumCells());
    return nMax;
}

// Returns nID itself when it is first or not listed, unlike GetNextColumnID, which returns 0 after
// the last column. In {5, 7}, the one before 5 is 5 and the one after 7 is 0.
uint64_t GUITable::GetPreviousColumnID(uint64_t nID) const
{
    AssertTable(!m_vColumnIDs.empty(), "GetPreviousColumnID", 2448);
    const auto it = std::find(m_vColumnIDs.begin(), m_vColumnIDs.end(), nID);
    return it == m_vColumnIDs.end() || it == m_vColumnIDs.begin() ? nID : *std::prev(it);
}

uint64_t GUITable::GetNextColumnID(uint64_t nID) const
{
    AssertTable(!m_vColumnIDs.empty(), "GetNextColumnID", 2423);
    const auto it = std::find(m_vColumnIDs.begin(), m_vColumnIDs.end(), nID);
    if (it == m_vColumnIDs.end())
        return nID;
    // 0 at the end fits AddColumn, where a nBeforeID of 0 means append.
    return std::next(it) == m_vColumnIDs.end() ? 0 : *std::next(it);
}

// The first match in list order decides. The result is true when only nFirst is listed, or when
// both IDs are the same listed column, and false when neither is listed.
bool GUITable::IsFirstIDBeforeSecondID(uint64_t nFirst, uint64_t nSecond) const
{
    for (uint64_t nID : m_vColumnIDs)
    {
        if (nID == nFirst)
            return true;
        if (nID == nSecond)
            return false;
    }
    return false;
}

// ---- Widths

double GUITable::GetColumnWidth(uint64_t nColumnID) const
{
    // A stored width wins over the defaults, and no column object is needed for it. The defaults
    // further down cover unknown IDs too.
    for (const STableColumnOptions& option : m_vColumnOptions)
    {
        if (option.m_nColumnID == nColumnID)
            return option.m_fWidth;
    }
    const GColumn* pColumn = ColumnOf(nColumnID);
    if (pColumn != nullptr && pColumn->IsTimeOfDayDataType() &&
        pColumn->m_eDataType == kColumnDataTypeDateAndTime)
        return kStdTimeOfDayColumnWidth;
    return kStdColumnWidth;
}

void GUITable::SetColumnWidth(uint64_t nColumnID, double fWidth)
{
    // Updates the existing entry if there is one, which keeps a single width per column;
    // GetColumnWidth reads just the first match.
    for (STableColumnOptions& option : m_vColumnOptions)
    {
        if (option.m_nColumnID == nColumnID)
        {
            option.m_fWidth = fWidth;
            return;
        }
    }
    m_vColumnOptions.push_back({nColumnID, fWidth});
}

void GUITable::RemoveColumnOption(uint64_t nColumnID)
{
    std::erase_if(m_vColumnOptions,
                  [nColumnID](const STableColumnOptions& o) { return o.m_nColumnID == nColumnID; });
}

double GUITable::GetColumnWidthSum(const std::vector<uint64_t>& vIDs) const
{
    double fSum = 0.0;
    for (uint64_t nID : vIDs)
        fSum += GetColumnWidth(nID);
    return fSum;
}

void GUITable::ResizeInternalObjects(const GRealRect& oldBounds, const GRealRect& newBounds)
{
    GUIObject::ResizeInternalObjects(oldBounds, newBounds);
    const double fOldWidth = oldBounds.Width();
    // An old width of 0 would mean dividing by zero; a scale of 1 makes the correction term 0 and
    // leaves the widths as they are.
    const double s = fOldWidth == 0 ? 1.0 : newBounds.Width() / fOldWidth;
    const double d = GDrawing::ConvertClientDimensionToReal(63, false);
    // The correction is shared equally by all listed columns, hidden ones included. With s = 2, d
    // = 0.5 and two columns, a width of 1.0 becomes 2.0 - 0.25 = 1.75. For an empty list n is 0,
    // but then the loop never divides by it.
    const auto n = static_cast<double>(m_vColumnIDs.size());
    // Storing the result gives each column an explicit width, so the default widths no longer
    // apply to it after the first resize.
    for (uint64_t nID : m_vColumnIDs)
        SetColumnWidth(nID, GetColumnWidth(nID) * s - (s * d - d) / n);
}

// ---- Layout

GUITable::Size GUITable::RecalculateBestSize()
{
    // Row height and row number width come from the last ResizeElementAreas, so the result fits
    // the font used there. With h at 0.2 and 10 rows, the height is 0.8 + 2.0 = 2.8 before the
    // addition below.
    const double h = m_fRowHeight;
    const double fWidth = GetColumnWidthSum(GetNonHiddenColumnIDVector()) + m_fRowNumberWidth + 0.15;
    double fHeight = 4 * h + static_cast<double>(GetMaxRow()) * h;
    if (GDrawing::gPixelMonitorRect.bottom < 601 && m_fontSpec.m_nFontSize < 12)
        fHeight += 0.12;
    m_bestSize = {fWidth, fHeight};
    return m_bestSize;
}

// Lays out everything in units of the row height: data set names take one row, column names two,
// and the cells start below them. With h at 0.2 and the top at 0, these begin at 0, 0.2 and 0.6.
void GUITable::ResizeElementAreas(GXDrawingContext* pContext)
{
    GUIObject::ResizeElementAreas(pContext);
    GFontSpec font = GetFontSpec(nullptr);
    if (const GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    // Measured with the font after the preferences have resized it, so the rows fit the text as it
    // is drawn.
    const double h = GXDrawing::OSGetCellHeightForFontSize(font.m_nFontSize, &font);
    m_fRowHeight = h;
    const GRealRect I = GetXInteriorBounds();
    const double p = OnePixel(pContext);
    const bool bPrinting = pContext != nullptr && pContext->IsPrinting();
    const double fBar = kHorizontalScrollBarHeight;
    // Paper shows no bars: their areas are empty and their controls go until the next screen layout.
    const auto PlaceBar =
        [&](GXScrollBar& bar, const wchar_t* pKey, int nID, bool bVertical, const GRealRect& rect)
    {
        m_ElementAreas[pKey].m_Rect = bPrinting ? GRealRect() : rect;
        if (bPrinting)
        {
            bar.OSDestroy();
            return;
        }
        // A bar without a delegate does not exist yet, or was destroyed for printing; it is
        // created here once and only moved on later layouts.
        if (bar.GetDelegate() == nullptr)
            bar.OSCreate(this, nID, bVertical);
        // Without a drawing context the bar exists but keeps its previous bounds until a layout
        // comes with one.
        if (pContext != nullptr)
            bar.OSSetBounds(pContext, rect);
    };
    PlaceBar(m_VerticalScrollBar, L"GXE_TableVerticalScrollbar", kVerticalScrollBarID, true,
             GRealRect(I.right - kVerticalScrollBarWidth, I.top + 3 * h + p, I.right - p, I.bottom - fBar));
    // A font of no height would otherwise mean dividing by zero.
    const auto nRows = h > 0 ? static_cast<uint64_t>(I.Height() / h) : 0;
    double fWidest = 0.0;
    GXStTextPen pen(pContext, &font);
    // The column must fit the first and the last row label in view. The fixed "3333" sets a least
    // width of four digits, so the cells do not shift sideways while scrolling from row 9 to 10 or
    // 99 to 100.
    for (const cppstring& sText : {cppstring(std::to_wstring(m_nStartIndex + 1)),
                                   cppstring(std::to_wstring(m_nStartIndex + nRows - 2)), cppstring(L"3333")})
        fWidest = std::max(fWidest, pen.OSGetDrawAtPointExtent(sText).x);
    const double w = fWidest + 0.05;
    m_fRowNumberWidth = w;
    m_ElementAreas[L"GXE_TableUpperLeftDeselectRectangle"].m_Rect =
        GRealRect(I.left, I.top, I.left + w, I.top + 3 * h);
    // The row numbers reach down beside the horizontal bar, which the displayed rows leave out.
    m_ElementAreas[L"GXE_TableRowNumbers"].m_Rect =
        GRealRect(I.left, I.top + 3 * h - p, I.left + w, I.bottom - p);
    m_ElementAreas[L"GXE_TableDataSetNames"].m_Rect = GRealRect(I.left + w, I.top, I.right, I.top + h);
    m_ElementAreas[L"GXE_TableColumnNames"].m_Rect = GRealRect(I.left + w, I.top + h, I.right, I.top + 3 * h);
    m_ElementAreas[L"GXE_TableCells"].m_Rect =
        GRealRect(I.left + w, I.top + 3 * h, I.right - kVerticalScrollBarWidth - 2 * p, I.bottom - fBar - p);
    PlaceBar(m_HorizontalScrollBar, L"GXE_TableHorizontalScrollbar", kHorizontalScrollBarID, false,
             GRealRect(I.left + w, I.bottom - fBar, I.right - kVerticalScrollBarWidth, I.bottom));
    // Comes last because the scroll ranges depend on the cell area and the bars set up above.
    UpdateScrollRanges();
}

void GUITable::UpdateScrollRanges()
{
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    if (m_HorizontalScrollBar.GetDelegate() != nullptr)
    {
        const auto nShown = static_cast<unsigned long>(vShown.size());
        // Positions are indexes of shown columns, not distances. The test for 0 keeps the unsigned
        // subtraction from wrapping when no column is shown.
        m_HorizontalScrollBar.OSSetScrollRange(0, nShown > 0 ? nShown - 1 : 0, 1);
        m_HorizontalScrollBar.OSSetScrollPosition(static_cast<unsigned long>(m_nLeftColumnIndex));
        // The bar stays enabled while the table is scrolled, even if all columns would fit;
        // otherwise the user could not get back to the first column. The vertical bar follows the
        // same rule.
        m_HorizontalScrollBar.OSEnable(m_nLeftColumnIndex != 0 ||
                                       GetColumnWidthSum(vShown) > GetCellDisplayWidth());
    }
    if (m_VerticalScrollBar.GetDelegate() != nullptr)
    {
        const uint64_t nMax = GetMaxRow();
        const uint64_t nShownRows = GetNumDisplayedRows();
        m_VerticalScrollBar.OSEnable(m_nStartIndex != 0 || (nMax > nShownRows && nShownRows != 0));
        // Keeps the page within the range but at least 1. With 20 rows in view, 100 rows of data
        // give a page of 20, 10 rows give 9, and a single row gives 1.
        const uint64_t nPage = nShownRows > nMax - 1 ? std::max<uint64_t>(nMax - 1, 1) : nShownRows;
        m_VerticalScrollBar.OSSetScrollRange(0, static_cast<unsigned long>(nMax - 1),
                                             static_cast<unsigned long>(nPage));
        m_VerticalScrollBar.OSSetScrollPosition(static_cast<unsigned long>(m_nStartIndex));
    }
}

double GUITable::GetCellDisplayWidth() const
{
    const auto it = m_ElementAreas.find(L"GXE_TableCells");
    return it != m_ElementAreas.end() ? it->second.m_Rect.Width() : 0.0;
}

// Gives the first and last index among the shown columns. Both stay at all bits set when no column
// is shown, so callers must test for that before using them.
void GUITable::GetVisibleIndexRange(uint64_t* pFirst, uint64_t* pLast) const
{
    AssertTable(pFirst != nullptr && pLast != nullptr, "GetVisibleIndexRange", __LINE__);
    if (pFirst == nullptr || pLast == nullptr)
        return;
    *pFirst = ~uint64_t(0);
    *pLast = ~uint64_t(0);
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    if (vShown.empty())
        return;
    // Without a horizontal scroll bar every column counts as shown.
    if (m_HorizontalScrollBar.GetDelegate() == nullptr)
    {
        *pFirst = 0;
        *pLast = vShown.size() - 1;
        return;
    }
    // Clamped, because the left index may lie past the end once columns have been hidden or
    // removed.
    const uint64_t nFirst = std::min<uint64_t>(m_nLeftColumnIndex, vShown.size() - 1);
    const double fRoom = GetCellDisplayWidth();
    double x = 0.0;
    uint64_t nLast = nFirst;
    for (uint64_t i = nFirst; i < vShown.size(); ++i)
    {
        x += GetColumnWidth(vShown[i]);
        // A column that is cut off at the right does not count, but the first one always does,
        // however wide it is. Three columns of 1.0 in a room of 2.5 give the indexes 0 to 1.
        if (x > fRoom && i > nFirst)
            break;
        nLast = i;
    }
    *pFirst = nFirst;
    *pLast = nLast;
}

std::vector<uint64_t> GUITable::GetDisplayedColumns() const
{
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    std::vector<uint64_t> vDisplayed;
    const double fRoom = GetCellDisplayWidth();
    double x = 0.0;
    // The room is tested before a column is added, so one that is cut off at the right is
    // included, unlike in GetVisibleIndexRange. Three columns of 1.0 in a room of 2.5 give all
    // three; before any layout the room is 0 and the result is empty.
    for (std::size_t i = m_nLeftColumnIndex; i < vShown.size() && x < fRoom; ++i)
    {
        vDisplayed.push_back(vShown[i]);
        x += GetColumnWidth(vShown[i]);
    }
    return vDisplayed;
}

double GUITable::GetHeaderHeight() const
{
    return AreaOf(L"GXE_TableColumnNames").Height() + AreaOf(L"GXE_TableDataSetNames").Height();
}

GRealRect GUITable::AreaOf(const wchar_t* pKey) const
{
    // Uses find because operator[] would add an empty area for an unknown key and cannot be called
    // on a const map.
    const auto it = m_ElementAreas.find(pKey);
    return it != m_ElementAreas.end() ? it->second.m_Rect : GRealRect();
}

double GUITable::DataCellPadding()
{
    const int32_t nType = GDrawing::gPhysicalMonitorScaleType;
    // The type is used as an array index, so a value outside the table is caught here and gives a
    // scale of 1.
    const double fScale = nType >= 0 && nType < GDrawing::kNumMonitorScaleTypes
                              ? GDrawing::g_nScaleFactorByMonitorScaleType[nType]
                              : 1.0;
    return kDataCellPadding * fScale;
}

GUITable::Size GUITable::GetMinimumSize()
{
    // Four rows again stand for three of headers and one of data, with the same floor of 2.0 for
    // the height as in SetSGUITableDlgOptions.
    return {std::max(1.5 * m_fRowNumberWidth, 1.5), std::max(4 * m_fRowHeight, 2.0)};
}

// ---- Refresh

void GUITable::DeactivateKeepingFocus()
{
    // Whatever Deactivate does to the focus flag is undone. A mere data change must not cost the
    // table its focus, since commands such as kEditDelete do nothing without it.
    const bool bFocused = m_bFocused;
    Deactivate(true);
    m_bFocused = bFocused;
}

// ---- Drops

bool GUITable::CanAcceptDataType(EDataType eType, const SRealPoint&)
{
    return eType == kDataTypeDataObjects;
}

bool GUITable::ValidateDragData(EDataType eType, const std::vector<uint64_t>* pIDs, const SRealPoint& point)
{
    if (eType != kDataTypeDataObjects || pIDs == nullptr || pIDs->empty())
        return false;
    // Every dropped ID must name a column, a model or a data set; anything else refuses the drop.
    for (uint64_t nID : *pIDs)
    {
        const EStdObjectType eKind = GetStdObjectType(nID);
        if (GetStdObjectPtr(nID) == nullptr ||
            (eKind != kStdObjectTypeDataColumn && eKind != kStdObjectTypeFunctionModel &&
             eKind != kStdObjectTypeDataSet))
            return false;
    }
    const std::vector<uint64_t> vExpanded = GUtils::ResolveIDVector(pIDs);
    if (vExpanded.empty())
        return false;
    // In an empty table any column is a change. This also has to come before GetPreviousColumnID,
    // which asserts that there are columns.
    if (m_vColumnIDs.empty())
        return true;
    const uint64_t nTarget = XFindColumnUnderMouse(point);
    const uint64_t nLast = GetLastColumnID();
    // Follows AddColumn's rule for moves without effect, so a drop is accepted if at least one
    // column would end up elsewhere. In {5, 7, 9}, dropping 5 on 7 is refused and dropping 9 on 7
    // is accepted. With no column under the mouse, only dropping the last shown one is refused.
    return std::any_of(vExpanded.begin(), vExpanded.end(),
                       [&](uint64_t nID)
                       {
                           if (nTarget != 0)
                               return nID != nTarget && nID != GetPreviousColumnID(nTarget);
                           return nID != nLast;
                       });
}

bool GUITable::AcceptDragData(EDataType eType, void* pData, const SRealPoint& point)
{
    const auto* pIDs = static_cast<const std::vector<uint64_t>*>(pData);
    // Checks the drop again with the final point, which also covers a null list before it is
    // dereferenced below.
    if (!ValidateDragData(eType, pIDs, point))
        return false;
    GApplicationServices& services = GApplicationServices::Get();
    // Recorded before the columns change, and only when there is a document.
    if (services.GetDocument() != nullptr)
        services.RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_DRAGANDDROP"), false, false);
    AddDataObjects(*pIDs, XFindColumnUnderMouse(point));
    // The page is deselected first and this table selected after it; in the other order the table
    // would lose its selection again.
    if (GPage* pPage = services.GetCurrentPage())
        pPage->SelectAll(false);
    SetSelected(true);
    Refresh();
    return false;
}

// ---- Screen reader and trace

cppstring GUITable::GetJAWSText()
{
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    std::wostringstream text = Numbers();
    // Fields end with a bar: row count, column count, the column names, selected row, column
    // position and cell text. After the base text, a table of 3 rows with the second cell of the
    // first column selected reads "3|2|Time|Speed|2|1|0.5|".
    text << GUIObject::GetJAWSText() << GetMaxRow() << L"|" << vShown.size() << L"|";
    for (uint64_t nID : vShown)
    {
        GColumn* pColumn = ColumnOf(nID);
        AssertTable(pColumn != nullptr, "GetJAWSText", 2077);
        if (pColumn != nullptr)
            text << pColumn->GetFullNameWithUnits() << L"|";
    }
    const bool bSelection =
        m_bSelectionValid && !m_vSelection.empty() && !m_vSelection.front().m_vStarts.empty();
    const int64_t nRow = bSelection ? m_vSelection.front().m_vStarts.front() : -1;
    // Rows are stored from 0 but spoken from 1, which leaves 0 to mean that nothing is selected.
    text << (bSelection ? nRow + 1 : 0) << L"|";
    uint64_t nPosition = 0;
    cppstring sCell;
    if (bSelection && !vShown.empty())
    {
        const uint64_t nColumn = m_vSelection.front().m_nColumnID;
        const auto it = std::find(vShown.begin(), vShown.end(), nColumn);
        nPosition = static_cast<uint64_t>(it - vShown.begin()) + (it == vShown.end() ? 0 : 1);
        if (it != vShown.end() && nRow >= 0)
            sCell = ColumnOf(nColumn)->GetCellAsText(static_cast<uint64_t>(nRow));
    }
    text << nPosition << L"|" << sCell << L"|";
    return text.str();
}

void GUITable::DebugTrace()
{
    GUIObject::DebugTrace();
    if (m_vColumnIDs.empty())
        return;
    std::wostringstream text = Numbers();
    text << L"    StartIndex: " << m_nStartIndex << kOSNewlineChar;
    if (m_bSelectionValid)
    {
        text << L"    Selection:" << kOSNewlineChar;
        // -1 marks a selected column that has no row range.
        for (const SColumnSelection& s : m_vSelection)
            text << L"        ColumnID: " << s.m_nColumnID << L" start: "
                 << (s.m_vStarts.empty() ? -1 : s.m_vStarts[0]) << L" end: "
                 << (s.m_vEnds.empty() ? -1 : s.m_vEnds[0]) << kOSNewlineChar;
    }
    text << L"    Columns:" << kOSNewlineChar;
    for (uint64_t nID : m_vColumnIDs)
        text << L"        ID: " << nID << L" width: " << GetColumnWidth(nID) << kOSNewlineChar;
    GUtils::Trace(text.str());
}

// ---- Document

void GUITable::StartRead()
{
    GUIObject::StartRead();
    // ProcessTag appends one ID per column tag, so the list must be empty before reading or the
    // old columns would remain in front.
    m_vColumnIDs.clear();
}

// Has to run after reading: until then the list may name columns that do not exist, and the table
// does not listen to any it has read.
void GUITable::ValidateObjectIDs()
{
    GUIObject::ValidateObjectIDs();
    if (GDataWorld* pWorld = DataWorld())
    {
        const std::list<uint64_t> lValid =
            pWorld->ValidateIDList(std::list<uint64_t>(m_vColumnIDs.begin(), m_vColumnIDs.end()));
        m_vColumnIDs.assign(lValid.begin(), lValid.end());
    }
    // A column without a parent goes as well, because the table groups its columns by data set.
    std::erase_if(m_vColumnIDs,
                  [](uint64_t nID)
                  {
                      const GColumn* pColumn = ColumnOf(nID);
                      return pColumn == nullptr || pColumn->GetParent() == nullptr;
                  });
    // Reading stores the IDs without registering, so the table starts to listen here, once the bad
    // ones are gone.
    for (uint64_t nID : m_vColumnIDs)
        RegisterAt(nID);
    // A damaged start index would scroll far past the data.
    if (m_nStartIndex > GetMaxRow() - 1)
        SetStartIndex(GetMaxRow() - 1);
}

bool GUITable::GetNonPageRefIDs(void* pRequest)
{
    auto* pRefs = static_cast<SNonPageRefIDs*>(pRequest);
    // Refuses a request that is null or has m_bOwn set, and adds nothing to it.
    if (pRefs == nullptr || pRefs->m_bOwn)
        return false;
    // Adds what the columns refer to and then the columns themselves. Repeated IDs are not
    // filtered out.
    for (uint64_t nID : m_vColumnIDs)
    {
        if (GStdObject* pColumn = GetStdObjectPtr(nID))
            pColumn->GetNonPageRefIDs(&pRefs->m_vIDs);
    }
    pRefs->m_vIDs.insert(pRefs->m_vIDs.end(), m_vColumnIDs.begin(), m_vColumnIDs.end());
    return true;
}

void GUITable::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageTable, true);
    GUIObject::WriteToVODEStream(pOut);
    // Hidden columns are written too, each with the width now in effect, so a default width
    // becomes a stored one when the document is read. Column 12 at 1.5 is written as " 12 1.5 ".
    for (uint64_t nID : m_vColumnIDs)
    {
        std::wostringstream text = Numbers();
        text << L" " << nID << L" " << GetColumnWidth(nID) << L" ";
        GFileIO::WriteValueElement(pOut, kTagTableColumn, text.str());
    }
    // Written only while a cell is being edited: first the row, then the column ID, the order in
    // which ProcessTag reads them back.
    if (IsEditActive() && !m_vSelection.empty() && !m_vSelection.front().m_vStarts.empty())
    {
        std::wostringstream text = Numbers();
        text << L" " << static_cast<uint32_t>(m_vSelection.front().m_vStarts.front()) << L" "
             << m_vSelection.front().m_nColumnID << L" ";
        GFileIO::WriteValueElement(pOut, kTagTableEditActive, text.str());
    }
    std::wostringstream start = Numbers();
    start << L" " << static_cast<uint32_t>(m_nStartIndex) << L" ";
    GFileIO::WriteValueElement(pOut, kTagStartIndex, start.str());
    GFileIO::WriteValueElement(pOut, kTagDisplayBlackAndWhite,
                               cppstring(m_bDisplayBlackAndWhite ? L" 1 " : L" 0 "));
    GFileIO::WriteEndTag(pOut, kTagPageTable, true);
}

bool GUITable::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Holds this table's broadcasts until the method returns, whichever case is taken.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagFont:
    {
        // Remembered before the read overwrites it, as the first choice if the file's size is
        // unusable; the default options give the second.
        const int32_t nDefaultSize = m_fontSpec.m_nFontSize;
        m_fontSpec.ReadFromFile(reader);
        // The table sets its own justification, whatever the file says.
        m_fontSpec.m_nJustification = 2;
        // A damaged size would reach the drawing as a font of no height.
        if (m_fontSpec.m_nFontSize <= 0)
            m_fontSpec.m_nFontSize =
                nDefaultSize > 0 ? nDefaultSize : GetDefaultSGUITableDlgOptions().m_nFontSize;
        return true;
    }
    case kTagTableColumn:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        in.imbue(std::locale::classic());
        uint64_t nID = 0;
        double fWidth = 0.0;
        in >> nID;
        // The ID is kept even if it cannot be read, in which case it is 0; ValidateObjectIDs sorts
        // out those that find no column.
        m_vColumnIDs.push_back(nID);
        // A width that is missing, not finite or too small is ignored, and GetColumnWidth falls
        // back on the default.
        if (in >> fWidth && std::isfinite(fWidth) && fWidth > GUtils::kRealMin)
            SetColumnWidth(nID, fWidth);
        return true;
    }
    case kTagStartIndex:
    {
        const int64_t nIndex = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag));
        // Only negative values are caught here. The upper limit depends on the columns, which may
        // not have been read yet, so ValidateObjectIDs applies it.
        SetStartIndex(nIndex > 0 ? static_cast<uint64_t>(nIndex) : 0);
        return true;
    }
    case kTagDisplayBlackAndWhite:
        m_bDisplayBlackAndWhite = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagTableEditActive:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        uint64_t nRow = 0;
        uint64_t nColumnID = 0;
        // The position is only noted in the document, because the column may not have been read
        // yet and no edit can start here.
        if (in >> nRow >> nColumnID)
        {
            if (GDocument* pDocument = GDocument::GetCurrentDocument())
            {
                pDocument->m_nEditActiveTableID = GetID();
                pDocument->m_nEditActiveRow = nRow;
                pDocument->m_nEditActiveColumnID = nColumnID;
            }
        }
        return true;
    }
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}

// ---- Messages

int64_t GUITable::Message(GMsg::EMessage eMessage, void* pData)
{
    // Worked out once, before any case deactivates the table, so it describes the selection as the
    // message found it.
    const bool bSelection = m_bSelectionValid && !m_vSelection.empty();
    switch (eMessage)
    {
    case GMsg::kEditCut:
    case GMsg::kEditCopy:
    case GMsg::kEditPaste:
    case GMsg::kEditClear:
        return HandleEditMessage(eMessage);
    case GMsg::kEditPasteAlternate:
        return DoEditPaste(false) ? 1 : 0;
    case GMsg::kEditDelete:
        if (!m_bFocused)
            return 0;
        // During a cell edit the command is meant for the text in the editor, not for the selected
        // cells.
        if (IsEditActive())
            return m_edit.OSHandleEditMenuMessage(eMessage);
        // With the focus but no selection there is nothing to delete, yet the command counts as
        // handled.
        if (!bSelection)
            return 1;
        // A delete the selection does not allow is not taken.
        return IsSelectionOperationValid(kTableOperationDelete) ? DoEditClearOrDelete(kTableOperationDelete)
                                                                : 0;
    case GMsg::kEditStrikeThrough:
    case GMsg::kEditRestoreStruck:
        if (bSelection)
            DoEditStrikeThroughOrRestore(eMessage == GMsg::kEditStrikeThrough);
        return 0;
    case GMsg::kKeyboardEvent:
        return HandleKeyboardMessage(static_cast<const EKeyboardEvent*>(pData));
    case GMsg::kStartLocalEditingOfArea:
        // The character the user typed, handed over by the page: the edit starts with it.
        if (!m_bFocused || !bSelection || pData == nullptr)
            return 0;
        Activate(*static_cast<const cppstring*>(pData));
        return IsEditActive() ? 1 : 0;
    case GMsg::kToAllPageObjects:
        UpdateSelectionFromGraph(static_cast<const SSetTableSelectionFromGraph*>(pData));
        return 0;
    case GMsg::kToAllPageObjects3:
        HandleGraphExamine(static_cast<const SExamineInfo*>(pData));
        return 0;
    case GMsg::kTableAutoScroll:
        if (pData != nullptr)
            AutoScrollDuringSelection(*static_cast<const SRealPoint*>(pData));
        return 0;
    case GMsg::kEditSelectAll:
        Deactivate(true);
        SelectAll(true);
        // Set after Deactivate, so that the focus holds whatever that call did to it.
        m_bFocused = true;
        Refresh();
        return 1;
    case GMsg::kEditDeselectAll:
        if (!m_bFocused)
            return 0;
        Deactivate(true);
        SetSelectionInvalid();
        m_bStateChanged = true;
        OS_XInvalidate();
        m_bFocused = true;
        Refresh();
        return 1;
    // The selection is kept as row ranges, and after a sort those rows hold other data, so it is
    // dropped instead of kept.
    case GMsg::kDataSetSorted:
        Deactivate(true);
        SetSelectionInvalid();
        m_bStateChanged = true;
        OS_XInvalidate();
        Refresh();
        return 0;
    case GMsg::kAllDataChanged:
    case GMsg::kNameChanged:
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
    case GMsg::kColumnRangeChanged:
    case GMsg::kObjectChanged:
    case GMsg::kOptionsChanged:
        // A table on another page does no work for a data change.
        if (IsOnCurrentPage())
        {
            DeactivateKeepingFocus();
            // A change to a range of cells comes with its details and goes to the narrower
            // refresh; without them the whole table is refreshed.
            if (eMessage == GMsg::kColumnRangeChanged && pData != nullptr)
                OSDataObjectChangedDataRefresh(*static_cast<const SColumnDataChange*>(pData));
            else
                Refresh();
        }
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kColumnAboutToBeDeleted:
        if (pData != nullptr)
        {
            const uint64_t nID = *static_cast<const uint64_t*>(pData);
            // Takes out only the doomed column. RemoveColumn then no longer finds it in the
            // selection, so the ranges in other columns survive the deletion.
            std::erase_if(m_vSelection, [nID](const SColumnSelection& s) { return s.m_nColumnID == nID; });
        }
        return 0;
    case GMsg::kColumnOptionsChanged:
    {
        const int64_t nResult = GUIObject::Message(eMessage, pData);
        Refresh();
        return nResult;
    }
    case GMsg::kNewDataObjectsAdded:
        if (m_bAddNewData && pData != nullptr)
            AddNewDataWorldData(*static_cast<const std::vector<uint64_t>*>(pData));
        return 0;
    case GMsg::kMaximizeTable:
        DoMaximizeTable();
        return 0;
    case GMsg::kTableToRestoredSize:
        DoRestoreTableSize(pData != nullptr && *static_cast<const bool*>(pData));
        return 0;
    case GMsg::kToggleMaximizeTable:
        if (m_bMaximized)
            DoRestoreTableSize(false);
        else
            DoMaximizeTable();
        return 0;
    case GMsg::kTableRevertToMax:
        if (m_bRestoreToMaximized)
            DoMaximizeTable();
        return 0;
    case GMsg::kRemoveAllTraces:
        m_vColumnIDs.clear();
        return 0;
    case GMsg::kArrangementDone:
        m_nLeftColumnIndex = 0;
        return 0;
    case GMsg::kVisibilityChanged:
    {
        // A missing ID becomes 0, which finds no column and is reported by the assertion.
        const uint64_t nID = pData != nullptr ? *static_cast<const uint64_t*>(pData) : 0;
        const GColumn* pColumn = ColumnOf(nID);
        AssertTable(pColumn != nullptr, "Message", 494);
        if (pColumn != nullptr && TableUsesColumn(nID) && !pColumn->IsVisible())
        {
            const uint64_t i = GetColumnIndexByOldID(nID);
            // The same correction as for a deleted column: with {5, 7, 9} shown and 9 leftmost at
            // index 2, hiding 5 gives index 1 and 9 stays in place.
            if (m_nLeftColumnIndex != 0 && m_nLeftColumnIndex >= i)
                --m_nLeftColumnIndex;
        }
        return 0;
    }
    case GMsg::kLiveReadoutPrefChanged:
        Refresh();
        return 0;
    case GMsg::kExamineOff:
        ClearGraphExamine();
        return 0;
    case GMsg::kToAllPageObjects2:
        if (pData == nullptr)
        {
            m_vExaminedCells.clear();
            Refresh();
        }
        return 0;
    case GMsg::kSetUpNewObject:
        // A table that already has columns, for instance copied from another one, keeps them.
        if (m_vColumnIDs.empty())
            AddAllDataSets();
        return 0;
    case GMsg::kGetNonPageRefIDs:
        GetNonPageRefIDs(pData);
        return 0;
    case GMsg::kObjectDestroyed:
        if (pData != nullptr)
            DependentObjectDeleted(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kReplaceOldID:
    {
        const int64_t nResult = GUIObject::Message(eMessage, pData);
        ChangeOldIDToNewID(static_cast<const SStdIDPair*>(pData));
        return nResult;
    }
    case GMsg::kIDsRenumbered:
        // Sets the same list again so that each column is looked up anew and the table registers
        // under its present ID. The copy keeps the parameter apart from the member that the method
        // overwrites.
        SetColumnIDList(std::vector<uint64_t>(m_vColumnIDs), true);
        return 0;
    case GMsg::kDeselect:
        Deactivate(true);
        SetSelected(false);
        return 0;
    case GMsg::kEndLocalEditing:
    {
        const bool bValid = m_bSelectionValid;
        Deactivate(true);
        // The selection stays valid only in the table named by the message; in the others the
        // outcome of Deactivate stands.
        if (pData != nullptr && *static_cast<const uint64_t*>(pData) == GetID())
            m_bSelectionValid = bValid;
        return 0;
    }
    case GMsg::kShowTableRow:
        // A row number means something only within its data set, so tables that show no column of
        // that set do not scroll.
        if (const auto* pRow = static_cast<const STableRowToShow*>(pData);
            pRow != nullptr && TableUsesDataSet(pRow->m_nDataSetID))
            EnsureRowIsVisible(pRow->m_nRow);
        return 0;
    case GMsg::kShowTableColumn:
        if (pData != nullptr && TableUsesColumn(*static_cast<const uint64_t*>(pData)))
            EnsureColumnIsVisible(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kReorderTableColumns:
        if (pData != nullptr)
            MoveColumnsToFront(*static_cast<const std::vector<uint64_t>*>(pData));
        return 0;
    default:
        return GUIObject::Message(eMessage, pData);
    }
}
