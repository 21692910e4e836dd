// Recomputing a calculated column a block of rows at a time, or row by row straight from the inputs'
// cells: the cells are read, evaluated and written while they are in the cache, and no list of a whole
// column's values is made.
#include "Formula/GCalcColumnSource.h"

#include "Data/GColumn.h"
#include "Formula/GMathEngine.h"
#include "Formula/GTreeNode.h"
#include "Objects/StBroadcastHold.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr std::size_t kBlockRows = 2048;

// Kinds whose row i is computed from their arguments' row i alone, in a list as long as the shortest
// list argument: over the rows of a block they give that block's rows of the whole column. atan2 is
// not among them, since a list of one row gives its scalar form.
bool IsRowWiseKind(ENodeType eType)
{
    switch (eType)
    {
    case kNodeAdd:
    case kNodeSubtract:
    case kNodeMultiply:
    case kNodeDivide:
    case kNodePower:
    case kNodeSin:
    case kNodeCos:
    case kNodeTan:
    case kNodeAsin:
    case kNodeAcos:
    case kNodeAtan:
    case kNodeSinh:
    case kNodeCosh:
    case kNodeTanh:
    case kNodeExp:
    case kNodeLn:
    case kNodeLog:
    case kNodeSqrt:
    case kNodeAbs:
    case kNodeCeil:
    case kNodeFloor:
    case kNodeRound:
    case kNodeParentheses:
    case kNodeUnaryMinus:
    case kNodeConstant:
    case kNodeColumn:
        return true;
    default:
        return false;
    }
}

// Every node of the tree, none missing, of a row-wise kind.
bool IsRowWise(const GTreeNode* pRoot)
{
    bool bRowWise = pRoot != nullptr;
    GTreeNode::VisitNodes(pRoot,
                          [&](const GTreeNode* pNode)
                          {
                              bRowWise = bRowWise && IsRowWiseKind(pNode->m_eNodeType) &&
                                         std::find(pNode->m_vChildren.begin(), pNode->m_vChildren.end(),
                                                   nullptr) == pNode->m_vChildren.end();
                              return bRowWise;
                          });
    return bRowWise;
}

// A row-wise part of the tree and the columns it reads, each once.
struct SRowWisePart
{
    const GTreeNode* m_pNode = nullptr;
    std::vector<std::pair<uint64_t, const GColumn*>> m_vColumns;

    // The part's value over rows nFirst to nFirst + n - 1; false unless it is a list of n numbers.
    bool Evaluate(uint64_t nFirst, std::size_t n, GTreeValue* pValue) const
    {
        std::vector<ColumnIDValue> vInputs(m_vColumns.size());
        for (std::size_t k = 0; k < m_vColumns.size(); ++k)
        {
            vInputs[k].m_nColumnID = m_vColumns[k].first;
            vInputs[k].m_vValues.resize(n);
            m_vColumns[k].second->GetValueCellsWithNANs(nFirst, n, vInputs[k].m_vValues.data());
        }
        *pValue = GTreeValue(0.0);
        GTreeNode::EvaluateTree(m_pNode, std::move(vInputs), pValue);
        return !pValue->m_bIsNumber && !pValue->m_bIsText && pValue->m_vNumbers.size() == n;
    }
};

// The integral of two columns for GColumn::SetCellValuesFrom, straight from their cells. Each row is
// summed as one of valid numbers after a valid row, the common case, and a block where that was not so
// is summed again by the whole rule. A value that is not finite makes every sum after it infinite or
// NaN, so the block's last sum tells whether its values (and the sum it began from) were all finite; the
// tags are marked on the way.
class GIntegralWriter
{
public:
    GIntegralWriter(const GColumn* pY, const GColumn* pX)
        : m_pYColumn(pY), m_pXColumn(pX), m_pY(pY->GetCellVector().data()), m_pX(pX->GetCellVector().data()),
          m_Sum(m_pY->ValidValueOrNaN(), m_pX->ValidValueOrNaN()), m_BlockStart(m_Sum)
    {
    }
    double Next()
    {
        m_nTagMarks |= m_pY->NumberTagMarks() | m_pX->NumberTagMarks();
        const double y = m_pY++->m_fValue;
        return m_fLast = m_Sum.NextAfterValid(y, m_pX++->m_fValue);
    }
    bool Mend(uint64_t nRow, double* pValues, std::size_t n)
    {
        const bool bPlain =
            m_BlockStart.HasValidRow() && std::isfinite(m_fLast) && GCell::AreNumberTags(m_nTagMarks);
        m_nTagMarks = 0;
        if (!bPlain)
        {
            double aX[GColumn::kWriteBlockRows];
            m_pYColumn->GetValueCellsWithNANs(nRow, n, pValues);
            m_pXColumn->GetValueCellsWithNANs(nRow, n, aX);
            // A copy: Next keeps the sum in registers only while nothing takes its address.
            GMathEngine::SIntegralSum sum = m_BlockStart;
            sum.Add(pValues, aX, n, pValues);
            m_Sum = sum;
        }
        m_BlockStart = m_Sum;
        return !bPlain;
    }

private:
    const GColumn* m_pYColumn;
    const GColumn* m_pXColumn;
    const GCell* m_pY;
    const GCell* m_pX;
    GMathEngine::SIntegralSum m_Sum;
    // The sum before the block being written; the block's tag marks and last sum so far.
    GMathEngine::SIntegralSum m_BlockStart;
    uintptr_t m_nTagMarks = 0;
    double m_fLast = 0.0;
};
} // namespace

