/*
 * Builds the point series menu, turns a chosen position back into an action, and runs the dialog
 * that makes, edits or deletes center of mass linkages. The menu and its handler agree by position
 * alone, so a line added to one needs the same step in the other. Both linkage methods copy the
 * present state into a settings object, let the dialog change that copy, and touch the analysis
 * only once the dialog is accepted. The undo step is recorded after that and before the first
 * change.
 */
#include "Video/GVideoAnalysis.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Objects/GApplicationServices.h"
#include "Video/GCenterOfMassSettingsDlg.h"
#include "Video/SCenterOfMassSettings.h"
#include "Video/VAPointSeriesLinkage.h"

#include <algorithm>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

void RecordUndo(const wchar_t* pKey)
{
    GApplicationServices::Get().RecordComboUndo(Text(pKey), true, false);
}

constexpr const wchar_t* kSeparator = L"-";
} // namespace

std::vector<cppstring> GVideoAnalysis::GetPointSeriesMenuStrings(int32_t* pActiveItem)
{
    // Verification may change the series list, so it has to run before the list's size decides the
    // layout.
    VerifyVAColumns();
    std::vector<cppstring> vItems{Text(L"IDSX_MENU_ADD_POINT_SERIES")};
    if (m_vPointSeries.size() > 1)
        vItems.push_back(Text(L"IDSX_MENU_ADD_COM_SERIES"));
    vItems.emplace_back(kSeparator);
    for (uint64_t i = 0; i < m_vPointSeries.size(); ++i)
    {
        const cppstring sName = GeneratePointSeriesUserName(m_vPointSeries[i]);
        if (sName.empty())
            continue;
        // The size before the name is added is the position the name will get. The active series
        // is an index into m_vPointSeries, not into the menu. If no line matches, the caller's
        // value stays as it was.
        if (pActiveItem != nullptr && i == m_nActiveSeries)
            *pActiveItem = static_cast<int32_t>(vItems.size());
        vItems.push_back(sName);
    }
    if (!m_vLinkages.empty())
    {
        vItems.emplace_back(kSeparator);
        for (const VAPointSeriesLinkage* pLinkage : m_vLinkages)
            vItems.push_back(GTextUtils::StringReplace(Text(L"IDSX_MENU_EDIT_COM_SERIES"),
                                                       Text(L"IDSX_MENU_EDIT_COM_SERIES_SUB"), pLinkage->m_sName));
    }
    return vItems;
}

// Any choice, a separator included, ends in add-point mode, and the result is that of SetVAMode.
bool GVideoAnalysis::HandlePointSeriesMenuSelection(int32_t nItem)
{
    const int64_t n = static_cast<int64_t>(m_vPointSeries.size());
    // Position of the first series. With two series and one linkage the lines are 0 add, 1 center
    // of mass, 2 separator, 3 and 4 series, 5 separator, 6 linkage. With one series the center of
    // mass line is absent and the series sits at 2.
    const int64_t f = n > 1 ? 3 : 2;
    if (nItem == 0)
    {
        RecordUndo(L"IDSX_VA_ADD_POINT_SERIES_ACTION");
        AddVAPointSeries();
        StateChangeActionCompleted(kVAModeGel7);
    }
    else if (nItem == 1 && n > 1)
    {
        // This records its own undo step, and only if the dialog is accepted, so none is recorded
        // here.
        AddCenterOfMassLinkage();
    }
    else if (nItem >= f && nItem < f + n)
    {
        m_nActiveSeries = static_cast<uint64_t>(nItem - f);
    }
    else if (nItem > f + n)
    {
        // The extra 1 skips the second separator: in the layout above, item 6 gives 6 - 3 - 2 - 1
        // = 0, the first linkage.
        EditCenterOfMassLinkage(static_cast<uint64_t>(nItem - f - n - 1));
    }
    return SetVAMode(kVAModeAddPoint);
}

