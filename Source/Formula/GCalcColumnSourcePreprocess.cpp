// Turning an equation in the user's language into parser input for one data set: quoted column names
// become column tokens, some functions get their default arguments, separators become ";" and user
// parameters become constant tokens.
#include "Formula/GCalcColumnSource.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"

#include <algorithm>
#include <cwchar>
#include <set>

namespace
{
// Resolves quoted column names against the data world first, because the later steps compare or
// step over the tokens they become. AddDefaultArguments then completes short calls while commas
// still separate the arguments, and user parameters are replaced last. ParseForDataSet hands the
// finished text to GParser and the resulting tree to its caller. The queries at the end are built
// on that tree: column IDs, the inputs of analysis calls, and the equation as the tree spells it.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// The ID stands in decimal between two marks. ColumnTokenLength recognises this same form, so the
// two must change together.
cppstring ColumnToken(const cppstring& sPrefix, uint64_t nID)
{
    return sPrefix + GTextUtils::Size_tToCPPString(nID) + GCalcColumnSource::ksAppendToColumnID;
}

// The user's names of a run of consecutive function keys, each with "(".
std::vector<cppstring> FamilyNames(const wchar_t* pFirstKey, const wchar_t* pLastKey)
{
    // The range comes from positions in the string table, so a family's functions must stand next
    // to each other there, first key before last. A missing key gives an empty family, whose calls
    // stay as written.
    std::vector<cppstring> vNames;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirstKey);
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(pLastKey);
    if (nFirst == QBXResourceStrings::kNotFound || nLast == QBXResourceStrings::kNotFound)
        return vNames;
    // With the bracket attached a bare word is no hit, and the length of the name leads straight
    // to the first argument.
    for (uint64_t i = nFirst; i <= nLast; ++i)
        vNames.push_back(QBXResourceStrings::GetStringByIndex(i) + L"(");
    return vNames;
}

enum class EDefaultRule
{
    kXColumn,
    kPhotogate,
    kPendulum,
    kHeartRate,
    kStep,
};

cppstring Trimmed(const cppstring& sText)
{
    const std::size_t nFirst = sText.find_first_not_of(L' ');
    if (nFirst == cppstring::npos)
        return cppstring();
    return sText.substr(nFirst, sText.find_last_not_of(L' ') - nFirst + 1);
}

// Edits one call whose arguments run from nOpen (just after its "(") to the ")" at nClose.
void ApplyRule(EDefaultRule eRule, cppstring* pText, std::size_t nOpen, std::size_t nClose, uint64_t nCount,
               const std::vector<std::size_t>& vCommas, const cppstring& sX, const cppstring& sPartner)
{
    cppstring& s = *pText;
    switch (eRule)
    {
    case EDefaultRule::kXColumn:
        // With X the primary column's token and P the partner, f(Y) becomes f(Y, X) and f(X)
        // becomes f(X, P). Blanks around the argument do not hide that it is X.
        if (nCount == 1)
            s.insert(nClose, L", " + (Trimmed(s.substr(nOpen, nClose - nOpen)) == sX ? sPartner : sX));
        return;
    // One argument a becomes (X, a, a); two arguments a, b become (a, b, b). vCommas[0] is the
    // start of the list, so vCommas[1] is the comma before b and the copy brings its own
    // separator.
    case EDefaultRule::kPhotogate:
        if (nCount == 1)
        {
            // The insertion at the end comes first because it leaves nOpen valid; the other order
            // would shift nClose.
            s.insert(nClose, L", " + s.substr(nOpen, nClose - nOpen));
            s.insert(nOpen, sX + L", ");
        }
        else if (nCount == 2)
            s.insert(nClose, s.substr(vCommas[1], nClose - vCommas[1]));
        return;
    case EDefaultRule::kPendulum:
        if (nCount == 1)
            s.insert(nOpen, sX + L", ");
        return;
    case EDefaultRule::kHeartRate:
    {
        if (nCount > 6)
            return;
        // Indexed by argument number counted from 1, so entries 0 and 1 are fillers. A call with
        // one argument gains X, 0, 40, 60, 0, 0 and one with five gains 0, 0; both end with seven.
        const cppstring vDefaults[] = {cppstring(), cppstring(), sX, L"0", L"40", L"60", L"0", L"0"};
        cppstring sAdded;
        for (uint64_t n = nCount + 1; n <= 7; ++n)
            sAdded += L", " + vDefaults[n];
        s.insert(nClose, sAdded);
        return;
    }
    // Calls with three or four arguments end with five. The added values are plain numbers, so
    // this rule works without an x column.
    case EDefaultRule::kStep:
        if (nCount == 3)
            s.insert(nClose, L", 1, 0");
        else if (nCount == 4)
            s.insert(nClose, L", 0");
        return;
    }
}

