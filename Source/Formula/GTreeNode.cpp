/*
 * Builds, classifies, copies, searches and deletes the nodes of formula trees. The parser's
 * reductions call the builders bottom-up, so children exist before the node that takes them, and
 * each new node is handed to the parser's static allocated-nodes list. Tree copies and the helpers
 * that combine a node with a constant leave their new nodes off that list. Names and argument
 * counts of functions come from a table indexed by the kind's number, so table and enumeration
 * must keep the same order. Copying and deleting use explicit stacks, because a tree may be
 * thousands of levels deep.
 */
#include "Formula/GTreeNode.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GParser.h"
#include "Objects/GDocument.h"

#include <utility>

cppstring GTreeNode::ksError;

namespace
{
// What a function kind is called in a formula, without its arguments, and how many arguments it
// takes.
struct SFunctionKind
{
    const char* pStem;
    int32_t nArguments;
};

// Stems and argument counts of the function kinds 5 to 87; 126 and 127 are looked up apart.
constexpr SFunctionKind kFunctionKinds[] = {
    {"sin", 1},
    {"cos", 1},
    {"tan", 1},
    {"exp", 1},
    {"ln", 1},
    {"log", 1},
    {"asin", 1},
    {"acos", 1},
    {"atan", 1},
    {"atan2", 2},
    {"sqrt", 1},
    {"sinh", 1},
    {"cosh", 1},
    {"tanh", 1},
    {"abs", 1},
    {"ceil", 1},
    {"collapse", 1},
    {"collapseIndirect", 2},
    {"systolic", 2},
    {"diastolic", 2},
    {"pulse", 2},
    {"meanArterialPressure", 2},
    {"Oscillations", 2},
    {"OscillatoryPeaks", 2},
    {"floor", 1},
    {"round", 1},
    {"sum", 1},
    {"mean", 1},
    {"median", 1},
    {"stddev", 1},
    {"modulo", 2},
    {"min2", 2},
    {"max2", 2},
    {"min", 1},
    {"max", 1},
    {"dataSets", 1},
    {"analysis", 3},
    {"smoothAve", 1},
    {"smoothSG", 2},
    {"derivative", 2},
    {"derivativeSG", 2},
    {"secondDerivative", 2},
    {"secondDerivativeSG", 2},
    {"derivativeTimeShift", 2},
    {"secondDerivativeTimeShift", 2},
    {"integral", 2},
    {"delta", 1},
    {"rate", 7},
    {"beatsPerMinute", 7},
    {"lowPassFilter", 4},
    {"highPassFilter", 4},
    {"bandPassFilter", 4},
    {"bandStopFilter", 4},
    {"timeDecayFilter", 3},
    {"numRows", 1},
    {"step", 5},
    {"stepColumnBased", 5},
    {"randInt", 3},
    {"randReal", 3},
    {"subset", 3},
    {"constant", 2},
    {"BlockedToBlocked", 3},
    {"BlockedToUnblocked", 3},
    {"UnblockedToBlocked", 3},
    {"UnblockedToUnblocked", 3},
    {"BlockedMidTimes", 3},
    {"BlockedToUnblockedMidTimes", 3},
    {"UnblockedToBlockedMidTimes", 3},
    {"UnblockedMidTimes", 3},
    {"PendulumPeriod", 2},
    {"CountEventsOverTimeX", 3},
    {"CountEventsOverTimeY", 3},
    {"interpolate", 2},
    {"integer", 1},
    {"AND", 2},
    {"OR", 2},
    {"NOT", 1},
    {"XOR", 2},
    {"Value", 2},
    {"GreatCircleDistance", 2},
    {"StraightLineDistance", 3},
    {"TTest", 4},
    {"ElectrophoresisInterpolate", 3},
};
// Checks the count only: kinds 5 to 87 need 87 - 5 + 1 = 83 entries. Two swapped entries would
// still compile and give both kinds the wrong name, so a new kind goes to the same place in both
// lists.
static_assert(sizeof(kFunctionKinds) / sizeof(kFunctionKinds[0]) ==
              kNodeElectrophoresisInterpolate - kNodeSin + 1);

// These two kinds lie outside the consecutive run, so indexing the table with them would read past
// its end.
constexpr SFunctionKind kPeriod = {"period", 5};
constexpr SFunctionKind kAmplitude = {"amplitude", 5};

// Turns a kind into a table index by subtracting the first function kind: kind 14 gives index 9,
// "atan2" with two arguments. Null means that the kind is not a function; the callers below turn
// that into their own neutral result.
const SFunctionKind* FindFunctionKind(ENodeType eType)
{
    if (eType >= kNodeSin && eType <= kNodeElectrophoresisInterpolate)
        return &kFunctionKinds[eType - kNodeSin];
    if (eType == kNodePeriod)
        return &kPeriod;
    if (eType == kNodeAmplitude)
        return &kAmplitude;
    return nullptr;
}

// Wraps a builder's result so that GParser::ClearTree can delete the node even when a failed parse
// never joins it to a root.
GTreeNode* Listed(GTreeNode* pNode)
{
    GParser::AddToAllocatedNodes(pNode);
    return pNode;
}

// Leaves the node unlisted; the operator builders add Listed themselves, while the constant
// helpers do not. The order of the operands matters: a becomes child 0 and b child 1, which tells
// a - b from b - a.
GTreeNode* MakeBinary(ENodeType eType, GTreeNode* a, GTreeNode* b)
{
    GTreeNode* pNode = new GTreeNode(eType, 0.0, std::string());
    pNode->AddChild(a);
    pNode->AddChild(b);
    return pNode;
}

// Children keep the order of the list, so argument i of a call is child i. Unlike MakeBinary, this
// one lists the node itself.
GTreeNode* MakeFunction(ENodeType eType, std::initializer_list<GTreeNode*> children)
{
    GTreeNode* pNode = new GTreeNode(eType, 0.0, std::string());
    for (GTreeNode* pChild : children)
        pNode->AddChild(pChild);
    return Listed(pNode);
}
} // namespace

