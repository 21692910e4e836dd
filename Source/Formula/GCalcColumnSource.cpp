/*
 * Computes one output column from an equation over other columns. The equation is held as text,
 * and InitSource parses it into a tree when a calculation first needs it; setting a new text
 * discards the tree, so text, tree and resolved references change together. A calculation collects
 * the values of the input columns, evaluates the tree over them, writes a number, texts or a list
 * of numbers to the output column and then broadcasts the change. Message starts this work when
 * columns appear or vanish, live values arrive or constants are renumbered. The source also
 * listens to its inputs, and it deletes itself and its output when a column named in the tree is
 * deleted.
 */
#include "Formula/GCalcColumnSource.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Data/SChannelReadout.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"
#include "Objects/SMathConstantUse.h"
#include "Objects/StBroadcastHold.h"

#include <algorithm>
#include <limits>
#include <map>

const cppstring GCalcColumnSource::ksPrependToColumnID = L"!";
const cppstring GCalcColumnSource::ksPrependToFullColumnID = L"@";
const cppstring GCalcColumnSource::ksAppendToColumnID = L".";
const cppstring GCalcColumnSource::ksNAN = L"#NAN";
const cppstring GCalcColumnSource::ksPrependToConstant = L"z";

namespace
{
// Null both for an ID without an object and for an object that is no column, so callers test just
// once.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}
} // namespace

GCalcColumnSource::GCalcColumnSource(GStdObject* pParent)
    : GDataFilterSource(kStdObjectTypeSourceCalcColumn, pParent)
{
    ++m_nBroadcastEnabled;
}

GCalcColumnSource::~GCalcColumnSource()
{
    // The source owns its tree: it is deleted here, in SetEquation and in RebuildTree.
    GTreeNode::DeleteTree(m_pTree);
}

// Stores the text and drops everything derived from the old one, but neither parses nor
// calculates. The null tree is the sign for InitSource to parse at the next use; a pointer left in
// place would keep the old equation in force.
void GCalcColumnSource::SetEquation(const cppstring& sEquation)
{
    GTreeNode::DeleteTree(m_pTree);
    m_pTree = nullptr;
    m_vResolvedReferences.clear();
    cppstring sText = GTextUtils::StringReplace(sEquation, L", " + ksNAN,
                                                QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"));
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument != nullptr && pDocument->FileVersionOlderThan(L"1.3", L"3.4", L"3.4"))
    {
        const cppstring sOld = QBXResourceStrings::StringValueForKey(L"IDSX_OLD_SEPARATOR");
        // An empty separator would give the replacement nothing to search for.
        if (!sOld.empty())
            sText = GTextUtils::StringReplace(sText, sOld,
                                              QBXResourceStrings::StringValueForKey(L"IDSX_SEPARATOR"));
    }
    m_sEquation = sText;
}

// The parser gets the preprocessed text, while m_sEquation keeps the stored form. The output's
// data set ID is passed along for the preprocessing, so the output column should be set before
// this runs.
void GCalcColumnSource::RebuildTree()
{
    GTreeNode::DeleteTree(m_pTree);
    m_pTree = nullptr;
    m_vResolvedReferences.clear();
    const cppstring sParserInput =
        PreprocessEquation(m_sEquation, GetOutputDataSetID(), &m_vResolvedReferences);
    m_pTree = GParser::ParseString(sParserInput);
    // This has to follow the parsing, because GetInputIDs reads the IDs from the new tree.
    ListenToInputColumns();
}

void GCalcColumnSource::InitSource()
{
    // When parsing gives no tree, the pointer stays null and the next call tries again; callers
    // therefore test m_pTree after this.
    if (m_pTree == nullptr)
        RebuildTree();
}

