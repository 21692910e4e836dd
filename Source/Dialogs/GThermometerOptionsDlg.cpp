/*
 * Runs the options dialog for thermometers: column, units, log scale, limits and second axis.
 * Initialize shows the record's known values and sets aside separate limits for the linear and the
 * log scale, which OnLog exchanges when the box is clicked. Editing a limit marks it as known, and
 * CheckRange reads and checks only known limits. OnOK collects the controls into the record, runs
 * CheckRange after the log state is up to date, and returns its verdict. Handlers are reached
 * through OnControlAction by outlet name.
 */
#include "Dialogs/GThermometerOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GMeterOptionsControls.h"
#include "Dialogs/GMeterOptionsOutlets.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"

#include <cmath>

namespace
{
using C = GMeterOptionsControls;
using R = SGUIThermometerDlgOptions;

constexpr EHelpPage kHelpPageThermometerOptions = static_cast<EHelpPage>(111);

// The second axis each radio button stands for, in the group's order.
struct SAxisButton
{
    const GControlID* pID;
    EAxisUnits eUnits;
};
// This one table fills the radio group, selects the initial button and translates the pressed
// button back in OnOK. A further axis needs a row here and a handler in OnControlAction.
const SAxisButton kAxisButtons[] = {
    {&IDC_THERMOMETER_OPTIONS_SECONDAXISF, kAxisUnitsFahrenheit},
    {&IDC_THERMOMETER_OPTIONS_SECONDAXISC, kAxisUnitsCelsius},
    {&IDC_THERMOMETER_OPTIONS_SECONDAXISNONE, kAxisUnitsNone},
};
} // namespace

void GThermometerOptionsDlg::Initialize(GControlHost* pDialog, SGUIThermometerDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"No dialog or record");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // The assertion is followed by an explicit test, because the setup below reads the record
    // straight away.
    if (pDialog == nullptr || pRecord == nullptr)
        return;
    R& r = *pRecord;
    // Unknown, an empty name is asked for, which no entry has.
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_THERMOMETER_OPTIONS_COLUMNNAME, r.m_vColumnNames,
                                          r.m_bColumnKnown ? r.m_sColumnName : cppstring(), -1, false);
    GDialogs::OSTriStateSetState(pDialog, IDC_THERMOMETER_OPTIONS_HIDENAME, r.m_bHideNameKnown,
                                 r.m_bHideColumnName);
    GDialogs::OSTriStateSetState(pDialog, IDC_THERMOMETER_OPTIONS_LOG, r.m_bLogKnown, r.m_bLog);
    ShowUnits(r.m_bUnitsTextKnown ? r.m_sUnits : cppstring());
    // The four kept limits must be seeded before OnLog can run, since it shows the pair belonging
    // to the scale that was not on screen.
    C::KeepLimits(r.m_bLog, r.m_fMin, r.m_fMax, &m_fLinearMin, &m_fLinearMax, &m_fLogMin, &m_fLogMax);
    m_bShowsLog = r.m_bLog;
    // A limit the thermometers differ in is not written to its box, and CheckRange skips it until
    // an edit raises the flag.
    if (r.m_bMinKnown)
        C::SetText(pDialog, IDC_THERMOMETER_OPTIONS_MIN, C::Plain(r.m_fMin));
    if (r.m_bMaxKnown)
        C::SetText(pDialog, IDC_THERMOMETER_OPTIONS_MAX, C::Plain(r.m_fMax));

    // The group is built by appending, so it relies on Initialize running once for each dialog
    // object.
    for (const SAxisButton& button : kAxisButtons)
        m_vSecondAxisGroup.push_back(*button.pID);
    // If the units are unknown, or match no row of the table, no button is selected here.
    if (r.m_bSecondUnitsKnown)
        for (const SAxisButton& button : kAxisButtons)
            if (button.eUnits == r.m_eSecondAxisUnits)
                GDialogs::HandleRadioGroup(pDialog, m_vSecondAxisGroup, *button.pID);
}

void GThermometerOptionsDlg::ShowUnits(const cppstring& sUnits)
{
    C::SetText(m_pDialogController, IDC_THERMOMETER_OPTIONS_UNITS1, sUnits);
    C::SetText(m_pDialogController, IDC_THERMOMETER_OPTIONS_UNITS2, sUnits);
}