GTreeNode::GTreeNode(ENodeType eType, double fValue, const std::string& sName)
    : m_eNodeType(eType), m_fValue(fValue), m_sName(sName)
{
}

// Does not delete the children. Nodes can therefore be deleted one by one from a list; releasing a
// whole tree takes DeleteTree.
GTreeNode::~GTreeNode()
{
    DropProgramAtX();
}

bool GTreeNode::IsOperator(const GTreeNode* pNode)
{
    GUtils::AssertPreamble(pNode != nullptr, __FILE__, "IsOperator", __LINE__, L"");
    // The operators are the lowest kinds, up to kNodePower. The unsigned cast turns a negative
    // kind into a huge number, so one comparison rejects it too.
    return static_cast<uint32_t>(pNode->m_eNodeType) <= static_cast<uint32_t>(kNodePower);
}

bool GTreeNode::IsDifferentiableFunction(const GTreeNode* pNode)
{
    GUtils::AssertPreamble(pNode != nullptr, __FILE__, "IsDifferentiableFunction", __LINE__, L"");
    // Rests on the order of the enumeration: a kind inserted between these two bounds counts as
    // differentiable, one placed from kNodeAbs on does not.
    return pNode->m_eNodeType >= kNodeSin && pNode->m_eNodeType <= kNodeTanh;
}

bool GTreeNode::IsNonDifferentiableFunction(const GTreeNode* pNode)
{
    GUtils::AssertPreamble(pNode != nullptr, __FILE__, "IsNonDifferentiableFunction", __LINE__, L"");
    const ENodeType eType = pNode->m_eNodeType;
    return (eType >= kNodeAbs && eType <= kNodeElectrophoresisInterpolate) || eType == kNodePeriod ||
           eType == kNodeAmplitude;
}

bool GTreeNode::IsFunctionKind(ENodeType eType)
{
    return FindFunctionKind(eType) != nullptr;
}

