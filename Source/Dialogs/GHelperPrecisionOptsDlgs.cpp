/*
 * Runs five small option dialogs over records that the caller passes in. Three of them share one
 * base: their Initialize hands the base a set of pointers into their own record type, and the base
 * fills the controls, reacts to clicks and writes back through those pointers. The other two edit
 * a font name and size through a common helper. Many values travel with a "known" flag, and a
 * cleared flag shows as no selection or a third state instead of a value. Initialize must run
 * before any handler, because the handlers use the stored window and record without testing them.
 * Some clicks change the record at once; the rest is read from the controls in OnOK.
 */
#include "Dialogs/GHelperPrecisionOptsDlgs.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Pages/GFontSpec.h"

#include <algorithm>

namespace
{
// The smallest and largest sizes a text may be given.
constexpr int32_t kSmallestFontSize = 8;
// OnOK of the examine dialog clamps to these two bounds, so a typed 200 is stored as 72 and a
// typed 3 as 8.
constexpr int32_t kLargestFontSize = 72;

// Turns the shared size table into pop-up entries, keeping the table's order.
std::vector<cppstring> FontSizeTexts()
{
    std::vector<cppstring> vTexts;
    for (int32_t nSize : GFontSpec::nFontSizes)
        vTexts.push_back(GTextUtils::LongToCPPString(nSize));
    return vTexts;
}

// A font pop-up and a size pop-up; a value the flag marks unknown shows no selection.
void FillFont(GControlHost* pDialog, GControlID nFontID, GControlID nSizeID, bool bFontKnown,
              const cppstring& sFont, bool bSizeKnown, int32_t nSize)
{
    // The list is asked for anew on each fill, so it holds the fonts the system reports at that
    // moment.
    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    GDialogs::OSSetStrings(pDialog, nFontID, vFonts, bFontKnown ? sFont : cppstring(), -1, false);
    // The empty text passed above names no font, and the explicit -1 then clears the selection so
    // that no entry looks chosen.
    if (!bFontKnown)
        GDialogs::OSSetSelection(pDialog, nFontID, -1, false);
    GDialogs::OSSetStrings(pDialog, nSizeID, FontSizeTexts(),
                           bSizeKnown ? GTextUtils::LongToCPPString(nSize) : cppstring(), -1, false);
    // Same rule as for the font: an unknown size must not appear as the first or any other entry.
    if (!bSizeKnown)
        GDialogs::OSSetSelection(pDialog, nSizeID, -1, false);
}

// Returns the control's current text by value. The string starts empty, so a control that delivers
// nothing reads as empty text.
cppstring Text(GControlHost* pDialog, GControlID nID)
{
    cppstring sText;
    GDialogs::OSGetControlText(pDialog, nID, &sText);
    return sText;
}
} // namespace

// ---- The precision family

void GHelperPrecisionOptsDlg::Start(GControlHost* pDialog, const SValues& values)
{
    GUtils::AssertPreamble(pDialog != nullptr && values.pAppearance != nullptr, __FILE__, __func__, __LINE__,
                           L"The helper options dialog needs its window and record.");
    // The window and the pointers are stored before FillPrecision runs, since it works from these
    // members and not from the parameters.
    m_pDialogController = pDialog;
    m_Values = values;
    m_vStyleGroup = {m_Controls.nDecimalPlaces, m_Controls.nSigFigs};
    FillPrecision(GTextUtils::LongToCPPString(*values.pPrecision));
    // With an unknown style neither radio is set here, so the dialog does not claim a style the
    // record doesn't have.
    if (*values.pStyleKnown)
    {
        GDialogs::OSSetButtonValue(pDialog, m_Controls.nDecimalPlaces, *values.pDecimalPlaces);
        GDialogs::OSSetButtonValue(pDialog, m_Controls.nSigFigs, !*values.pDecimalPlaces);
    }
    // A null flag pointer means that the dialog has no such box. Only the flag is tested, so a
    // non-null flag needs a non-null value beside it.
    if (values.pShowKnown != nullptr)
        GDialogs::OSTriStateSetState(pDialog, m_Controls.nShow, *values.pShowKnown, *values.pShow);
    if (values.pEntireRangeKnown != nullptr)
        GDialogs::OSTriStateSetState(pDialog, m_Controls.nEntireRange, *values.pEntireRangeKnown,
                                     *values.pEntireRange);
}

