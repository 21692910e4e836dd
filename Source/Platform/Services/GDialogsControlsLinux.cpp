// The control operations of GDialogs. Each finds the control by its outlet name on the dialog's
// controller, then tests what the control can do in the operation's own order and uses the first that
// fits; what cannot be served is logged and left alone.
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Controls/GFindView.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/QBXStringConversion.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace
{
using S = EControlSelector;
using C = EControlClass;

// The theme's text colours for enabled and disabled controls and greyed labels.
const SColor kControlTextColor(0x0000, 0x0000, 0x0000, 0xFFFF, kColorBlack);
// Used for text views that are disabled or read-only. Read-only text fields take the lighter grey
// below when they are disabled.
const SColor kDisabledControlTextColor(0x8B8B, 0x8E8E, 0x8F8F, 0xFFFF, kColorGray);
const SColor kSecondarySelectedControlColor(0xC0C0, 0xC0C0, 0xC0C0, 0xFFFF, kColorLightGray);

// Takes the FindView result untested: a null control gives an empty description, so the log line
// still names the operation that found nothing.
void Unhandled(const char* pOperation, const GControlPeer* pControl)
{
    const std::string sDescription = pControl != nullptr ? pControl->Description() : "";
    GSystemLog::Writef("*** GDialogs::%s: %s unhandled.", pOperation, sDescription.c_str());
}

// False when the pointer is null, after the failed assertion.
template <typename T> bool AssertOutput(T* pOutput, const char* pFunction, int nLine)
{
    // The pointer is tested again after the assertion, so a null one gives false whatever
    // AssertPreamble returns, and callers can rely on a true result before they write through it.
    return GUtils::AssertPreamble(pOutput != nullptr, __FILE__, pFunction, nLine, cppstring()) &&
           pOutput != nullptr;
}
// A macro so that __func__ and __LINE__ are those of the calling operation; written inside the
// template they would name AssertOutput itself.
#define ASSERT_OUTPUT(p) AssertOutput(p, __func__, __LINE__)

// False for a null control, so callers can test a FindView result directly and a missing control
// falls through to their last branch.
bool Responds(const GControlPeer* p, S eSelector)
{
    return p != nullptr && p->RespondsTo(eSelector);
}
// Null gives false here too. This asks for the kind of control, where Responds asks for a single
// ability; several operations accept either.
bool Is(const GControlPeer* p, C eClass)
{
    return p != nullptr && p->IsKindOf(eClass);
}

// A text field with the focus is under edit; its selection is then the editor's.
bool IsUnderEdit(GControlHost* pDialog, const GControlPeer* p)
{
    return Is(p, C::kTextField) && pDialog->IsFirstResponder(*p);
}
// A text view counts with or without the focus, a text field only while it has it. For a null
// control both tests stop before the dialog is used.
bool HasEditableText(GControlHost* pDialog, const GControlPeer* p)
{
    return Is(p, C::kTextView) || IsUnderEdit(pDialog, p);
}
// The control must not be null, unlike in the helpers above. A text view holds its text under
// String, other controls under StringValue; the length counts cppstring characters.
int32_t TextLength(const GControlPeer* p)
{
    const cppstring sText = p->IsKindOf(C::kTextView) ? p->String() : p->StringValue();
    return static_cast<int32_t>(sText.size());
}

// Shared by the slider setters. The operation name is passed in so that the log shows the public
// method that was called and not this helper.
void SetIntValueOrLog(const char* pOperation, GControlHost* pDialog, GControlID nID, int32_t nValue)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSetIntValue))
        p->SetIntValue(nValue);
    else
        Unhandled(pOperation, p);
}

// When the control has no integer value the output keeps what it held, so a caller needs to set it
// beforehand if it reads it regardless.
void GetIntValueOrLog(const char* pOperation, GControlHost* pDialog, GControlID nID, int32_t* pValue)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kIntValue))
    {
        // A null output is accepted without a log entry, because the control itself could serve
        // the request.
        if (pValue != nullptr)
            *pValue = p->IntValue();
    }
    else
        Unhandled(pOperation, p);
}

// Replaces the contents of the output with the selected rows in ascending order, whatever order
// the control reports: 7, 2, 5 comes out as 2, 5, 7. The control must not be null.
void GetRows(GControlPeer* p, std::vector<int32_t>* pRows)
{
    std::vector<int32_t> vRows = p->SelectedRows();
    std::sort(vRows.begin(), vRows.end());
    *pRows = std::move(vRows);
}