bool GTreeNode::IsCoefficientKind(ENodeType eType)
{
    return eType >= kNodeCoefficient && eType <= kNodeLastCoefficient;
}

const char* GTreeNode::GetFunctionStem(ENodeType eType)
{
    const SFunctionKind* pKind = FindFunctionKind(eType);
    // Never null, so callers can use the result as a string without a check.
    return pKind ? pKind->pStem : "";
}

int32_t GTreeNode::GetNumFunctionArguments(ENodeType eType)
{
    const SFunctionKind* pKind = FindFunctionKind(eType);
    // Each table entry has at least one argument, so 0 can only mean that the kind is not a
    // function.
    return pKind ? pKind->nArguments : 0;
}

// Deletes pRoot and everything below it. A parent of pRoot is not told and keeps its pointer, so a
// subtree has to be unlinked by the caller.
void GTreeNode::DeleteTree(GTreeNode* pRoot)
{
    if (pRoot == nullptr)
        return;
    // Post-order with an explicit stack, so that no tree is too deep to delete.
    std::vector<std::pair<GTreeNode*, std::size_t>> vStack;
    // Each entry holds a node and the index of its next child to visit. For a + b the root waits
    // at index 0, a is pushed and deleted, then b, and at index 2 the root itself goes.
    vStack.emplace_back(pRoot, 0);
    while (!vStack.empty())
    {
        auto& [pNode, nNext] = vStack.back();
        if (nNext < pNode->m_vChildren.size())
        {
            // The index moves on before the push, because emplace_back may reallocate the stack
            // and leave pNode and nNext dangling. Nothing may use them after it.
            GTreeNode* pChild = pNode->m_vChildren[nNext++];
            if (pChild != nullptr)
                vStack.emplace_back(pChild, 0);
            continue;
        }
        // pNode refers into the stack entry, so the pointer is copied before the entry is popped.
        GTreeNode* pDone = pNode;
        vStack.pop_back();
        delete pDone;
    }
}

GTreeNode* GTreeNode::GetChild(uint64_t nIndex) const
{
    return nIndex < m_vChildren.size() ? m_vChildren[nIndex] : nullptr;
}

// Links both directions. A former parent of pChild is not changed and would still hold it, so a
// node being moved must be taken out there as well.
void GTreeNode::AddChild(GTreeNode* pChild)
{
    GUtils::AssertPreamble(pChild != nullptr, __FILE__, "AddChild", __LINE__, L"");
    m_vChildren.push_back(pChild);
    pChild->m_pParent = this;
    ForgetProgramsAtX();
}

// Meant for nodes with two children. The only child of a node yields null, and a pointer that is
// not a child yields child 0.
GTreeNode* GTreeNode::GetOtherChild(const GTreeNode* pChild) const
{
    GTreeNode* pFirst = GetChild(0);
    if (pFirst == pChild)
        return GetChild(1);
    return pFirst;
}

// ---- Builders

GTreeNode* GTreeNode::AddNodes(GTreeNode* a, GTreeNode* b)
{
    return Listed(MakeBinary(kNodeAdd, a, b));
}

GTreeNode* GTreeNode::SubtractNodes(GTreeNode* a, GTreeNode* b)
{
    return Listed(MakeBinary(kNodeSubtract, a, b));
}

GTreeNode* GTreeNode::MultiplyNodes(GTreeNode* a, GTreeNode* b)
{
    return Listed(MakeBinary(kNodeMultiply, a, b));
}

GTreeNode* GTreeNode::DivideNodes(GTreeNode* a, GTreeNode* b)
{
    return Listed(MakeBinary(kNodeDivide, a, b));
}

GTreeNode* GTreeNode::NodeToPower(GTreeNode* a, GTreeNode* b)
{
    return Listed(MakeBinary(kNodePower, a, b));
}

GTreeNode* GTreeNode::MultiplyNodeByMinusOne(GTreeNode* pNode)
{
    // Neither the product nor its constant is listed, so ClearTree does not reach them; they are
    // released with the tree they become part of. The same holds for the three helpers below.
    return MakeBinary(kNodeMultiply, new GTreeNode(kNodeConstant, -1.0, std::string()), pNode);
}

