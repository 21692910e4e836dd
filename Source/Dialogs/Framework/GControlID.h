#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// A control ID names one control of a dialog by its outlet name: the ID is the address of a constant
// string holding that name, so two IDs name the same control exactly when they are the same constant.
// 0 names no control.
using GControlID = unsigned long;
static_assert(sizeof(GControlID) == sizeof(const char*), "a control ID holds the address of its outlet name");

// The ID of an outlet name of static storage (a string literal or a constant array).
inline GControlID ControlIDForOutlet(const char* pOutletName)
{
    return reinterpret_cast<GControlID>(pOutletName);
}

// The outlet name an ID refers to; null for ID 0.
inline const char* OutletNameForControlID(GControlID nID)
{
    return reinterpret_cast<const char*>(nID);
}

// Whether the outlet name is the one the ID names.
inline bool IsOutlet(const std::string& sOutlet, GControlID nID)
{
    return nID != 0 && std::strcmp(sOutlet.c_str(), OutletNameForControlID(nID)) == 0;
}

// One row of a dialog's table of reactions: the control and the handler its action calls.
template <class TDlg> struct SOutletHandler
{
    const GControlID* pID;
    void (TDlg::*pHandler)();
};

// Calls the handler of the outlet's control in the table; false when the table has none.
template <class TDlg, std::size_t N>
bool CallOutletHandler(TDlg* pDlg, const std::string& sOutlet, const SOutletHandler<TDlg> (&table)[N])
{
    for (const SOutletHandler<TDlg>& entry : table)
    {
        if (IsOutlet(sOutlet, *entry.pID))
        {
            (pDlg->*entry.pHandler)();
            return true;
        }
    }
    return false;
}

// The standard buttons of every dialog.
inline const GControlID IDOK = ControlIDForOutlet("mOKButton");
inline const GControlID IDCANCEL = ControlIDForOutlet("mCancelButton");
inline const GControlID IDC_HELP_BUTTON = ControlIDForOutlet("mHelpButton");

// The handheld interface's power-amplifier waveform pop-up, which has a sixth waveform.
inline const GControlID IDC_TP_PAMP_WAVEFORM_POPUP = ControlIDForOutlet("_pampWaveform");