void GThermometerOptionsDlg::OnColumnName()
{
    R& r = *m_pRecord;
    r.m_bColumnKnown = true;
    const int32_t nSelected = C::Selection(m_pDialogController, IDC_THERMOMETER_OPTIONS_COLUMNNAME);
    // An index outside the list, including the negative one for no selection, leaves the previous
    // column name in place.
    if (nSelected >= 0 && static_cast<std::size_t>(nSelected) < r.m_vColumnNames.size())
        r.m_sColumnName = r.m_vColumnNames[static_cast<std::size_t>(nSelected)];
    GColumn* pColumn = C::ColumnNamed(r.m_sColumnName);
    // The units follow the column only if it is found and its units differ; otherwise both unit
    // texts stay as they are.
    if (pColumn != nullptr && pColumn->GetUnits() != r.m_sUnits)
    {
        r.m_sUnits = pColumn->GetUnits();
        ShowUnits(r.m_sUnits);
    }
}

void GThermometerOptionsDlg::OnHideColumnName()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_THERMOMETER_OPTIONS_HIDENAME,
                                &m_pRecord->m_bHideNameKnown);
}

void GThermometerOptionsDlg::OnLog()
{
    // The click is processed first, so the state read next is the new one while the limit boxes
    // still hold the values of the old scale.
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_THERMOMETER_OPTIONS_LOG, &m_pRecord->m_bLogKnown);
    bool bKnown = false;
    bool bLog = false;
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_THERMOMETER_OPTIONS_LOG, &bKnown, &bLog);
    // A limit that is no number is kept as none, so that it is refused on OK rather than shown as 0.
    const double fMin =
        GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_THERMOMETER_OPTIONS_MIN, true, true);
    // Both boxes must be read before either is rewritten. With 0 and 100 on a linear scale,
    // ticking log stores 0 and 100 as the linear pair and shows the kept log pair; unticking
    // stores the log pair and brings 0 and 100 back.
    const double fMax =
        GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_THERMOMETER_OPTIONS_MAX, true, true);
    (bLog ? m_fLinearMin : m_fLogMin) = fMin;
    (bLog ? m_fLinearMax : m_fLogMax) = fMax;
    m_bShowsLog = bLog;
    C::SetText(m_pDialogController, IDC_THERMOMETER_OPTIONS_MIN, C::Plain(bLog ? m_fLogMin : m_fLinearMin));
    C::SetText(m_pDialogController, IDC_THERMOMETER_OPTIONS_MAX, C::Plain(bLog ? m_fLogMax : m_fLinearMax));
}

// A typed limit is the user's even where the thermometers differed, as the gauge has it.
void GThermometerOptionsDlg::OnEditMin()
{
    // Without this flag CheckRange would neither read the box nor store the typed value.
    m_pRecord->m_bMinKnown = true;
}

void GThermometerOptionsDlg::OnEditMax()
{
    m_pRecord->m_bMaxKnown = true;
}

void GThermometerOptionsDlg::OnSecondAxisF()
{
    // Only the buttons change here; the record receives the units when OnOK finds the button that
    // is on.
    GDialogs::HandleRadioGroup(m_pDialogController, m_vSecondAxisGroup, IDC_THERMOMETER_OPTIONS_SECONDAXISF);
}
void GThermometerOptionsDlg::OnSecondAxisC()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vSecondAxisGroup, IDC_THERMOMETER_OPTIONS_SECONDAXISC);
}
void GThermometerOptionsDlg::OnSecondAxisNone()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vSecondAxisGroup,
                               IDC_THERMOMETER_OPTIONS_SECONDAXISNONE);
}

bool GThermometerOptionsDlg::Refuse(const wchar_t* pKey, GControlID nFocus)
{
    // The message comes first and the focus then moves to the offending control. The result is
    // false every time, so that CheckRange can report and leave in one statement.
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
    GDialogs::OSSetFocus(m_pDialogController, nFocus);
    return false;
}