GTreeNode* GTreeNode::OneDividedByNode(GTreeNode* pNode)
{
    return MakeBinary(kNodeDivide, new GTreeNode(kNodeConstant, 1.0, std::string()), pNode);
}

GTreeNode* GTreeNode::SquareNode(GTreeNode* pNode)
{
    return MakeBinary(kNodePower, pNode, new GTreeNode(kNodeConstant, 2.0, std::string()));
}

GTreeNode* GTreeNode::PowerNode(GTreeNode* pNode, float fPower)
{
    // The float exponent is widened to double: 0.5 stays exact, while 0.1f becomes about
    // 0.10000000149.
    return MakeBinary(kNodePower, pNode, new GTreeNode(kNodeConstant, fPower, std::string()));
}

GTreeNode* GTreeNode::UnaryMinus(GTreeNode* pNode)
{
    return MakeFunction(kNodeUnaryMinus, {pNode});
}

GTreeNode* GTreeNode::Parentheses(GTreeNode* pNode)
{
    // Parentheses stay in the tree as a node of their own and add a level, which the parser counts
    // in its depth.
    return MakeFunction(kNodeParentheses, {pNode});
}

GTreeNode* GTreeNode::Function1(ENodeType eType, GTreeNode* c1)
{
    // The number of arguments is not compared with the kind here or in the builders below; the
    // parser has already counted them.
    return MakeFunction(eType, {c1});
}

GTreeNode* GTreeNode::Function2(ENodeType eType, GTreeNode* c1, GTreeNode* c2)
{
    return MakeFunction(eType, {c1, c2});
}

GTreeNode* GTreeNode::Function3(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3)
{
    return MakeFunction(eType, {c1, c2, c3});
}

GTreeNode* GTreeNode::Function4(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3, GTreeNode* c4)
{
    return MakeFunction(eType, {c1, c2, c3, c4});
}

GTreeNode* GTreeNode::Function5(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3, GTreeNode* c4,
                                GTreeNode* c5)
{
    return MakeFunction(eType, {c1, c2, c3, c4, c5});
}

GTreeNode* GTreeNode::Function6(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3, GTreeNode* c4,
                                GTreeNode* c5, GTreeNode* c6)
{
    return MakeFunction(eType, {c1, c2, c3, c4, c5, c6});
}

GTreeNode* GTreeNode::Function7(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3, GTreeNode* c4,
                                GTreeNode* c5, GTreeNode* c6, GTreeNode* c7)
{
    return MakeFunction(eType, {c1, c2, c3, c4, c5, c6, c7});
}

GTreeNode* GTreeNode::Constant(double fValue, const std::string& sName)
{
    return Listed(new GTreeNode(kNodeConstant, fValue, sName));
}

GTreeNode* GTreeNode::Column(const std::string& sText)
{
    // The ID is stored in the node's double value, which holds whole numbers exactly up to 2^53;
    // it is 0 when the text has no ID. The full text is kept as the name.
    GTreeNode* pNode =
        new GTreeNode(kNodeColumn, static_cast<double>(GParser::LexColumnID(sText)), std::string());
    pNode->m_sName = sText;
    return Listed(pNode);
}

