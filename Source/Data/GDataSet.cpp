/*
 * Keeps a named set of columns and function models as child objects: finds them by name, ID, tag
 * or place, adds, copies and removes them, and works on their rows. Tree messages enter through
 * Message, which answers some itself and hands the rest to the base class and the children.
 * Lookups by name return the first match, so the adding methods first make a name unique among the
 * siblings. The order of the child list matters too, since it gives columns their index, colour
 * and marker style. Sorting and row deletion apply one order or one row number to several columns,
 * which keeps their rows aligned.
 */
#include "Data/GDataSet.h"

#include "App/Services/GPreferences.h"
#include "App/Services/SDataBrowserState.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Data/GSensorServices.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/Types/GEventMarkerMessageData.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

// The constructor takes the current value as the new set's position and raises it: 0, 1, 2. The
// destructor does not lower it, so a deleted set leaves a gap.
int32_t GDataSet::s_nPositionCounter = 0;

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    // The callers pass __func__ and __LINE__, so the report names their place and not this helper.
    // They do not count on it to stop the program: where a pointer is used afterwards, it is
    // tested again.
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

GDataWorld* DataWorld()
{
    // Null when there is no data world, or when the object found is of another type; callers have
    // to test it.
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

// A calculated column one of whose inputs a sensor feeds: it takes that sensor column's colour, so it
// does not count as a column of its own when colours are handed out.
bool IsCalculatedFromSensorInput(const GColumn& column)
{
    const auto* pSource = dynamic_cast<const GCalcColumnSource*>(column.GetDataSourcePtr());
    if (pSource == nullptr)
        return false;
    std::vector<uint64_t> vInputs;
    // With false the list stops at the direct inputs, so a sensor column two calculations further
    // up does not count.
    pSource->GetDependentIDs(&vInputs, false);
    return std::any_of(vInputs.begin(), vInputs.end(),
                       [](uint64_t nID)
                       {
                           const auto* pInput =
                               dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
                           return pInput != nullptr && pInput->m_bSensorInputColumn;
                       });
}

// A row of a sort's key column: what the cell order looks at, and the row.
struct SSortKey
{
    double m_fValue;
    // A 32-bit row keeps the key at 16 bytes (8 + 4 + 1 + 1 and 2 of padding) and covers row
    // numbers up to 4,294,967,295.
    uint32_t m_nRow;
    uint8_t m_nKind;
    bool m_bFilled;
};

// A sort key as the cell order reads a cell; a text is looked up in its cell.
struct SSortKeyView
{
    double m_fValue;
    ECellKind m_eKind;
    bool m_bFilled;
    // Points into the key column's cell vector and owns nothing, so that vector must stay
    // unchanged while views are in use.
    const GCell* m_pCell;

    // These three carry the names of the cell's own methods, which lets GCell::CellBefore take a
    // view in place of a cell.
    bool IsFilled() const { return m_bFilled; }
    ECellKind GetKind() const { return m_eKind; }
    const cppstring& GetText() const { return m_pCell->GetText(); }
};

void RecordUndo(const wchar_t* pLabelKey)
{
    GApplicationServices::Get().RecordComboUndo(Text(pLabelKey), true, false);
}
} // namespace

GDataSet::GDataSet(GStdObject* pParent)
    : GStdObject(kStdObjectTypeDataSet, pParent), m_sName(Text(L"IDSX_BLANK")),
      m_sComments(Text(L"IDSX_BLANK")), m_sSourceName(Text(L"IDSX_BLANK")), m_nPosition(s_nPositionCounter++)
{
    // Raised before the set has children; AddGData and AddNewFunctionModel copy the count to the
    // objects they add.
    ++m_nBroadcastEnabled;
}

GDataSet::~GDataSet() = default;

// ---- Slots of the object tree

int64_t GDataSet::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kGetName:
    case GMsg::kGetNameToo:
        Assert(pData != nullptr, __func__, __LINE__);
        if (pData != nullptr)
            *static_cast<cppstring*>(pData) = m_sName;
        return 0;
    case GMsg::kAddSimilarDataObjects:
        Assert(pData != nullptr, __func__, __LINE__);
        // The vector is input and output at once: it brings the source IDs and, if something was
        // copied, leaves with the new objects' IDs.
        AddNewSimilarDataObjects(static_cast<std::vector<uint64_t>*>(pData), true);
        return 0;
    case GMsg::kGetInfoText:
        Assert(pData != nullptr, __func__, __LINE__);
        if (pData != nullptr)
            *static_cast<cppstring*>(pData) = m_sComments;
        return 0;
    case GMsg::kFindObjectIDByName:
    {
        Assert(pData != nullptr, __func__, __LINE__);
        auto* pRecord = static_cast<SObjectIDByName*>(pData);
        if (pRecord == nullptr)
            return 0;
        // The set's own name wins over a child of the same name. With no match the record's ID
        // stays as it came in.
        if (pRecord->m_sName == m_sName)
            pRecord->m_nID = GetID();
        else if (const GQBXData* pObject = GetDataObject(pRecord->m_sName))
            pRecord->m_nID = pObject->GetID();
        return 0;
    }
    case GMsg::kRenameDataSet:
        if (pData == nullptr)
            return -1;
        SetName(*static_cast<const cppstring*>(pData));
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kDeleteMetadataElement:
        // The record names its set, so a message that reaches several sets changes just the one
        // whose ID it carries.
        if (const auto* pRecord = static_cast<const GEventMarkerMessageData*>(pData);
            pRecord != nullptr && pRecord->m_nDataSetID == GetID())
            DeleteMetadataElement(pRecord->m_nElementKey);
        return 0;
    default:
        return GDataSet::PassTreeMessage(*this, eMessage, pData);
    }
}