void AddDefaultArguments(cppstring* pText, const GDataSet& dataSet)
{
    const uint64_t nPrimaryID = dataSet.GetPrimaryColumnID();
    const cppstring sX = ColumnToken(GCalcColumnSource::ksPrependToColumnID, nPrimaryID);
    // Used when a call is made on the x column itself. It stays x when the equation interpolates
    // or the set has no other column; otherwise it becomes the last listed column that is not the
    // primary one.
    cppstring sPartner = sX;
    const bool bInterpolates =
        GCalcColumnSource::FindFunctionName(*pText, 0, Text(L"IDSX_interpolate") + L"(");
    if (!bInterpolates)
    {
        const std::vector<uint64_t> vColumns = dataSet.GetColumnIDs(true);
        for (auto it = vColumns.rbegin(); it != vColumns.rend(); ++it)
            if (*it != nPrimaryID)
            {
                sPartner = ColumnToken(GCalcColumnSource::ksPrependToColumnID, *it);
                break;
            }
    }

    struct SFamily
    {
        EDefaultRule m_eRule;
        std::vector<cppstring> m_vNames;
    };
    const SFamily vFamilies[] = {
        {EDefaultRule::kXColumn, FamilyNames(L"IDSX_smoothSG", L"IDSX_integral")},
        {EDefaultRule::kPhotogate, FamilyNames(L"IDSX_BlockedToBlocked", L"IDSX_UnblockedMidTimes")},
        {EDefaultRule::kPendulum, FamilyNames(L"IDSX_PendulumPeriod", L"IDSX_PendulumPeriod")},
        {EDefaultRule::kHeartRate, FamilyNames(L"IDSX_rate", L"IDSX_beatsPerMinute")},
        {EDefaultRule::kStep, FamilyNames(L"IDSX_step", L"IDSX_stepColumnBased")},
    };
    for (const SFamily& family : vFamilies)
    {
        // An ID of 0 means there is no primary column to build the x token from.
        if (nPrimaryID == 0 && family.m_eRule != EDefaultRule::kStep)
            continue;
        for (const cppstring& sName : family.m_vNames)
        {
            std::size_t nSearch = 0;
            while (GCalcColumnSource::FindFunctionName(*pText, nSearch, sName))
            {
                const std::size_t nOpen = pText->find(sName, nSearch) + sName.size();
                uint64_t nCount = 0;
                std::vector<std::size_t> vCommas;
                const int64_t nClose =
                    GCalcColumnSource::ScanForNumArguments(*pText, nOpen, &nCount, &vCommas);
                if (nClose >= 0)
                    ApplyRule(family.m_eRule, pText, nOpen, static_cast<std::size_t>(nClose), nCount, vCommas,
                              sX, sPartner);
                // Going on just inside the bracket lets calls nested in the arguments, copies just
                // inserted included, get their defaults too, while this call is not met twice.
                nSearch = nOpen;
            }
        }
    }
    GTextUtils::StringReplace(pText, L",,", L",");
}

bool IsParameterNeighbour(wchar_t c, bool bBefore)
{
    // Asked at every character of the text: no text is made for it.
    const wchar_t* pAllowed = bBefore ? L" +-*/^,();.<>!" : L" +-*/^,);.<>!";
    // wcschr also finds the terminating zero, so a zero character is ruled out first. The sets
    // differ in "(" alone: it may stand before a name but not after it, since K( has the form of a
    // call.
    return c != L'\0' && std::wcschr(pAllowed, c) != nullptr;
}

// The length of the column token that starts at i, 0 when none does.
std::size_t ColumnTokenLength(const cppstring& s, std::size_t i)
{
    if (s[i] != GCalcColumnSource::ksPrependToColumnID[0] &&
        s[i] != GCalcColumnSource::ksPrependToFullColumnID[0])
        return 0;
    std::size_t j = i + 1;
    while (j < s.size() && s[j] >= L'0' && s[j] <= L'9')
        ++j;
    // At least one digit and the closing mark are required. For the ID 12 the result is 4: two
    // digits and two marks.
    if (j == i + 1 || j >= s.size() || s[j] != GCalcColumnSource::ksAppendToColumnID[0])
        return 0;
    return j + 1 - i;
}

