// Coefficients, math constants and columns referred to by expression trees.
#include "Formula/GTreeNode.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/SStdIDPair.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GMathEngine.h"
#include "Formula/GParser.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"

#include <algorithm>

namespace
{
// The position a constant reference names: the text after its first character.
int64_t ConstantPosition(const std::string& sName)
{
    // An empty name makes substr(1) throw std::out_of_range, so the callers test for emptiness
    // before they get here.
    return GTextUtils::CPPStringToLong(GTextUtils::ConvertUTF8StringToUTF16WideString(sName.substr(1)));
}

// Builds the text that ConstantPosition reads back: position 4 becomes the first character of
// ksPrependToConstant followed by "4". Since ConstantPosition drops exactly one byte, the round
// trip relies on that character taking a single byte in UTF-8.
std::string ConstantReferenceName(uint64_t nPosition)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(
               GCalcColumnSource::ksPrependToConstant.substr(0, 1)) +
           GTextUtils::Size_tToString(nPosition);
}

bool IsAnalysisKind(ENodeType eType)
{
    return eType == kNodeDataSets || eType == kNodeAnalysis;
}

// Compares byte by byte, so strings of different length are never equal.
bool EqualIgnoringASCIICase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // std::toupper is undefined for negative values other than EOF, which a plain char can
        // hold for UTF-8 bytes above 127; the cast keeps the argument in range.
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[i]);
        if (std::toupper(ca) != std::toupper(cb))
            return false;
    }
    return true;
}
} // namespace

// Adds to *pNames without clearing it, and skips names already there, including those the caller
// put in. The comparison is exact, so names that differ only in case are listed separately.
void GTreeNode::GetCoefficientNames(const GTreeNode* pRoot, std::vector<cppstring>* pNames)
{
    GUtils::AssertPreamble(pNames != nullptr, __FILE__, "GetCoefficientNames", __LINE__, L"");
    if (pNames == nullptr)
        return;
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   if (!IsCoefficientKind(pNode->m_eNodeType))
                       return true;
                   const cppstring sName = GTextUtils::ConvertUTF8StringToUTF16WideString(pNode->m_sName);
                   if (std::find(pNames->begin(), pNames->end(), sName) == pNames->end())
                       pNames->push_back(sName);
                   // Returning false ends the descent at this node only; the walk still reaches
                   // coefficients elsewhere in the tree.
                   return false;
               });
}

// Collects at most one node per coefficient kind, ordered by the enum and not by place in the
// tree. The pointers refer to nodes the tree still holds, so they must not outlive it.
void GTreeNode::GetCoefficientVector(GTreeNode* pRoot, std::vector<GTreeNode*>* pNodes)
{
    if (pNodes == nullptr)
        return;
    pNodes->clear();
    if (pRoot == nullptr)
        return;
    // Relies on the coefficient kinds being contiguous in ENodeType. A kind absent from the tree
    // adds nothing, so an index in *pNodes equals the kind's offset only when there are no gaps
    // before it.
    for (int32_t k = kNodeCoefficient; k <= kNodeLastCoefficient; ++k)
    {
        GTreeNode* pFound = nullptr;
        GetNodeOfType(static_cast<ENodeType>(k), pRoot, &pFound);
        if (pFound != nullptr)
            pNodes->push_back(pFound);
    }
}

// Writes *pFound only on a match, so the caller has to set it to false first. Matching ignores
// case, unlike the exact comparison in GetCoefficientNames.
void GTreeNode::CheckForCoeffientExistanceByName(const GTreeNode* pRoot, const std::string& sName,
                                                 bool* pFound)
{
    if (pFound == nullptr)
        return;
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   if (!IsCoefficientKind(pNode->m_eNodeType))
                       return true;
                   if (EqualIgnoringASCIICase(pNode->m_sName, sName))
                       *pFound = true;
                   return false;
               });
}

// Works in two passes: the first turns the matching coefficient nodes into constants and reports
// which kind they had, the second closes the gap left in the numbering. If nothing was replaced,
// eReplaced stays kNodeInvalid and no node is renumbered.
void GTreeNode::ChangeCoeficientToConstant(GTreeNode* pRoot, const SMathConstant& constant)
{
    ENodeType eReplaced = kNodeInvalid;
    ReplaceCoeficientToConstant(pRoot, constant, &eReplaced);
    if (eReplaced != kNodeInvalid)
        AdjustCoeficientsNodes(pRoot, eReplaced);
}