// Without a tree the stored list is returned. With one, the columns in the tree come first, and
// each column inside an analysis call adds the columns that share its name: if the name belongs to
// the IDs 5 and 9, both are appended. Nothing here removes repeats, so an ID can occur more than
// once.
std::vector<uint64_t> GCalcColumnSource::GetInputIDs() const
{
    if (m_pTree == nullptr)
        return m_vInputIDs;
    std::vector<uint64_t> vIDs;
    GTreeNode::GetColumnIDs(m_pTree, &vIDs);
    std::vector<GTreeNode*> vCalls;
    GTreeNode::GetAnalysisNodes(m_pTree, &vCalls);
    const GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    if (pWorld == nullptr)
        return vIDs;
    for (GTreeNode* pCall : vCalls)
    {
        std::vector<uint64_t> vInCall;
        GTreeNode::GetColumnIDs(pCall, &vInCall);
        for (uint64_t nID : vInCall)
        {
            if (const GColumn* pColumn = ColumnOf(nID))
            {
                const std::vector<uint64_t> vNamed = pWorld->GetColumnIDs(pColumn->GetName());
                vIDs.insert(vIDs.end(), vNamed.begin(), vNamed.end());
            }
        }
    }
    return vIDs;
}

std::vector<uint64_t> GCalcColumnSource::GetOutputIDs() const
{
    return {m_nOutputColumnID};
}

// Returns 0 when the output column does not exist or has no parent.
uint64_t GCalcColumnSource::GetOutputDataSetID() const
{
    const GColumn* pOutput = ColumnOf(m_nOutputColumnID);
    return pOutput != nullptr && pOutput->GetParent() != nullptr ? pOutput->GetParent()->GetID() : 0;
}

void GCalcColumnSource::ListenToInputColumns()
{
    for (uint64_t nID : GetInputIDs())
    {
        GColumn* pColumn = ColumnOf(nID);
        if (pColumn == nullptr)
            continue;
        // The source registers with the column and with its data set, so it hears the messages of
        // both.
        pColumn->RegisterListener(GetID());
        if (pColumn->GetParent() != nullptr)
            pColumn->GetParent()->RegisterListener(GetID());
    }
}

// Returns false at the first ID that names no column, with the list filled up to there; callers
// then give up without evaluating. A column without cells still gets its entry under
// bEmptyForNoCells, with an empty list of values.
bool GCalcColumnSource::ReadInputs(std::vector<ColumnIDValue>* pInputs, bool bEmptyForNoCells) const
{
    for (uint64_t nID : GetInputIDs())
    {
        const GColumn* pColumn = ColumnOf(nID);
        if (pColumn == nullptr)
            return false;
        ColumnIDValue input;
        input.m_nColumnID = nID;
        if (!bEmptyForNoCells || pColumn->GetNumCells() != 0)
            input.m_vValues =
                m_bWantNANs ? pColumn->GetValueCellVectorWithNANs() : pColumn->GetValidCellVector();
        pInputs->push_back(std::move(input));
    }
    return true;
}

// Recalculates the whole output. Broadcasts of the column are switched off while cells change, so
// that listeners get one message at the end; a return in between has to switch them on again, as
// the one for a missing input does.
void GCalcColumnSource::FilterData(GColumn*)
{
    InitSource();
    if (m_pTree == nullptr)
        return;
    GColumn* pOutput = ColumnOf(m_nOutputColumnID);
    if (pOutput == nullptr)
        return;
    pOutput->m_nBroadcastEnabled = 0;
    // True means that the block path has already written the output, and just the closing
    // broadcast remains.
    if (!FilterDataInBlocks(pOutput, false))
    {
        std::vector<ColumnIDValue> vInputs;
        if (!ReadInputs(&vInputs, true))
        {
            pOutput->m_nBroadcastEnabled = 1;
            return;
        }
        GTreeValue result(0.0);
        GTreeNode::EvaluateTree(m_pTree, std::move(vInputs), &result);
        if (result.m_bIsNumber)
        {
            pOutput->DeleteAllCells(true);
            pOutput->SetCellValue(0, result.m_fNumber);
        }
        else if (result.m_bIsText)
        {
            for (std::size_t i = 0; i < result.m_vTexts.size(); ++i)
                pOutput->SetCellText(i, result.m_vTexts[i]);
            // New values overwrite from row 0 and the surplus is cut off: if 100 rows shrink to
            // 80, rows 80 to the end are deleted.
            pOutput->DeleteCells(result.m_vTexts.size(), GColumn::kEndOfColumn);
        }
        else
        {
            pOutput->SetCellValues(0, result.m_vNumbers);
            pOutput->DeleteCells(result.m_vNumbers.size(), GColumn::kEndOfColumn);
        }
    }
    pOutput->m_nBroadcastEnabled = 1;
    pOutput->Broadcast(GMsg::kColumnCellsChanged, pOutput);
}

