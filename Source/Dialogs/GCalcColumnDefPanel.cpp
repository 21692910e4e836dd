/*
 * Edits the definition of a calculated column: its names, units, formula, live readout and
 * destination data set. Initialize stores the window and record, SetControls fills the window, and
 * the handlers mark fields as set while the user works. Three pulldowns insert functions, column
 * names and constants into the formula at the selection. GetControls then copies the fields marked
 * as set back into the record, and Validate checks that record, so it has to run after
 * GetControls. A field not marked as set is neither shown nor read, which keeps its value in the
 * record unchanged.
 */
#include "Dialogs/GCalcColumnDefPanel.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GMathEngine.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"

namespace
{
constexpr int32_t kHelpPageCalcColumnDefinition = 38;
const wchar_t* const kIntegerFunctionKey = L"IDSX_CALC_COLUMN_FUNCTION_integer";

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Gives null when there is no application brain, so callers test the result before using it.
GDataWorld* DataWorld()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
}

// A header begins with the special character: a shielded column name ("&#64;") holds it further on.
bool IsMenuHeader(const cppstring& sText)
{
    const cppstring sSpecial = Key(L"IDSX_FLOATING_MENU_SPECIAL_CHAR");
    // An empty special character would match the start of every text and turn all entries into
    // headers, hence the first test. Searching backwards from position 0 can match only at the
    // start.
    return !sSpecial.empty() && sText.rfind(sSpecial, 0) == 0;
}
} // namespace

void GCalcColumnDefPanel::Initialize(GControlHost* pDialog, SCalcColumnMultiDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

std::vector<uint64_t> GCalcColumnDefPanel::GetDataSetIDs() const
{
    return m_pRecord->m_DataSets.m_vDataSetIDs;
}

// Fills the controls from the record and disables or hides what may not be changed. For a new
// column it also fills the destination list, and it may correct the target data set in the record.
void GCalcColumnDefPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    SCalcDefinition& r = m_pRecord->m_Definition;
    if (r.m_bNameSet)
        GDialogs::OSSetControlText(D, IDC_CALC_COLUMN_NAME, r.m_sName);
    if (r.m_bShortNameSet)
        GDialogs::OSSetControlText(D, IDC_CALC_COLUMN_SHORT_NAME, r.m_sShortName);
    if (r.m_bUnitsSet)
        GDialogs::OSSetControlText(D, IDC_CALC_COLUMN_UNITS, r.m_sUnits);
    if (r.m_bEquationSet)
        GDialogs::OSSetControlText(D, IDC_CALC_COLUMN_FORMULA, r.m_sEquation);
    if (r.m_bNamesNotEditable)
        GDialogs::OSEnableControl(D, IDC_CALC_COLUMN_NAME, false);
    // A fixed formula also loses its three pulldowns, since their only use is to insert text into
    // it.
    if (!r.m_bEquationEditable)
    {
        GDialogs::OSEnableControl(D, IDC_CALC_COLUMN_FORMULA, false);
        for (GControlID nID : {IDC_CALC_COLUMN_FUNCTIONS, IDC_CALC_COLUMN_COLUMNS, IDC_CALC_COLUMN_CONSTANTS})
            GDialogs::OSShowControl(D, nID, false);
    }
    GDialogs::OSTriStateSetState(D, IDC_CALC_COLUMN_LIVE_READOUTS, r.m_bShowLiveReadoutSet, r.m_bShowLiveReadout);
    GDialogs::OSShowControl(D, IDC_CALC_COLUMN_LIVE_READOUTS, !r.m_bHideLiveReadoutControl);

    // An existing column already has its data set, so the destination controls are disabled and
    // the rest, which concerns new columns only, is skipped. GetControls makes the same
    // distinction.
    if (m_pRecord->m_bEditingExisting)
    {
        for (GControlID nID : {IDC_CALC_COLUMN_DEST_NAME, IDC_CALC_COLUMN_DEST_LABEL, IDC_CALC_COLUMN_ADD_TO_ALL})
            GDialogs::OSEnableControl(D, nID, false);
        return;
    }
    const std::vector<uint64_t>& vSets = m_pRecord->m_DataSets.m_vDataSetIDs;
    GUtils::AssertPreamble(!vSets.empty(), __FILE__, "SetControls", __LINE__, L"no data set to add to");
    std::vector<cppstring> vNames;
    int32_t nSelect = -1;
    GDataWorld* pWorld = DataWorld();
    // Each ID adds one name, an empty one if its data set is not found, so rows and IDs stay in
    // step. With IDs 4, 7 and 9 and target 7, row 1 is selected.
    for (uint64_t nID : vSets)
    {
        const GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSet(nID) : nullptr;
        if (nID == r.m_nTargetDataSetID)
            nSelect = static_cast<int32_t>(vNames.size());
        vNames.push_back(pSet != nullptr ? pSet->GetName() : cppstring());
    }
    // The target is not among the offered sets, so the first one is taken. The record is changed
    // together with the selection: with IDs 4, 7 and 9 and target 5, the target becomes 4 and row
    // 0 is selected.
    if (nSelect < 0 && !vSets.empty())
    {
        r.m_nTargetDataSetID = vSets.front();
        nSelect = 0;
    }
    GDialogs::OSSetStrings(D, IDC_CALC_COLUMN_DEST_NAME, vNames, cppstring(), nSelect, false);
    // Adding to all similar data sets starts out known and on.
    GDialogs::OSTriStateSetState(D, IDC_CALC_COLUMN_ADD_TO_ALL, true, true);
}