// *pType is read as well as written: it must enter as kNodeInvalid, because the assertion compares
// it with the kind of each replaced node.
void GTreeNode::ReplaceCoeficientToConstant(GTreeNode* pRoot, const SMathConstant& constant, ENodeType* pType)
{
    if (pType == nullptr)
        return;
    VisitNodes(pRoot,
               [&](GTreeNode* pNode)
               {
                   if (!IsCoefficientKind(pNode->m_eNodeType))
                       return true;
                   // Node names are translated before the comparison, and the same translated name
                   // is then looked up in the document.
                   const cppstring sName = GMathEngine::TranslateEquationFromEnglish(
                       GTextUtils::ConvertUTF8StringToUTF16WideString(pNode->m_sName));
                   if (sName != constant.m_sName)
                       return false;
                   const GDocument* pDocument = GDocument::GetCurrentDocument();
                   // Without a current document, or when the lookup gives a negative index, the
                   // node stays a coefficient and *pType is left alone.
                   const int64_t nIndex = pDocument ? pDocument->GetMathConstantIndex(sName) : -1;
                   if (nIndex < 0)
                       return false;
                   // From here on the name holds the constant's position and not its own name,
                   // which is why ChangeConstantIndex has to rewrite it when positions move.
                   pNode->m_sName = ConstantReferenceName(static_cast<uint64_t>(nIndex));
                   // Every replaced node belongs to the one coefficient of that name.
                   GUtils::AssertPreamble(*pType == kNodeInvalid || *pType == pNode->m_eNodeType, __FILE__,
                                          "ReplaceCoeficientToConstant", __LINE__, L"");
                   *pType = pNode->m_eNodeType;
                   // Overwritten only after the old kind has been saved in *pType, which the
                   // renumbering pass needs.
                   pNode->m_eNodeType = kNodeConstant;
                   pNode->m_fValue = constant.m_fValue;
                   pNode->ForgetProgramsAtX();
                   return false;
               });
}

// Moves each coefficient kind above eRemoved down by one. Run it once per removal, after the
// removed kind has left the tree; a second run would merge two different coefficients into one
// kind.
void GTreeNode::AdjustCoeficientsNodes(GTreeNode* pRoot, ENodeType eRemoved)
{
    VisitNodes(pRoot,
               [&](GTreeNode* pNode)
               {
                   if (!IsCoefficientKind(pNode->m_eNodeType))
                       return true;
                   // With eRemoved at offset 1, offsets 2 and 3 become 1 and 2, while offset 0
                   // stays as it is.
                   if (pNode->m_eNodeType > eRemoved)
                   {
                       pNode->m_eNodeType = static_cast<ENodeType>(pNode->m_eNodeType - 1);
                       pNode->ForgetProgramsAtX();
                   }
                   return false;
               });
}

// Maps old positions to new ones. Each node is looked up once by its old position, so a swap such
// as 0 to 1 and 1 to 0 works in a single call.
void GTreeNode::ChangeConstantIndex(GTreeNode* pRoot, const std::map<uint64_t, uint64_t>* pPositions)
{
    GUtils::AssertPreamble(pPositions != nullptr, __FILE__, "ChangeConstantIndex", __LINE__, L"");
    if (pPositions == nullptr)
        return;
    VisitNodes(pRoot,
               [&](GTreeNode* pNode)
               {
                   // The emptiness test protects ConstantPosition, which cannot take an empty
                   // name.
                   if (pNode->m_eNodeType != kNodeConstant || pNode->m_sName.empty())
                       return true;
                   const int64_t nOld = ConstantPosition(pNode->m_sName);
                   // A negative position is treated as not found; cast to unsigned it would turn
                   // into a huge key.
                   const auto it =
                       nOld >= 0 ? pPositions->find(static_cast<uint64_t>(nOld)) : pPositions->end();
                   // A position missing from the map is traced and the name kept, so positions
                   // that do not move need an entry too if the trace is to stay quiet.
                   if (it == pPositions->end())
                       GUtils::Trace(L"Bad Constant!");
                   else
                       pNode->m_sName = ConstantReferenceName(it->second);
                   return false;
               });
}

void GTreeNode::GetMathConstantNames(const GTreeNode* pRoot, const std::vector<cppstring>& vAllNames,
                                     std::vector<cppstring>* pUsed)
{
    GUtils::AssertPreamble(pUsed != nullptr, __FILE__, "GetMathConstantNames", __LINE__, L"");
    if (pUsed == nullptr)
        return;
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   if (pNode->m_eNodeType != kNodeConstant || pNode->m_sName.empty())
                       return true;
                   const int64_t nPosition = ConstantPosition(pNode->m_sName);
                   // An out-of-range position is reported as an empty name. With three names,
                   // positions 0 to 2 are valid and 3 yields an empty entry. These entries are not
                   // checked for duplicates, so several can appear.
                   if (nPosition < 0 || static_cast<uint64_t>(nPosition) >= vAllNames.size())
                       pUsed->push_back(cppstring());
                   else
                   {
                       const cppstring& sName = vAllNames[static_cast<std::size_t>(nPosition)];
                       if (std::find(pUsed->begin(), pUsed->end(), sName) == pUsed->end())
                           pUsed->push_back(sName);
                   }
                   return false;
               });
}

