/*
 * Moves font, size, style and colour settings between a record and the controls of a dialog.
 * Initialize fills the controls from the record, the click handlers mark a setting as known once
 * the user touches it, and OnOK reads the values back. A value whose known flag is false is shown
 * as an empty selection or an undecided box, so a mixed setting can pass through without being
 * decided. OnControlAction leads a control's outlet to its handler. Initialize must run first,
 * because the handlers and OnOK use the stored window and record without checking them.
 */
#include "Dialogs/GAppearanceDlg.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Pages/GFontSpec.h"
#include "Pages/Types/GXColor.h"

namespace
{
// These two values are compared with the record's m_nKind, and kTypeFull also with the layout type
// in LayoutControls. Kind 1 has no constant: it is what remains when neither test holds.
constexpr int32_t kTypeFull = 0;
constexpr int32_t kTypeSimpleOne = 2;

// The sizes become texts because the size control is filled and read as text; OnOK turns the
// chosen text back into a number.
std::vector<cppstring> FontSizeTexts()
{
    std::vector<cppstring> vTexts;
    for (int32_t nSize : GFontSpec::nFontSizes)
        vTexts.push_back(GTextUtils::LongToCPPString(nSize));
    return vTexts;
}

// Compares the red, green and blue members only, for the clash test in OnOK.
bool SameRGB(const SColor& a, const SColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Ties a style's box to its two flags in the record. Pointers to members let one table serve both
// Initialize and OnOK, so a style added to the table is both filled and read.
struct SStyle
{
    // Holds the address of the ID, so building the table does not read the ID's value.
    const GControlID* pID;
    // While this flag is false, the flag behind pOn is not a decided value.
    bool SAppearance::*pKnown;
    bool SAppearance::*pOn;
};
// In the order the boxes are filled and read.
const SStyle kStyles[] = {
    {&IDC_APPEARANCE_BOLD, &SAppearance::m_bBoldKnown, &SAppearance::m_bBold},
    {&IDC_APPEARANCE_UNDERLINE, &SAppearance::m_bUnderlineKnown, &SAppearance::m_bUnderline},
    {&IDC_APPEARANCE_ITALIC, &SAppearance::m_bItalicKnown, &SAppearance::m_bItalic},
};
} // namespace

// Fills the controls in the order font, size, styles, text colour, background. The background
// comes last because three cases end the method early there: a record kind without a background,
// an unknown background and a transparent one.
void GAppearanceDlg::Initialize(GControlHost* pDialog, SAppearance* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"The appearance dialog needs its window and record.");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    SAppearance& r = *pRecord;

    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    GDialogs::OSSetStrings(pDialog, IDC_APPEARANCE_FONT, vFonts,
                           r.m_bFontNameKnown ? r.m_sFontName : cppstring(), -1, false);
    // An unknown name was passed above as an empty text; clearing the selection as well makes sure
    // that no font looks chosen. The size below is treated the same way.
    if (!r.m_bFontNameKnown)
        GDialogs::OSSetSelection(pDialog, IDC_APPEARANCE_FONT, -1, false);
    GDialogs::OSSetStrings(pDialog, IDC_APPEARANCE_SIZE, FontSizeTexts(),
                           r.m_bFontSizeKnown ? GTextUtils::LongToCPPString(r.m_nFontSize) : cppstring(), -1,
                           false);
    if (!r.m_bFontSizeKnown)
        GDialogs::OSSetSelection(pDialog, IDC_APPEARANCE_SIZE, -1, false);

    // Both flags go to the box, so it can show on, off or undecided. Bold known and on gives true,
    // true; bold that differs among the edited boxes gives false for the first flag.
    if (r.m_nKind == kTypeFull)
        for (const SStyle& style : kStyles)
            GDialogs::OSTriStateSetState(pDialog, *style.pID, r.*style.pKnown, r.*style.pOn);

    // The font button takes name, size and styles in one call, each with its known flag. OnOK
    // reads it back with the same set of values.
    GDialogs::OSSetFontButton(pDialog, IDC_APPEARANCE_FONT_BUTTON, r.m_bFontNameKnown, r.m_sFontName,
                              r.m_bFontSizeKnown, r.m_nFontSize, r.m_bBold, r.m_bItalic, r.m_bUnderline,
                              r.m_bBoldKnown, r.m_bItalicKnown, r.m_bUnderlineKnown);