// The image of each entry of a colour list.
SControlImage ColorEntryImage(EColor eColor)
{
    SControlImage image;
    // These two entries stand for no fixed colour, so they take a named picture; the others get a
    // swatch filled with their standard colour.
    if (eColor == kColorTransparent || eColor == kColorCustom)
    {
        image.m_eType = SControlImage::kNamed;
        image.m_sName = eColor == kColorTransparent ? "TransparentColorImg" : "CustomColorImg";
        return image;
    }
    image.m_eType = SControlImage::kSwatch;
    image.m_Color = GXColor::GetStandardColor(eColor);
    image.m_nWidth = 16;
    image.m_nHeight = 10;
    return image;
}
// Follows the same split as ColorEntryImage: the two special entries take their titles from the
// string resources, the rest from the standard colour names. An entry that is special in one
// function has to be special in the other.
cppstring ColorEntryTitle(EColor eColor)
{
    if (eColor == kColorTransparent)
        return QBXResourceStrings::StringValueForKey(L"IDSX_TRANSPARENT");
    if (eColor == kColorCustom)
        return QBXResourceStrings::StringValueForKey(L"IDSX_CUSTOM");
    return GXColor::GetStandardColorName(eColor);
}
} // namespace

// ---- The dialog as a whole

void* GDialogs::OSGetWindow(GControlHost* pDialog)
{
    return pDialog != nullptr ? pDialog->DialogWindow() : nullptr;
}

void GDialogs::OSSetDialogTitle(GControlHost* pDialog, const cppstring& sTitle)
{
    if (pDialog != nullptr)
        pDialog->SetWindowTitle(sTitle);
}

// A null dialog gives an empty title, so a non-null output is set in either case.
void GDialogs::OSGetDialogTitle(GControlHost* pDialog, cppstring* pTitle)
{
    if (pTitle != nullptr)
        *pTitle = pDialog != nullptr ? pDialog->WindowTitle() : cppstring();
}

// The modal session gets its response code first and the window is hidden after it. A null dialog
// still ends the session; only the hiding is left out.
void GDialogs::OSEndDialog(GControlHost* pDialog, bool bOK)
{
    GShellServices::Get().StopModalWithCode(bOK ? GShellServices::kModalResponseOK
                                                : GShellServices::kModalResponseCancel);
    if (pDialog != nullptr)
        pDialog->HideWindow();
}

// Aborts the modal session, so neither the OK nor the Cancel code is passed on as in OSEndDialog.
// The flag has no effect.
void GDialogs::OSEndDialogFromTimer(GControlHost* pDialog, bool /*bFlag*/)
{
    GShellServices::Get().AbortModal();
    if (pDialog != nullptr)
        pDialog->HideWindow();
}

// A null dialog also gives 0, which a caller cannot tell from a dialog showing the page with index
// 0.
int32_t GDialogs::OSGetActivePageIndex(GControlHost* pDialog)
{
    return pDialog != nullptr ? pDialog->ActivePageIndex() : 0;
}

// The index is handed to the dialog as it is, with no range check here.
void GDialogs::OSSetActivePageIndex(GControlHost* pDialog, int32_t nIndex)
{
    if (pDialog != nullptr)
        pDialog->SetActivePageIndex(nIndex);
}

// Both tests must hold: the control takes a title and is of the control class. Anything else, a
// missing control included, is ignored without a log entry, and the old default button stays.
void GDialogs::OSSetDefaultButton(GControlHost* pDialog, GControlID nID)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSetTitle) && Is(p, C::kControl))
        pDialog->SetDefaultButton(*p);
}

// ---- State of a control

void GDialogs::OSEnableControl(GControlHost* pDialog, GControlID nID, bool bEnabled)
{
    GControlPeer* p = FindView(pDialog, nID);
    // The specific kinds come before the general test at the end, since a text field or table that
    // also passed that test would miss its own treatment. A text view only changes colour here;
    // whether it can be edited stays as it was.
    if (Is(p, C::kTextView))
        p->SetTextColor(bEnabled ? kControlTextColor : kDisabledControlTextColor);
    else if (Is(p, C::kTextField))
    {
        p->SetEnabled(bEnabled);
        // A read-only field also has its text recoloured, while an editable one is left to what
        // SetEnabled does.
        if (!p->IsEditable())
            p->SetTextColor(bEnabled ? kControlTextColor : kSecondarySelectedControlColor);
    }
    else if (Is(p, C::kTable))
        p->SetColumnsEnabled(bEnabled);
    else if (Responds(p, S::kSetEnabled) || Is(p, C::kControl))
        p->SetEnabled(bEnabled);
    else
        Unhandled("OSEnableControl", p);
}

// If the control cannot tell, the output keeps its earlier value and the failure is only logged.
void GDialogs::OSIsControlEnabled(GControlHost* pDialog, GControlID nID, bool* pEnabled)
{
    if (!ASSERT_OUTPUT(pEnabled))
        return;
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kIsEnabled) || Is(p, C::kControl))
        *pEnabled = p->IsEnabled();
    else
        Unhandled("OSIsControlEnabled", p);
}

// Acts on text views alone; other controls are passed over without a log entry. The colours are
// the pair OSEnableControl uses on a text view, so the later call decides the colour: enabling a
// read-only view paints it in the normal colour though it stays read-only.
void GDialogs::OSSetTextControlEditable(GControlHost* pDialog, GControlID nID, bool bEditable)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Is(p, C::kTextView))
    {
        p->SetEditable(bEditable);
        p->SetTextColor(bEditable ? kControlTextColor : kDisabledControlTextColor);
    }
}

