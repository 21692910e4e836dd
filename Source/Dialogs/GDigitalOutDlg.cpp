/*
 * Fills a window with the switching rules of three output lines and reads them back on OK.
 * Initialize stores the record, builds the table of control IDs and then fills the controls. While
 * the window is open, the handlers enable controls, refresh units and thresholds or switch the
 * unit for a test; the rules themselves stay in the controls until OnOK stores them. The host
 * turns an outlet name into line and expression numbers, and the ID table turns those into
 * controls. Lists are read back by position, so columns and constants must keep their order while
 * the window is open.
 */
#include "Dialogs/GDigitalOutDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Dialogs/Devices/SDigitalOutTrigger.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"
#include "Objects/GDocument.h"

#include <cmath>
#include <string>

namespace
{
constexpr EHelpPage kHelpPageDigitalOut = static_cast<EHelpPage>(80);
const GControlID IDC_START_WHEN_CLOSED = ControlIDForOutlet("_startWhenClosed");
const GControlID IDC_START_WHEN_COLLECT = ControlIDForOutlet("_startWhenCollect");

// The outlets of each role, lines 1 to 3, in the order of the dialog's twelve lists.
enum EList : std::size_t
{
    // Each number is both a row of kOutlets and an index into m_vIDs, so this order and the order
    // of the rows must change together. The two groups of five share one layout: kColumn1 + 3 is
    // kValue1 and kColumn2 + 3 is kValue2, which Expression and OnControlAction rely on.
    kColumn1,
    kUnits1,
    kComparison1,
    kValue1,
    kThreshold1,
    kColumn2,
    kUnits2,
    kComparison2,
    kValue2,
    kThreshold2,
    kBoolean,
    kActivate,
};
// The names follow no single pattern (_menuTrig1Line2 but _menuColTrig1Line3), so they cannot be
// built from a line number. OnControlAction compares incoming names with these same strings, so a
// changed spelling affects both the lookup and the dispatch.
constexpr const char* kOutlets[12][3] = {
    {"_menuTrig1Line1", "_menuTrig1Line2", "_menuColTrig1Line3"},
    {"_textUnits1Line1", "_textUnits1Line2", "_textUnits1Line3"},
    {"_menuEQ1Line1", "_menuEQ1Line2", "_menuEQ1Line3"},
    {"_menuVal1Line1", "_menuVal1Line2", "_menuVal1Line3"},
    {"_editVal1Line1", "_editVal1Line2", "_editVal1Line3"},
    {"_menuTrig2Line1", "_menuTrig2Line2", "_menuColTrig2Line3"},
    {"_textUnits2Line1", "_textUnits2Line2", "_textUnits2Line3"},
    {"_menuEq2Line1", "_menuEQ2Line2", "_menuEQ2Line3"},
    {"_menuVal2Line1", "_menuVal2Line2", "_menuVal2Line3"},
    {"_editVal2Line1", "_editValu2Line2", "_editVal2Line3"},
    {"_menuBoolLine1", "_menuBoolLine2", "_menuBoolLine3"},
    {"_checkAct1", "_checkAct2", "_checkAct3"},
};
// Position i is the check of line i and becomes vLevels[i] in OnTestLine. These checks are not
// part of m_vIDs.
constexpr const char* kTestOutlets[] = {"_testLine1Check", "_testLine2Check", "_testLine3Check"};

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The result stays -1 if the call stores no index, so callers test for a negative value before
// using it as a position.
int32_t Selection(GControlHost* pDialog, GControlID nID)
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(pDialog, nID, &nIndex, false);
    return nIndex;
}

bool IsOn(GControlHost* pDialog, GControlID nID)
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, nID, &bOn);
    return bOn;
}

// Returns a reference, so the case without a document needs a vector that outlives the call: the
// static empty one. Position k here is entry k + 1 of a value list, because entry 0 there is the
// manual value.
const std::vector<SMathConstant>& Constants()
{
    static const std::vector<SMathConstant> vNone;
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr ? pDocument->m_vMathConstants : vNone;
}