int64_t GDataSet::PassTreeMessage(GStdObject& object, GMsg::EMessage eMessage, void* pData)
{
    // The qualified call goes round virtual dispatch. A plain object.Message would land in
    // GDataSet::Message again, whose default case calls this method, and so recurse without end.
    const int64_t nResult = object.GStdObject::Message(eMessage, pData);
    // A result other than 0 counts as the answer and ends the walk. Undo and redo stop at the
    // object itself, whatever the result.
    if (nResult != 0 || eMessage == GMsg::kUndo || eMessage == GMsg::kRedo)
        return nResult;
    return object.MessageToAllChildren(eMessage, pData, false);
}

void GDataSet::DebugTrace()
{
    GStdObject::DebugTrace();
    cppstring sLine = L"    " + m_sName;
    if (!m_bShownInDataBrowser)
        sLine += L" (Hidden)";
    if (m_bHistogram)
        sLine += L" (Histogram)";
    if (m_bFFT)
        sLine += L" (FFT)";
    if (m_bLatest)
        sLine += L" (Latest)";
    if (m_bAutoCreated)
        sLine += L" (AutoCreated)";
    if (m_bStoredRun)
        sLine += L" (StoredRun)";
    GUtils::Trace(sLine + kOSNewlineChar, nullptr, nullptr, 0);
}

bool GDataSet::IsDraggable()
{
    return true;
}

bool GDataSet::CanAcceptDataType(EDataType eType, const SRealPoint&)
{
    return eType == kDataTypeDataObjects;
}

bool GDataSet::AcceptDragData(EDataType eType, void* pData, const SRealPoint&)
{
    SDataBrowserState state;
    // The browser's state is fetched before anything is added, because the update below comes
    // between the change and the moment this state is put back.
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &state);
    if (eType != kDataTypeDataObjects || pData == nullptr)
        return false;

    std::vector<uint64_t> vIDs;
    for (const uint64_t nID : *static_cast<const std::vector<uint64_t>*>(pData))
    {
        const GStdObject* pObject = GetStdObjectPtr(nID);
        if (pObject == nullptr)
            continue;
        // A dragged set stands for its direct children. They are taken here whatever their type;
        // CopySimilarDataObjects later passes over those that are neither columns nor function
        // models.
        if (pObject->m_eStdType == kStdObjectTypeDataSet)
        {
            for (const uint64_t nChildID : pObject->GetChildIDVector())
                vIDs.push_back(nChildID);
        }
        else if (pObject->m_eStdType == kStdObjectTypeFunctionModel ||
                 pObject->m_eStdType == kStdObjectTypeDataColumn)
        {
            vIDs.push_back(nID);
        }
    }
    // Objects already inside this set drop out, so a set dropped on itself leaves an empty list
    // and the drop is refused.
    std::erase_if(vIDs, [this](uint64_t nID) { return GetDeepChildPtrByID(nID) != nullptr; });
    if (vIDs.empty())
        return false;

    // The call replaces the contents of vIDs with the new objects' IDs when it made any, and the
    // next message hands that list on.
    AddNewSimilarDataObjects(&vIDs, true);
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vIDs);
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &state);
    return true;
}

// ---- Names

void GDataSet::SetName(const cppstring& sName)
{
    // The name is stored before the broadcast, so a listener that reads it back gets the new one.
    // Uniqueness among sets is not checked here.
    m_sName = sName;
    Broadcast(GMsg::kNameChanged, this);
}

void GDataSet::SetPosition(int32_t nPosition)
{
    m_nPosition = nPosition;
    Broadcast(GMsg::kDataSetPositionChanged, this);
}

cppstring GDataSet::GetUniqueDataObjectName(const cppstring& sBase, const cppstring& sFreeName) const
{
    cppstring sStem = sBase.empty() ? Text(L"IDSX_DATA_OBJECT") : sBase;
    GTextUtils::StringReplace(&sStem, Text(L"IDSX_SEPARATOR"), Text(L"IDSX_BLANK"));
    const cppstring sSpace = Text(L"IDSX_SPACE");
    cppstring sCandidate = sStem;
    // With Y and Y 2 present, Y gives Y 3: the count starts at 2 and rises until no child has the
    // name. A candidate equal to sFreeName is accepted although a child bears it, so an object can
    // keep its own name. The loop ends because the set has a finite number of children.
    for (int64_t n = 2; GetDataObject(sCandidate) != nullptr && sCandidate != sFreeName; ++n)
        sCandidate = sStem + sSpace + GTextUtils::LongToCPPString(n);
    return sCandidate;
}

// ---- Lookups

std::vector<GColumn*> GDataSet::GetColumnPtrs() const
{
    std::vector<GColumn*> vColumns;
    // The result follows the order of the child list, with function models left out. It is built
    // anew per call and the pointers stay owned elsewhere, so do not keep it across a deletion.
    for (GStdObject* pChild : m_lChildren)
    {
        if (auto* pColumn = dynamic_cast<GColumn*>(pChild))
            vColumns.push_back(pColumn);
    }
    return vColumns;
}