void GDialogs::OSShowControl(GControlHost* pDialog, GControlID nID, bool bShow)
{
    GControlPeer* p = FindView(pDialog, nID);
    // Hiding is preferred. Transparency is the fallback for a control that cannot be hidden, and
    // both take the opposite of bShow.
    if (Responds(p, S::kSetHidden) || Is(p, C::kView))
        p->SetHidden(!bShow);
    else if (Responds(p, S::kSetTransparent))
        p->SetTransparent(!bShow);
    else
        Unhandled("OSShowControl", p);
}

// A missing control is ignored without a log entry. A control that already has the focus is logged
// and left, so MakeFirstResponder is not called on it a second time.
void GDialogs::OSSetFocus(GControlHost* pDialog, GControlID nID)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (p == nullptr)
        return;
    bool bFocused = false;
    OSGetFocus(pDialog, nID, &bFocused);
    if (bFocused)
    {
        GSystemLog::Write(std::string(" GDialogs::OSSetFocus: control already focused"));
        return;
    }
    // The request can be refused, as when the present holder does not give up the focus; the log
    // then names both the wanted control and the holder.
    if (!pDialog->MakeFirstResponder(*p))
        GSystemLog::Writef(
            "*** GDialogs::OSSetFocus: setting view:%s to FR;  current firstresponder:%s failed "
            "to resign status.",
            p->Description().c_str(), pDialog->FirstResponderDescription().c_str());
}

// The output is written even when the control is missing, which counts as not focused and is not
// logged. OSSetFocus relies on this.
void GDialogs::OSGetFocus(GControlHost* pDialog, GControlID nID, bool* pFocused)
{
    if (!ASSERT_OUTPUT(pFocused))
        return;
    GControlPeer* p = FindView(pDialog, nID);
    *pFocused = p != nullptr && pDialog->IsFirstResponder(*p);
}

void GDialogs::OSUpdate(GControlHost* pDialog, GControlID nID)
{
    GControlPeer* p = FindView(pDialog, nID);
    // The two tests are independent. A control tied to a page element first has that element
    // invalidated, then is drawn itself; one that has an element but cannot redraw is still logged
    // as unhandled.
    if (Responds(p, S::kPageElement))
    {
        // The control may have no element at the moment, in which case only the control is
        // redrawn.
        if (GXPageElement* pElement = p->PageElement())
            GShellServices::Get().InvalidatePageElement(pElement);
    }
    if (Responds(p, S::kSetNeedsDisplay))
        p->Display();
    else
        Unhandled("OSUpdate", p);
}

// A tooltip is treated as optional: a control that cannot show one, or is missing, is passed over
// without a log entry.
void GDialogs::OSSetControlTooltip(GControlHost* pDialog, GControlID nID, const cppstring& sText)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSetToolTip))
        p->SetToolTip(sText);
}

// Unsupported controls are passed over without a log entry. The colour does not outlast a later
// OSEnableControl on a text view, which sets one of its own colours.
void GDialogs::OSSetControlColor(GControlHost* pDialog, GControlID nID, EColor eColor)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSetTextColor))
        p->SetTextColor(GXColor::GetStandardColor(eColor));
}

// ---- Text

void GDialogs::OSSetControlText(GControlHost* pDialog, GControlID nID, const cppstring& sText)
{
    GControlPeer* p = FindView(pDialog, nID);
    // Only the first matching setter runs, so a control that has both a title and a string value
    // gets the text as its title. OSGetControlText asks in the same order, apart from pop-up
    // buttons.
    if (Responds(p, S::kSetTitle))
        p->SetTitle(sText);
    else if (Responds(p, S::kSetStringValue))
        p->SetStringValue(sText);
    else if (Responds(p, S::kSetString))
        p->SetString(sText);
    else
        Unhandled("OSSetControlText", p);
}

void GDialogs::OSGetControlText(GControlHost* pDialog, GControlID nID, cppstring* pText)
{
    GControlPeer* p = FindView(pDialog, nID);
    // Starts empty and is handed over even after the unhandled branch, so here, unlike in most
    // getters of this class, an unsupported control clears the output.
    cppstring sText;
    // Tested before the title, so that a pop-up button gives the text of the chosen item and not
    // whatever it answers as its own title.
    if (Is(p, C::kPopUpButton))
        sText = p->TitleOfSelectedItem();
    else if (Responds(p, S::kTitle))
        sText = p->Title();
    else if (Responds(p, S::kStringValue))
        sText = p->StringValue();
    else if (Responds(p, S::kString))
        sText = p->String();
    else
        Unhandled("OSGetControlText", p);
    if (pText != nullptr)
        *pText = std::move(sText);
}

// Both outputs must be non-null. A control that exists but has no editable text, such as a text
// field without the focus, leaves both unchanged and is not logged, so callers need starting
// values.
void GDialogs::OSEditGetSelectionIndex(GControlHost* pDialog, GControlID nID, int32_t* pStart, int32_t* pEnd)
{
    if (!ASSERT_OUTPUT(pStart) || !ASSERT_OUTPUT(pEnd))
        return;
    GControlPeer* p = FindView(pDialog, nID);
    if (p == nullptr)
        Unhandled("OSEditGetSelectionIndex", p);
    else if (HasEditableText(pDialog, p))
        p->GetSelectedRange(pStart, pEnd);
}

