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

namespace
{
cppstring FunctionName(ENodeType eType, bool bEnglish)
{
    const cppstring sStem = GTextUtils::ConvertUTF8StringToUTF16WideString(GTreeNode::GetFunctionStem(eType));
    // The t-test has no display name of its own; both forms use its English name so that the equation
    // reads back.
    const bool bUseEnglish = bEnglish || eType == kNodeTTest;
    const cppstring sKey = L"IDSX_" + sStem + (bUseEnglish ? L"_ENGLISH" : L"");
    return QBXResourceStrings::StringValueForKey(sKey.c_str());
}

void AppendTree(const GTreeNode* pNode, cppstring* pOut, bool bEnglish)
{
    if (pNode == nullptr)
        return;
    if (GTreeNode::IsOperator(pNode))
    {
        AppendTree(pNode->GetChild(0), pOut, bEnglish);
        *pOut += pNode->GetNodeTypeAsString(bEnglish);
        AppendTree(pNode->GetChild(1), pOut, bEnglish);
        return;
    }
    if (GTreeNode::IsFunctionKind(pNode->m_eNodeType))
    {
        *pOut += pNode->GetNodeTypeAsString(bEnglish);
        *pOut += L'(';
        for (std::size_t i = 0; i < pNode->GetNumChildren(); ++i)
        {
            if (i > 0)
                *pOut += L", ";
            AppendTree(pNode->GetChild(i), pOut, bEnglish);
        }
        *pOut += L')';
        return;
    }
    switch (pNode->m_eNodeType)
    {
    case kNodeUnaryMinus:
        *pOut += L'-';
        AppendTree(pNode->GetChild(0), pOut, bEnglish);
        return;
    case kNodeParentheses:
        *pOut += L'(';
        AppendTree(pNode->GetChild(0), pOut, bEnglish);
        *pOut += L')';
        return;
    default:
        *pOut += pNode->GetNodeTypeAsString(bEnglish);
        return;
    }
}
} // namespace

void GTreeNode::MakeExpressionString(const GTreeNode* pRoot, cppstring* pOut, bool bEnglish)
{
    if (pOut == nullptr)
        return;
    AppendTree(pRoot, pOut, bEnglish);
}

cppstring GTreeNode::GetNodeTypeAsString(bool bEnglish) const
{
    static const wchar_t* const kOperators[] = {L"+", L"-", L"*", L"/", L"^"};
    if (IsOperator(this))
        return kOperators[m_eNodeType];
    if (IsFunctionKind(m_eNodeType))
        return FunctionName(m_eNodeType, bEnglish);
    if (IsCoefficientKind(m_eNodeType) || m_eNodeType == kNodeVariable)
        return GTextUtils::ConvertUTF8StringToUTF16WideString(m_sName);
    if (m_eNodeType == kNodeConstant)
    {
        if (m_sName.empty())
            return GTextUtils::RealToCPPString(m_fValue, 3, kFloatStyleGeneral, bEnglish);
        uint64_t nIndex = 0;
        if (GParser::IsConstantReferenceName(m_sName, &nIndex))
        {
            const GDocument* pDocument = GDocument::GetCurrentDocument();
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
        if (pColumn == nullptr)
            return cppstring();
        const bool bFull = static_cast<wchar_t>(m_sName[0]) == GCalcColumnSource::ksPrependToFullColumnID[0];
        return L"\"" + (bFull ? pColumn->GetFullName() : pColumn->GetName()) + L"\"";
    }
    GUtils::Trace(L"Bad Node in GetNodeTypeAsString");
    return cppstring();
}