bool GThermometerOptionsDlg::CheckRange()
{
    R& r = *m_pRecord;
    // The log rule applies only if the scale is known to be logarithmic; thermometers that differ
    // in it skip the check. OnOK must have refreshed both flags beforehand.
    const bool bLog = r.m_bLogKnown && r.m_bLog;
    if (r.m_bMinKnown)
    {
        // The value goes into the record before it is checked, so a refused limit remains there
        // until the next attempt overwrites it.
        r.m_fMin =
            GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_THERMOMETER_OPTIONS_MIN, true, true);
        // This test must precede the log comparison: a NaN is not less than 1 and would slip past
        // it. Infinite values are refused here as well.
        if (!std::isfinite(r.m_fMin))
            return Refuse(L"IDSX_THERMOMETER_WARNING_INVALIDMIN", IDC_THERMOMETER_OPTIONS_MIN);
        // On a log scale 1 is the smallest limit accepted: 0.5 is refused, 1 passes.
        if (bLog && r.m_fMin < 1)
            return Refuse(L"IDSX_WARNING_BAD_LOG_VALUE_BOTTOM", IDC_THERMOMETER_OPTIONS_MIN);
    }
    if (r.m_bMaxKnown)
    {
        r.m_fMax =
            GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_THERMOMETER_OPTIONS_MAX, true, true);
        if (!std::isfinite(r.m_fMax))
            return Refuse(L"IDSX_THERMOMETER_WARNING_INVALIDMAX", IDC_THERMOMETER_OPTIONS_MAX);
        if (bLog && r.m_fMax < 1)
            return Refuse(L"IDSX_WARNING_BAD_LOG_VALUE_TOP", IDC_THERMOMETER_OPTIONS_MAX);
    }
    // The limits are compared only when both are known, as otherwise one of them was not read from
    // its box. Only equality is tested, not which one is larger.
    if (r.m_bMinKnown && r.m_bMaxKnown && GUtils::IsRealNumbersEqual(r.m_fMin, r.m_fMax))
        return Refuse(L"IDSX_WARNING_BADTOPBOTTOM", IDC_THERMOMETER_OPTIONS_MIN);
    return true;
}

bool GThermometerOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    R& r = *m_pRecord;
    C::GetChoice(pDialog, IDC_THERMOMETER_OPTIONS_COLUMNNAME, r.m_vColumnNames, &r.m_bColumnKnown,
                 &r.m_sColumnName);
    GDialogs::OSTriStateGetState(pDialog, IDC_THERMOMETER_OPTIONS_HIDENAME, &r.m_bHideNameKnown,
                                 &r.m_bHideColumnName);
    // The log state has to be stored before CheckRange, which takes it from the record and not
    // from the control.
    GDialogs::OSTriStateGetState(pDialog, IDC_THERMOMETER_OPTIONS_LOG, &r.m_bLogKnown, &r.m_bLog);
    // The verdict is kept for the end instead of returning at once, so that the remaining controls
    // are still read.
    const bool bAccepted = CheckRange();
    // The second axis is read even when the range was refused; no button on leaves it as it was.
    for (const SAxisButton& button : kAxisButtons)
    {
        bool bOn = false;
        GDialogs::OSGetButtonValue(pDialog, *button.pID, &bOn);
        if (bOn)
        {
            r.m_bSecondUnitsKnown = true;
            r.m_eSecondAxisUnits = button.eUnits;
        }
    }
    return bAccepted;
}

void GThermometerOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageThermometerOptions);
}

void GThermometerOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    // The limit boxes are listed too, which is how typing in them reaches OnEditMin and OnEditMax
    // and marks the limit as known.
    static const SOutletHandler<GThermometerOptionsDlg> kHandlers[] = {
        {&IDC_THERMOMETER_OPTIONS_COLUMNNAME, &GThermometerOptionsDlg::OnColumnName},
        {&IDC_THERMOMETER_OPTIONS_HIDENAME, &GThermometerOptionsDlg::OnHideColumnName},
        {&IDC_THERMOMETER_OPTIONS_LOG, &GThermometerOptionsDlg::OnLog},
        {&IDC_THERMOMETER_OPTIONS_MIN, &GThermometerOptionsDlg::OnEditMin},
        {&IDC_THERMOMETER_OPTIONS_MAX, &GThermometerOptionsDlg::OnEditMax},
        {&IDC_THERMOMETER_OPTIONS_SECONDAXISF, &GThermometerOptionsDlg::OnSecondAxisF},
        {&IDC_THERMOMETER_OPTIONS_SECONDAXISC, &GThermometerOptionsDlg::OnSecondAxisC},
        {&IDC_THERMOMETER_OPTIONS_SECONDAXISNONE, &GThermometerOptionsDlg::OnSecondAxisNone},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
