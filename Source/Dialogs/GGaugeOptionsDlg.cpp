/*
 * Edits a gauge's column, three-state boxes and limits through an SGUIGaugeDlgOptions record. The
 * limits are kept twice, as a linear and a logarithmic pair, and m_bShowsLog tells which pair the
 * two text fields stand for. The texts are written and read in the display format of the chosen
 * column, so a change of column or scale must first save the fields and then show them again. Only
 * values marked as known are checked and stored by OnOK, and typing in a limit field marks it as
 * known.
 */
#include "Dialogs/GGaugeOptionsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GMeterOptionsControls.h"
#include "Dialogs/GMeterOptionsOutlets.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"

#include <cmath>
#include <limits>

namespace
{
using C = GMeterOptionsControls;
using R = SGUIGaugeDlgOptions;

constexpr EHelpPage kHelpPageGaugeOptions = static_cast<EHelpPage>(113);

// Ties a three-state box to its two record fields through member pointers, so that Initialize and
// OnOK can handle all boxes in one loop.
struct SBox
{
    // Held by address, so building the table doesn't need the identifier's value yet.
    const GControlID* pID;
    bool R::*pKnown;
    bool R::*pOn;
};
const SBox kBoxes[] = {
    {&IDC_GAUGE_OPTIONS_HIDENAME, &R::m_bHideNameKnown, &R::m_bHideColumnName},
    {&IDC_GAUGE_OPTIONS_AUTOSCALE, &R::m_bAutoscaleKnown, &R::m_bAutoscale},
    {&IDC_GAUGE_OPTIONS_LOG, &R::m_bLogKnown, &R::m_bLog},
};
} // namespace

void GGaugeOptionsDlg::Initialize(GControlHost* pDialog, SGUIGaugeDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"No dialog or record");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // Covers the case where the assertion above returns; the dialog is then left without its
    // controls filled.
    if (pDialog == nullptr || pRecord == nullptr)
        return;
    R& r = *pRecord;
    C::SetChoices(pDialog, IDC_GAUGE_OPTIONS_COLUMNNAME, r.m_vColumnNames, r.m_bColumnKnown, r.m_sColumnName);
    for (const SBox& box : kBoxes)
        GDialogs::OSTriStateSetState(pDialog, *box.pID, r.*box.pKnown, r.*box.pOn);
    // Puts the record's limits into the kept pairs according to its scale. It has to run before
    // the texts are shown, as they come from these pairs.
    C::KeepLimits(r.m_bLog, r.m_fMin, r.m_fMax, &m_fLinearMin, &m_fLinearMax, &m_fLogMin, &m_fLogMax);
    m_bShowsLog = r.m_bLog;
    // Not forced, so a limit that isn't known gets no text.
    UpdateMinMaxTexts(false);
}

// Gives null when the column isn't known, there is no data world, or nothing has that name. If
// several columns share the name the first one found is used, and the cast gives null if that
// object is not a GColumn.
GColumn* GGaugeOptionsDlg::GuessColumnFromCurrentColumnName() const
{
    if (!m_pRecord->m_bColumnKnown)
        return nullptr;
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pDataWorld == nullptr)
        return nullptr;
    const std::vector<uint64_t> vFound = pBrain->m_pDataWorld->FindColumnsByName(m_pRecord->m_sColumnName);
    return vFound.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vFound.front()));
}

// Falls back to a default format with the standard time-of-day text when no column can be found,
// so callers always have a format to work with.
SColumnUserDisplayFormat GGaugeOptionsDlg::Format() const
{
    if (const GColumn* pColumn = GuessColumnFromCurrentColumnName())
        return pColumn->GetColumnUserDisplayFormat();
    SColumnUserDisplayFormat format;
    format.m_sTimeOfDayFormat = QBXResourceStrings::StringValueForKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    return format;
}