// An empty name means that a column is missing; the menu and both dialogs leave such a series out.
cppstring GVideoAnalysis::GeneratePointSeriesUserName(const VAPointSeries& series) const
{
    const GColumn* pX = Column(series.m_nXColumnID);
    const GColumn* pY = Column(series.m_nYColumnID);
    if (pX == nullptr || pY == nullptr)
        return cppstring();
    cppstring sName = GTextUtils::StringReplace(Text(L"IDSX_VA_POINT_SERIES_MENU_NAME"),
                                                Text(L"IDSX_VA_POINT_SERIES_MENU_SUB_X"), pX->GetName());
    return GTextUtils::StringReplace(sName, Text(L"IDSX_VA_POINT_SERIES_MENU_SUB_Y"), pY->GetName());
}

// Tries the stem alone, then numbered forms from 2 upward, until no linkage has the candidate as
// its name or its short name. The numbered pattern must contain %d, or each further try would give
// the same text and a taken one would keep the loop running.
cppstring GVideoAnalysis::GenerateUniqueCenterOfMassName(const cppstring& sBase) const
{
    const cppstring sStem = sBase.empty() ? Text(L"IDSX_VA_CENTER_OF_MASS_LINKAGE_NAME") : sBase;
    for (int64_t n = 1;; ++n)
    {
        cppstring sCandidate = sStem;
        if (n > 1)
        {
            sCandidate = GTextUtils::StringReplace(Text(L"IDSX_VA_CENTER_OF_MASS_LINKAGE_NAME_SUB"), L"%s", sStem);
            sCandidate = GTextUtils::StringReplace(sCandidate, L"%d", GTextUtils::LongToCPPString(n));
        }
        const bool bTaken = std::any_of(m_vLinkages.begin(), m_vLinkages.end(),
                                        [&](const VAPointSeriesLinkage* p)
                                        { return p->m_sName == sCandidate || p->m_sShortName == sCandidate; });
        if (!bTaken)
            return sCandidate;
    }
}

void GVideoAnalysis::AddCenterOfMassLinkage()
{
    SCenterOfMassSettings settings;
    // Maps a dialog row to its series, as unnamed series get no row. If series 1 of 0, 1 and 2 has
    // no name, this holds 0 and 2, and row 1 means series 2.
    std::vector<uint64_t> vListed;
    for (uint64_t i = 0; i < m_vPointSeries.size(); ++i)
    {
        const cppstring sName = GeneratePointSeriesUserName(m_vPointSeries[i]);
        if (sName.empty())
            continue;
        vListed.push_back(i);
        settings.m_vSeriesNames.push_back(sName);
        settings.m_vChosen.push_back(true);
        settings.m_vMasses.push_back(1.0);
    }
    settings.m_nNumPlaces = 3;
    settings.m_sMassUnits = L"kg";
    settings.m_sName = GenerateUniqueCenterOfMassName(cppstring());
    if (!GCenterOfMassSettingsDlg::OSInvoke(&settings))
        return;
    RecordUndo(L"IDSX_VA_CREATE_CENTER_OF_MASS");
    auto* pLinkage = new VAPointSeriesLinkage(this);
    // The same k indexes the rows and the settings, so the dialog must keep the length and order
    // of its lists.
    for (std::size_t k = 0; k < vListed.size(); ++k)
    {
        if (!settings.m_vChosen[k])
            continue;
        // Inputs are known to the linkage by their column IDs, so they do not depend on a series'
        // index.
        const VAPointSeries& s = m_vPointSeries[vListed[k]];
        pLinkage->AddInputSeries(StdIDXYPair{s.m_nXColumnID, s.m_nYColumnID}, settings.m_vMasses[k]);
    }
    pLinkage->m_nNumPlaces = settings.m_nNumPlaces;
    pLinkage->m_sMassUnits = settings.m_sMassUnits;
    // The name is checked again because the user may have typed one that is taken. The new linkage
    // is not in the list yet, so it cannot clash with itself.
    pLinkage->m_sName = GenerateUniqueCenterOfMassName(settings.m_sName);
    pLinkage->m_sShortName = GenerateUniqueCenterOfMassName(Text(L"IDSX_VA_CENTER_OF_MASS_LINKAGE_SHORTNAME"));
    // Inputs, places, units and names are all in place by now, ready for the result series to be
    // built from them.
    pLinkage->UpdateOrCreateResultSeries();
    SetVADerivativeUnits();
    m_vLinkages.push_back(pLinkage);
}