    // The pop-up has to hold its colours before a matching one can be selected in it.
    GDialogs::SetColorCombo(pDialog, IDC_APPEARANCE_COLOR_COMBO, false, false);
    if (r.m_bTextColorKnown)
    {
        GDialogs::OSSetColorButton(pDialog, IDC_APPEARANCE_COLOR_PICKER, r.m_TextColor);
        GDialogs::SetMatchingComboColor(pDialog, IDC_APPEARANCE_COLOR_COMBO, r.m_TextColor, false, false);
    }
    else
        GDialogs::OSSetSelection(pDialog, IDC_APPEARANCE_COLOR_COMBO, -1, false);

    // Kind 2 ends here with its background controls untouched. Kind 1 has skipped the style boxes
    // but goes on to the background.
    if (r.m_nKind == kTypeSimpleOne)
        return;
    // The first flag is true for the background and false for the text colour, here and in the
    // matching calls of the handlers. It has to agree between filling, matching and handling the
    // same pop-up.
    GDialogs::SetColorCombo(pDialog, IDC_APPEARANCE_COLOR_COMBO_BACK, true, false);
    if (!r.m_bBackgroundColorKnown)
    {
        GDialogs::OSSetSelection(pDialog, IDC_APPEARANCE_COLOR_COMBO_BACK, -1, false);
        return;
    }
    // Transparent is row 0 of the background pop-up. The well cannot show it as a colour of its
    // own, so it gets a standard dark gray instead of the record's background colour.
    if (r.m_bBackgroundTransparent)
    {
        GDialogs::OSSetSelection(pDialog, IDC_APPEARANCE_COLOR_COMBO_BACK, 0, false);
        GDialogs::OSSetColorButton(pDialog, IDC_APPEARANCE_COLOR_PICKER_BACK,
                                   GXColor::GetStandardColor(kColorDarkGray));
        return;
    }
    GDialogs::OSSetColorButton(pDialog, IDC_APPEARANCE_COLOR_PICKER_BACK, r.m_BackgroundColor);
    GDialogs::SetMatchingComboColor(pDialog, IDC_APPEARANCE_COLOR_COMBO_BACK, r.m_BackgroundColor, true,
                                    false);
}

// Only marks the name as known; OnOK reads the text itself. Without the mark, a font chosen for
// boxes with different fonts would still count as undecided. OnFontSize works the same way.
void GAppearanceDlg::OnFontNames()
{
    m_pRecord->m_bFontNameKnown = true;
}

void GAppearanceDlg::OnFontSize()
{
    m_pRecord->m_bFontSizeKnown = true;
}

// Passes the pop-up and the well together so that the two can be kept in step, then marks the
// colour as decided. The colour stays in the controls until OnOK reads it.
void GAppearanceDlg::OnColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_APPEARANCE_COLOR_COMBO, IDC_APPEARANCE_COLOR_PICKER,
                            false, false);
    m_pRecord->m_bTextColorKnown = true;
}

void GAppearanceDlg::OnColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_APPEARANCE_COLOR_COMBO, IDC_APPEARANCE_COLOR_PICKER,
                           false, false);
    m_pRecord->m_bTextColorKnown = true;
}

void GAppearanceDlg::OnColorPickerBackground()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_APPEARANCE_COLOR_COMBO_BACK,
                            IDC_APPEARANCE_COLOR_PICKER_BACK, true, false);
    m_pRecord->m_bBackgroundColorKnown = true;
}

void GAppearanceDlg::OnColorComboBackground()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_APPEARANCE_COLOR_COMBO_BACK,
                           IDC_APPEARANCE_COLOR_PICKER_BACK, true, false);
    m_pRecord->m_bBackgroundColorKnown = true;
}

// The click gets the known flag by address, so it can settle an undecided box. Whether the style
// is on is read from the box in OnOK.
void GAppearanceDlg::OnBold()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_APPEARANCE_BOLD, &m_pRecord->m_bBoldKnown);
}

void GAppearanceDlg::OnItalic()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_APPEARANCE_ITALIC, &m_pRecord->m_bItalicKnown);
}

void GAppearanceDlg::OnUnderline()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_APPEARANCE_UNDERLINE, &m_pRecord->m_bUnderlineKnown);
}

