/*
 * Shows a document's settings, then gathers them into the caller's SFileSettings when OK is
 * pressed. Initialize fills the controls and works out the build-date warning; while the window is
 * open only the angle buttons and the graph matching switch cause a reaction, and the rest are
 * simply read in OnOK. The pop-ups are tied to their values by position, so filling and reading
 * must use the same table or string range in the same order. OnOK ends with ValidateFileSettings,
 * whose answer decides whether the settings are accepted.
 */
#include "Dialogs/GFileSettingsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Formula/GMathEngine.h"
#include "Objects/GDocument.h"

#include <cmath>

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Starts from false, so a control that yields no value counts as off.
bool Button(GControlHost* pDialog, GControlID nID)
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, nID, &bOn);
    return bOn;
}

// Starts from -1, which callers take to mean that nothing is selected.
int32_t Selection(GControlHost* pDialog, GControlID nID)
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(pDialog, nID, &nIndex, false);
    return nIndex;
}

// The point counts as the pop-ups show them; the stored count's entry selected, or none.
void SetPointCounts(GControlHost* pDialog, GControlID nID, int32_t nStored)
{
    // The entries follow gSmoothingPoints one for one, so entry i stands for the count at index i.
    // GetPointCount depends on this to turn a selection back into a count.
    std::vector<cppstring> vTexts;
    int32_t nSelect = -1;
    for (int32_t i = 0; i < GMathEngine::kNumSmoothingPts; ++i)
    {
        vTexts.push_back(GTextUtils::LongToCPPString(GMathEngine::gSmoothingPoints[i]));
        if (GMathEngine::gSmoothingPoints[i] == nStored)
            nSelect = i;
    }
    GDialogs::OSSetStrings(pDialog, nID, vTexts, cppstring(), -1, false);
    GDialogs::OSSetSelection(pDialog, nID, nSelect, false);
}

// Leaves the count alone when nothing is selected or the index is outside the table. A stored
// count that is missing from the table therefore shows as no selection and survives OK unchanged.
void GetPointCount(GControlHost* pDialog, GControlID nID, int32_t* pCount)
{
    const int32_t nIndex = Selection(pDialog, nID);
    if (nIndex >= 0 && nIndex < GMathEngine::kNumSmoothingPts)
        *pCount = GMathEngine::gSmoothingPoints[nIndex];
}

// Gives null when there is no application brain or it has no document; Initialize copes with both.
GDocument* Document()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDocument : nullptr;
}
} // namespace