GQBXData* GDataSet::GetDataObject(const cppstring& sName) const
{
    // Columns and function models share one range of names here, and just the direct children are
    // searched, unlike the lookup by ID, which also goes deeper.
    for (GStdObject* pChild : m_lChildren)
    {
        GQBXData* pData = dynamic_cast<GQBXData*>(pChild);
        if (pData != nullptr && pData->GetName() == sName)
            return pData;
    }
    return nullptr;
}

GQBXData* GDataSet::GetDataObject(uint64_t nID) const
{
    // Null stands both for an unknown ID and for an object that is not a data object.
    return dynamic_cast<GQBXData*>(GetDeepChildPtrByID(nID));
}

cppstring GDataSet::GetDataObjectName(uint64_t nID) const
{
    const GQBXData* pData = GetDataObject(nID);
    return pData != nullptr ? pData->GetName() : cppstring();
}

GColumn* GDataSet::GetColumn(const cppstring& sName) const
{
    // Null also when the name belongs to a function model; the search does not go on to a column
    // after it.
    return dynamic_cast<GColumn*>(GetDataObject(sName));
}

GColumn* GDataSet::GetColumn(uint64_t nID) const
{
    return dynamic_cast<GColumn*>(GetDataObject(nID));
}

GFunctionModel* GDataSet::GetFunctionModel(const cppstring& sName) const
{
    return dynamic_cast<GFunctionModel*>(GetDataObject(sName));
}

GFunctionModel* GDataSet::GetFunctionModel(uint64_t nID) const
{
    return dynamic_cast<GFunctionModel*>(GetDataObject(nID));
}

GColumn* GDataSet::GetColumnWithUnits(const cppstring& sNameWithUnits) const
{
    for (GColumn* pColumn : GetColumnPtrs())
    {
        if (pColumn->GetNameWithUnits() == sNameWithUnits)
            return pColumn;
    }
    return nullptr;
}

std::vector<uint64_t> GDataSet::GetColumnIDs(bool bWithCalculated) const
{
    std::vector<uint64_t> vIDs;
    for (const GColumn* pColumn : GetColumnPtrs())
    {
        if (bWithCalculated || !pColumn->IsCalculatedColumn())
            vIDs.push_back(pColumn->GetID());
    }
    return vIDs;
}

GColumn* GDataSet::GetColumnByIndex(uint64_t n) const
{
    const std::vector<GColumn*> vColumns = GetColumnPtrs();
    // The index counts columns alone: with the children model, A, B, index 1 is B. An index past
    // the end gives null.
    return n < vColumns.size() ? vColumns[n] : nullptr;
}

std::vector<cppstring> GDataSet::GetColumnNames(bool bFullName, bool bWithUnits) const
{
    std::vector<cppstring> vNames;
    for (GColumn* pColumn : GetColumnPtrs())
    {
        if (bFullName && bWithUnits)
            vNames.push_back(pColumn->GetFullNameWithUnits());
        else if (bFullName)
            vNames.push_back(pColumn->GetFullName());
        else if (bWithUnits)
            vNames.push_back(pColumn->GetNameWithUnits());
        else
            vNames.push_back(pColumn->GetName());
    }
    return vNames;
}

uint64_t GDataSet::GetColumnIDByMatchTag(const cppstring& sTag) const
{
    for (const GColumn* pColumn : GetColumnPtrs())
    {
        if (pColumn->m_sMatchTag == sTag)
            return pColumn->GetID();
    }
    // 0 stands for no such column, and the callers below rely on it to choose their fallback.
    return 0;
}

namespace
{
uint64_t ColumnIDByName(const std::vector<GColumn*>& vColumns, const cppstring& sName)
{
    for (const GColumn* pColumn : vColumns)
    {
        if (pColumn->GetName() == sName)
            return pColumn->GetID();
    }
    return 0;
}
} // namespace

uint64_t GDataSet::GetTimeColumnID() const
{
    const uint64_t nID = GetColumnIDByMatchTag(GColumn::k_sIdentifierTime);
    // The tag goes first because it does not depend on the displayed name. The name from the
    // resources is tried just when no column carries the tag.
    return nID != 0 ? nID : ColumnIDByName(GetColumnPtrs(), Text(L"IDSX_TIME"));
}

uint64_t GDataSet::GetRowIndexColumnID() const
{
    const uint64_t nID = GetColumnIDByMatchTag(GColumn::k_sIdentifierRowIndex);
    return nID != 0 ? nID : ColumnIDByName(GetColumnPtrs(), Text(L"IDSX_ROW_INDEX"));
}

uint64_t GDataSet::GetWavelengthColumnID() const
{
    // Found by tag alone, with no fallback to a name as for time and row index.
    return GetColumnIDByMatchTag(GColumn::k_sIdentifierWavelength);
}

uint64_t GDataSet::GetPrimaryColumnID() const
{
    // The choice falls in steps: the time column, else the first column for which IsEWEColumn is
    // true, else the first column of the set. The result is 0 only for a set without columns.
    if (const uint64_t nTimeID = GetTimeColumnID())
        return nTimeID;
    const std::vector<GColumn*> vColumns = GetColumnPtrs();
    for (const GColumn* pColumn : vColumns)
    {
        if (pColumn->IsEWEColumn())
            return pColumn->GetID();
    }
    return vColumns.empty() ? 0 : vColumns.front()->GetID();
}

