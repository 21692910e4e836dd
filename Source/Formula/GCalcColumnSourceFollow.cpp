// Keeping a calculated column's equation in step with its inputs' names, renumbered IDs and the
// document's user parameters.
#include "Formula/GCalcColumnSource.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Formula/GTreeNode.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"

#include <algorithm>
#include <map>

namespace
{
std::vector<cppstring> NamesOf(const std::vector<SMathConstant>& vConstants)
{
    std::vector<cppstring> vNames;
    for (const SMathConstant& constant : vConstants)
        vNames.push_back(constant.m_sName);
    return vNames;
}

int64_t IndexOf(const std::vector<cppstring>& vNames, const cppstring& sName)
{
    const auto it = std::find(vNames.begin(), vNames.end(), sName);
    return it == vNames.end() ? -1 : it - vNames.begin();
}
} // namespace

void GCalcColumnSource::DataAttributesChanged(uint64_t nObjectID)
{
    // A reference that names no column leaves the equation without a tree, and so without inputs; the
    // references that did resolve when it was last read still follow a rename.
    const bool bNoInputs = GetInputIDs().empty();
    if (bNoInputs && m_vResolvedReferences.empty())
        return;
    // Only the references that resolved to the renamed column (or, written with their data set's name,
    // to a column of the renamed data set) are rewritten, each in the form it had.
    cppstring sEquation = m_sEquation;
    bool bChanged = false;
    for (const SResolvedReference& reference : m_vResolvedReferences)
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(reference.m_nColumnID));
        if (pColumn == nullptr)
            continue;
        const bool bConcerned = reference.m_nColumnID == nObjectID ||
                                (reference.m_bFullName && pColumn->GetParentID() == nObjectID);
        if (!bConcerned)
            continue;
        const cppstring sNow =
            L"\"" + (reference.m_bFullName ? pColumn->GetFullName() : pColumn->GetName()) + L"\"";
        if (sNow == reference.m_sQuoted)
            continue;
        GTextUtils::StringReplace(&sEquation, reference.m_sQuoted, sNow);
        bChanged = true;
    }
    if (bChanged)
        SetEquation(sEquation);
    else if (bNoInputs)
        return; // none of its columns was renamed; it is read again when it is next computed
    InitSource();
    bool bPicksByName = false;
    GTreeNode::IsContainsAnalysisNodes(m_pTree, &bPicksByName);
    if (bPicksByName)
        FilterData(nullptr);
}

void GCalcColumnSource::ChangeOldIDToNewID(const SStdIDPair* pPair)
{
    if (pPair == nullptr || pPair->m_nOldID == 0)
        return;
    if (m_nOutputColumnID == pPair->m_nOldID)
        m_nOutputColumnID = pPair->m_nNewID;
    GTreeNode::ChangeOldIDToNewID(m_pTree, pPair);
    for (SResolvedReference& reference : m_vResolvedReferences)
        if (reference.m_nColumnID == pPair->m_nOldID)
            reference.m_nColumnID = pPair->m_nNewID;
}

bool GCalcColumnSource::IsUsingConstant(const cppstring& sName)
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    GUtils::AssertPreamble(pDocument != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pDocument == nullptr)
        return false;
    InitSource();
    std::vector<cppstring> vUsed;
    GTreeNode::GetMathConstantNames(m_pTree, NamesOf(pDocument->m_vMathConstants), &vUsed);
    return std::find(vUsed.begin(), vUsed.end(), sName) != vUsed.end();
}

void GCalcColumnSource::HandleMathConstantsChange(const std::vector<SMathConstant>& vOldConstants)
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    GUtils::AssertPreamble(pDocument != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pDocument == nullptr)
        return;
    const std::vector<cppstring> vOldNames = NamesOf(vOldConstants);
    const std::vector<cppstring> vNewNames = NamesOf(pDocument->m_vMathConstants);
    std::vector<cppstring> vUsed;
    GTreeNode::GetMathConstantNames(m_pTree, vOldNames, &vUsed);

    std::map<uint64_t, uint64_t> positions;
    for (const cppstring& sUsed : vUsed)
    {
        if (sUsed.empty())
        {
            // A token beyond the old list has no name to ask about; it keeps its index.
            GUtils::Trace(L"A constant token outside the user parameters kept in " + m_sEquation, __FILE__,
                          __func__, __LINE__);
            continue;
        }
        if (IndexOf(vNewNames, sUsed) >= 0)
            continue;
        SSelectNamesOptions options;
        options.m_vNames = vNewNames;
        options.m_nHelpID = 29;
        options.m_bSingleSelection = true;
        options.m_sTitle = m_sEquation;
        options.m_sInstructions = GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_REPLACE_CALC_PARAMETER_INSTRUCTIONS"),
            QBXResourceStrings::StringValueForKey(L"IDSX_REPLACE_CALC_PARAMETER_INSTRUCTIONS_SUB"), sUsed);
        options.m_vSelectedIndices = {0};
        if (vNewNames.empty() || !GDialogs::OSSelectNamesDialog(&options) ||
            options.m_vSelectedIndices.empty() || options.m_vSelectedIndices[0] >= vNewNames.size())
        {
            DeleteOutputAndSelf();
            return;
        }
        positions[static_cast<uint64_t>(IndexOf(vOldNames, sUsed))] = options.m_vSelectedIndices[0];
    }
    if (!positions.empty())
    {
        for (const cppstring& sUsed : vUsed)
        {
            const int64_t nNew = IndexOf(vNewNames, sUsed);
            if (!sUsed.empty() && nNew >= 0)
                positions[static_cast<uint64_t>(IndexOf(vOldNames, sUsed))] = static_cast<uint64_t>(nNew);
        }
        GTreeNode::ChangeConstantIndex(m_pTree, &positions);
        cppstring sText;
        GTreeNode::MakeExpressionString(m_pTree, &sText, true);
        SetEquation(sText);
    }
    RebuildTree();
    FilterData(nullptr);
}