// Hands NaN to the parser as the value for text it can't read; OnOK relies on this to tell a bad
// entry from a real number.
double GGaugeOptionsDlg::ReadField(GControlID nID, const SColumnUserDisplayFormat& format) const
{
    return GGraphOptionsControls::Parse(C::Text(m_pDialogController, nID), format,
                                        std::numeric_limits<double>::quiet_NaN());
}

// Shows the pair that belongs to the current scale. Without force a limit that isn't known is left
// untouched; with force both fields are rewritten.
void GGaugeOptionsDlg::UpdateMinMaxTexts(bool bForce)
{
    const SColumnUserDisplayFormat format = Format();
    const auto show = [&](GControlID nID, double fValue)
    {
        cppstring sText;
        // A limit that isn't finite is shown as an empty field.
        if (std::isfinite(fValue))
            GColumn::SGenerateFormattedTextForValue(fValue, &sText, format);
        C::SetText(m_pDialogController, nID, sText);
    };
    if (m_pRecord->m_bMinKnown || bForce)
        show(IDC_GAUGE_OPTIONS_MIN, m_bShowsLog ? m_fLogMin : m_fLinearMin);
    if (m_pRecord->m_bMaxKnown || bForce)
        show(IDC_GAUGE_OPTIONS_MAX, m_bShowsLog ? m_fLogMax : m_fLinearMax);
}

void GGaugeOptionsDlg::OnColumnSelectCombo()
{
    R& r = *m_pRecord;
    // What was typed is kept, read in the format it was typed in, before the new column's format shows it.
    const SColumnUserDisplayFormat before = Format();
    // Stores the number in the pair now on screen. A limit that isn't known is skipped, so its
    // field can't overwrite the kept value.
    if (r.m_bMinKnown)
        (m_bShowsLog ? m_fLogMin : m_fLinearMin) = ReadField(IDC_GAUGE_OPTIONS_MIN, before);
    if (r.m_bMaxKnown)
        (m_bShowsLog ? m_fLogMax : m_fLinearMax) = ReadField(IDC_GAUGE_OPTIONS_MAX, before);
    // Changes the column in the record, and with it the result of Format; the reading above must
    // therefore come before this call and the redraw after it.
    C::GetChoice(m_pDialogController, IDC_GAUGE_OPTIONS_COLUMNNAME, r.m_vColumnNames, &r.m_bColumnKnown,
                 &r.m_sColumnName);
    UpdateMinMaxTexts(false);
}

void GGaugeOptionsDlg::OnHideColumnName()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_GAUGE_OPTIONS_HIDENAME,
                                &m_pRecord->m_bHideNameKnown);
}

void GGaugeOptionsDlg::OnAutoscale()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_GAUGE_OPTIONS_AUTOSCALE,
                                &m_pRecord->m_bAutoscaleKnown);
}

// Swaps the fields between the two pairs. With 0 and 10 on screen in linear scale, turning the box
// on saves them as the linear pair and shows the logarithmic pair; turning it off does the
// reverse.
void GGaugeOptionsDlg::OnLog()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_GAUGE_OPTIONS_LOG, &m_pRecord->m_bLogKnown);
    bool bKnown = false;
    bool bLog = false;
    // The click handler supplies only the known flag, so the new on or off state is fetched
    // separately.
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_GAUGE_OPTIONS_LOG, &bKnown, &bLog);
    const SColumnUserDisplayFormat format = Format();
    // Both fields are read before anything is redrawn. The box has already turned over, so the
    // texts belong to the scale opposite to bLog.
    const double fMin = ReadField(IDC_GAUGE_OPTIONS_MIN, format);
    const double fMax = ReadField(IDC_GAUGE_OPTIONS_MAX, format);
    (bLog ? m_fLinearMin : m_fLogMin) = fMin;
    (bLog ? m_fLinearMax : m_fLogMax) = fMax;
    m_bShowsLog = bLog;
    // Forced, because the fields now stand for the other pair even where a limit isn't known.
    UpdateMinMaxTexts(true);
}