// Both conditions are needed: the dialog must have opted in through its constructor, and the
// setting must be on now. It is asked on each call, so a change of the setting takes effect at the
// next click or OK.
bool GHelperPrecisionOptsDlg::IsFixed() const
{
    return m_bFixedByTunables && GUtils::IsIgnoreStatisticsOptions();
}

// Rebuilds the precision pop-up around the given text. It reads the style and the known flag from
// the record, so a caller that changes the style must store it first.
void GHelperPrecisionOptsDlg::FillPrecision(const cppstring& sCurrent)
{
    GDialogs::SetDecimalPlacesCombo(m_pDialogController, m_Controls.nPrecision, sCurrent, false,
                                    *m_Values.pPrecisionKnown, *m_Values.pDecimalPlaces);
}

// Common path of the two style radios. A click either moves the record to the new style and
// refills the precision list, or, while the style is fixed, is undone on screen with the record
// untouched.
void GHelperPrecisionOptsDlg::SetStyle(bool bDecimalPlaces)
{
    if (IsFixed())
    {
        // The tunables fix the style: the radios go back to what the record holds.
        GDialogs::HandleRadioGroup(m_pDialogController, m_vStyleGroup,
                                   !*m_Values.pStyleKnown     ? 0
                                   : *m_Values.pDecimalPlaces ? m_Controls.nDecimalPlaces
                                                              : m_Controls.nSigFigs);
        return;
    }
    GDialogs::HandleRadioGroup(m_pDialogController, m_vStyleGroup,
                               bDecimalPlaces ? m_Controls.nDecimalPlaces : m_Controls.nSigFigs);
    *m_Values.pStyleKnown = true;
    *m_Values.pDecimalPlaces = bDecimalPlaces;
    // Runs after the style is stored, because the list is built for the style in the record. The
    // text now in the pop-up is passed along, so a precision the user picked but has not confirmed
    // is carried into the new list.
    FillPrecision(Text(m_pDialogController, m_Controls.nPrecision));
}

void GHelperPrecisionOptsDlg::OnDecimalPlaces()
{
    SetStyle(true);
}

void GHelperPrecisionOptsDlg::OnSigFigs()
{
    SetStyle(false);
}

void GHelperPrecisionOptsDlg::OnAppearance()
{
    // The appearance dialog edits a copy, and the record takes it only when that dialog returns
    // true. A cancelled edit therefore leaves the record as it was.
    SAppearance appearance = *m_Values.pAppearance;
    if (GDialogs::OSAppearanceDlg(2, &appearance))
        *m_Values.pAppearance = appearance;
}

// The click updates only the known flag; the value of the box is fetched in OnOK.
void GHelperPrecisionOptsDlg::OnShowHelper()
{
    if (m_Values.pShowKnown != nullptr)
        GDialogs::OSTriStateOnClick(m_pDialogController, m_Controls.nShow, m_Values.pShowKnown);
}

void GHelperPrecisionOptsDlg::OnUseEntireRange()
{
    if (m_Values.pEntireRangeKnown != nullptr)
        GDialogs::OSTriStateOnClick(m_pDialogController, m_Controls.nEntireRange, m_Values.pEntireRangeKnown);
}

// Copies the controls into the record and always accepts. While the tunables fix the precision,
// the radios and the pop-up are not read, so the record keeps its precision and style.
bool GHelperPrecisionOptsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    if (!IsFixed())
    {
        GDialogs::OSGetButtonValue(pDialog, m_Controls.nDecimalPlaces, m_Values.pDecimalPlaces);
        int32_t nSelected = -1;
        GDialogs::OSGetSelection(pDialog, m_Controls.nPrecision, &nSelected, false);
        // With nothing selected the index stays -1 and the stored precision and its flag are left
        // alone. Confirming the dialog without a choice thus does not turn an unknown precision
        // into a known one.
        if (nSelected >= 0)
        {
            *m_Values.pPrecision =
                static_cast<int32_t>(GTextUtils::CPPStringToLong(Text(pDialog, m_Controls.nPrecision)));
            *m_Values.pPrecisionKnown = true;
        }
    }
    if (m_Values.pShowKnown != nullptr)
        GDialogs::OSTriStateGetState(pDialog, m_Controls.nShow, m_Values.pShowKnown, m_Values.pShow);
    if (m_Values.pEntireRangeKnown != nullptr)
        GDialogs::OSTriStateGetState(pDialog, m_Controls.nEntireRange, m_Values.pEntireRangeKnown,
                                     m_Values.pEntireRange);
    return true;
}

void GHelperPrecisionOptsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(m_nHelpPage));
}

// Routes a control's action by its outlet name. The precision pop-up has no branch, since its text
// is read when the style changes and on OK.
void GHelperPrecisionOptsDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, m_Controls.nDecimalPlaces))
        OnDecimalPlaces();
    else if (IsOutlet(sOutlet, m_Controls.nSigFigs))
        OnSigFigs();
    else if (IsOutlet(sOutlet, m_Controls.nAppearance))
        OnAppearance();
    else if (IsOutlet(sOutlet, m_Controls.nShow))
        OnShowHelper();
    else if (IsOutlet(sOutlet, m_Controls.nEntireRange))
        OnUseEntireRange();
}

// The control IDs follow the field order of SControls, then come the help page and the flag that
// lets the tunables fix the precision.
GHelperIntegralOptionsDlg::GHelperIntegralOptionsDlg()
    : GHelperPrecisionOptsDlg({IDC_INTEGRAL_DECIMAL_PLACES, IDC_INTEGRAL_SIG_FIGS,
                               IDC_INTEGRAL_DISPLAYED_PRECISION, IDC_INTEGRAL_SHOW_OBJECT,
                               IDC_INTEGRAL_USE_ENTIRE_RANGE, IDC_INTEGRAL_APPEARANCE_BN},
                              21, false)
{
}

void GHelperIntegralOptionsDlg::Initialize(GControlHost* pDialog, SGUIHelperDataIntegralDlgOptions* pRecord)
{
    m_pRecord = pRecord;
    SGUIHelperDataIntegralDlgOptions& r = *pRecord;
    // The order is that of the SValues fields. Several neighbours are of the same pointer type, so
    // swapping two of them would still compile and bind a control to the wrong value.
    Start(pDialog,
          {&r.m_Appearance, &r.m_bPrecisionKnown, &r.m_nPrecision, &r.m_bDecimalPlacesKnown,
           &r.m_bDecimalPlaces, &r.m_bShowKnown, &r.m_bShow, &r.m_bEntireRangeKnown, &r.m_bEntireRange});
}

// The two zeros stand for the show and entire-range boxes, which this dialog does not have.
GHelperPhotoDistanceOptionsDlg::GHelperPhotoDistanceOptionsDlg()
    : GHelperPrecisionOptsDlg({IDC_PHOTODISTANCE_DECIMAL_PLACES, IDC_PHOTODISTANCE_SIG_FIGS,
                               IDC_PHOTODISTANCE_DISPLAYED_PRECISION, 0, 0, IDC_PHOTODISTANCE_APPEARANCE_BN},
                              20, false)
{
}

void GHelperPhotoDistanceOptionsDlg::Initialize(GControlHost* pDialog,
                                                SGUIHelperPhotoDistanceDlgOptions* pRecord)
{
    m_pRecord = pRecord;
    SGUIHelperPhotoDistanceDlgOptions& r = *pRecord;
    // The four null pointers match those two zeros and make Start, the click handlers and OnOK
    // pass over both boxes.
    Start(pDialog, {&r.m_Appearance, &r.m_bPrecisionKnown, &r.m_nPrecision, &r.m_bDecimalPlacesKnown,
                    &r.m_bDecimalPlaces, nullptr, nullptr, nullptr, nullptr});
}

// The only one of the three that passes true, so its precision and style can be held fixed by the
// tunables.
GHelperStatisticsOptionsDlg::GHelperStatisticsOptionsDlg()
    : GHelperPrecisionOptsDlg({IDC_STATS_DECIMAL_PLACES, IDC_STATS_SIG_FIGS, IDC_STATS_DISPLAYED_PRECISION,
                               IDC_STATS_SHOW_OBJECT, IDC_STATS_USE_ENTIRE_RANGE, IDC_STATS_APPEARANCE_BN},
                              23, true)
{
}