// Recalculates the output after a change in some input rows and tells listeners which output rows
// may differ. The calculation itself is not limited to the range; just the notice is narrowed,
// using the number of points that one output value depends on.
void GCalcColumnSource::FilterRangeOfData(const SColumnDataChange& change)
{
    InitSource();
    if (m_pTree == nullptr)
        return;
    GColumn* pOutput = ColumnOf(m_nOutputColumnID);
    if (pOutput == nullptr)
        return;
    // The equations the block path takes give a list of numbers, written there into the emptied output.
    const bool bInBlocks = FilterDataInBlocks(pOutput, true);
    GTreeValue result(0.0);
    if (!bInBlocks)
    {
        std::vector<ColumnIDValue> vInputs;
        if (!ReadInputs(&vInputs, false))
            return;
        GTreeNode::EvaluateTree(m_pTree, std::move(vInputs), &result);
    }

    constexpr uint64_t kAllRows = ~uint64_t(0);
    SColumnDataChange notice;
    notice.m_nColumnID = m_nOutputColumnID;
    notice.m_bRangeOnly = true;
    if (!bInBlocks && result.m_bIsNumber)
    {
        pOutput->DeleteAllCells(true);
        pOutput->SetCellValue(0, result.m_fNumber);
    }
    else if (!bInBlocks && result.m_bIsText)
    {
        pOutput->DeleteAllCells(true);
        const std::size_t n = result.m_vTexts.size();
        if (n > 0)
        {
            pOutput->AddEmptyCells(n);
            for (std::size_t i = 0; i < n; ++i)
                pOutput->SetCellText(i, result.m_vTexts[i]);
            notice.m_nLastRow = n - 1;
        }
    }
    else
    {
        if (!bInBlocks)
        {
            {
                StBroadcastHold quiet(pOutput);
                pOutput->DeleteAllCells(false);
            }
            if (!result.m_vNumbers.empty())
            {
                pOutput->AddEmptyCells(result.m_vNumbers.size());
                pOutput->SetCellValues(0, result.m_vNumbers);
            }
        }
        const std::size_t n = pOutput->GetNumCells();
        if (n > 0)
        {
            const uint64_t c = pOutput->GetNumDependentPoints();
            // Half the window, rounded up: 7 dependent points give 4 rows on either side of the
            // change.
            const uint64_t d = (c + 1) / 2;
            // A count of 0 stands for a dependence that no fixed window covers, so the whole
            // column is reported.
            if (c == 0)
            {
                notice.m_nFirstRow = notice.m_nLastRow = kAllRows;
                notice.m_bRangeOnly = false;
            }
            else if (c <= 2)
            {
                notice.m_nFirstRow = change.m_nFirstRow;
                notice.m_nLastRow = change.m_nLastRow;
                // The output can be shorter than the place of the change: with 5 cells and a
                // change from row 8, rows 0 to 4 are reported instead.
                if (n - 1 < change.m_nFirstRow)
                {
                    notice.m_nFirstRow = 0;
                    notice.m_nLastRow = n - 1;
                }
            }
            else
            {
                notice.m_bRangeOnly = false;
                // Nearer to the top than d, the subtraction below would wrap around, as the rows
                // are unsigned; the whole column is reported then.
                if (change.m_nFirstRow == kAllRows || change.m_nFirstRow < d)
                    notice.m_nFirstRow = notice.m_nLastRow = kAllRows;
                else
                {
                    notice.m_nFirstRow = change.m_nFirstRow - d;
                    const uint64_t nLast = pOutput->GetNumCells() - 1;
                    // With 100 cells, c = 7 and a change in rows 10 to 12, the notice covers rows
                    // 6 to 16. A change ending at row 96 is past 99 - 4 = 95 and is cut to 99;
                    // comparing before adding also keeps a very large last row from overflowing.
                    notice.m_nLastRow =
                        change.m_nLastRow >= nLast - std::min(nLast, d) ? nLast : change.m_nLastRow + d;
                }
            }
        }
    }
    pOutput->Broadcast(GMsg::kColumnRangeChanged, &notice);
}