// Only marks the name as set, which makes GetControls read the field later. The short name and
// units handlers do the same for their fields.
void GCalcColumnDefPanel::OnCalculatedColumnName()
{
    m_pRecord->m_Definition.m_bNameSet = true;
}

void GCalcColumnDefPanel::OnCalculatedColumnShortName()
{
    m_pRecord->m_Definition.m_bShortNameSet = true;
}

void GCalcColumnDefPanel::OnCalculatedColumnUnits()
{
    m_pRecord->m_Definition.m_bUnitsSet = true;
}

// Unlike the names, the formula is read at once, because its text decides whether the live readout
// control is offered.
void GCalcColumnDefPanel::OnCalculatedColumnFormula()
{
    SCalcDefinition& r = m_pRecord->m_Definition;
    r.m_bEquationSet = true;
    GDialogs::OSGetControlText(m_pDialogController, IDC_CALC_COLUMN_FORMULA, &r.m_sEquation);
    r.m_bHideLiveReadoutControl = !GCalcColumnSource::IsShowShowLiveReadoutControl(r.m_sEquation);
    GDialogs::OSShowControl(m_pDialogController, IDC_CALC_COLUMN_LIVE_READOUTS, !r.m_bHideLiveReadoutControl);
    GDialogs::OSSetFocus(m_pDialogController, IDC_CALC_COLUMN_FORMULA);
}

// Turns the chosen name into a data set ID. An empty name, or one for which the lookup gives 0,
// leaves the former target in place. GetControls calls this too, so the final choice counts even
// if no change was reported.
void GCalcColumnDefPanel::OnDestinationDataSet()
{
    cppstring sName;
    GDialogs::OSGetControlText(m_pDialogController, IDC_CALC_COLUMN_DEST_NAME, &sName);
    GDataWorld* pWorld = DataWorld();
    if (sName.empty() || pWorld == nullptr)
        return;
    if (const uint64_t nID = pWorld->GetDataSetID(sName); nID != 0)
        m_pRecord->m_Definition.m_nTargetDataSetID = nID;
}

// Moves the focus only when it is elsewhere. The pulldown handlers call this before they insert at
// the selection.
void GCalcColumnDefPanel::FocusFormula()
{
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, IDC_CALC_COLUMN_FORMULA, &bFocused);
    if (!bFocused)
        GDialogs::OSSetFocus(m_pDialogController, IDC_CALC_COLUMN_FORMULA);
}

