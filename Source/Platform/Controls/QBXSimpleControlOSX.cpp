// The handle's platform half: the control is looked up by name on every call and answered directly.
#include "Base/GTextUtils.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/QBXSimpleControl.h"
#include "Dialogs/Framework/QBXSimpleControlOwner.h"

#include <exception>

namespace
{
using S = EControlSelector;

// No owner, no window implementation and a throwing lookup all give null, so callers need a single
// test. The peer is not cached, which lets a control be replaced between calls.
GControlPeer* Lookup(QBXSimpleControlOwner* pOwner, const cppstring& sName)
{
    GControlHost* pHost = pOwner != nullptr ? pOwner->GetPlatformWindowImplementation() : nullptr;
    if (pHost == nullptr)
        return nullptr;
    try
    {
        return pHost->ValueForKey(GTextUtils::ConvertUTF16WideStringToUTF8String(sName));
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

// Dereferences p without a check, so callers test for null first.
bool HasEditableState(const GControlPeer* p)
{
    return p->IsKindOf(EControlClass::kTextField) || p->IsKindOf(EControlClass::kTextView);
}
} // namespace

QBXSimpleControlOSX::QBXSimpleControlOSX(QBXSimpleControlOwner* pOwner, GControlID nControlID,
                                         const cppstring& sControlName)
    : QBXSimpleControl(pOwner, nControlID, sControlName)
{
}

cppstring QBXSimpleControlOSX::Title()
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    if (p == nullptr)
        return {};
    // The order decides which text is returned: a string value wins, then a pop-up's selected
    // item, and the plain title comes last.
    if (p->RespondsTo(S::kStringValue))
        return p->StringValue();
    if (p->IsKindOf(EControlClass::kPopUpButton))
        return p->TitleOfSelectedItem();
    if (p->RespondsTo(S::kTitle))
        return p->Title();
    return {};
}

void QBXSimpleControlOSX::SetTitle(const cppstring& sTitle)
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    if (p == nullptr)
        return;
    // At most one text is set; the string value is used just for a control that does not take a
    // title.
    if (p->RespondsTo(S::kSetTitle))
        p->SetTitle(sTitle);
    else if (p->RespondsTo(S::kSetStringValue))
        p->SetStringValue(sTitle);
}

bool QBXSimpleControlOSX::Enabled()
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    return p != nullptr && p->RespondsTo(S::kIsEnabled) && p->IsEnabled();
}

void QBXSimpleControlOSX::SetEnabled(bool bEnabled)
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    if (p != nullptr && p->RespondsTo(S::kSetEnabled))
        p->SetEnabled(bEnabled);
}

void QBXSimpleControlOSX::Show(bool bShow)
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    // The peer stores the hidden state, hence the inversion: Show(true) calls SetHidden(false).
    if (p != nullptr && p->RespondsTo(S::kSetHidden))
        p->SetHidden(!bShow);
}

bool QBXSimpleControlOSX::BoolValue()
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    // Any nonzero integer reads as true, negative ones included; a missing control reads as false.
    return p != nullptr && p->RespondsTo(S::kIntValue) && p->IntValue() != 0;
}

void QBXSimpleControlOSX::SetBoolValue(bool bValue)
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    if (p != nullptr && p->RespondsTo(S::kSetIntValue))
        p->SetIntValue(bValue ? 1 : 0);
}

int QBXSimpleControlOSX::Value()
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    // Zero is also the answer for a missing control or one without an integer value, so callers
    // cannot tell these from a real 0.
    return p != nullptr && p->RespondsTo(S::kIntValue) ? p->IntValue() : 0;
}

// For a level bar ranging from 10 to 60, nValue 40 sets 10 + 50 / 100 * 40 = 30. The percentage is
// not clamped here, and other controls receive nValue unchanged.
void QBXSimpleControlOSX::SetValue(int nValue)
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    if (p == nullptr || !p->RespondsTo(S::kSetIntValue))
        return;
    // A level bar takes the value as a percentage of its range.
    if (p->IsKindOf(EControlClass::kLevelIndicator))
        p->SetDoubleValue(p->MinValue() + (p->MaxValue() - p->MinValue()) / 100.0 * nValue);
    else
        p->SetIntValue(nValue);
}

bool QBXSimpleControlOSX::Editable()
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    return p != nullptr && HasEditableState(p) && p->IsEditable();
}

void QBXSimpleControlOSX::SetEditable(bool bEditable)
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    if (p == nullptr || !HasEditableState(p))
        return;
    p->SetEditable(bEditable);
    // Redraws after the change, so the control is drawn with its new editable state.
    p->Display();
}

void QBXSimpleControlOSX::SetSelectionStrings(const std::vector<cppstring>& vTexts)
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    if (p == nullptr || !p->IsKindOf(EControlClass::kPopUpButton))
        return;
    // The new list replaces the old one, so an empty vector leaves the pop-up without items.
    p->RemoveAllItems();
    for (const cppstring& sText : vTexts)
    {
        // A lone hyphen is reserved for separators and cannot be used as an item title.
        if (sText == L"-")
            p->AddSeparator();
        else
            p->AddItem(sText);
    }
}

long QBXSimpleControlOSX::SelectionIndex()
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    // The fallback 0 equals the index of a first item, so it does not prove that anything is
    // selected.
    if (p == nullptr || !p->RespondsTo(S::kIndexOfSelectedItem))
        return 0;
    return p->IndexOfSelectedItem();
}

void QBXSimpleControlOSX::SetSelectionIndex(unsigned long nIndex)
{
    GControlPeer* p = Lookup(m_pOwner, m_sControlName);
    if (p == nullptr || !p->RespondsTo(S::kSelectItemAtIndex))
        return;
    const int32_t nCount = p->NumberOfItems();
    // The range is checked before narrowing, so a huge unsigned value cannot wrap into a valid
    // index. With 3 items, 2 is passed on, while 3 or an unsigned long made from -1 becomes -1.
    p->SelectItemAtIndex(nIndex < static_cast<unsigned long>(nCount) ? static_cast<int32_t>(nIndex) : -1);
}