// A manual threshold is read back from its text on OK, so the precision written here is also the
// precision that returns to the record. A constant's value is taken from the constant itself and
// not from this text.
cppstring Threshold(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false);
}

// A missing data set is reported here, but the null is still returned, so callers that use the
// result test it themselves.
GDataSet* Latest()
{
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set");
    return pLatest;
}
} // namespace

// The record must be set before ResetTemporaryState, since Unit looks up the source by the
// record's ID, and the control IDs must exist before UpdateDialog uses them.
void GDigitalOutDlg::Initialize(GControlHost* pDialog, SDigitalOutTrigger* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_bNoColumns = false;
    ResetTemporaryState();
    InitializeDialogIDCs();
    for (const char* pOutlet : kTestOutlets)
        GDialogs::OSSetButtonValue(pDialog, ControlIDForOutlet(pOutlet), false);
    UpdateDialog();
    OnSensors();
}

// Clearing each list first keeps exactly three IDs per role when the dialog is initialized again;
// appending to old ones would leave stale entries in front.
void GDigitalOutDlg::InitializeDialogIDCs()
{
    for (std::size_t nList = 0; nList < m_vIDs.size(); ++nList)
    {
        m_vIDs[nList].clear();
        for (const char* pOutlet : kOutlets[nList])
            m_vIDs[nList].push_back(ControlIDForOutlet(pOutlet));
    }
    m_vActivationGroup = {IDC_START_WHEN_CLOSED, IDC_START_WHEN_COLLECT};
}

// Finds the control unit the record refers to. Null comes back without a source server, with a
// source ID of 0, or when the object found is not a GMBLSWBSource, so callers skip the hardware
// step and the rules can still be edited without a unit.
GMBLSWBSource* GDigitalOutDlg::Unit() const
{
    GApplicationBrain* pBrain = GetAppBrain();
    GStdObject* pServer = pBrain != nullptr ? pBrain->GetSourceServer() : nullptr;
    GUtils::AssertPreamble(pServer != nullptr, __FILE__, __func__, __LINE__, L"No source factory");
    if (pServer == nullptr || m_pRecord->m_nSourceID == 0)
        return nullptr;
    return dynamic_cast<GMBLSWBSource*>(pServer->GetDeepChildPtrByID(m_pRecord->m_nSourceID));
}

void GDigitalOutDlg::ResetTemporaryState()
{
    if (GMBLSWBSource* pUnit = Unit())
        pUnit->ResetSWBState();
}

// Gathers the five controls of one condition from consecutive rows of the table. For nLine 1 and
// nExpression 1 the base is kColumn2, which is 5, so the threshold comes from row 9 and is
// _editValu2Line2. Both arguments count from 0 and are not checked.
GDigitalOutDlg::SExpressionIDs GDigitalOutDlg::Expression(uint64_t nLine, uint64_t nExpression) const
{
    const std::size_t nBase = nExpression == 0 ? kColumn1 : kColumn2;
    return SExpressionIDs{m_vIDs[nBase][nLine], m_vIDs[nBase + 1][nLine], m_vIDs[nBase + 2][nLine],
                          m_vIDs[nBase + 3][nLine], m_vIDs[nBase + 4][nLine]};
}