// Collects the strings that lie between two marker strings of the resource table, group headers
// included. Both markers are left out: at positions 100 and 104 they yield entries 101 to 103. If
// either marker is not found, the list is empty. When pIndices is given, it receives the table
// position of each text in the same order.
std::vector<cppstring> GCalcColumnDefPanel::FunctionEntries(std::vector<uint64_t>* pIndices) const
{
    std::vector<cppstring> vTexts;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_FIRST_CALC_COLUMN_FUNCTION");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_CALC_COLUMN_FUNCTION_LAST");
    if (nFirst == QBXResourceStrings::kNotFound || nEnd == QBXResourceStrings::kNotFound)
        return vTexts;
    for (uint64_t n = nFirst + 1; n < nEnd; ++n)
    {
        vTexts.push_back(QBXResourceStrings::GetStringByIndex(n));
        if (pIndices != nullptr)
            pIndices->push_back(n);
    }
    return vTexts;
}

void GCalcColumnDefPanel::OnClickFunctionsPulldown()
{
    GDialogs::OSBuildFloatingMenu(m_pDialogController, FunctionEntries(nullptr), 0, 0, 0,
                                  IDC_CALC_COLUMN_FUNCTIONS, nullptr, 0);
    // Opening the menu already marks the formula as set, so GetControls will read the field. The
    // column and constant menus do the same.
    m_pRecord->m_Definition.m_bEquationSet = true;
}

// Finds the chosen function by running through the same list the menu was built from, then inserts
// it with an empty pair of parentheses.
void GCalcColumnDefPanel::OnSelectFunctionFromPulldown(int32_t nEntry)
{
    std::vector<uint64_t> vIndices;
    const std::vector<cppstring> vTexts = FunctionEntries(&vIndices);
    int32_t nCount = 0;
    for (std::size_t n = 0; n < vTexts.size(); ++n)
    {
        // The entry number counts functions only, so headers must not advance the counter. For a
        // header, abs, sin, another header and ln, entry 2 is ln, although its place in the list
        // is 4.
        if (IsMenuHeader(vTexts[n]))
            continue;
        if (nCount++ != nEntry)
            continue;
        // The parentheses come from the string resources, like the function names themselves.
        const cppstring sInsert = vTexts[n] + Key(L"IDSX_LPAREN") + Key(L"IDSX_RPAREN");
        FocusFormula();
        GDialogs::EditReplaceSelection(m_pDialogController, IDC_CALC_COLUMN_FORMULA, sInsert);
        int32_t nStart = 0;
        int32_t nEnd = 0;
        GDialogs::OSEditGetSelectionIndex(m_pDialogController, IDC_CALC_COLUMN_FORMULA, &nStart, &nEnd);
        // Puts the caret between the parentheses, ready for the argument. This counts on the
        // insertion leaving the end of the selection behind the closing one: after abs() is
        // inserted at 0, the end is 5 and the caret goes to 4.
        GDialogs::OSEditSetSelectionIndex(m_pDialogController, IDC_CALC_COLUMN_FORMULA, nEnd - 1, nEnd - 1);
        SColumnOptions& options = m_pRecord->m_DisplayOptions;
        // Compares table positions rather than texts, so the test does not depend on how the
        // function's name is worded. The integer function switches the column to decimal places
        // with none shown; the others set the precision to 3.
        if (vIndices[n] == QBXResourceStrings::GetStringIndexByKey(kIntegerFunctionKey))
        {
            options.m_bDecimalPlaces = true;
            options.m_nPrecision = 0;
        }
        else
        {
            options.m_nPrecision = 3;
        }
        return;
    }
}

// Takes the columns of the target data set or, if that is not found, of the data set that holds
// the first edited column. The cast gives null when that column's parent is not a data set, and
// the list is then empty.
std::vector<cppstring> GCalcColumnDefPanel::MenuColumnNames() const
{
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return {};
    const SCalcDefinition& r = m_pRecord->m_Definition;
    const GDataSet* pSet = pWorld->GetDataSet(r.m_nTargetDataSetID);
    if (pSet == nullptr && !r.m_vEditedColumnIDs.empty())
        if (const GColumn* pColumn = pWorld->GetColumn(r.m_vEditedColumnIDs.front()))
            pSet = dynamic_cast<const GDataSet*>(pColumn->m_pParent);
    return pSet != nullptr ? pSet->GetColumnNames(false, false) : std::vector<cppstring>();
}