std::vector<uint64_t> GDataSet::GetNonUserCreatedColumns() const
{
    std::vector<uint64_t> vIDs;
    for (const GColumn* pColumn : GetColumnPtrs())
    {
        if (!pColumn->m_bUserCreated)
            vIDs.push_back(pColumn->GetID());
    }
    return vIDs;
}

uint64_t GDataSet::GetNumColumnsByDataSource(uint64_t nSourceID) const
{
    uint64_t nCount = 0;
    for (const GStdObject* pChild : m_lChildren)
    {
        const auto* pData = dynamic_cast<const GQBXData*>(pChild);
        // The test is on GQBXData, so function models with this source count as well as columns.
        nCount += pData != nullptr && pData->m_nDataSourceID == nSourceID ? 1 : 0;
    }
    return nCount;
}

GColumn* GDataSet::GetLongestColumn(bool bAll) const
{
    GColumn* pLongest = nullptr;
    for (GColumn* pColumn : GetColumnPtrs())
    {
        if (!bAll && pColumn->m_bUserEditable)
            continue;
        // With >= a tie goes to the later column: lengths 10, 12, 12 give the third. The result is
        // null when no column qualifies, as when bAll is false and the user can edit them all.
        if (pLongest == nullptr || pColumn->GetNumCells() >= pLongest->GetNumCells())
            pLongest = pColumn;
    }
    return pLongest;
}

bool GDataSet::IsEmpty() const
{
    for (GStdObject* pChild : m_lChildren)
    {
        if (dynamic_cast<GQBXData*>(pChild) == nullptr)
            continue;
        auto* pColumn = dynamic_cast<GColumn*>(pChild);
        // A data object that is not a column, such as a function model, makes the set non-empty at
        // once; children that are no data objects were passed over above.
        if (pColumn == nullptr)
            return false;
        for (uint64_t i = 0; i < pColumn->GetNumCells(); ++i)
        {
            // A cell that holds nothing has no text, though the column would format its stored value.
            if (pColumn->GetCellState(i) != kCellStateEmpty && !pColumn->GetCellAsText(i).empty())
                return false;
        }
    }
    return true;
}

bool GDataSet::IsDataSetDeletableByUser() const
{
    // These kinds of set are refused whatever their columns allow. Past this test a set without
    // columns is deletable, since all_of is true for an empty range.
    if (m_bFFT || m_bHistogram || !m_bShownInDataBrowser || m_bLatest)
        return false;
    const std::vector<GColumn*> vColumns = GetColumnPtrs();
    return std::all_of(vColumns.begin(), vColumns.end(),
                       [](const GColumn* p) { return p->m_bAllowUserDelete; });
}

GDataSet* GDataSet::GetCurveFitDataSet(bool bMustExist)
{
    GDataWorld* pWorld = DataWorld();
    GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSet(k_sCurveFitDataSetName) : nullptr;
    // The flag adds an assertion and nothing more: the caller can still get null and has to test
    // for it.
    if (bMustExist)
        Assert(pSet != nullptr, __func__, __LINE__);
    return pSet;
}

GDataSet* GDataSet::GetOrCreateCurveFitDataSet()
{
    if (GDataSet* pSet = GetCurveFitDataSet(false))
        return pSet;
    GDataWorld* pWorld = DataWorld();
    GDataSet* pSet = pWorld != nullptr ? pWorld->AddNewDataSet(k_sCurveFitDataSetName) : nullptr;
    Assert(pSet != nullptr, __func__, __LINE__);
    if (pSet != nullptr)
        pSet->m_bShownInDataBrowser = false;
    return pSet;
}

// ---- Adding and removing children

GColumn* GDataSet::AddNewColumn()
{
    return AddNewColumn(Text(L"IDSX_COLUMN"));
}

GColumn* GDataSet::AddNewColumn(const cppstring& sName)
{
    auto* pColumn = dynamic_cast<GColumn*>(GDataWorld::FactoryCreate(kStdObjectTypeDataColumn, this));
    if (pColumn == nullptr)
        return nullptr;
    pColumn->SetName(sName, true);
    // Temperature starts with the short name T. If the call below has to rename the column to
    // Temperature 2, it extends the short name to T 2.
    pColumn->SetShortName(pColumn->GetName().substr(0, 1));
    return AddNewColumn(pColumn, true);
}

GColumn* GDataSet::AddNewColumn(const cppstring& sName, const cppstring& sShortName, const cppstring& sUnits,
                                bool bProtected, bool bUserEditable)
{
    GColumn* pColumn = AddNewColumn(sName);
    Assert(pColumn != nullptr, __func__, __LINE__);
    if (pColumn == nullptr)
        return nullptr;
    // Set after the column was added, so the given short name replaces the derived one, together
    // with a number it may have received.
    pColumn->SetShortName(sShortName);
    pColumn->SetUnits(sUnits);
    pColumn->m_bProtected = bProtected;
    pColumn->m_bUserEditable = bUserEditable;
    return pColumn;
}