void GHelperStatisticsOptionsDlg::Initialize(GControlHost* pDialog,
                                             SGUIHelperDataStatisticsDlgOptions* pRecord)
{
    m_pRecord = pRecord;
    SGUIHelperDataStatisticsDlgOptions& r = *pRecord;
    Start(pDialog,
          {&r.m_Appearance, &r.m_bPrecisionKnown, &r.m_nPrecision, &r.m_bDecimalPlacesKnown,
           &r.m_bDecimalPlaces, &r.m_bShowKnown, &r.m_bShow, &r.m_bEntireRangeKnown, &r.m_bEntireRange});
}

// ---- Examine and legend

void GHelperExamineOptionsDlg::Initialize(GControlHost* pDialog, SGUIHelperExamineDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"The examine options dialog needs its window and record.");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    FillFont(pDialog, IDC_EXAMINE_OPTIONS_FONT, IDC_EXAMINE_OPTIONS_SIZE, pRecord->m_bFontNameKnown,
             pRecord->m_sFontName, pRecord->m_bFontSizeKnown, pRecord->m_nFontSize);
}

// Derives the known flags from the text itself: an empty pop-up means unknown, and any text means
// known.
bool GHelperExamineOptionsDlg::OnOK()
{
    SGUIHelperExamineDlgOptions& r = *m_pRecord;
    r.m_sFontName = Text(m_pDialogController, IDC_EXAMINE_OPTIONS_FONT);
    r.m_bFontNameKnown = !r.m_sFontName.empty();
    // Cleared first and set again only when there is a size text. An empty text leaves the old
    // number in place but marks it unknown.
    r.m_bFontSizeKnown = false;
    const cppstring sSize = Text(m_pDialogController, IDC_EXAMINE_OPTIONS_SIZE);
    if (!sSize.empty())
    {
        const auto nSize = static_cast<int32_t>(GTextUtils::CPPStringToLong(sSize));
        r.m_nFontSize = std::clamp(nSize, kSmallestFontSize, kLargestFontSize);
        r.m_bFontSizeKnown = true;
    }
    return true;
}

void GHelperLegendOptionsDlg::Initialize(GControlHost* pDialog, SGUIHelperLegendDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"The legend options dialog needs its window and record.");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const SGUIHelperLegendDlgOptions& r = *pRecord;
    FillFont(pDialog, IDC_LEGEND_OPTIONS_FONT, IDC_LEGEND_OPTIONS_SIZE, r.m_bFontNameKnown, r.m_sFontName,
             r.m_bFontSizeKnown, r.m_nFontSize);
    // The font button is given the same name and size as the two pop-ups, so both start out in
    // agreement.
    GDialogs::OSSetFontButton(pDialog, IDC_LEGEND_OPTIONS_FONT_BUTTON, r.m_bFontNameKnown, r.m_sFontName,
                              r.m_bFontSizeKnown, r.m_nFontSize, false, false, false, true, true, true);
}

// Records that the user chose a font; the name itself is read in OnOK.
void GHelperLegendOptionsDlg::OnFontName()
{
    m_pRecord->m_bFontNameKnown = true;
}

void GHelperLegendOptionsDlg::OnFontSize()
{
    m_pRecord->m_bFontSizeKnown = true;
}

// Reads the two pop-ups first and then the font button, which is handed the same record fields and
// their known flags and so may replace what the pop-ups gave.
bool GHelperLegendOptionsDlg::OnOK()
{
    SGUIHelperLegendDlgOptions& r = *m_pRecord;
    r.m_sFontName = Text(m_pDialogController, IDC_LEGEND_OPTIONS_FONT);
    r.m_nFontSize =
        static_cast<int32_t>(GTextUtils::CPPStringToLong(Text(m_pDialogController, IDC_LEGEND_OPTIONS_SIZE)));
    // The record has no place for the button's style values, so these two variables take all six
    // of them and are then dropped.
    bool bStyle = false;
    bool bStyleKnown = false;
    GDialogs::OSGetFontButton(m_pDialogController, IDC_LEGEND_OPTIONS_FONT_BUTTON, &r.m_bFontNameKnown,
                              &r.m_sFontName, &r.m_bFontSizeKnown, &r.m_nFontSize, &bStyle, &bStyle, &bStyle,
                              &bStyleKnown, &bStyleKnown, &bStyleKnown);
    return true;
}

void GHelperLegendOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_LEGEND_OPTIONS_FONT))
        OnFontName();
    else if (IsOutlet(sOutlet, IDC_LEGEND_OPTIONS_SIZE))
        OnFontSize();
}