void GCalcColumnDefPanel::OnClickColumnsPulldown()
{
    const cppstring sSpecial = Key(L"IDSX_FLOATING_MENU_SPECIAL_CHAR");
    std::vector<cppstring> vEntries = MenuColumnNames();
    // The special character is masked so that a column whose name begins with it is not taken for
    // a header. Only the menu's copy is changed; the selection handler fetches the names again and
    // inserts them unmasked.
    for (cppstring& sName : vEntries)
        GTextUtils::StringReplace(&sName, sSpecial, L"&#64;");
    // This extra entry comes right after the names, so its number equals their count: with three
    // columns it is entry 3.
    vEntries.push_back(Key(L"IDSX_EXACT_COLUMN_NAMES"));
    GDialogs::OSBuildFloatingMenu(m_pDialogController, vEntries, 0, 0, 0, IDC_CALC_COLUMN_COLUMNS, nullptr, 0);
    m_pRecord->m_Definition.m_bEquationSet = true;
}

// Inserts a column name taken from the menu itself or, for the last entry, from a picker that
// offers exact names. Other entry numbers insert nothing.
void GCalcColumnDefPanel::OnSelectColumnFromPulldown(int32_t nEntry)
{
    GControlHost* D = m_pDialogController;
    int32_t nStart = 0;
    int32_t nEnd = 0;
    // The selection is noted before the picker can open, so that the name still lands where the
    // user was typing.
    GDialogs::OSEditGetSelectionIndex(D, IDC_CALC_COLUMN_FORMULA, &nStart, &nEnd);
    const std::vector<cppstring> vNames = MenuColumnNames();
    cppstring sName;
    if (nEntry == static_cast<int32_t>(vNames.size()))
    {
        SSelectNamesOptions picker;
        picker.m_bSingleSelection = true;
        picker.m_vSelectedIndices = {0};
        picker.m_sTitle = Key(L"IDSX_CHOOSE_DIALOG_TITLE");
        picker.m_sInstructions = Key(L"IDSX_CALC_COLUMN_EXACT_COLUMN_INSTRUCTIONS");
        const std::vector<cppstring> vOffered = GMathEngine::GetColumnNames(
            m_pRecord->m_Definition.m_vEditedColumnIDs, m_pRecord->m_DataSets.m_vDataSetIDs, true);
        // The picker gets a copy, and the full list stays in vOffered for looking up the chosen
        // index.
        picker.m_vNames = vOffered;
        // On OK the picker keeps only the chosen names; its index counts among the names offered.
        if (GDialogs::OSSelectNamesDialog(&picker) && !picker.m_vSelectedIndices.empty() &&
            picker.m_vSelectedIndices.front() < vOffered.size())
            sName = vOffered[picker.m_vSelectedIndices.front()];
        // The picker took the focus and the selection with it.
        GDialogs::OSSetFocus(D, IDC_CALC_COLUMN_FORMULA);
        GDialogs::OSEditSetSelectionIndex(D, IDC_CALC_COLUMN_FORMULA, nStart, nEnd);
    }
    else if (nEntry >= 0 && nEntry < static_cast<int32_t>(vNames.size()))
    {
        sName = vNames[static_cast<std::size_t>(nEntry)];
    }
    // The field takes the focus first: only a field being edited takes an insertion.
    FocusFormula();
    // The name goes in between double quotes, so a column called Time is inserted as "Time". It is
    // empty after a cancelled picker, and then the formula stays as it was.
    if (!sName.empty())
        GDialogs::EditReplaceSelection(D, IDC_CALC_COLUMN_FORMULA, L"\"" + sName + L"\"");
    m_pRecord->m_Definition.m_bEquationSet = true;
}