// Evaluates the equation over a single live value per input rather than over the cells, which stay
// as they are. If an input column is missing, the output's live value is left alone and nothing is
// broadcast.
void GCalcColumnSource::HandleLiveDataValueChange(const SChannelReadout* pReadout)
{
    if (pReadout == nullptr)
        return;
    GColumn* pOutput = ColumnOf(m_nOutputColumnID);
    if (pOutput == nullptr)
        return;
    InitSource();
    if (m_pTree == nullptr)
        return;
    std::vector<ColumnIDValue> vInputs;
    for (uint64_t nID : GetInputIDs())
    {
        const GColumn* pColumn = ColumnOf(nID);
        if (pColumn == nullptr)
            return;
        vInputs.push_back({nID, {pColumn->m_fLiveValue}});
    }
    GTreeValue result(0.0);
    GTreeNode::EvaluateTree(m_pTree, vInputs, &result);
    // For a list the first number counts; an empty list gives NaN and so clears the readout.
    double fValue = result.m_fNumber;
    if (!result.m_bIsNumber)
        fValue =
            result.m_vNumbers.empty() ? std::numeric_limits<double>::quiet_NaN() : result.m_vNumbers.front();
    // No number for these live values (a slope of one point, an input without a live value): the readout
    // shows none, never the value of an earlier moment.
    if (std::isfinite(fValue))
        pOutput->SetLiveDataValue(fValue);
    else
        pOutput->ClearLiveDataValue();
    // The message goes out even without a number, carrying the incoming channel but the output's
    // own column ID. Calculated columns that listen to this output handle it in the same way, so a
    // live value travels down a chain.
    SChannelReadout readout;
    readout.m_fValue = fValue;
    readout.m_nChannel = pReadout->m_nChannel;
    readout.m_nColumnID = m_nOutputColumnID;
    pOutput->Broadcast(GMsg::kLiveValueChanged, &readout);
}

uint64_t GCalcColumnSource::GetNumDependentPoints() const
{
    std::set<uint64_t> visited;
    return GetNumDependentPoints(&visited);
}

// Takes the largest count among this equation and the calculated columns it depends on, where a
// single 0 decides the result. An own count of 3 with inputs of 7 and 1 gives 7; with an input of
// 0 it gives 0.
uint64_t GCalcColumnSource::GetNumDependentPoints(std::set<uint64_t>* pVisited) const
{
    // A source met again (a circle in a damaged or pasted document) adds nothing.
    if (!pVisited->insert(GetID()).second)
        return 0;
    uint64_t nPoints = 1;
    if (m_pTree != nullptr)
        GTreeNode::GetNumTreeDependentPoints(m_pTree, &nPoints);
    if (nPoints == 0)
        return 0;
    std::vector<uint64_t> vInputs;
    GetDependentIDs(&vInputs, false);
    for (uint64_t nID : vInputs)
    {
        const auto* pInput = dynamic_cast<const GQBXData*>(GetStdObjectPtr(nID));
        const auto* pSource =
            pInput != nullptr ? dynamic_cast<const GCalcColumnSource*>(pInput->GetDataSourcePtr()) : nullptr;
        // Sources already seen must be skipped before the call: it would return 0 for them, and
        // the test below would take that 0 for the whole answer.
        if (pSource == nullptr || pVisited->count(pSource->GetID()) != 0)
            continue;
        const uint64_t nInputPoints = pSource->GetNumDependentPoints(pVisited);
        if (nInputPoints == 0)
            return 0;
        nPoints = std::max(nPoints, nInputPoints);
    }
    return nPoints;
}