// One pass over the text: at each place the longest parameter name that stands there alone becomes
// its constant token; tokens already made are stepped over, so no parameter's name can capture another's
// token or a column's.
cppstring ReplaceUserParameters(const cppstring& sText, const std::vector<SMathConstant>& vConstants)
{
    if (vConstants.empty())
        return sText;
    // Indices are sorted, not the constants, because a token carries the parameter's position in
    // the document's list. HandleMathConstantsChange renumbers the tokens when that list changes.
    std::vector<std::size_t> vOrder(vConstants.size());
    for (std::size_t i = 0; i < vOrder.size(); ++i)
        vOrder[i] = i;
    // Longest first, or "A" would take the start of "A B". The stable sort lets the earlier of two
    // equal names win.
    std::stable_sort(vOrder.begin(), vOrder.end(),
                     [&](std::size_t a, std::size_t b)
                     { return vConstants[a].m_sName.size() > vConstants[b].m_sName.size(); });
    cppstring sOut;
    sOut.reserve(sText.size());
    std::size_t i = 0;
    while (i < sText.size())
    {
        if (const std::size_t nToken = ColumnTokenLength(sText, i))
        {
            sOut.append(sText, i, nToken);
            i += nToken;
            continue;
        }
        bool bReplaced = false;
        if (i == 0 || IsParameterNeighbour(sText[i - 1], true))
        {
            for (std::size_t n : vOrder)
            {
                const cppstring& sName = vConstants[n].m_sName;
                if (sName.empty() || sText.compare(i, sName.size(), sName) != 0)
                    continue;
                const std::size_t nEnd = i + sName.size();
                // A longer name that fails here leaves the place to shorter ones: in "A Bx" the
                // name "A B" fails because x follows, and "A" is then accepted.
                if (nEnd < sText.size() && !IsParameterNeighbour(sText[nEnd], false))
                    continue;
                sOut += GCalcColumnSource::ksPrependToConstant + GTextUtils::Size_tToCPPString(n);
                i = nEnd;
                bReplaced = true;
                break;
            }
        }
        if (!bReplaced)
            sOut += sText[i++];
    }
    return sOut;
}
} // namespace

cppstring GCalcColumnSource::PreprocessEquation(const cppstring& sEquation, uint64_t nDataSetID)
{
    return PreprocessEquation(sEquation, nDataSetID, nullptr);
}

// References are added to pResolved without clearing it. DataAttributesChanged works from records
// of this type to rewrite a renamed column in the form it was written.
cppstring GCalcColumnSource::PreprocessEquation(const cppstring& sEquation, uint64_t nDataSetID,
                                                std::vector<SResolvedReference>* pResolved)
{
    cppstring sText = sEquation;
    std::vector<cppstring> vNames;
    // Names are collected before anything is replaced, since a replacement moves the positions.
    // Quotes pair from the left, an empty pair is passed over, and a single quote left at the end
    // stops the search.
    for (std::size_t nOpen = sText.find(L'"'); nOpen != cppstring::npos;)
    {
        const std::size_t nClose = sText.find(L'"', nOpen + 1);
        if (nClose == cppstring::npos)
            break;
        if (nClose > nOpen + 1)
            vNames.push_back(sText.substr(nOpen + 1, nClose - nOpen - 1));
        nOpen = sText.find(L'"', nClose + 1);
    }

    GDataWorld* pWorld = DataWorld();
    const cppstring sSeparator = Text(L"IDSX_SEPARATOR");
    // A name met again finds nothing left to replace: every occurrence went the first time.
    std::set<cppstring> seen;
    for (const cppstring& sName : vNames)
    {
        if (pWorld == nullptr)
            break;
        if (!seen.insert(sName).second)
            continue;
        // A name containing the separator is looked up in the whole data world, a plain one in
        // nDataSetID, so one equation can reach different columns in different sets. An empty
        // separator text makes every name count as full.
        const bool bFull = sSeparator.empty() || sName.find(sSeparator) != cppstring::npos;
        const GQBXData* pObject =
            bFull ? pWorld->GetDataObject(sName) : pWorld->GetDataObject(nDataSetID, sName);
        const auto* pColumn = dynamic_cast<const GColumn*>(pObject);
        // An unresolved name keeps its quotes, which is what the trace further down reports.
        if (pColumn == nullptr)
            continue;
        const cppstring sQuoted = L"\"" + sName + L"\"";
        if (sText.find(sQuoted) == cppstring::npos)
            continue;
        GTextUtils::StringReplace(
            &sText, sQuoted,
            ColumnToken(bFull ? ksPrependToFullColumnID : ksPrependToColumnID, pColumn->GetID()));
        if (pResolved != nullptr)
            pResolved->push_back({sQuoted, pColumn->GetID(), bFull});
    }

    const auto* pDataSet = dynamic_cast<const GDataSet*>(GetStdObjectPtr(nDataSetID));
    if (pDataSet != nullptr && pDataSet->GetNumChildren() > 0)
        AddDefaultArguments(&sText, *pDataSet);

    // Has to follow the default arguments: ScanForNumArguments counts commas and would take f(a;b)
    // for a single argument.
    GTextUtils::StringReplace(&sText, L", ", L";");
    if (sText.find(L'"') != cppstring::npos)
        GUtils::Trace(L"Bad equation string (" + sText + L") in PreprocessEquation", __FILE__, __func__,
                      __LINE__);

    // Comes last, when resolved names are tokens already; a parameter K would otherwise change the
    // column name "Load K 2". Without a current document the names stay as typed.
    if (const GDocument* pDocument = GDocument::GetCurrentDocument())
        sText = ReplaceUserParameters(sText, pDocument->m_vMathConstants);
    return sText;
}