void GDigitalOutDlg::UpdateDialog()
{
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_START_WHEN_CLOSED, m_pRecord->m_bImmediateActivation);
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_START_WHEN_COLLECT, !m_pRecord->m_bImmediateActivation);
    const GDataSet* pLatest = Latest();
    // Only IDs that lead to a column count, so a list of IDs without columns is treated like an
    // empty data set.
    uint64_t nColumns = 0;
    if (pLatest != nullptr)
        for (uint64_t nID : pLatest->GetColumnIDs(true))
            if (pLatest->GetColumn(nID) != nullptr)
                ++nColumns;
    m_bNoColumns = nColumns == 0;
    // Without a column no rule can be made: only Cancel is left.
    for (GControlID nID : m_vIDs[kActivate])
        GDialogs::OSEnableControl(m_pDialogController, nID, !m_bNoColumns);
    GDialogs::OSEnableControl(m_pDialogController, IDC_START_WHEN_COLLECT, !m_bNoColumns);
    GDialogs::OSEnableControl(m_pDialogController, IDOK, !m_bNoColumns);
    // The position in this list is the value stored as m_nBooleanOperator, so the order must not
    // change. The blank entry 0 stands for no second condition, which EnableExp2Controls tests by
    // position.
    const std::vector<cppstring> vOperators = {cppstring(), Text(L"IDSX_SWB_BOOLEAN_AND"),
                                               Text(L"IDSX_SWB_BOOLEAN_UNTIL"), Text(L"IDSX_SWB_BOOLEAN_OR")};
    for (uint64_t i = 0; i < kLines && i < m_pRecord->m_vLines.size(); ++i)
    {
        const SLineStateExpression& line = m_pRecord->m_vLines[i];
        GDialogs::OSSetButtonValue(m_pDialogController, m_vIDs[kActivate][i], line.m_bEnabled);
        InitializeExpression(line.m_ExpressionOne, Expression(i, 0));
        GDialogs::OSSetStrings(m_pDialogController, m_vIDs[kBoolean][i], vOperators, cppstring(),
                               line.m_nBooleanOperator, false);
        InitializeExpression(line.m_ExpressionTwo, Expression(i, 1));
        // This comes last because it reads the selections of the operator and value lists back
        // from the controls; before they are filled it would decide from an old or missing
        // selection.
        EnablelineControls(line.m_bEnabled, i);
    }
}

void GDigitalOutDlg::InitializeExpression(const STriggerExpression& expression, const SExpressionIDs& ids)
{
    const GDataSet* pLatest = Latest();
    std::vector<uint64_t> vIDs;
    std::vector<cppstring> vNames;
    if (pLatest != nullptr)
        for (uint64_t nID : pLatest->GetColumnIDs(true))
            if (GColumn* pColumn = pLatest->GetColumn(nID))
            {
                vIDs.push_back(nID);
                vNames.push_back(pColumn->m_sName);
            }
    if (m_bNoColumns || vNames.empty())
    {
        GDialogs::OSSetStrings(m_pDialogController, ids.m_nColumn, {cppstring()}, cppstring(), 0, false);
        GDialogs::OSSetControlText(m_pDialogController, ids.m_nUnits, cppstring());
    }
    else
    {
        // The record's column may no longer be in the data set. The second column is then proposed
        // if there are several, otherwise the only one. With the IDs 7, 8 and 9, a stored 9 gives
        // position 2, while a stored 20 matches nothing and leaves position 1.
        std::size_t nChosen = vNames.size() != 1 ? 1 : 0;
        for (std::size_t k = 0; k < vIDs.size(); ++k)
            if (vIDs[k] == expression.m_nColumnID)
                nChosen = k;
        // The entry is chosen by its name here, with no position given. The units are therefore
        // taken from the entry that is selected afterwards and not from nChosen.
        GDialogs::OSSetStrings(m_pDialogController, ids.m_nColumn, vNames, vNames[nChosen], -1, false);
        const int32_t nSelected = Selection(m_pDialogController, ids.m_nColumn);
        const bool bValid = nSelected >= 0 && static_cast<std::size_t>(nSelected) < vIDs.size();
        GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"A column outside the list");
        if (bValid)
            GDialogs::OSSetControlText(m_pDialogController, ids.m_nUnits,
                                       pLatest->GetColumn(vIDs[static_cast<std::size_t>(nSelected)])->GetUnits());
    }
    // The position is stored as m_nEquality: 0 is at least, 1 is at most.
    GDialogs::OSSetStrings(m_pDialogController, ids.m_nComparison, {L"\u2265", L"\u2264"}, cppstring(),
                           expression.m_nEquality, false);
    std::vector<cppstring> vValues = {Text(L"IDSX_SWB_PARAM_VALUE_MANUAL")};
    std::vector<cppstring> vConstants;
    const int64_t nConstant = GDialogs::GetMathConstantStrings(&vConstants, expression.m_sConstantName);
    vValues.insert(vValues.end(), vConstants.begin(), vConstants.end());
    // The constants start at entry 1, behind the manual entry. A constant found at position 2 is
    // therefore selected as entry 3, and a condition without a constant selects entry 0.
    const int32_t nValue = expression.m_bUseConstant ? static_cast<int32_t>(nConstant + 1) : 0;
    GDialogs::OSSetDropDownUnicodeStrings(m_pDialogController, ids.m_nValue, vValues, cppstring(), nValue, false);
    GDialogs::OSSetControlText(m_pDialogController, ids.m_nThreshold, Threshold(expression.m_fValue));
    // The field takes typing only for a manual value. UpdateDialog calls EnablelineControls
    // afterwards, which also takes the line's own check into account.
    GDialogs::OSEnableControl(m_pDialogController, ids.m_nThreshold, nValue == 0);
}