// Appends the column IDs the tree refers to, without clearing *pIDs or removing duplicates.
void GTreeNode::GetColumnIDs(const GTreeNode* pRoot, std::vector<uint64_t>* pIDs)
{
    if (pIDs == nullptr)
        return;
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   if (pNode->m_eNodeType == kNodeColumn)
                   {
                       // The ID is stored in the node's double value, which represents integers
                       // exactly only up to 2^53.
                       pIDs->push_back(static_cast<uint64_t>(pNode->m_fValue));
                       return false;
                   }
                   if (!IsAnalysisKind(pNode->m_eNodeType))
                       return true;
                   GDataWorld* pDataWorld = GApplicationServices::Get().GetDataWorld();
                   GUtils::AssertPreamble(pDataWorld != nullptr, __FILE__, "GetColumnIDs", __LINE__, L"");
                   const GTreeNode* pFirst = pNode->GetChild(0);
                   const GColumn* pColumn = nullptr;
                   // pColumn stays null if the first child is missing, is not a column node, or
                   // its ID does not resolve to a GColumn.
                   if (pFirst != nullptr && pFirst->m_eNodeType == kNodeColumn)
                       pColumn = dynamic_cast<const GColumn*>(
                           GStdObject::GetStdObjectPtr(static_cast<uint64_t>(pFirst->m_fValue)));
                   if (pColumn != nullptr && pDataWorld != nullptr)
                   {
                       // An analysis node depends on every column the data world lists under the
                       // same name, not just the one its child points to.
                       const std::vector<uint64_t> vSameName = pDataWorld->GetColumnIDs(pColumn->GetName());
                       pIDs->insert(pIDs->end(), vSameName.begin(), vSameName.end());
                   }
                   else
                       pIDs->push_back(0);
                   // The children are still visited, so the first child's own ID is appended again
                   // by the column branch above. An ID of 0 marks an analysis node whose column
                   // could not be resolved.
                   return true;
               });
}

// Applies one pair to the whole tree. Pairs applied in turn can chain: 5 to 6 followed by 6 to 7
// takes a column from 5 to 7.
void GTreeNode::ChangeOldIDToNewID(GTreeNode* pRoot, const SStdIDPair* pPair)
{
    if (pPair == nullptr)
        return;
    VisitNodes(pRoot,
               [&](GTreeNode* pNode)
               {
                   if (pNode->m_eNodeType != kNodeColumn)
                       return true;
                   if (static_cast<uint64_t>(pNode->m_fValue) != pPair->m_nOldID)
                       return false;
                   pNode->m_fValue = static_cast<double>(pPair->m_nNewID);
                   pNode->ForgetProgramsAtX();
                   // The writer and the analysis inputs read the ID from the name: renumber it there too.
                   std::string& sName = pNode->m_sName;
                   if (sName.size() >= 2)
                   {
                       // Skips the first character and any blanks after it, then replaces the run
                       // of digits. With new ID 345, "x 12]" becomes "x 345]"; the text around the
                       // digits is kept.
                       std::size_t nStart = 1;
                       while (nStart < sName.size() && (sName[nStart] == ' ' || sName[nStart] == '\t'))
                           ++nStart;
                       std::size_t nEnd = nStart;
                       while (nEnd < sName.size() && sName[nEnd] >= '0' && sName[nEnd] <= '9')
                           ++nEnd;
                       // A name with no digits at that place is left unchanged, although the
                       // node's value already has the new ID.
                       if (nEnd > nStart)
                           sName.replace(nStart, nEnd - nStart, GTextUtils::Size_tToString(pPair->m_nNewID));
                   }
                   return false;
               });
}

// Only ever writes false, so the caller must start with *pValid set to true.
void GTreeNode::IsTreeValid(const GTreeNode* pRoot, bool* pValid)
{
    GUtils::AssertPreamble(pValid != nullptr, __FILE__, "IsTreeValid", __LINE__, L"");
    if (pValid == nullptr)
        return;
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   if (pNode->m_eNodeType != kNodeInvalid)
                       return true;
                   *pValid = false;
                   return false;
               });
}