void GVideoAnalysis::EditCenterOfMassLinkage(uint64_t nIndex)
{
    // A bad index is reported and then ignored; the return is what keeps it from reaching the
    // list.
    const bool bInside = nIndex < m_vLinkages.size();
    GUtils::AssertPreamble(bInside, "Source/GVideoAnalysis", "EditCenterOfMassLinkage", 2493, L"");
    if (!bInside)
        return;
    VAPointSeriesLinkage* pLinkage = m_vLinkages[nIndex];
    pLinkage->ValidateRefs();
    SCenterOfMassSettings settings;
    std::vector<uint64_t> vListed;
    for (uint64_t i = 0; i < m_vPointSeries.size(); ++i)
    {
        const cppstring sName = GeneratePointSeriesUserName(m_vPointSeries[i]);
        if (sName.empty())
            continue;
        const VAPointSeries& s = m_vPointSeries[i];
        // Receives the masses stored for this pair of columns. A series that is no input is listed
        // unchosen with mass 1, the same start value as for a new linkage.
        std::vector<double> vMass;
        const bool bIncluded = pLinkage->ContainsInputSeries(StdIDXYPair{s.m_nXColumnID, s.m_nYColumnID}, &vMass);
        vListed.push_back(i);
        settings.m_vSeriesNames.push_back(sName);
        settings.m_vChosen.push_back(bIncluded);
        settings.m_vMasses.push_back(bIncluded && !vMass.empty() ? vMass.front() : 1.0);
    }
    settings.m_bShowDelete = true;
    settings.m_nNumPlaces = pLinkage->m_nNumPlaces;
    settings.m_sMassUnits = pLinkage->m_sMassUnits;
    settings.m_sName = pLinkage->m_sName;
    if (!GCenterOfMassSettingsDlg::OSInvoke(&settings))
        return;
    if (settings.m_bDeleteRequested)
    {
        RecordUndo(L"IDSX_VA_DELETE_CENTER_OF_MASS");
        // The linkage is still needed to remove its result series. It then leaves the list before
        // it is deleted, so the list never holds a dead pointer.
        pLinkage->DeleteResultSeries();
        m_vLinkages.erase(m_vLinkages.begin() + static_cast<std::ptrdiff_t>(nIndex));
        delete pLinkage;
        return;
    }
    RecordUndo(L"IDSX_VA_EDIT_CENTER_OF_MASS");
    // The inputs are rebuilt from the dialog. Without the clearing, series that are no longer
    // chosen would remain.
    pLinkage->ClearAllInputSeries();
    for (std::size_t k = 0; k < vListed.size(); ++k)
    {
        if (!settings.m_vChosen[k])
            continue;
        const VAPointSeries& s = m_vPointSeries[vListed[k]];
        pLinkage->AddInputSeries(StdIDXYPair{s.m_nXColumnID, s.m_nYColumnID}, settings.m_vMasses[k]);
    }
    pLinkage->m_nNumPlaces = settings.m_nNumPlaces;
    pLinkage->m_sMassUnits = settings.m_sMassUnits;
    // This linkage is in the list, so its own unchanged name would count as taken and pick up a
    // number at every edit.
    if (settings.m_sName != pLinkage->m_sName)
        pLinkage->m_sName = GenerateUniqueCenterOfMassName(settings.m_sName);
    pLinkage->UpdateOrCreateResultSeries();
    SetVADerivativeUnits();
}