// The window and record are kept by pointer and must stay valid until the dialog is done with.
void GFileSettingsDlg::Initialize(GControlHost* pDialog, SFileSettings* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const GDocument* pDocument = Document();
    // As text: a document named "50%s" shows its name as it is.
    cppstring sTitle;
    GDialogs::OSGetDialogTitle(pDialog, &sTitle);
    if (pDocument != nullptr)
        GDialogs::OSSetDialogTitle(pDialog,
                                   GTextUtils::StringReplace(sTitle, L"%s", pDocument->GetUserFileName()));

    m_vAngleGroup = {IDC_FILESETTINGS_DEGREES, IDC_FILESETTINGS_RADIANS};
    GDialogs::HandleRadioGroup(pDialog, m_vAngleGroup,
                               pRecord->m_bRadians ? IDC_FILESETTINGS_RADIANS : IDC_FILESETTINGS_DEGREES);
    SetPointCounts(pDialog, IDC_FILESETTINGS_DERIVATIVE, pRecord->m_nNumDerivativePoints);
    SetPointCounts(pDialog, IDC_FILESETTINGS_SMOOTHING, pRecord->m_nNumSmoothingPoints);
    GDialogs::OSSetButtonValue(pDialog, IDC_FILESETTINGS_SHOW_ZERO, pRecord->m_bShowZeroOnToolbar);
    GDialogs::OSSetButtonValue(pDialog, IDC_FILESETTINGS_SHOW_DATA_MARK, pRecord->m_bShowDataMarkOnToolbar);
    GDialogs::OSSetButtonValue(pDialog, IDC_FILESETTINGS_SHOW_SENSOR_CONFLICT,
                               pRecord->m_bSensorConflictEnabled);
    GDialogs::OSSetButtonValue(pDialog, IDC_FILESETTINGS_SHOW_GRAPH_MATCH,
                               pRecord->m_bShowGraphMatchOnToolbar);
    // Must follow the setting of the graph matching box, because it takes the state from the
    // control and not from the record.
    OnShowGraphMatch();
    GDialogs::OSSetButtonValue(pDialog, IDC_FILESETTINGS_GRAPH_MATCH_CONSTANT,
                               pRecord->m_bGraphMatchUseConstant);
    GDialogs::OSSetButtonValue(pDialog, IDC_FILESETTINGS_GRAPH_MATCH_LINEAR, pRecord->m_bGraphMatchUseLinear);
    GDialogs::OSSetButtonValue(pDialog, IDC_FILESETTINGS_GRAPH_MATCH_QUADRATIC,
                               pRecord->m_bGraphMatchUseQuadratic);

    // The section entries are neighbours in the string table, beginning with the automatic one.
    // Their order there is the order in the pop-up, and OnOK relies on it, so strings must not be
    // inserted or moved in this range carelessly.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_GRAPH_MATCH_SECTIONS_AUTOMATIC");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_GRAPH_MATCH_SECTIONS_LAST");
    // The automatic entry is the choice when no entry's number equals the stored one.
    cppstring sSelect = Key(L"IDSX_GRAPH_MATCH_SECTIONS_AUTOMATIC");
    for (uint64_t n = nFirst; n < nEnd; ++n)
    {
        const cppstring sText = QBXResourceStrings::GetStringByIndex(n);
        double fValue = 0.0;
        // Entries are compared as numbers, not as text. A stored 5 selects the entry that reads as
        // 5, however it is written.
        if (GTextUtils::IsStringRealNumber(sText, &fValue) &&
            fValue == static_cast<double>(pRecord->m_nGraphMatchNumSections))
            sSelect = sText;
    }
    GDialogs::SetStrings(pDialog, IDC_FILESETTINGS_GRAPH_MATCH_SECTIONS, nFirst, nEnd, sSelect, -1, false);

    // Without a document the date is empty, which the comparison below has to accept.
    const cppstring sDocumentBuild = pDocument != nullptr
                                         ? GTimeUtils::CleanUpTMBLDate(pDocument->m_sApplicationBuildDateTime)
                                         : cppstring();
    const cppstring sOwnBuild = GTimeUtils::GetBuildDateTimeText();
    cppstring sWarning = Key(L"IDSX_NEW_FILE_WARNING");
    // The placeholders are themselves resource strings, so a changed or translated warning must
    // still contain exactly these texts or the dates will not appear.
    sWarning = GTextUtils::StringReplace(sWarning, Key(L"IDSX_NEW_FILE_WARNING_FILE_SUB"), sDocumentBuild);
    sWarning = GTextUtils::StringReplace(sWarning, Key(L"IDSX_NEW_FILE_WARNING_APP_SUB"), sOwnBuild);
    // Only a build date that reads and is later warns: the comparison calls an unreadable date (a new
    // document has none) earlier than anything.
    sWarning = GTextUtils::StringReplace(sWarning, Key(L"IDSX_NEW_FILE_WARNING_WARNING_SUB"),
                                         GTimeUtils::CompareBuildDateTimes(sDocumentBuild, sOwnBuild) > 0
                                             ? Key(L"IDSX_NEW_FILE_BUILD_DATE")
                                             : cppstring(L" "));
    GDialogs::OSSetControlText(pDialog, IDC_FILESETTINGS_NEW_FILE_WARNING, sWarning);
}

// Changes only whether the controls can be used, not their values. The graph types keep their
// checks while matching is hidden, and OnOK still stores them.
void GFileSettingsDlg::OnShowGraphMatch()
{
    const bool bShown = Button(m_pDialogController, IDC_FILESETTINGS_SHOW_GRAPH_MATCH);
    for (GControlID nID : {IDC_FILESETTINGS_GRAPH_MATCH_CONSTANT, IDC_FILESETTINGS_GRAPH_MATCH_LINEAR,
                           IDC_FILESETTINGS_GRAPH_MATCH_QUADRATIC, IDC_FILESETTINGS_GRAPH_MATCH_SECTIONS})
        GDialogs::OSEnableControl(m_pDialogController, nID, bShown);
}