// Once marked as known, the field is read and checked by OnOK, even if it is then emptied.
void GGaugeOptionsDlg::OnEditMin()
{
    m_pRecord->m_bMinKnown = true;
}

void GGaugeOptionsDlg::OnEditMax()
{
    m_pRecord->m_bMaxKnown = true;
}

// Always returns false, so OnOK can show the message, move the focus to the field at fault and
// stay open in one statement.
bool GGaugeOptionsDlg::Refuse(const wchar_t* pKey, GControlID nFocus)
{
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
    GDialogs::OSSetFocus(m_pDialogController, nFocus);
    return false;
}

bool GGaugeOptionsDlg::OnOK()
{
    R& r = *m_pRecord;
    // The boxes are read before the limits because the state of the log box decides which limits
    // are allowed.
    for (const SBox& box : kBoxes)
        GDialogs::OSTriStateGetState(m_pDialogController, *box.pID, &(r.*box.pKnown), &(r.*box.pOn));
    // A box in its undecided state doesn't count as logarithmic, so the lower bound of 1 is not
    // applied then.
    const bool bLog = r.m_bLogKnown && r.m_bLog;
    const SColumnUserDisplayFormat format = Format();
    if (r.m_bMinKnown)
    {
        // The number goes into the record before it is tested, so after a refusal the record may
        // hold the refused value until the next OK.
        r.m_fMin = ReadField(IDC_GAUGE_OPTIONS_MIN, format);
        if (!std::isfinite(r.m_fMin))
            return Refuse(L"IDSX_WARNING_INVALIDMIN", IDC_GAUGE_OPTIONS_MIN);
        // On a logarithmic scale 0.5 is refused and 1 is accepted.
        if (bLog && r.m_fMin < 1)
            return Refuse(L"IDSX_WARNING_BAD_LOG_VALUE_LEFT", IDC_GAUGE_OPTIONS_MIN);
    }
    if (r.m_bMaxKnown)
    {
        r.m_fMax = ReadField(IDC_GAUGE_OPTIONS_MAX, format);
        if (!std::isfinite(r.m_fMax))
            return Refuse(L"IDSX_WARNING_INVALIDMAX", IDC_GAUGE_OPTIONS_MAX);
        if (bLog && r.m_fMax < 1)
            return Refuse(L"IDSX_WARNING_BAD_LOG_VALUE_RIGHT", IDC_GAUGE_OPTIONS_MAX);
    }
    // Equal limits would leave the gauge no range, as with 5 and 5. The comparison needs both
    // numbers, so it is skipped when either isn't known.
    if (r.m_bMinKnown && r.m_bMaxKnown && GUtils::IsRealNumbersEqual(r.m_fMin, r.m_fMax))
        return Refuse(L"IDSX_WARNING_BADLEFTRIGHT", IDC_GAUGE_OPTIONS_MIN);
    return true;
}

void GGaugeOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageGaugeOptions);
}

void GGaugeOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    // Built once and shared by all calls. A new control with a reaction needs a row here, and its
    // handler must be a member without arguments.
    static const SOutletHandler<GGaugeOptionsDlg> kHandlers[] = {
        {&IDC_GAUGE_OPTIONS_COLUMNNAME, &GGaugeOptionsDlg::OnColumnSelectCombo},
        {&IDC_GAUGE_OPTIONS_HIDENAME, &GGaugeOptionsDlg::OnHideColumnName},
        {&IDC_GAUGE_OPTIONS_AUTOSCALE, &GGaugeOptionsDlg::OnAutoscale},
        {&IDC_GAUGE_OPTIONS_LOG, &GGaugeOptionsDlg::OnLog},
        {&IDC_GAUGE_OPTIONS_MIN, &GGaugeOptionsDlg::OnEditMin},
        {&IDC_GAUGE_OPTIONS_MAX, &GGaugeOptionsDlg::OnEditMax},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
