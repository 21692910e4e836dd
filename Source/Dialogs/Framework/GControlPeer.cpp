/*
 * Answers two questions about a dialog control from its kind alone: which messages it takes and
 * which classes it belongs to. Both answers rest on the virtual Kind(), so a backend supplies its
 * kind and inherits the rest. The two tables must agree: the kinds that are not controls here are
 * the same ones that are denied the enabled-state messages.
 */
#include "Dialogs/Framework/GControlPeer.h"

#include <initializer_list>

namespace
{
using K = EControlKind;
using S = EControlSelector;
using C = EControlClass;

// Linear search over a short literal list; an empty list would give false.
bool In(S eSelector, std::initializer_list<S> list)
{
    for (S e : list)
        if (e == eSelector)
            return true;
    return false;
}

// What every control of the toolkit answers: enabled state, hiding, tooltips.
bool IsCommon(S eSelector)
{
    return In(eSelector, {S::kSetEnabled, S::kIsEnabled, S::kSetHidden, S::kSetToolTip, S::kSetNeedsDisplay});
}
} // namespace

// The switch has no default, so a kind without a case falls through to the final false and answers
// nothing, not even the common messages. A new kind therefore needs a case here and a look at
// IsKindOf.
bool GControlPeer::RespondsTo(EControlSelector eSelector) const
{
    switch (Kind())
    {
    case K::kPopUpButton:
        return IsCommon(eSelector) ||
               In(eSelector, {S::kSetTitle, S::kTitle, S::kSetIntValue, S::kIntValue, S::kAddItemWithTitle,
                              S::kSelectItemAtIndex, S::kIndexOfSelectedItem});
    // These three share one row, so a push button also answers kSetState and kState, not just the
    // check box and radio button.
    case K::kPushButton:
    case K::kCheckBox:
    case K::kRadioButton:
        return IsCommon(eSelector) || In(eSelector, {S::kSetTitle, S::kTitle, S::kSetIntValue, S::kIntValue,
                                                     S::kSetState, S::kState, S::kSetTransparent});
    case K::kTextField:
    case K::kLabel:
        return IsCommon(eSelector) || In(eSelector, {S::kSetStringValue, S::kStringValue, S::kSetIntValue,
                                                     S::kIntValue, S::kSetTextColor});
    case K::kTextView:
        // A text view is a view, not a control: no enabled state of its own.
        return In(eSelector, {S::kSetString, S::kString, S::kSetTextColor, S::kSetEditable, S::kSetHidden,
                              S::kSetToolTip, S::kSetNeedsDisplay});
    case K::kTable:
        // A table also takes the string-list operations of a pop-up: filled, chosen and read by row.
        return IsCommon(eSelector) ||
               In(eSelector, {S::kSelectedRowIndexes, S::kSelectDeselectRow, S::kSetAllowsMultipleSelection,
                              S::kSetIntValue, S::kIntValue, S::kAddItemWithTitle, S::kSelectItemAtIndex,
                              S::kIndexOfSelectedItem});
    // Unlike a table, a data browser takes none of the string-list messages: kAddItemWithTitle
    // gives true for kTable and false here.
    case K::kDataBrowser:
        return IsCommon(eSelector) || In(eSelector, {S::kSelectedRowIndexes, S::kSelectDeselectRow,
                                                     S::kSetAllowsMultipleSelection, S::kDataBrowserSource});
    case K::kColorWell:
        return IsCommon(eSelector) || In(eSelector, {S::kColor});
    case K::kSlider:
    case K::kStepper:
    case K::kLevelIndicator:
        return IsCommon(eSelector) || In(eSelector, {S::kSetIntValue, S::kIntValue, S::kSetMinMaxValue});
    // A scroller answers kScrollValue but not kSetIntValue or kIntValue, so it can't be driven
    // like a slider.
    case K::kScroller:
        return IsCommon(eSelector) || In(eSelector, {S::kScrollValue});
    // Page views and boxes skip IsCommon because they have no enabled state; the hiding, tooltip
    // and redraw messages are listed by hand instead.
    case K::kPageView:
        return In(eSelector, {S::kPageElement, S::kSetNeedsDisplay, S::kSetHidden, S::kSetToolTip});
    case K::kBox:
        return In(eSelector, {S::kSetTitle, S::kTitle, S::kSetHidden, S::kSetToolTip, S::kSetNeedsDisplay,
                              S::kSetTransparent});
    }
    return false;
}

bool GControlPeer::IsKindOf(EControlClass eClass) const
{
    const K eKind = Kind();
    switch (eClass)
    {
    case C::kView:
        return true;
    // No kind counts as a cell, so this class test fails for every control.
    case C::kCell:
        return false;
    // Defined by exclusion: a kind added to the enum becomes a control unless it is named here.
    case C::kControl:
        return eKind != K::kTextView && eKind != K::kPageView && eKind != K::kBox;
    case C::kPopUpButton:
        return eKind == K::kPopUpButton;
    case C::kTextField:
        return eKind == K::kTextField || eKind == K::kLabel;
    case C::kTextView:
        return eKind == K::kTextView;
    // Being of the table class does not promise the full table messages, since data browsers pass
    // too; test RespondsTo before filling rows.
    case C::kTable:
        return eKind == K::kTable || eKind == K::kDataBrowser;
    case C::kLevelIndicator:
        return eKind == K::kLevelIndicator;
    }
    return false;
}

// Writes zeros so that the caller's variables are defined even when a backend does not override
// this. All three pointers must be valid, as none is tested.
void GControlPeer::GetMinMaxPage(int32_t* pMin, int32_t* pMax, int32_t* pPage) const
{
    *pMin = 0;
    *pMax = 0;
    *pPage = 0;
}

void GControlPeer::GetSelectedRange(int32_t* pStart, int32_t* pEnd) const
{
    *pStart = 0;
    *pEnd = 0;
}
