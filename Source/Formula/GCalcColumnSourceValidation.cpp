// What calculated columns answer about themselves: whether the dialog's entries are acceptable, circular
// references, the columns they depend on, and whether they read live columns.
#include "Formula/GCalcColumnSource.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GSensorServices.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Formula/GMathEngine.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>

namespace
{
// Checks a calculated column's name and equation against the data sets concerned, and finds the
// columns such an equation depends on. ValidateCalcColumnMultiDlgOptions goes through name,
// syntax, circular references, analysis inputs and a trial evaluation, and returns the code of the
// first failure. Its parsing helpers leave errors in the shared GParser::m_sError, so that is read
// right after each of them. The dependency queries walk from column to column and use the list
// they fill to avoid taking one twice.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Filled(const wchar_t* pKey, const wchar_t* pSubKey, const cppstring& sValue)
{
    return GTextUtils::StringReplace(Text(pKey), Text(pSubKey), sValue);
}

uint32_t Refuse(const cppstring& sMessage, uint32_t nCode)
{
    GUtils::MessageBox(sMessage);
    return nCode;
}

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// When editing, the result holds the parents of the edited columns in the same order, and the
// validation pairs the two lists by index, so each edited column must have a data set. A new
// column is checked against the target set and the sets similar to it.
std::vector<GDataSet*> TargetDataSets(const SCalcColumnMultiDlgOptions& options)
{
    std::vector<GDataSet*> vSets;
    const SCalcDefinition& definition = options.m_Definition;
    if (options.m_bEditingExisting)
    {
        for (uint64_t nID : definition.m_vEditedColumnIDs)
        {
            const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
            auto* pSet = pColumn != nullptr ? dynamic_cast<GDataSet*>(pColumn->GetParent()) : nullptr;
            GUtils::AssertPreamble(pSet != nullptr, __FILE__, __func__, __LINE__,
                                   L"An edited column without a data set");
            if (pSet != nullptr)
                vSets.push_back(pSet);
        }
        return vSets;
    }
    std::vector<uint64_t> vIDs;
    // Similar sets are asked for once the target is known to exist; the target itself is appended
    // either way.
    if (GDataWorld* pWorld = DataWorld())
        if (pWorld->GetDataSet(definition.m_nTargetDataSetID) != nullptr)
            vIDs = pWorld->GetSimilarDataSets(definition.m_nTargetDataSetID);
    vIDs.push_back(definition.m_nTargetDataSetID);
    for (uint64_t nID : vIDs)
    {
        auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pSet != nullptr, __FILE__, __func__, __LINE__,
                               L"A target that is no data set");
        if (pSet != nullptr)
            vSets.push_back(pSet);
    }
    return vSets;
}