// The command to edit the constants is put in first and the constants are added after it. The
// selection handler relies on that order.
void GCalcColumnDefPanel::OnClickConstantsPulldown()
{
    std::vector<cppstring> vEntries{Key(L"IDSX_EDIT_CONSTANTS")};
    GDialogs::GetMathConstantStrings(&vEntries, cppstring());
    GDialogs::OSBuildFloatingMenu(m_pDialogController, vEntries, 0, 0, 0, IDC_CALC_COLUMN_CONSTANTS, nullptr, 0);
    m_pRecord->m_Definition.m_bEquationSet = true;
}

// Entry 0 asks the application to open the editing of constants and inserts nothing. Entry n
// stands for constant n - 1, so entry 2 inserts the second constant's name, without quotes.
void GCalcColumnDefPanel::OnSelectConstantFromPulldown(int32_t nEntry)
{
    if (nEntry == 0)
    {
        GMessenger::AppMessage(GMsg::kEditMathConstants, nullptr);
        return;
    }
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    // Numbers beyond the document's list are ignored, as is a missing document.
    if (pDocument == nullptr || nEntry < 1 ||
        static_cast<std::size_t>(nEntry) > pDocument->m_vMathConstants.size())
        return;
    FocusFormula();
    GDialogs::EditReplaceSelection(m_pDialogController, IDC_CALC_COLUMN_FORMULA,
                                   pDocument->m_vMathConstants[static_cast<std::size_t>(nEntry) - 1].m_sName);
    m_pRecord->m_Definition.m_bEquationSet = true;
}

// Copies the window into the record, taking only the fields marked as set. For a new column it
// also settles the destination.
void GCalcColumnDefPanel::GetControls()
{
    GControlHost* D = m_pDialogController;
    SCalcDefinition& r = m_pRecord->m_Definition;
    if (r.m_bNameSet)
        GDialogs::OSGetControlText(D, IDC_CALC_COLUMN_NAME, &r.m_sName);
    if (r.m_bShortNameSet)
        GDialogs::OSGetControlText(D, IDC_CALC_COLUMN_SHORT_NAME, &r.m_sShortName);
    if (r.m_bUnitsSet)
        GDialogs::OSGetControlText(D, IDC_CALC_COLUMN_UNITS, &r.m_sUnits);
    if (r.m_bEquationSet)
        GDialogs::OSGetControlText(D, IDC_CALC_COLUMN_FORMULA, &r.m_sEquation);
    // While the control is hidden it is not read, and the record keeps its former readout flags.
    if (!r.m_bHideLiveReadoutControl)
        GDialogs::OSTriStateGetState(D, IDC_CALC_COLUMN_LIVE_READOUTS, &r.m_bShowLiveReadoutSet,
                                     &r.m_bShowLiveReadout);
    if (m_pRecord->m_bEditingExisting)
        return;
    OnDestinationDataSet();
    bool bKnown = false;
    // The call needs a place for the known flag, but only the on or off state is kept.
    GDialogs::OSTriStateGetState(D, IDC_CALC_COLUMN_ADD_TO_ALL, &bKnown, &r.m_bAddToSimilarDataSets);
}

// Checks the record, not the window, and returns the control the user has to correct, or 0 when
// none of the three listed problems is found. The text of that control is selected first, so
// typing can replace it.
GControlID GCalcColumnDefPanel::Validate()
{
    switch (GCalcColumnSource::ValidateCalcColumnMultiDlgOptions(*m_pRecord))
    {
    case GCalcColumnSource::kValidationBadName:
        GDialogs::OSEditSetSelectionIndex(m_pDialogController, IDC_CALC_COLUMN_NAME, 0, -1);
        return IDC_CALC_COLUMN_NAME;
    case GCalcColumnSource::kValidationShortNameDeclined:
        GDialogs::OSEditSetSelectionIndex(m_pDialogController, IDC_CALC_COLUMN_SHORT_NAME, 0, -1);
        return IDC_CALC_COLUMN_SHORT_NAME;
    case GCalcColumnSource::kValidationBadEquation:
        GDialogs::OSEditSetSelectionIndex(m_pDialogController, IDC_CALC_COLUMN_FORMULA, 0, -1);
        return IDC_CALC_COLUMN_FORMULA;
    default:
        return 0;
    }
}

void GCalcColumnDefPanel::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPageCalcColumnDefinition));
}