GColumn* GDataSet::AddNewColumn(GColumn* pColumn, bool bChooseColor)
{
    Assert(pColumn != nullptr, __func__, __LINE__);
    if (pColumn == nullptr)
        return nullptr;
    const cppstring sOld = pColumn->GetName();
    // The column must not be a child of this set yet. Otherwise its own name would count as taken,
    // and it would stand in the list twice.
    const cppstring sUnique = GetUniqueDataObjectName(sOld, cppstring());
    if (sUnique != sOld)
    {
        pColumn->SetName(sUnique, true);
        // The short name takes the same number: Y 2 for Y.
        const std::size_t nAt = sUnique.find(sOld);
        // For Y renamed to Y 2, nAt is 0 and the part from index 1 on, a space and the 2, is
        // appended. If removing separators changed the stem, the old name may not be found in the
        // new one; the short name then stays as it is.
        if (sOld.size() < sUnique.size() && nAt != cppstring::npos)
            pColumn->SetShortName(pColumn->GetShortName() + sUnique.substr(nAt + sOld.size()));
    }
    pColumn->m_pParent = this;
    // The column joins the list before its colour is chosen, because ChooseColumnColor works out
    // its index from its place there.
    m_lChildren.push_back(pColumn);
    pColumn->m_bThickLines = m_bLatest;
    if (bChooseColor)
        ChooseColumnColor(pColumn);
    return pColumn;
}

GFunctionModel* GDataSet::AddNewFunctionModel(const cppstring& sName)
{
    auto* pModel =
        dynamic_cast<GFunctionModel*>(GDataWorld::FactoryCreate(kStdObjectTypeFunctionModel, this));
    Assert(pModel != nullptr, __func__, __LINE__);
    if (pModel == nullptr)
        return nullptr;
    pModel->SetName(GetUniqueDataObjectName(sName, cppstring()), false);
    const cppstring& sStored = pModel->GetName();
    // The short name is the part before the first space: Fit 2 gives Fit. Without a space, find
    // returns npos and substr takes the whole name.
    pModel->SetShortName(sStored.substr(0, sStored.find(L' ')));
    // AddGData asks for a unique name once more; the model is not a child yet, so the name chosen
    // above is still free and stays.
    AddGData(pModel);
    return pModel;
}

GFunctionModel* GDataSet::AddNewFunctionModel(GFunctionModel* pModel, bool bChooseColor)
{
    Assert(pModel != nullptr, __func__, __LINE__);
    if (pModel == nullptr)
        return nullptr;
    pModel->SetName(GetUniqueDataObjectName(pModel->GetName(), cppstring()), false);
    pModel->SetShortName(GetUniqueDataObjectName(pModel->GetShortName(), cppstring()));
    pModel->m_pParent = this;
    pModel->m_nBroadcastEnabled = m_nBroadcastEnabled;
    m_lChildren.push_back(pModel);
    if (bChooseColor)
    {
        GDataWorld* pWorld = DataWorld();
        Assert(pWorld != nullptr, __func__, __LINE__);
        const int64_t nSetIndex = pWorld != nullptr ? pWorld->GetDataSetIndex(GetID()) : 0;
        // The model is already in the list, so the count is at least 1 and nModels - 1 is its
        // index from zero. The third model of the set with index 1 gets colour (1, 2).
        const std::size_t nModels = GetChildIDVectorByType(kStdObjectTypeFunctionModel).size();
        pModel->m_Color = GXColor::GetDefaultNewColumnColor(static_cast<unsigned long>(nSetIndex),
                                                            static_cast<unsigned long>(nModels - 1));
    }
    return pModel;
}

void GDataSet::AddGData(GQBXData* pData)
{
    Assert(pData != nullptr, __func__, __LINE__);
    if (pData == nullptr)
        return;
    // Same precondition as for columns: the object is not a child yet. No colour is chosen on this
    // path.
    pData->SetName(GetUniqueDataObjectName(pData->GetName(), cppstring()), false);
    pData->m_pParent = this;
    pData->m_nBroadcastEnabled = m_nBroadcastEnabled;
    m_lChildren.push_back(pData);
}

namespace
{
// Empty copies of the other sets' data objects made by the set; the new objects' IDs in order.
std::vector<uint64_t> CopySimilarDataObjects(GDataSet& set, const std::vector<uint64_t>& vIDs,
                                             bool bRecordUndo)
{
    std::vector<uint64_t> vNew;
    bool bRecorded = false;
    for (const uint64_t nID : vIDs)
    {
        auto* pSource = dynamic_cast<GQBXData*>(GStdObject::GetStdObjectPtr(nID));
        Assert(pSource != nullptr, __func__, __LINE__);
        // Objects that are already children of the set are skipped, and so are calculated columns
        // and other types below. The result can therefore be shorter than vIDs.
        if (pSource == nullptr || pSource->m_pParent == &set)
            continue;
        const auto* pSourceColumn = dynamic_cast<const GColumn*>(pSource);
        if (pSourceColumn != nullptr && pSourceColumn->IsCalculatedColumn())
            continue;
        if (pSource->m_eStdType != kStdObjectTypeFunctionModel &&
            pSource->m_eStdType != kStdObjectTypeDataColumn)
            continue;
        // One undo step covers the whole call. It is recorded just before the first new object is
        // made, so a call in which each source is skipped leaves no step behind.
        if (bRecordUndo && !bRecorded)
        {
            RecordUndo(L"IDSX_DRAGANDDROP");
            bRecorded = true;
        }
        GQBXData* pNew = nullptr;
        if (pSource->m_eStdType == kStdObjectTypeFunctionModel)
            pNew = set.AddNewFunctionModel(pSource->GetName());
        else
            pNew = set.AddNewColumn(pSource->GetName());
        Assert(pNew != nullptr, __func__, __LINE__);
        if (pNew == nullptr)
            continue;
        // The copy takes the source's name too; the unique one is given back.
        const cppstring sUnique = pNew->GetName();
        // The order matters: DeleteData comes after Copy, so the new object ends up empty whatever
        // Copy brought with it.
        pNew->Copy(pSource);
        pNew->SetName(sUnique, true);
        pNew->DeleteData();
        vNew.push_back(pNew->GetID());
    }
    return vNew;
}
} // namespace