// The first problem of parsing and a trial evaluation in one data set, empty when there is none.
cppstring TrialProblem(const cppstring& sEquation, uint64_t nDataSetID)
{
    const GCalcColumnSource::TreeOwner tree = GCalcColumnSource::ParseForDataSet(sEquation, nDataSetID);
    // The parser's own message goes first; the general text below covers a missing tree that came
    // without one.
    if (!GParser::m_sError.empty())
        return GParser::m_sError;
    if (tree.get() == nullptr)
        return Text(L"IDSX_NOTHING_TO_PARSE");
    // Coefficients and variables are names that neither a column nor a user parameter replaced.
    // The trial supplies values for columns alone, so such a name is refused and shown to the
    // user, a coefficient before a variable.
    std::vector<cppstring> vCoefficients;
    GTreeNode::GetCoefficientNames(tree.get(), &vCoefficients);
    std::vector<GTreeNode*> vNames;
    GTreeNode::GetMultiNodesOfType(kNodeVariable, tree.get(), &vNames);
    cppstring sUnknown;
    if (!vCoefficients.empty())
        sUnknown = vCoefficients.front();
    else if (!vNames.empty())
        sUnknown = GTextUtils::ConvertUTF8StringToUTF16WideString(vNames.front()->m_sName);
    // The lists are tested rather than sUnknown, so that an empty name is refused as well.
    if (!vCoefficients.empty() || !vNames.empty())
        return Filled(L"IDSX_ERROR_IN_EXPRESSION_STRING", L"IDSX_ERROR_IN_EXPRESSION_STRING_SUB1", sUnknown);

    std::vector<uint64_t> vIDs;
    GTreeNode::GetColumnIDs(tree.get(), &vIDs);
    std::vector<ColumnIDValue> vInputs;
    // Each column stands in with the single value 1.0. The trial asks whether the equation can be
    // evaluated, and its result is dropped.
    for (uint64_t nID : vIDs)
        vInputs.push_back({nID, {1.0}});
    // ksError is shared, and text left by an earlier evaluation would otherwise be reported as
    // this equation's problem.
    GTreeNode::ksError.clear();
    GTreeValue result(0.0);
    // The system's assertions end the program rather than throw, so whatever is thrown here is the
    // evaluation's own failure.
    try
    {
        GTreeNode::EvaluateTree(tree.get(), vInputs, &result);
    }
    catch (...)
    {
        GUtils::OSFloatingPointExceptionReset();
        GTreeNode::ksError = Text(L"IDSX_EVALUATION_ERROR");
    }
    // Both kinds of failure end up here: text set during the evaluation and the text set by the
    // handler above.
    return GTreeNode::ksError;
}
} // namespace