// An end of -1 stands for the end of the text, so 0 and -1 select everything. Needs a text view or
// a focused text field; for a text field, set the focus first or the call does nothing.
void GDialogs::OSEditSetSelectionIndex(GControlHost* pDialog, GControlID nID, int32_t nStart, int32_t nEnd)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (p == nullptr)
    {
        Unhandled("OSEditSetSelectionIndex", p);
        return;
    }
    if (!HasEditableText(pDialog, p))
        return;
    // Kept inside the text: a range past it ends at its end.
    const int32_t nLength = TextLength(p);
    if (nEnd == -1 || nEnd > nLength)
        nEnd = nLength;
    // The end must be settled before the start, because it is the clamp's upper bound and
    // std::clamp needs a bound not below 0. With 5 characters, 2 and -1 give 2 to 5, 8 and 10 give
    // 5 to 5, and 3 and 1 give 1 to 1.
    nEnd = std::max(nEnd, 0);
    nStart = std::clamp(nStart, 0, nEnd);
    p->SetSelectedRange(nStart, nEnd);
}

// A text field without the focus is passed over and not logged; only a missing control is.
void GDialogs::OSEditReplaceSelection(GControlHost* pDialog, GControlID nID, const cppstring& sText)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (p == nullptr)
        Unhandled("OSEditReplaceSelection", p);
    else if (HasEditableText(pDialog, p))
        p->ReplaceSelection(sText);
}

// ---- Buttons and check boxes

void GDialogs::OSSetButtonValue(GControlHost* pDialog, GControlID nID, bool bOn)
{
    GControlPeer* p = FindView(pDialog, nID);
    // The integer value is preferred and the state is the fallback. OSGetButtonValue tests in the
    // same order, so a control that supports both is written and read the same way.
    if (Responds(p, S::kSetIntValue) || Is(p, C::kControl) || Is(p, C::kCell))
        p->SetIntValue(bOn ? 1 : 0);
    else if (Responds(p, S::kSetState))
        p->SetState(bOn ? GControlPeer::kStateOn : GControlPeer::kStateOff);
    else
        Unhandled("OSSetButtonValue", p);
}

// The two paths treat a third value differently: any integer other than 0 counts as on, while for
// a state only kStateOn does, so a mixed state reads as off.
void GDialogs::OSGetButtonValue(GControlHost* pDialog, GControlID nID, bool* pOn)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kIntValue) || Is(p, C::kControl) || Is(p, C::kCell))
    {
        if (pOn != nullptr)
            *pOn = p->IntValue() != 0;
    }
    else if (Responds(p, S::kState))
    {
        if (pOn != nullptr)
            *pOn = p->State() == GControlPeer::kStateOn;
    }
    else
        Unhandled("OSGetButtonValue", p);
}

// When bKnown is false the control goes to the mixed state and bOn is ignored.
void GDialogs::OSTriStateSetState(GControlHost* pDialog, GControlID nID, bool bKnown, bool bOn)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kSetState))
    {
        Unhandled("OSTriStateSetState", p);
        return;
    }
    if (bKnown)
        p->SetState(bOn ? GControlPeer::kStateOn : GControlPeer::kStateOff);
    else
    {
        // Mixed has to be allowed before it is set. The permission is not withdrawn when a known
        // state is set later.
        p->SetAllowsMixedState(true);
        p->SetState(GControlPeer::kStateMixed);
    }
}

// On gives known and on, off gives known and not on, mixed gives neither. Each output may be null;
// on an unsupported control both keep their values.
void GDialogs::OSTriStateGetState(GControlHost* pDialog, GControlID nID, bool* pKnown, bool* pOn)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kState))
    {
        Unhandled("OSTriStateGetState", p);
        return;
    }
    const int32_t nState = p->State();
    if (pKnown != nullptr)
        *pKnown = nState != GControlPeer::kStateMixed;
    if (pOn != nullptr)
        *pOn = nState == GControlPeer::kStateOn;
}

// Meant to follow a click: a control left in the mixed state is moved to on, while on and off stay
// as they are. The value is therefore known afterwards, and the output says so.
void GDialogs::OSTriStateOnClick(GControlHost* pDialog, GControlID nID, bool* pKnown)
{
    if (!ASSERT_OUTPUT(pKnown))
        return;
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kSetState))
    {
        Unhandled("OSTriStateOnClick", p);
        return;
    }
    if (p->State() == GControlPeer::kStateMixed)
        p->SetState(GControlPeer::kStateOn);
    *pKnown = true;
}

// ---- Numbers

void GDialogs::OSSetSliderValue(GControlHost* pDialog, GControlID nID, int32_t nValue)
{
    SetIntValueOrLog("OSSetSliderValue", pDialog, nID, nValue);
}