int64_t GDataSet::AddNewSimilarDataObjects(std::vector<uint64_t>* pIDs, bool bRecordUndo)
{
    if (pIDs == nullptr || GApplicationServices::Get().GetApplicationObject() == nullptr)
        return -1;
    std::vector<uint64_t> vNew = CopySimilarDataObjects(*this, *pIDs, bRecordUndo);
    // When nothing was copied the list keeps the source IDs, and the result is still 0; -1 is kept
    // for a missing list or application object.
    if (!vNew.empty())
        *pIDs = std::move(vNew);
    return 0;
}

bool GDataSet::CopyColumnsFromDataSet(GDataSet* pOther, bool bCopyCells)
{
    Assert(pOther != nullptr, __func__, __LINE__);
    if (pOther == nullptr)
        return false;
    const std::vector<uint64_t> vSources = pOther->GetChildIDVector();
    const std::vector<uint64_t> vNew = CopySimilarDataObjects(*this, vSources, false);
    // Skipped sources show up as a smaller count: four children of which one is a calculated
    // column give three copies, and the method returns false.
    const bool bAllCopied = vNew.size() == vSources.size();
    Assert(bAllCopied, __func__, __LINE__);
    if (!bCopyCells)
        return bAllCopied;
    for (std::size_t p = 0; p < std::min(vNew.size(), vSources.size()); ++p)
    {
        auto* pTarget = dynamic_cast<GColumn*>(GetStdObjectPtr(vNew[p]));
        const auto* pSource = dynamic_cast<const GColumn*>(GetStdObjectPtr(vSources[p]));
        Assert(pTarget != nullptr && pSource != nullptr, __func__, __LINE__);
        if (pTarget == nullptr || pSource == nullptr)
            continue;
        // Rows already in the target go first, as AddCell would otherwise put the copies behind
        // them.
        pTarget->DeleteCells(0, GColumn::kEndOfColumn);
        for (const GCell& cell : pSource->GetCellVector())
            pTarget->AddCell(cell);
        // The cells were replaced one by one, so cached values are dropped once after the last of
        // them.
        pTarget->InvalidateCachedValues();
    }
    return bAllCopied;
}

void GDataSet::MoveColumnToFront(uint64_t nID)
{
    // The size test has to come first, since front() on an empty list is undefined.
    if (m_lChildren.size() < 2 || m_lChildren.front()->GetID() == nID)
        return;
    const auto it = std::find_if(m_lChildren.begin(), m_lChildren.end(),
                                 [nID](const GStdObject* p) { return p->GetID() == nID; });
    if (it != m_lChildren.end())
        m_lChildren.splice(m_lChildren.begin(), m_lChildren, it);
}

void GDataSet::DeleteDataObject(const cppstring& sName)
{
    for (const GStdObject* pChild : m_lChildren)
        Assert(dynamic_cast<const GQBXData*>(pChild) != nullptr, __func__, __LINE__);
    GQBXData* pData = GetDataObject(sName);
    if (pData == nullptr)
        return;
    // The permission is asked of columns only; a function model is deleted without it.
    if (const auto* pColumn = dynamic_cast<const GColumn*>(pData);
        pColumn != nullptr && !pColumn->m_bAllowUserDelete)
        return;
    // Announce, unhook, delete: receivers still find a live object, and the child list holds no
    // pointer to freed memory afterwards.
    pData->Message(GMsg::kAboutToBeDeleted, nullptr);
    RemoveChild(pData->GetID());
    delete pData;
}

