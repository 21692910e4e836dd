/*
 * Reads and writes one control by passing its ID and the owner's window to GDialogs. Nothing read
 * is cached, so each call goes back to the control. The getters set a default first and return it
 * if GDialogs writes nothing.
 */
#include "Dialogs/Framework/QBXSimpleControl.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/QBXSimpleControlOwner.h"

QBXSimpleControl* QBXSimpleControl::MakeControl(QBXSimpleControlOwner* pOwner, GControlID nControlID,
                                                const cppstring& sControlName)
{
    // The caller gets the by-name subclass through a base pointer and must delete it; the virtual
    // destructor makes that work.
    return new QBXSimpleControlOSX(pOwner, nControlID, sControlName);
}

// The owner is stored unchecked and each operation calls through it, so it must not be null.
QBXSimpleControl::QBXSimpleControl(QBXSimpleControlOwner* pOwner, GControlID nControlID,
                                   const cppstring& sControlName)
    : m_nControlID(nControlID), m_sControlName(sControlName), m_pOwner(pOwner)
{
}

cppstring QBXSimpleControl::Title()
{
    cppstring sTitle;
    // The window is asked for on every call, so a handle can be made before a dialog logic has
    // been given its controller in Initialize.
    GDialogs::OSGetControlText(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, &sTitle);
    return sTitle;
}

void QBXSimpleControl::SetTitle(const cppstring& sTitle)
{
    GDialogs::OSSetControlText(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, sTitle);
}

bool QBXSimpleControl::Enabled()
{
    bool bEnabled = false;
    GDialogs::OSIsControlEnabled(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, &bEnabled);
    return bEnabled;
}

void QBXSimpleControl::SetEnabled(bool bEnabled)
{
    GDialogs::OSEnableControl(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, bEnabled);
}

void QBXSimpleControl::Show(bool bShow)
{
    GDialogs::OSShowControl(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, bShow);
}

bool QBXSimpleControl::BoolValue()
{
    bool bValue = false;
    GDialogs::OSGetButtonValue(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, &bValue);
    return bValue;
}

void QBXSimpleControl::SetBoolValue(bool bValue)
{
    GDialogs::OSSetButtonValue(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, bValue);
}

int QBXSimpleControl::Value()
{
    int32_t nValue = 0;
    GDialogs::OSGetNewSliderValue(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, &nValue);
    return nValue;
}

void QBXSimpleControl::SetValue(int nValue)
{
    GDialogs::OSSetNewSliderValue(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, nValue);
}

bool QBXSimpleControl::Editable()
{
    // There is no separate editable state: this is the enabled state, read through the virtual
    // call.
    return Enabled();
}

void QBXSimpleControl::SetEditable(bool bEditable)
{
    // Turning editing off therefore disables the whole control.
    SetEnabled(bEditable);
}

void QBXSimpleControl::SetSelectionStrings(const std::vector<cppstring>& vTexts)
{
    GDialogs::OSSetStrings(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, vTexts, cppstring(), -1,
                           true);
}

long QBXSimpleControl::SelectionIndex()
{
    // 0 is also the answer if the call leaves the index unwritten, so callers cannot tell that
    // case from index 0.
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(m_pOwner->GetPlatformWindowImplementation(), m_nControlID, &nIndex, false);
    return nIndex;
}

void QBXSimpleControl::SetSelectionIndex(unsigned long nIndex)
{
    // The index is narrowed to 32 bits: 3 stays 3, and a value with all bits set becomes -1.
    GDialogs::OSSetSelection(m_pOwner->GetPlatformWindowImplementation(), m_nControlID,
                             static_cast<int32_t>(nIndex), false);
}