// Works exactly as OSSetSliderValue; only the name in the log differs. The same holds for the two
// getters.
void GDialogs::OSSetNewSliderValue(GControlHost* pDialog, GControlID nID, int32_t nValue)
{
    SetIntValueOrLog("OSSetNewSliderValue", pDialog, nID, nValue);
}

void GDialogs::OSGetSliderValue(GControlHost* pDialog, GControlID nID, int32_t* pValue)
{
    GetIntValueOrLog("OSGetSliderValue", pDialog, nID, pValue);
}

void GDialogs::OSGetNewSliderValue(GControlHost* pDialog, GControlID nID, int32_t* pValue)
{
    GetIntValueOrLog("OSGetNewSliderValue", pDialog, nID, pValue);
}

// The three stepper operations pass over unsupported controls without a log entry, where the
// slider ones log them.
void GDialogs::OSSetStepperRange(GControlHost* pDialog, GControlID nID, int32_t nMin, int32_t nMax)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSetMinMaxValue))
        p->SetMinMaxValue(nMin, nMax);
}

void GDialogs::OSSetStepperValue(GControlHost* pDialog, GControlID nID, int32_t nValue)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSetIntValue))
        p->SetIntValue(nValue);
}

// The output keeps its value when the control is missing or has no integer value, and nothing is
// logged.
void GDialogs::OSGetStepperValue(GControlHost* pDialog, GControlID nID, int32_t* pValue)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kIntValue) && pValue != nullptr)
        *pValue = p->IntValue();
}

void GDialogs::OSSetScrollPosition(GControlHost* pDialog, GControlID nID, int32_t nPosition)
{
    GControlPeer* p = FindView(pDialog, nID);
    // The ability to report a scroll value is taken as the ability to set one too; there is no
    // separate test for setting.
    if (Responds(p, S::kScrollValue))
        p->SetScrollValue(nPosition);
    else
        Unhandled("OSSetScrollPosition", p);
}

void GDialogs::OSGetScrollPosition(GControlHost* pDialog, GControlID nID, int32_t* pPosition)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kScrollValue))
    {
        if (pPosition != nullptr)
            *pPosition = p->ScrollValue();
    }
    else
        Unhandled("OSGetScrollPosition", p);
}

void GDialogs::OSSetScrollRange(GControlHost* pDialog, GControlID nID, int32_t nMin, int32_t nMax,
                                int32_t nPage)
{
    GControlPeer* p = FindView(pDialog, nID);
    // A control with a plain minimum and maximum is served first, and for it the page size is
    // dropped. Only the second path passes the page size on.
    if (Responds(p, S::kSetMinMaxValue))
        p->SetMinMaxValue(nMin, nMax);
    else if (Responds(p, S::kScrollValue))
        p->SetMinMaxPage(nMin, nMax, nPage);
    else
        Unhandled("OSSetScrollRange", p);
}

// Reads through the scroll path alone. A control that got its range by the first path of
// OSSetScrollRange and has no scroll value is logged here, and the outputs stay unchanged.
void GDialogs::OSGetScrollRange(GControlHost* pDialog, GControlID nID, int32_t* pMin, int32_t* pMax,
                                int32_t* pPage)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kScrollValue))
    {
        Unhandled("OSGetScrollRange", p);
        return;
    }
    // Read into locals first, so that each output may be null on its own.
    int32_t nMin = 0, nMax = 0, nPage = 0;
    p->GetMinMaxPage(&nMin, &nMax, &nPage);
    if (pMin != nullptr)
        *pMin = nMin;
    if (pMax != nullptr)
        *pMax = nMax;
    if (pPage != nullptr)
        *pPage = nPage;
}

// ---- Lists

void GDialogs::OSSetStrings(GControlHost* pDialog, GControlID nID, const std::vector<cppstring>& vTexts,
                            const cppstring& sSelect, int32_t nSelect, bool bSeparatorsAllowed)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kAddItemWithTitle))
    {
        Unhandled("OSSetStrings", p);
        return;
    }
    // The list is replaced, not extended; OSAddStrings is the one that keeps existing items.
    p->RemoveAllItems();
    for (const cppstring& sText : vTexts)
    {
        // Only an entry that is exactly one hyphen becomes a separator, and only when allowed;
        // otherwise the hyphen is added as text.
        if (bSeparatorsAllowed && sText == L"-")
            p->AddSeparator();
        else
            p->AddItem(sText);
    }
    // The title is applied first and the index second, so a valid index wins over the title. A
    // negative index, or an empty list of texts, leaves the choice by title standing.
    p->SelectItemWithTitle(sSelect);
    // The index is checked against the count the control reports: with 4 items, 3 is selected and
    // 4 becomes -1.
    if (nSelect >= 0 && !vTexts.empty())
        p->SelectItemAtIndex(nSelect < p->NumberOfItems() ? nSelect : -1);
}

void GDialogs::OSSetDropDownUnicodeStrings(GControlHost* pDialog, GControlID nID,
                                           const std::vector<cppstring>& vTexts, const cppstring& sSelect,
                                           int32_t nSelect, bool bSeparatorsAllowed)
{
    OSSetStrings(pDialog, nID, vTexts, sSelect, nSelect, bSeparatorsAllowed);
}