// Counts points for this node alone; TreeDependentPoints combines it with the children. Zero
// stands for dependence on whole columns, and a kind not listed here counts as one point.
uint64_t GTreeNode::GetNumDependentPoints() const
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    switch (m_eNodeType)
    {
    case kNodeSum:
    case kNodeMean:
    case kNodeMedian:
    case kNodeStddev:
    case kNodeMin:
    case kNodeMax:
    case kNodeDataSets:
    case kNodeAnalysis:
    case kNodeIntegral:
    case kNodeDelta:
    case kNodeNumRows:
    case kNodeStep:
    case kNodeStepColumnBased:
    case kNodeRandInt:
    case kNodeRandReal:
    case kNodeSubset:
    case kNodeConstantFunction:
    case kNodeElectrophoresisInterpolate:
        return 0;
    case kNodeSmoothAve:
    case kNodeSmoothSG:
        return static_cast<uint64_t>(pDocument ? pDocument->GetNumSmoothingPoints()
                                               : GMathEngine::gSmoothingPoints[2]);
    case kNodeDerivative:
    case kNodeDerivativeSG:
    case kNodeSecondDerivative:
    case kNodeSecondDerivativeSG:
        return static_cast<uint64_t>(pDocument ? pDocument->GetNumDerivativePoints()
                                               : GMathEngine::gSmoothingPoints[2]);
    case kNodeDerivativeTimeShift:
    case kNodeSecondDerivativeTimeShift:
        return 3;
    default:
        return 1;
    }
}

namespace
{
// 0 when the value depends on whole columns: the node's own count is 0 or any child's is. A node's count is
// complete when the walk leaves it, after its children (a missing child counts 1).
uint64_t TreeDependentPoints(const GTreeNode* pRoot)
{
    // One entry per node on the path from the root to the current node. nWidest is the largest
    // count among the children finished so far, and nNext is the index of the child to visit next.
    struct SLevel
    {
        const GTreeNode* pNode;
        uint64_t nOwn;
        uint64_t nWidest;
        std::size_t nNext;
    };
    std::vector<SLevel> vLevels;
    // Returns false, with nothing pushed, for a node whose own count is 0; both callers then
    // return 0 for the whole tree at once.
    const auto Enter = [&vLevels](const GTreeNode* pNode)
    {
        const uint64_t nOwn = pNode->GetNumDependentPoints();
        if (nOwn != 0)
            vLevels.push_back({pNode, nOwn, 1, 0});
        return nOwn != 0;
    };
    if (!Enter(pRoot))
        return 0;
    for (;;)
    {
        SLevel& level = vLevels.back();
        if (level.nNext < level.pNode->m_vChildren.size())
        {
            // nNext advances before Enter runs, because the push inside Enter may reallocate
            // vLevels and leave the level reference dangling. The loop then fetches the top entry
            // afresh.
            const GTreeNode* pChild = level.pNode->m_vChildren[level.nNext++];
            if (pChild != nullptr && !Enter(pChild))
                return 0;
            continue;
        }
        // The sum is brought down to an odd number. A leaf has 1 + 1 = 2, giving 1; an own count
        // of 5 over a leaf has 6, giving 5; 5 over a child of 5 has 10, giving 9.
        const uint64_t nTotal = level.nOwn + level.nWidest;
        const uint64_t nPoints = nTotal % 2 == 0 ? nTotal - 1 : nTotal;
        // Popping destroys the entry that level refers to, so both values are computed beforehand.
        vLevels.pop_back();
        if (vLevels.empty())
            return nPoints;
        // Siblings are combined by maximum, not by sum: children needing 5 and 9 points pass 9 to
        // their parent.
        vLevels.back().nWidest = std::max(vLevels.back().nWidest, nPoints);
    }
}
} // namespace

void GTreeNode::GetNumTreeDependentPoints(const GTreeNode* pRoot, uint64_t* pPoints)
{
    // A null root gives 1, the same count as a missing child.
    if (pPoints == nullptr)
        return;
    *pPoints = pRoot == nullptr ? 1 : TreeDependentPoints(pRoot);
}

// Appends without clearing. It keeps descending below a match, so analysis nodes nested inside
// others are collected too; the pointers still belong to the tree.
void GTreeNode::GetAnalysisNodes(GTreeNode* pRoot, std::vector<GTreeNode*>* pNodes)
{
    if (pNodes == nullptr)
        return;
    VisitNodes(pRoot,
               [&](GTreeNode* pNode)
               {
                   if (IsAnalysisKind(pNode->m_eNodeType))
                       pNodes->push_back(pNode);
                   return true;
               });
}

// Sets *pFound only to true, so the caller must initialize it to false.
void GTreeNode::IsContainsAnalysisNodes(const GTreeNode* pRoot, bool* pFound)
{
    if (pFound == nullptr)
        return;
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   if (!IsAnalysisKind(pNode->m_eNodeType))
                       return true;
                   *pFound = true;
                   return false;
               });
}