bool GCalcColumnSource::FindFunctionName(const cppstring& sText, std::size_t nStart, const cppstring& sName)
{
    if (nStart > sText.size())
        return false;
    const std::size_t nAt = sText.find(sName, nStart);
    if (nAt == cppstring::npos)
        return false;
    // A letter before the hit means it is the tail of a longer name, as "rate(" is in "generate(".
    return nAt == 0 || !GTextUtils::Gisalpha(sText[nAt - 1]);
}

// nStart lies just behind the opening bracket, hence the starting depth of 1. For "f(a, g(b, c))"
// and nStart 2 the result is 12, the count 2 and the positions 2 and 3; the comma inside g is at
// depth 2 and is not counted. Empty brackets count as one argument.
int64_t GCalcColumnSource::ScanForNumArguments(const cppstring& sText, std::size_t nStart,
                                               uint64_t* pNumArguments, std::vector<std::size_t>* pPositions)
{
    GUtils::AssertPreamble(pNumArguments != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pNumArguments == nullptr)
        return -1;
    *pNumArguments = 1;
    if (pPositions != nullptr)
        pPositions->assign(1, nStart);
    int64_t nDepth = 1;
    for (std::size_t i = nStart; i < sText.size(); ++i)
    {
        if (sText[i] == L'(')
            ++nDepth;
        else if (sText[i] == L')')
        {
            if (--nDepth == 0)
                return static_cast<int64_t>(i);
        }
        else if (sText[i] == L',' && nDepth == 1)
        {
            ++*pNumArguments;
            if (pPositions != nullptr)
                pPositions->push_back(i);
        }
    }
    // The bracket was not closed; AddDefaultArguments leaves such a call as it stands.
    return -1;
}

void GCalcColumnSource::STreeDeleter::operator()(GTreeNode* pTree) const
{
    GTreeNode::DeleteTree(pTree);
}

// The caller owns the tree, which may be null. The parser's message is in the shared
// GParser::m_sError and has to be read before the next parse.
GCalcColumnSource::TreeOwner GCalcColumnSource::ParseForDataSet(const cppstring& sEquation,
                                                                uint64_t nDataSetID)
{
    return TreeOwner(GParser::ParseString(PreprocessEquation(sEquation, nDataSetID)));
}

std::vector<uint64_t> GCalcColumnSource::GetIDsFromEquation(const cppstring& sEquation, uint64_t nDataSetID)
{
    const TreeOwner tree = ParseForDataSet(sEquation, nDataSetID);
    std::vector<uint64_t> vIDs;
    GTreeNode::GetColumnIDs(tree.get(), &vIDs);
    return vIDs;
}

// Columns used outside analysis and data set calls are left out, unlike in GetIDsFromEquation.
std::vector<uint64_t> GCalcColumnSource::GetAnalysisInputIDs(const cppstring& sEquation, uint64_t nDataSetID)
{
    const TreeOwner tree = ParseForDataSet(sEquation, nDataSetID);
    std::vector<uint64_t> vIDs;
    if (tree.get() == nullptr)
        return vIDs;
    for (const ENodeType eType : {kNodeAnalysis, kNodeDataSets})
    {
        std::vector<GTreeNode*> vCalls;
        GTreeNode::GetMultiNodesOfType(eType, tree.get(), &vCalls);
        for (GTreeNode* pCall : vCalls)
            GTreeNode::GetColumnIDs(pCall, &vIDs);
    }
    return vIDs;
}

cppstring GCalcColumnSource::ProcessEquationString(const cppstring& sEquation, uint64_t nDataSetID)
{
    const TreeOwner tree = ParseForDataSet(sEquation, nDataSetID);
    cppstring sText;
    if (tree.get() != nullptr)
        GTreeNode::MakeExpressionString(tree.get(), &sText, false);
    return sText;
}