// Adds to the items already there. A hyphen is ordinary text here, and the flag has no effect.
void GDialogs::OSAddStrings(GControlHost* pDialog, GControlID nID, const std::vector<cppstring>& vTexts,
                            const cppstring& sSelect, int32_t nSelect, bool /*bFlag*/)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kAddItemWithTitle))
    {
        Unhandled("OSAddStrings", p);
        return;
    }
    for (const cppstring& sText : vTexts)
        p->AddItem(sText);
    // An empty title is skipped, so adding items without naming one does not ask for a new
    // selection, whereas OSSetStrings passes even an empty title on.
    if (!sSelect.empty())
        p->SelectItemWithTitle(sSelect);
    // Applies to pop-up buttons only. The index is held against the whole list, earlier items
    // included: with 3 kept and 2 added, 0 to 4 pass and 5 becomes -1.
    if (nSelect >= 0 && Is(p, C::kPopUpButton))
        p->SelectItemAtIndex(nSelect < p->NumberOfItems() ? nSelect : -1);
}

void GDialogs::OSSetSelection(GControlHost* pDialog, GControlID nID, int32_t nIndex, bool /*bFlag*/)
{
    GControlPeer* p = FindView(pDialog, nID);
    // Any index outside the list, negative or too large, is turned into -1 before it reaches the
    // control. The flag has no effect.
    if (Responds(p, S::kSelectItemAtIndex) || Is(p, C::kPopUpButton))
        p->SelectItemAtIndex(nIndex >= 0 && nIndex < p->NumberOfItems() ? nIndex : -1);
    else
        Unhandled("OSSetSelection", p);
}

// The output keeps its value when the control has no selection index to give. The flag has no
// effect.
void GDialogs::OSGetSelection(GControlHost* pDialog, GControlID nID, int32_t* pIndex, bool /*bFlag*/)
{
    if (!ASSERT_OUTPUT(pIndex))
        return;
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kIndexOfSelectedItem) || Is(p, C::kPopUpButton))
        *pIndex = p->IndexOfSelectedItem();
    else
        Unhandled("OSGetSelection", p);
}

void GDialogs::OSSetAllowsMultiSelection(GControlHost* pDialog, GControlID nID, bool bAllowed)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSetAllowsMultipleSelection))
        p->SetAllowsMultipleSelection(bAllowed);
    else
        Unhandled("OSSetAllowsMultiSelection", p);
}

void GDialogs::OSGetMultiListSelection(GControlHost* pDialog, GControlID nID, std::vector<int32_t>* pRows)
{
    if (!ASSERT_OUTPUT(pRows))
        return;
    // Cleared before the control is looked up, so an unsupported or missing control gives an empty
    // list and not rows from an earlier call.
    pRows->clear();
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSelectedRowIndexes))
        GetRows(p, pRows);
    else
        Unhandled("OSGetMultiListSelection", p);
}

// Differs from OSGetMultiListSelection in two ways: the control must be a table, and the output is
// left unchanged when it is not.
void GDialogs::OSGetMultiSelection(GControlHost* pDialog, GControlID nID, std::vector<int32_t>* pRows)
{
    if (!ASSERT_OUTPUT(pRows))
        return;
    GControlPeer* p = FindView(pDialog, nID);
    if (Is(p, C::kTable))
        GetRows(p, pRows);
    else
        Unhandled("OSGetMultiSelection", p);
}

void GDialogs::OSIsSelected(GControlHost* pDialog, GControlID nID, int32_t nRow, bool* pSelected)
{
    if (!ASSERT_OUTPUT(pSelected))
        return;
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSelectedRowIndexes))
    {
        // Only membership matters, so the rows are searched as they come, without the sorting
        // GetRows does. A row outside the list simply counts as not selected.
        const std::vector<int32_t> vRows = p->SelectedRows();
        *pSelected = std::find(vRows.begin(), vRows.end(), nRow) != vRows.end();
    }
    else
        Unhandled("OSIsSelected", p);
}

void GDialogs::OSGetSelectedCount(GControlHost* pDialog, GControlID nID, int32_t* pCount)
{
    if (!ASSERT_OUTPUT(pCount))
        return;
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSelectedRowIndexes))
        *pCount = static_cast<int32_t>(p->SelectedRows().size());
    else
        Unhandled("OSGetSelectedCount", p);
}

// Changes one row per call. Whether other rows stay selected depends on the control, which is what
// OSSetAllowsMultiSelection sets.
void GDialogs::OSSetSelected(GControlHost* pDialog, GControlID nID, int32_t nRow, bool bSelected)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kSelectDeselectRow))
        Unhandled("OSSetSelected", p);
    else if (bSelected)
        p->SelectRow(nRow);
    else
        p->DeselectRow(nRow);
}