void GCalcColumnSource::DeleteOutputAndSelf()
{
    // The data set is found through the output column, so its ID is read while that column still
    // exists. DeleteSelf comes last, because the lines before it use this object's members.
    const uint64_t nDataSetID = GetOutputDataSetID();
    if (GStdObject* pDataSet = GetStdObjectPtr(nDataSetID))
        DeleteObject(pDataSet, m_nOutputColumnID);
    DeleteSelf();
}

// Just columns that stand in the tree count. GetInputIDs also lists columns that merely share a
// name with one inside an analysis call, and losing one of those does not delete the output.
void GCalcColumnSource::DependentObjectDeleted(uint64_t nID)
{
    std::vector<uint64_t> vIDs;
    GTreeNode::GetColumnIDs(m_pTree, &vIDs);
    if (std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end())
        DeleteOutputAndSelf();
}

int64_t GCalcColumnSource::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kColumnOptionsChanged:
    case GMsg::kNameChanged:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"");
        if (pData != nullptr)
            DataAttributesChanged(static_cast<GStdObject*>(pData)->GetID());
        return 0;
    case GMsg::kNewDataObjectsAdded:
    case GMsg::kObjectDestroyed:
    {
        std::vector<GTreeNode*> vCalls;
        GTreeNode::GetAnalysisNodes(m_pTree, &vCalls);
        // Added or destroyed objects can change which columns share a name, and that affects
        // analysis calls alone. Listening is renewed first, so that newly matching columns are
        // heard from now on; other equations go straight to the base class.
        if (!vCalls.empty())
        {
            ListenToInputColumns();
            FilterData(nullptr);
        }
        return GDataFilterSource::Message(eMessage, pData);
    }
    case GMsg::kColumnReplacedDuringCollection:
    case GMsg::kDocumentRestoredFromUndo:
        FilterData(nullptr);
        return 0;
    case GMsg::kLiveValueChanged:
        HandleLiveDataValueChange(static_cast<const SChannelReadout*>(pData));
        return 0;
    case GMsg::kIsMathConstantUsed:
    {
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"");
        auto* pUse = static_cast<SMathConstantUse*>(pData);
        // The flag is set but not reset here, so a use found by an earlier receiver of the same
        // request is kept.
        if (pUse != nullptr && IsUsingConstant(pUse->m_sName))
            pUse->m_bUsed = true;
        return 0;
    }
    case GMsg::kMathConstantsRenumbered:
    {
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"");
        if (pData == nullptr)
            return 0;
        const auto& vOldIndices = *static_cast<const std::vector<int32_t>*>(pData);
        // The list gives the old index for each new position, and the map turns this round. From
        // {2, 0, -1} it gets 2 to 0 and 0 to 1; the negative entry has no old index and is left
        // out.
        std::map<uint64_t, uint64_t> positions;
        for (std::size_t i = 0; i < vOldIndices.size(); ++i)
            if (vOldIndices[i] >= 0)
                positions[static_cast<uint64_t>(vOldIndices[i])] = i;
        // The tree must exist before the renumbering, since the new equation text is written from
        // it. SetEquation then drops that tree, and the next use parses the renumbered text.
        InitSource();
        if (m_pTree == nullptr)
            return 0;
        GTreeNode::ChangeConstantIndex(m_pTree, &positions);
        cppstring sText;
        GTreeNode::MakeExpressionString(m_pTree, &sText, true);
        SetEquation(sText);
        return 0;
    }
    case GMsg::kReplaceOldID:
    {
        // The base class handles the change of ID first, and its answer is what the sender gets;
        // the IDs kept by this class follow.
        const int64_t nAnswer = GDataFilterSource::Message(eMessage, pData);
        ChangeOldIDToNewID(static_cast<const SStdIDPair*>(pData));
        return nAnswer;
    }
    case GMsg::kMathConstantsChanged:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"");
        if (pData != nullptr)
            HandleMathConstantsChange(*static_cast<const std::vector<SMathConstant>*>(pData));
        return 0;
    default:
        return GDataFilterSource::Message(eMessage, pData);
    }
}

void GCalcColumnSource::DebugTrace()
{
    GDataFilterSource::DebugTrace();
    GUtils::Trace(L"    Equation: " + m_sEquation + kOSNewlineChar, nullptr, nullptr, -1);
}
