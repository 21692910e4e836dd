// Writing expression trees back as equation text.
#include "Formula/GTreeNode.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GParser.h"
#include "Objects/GDocument.h"

#include <vector>

namespace
{
// The text is looked up under a key built from the function's stem: a stem of ABC gives IDSX_ABC
// for display and IDSX_ABC_ENGLISH for English. A new function kind needs a resource under both
// keys.
cppstring FunctionName(ENodeType eType, bool bEnglish)
{
    const cppstring sStem = GTextUtils::ConvertUTF8StringToUTF16WideString(GTreeNode::GetFunctionStem(eType));
    // The t-test has no display name of its own; both forms use its English name so that the equation
    // reads back.
    const bool bUseEnglish = bEnglish || eType == kNodeTTest;
    const cppstring sKey = L"IDSX_" + sStem + (bUseEnglish ? L"_ENGLISH" : L"");
    return QBXResourceStrings::StringValueForKey(sKey.c_str());
}

// The text in writing order, from a stack of what is still to be written: a node, or a piece of text.
void AppendTree(const GTreeNode* pRoot, cppstring* pOut, bool bEnglish)
{
    // At most one of the three pointers is set. A missing child makes a piece with none set, which
    // the null check further down drops, so a sum without its right child writes as "a+".
    struct SPiece
    {
        const GTreeNode* pNode;   // a node's whole text
        const wchar_t* pText;     // or this text
        const GTreeNode* pNameOf; // or the name of this operator or function
    };
    const auto Node = [](const GTreeNode* pNode) { return SPiece{pNode, nullptr, nullptr}; };
    const auto Text = [](const wchar_t* pText) { return SPiece{nullptr, pText, nullptr}; };
    const auto NameOf = [](const GTreeNode* pNode) { return SPiece{nullptr, nullptr, pNode}; };
    // Pending work sits on this stack instead of in recursive calls, so a deeply nested equation
    // cannot exhaust the call stack. For a+b the root is replaced by b, the operator and a, which
    // come off as a, +, b.
    std::vector<SPiece> vPending{Node(pRoot)};
    while (!vPending.empty())
    {
        const SPiece piece = vPending.back();
        vPending.pop_back();
        if (piece.pText != nullptr)
        {
            *pOut += piece.pText;
            continue;
        }
        if (piece.pNameOf != nullptr)
        {
            *pOut += piece.pNameOf->GetNodeTypeAsString(bEnglish);
            continue;
        }
        const GTreeNode* pNode = piece.pNode;
        if (pNode == nullptr)
            continue;
        // The pieces go on the stack last first.
        if (GTreeNode::IsOperator(pNode))
        {
            // No parentheses are added for precedence. Grouping is written only where the tree
            // holds a parentheses node, so a product whose left child is a bare sum would come out
            // as a+b*c.
            vPending.push_back(Node(pNode->GetChild(1)));
            vPending.push_back(NameOf(pNode));
            vPending.push_back(Node(pNode->GetChild(0)));
            continue;
        }
        if (GTreeNode::IsFunctionKind(pNode->m_eNodeType))
        {
            vPending.push_back(Text(L")"));
            // The test reads i before lowering it, so the unsigned counter ends at child 0 without
            // wrapping. Each comma is pushed after its argument and so comes off before it; a
            // function without children writes as name().
            for (std::size_t i = pNode->GetNumChildren(); i-- > 0;)
            {
                vPending.push_back(Node(pNode->GetChild(i)));
                if (i > 0)
                    vPending.push_back(Text(L", "));
            }
            vPending.push_back(Text(L"("));
            vPending.push_back(NameOf(pNode));
            continue;
        }
        switch (pNode->m_eNodeType)
        {
        case kNodeUnaryMinus:
            vPending.push_back(Node(pNode->GetChild(0)));
            vPending.push_back(Text(L"-"));
            break;
        case kNodeParentheses:
            vPending.push_back(Text(L")"));
            vPending.push_back(Node(pNode->GetChild(0)));
            vPending.push_back(Text(L"("));
            break;
        default:
            *pOut += pNode->GetNodeTypeAsString(bEnglish);
            break;
        }
    }
}
} // namespace

// Appends to what *pOut already holds; a null root adds nothing.
void GTreeNode::MakeExpressionString(const GTreeNode* pRoot, cppstring* pOut, bool bEnglish)
{
    if (pOut == nullptr)
        return;
    AppendTree(pRoot, pOut, bEnglish);
}

cppstring GTreeNode::GetNodeTypeAsString(bool bEnglish) const
{
    // Indexed directly by node type, so the kinds IsOperator accepts must keep the values 0 to 4
    // in this order.
    static const wchar_t* const kOperators[] = {L"+", L"-", L"*", L"/", L"^"};
    if (IsOperator(this))
        return kOperators[m_eNodeType];
    if (IsFunctionKind(m_eNodeType))
        return FunctionName(m_eNodeType, bEnglish);
    if (IsCoefficientKind(m_eNodeType) || m_eNodeType == kNodeVariable)
        return GTextUtils::ConvertUTF8StringToUTF16WideString(m_sName);
    if (m_eNodeType == kNodeConstant)
    {
        // A constant without a name is a literal number; a named one must refer to an entry in the
        // document's constants.
        if (m_sName.empty())
            return GTextUtils::RealToCPPString(m_fValue, 3, kFloatStyleGeneral, bEnglish);
        uint64_t nIndex = 0;
        if (GParser::IsConstantReferenceName(m_sName, &nIndex))
        {
            const GDocument* pDocument = GDocument::GetCurrentDocument();
            // An index equal to the size is already out of range: with two constants only 0 and 1
            // are written, and any other gives empty text.
            if (pDocument == nullptr || nIndex >= pDocument->m_vMathConstants.size())
                return cppstring();
            const cppstring sName = pDocument->m_vMathConstants[static_cast<std::size_t>(nIndex)].m_sName;
            return bEnglish ? QBXLocalizableSensorStrings::GetEnglishSensorStringFromLocalized(sName) : sName;
        }
        GUtils::Trace(L"Bad constant in GetNodeTypeAsString: " +
                      GTextUtils::ConvertUTF8StringToUTF16WideString(m_sName));
        return cppstring();
    }
    if (m_eNodeType == kNodeColumn)
    {
        if (m_sName.size() < 2)
            return cppstring();
        const GColumn* pColumn =
            dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(GParser::LexColumnID(m_sName)));
        // The cast also gives null when the ID belongs to an object that is not a column.
        if (pColumn == nullptr)
            return cppstring();
        // The first character of the stored reference decides between the full and the short
        // column name.
        const bool bFull = static_cast<wchar_t>(m_sName[0]) == GCalcColumnSource::ksPrependToFullColumnID[0];
        return L"\"" + (bFull ? pColumn->GetFullName() : pColumn->GetName()) + L"\"";
    }
    GUtils::Trace(L"Bad Node in GetNodeTypeAsString");
    return cppstring();
}