void GFileSettingsDlg::OnDegreesOrRadians(GControlID nChosen)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vAngleGroup, nChosen);
}

// Reads every setting from the controls, then lets the check decide.
bool GFileSettingsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    // One button is enough, since the two form an exclusive group: radians off means degrees.
    m_pRecord->m_bRadians = Button(pDialog, IDC_FILESETTINGS_RADIANS);
    GetPointCount(pDialog, IDC_FILESETTINGS_DERIVATIVE, &m_pRecord->m_nNumDerivativePoints);
    GetPointCount(pDialog, IDC_FILESETTINGS_SMOOTHING, &m_pRecord->m_nNumSmoothingPoints);
    m_pRecord->m_bShowZeroOnToolbar = Button(pDialog, IDC_FILESETTINGS_SHOW_ZERO);
    m_pRecord->m_bShowDataMarkOnToolbar = Button(pDialog, IDC_FILESETTINGS_SHOW_DATA_MARK);
    m_pRecord->m_bSensorConflictEnabled = Button(pDialog, IDC_FILESETTINGS_SHOW_SENSOR_CONFLICT);
    m_pRecord->m_bShowGraphMatchOnToolbar = Button(pDialog, IDC_FILESETTINGS_SHOW_GRAPH_MATCH);
    m_pRecord->m_bGraphMatchUseConstant = Button(pDialog, IDC_FILESETTINGS_GRAPH_MATCH_CONSTANT);
    m_pRecord->m_bGraphMatchUseLinear = Button(pDialog, IDC_FILESETTINGS_GRAPH_MATCH_LINEAR);
    m_pRecord->m_bGraphMatchUseQuadratic = Button(pDialog, IDC_FILESETTINGS_GRAPH_MATCH_QUADRATIC);
    const int32_t nSection = Selection(pDialog, IDC_FILESETTINGS_GRAPH_MATCH_SECTIONS);
    // With no selection the stored number of sections is kept.
    if (nSection >= 0)
    {
        // Finds the entry by adding the selected position to the index of the first string, the
        // reverse of how the pop-up was filled. Position 3 reads the string three after the
        // automatic one.
        const double fValue = GTextUtils::CPPStringToReal(QBXResourceStrings::GetStringByIndex(
            QBXResourceStrings::GetStringIndexByKey(L"IDSX_GRAPH_MATCH_SECTIONS_AUTOMATIC") +
            static_cast<uint64_t>(nSection)));
        // Converting NaN, infinity or a value such as -1.0 to uint64_t is undefined in C++, so the
        // value is tested first and anything unfit becomes 0. An entry that reads as 4 stores 4.
        m_pRecord->m_nGraphMatchNumSections =
            std::isfinite(fValue) && fValue >= 0.0 ? static_cast<uint64_t>(fValue) : 0;
    }
    // Comes last because the check looks at the record, which must already hold the new choices.
    return ValidateFileSettings(*m_pRecord);
}

void GFileSettingsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Needs no dialog, so it can be applied to any settings record. With matching shown and only
// linear checked it passes; with all three types off it shows the message and returns false. With
// matching hidden the types don't matter.
bool GFileSettingsDlg::ValidateFileSettings(const SFileSettings& settings)
{
    if (settings.m_bShowGraphMatchOnToolbar && !settings.m_bGraphMatchUseConstant &&
        !settings.m_bGraphMatchUseLinear && !settings.m_bGraphMatchUseQuadratic)
    {
        GUtils::MessageBox(Key(L"IDSX_MUST_CHECK_A_GRAPH_MATCH_GRAPH_TYPE"));
        return false;
    }
    return true;
}

// Controls without a branch here need no reaction while the window is open.
void GFileSettingsDlgHost::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == OutletNameForControlID(IDC_FILESETTINGS_SHOW_GRAPH_MATCH))
        m_Dialog.OnShowGraphMatch();
    else if (sOutlet == OutletNameForControlID(IDC_FILESETTINGS_DEGREES))
        m_Dialog.OnDegreesOrRadians(IDC_FILESETTINGS_DEGREES);
    else if (sOutlet == OutletNameForControlID(IDC_FILESETTINGS_RADIANS))
        m_Dialog.OnDegreesOrRadians(IDC_FILESETTINGS_RADIANS);
}