// Only the texts and the pop-up's identifier are used: the menu is built into that pop-up, so the
// position and command number have no effect and the result list is not written. A missing pop-up
// is ignored without a log entry.
void GDialogs::OSBuildFloatingMenu(GControlHost* pDialog, const std::vector<cppstring>& vTexts,
                                   int32_t /*nFirstCommand*/, int32_t /*nX*/, int32_t /*nY*/,
                                   GControlID nPopupID, std::vector<int32_t>* /*pResult*/,
                                   int32_t /*nFurther*/)
{
    GControlPeer* p = FindView(pDialog, nPopupID);
    if (p != nullptr)
        pDialog->BuildNestedMenuForPopup(*p, vTexts);
}

void GDialogs::OSSetComboBoxIconFamily(GControlHost* pDialog, GControlID nID, EComboIconFamily eFamily)
{
    GControlPeer* p = FindView(pDialog, nID);
    // Icons are an extra, so a control that takes no items is passed over without a log entry. The
    // items must already be in the list, as images are set on existing entries only.
    if (!Responds(p, S::kAddItemWithTitle))
        return;
    if (eFamily == kComboIconPointProtectors)
    {
        // Symbols 0 to 16 at most: a longer list keeps its further items without an image, and a
        // shorter one bounds the loop. The item's index is its symbol number, so the list order
        // must match the symbol order.
        const int32_t nCount = std::min(p->NumberOfItems(), 17);
        for (int32_t n = 0; n < nCount; ++n)
        {
            SControlImage image;
            image.m_eType = SControlImage::kPointProtector;
            image.m_nSymbol = n;
            image.m_nWidth = 12;
            image.m_nHeight = 12;
            // The last entry of the standard colours.
            image.m_Color = GXColor::GetStandardColor(EColor(kNumStandardColors - 1));
            p->SetItemImage(n, image);
        }
    }
    else if (eFamily == kComboIconWaveforms)
    {
        static const char* const kWaveforms[] = {"waveform_sin",    "waveform_square",   "waveform_triangle",
                                                 "waveform_rampup", "waveform_rampdown", "waveform_dc"};
        // The table's sixth picture, waveform_dc, is offered in this one pop-up only; the others
        // stop after five. The loop also stops at the end of the list, so no image is set on an
        // item that is not there.
        const int32_t nCount = nID == IDC_TP_PAMP_WAVEFORM_POPUP ? 6 : 5;
        for (int32_t n = 0; n < nCount && n < p->NumberOfItems(); ++n)
        {
            SControlImage image;
            image.m_eType = SControlImage::kNamed;
            image.m_sName = kWaveforms[n];
            p->SetItemImage(n, image);
            // The picture takes the place of the text. Since these entries lose their titles, they
            // have to be selected by index from here on.
            p->SetItemTitle(n, cppstring());
        }
    }
}

// ---- Colours

void GDialogs::OSSetColors(GControlHost* pDialog, GControlID nID, const std::vector<EColor>& vColors)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kAddItemWithTitle))
    {
        Unhandled("OSSetColors", p);
        return;
    }
    // The old entries go first, so entry n of the list is colour n of the vector.
    p->RemoveAllItems();
    for (EColor eColor : vColors)
    {
        p->AddItem(ColorEntryTitle(eColor));
        // The image goes to the last item, the one just added. The test on the count keeps the
        // index from becoming -1 if the list is still empty.
        if (p->NumberOfItems() > 0)
            p->SetItemImage(p->NumberOfItems() - 1, ColorEntryImage(eColor));
    }
}

void GDialogs::OSSetColorButton(GControlHost* pDialog, GControlID nID, const SColor& color)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kColor))
        p->SetColor(color);
    else
        Unhandled("OSSetColorButton", p);
}

// The result says whether the control has a colour at all. A null output is allowed, so the call
// can serve as a mere test; on false the output is unchanged.
bool GDialogs::OSGetColorButton(GControlHost* pDialog, GControlID nID, SColor* pColor)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kColor))
    {
        Unhandled("OSGetColorButton", p);
        return false;
    }
    if (pColor != nullptr)
        *pColor = p->Color();
    return true;
}

// ---- Data browsers

void GDialogs::OSSetDataBrowser(GControlHost* pDialog, GControlID nID, const std::vector<uint64_t>& vIDs,
                                const std::vector<uint64_t>& vExpanded, const std::vector<uint64_t>& vChecked,
                                EDataBrowserCheckType eCheckType)
{
    GControlPeer* p = FindView(pDialog, nID);
    // Only a missing control is logged; one that exists but is no data browser is passed over.
    // OSSetDataBrowserDataSetIDs and OSSetDataBrowserCheckedIDs do the same.
    if (p == nullptr)
        Unhandled("OSSetDataBrowser", p);
    else if (Responds(p, S::kDataBrowserSource))
    {
        // The check type is set before the contents are filled in.
        p->SetDataBrowserType(eCheckType);
        // Mind the order: UpdateContents takes the checked items before the expanded ones, the
        // reverse of this method's own parameters. All are vectors of the same type, so a swap
        // would compile.
        p->UpdateContents(vIDs, vChecked, vExpanded);
    }
}