// Reads the controls into the record and returns false only when the text and background colours
// clash. The record is written before that test, so after a refusal it already holds the values
// just read.
bool GAppearanceDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SAppearance& r = *m_pRecord;
    GDialogs::OSGetControlText(pDialog, IDC_APPEARANCE_FONT, &r.m_sFontName);
    cppstring sSize;
    GDialogs::OSGetControlText(pDialog, IDC_APPEARANCE_SIZE, &sSize);
    // The size arrives as text, so a chosen "12" is stored as 12.
    r.m_nFontSize = static_cast<int32_t>(GTextUtils::CPPStringToLong(sSize));
    if (r.m_nKind == kTypeFull)
        for (const SStyle& style : kStyles)
            GDialogs::OSTriStateGetState(pDialog, *style.pID, &(r.*style.pKnown), &(r.*style.pOn));
    // Runs after the separate font, size and style controls have been read, so whatever the font
    // button delivers replaces their values. Moving it up would reverse that precedence.
    GDialogs::OSGetFontButton(pDialog, IDC_APPEARANCE_FONT_BUTTON, &r.m_bFontNameKnown, &r.m_sFontName,
                              &r.m_bFontSizeKnown, &r.m_nFontSize, &r.m_bBold, &r.m_bItalic, &r.m_bUnderline,
                              &r.m_bBoldKnown, &r.m_bItalicKnown, &r.m_bUnderlineKnown);
    // The text colour is read whether or not it is known; m_bTextColorKnown tells whether the
    // value counts.
    GDialogs::OSGetColorButton(pDialog, IDC_APPEARANCE_COLOR_PICKER, &r.m_TextColor);
    if (r.m_nKind == kTypeSimpleOne)
        return true;
    const bool bBackgroundRead =
        GDialogs::GetColor(pDialog, IDC_APPEARANCE_COLOR_COMBO_BACK, IDC_APPEARANCE_COLOR_PICKER_BACK,
                           &r.m_BackgroundColor, &r.m_bBackgroundTransparent);
    // Only colours that are applied can clash: a colour the edited boxes differ in and the user left alone
    // stays each box's own, whatever its well happens to show.
    if (bBackgroundRead && r.m_bTextColorKnown && r.m_bBackgroundColorKnown &&
        SameRGB(r.m_TextColor, r.m_BackgroundColor))
    {
        // Reached, for example, when both colours are known and both read 255, 0, 0. If the
        // background were still unknown, the same two values would be accepted without a message.
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_SAME_COLOR_ERROR"));
        return false;
    }
    return true;
}

void GAppearanceDlg::OnControlAction(const std::string& sOutlet)
{
    // Each row pairs an outlet with a member function. A new control that needs a reaction gets a
    // row here; the font button has none. The table is static, so it is built once and shared by
    // all calls.
    static const SOutletHandler<GAppearanceDlg> kHandlers[] = {
        {&IDC_APPEARANCE_FONT, &GAppearanceDlg::OnFontNames},
        {&IDC_APPEARANCE_SIZE, &GAppearanceDlg::OnFontSize},
        {&IDC_APPEARANCE_BOLD, &GAppearanceDlg::OnBold},
        {&IDC_APPEARANCE_ITALIC, &GAppearanceDlg::OnItalic},
        {&IDC_APPEARANCE_UNDERLINE, &GAppearanceDlg::OnUnderline},
        {&IDC_APPEARANCE_COLOR_COMBO, &GAppearanceDlg::OnColorCombo},
        {&IDC_APPEARANCE_COLOR_PICKER, &GAppearanceDlg::OnColorPicker},
        {&IDC_APPEARANCE_COLOR_COMBO_BACK, &GAppearanceDlg::OnColorComboBackground},
        {&IDC_APPEARANCE_COLOR_PICKER_BACK, &GAppearanceDlg::OnColorPickerBackground},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}

// Type 0 gives nine controls, any other value the six common ones. The font button is in neither
// list.
std::vector<GControlID> GAppearanceDlg::LayoutControls(int32_t nLayoutType)
{
    std::vector<GControlID> vControls = {IDC_APPEARANCE_FONT,
                                         IDC_APPEARANCE_SIZE,
                                         IDC_APPEARANCE_COLOR_COMBO,
                                         IDC_APPEARANCE_COLOR_PICKER,
                                         IDC_APPEARANCE_COLOR_COMBO_BACK,
                                         IDC_APPEARANCE_COLOR_PICKER_BACK};
    if (nLayoutType == kTypeFull)
        vControls.insert(vControls.end(),
                         {IDC_APPEARANCE_BOLD, IDC_APPEARANCE_ITALIC, IDC_APPEARANCE_UNDERLINE});
    return vControls;
}