bool GCalcColumnSource::FilterDataInBlocks(GColumn* pOutput, bool bEmptyFirst)
{
    // Only the valid numbers would not keep the rows of the inputs aligned.
    if (!m_bWantNANs || m_pTree == nullptr)
        return false;
    // A row-wise equation, or the integral of two.
    const bool bIntegral = m_pTree->m_eNodeType == kNodeIntegral && m_pTree->m_vChildren.size() == 2;
    std::vector<SRowWisePart> vParts;
    if (bIntegral)
        vParts = {{m_pTree->GetChild(0), {}}, {m_pTree->GetChild(1), {}}};
    else
        vParts = {{m_pTree, {}}};
    // Row-wise parts over lists give the shortest list's length.
    uint64_t nRows = GColumn::kEndOfColumn;
    for (SRowWisePart& part : vParts)
    {
        if (!IsRowWise(part.m_pNode))
            return false;
        std::vector<uint64_t> vIDs;
        GTreeNode::GetColumnIDs(part.m_pNode, &vIDs);
        std::sort(vIDs.begin(), vIDs.end());
        vIDs.erase(std::unique(vIDs.begin(), vIDs.end()), vIDs.end());
        // A part without columns is a number; a missing input or one written as it is read is left to
        // the evaluation of whole columns.
        if (vIDs.empty())
            return false;
        for (uint64_t nID : vIDs)
        {
            const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
            if (pColumn == nullptr || pColumn == pOutput)
                return false;
            part.m_vColumns.emplace_back(nID, pColumn);
            nRows = std::min(nRows, pColumn->GetNumCells());
        }
    }
    if (nRows == 0)
        return false;

    if (bEmptyFirst)
    {
        StBroadcastHold quiet(pOutput);
        pOutput->DeleteAllCells(false);
    }
    pOutput->ReserveCells(nRows);
    // The integral of two columns is summed from their cells as each output row is written.
    if (bIntegral && vParts[0].m_pNode->m_eNodeType == kNodeColumn &&
        vParts[1].m_pNode->m_eNodeType == kNodeColumn)
    {
        pOutput->SetCellValuesFrom(
            0, nRows, GIntegralWriter(vParts[0].m_vColumns[0].second, vParts[1].m_vColumns[0].second));
        pOutput->DeleteCells(nRows, GColumn::kEndOfColumn);
        return true;
    }
    std::optional<GMathEngine::SIntegralSum> sum;
    GTreeValue value;
    GTreeValue x;
    for (uint64_t nFirst = 0; nFirst < nRows; nFirst += kBlockRows)
    {
        const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(kBlockRows, nRows - nFirst));
        // Only an exhausted resource fails here; the whole evaluation then writes every row again.
        if (!vParts[0].Evaluate(nFirst, n, &value))
            return false;
        if (bIntegral)
        {
            if (!vParts[1].Evaluate(nFirst, n, &x))
                return false;
            if (!sum)
                sum.emplace(value.m_vNumbers[0], x.m_vNumbers[0]);
            sum->Add(value.m_vNumbers.data(), x.m_vNumbers.data(), n, value.m_vNumbers.data());
        }
        pOutput->SetCellValues(nFirst, value.m_vNumbers.data(), n);
    }
    pOutput->DeleteCells(nRows, GColumn::kEndOfColumn);
    return true;
}