void GDigitalOutDlg::OnSensors()
{
    Latest();
}

// The operator list is enabled between the two conditions, and whether the second condition
// follows depends on what is selected in it.
void GDigitalOutDlg::EnablelineControls(bool bOn, uint64_t nLine)
{
    EnableExp1Controls(bOn, nLine);
    GDialogs::OSEnableControl(m_pDialogController, m_vIDs[kBoolean][nLine], bOn);
    EnableExp2Controls(bOn, nLine);
}

// The threshold needs more than the line being on: with a constant selected it only displays that
// constant's value and stays disabled.
void GDigitalOutDlg::EnableExp1Controls(bool bOn, uint64_t nLine)
{
    const SExpressionIDs ids = Expression(nLine, 0);
    for (GControlID nID : {ids.m_nColumn, ids.m_nComparison, ids.m_nValue})
        GDialogs::OSEnableControl(m_pDialogController, nID, bOn);
    GDialogs::OSEnableControl(m_pDialogController, ids.m_nThreshold,
                              bOn && Selection(m_pDialogController, ids.m_nValue) == 0);
}

// The second condition is live only when the line is on and an operator is selected. A line that
// is on with the blank operator keeps its second set of controls disabled; a line that is off has
// its operator list disabled here too.
void GDigitalOutDlg::EnableExp2Controls(bool bOn, uint64_t nLine)
{
    if (bOn)
        bOn = Selection(m_pDialogController, m_vIDs[kBoolean][nLine]) != 0;
    else
        GDialogs::OSEnableControl(m_pDialogController, m_vIDs[kBoolean][nLine], false);
    const SExpressionIDs ids = Expression(nLine, 1);
    for (GControlID nID : {ids.m_nColumn, ids.m_nComparison, ids.m_nValue})
        GDialogs::OSEnableControl(m_pDialogController, nID, bOn);
    GDialogs::OSEnableControl(m_pDialogController, ids.m_nThreshold,
                              bOn && Selection(m_pDialogController, ids.m_nValue) == 0);
}

void GDigitalOutDlg::OnActivateLine(uint64_t nLine)
{
    EnablelineControls(IsOn(m_pDialogController, m_vIDs[kActivate][nLine]), nLine);
}

// The operator list can only be used while its line is on, so true is passed and the new selection
// alone decides about the second condition.
void GDigitalOutDlg::OnBooleanLine(uint64_t nLine)
{
    EnableExp2Controls(true, nLine);
}

void GDigitalOutDlg::TriggerChange(const SExpressionIDs& ids)
{
    const GDataSet* pLatest = Latest();
    if (pLatest == nullptr)
        return;
    const std::vector<uint64_t> vIDs = pLatest->GetColumnIDs(true);
    const int32_t nSelected = Selection(m_pDialogController, ids.m_nColumn);
    // The single empty entry of a data set without columns names nothing.
    if (nSelected < 0 || static_cast<std::size_t>(nSelected) >= vIDs.size())
        return;
    if (GColumn* pColumn = pLatest->GetColumn(vIDs[static_cast<std::size_t>(nSelected)]))
        GDialogs::OSSetControlText(m_pDialogController, ids.m_nUnits, pColumn->GetUnits());
}