// Name and equation are checked independently, each when the definition marks it as set, so an
// edit of the equation alone skips the name checks. An equation has to pass in all target sets,
// not just in the first.
uint32_t GCalcColumnSource::ValidateCalcColumnMultiDlgOptions(const SCalcColumnMultiDlgOptions& options)
{
    const SCalcDefinition& definition = options.m_Definition;
    const std::vector<GDataSet*> vTargets = TargetDataSets(options);
    if (definition.m_bNameSet)
    {
        const cppstring& sName = definition.m_sName;
        if (sName.empty())
            return Refuse(Text(L"IDSX_EMPTY_NAME_ERROR"), kValidationBadName);
        if (GTextUtils::InvalidDataWorldName(sName))
            return Refuse(Text(L"IDSX_ILLEGAL_CHARACTER_ERROR"), kValidationBadName);
        bool bTaken = false;
        if (options.m_bEditingExisting)
        {
            for (std::size_t i = 0;
                 i < definition.m_vEditedColumnIDs.size() && i < vTargets.size() && !bTaken; ++i)
            {
                const GColumn* pNamed = vTargets[i]->GetColumn(sName);
                // Meeting the edited column itself is no clash, since its name may stay as it was:
                // while column 7 is edited, a hit on 7 passes and a hit on 9 is refused.
                bTaken = pNamed != nullptr && pNamed->GetID() != definition.m_vEditedColumnIDs[i];
            }
        }
        else
        {
            // A new column has no ID to except, so a hit in one of the sets is enough.
            for (const GDataSet* pSet : vTargets)
                bTaken = bTaken || pSet->GetColumn(sName) != nullptr;
        }
        if (bTaken)
            return Refuse(
                Filled(L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR", L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR_SUB", sName),
                kValidationBadName);
        // A longer short name is accepted if the user agrees. Declining has a code of its own and
        // brings no further message.
        if (definition.m_bShortNameSet && definition.m_sShortName.size() > sName.size() &&
            !GUtils::YesNo(Text(L"IDSX_SHORT_NAME_TOO_LONG")))
            return kValidationShortNameDeclined;
    }
    if (!definition.m_bEquationSet)
        return kValidationOK;

    const cppstring& sEquation = definition.m_sEquation;
    // Done once ahead of the loops because it takes no data set; the checks that follow resolve
    // the names in one set at a time.
    const cppstring sSyntax = GMathEngine::ParseCalcColumnEquationForErrors(sEquation);
    if (!sSyntax.empty())
        return Refuse(sSyntax, kValidationBadEquation);

    // A column that does not exist yet has no ID for another formula to read, so this check is for
    // edits. The equation is resolved again for each set because a plain name can stand for a
    // different column there.
    if (options.m_bEditingExisting)
    {
        for (std::size_t i = 0; i < definition.m_vEditedColumnIDs.size() && i < vTargets.size(); ++i)
        {
            const std::vector<uint64_t> vIDs = GetIDsFromEquation(sEquation, vTargets[i]->GetID());
            if (!GParser::m_sError.empty())
                return Refuse(GParser::m_sError, kValidationBadEquation);
            const uint64_t nEditedID = definition.m_vEditedColumnIDs[i];
            if (IsCircular(nEditedID, vIDs) != 0)
            {
                const auto* pEdited = dynamic_cast<const GColumn*>(GetStdObjectPtr(nEditedID));
                cppstring sMessage = Filled(L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION",
                                            L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION_SUB1",
                                            pEdited != nullptr ? pEdited->GetName() : cppstring());
                // The message has two placeholders: Filled has put in the column's name, and this
                // adds the name of its data set.
                sMessage = GTextUtils::StringReplace(
                    sMessage, Text(L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION_SUB2"), vTargets[i]->GetName());
                return Refuse(sMessage, kValidationBadEquation);
            }
        }
    }

    // Runs for new columns too, which have no ID, and therefore compares names: an analysis call
    // may not read a column bearing the name being defined.
    for (const GDataSet* pSet : vTargets)
    {
        const std::vector<uint64_t> vIDs = GetAnalysisInputIDs(sEquation, pSet->GetID());
        if (!GParser::m_sError.empty())
            return Refuse(GParser::m_sError, kValidationBadEquation);
        for (uint64_t nID : vIDs)
        {
            const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
            if (pColumn == nullptr)
                return Refuse(Text(L"IDSX_ANALYSIS_BAD_COLUMN_NAME"), kValidationBadEquation);
            if (pColumn->GetName() == definition.m_sName)
                return Refuse(Filled(L"IDSX_ANALYSIS_CIRCULAR_REF", L"IDSX_ANALYSIS_CIRCULAR_REF_SUB",
                                     definition.m_sName),
                              kValidationBadEquation);
        }
    }

    // One trial per set, since a column found in one set may be missing in another.
    for (const GDataSet* pSet : vTargets)
    {
        const cppstring sProblem = TrialProblem(sEquation, pSet->GetID());
        if (!sProblem.empty())
            return Refuse(sProblem, kValidationBadEquation);
    }
    return kValidationOK;
}

// Returns the input that leads back to nColumnID, or 0 when none does. For column 5 with inputs 3
// and 5, the result is 3 if the source of 3 already reads 5, otherwise 5 itself.
uint64_t GCalcColumnSource::IsCircular(uint64_t nColumnID, const std::vector<uint64_t>& vIDs)
{
    const std::vector<uint64_t> vChain = {nColumnID};
    for (uint64_t nID : vIDs)
    {
        if (nID == nColumnID)
            return nID;
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        // TestForCircularRef answers false when the chain closes. An input whose source is not a
        // GDataFilterSource is not followed any further.
        if (const auto* pFeeder = dynamic_cast<const GDataFilterSource*>(pColumn->GetDataSourcePtr()))
            if (!pFeeder->TestForCircularRef(vChain))
                return nID;
    }
    return 0;
}

// References are carried over to the output data set: an equation naming a column of another set
// yields the output set's column of the same name, or nothing when it has none. IDs are added to
// the list without clearing it.
void GCalcColumnSource::GetRelativeDependentIDs(std::vector<uint64_t>* pIDs) const
{
    if (pIDs == nullptr)
        return;
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pWorld == nullptr)
        return;
    auto follow = [pIDs](const GColumn* pColumn)
    {
        if (pColumn == nullptr || std::find(pIDs->begin(), pIDs->end(), pColumn->GetID()) != pIDs->end())
            return;
        // Added before its own source is asked, so that a ring of formulas finds the ID in the
        // list and stops.
        pIDs->push_back(pColumn->GetID());
        if (const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr()))
            pSource->GetRelativeDependentIDs(pIDs);
    };
    // A source made in code with its inputs named directly depends on those.
    if (m_pTree == nullptr && !m_vInputIDs.empty())
    {
        for (uint64_t nID : m_vInputIDs)
            follow(dynamic_cast<const GColumn*>(GetStdObjectPtr(nID)));
        return;
    }
    const auto* pOutputSet = dynamic_cast<const GDataSet*>(GetStdObjectPtr(GetOutputDataSetID()));
    if (pOutputSet == nullptr)
        return;
    for (uint64_t nID : pWorld->GetColumnIDs())
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        // The equation's text is searched, not its tree. The quotes belong to the search so that
        // "Load" is not found within "Load 2".
        const bool bNamed = m_sEquation.find(L"\"" + pColumn->GetName() + L"\"") != cppstring::npos ||
                            m_sEquation.find(L"\"" + pColumn->GetFullName() + L"\"") != cppstring::npos;
        // Columns of the same name in several sets lead to one output column, which follow takes
        // once.
        if (bNamed)
            follow(pOutputSet->GetColumn(pColumn->GetName()));
    }
}