void GDataSet::ChooseColumnColor(GColumn* pColumn)
{
    GDataWorld* pWorld = DataWorld();
    Assert(pColumn != nullptr && pWorld != nullptr, __func__, __LINE__);
    if (pColumn == nullptr || pWorld == nullptr)
        return;

    // The column's number n and index i among this set's columns.
    const std::vector<GColumn*> vOwnColumns = GetColumnPtrs();
    const auto itPlace = std::find(vOwnColumns.begin(), vOwnColumns.end(), pColumn);
    const std::size_t nIndex = static_cast<std::size_t>(itPlace - vOwnColumns.begin());
    unsigned long n = 0;
    // Columns calculated from a sensor input are passed over. For Time, Force, a column calculated
    // from the sensor column Force, and Y, the index of Y is 3 but n is 2.
    for (std::size_t k = 0; k < nIndex; ++k)
        n += IsCalculatedFromSensorInput(*vOwnColumns[k]) ? 0 : 1;

    if (const GColumn* pSensorColumn = pColumn->GetDependentSensorColumn(false))
    {
        pColumn->m_Color = pSensorColumn->m_Color;
    }
    else
    {
        // The columns themselves, rather than their IDs looked up again by walking the tree.
        std::vector<SColor> vUsed;
        for (const GColumn* pOther : pWorld->GetAllColumnPtrs())
        {
            // Columns that follow a sensor column merely repeat its colour, so they are left out
            // of the used ones.
            if (pOther != pColumn && pOther->GetDependentSensorColumn(false) == nullptr)
                vUsed.push_back(pOther->m_Color);
        }
        auto isUsed = [&vUsed](const SColor& color)
        { return std::find(vUsed.begin(), vUsed.end(), color) != vUsed.end(); };

        SColor candidate;
        // Looks for a free colour among the first four of family 0. If all four are used,
        // candidate is left holding the last one, and the isUsed test further down then starts the
        // wider search.
        for (unsigned long k = 0; k < 4; ++k)
        {
            candidate = GXColor::GetDefaultNewColumnColor(0, k);
            if (!isUsed(candidate))
            {
                pColumn->m_Color = candidate;
                break;
            }
        }

        // A column named like one of an earlier run takes the same place in the family of its set.
        bool bFound = false;
        for (const uint64_t nID : pWorld->GetColumnIDs(pColumn->GetName(), pColumn->GetUnits()))
        {
            const auto* pSameName = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
            if (pSameName == nullptr || pSameName == pColumn)
                continue;
            // Looks the colour up in five families of four places. A namesake coloured (2, 1) sets
            // n to 1, so the new column later tries place 1 of each family. The break leaves just
            // the inner loop, so with several matches the last one decides.
            for (unsigned long l = 0; l <= 4; ++l)
            {
                for (unsigned long m = 0; m <= 3; ++m)
                {
                    if (pSameName->m_Color == GXColor::GetDefaultNewColumnColor(l, m))
                    {
                        bFound = true;
                        n = m;
                        break;
                    }
                }
            }
        }

        const bool bFamilySame = GetAppPrefs()->m_bColorFamilySame;
        // A namesake starts this search even when the candidate is free, because its place n has
        // to be carried over.
        if (bFound || isUsed(candidate))
        {
            const uint64_t nSensors = GSensorServices::Get().GetNumInputSensors();
            // With families on and a sensor count other than 1, place n is tried in families 0 to
            // 4; otherwise the list of single colours is searched. If each of them is used,
            // candidate stays as it was and a colour repeats.
            if (nSensors != 1 && bFamilySame)
            {
                for (unsigned long k = 0; k <= 4; ++k)
                {
                    const SColor color = GXColor::GetDefaultNewColumnColor(k, n);
                    if (!isUsed(color))
                    {
                        candidate = color;
                        break;
                    }
                }
            }
            else
            {
                for (unsigned long k = 0; k < static_cast<unsigned long>(GXColor::kNumSingleColumnColors);
                     ++k)
                {
                    const SColor color = GXColor::GetDefaultNewSingleColumnColor(k);
                    if (!isUsed(color))
                    {
                        candidate = color;
                        break;
                    }
                }
            }
        }

        // Without families the columns of a set follow its sensor column.
        if (!bFamilySame)
        {
            const auto itSensor = std::find_if(vOwnColumns.begin(), vOwnColumns.end(),
                                               [](const GColumn* p) { return p->m_bSensorColumn; });
            // This replaces whatever was found above. The first sensor column itself is exempt and
            // keeps its candidate, as it has no other column to follow.
            if (itSensor != vOwnColumns.end() && *itSensor != pColumn)
                candidate = (*itSensor)->m_Color;
        }
        pColumn->m_Color = candidate;
    }

    // The point-marker style, also for a column coloured like its sensor column.
    constexpr int32_t kNumStyles = 17;
    std::vector<bool> vTaken(kNumStyles, false);
    for (const uint64_t nID : pWorld->GetColumnIDs())
    {
        const GColumn* pOther = pWorld->GetColumn(nID);
        // The range test must come before the index into vTaken: a style below 0 or from 17 up
        // lies outside the vector and marks nothing.
        if (pOther != nullptr && pOther != pColumn && pOther->m_ePPStyle >= 0 &&
            pOther->m_ePPStyle < kNumStyles)
            vTaken[static_cast<std::size_t>(pOther->m_ePPStyle)] = true;
    }
    // The index wraps after 17 styles, so the column with index 17 starts at style 0 again.
    int32_t nStyle = static_cast<int32_t>(nIndex % kNumStyles);
    if (vTaken[static_cast<std::size_t>(nStyle)])
    {
        // The search for a replacement starts at 1. If styles 1 to 16 are all taken, the column
        // keeps the style from its index and shares it.
        for (int32_t k = 1; k < kNumStyles; ++k)
        {
            if (!vTaken[static_cast<std::size_t>(k)])
            {
                nStyle = k;
                break;
            }
        }
    }
    pColumn->m_ePPStyle = static_cast<EPointProtectorStyle>(nStyle);
}

// ---- Rows and cells

void GDataSet::ClearAllColumnData()
{
    for (GColumn* pColumn : GetColumnPtrs())
    {
        pColumn->DeleteAllCells(true);
        // The live value is no cell, so deleting the cells does not reset it here: NaN removes the
        // old reading and the flag marks the readout as stale.
        pColumn->m_fLiveValue = std::numeric_limits<double>::quiet_NaN();
        pColumn->m_bLiveReadoutStale = true;
    }
}