void GDigitalOutDlg::OnTrigger(uint64_t nLine, uint64_t nExpression)
{
    TriggerChange(Expression(nLine, nExpression));
}

// Entry 0, or no selection, gives the field back for typing and leaves its text, so the value of
// the last constant remains as a starting point. Entry 2 shows the value of vConstants[1] and
// locks the field.
void GDigitalOutDlg::ParamEditChange(const SExpressionIDs& ids)
{
    const int32_t nValue = Selection(m_pDialogController, ids.m_nValue);
    if (nValue <= 0)
    {
        GDialogs::OSEnableControl(m_pDialogController, ids.m_nThreshold, true);
        return;
    }
    const std::vector<SMathConstant>& vConstants = Constants();
    const bool bValid = static_cast<std::size_t>(nValue) <= vConstants.size();
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"A constant outside the list");
    if (!bValid)
        return;
    GDialogs::OSSetControlText(m_pDialogController, ids.m_nThreshold,
                               Threshold(vConstants[static_cast<std::size_t>(nValue) - 1].m_fValue));
    GDialogs::OSEnableControl(m_pDialogController, ids.m_nThreshold, false);
}

void GDigitalOutDlg::OnParamEdit(uint64_t nLine, uint64_t nExpression)
{
    ParamEditChange(Expression(nLine, nExpression));
}

// The checked text is not stored here; the threshold reaches the record when OnOK reads the field.
void GDigitalOutDlg::OnValidateEditValue(uint64_t nLine, uint64_t nExpression)
{
    const GControlID nField = Expression(nLine, nExpression).m_nThreshold;
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, nField, &sText);
    cppstring sKept;
    GDialogs::ValidateControlNumericText(m_pDialogController, nField, sText, &sKept, true, true);
}

// A click on one check sends the levels of all three lines, so the unit matches the whole row of
// checks. With the first and third checked, the levels are true, false, true. Without a unit
// nothing happens.
void GDigitalOutDlg::OnTestLine()
{
    GMBLSWBSource* pUnit = Unit();
    if (pUnit == nullptr)
        return;
    std::array<bool, 3> vLevels = {};
    for (std::size_t i = 0; i < kLines; ++i)
        vLevels[i] = IsOn(m_pDialogController, ControlIDForOutlet(kTestOutlets[i]));
    pUnit->SetSWBLines({true, true, true}, vLevels);
}

void GDigitalOutDlg::OnImmediateActivation()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vActivationGroup, IDC_START_WHEN_CLOSED);
}

void GDigitalOutDlg::OnCollectActivation()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vActivationGroup, IDC_START_WHEN_COLLECT);
}

// Reads one condition back by list position. If no data set is found the expression keeps its old
// values, and a column selection outside the list keeps the old column ID.
void GDigitalOutDlg::SetExpressionValuesFromUI(STriggerExpression* pExpression, const SExpressionIDs& ids)
{
    const GDataSet* pLatest = Latest();
    if (pLatest == nullptr)
        return;
    const std::vector<uint64_t> vIDs = pLatest->GetColumnIDs(true);
    const int32_t nColumn = Selection(m_pDialogController, ids.m_nColumn);
    const bool bColumn = nColumn >= 0 && static_cast<std::size_t>(nColumn) < vIDs.size();
    GUtils::AssertPreamble(bColumn, __FILE__, __func__, __LINE__, L"A column outside the list");
    if (bColumn)
        pExpression->m_nColumnID = vIDs[static_cast<std::size_t>(nColumn)];
    pExpression->m_nEquality = Selection(m_pDialogController, ids.m_nComparison);
    const int32_t nValue = Selection(m_pDialogController, ids.m_nValue);
    const std::vector<SMathConstant>& vConstants = Constants();
    if (nValue >= 1 && static_cast<std::size_t>(nValue) <= vConstants.size())
    {
        // The value is stored along with the name, and the return skips the text field, whose
        // shown number may be rounded.
        const SMathConstant& constant = vConstants[static_cast<std::size_t>(nValue) - 1];
        pExpression->m_sConstantName = constant.m_sName;
        pExpression->m_fValue = constant.m_fValue;
        pExpression->m_bUseConstant = true;
        return;
    }
    GUtils::AssertPreamble(nValue <= 0, __FILE__, __func__, __LINE__, L"A constant outside the list");
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, ids.m_nThreshold, &sText);
    pExpression->m_bUseConstant = false;
    pExpression->m_fValue = GDialogs::GetInterpretedRealNumber(sText, true, true);
}