// With three constants in the current document, "z2" becomes a constant node with the third one's
// value. With only two, or with no document, it becomes a node of kind eType named "z2" with value
// 0.
GTreeNode* GTreeNode::CoefficientOrConstant(ENodeType eType, const char* pName)
{
    const std::string sName = pName != nullptr ? pName : "";
    const wchar_t cPrefix = GCalcColumnSource::ksPrependToConstant[0];
    // Only "z" followed by digits alone is a constant reference: "zeta" or "z1b" are names.
    if (sName.size() >= 2 && static_cast<wchar_t>(sName[0]) == cPrefix &&
        GTextUtils::StringIsAllDigits(GTextUtils::ConvertUTF8StringToUTF16WideString(sName.substr(1))))
    {
        if (const GDocument* pDocument = GDocument::GetCurrentDocument())
        {
            const std::vector<SMathConstant> vConstants = pDocument->m_vMathConstants;
            const int64_t nIndex =
                GTextUtils::CPPStringToLong(GTextUtils::ConvertUTF8StringToUTF16WideString(sName.substr(1)));
            // The value is copied into the node, so a later change of the document's constant does
            // not reach this tree. The name stays with it.
            if (nIndex >= 0 && static_cast<uint64_t>(nIndex) < vConstants.size())
                return Constant(vConstants[static_cast<std::size_t>(nIndex)].m_fValue, sName);
        }
    }
    return Listed(new GTreeNode(eType, 0.0, sName));
}

// ---- Copying and searching

GTreeNode* GTreeNode::RecursiveCopyNode(GTreeNode* pParent, const GTreeNode* pSource)
{
    if (pSource == nullptr)
        return nullptr;
    const auto CopyOf = [](GTreeNode* pCopyParent, const GTreeNode* pFrom)
    {
        auto* pCopy = new GTreeNode(pFrom->m_eNodeType, pFrom->m_fValue, pFrom->m_sName);
        pCopy->m_pParent = pCopyParent;
        // With the room reserved here, the push_back below cannot reallocate and throw between
        // making a copy and linking it.
        pCopy->m_vChildren.reserve(pFrom->m_vChildren.size());
        return pCopy;
    };
    GTreeNode* pRoot = CopyOf(pParent, pSource);
    // Each copy holds its place among its parent's children from the start, so that a copy cut short by
    // an exhausted resource is a whole tree to delete.
    try
    {
        std::vector<std::pair<const GTreeNode*, GTreeNode*>> vPending{{pSource, pRoot}};
        while (!vPending.empty())
        {
            const auto [pFrom, pTo] = vPending.back();
            vPending.pop_back();
            for (const GTreeNode* pChild : pFrom->m_vChildren)
            {
                // Null children are copied as null, so the others keep their index.
                GTreeNode* pCopy = pChild != nullptr ? CopyOf(pTo, pChild) : nullptr;
                pTo->m_vChildren.push_back(pCopy);
                if (pCopy != nullptr)
                    vPending.emplace_back(pChild, pCopy);
            }
        }
    }
    catch (...)
    {
        DeleteTree(pRoot);
        throw;
    }
    return pRoot;
}

// *ppFound is written only on a match, so the caller sets it to null first. Returning false ends
// the visit, true continues it.
void GTreeNode::GetNodeOfType(ENodeType eType, GTreeNode* pRoot, GTreeNode** ppFound)
{
    VisitNodes(pRoot,
               [&](GTreeNode* pNode)
               {
                   if (pNode->m_eNodeType != eType)
                       return true;
                   *ppFound = pNode;
                   return false;
               });
}

// Appends to *pNodes without clearing it, so results of several calls can be gathered.
void GTreeNode::GetMultiNodesOfType(ENodeType eType, GTreeNode* pRoot, std::vector<GTreeNode*>* pNodes)
{
    VisitNodes(pRoot,
               [&](GTreeNode* pNode)
               {
                   if (pNode->m_eNodeType == eType)
                       pNodes->push_back(pNode);
                   return true;
               });
}

// Only ever sets *pFound to true; the caller starts it at false.
void GTreeNode::CheckForVariableExistance(const GTreeNode* pRoot, bool* pFound)
{
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   if (pNode->m_eNodeType != kNodeVariable)
                       return true;
                   *pFound = true;
                   return false;
               });
}

void GTreeNode::CheckForNonDifferentialFunction(const GTreeNode* pRoot, cppstring* pName)
{
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   // Stops at the first such function and reports its name. Without one *pName is
                   // left as it was, so it should be empty before the call.
                   if (!IsNonDifferentiableFunction(pNode))
                       return true;
                   *pName = pNode->GetNodeTypeAsString(false);
                   return false;
               });
}