void GDataSet::DeleteAllCells()
{
    // Unlike ClearAllColumnData, this leaves live values and their stale flags alone.
    for (GColumn* pColumn : GetColumnPtrs())
        pColumn->DeleteAllCells(true);
}

void GDataSet::Sort(uint64_t nKeyColumnID, const std::vector<uint64_t>& vColumnIDs, bool bAscending)
{
    const auto* pKey = dynamic_cast<const GColumn*>(GetStdObjectPtr(nKeyColumnID));
    Assert(pKey != nullptr, __func__, __LINE__);
    if (pKey == nullptr)
        return;
    // The key's rows as 16-byte keys in the cells' own order: the sort moves far less than the cells.
    const std::vector<GCell>& vKeyCells = pKey->GetCellVector();
    std::vector<SSortKey> vKeys;
    vKeys.reserve(vKeyCells.size());
    for (std::size_t i = 0; i < vKeyCells.size(); ++i)
    {
        const GCell& cell = vKeyCells[i];
        vKeys.push_back(SSortKey{cell.m_fValue, static_cast<uint32_t>(i),
                                 static_cast<uint8_t>(cell.GetKind()), cell.IsFilled()});
    }
    auto view = [&vKeyCells](const SSortKey& key)
    {
        return SSortKeyView{key.m_fValue, static_cast<ECellKind>(key.m_nKind), key.m_bFilled,
                            &vKeyCells[key.m_nRow]};
    };
    // The direction goes into CellBefore instead of the result being reversed, so the cell order
    // itself decides where empty cells and texts go. std::sort is not stable: rows that compare
    // equal may change places.
    if (bAscending)
        std::sort(vKeys.begin(), vKeys.end(),
                  [&view](const SSortKey& a, const SSortKey& b)
                  { return GCell::CellBefore(view(a), view(b), true); });
    else
        std::sort(vKeys.begin(), vKeys.end(),
                  [&view](const SSortKey& a, const SSortKey& b)
                  { return GCell::CellBefore(view(a), view(b), false); });
    // vOrder[i] is the old row that moves to row i: the keys 30, 10, 20 give 1, 2, 0. It is
    // complete before a column is touched, as the key column may itself be among those sorted.
    std::vector<uint64_t> vOrder(vKeys.size());
    for (std::size_t i = 0; i < vKeys.size(); ++i)
        vOrder[i] = vKeys[i].m_nRow;
    vKeys = {};

    std::vector<GColumn*> vColumns;
    for (const uint64_t nID : vColumnIDs)
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        Assert(pColumn != nullptr, __func__, __LINE__);
        if (pColumn != nullptr)
        {
            // Each column gets the same order, which keeps rows together. An ID must not be given
            // twice: applying 1, 2, 0 again would turn 10, 20, 30 into 20, 30, 10. The key column
            // moves only if it is listed.
            pColumn->Sort(vOrder);
            vColumns.push_back(pColumn);
        }
    }
    // The broadcasts wait until the last column is sorted, so a listener that computes from
    // several columns does not meet rows that are only partly moved.
    for (GColumn* pColumn : vColumns)
        pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
}

uint64_t GDataSet::EraseTimeForColAndValue(uint64_t nColumnID, double fValue)
{
    const GColumn* pColumn = GetColumn(nColumnID);
    GColumn* pTime = GetColumn(GetTimeColumnID());
    Assert(pColumn != nullptr && pTime != nullptr, __func__, __LINE__);
    if (pColumn == nullptr || pTime == nullptr)
        return 0;
    Assert(pColumn->GetNumCells() == pTime->GetNumCells(), __func__, __LINE__);
    // Columns of different length are compared over their common rows, so no row past the end of
    // either is touched.
    const uint64_t nRows = std::min(pColumn->GetNumCells(), pTime->GetNumCells());
    uint64_t nErased = 0;
    for (uint64_t i = 0; i < nRows; ++i)
    {
        double fCell = 0.0;
        // The comparison is exact, without tolerance, and a NaN for fValue matches no cell because
        // NaN equals nothing.
        if (pColumn->GetValidCellValue(i, &fCell, true) && fCell == fValue)
        {
            // The time becomes NaN and its row stays, so the row numbers of the other columns
            // remain valid during the loop.
            pTime->SetCellValue(i, std::numeric_limits<double>::quiet_NaN());
            ++nErased;
        }
    }
    return nErased;
}

void GDataSet::DeleteRowDataAtIndexForColumns(uint64_t nRow, const std::vector<uint64_t>& vColumnIDs,
                                              bool bDeleteEmptyRow, bool bWithCalculated)
{
    for (const uint64_t nID : vColumnIDs)
    {
        if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID)))
            pColumn->ClearCells(nRow, nRow);
    }
    if (!bDeleteEmptyRow)
        return;
    const uint64_t nTimeID = GetTimeColumnID();
    for (const uint64_t nID : GetColumnIDs(bWithCalculated))
    {
        // A time alone does not keep a row: if row 3 holds just Time 0.5 after the clearing, it is
        // deleted. A valid cell in another column of the list ends the method. Without
        // bWithCalculated, calculated columns have no say.
        if (nID != nTimeID && GetColumn(nID)->IsCellValid(nRow))
            return;
    }
    // The row goes from all columns, including time, calculated ones and those not in vColumnIDs;
    // leaving one out would shift it against the others.
    for (GColumn* pColumn : GetColumnPtrs())
        pColumn->DeleteCells(nRow, nRow);
}