void GDialogs::OSSetDataBrowserDataSetIDs(GControlHost* pDialog, GControlID nID,
                                          const std::vector<uint64_t>& vDataSetIDs)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (p == nullptr)
        Unhandled("OSSetDataBrowserDataSetIDs", p);
    else if (Responds(p, S::kDataBrowserSource))
    {
        // Read before the update, because the next call passes the new list as the checked items
        // as well and would lose the user's choice.
        const std::vector<uint64_t> vChecked = p->CheckedItemIDs();
        // The same list serves as contents, checked items and expanded items. With item 4 checked
        // and a new list of 4, 5, 6, all three are passed as checked, and the call after it puts
        // the checks back to 4 alone.
        p->UpdateContents(vDataSetIDs, vDataSetIDs, vDataSetIDs);
        p->SetCheckedItemIDs(vChecked);
    }
}

// False means the control is missing or no data browser, and the output is then unchanged. True
// with an empty list means that nothing is checked.
bool GDialogs::OSGetDataBrowserCheckedIDs(GControlHost* pDialog, GControlID nID, std::vector<uint64_t>* pIDs)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (!Responds(p, S::kDataBrowserSource))
    {
        Unhandled("OSGetDataBrowserCheckedIDs", p);
        return false;
    }
    if (pIDs != nullptr)
        *pIDs = p->CheckedItemIDs();
    return true;
}

void GDialogs::OSSetDataBrowserCheckedIDs(GControlHost* pDialog, GControlID nID,
                                          const std::vector<uint64_t>& vIDs)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (p == nullptr)
        Unhandled("OSSetDataBrowserCheckedIDs", p);
    else if (Responds(p, S::kDataBrowserSource))
        p->SetCheckedItemIDs(vIDs);
}

// Asks for the general ability to be enabled and not for a data browser source, so any control
// with that ability is accepted.
void GDialogs::OSEnableDataBrowser(GControlHost* pDialog, GControlID nID, bool bEnabled)
{
    GControlPeer* p = FindView(pDialog, nID);
    if (Responds(p, S::kSetEnabled))
        p->SetEnabled(bEnabled);
    else
        Unhandled("OSEnableDataBrowser", p);
}

// ---- Services, and operations without effect here

void GDialogs::OSSetInsertSymbolStrings(GControlHost* /*pDialog*/, GControlID /*nID*/,
                                        const std::vector<cppstring>& /*vTexts*/, unsigned long /*nA*/,
                                        unsigned long /*nB*/, unsigned long /*nC*/)
{
    // The insert-symbol pop-ups bring their items with the dialog's layout.
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, __func__, __LINE__);
}

// Does nothing and, unlike OSSetInsertSymbolStrings, leaves no trace.
void GDialogs::OSSetInsertSymbolFont(GControlHost* /*pDialog*/, GControlID /*nID*/)
{
}

void GDialogs::OSSetFontButton(GControlHost* /*pDialog*/, GControlID /*nID*/, bool /*bNameKnown*/,
                               const cppstring& /*sName*/, bool /*bSizeKnown*/, int32_t /*nSize*/,
                               bool /*bBold*/, bool /*bItalic*/, bool /*bUnderline*/, bool /*bBoldKnown*/,
                               bool /*bItalicKnown*/, bool /*bUnderlineKnown*/)
{
    // The layouts have no font button.
}

// None of the outputs is written, so callers must give them values before the call.
void GDialogs::OSGetFontButton(GControlHost* /*pDialog*/, GControlID /*nID*/, bool* /*pNameKnown*/,
                               cppstring* /*pName*/, bool* /*pSizeKnown*/, int32_t* /*pSize*/,
                               bool* /*pBold*/, bool* /*pItalic*/, bool* /*pUnderline*/, bool* /*pBoldKnown*/,
                               bool* /*pItalicKnown*/, bool* /*pUnderlineKnown*/)
{
}

void GDialogs::OSGetAllFontNames(std::vector<cppstring>* pNames)
{
    if (!ASSERT_OUTPUT(pNames))
        return;
    // Read once: a font installed while the program runs is not seen.
    static const std::vector<cppstring> vNames = []
    {
        std::vector<cppstring> vList;
        PangoFontFamily** ppFamilies = nullptr;
        int nFamilies = 0;
        // Pango allocates the array and fills in the count; the pointer and the count start at
        // null and 0.
        pango_font_map_list_families(pango_cairo_font_map_get_default(), &ppFamilies, &nFamilies);
        for (int n = 0; n < nFamilies; ++n)
            vList.push_back(QBXStringConversion::cppString(pango_font_family_get_name(ppFamilies[n])));
        // Frees the array only. The families in it belong to the font map and must not be released
        // here.
        g_free(ppFamilies);
        // Sorted by character code after conversion, so capitals come before small letters: Zapf
        // stands before arial.
        std::sort(vList.begin(), vList.end());
        return vList;
    }();
    // The caller gets its own copy and may change it without touching the shared list.
    if (pNames != &vNames)
        *pNames = vNames;
}