// pIDs must point to a std::vector<uint64_t>, since the cast cannot check it. The list is added
// to, and false is returned for a null pointer alone.
bool GCalcColumnSource::GetNonPageRefIDs(void* pIDs)
{
    auto* pList = static_cast<std::vector<uint64_t>*>(pIDs);
    if (pList == nullptr)
        return false;
    InitSource();
    for (uint64_t nID : GetInputIDs())
    {
        // A column joins the list before its own inputs are asked, so that a formula reading itself, or a
        // ring of formulas, ends.
        if (std::find(pList->begin(), pList->end(), nID) != pList->end())
            continue;
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        pList->push_back(nID);
        pColumn->GetNonPageRefIDs(pList);
    }
    return true;
}

// True when the equation names a column of the latest data set that depends on a sensor's first
// column. The search works on the text, so the equation does not have to parse. Without a latest
// data set or an acquisition manager the answer is false.
bool GCalcColumnSource::IsShowShowLiveReadoutControl(const cppstring& sEquation)
{
    GSensorServices& sensors = GSensorServices::Get();
    const auto* pLatest = dynamic_cast<const GDataSet*>(GetStdObjectPtr(sensors.GetLatestDataSetID()));
    if (pLatest == nullptr || GApplicationServices::Get().GetAcquisitionManager() == nullptr)
        return false;
    const std::vector<uint64_t> vSensorColumns = sensors.GetSensorFirstColumnIDs();
    auto withoutBlanks = [](cppstring s)
    {
        s.erase(std::remove(s.begin(), s.end(), L' '), s.end());
        return s;
    };
    // Blanks are taken from the equation and from the names alike, so "Force 1" and "Force1" count
    // as the same name here.
    const cppstring sCompact = withoutBlanks(sEquation);
    const cppstring sQuote = Text(L"IDSX_QUOTE");
    for (uint64_t nID : pLatest->GetColumnIDs(true))
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"");
        if (pColumn == nullptr)
            continue;
        const bool bLive =
            std::any_of(vSensorColumns.begin(), vSensorColumns.end(),
                        [pColumn](uint64_t nSensorColumn) { return pColumn->IsDependentOn(nSensorColumn); });
        // A column that depends on no sensor column does not count, even if the equation names it.
        if (!bLive)
            continue;
        if (sCompact.find(withoutBlanks(sQuote + pColumn->GetName() + sQuote)) != cppstring::npos ||
            sCompact.find(withoutBlanks(sQuote + pColumn->GetFullName() + sQuote)) != cppstring::npos)
            return true;
    }
    return false;
}