// Reads all three lines, disabled ones included, so their settings are kept for the next time. The
// output lines are turned off first and therefore go off even when OK is then refused.
bool GDigitalOutDlg::OnOK()
{
    if (GMBLSWBSource* pUnit = Unit())
        pUnit->TurnOfAllSWBLines();
    for (uint64_t i = 0; i < kLines && i < m_pRecord->m_vLines.size(); ++i)
    {
        SLineStateExpression& line = m_pRecord->m_vLines[i];
        line.m_bEnabled = IsOn(m_pDialogController, m_vIDs[kActivate][i]);
        SetExpressionValuesFromUI(&line.m_ExpressionOne, Expression(i, 0));
        line.m_nBooleanOperator = Selection(m_pDialogController, m_vIDs[kBoolean][i]);
        line.m_bLatch = false;
        // Without an operator the second condition is not read, and the record keeps the one it
        // had.
        if (line.m_nBooleanOperator != SLineStateExpression::kOperatorNone)
            SetExpressionValuesFromUI(&line.m_ExpressionTwo, Expression(i, 1));
        // A typed threshold that is no number is refused, never taken for another.
        const bool bTwo = line.m_nBooleanOperator != SLineStateExpression::kOperatorNone;
        // Only conditions that will be used can refuse OK: a bad number in a disabled line, or in
        // a second condition without an operator, passes. A condition with a constant is not
        // tested either, as its value was not typed.
        for (const auto* pExpression : {&line.m_ExpressionOne, &line.m_ExpressionTwo})
            if (line.m_bEnabled && (pExpression == &line.m_ExpressionOne || bTwo) &&
                !pExpression->m_bUseConstant && !std::isfinite(pExpression->m_fValue))
            {
                GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_NUMBER_FIELD_BAD"));
                return false;
            }
    }
    m_pRecord->m_bImmediateActivation = IsOn(m_pDialogController, IDC_START_WHEN_CLOSED);
    return true;
}

void GDigitalOutDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageDigitalOut);
}

void GDigitalOutDlg::OnCancel()
{
    if (GMBLSWBSource* pUnit = Unit())
        pUnit->TurnOfAllSWBLines();
}

// Each outlet belongs to one control, so the first match ends the search. Comparison lists have no
// branch, because nothing else in the window depends on them before OK.
void GDigitalOutDlgHost::OnControlAction(const std::string& sOutlet)
{
    for (uint64_t i = 0; i < GDigitalOutDlg::kLines; ++i)
    {
        if (sOutlet == kOutlets[kActivate][i])
            return m_Dialog.OnActivateLine(i);
        if (sOutlet == kOutlets[kBoolean][i])
            return m_Dialog.OnBooleanLine(i);
        if (sOutlet == kTestOutlets[i])
            return m_Dialog.OnTestLine();
        for (uint64_t n = 0; n < 2; ++n)
        {
            // Offsets 3 and 4 from the base are the value list and the threshold field, the same
            // layout that Expression uses.
            const std::size_t nBase = n == 0 ? kColumn1 : kColumn2;
            if (sOutlet == kOutlets[nBase][i])
                return m_Dialog.OnTrigger(i, n);
            if (sOutlet == kOutlets[nBase + 3][i])
                return m_Dialog.OnParamEdit(i, n);
            if (sOutlet == kOutlets[nBase + 4][i])
                return m_Dialog.OnValidateEditValue(i, n);
        }
    }
    if (sOutlet == OutletNameForControlID(IDC_START_WHEN_CLOSED))
        m_Dialog.OnImmediateActivation();
    else if (sOutlet == OutletNameForControlID(IDC_START_WHEN_COLLECT))
        m_Dialog.OnCollectActivation();
}
