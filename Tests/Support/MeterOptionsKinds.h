#pragma once

// The kinds of the meter and table option dialogs' controls whose outlet names tell none, for tests that
// play those dialogs on a dialog host.
#include "Support/StDialogHost.h"

inline void SetMeterOptionsKinds(StDialogHost& host)
{
    for (const char* p : {"mMeterOptionsColumnname", "mMeterOptionsFont", "mMeterOptionsColorComboBack",
                          "mGaugeOptionsColumnname", "mThermometerOptionsColumnname"})
        host.SetKind(p, EControlKind::kPopUpButton);
    for (const char* p : {"mMeterOptionsBold", "mMeterOptionsItalic", "mMeterOptionsBlacktext",
                          "mMeterEnableAlarms", "mMeterAlarmSound", "mGaugeOptionsHidename",
                          "mGaugeOptionsAutoscale", "mThermometerOptionsHidename"})
        host.SetKind(p, EControlKind::kCheckBox);
    for (const char* p : {"mMeterAlarmAbove", "mMeterAlarmBelow", "mThermometerOptionsSecondaxisf",
                          "mThermometerOptionsSecondaxisc", "mThermometerOptionsSecondaxisnone"})
        host.SetKind(p, EControlKind::kRadioButton);
    for (const char* p : {"mMeterAlarmUnits", "mThermometerOptionsUnits1", "mThermometerOptionsUnits2"})
        host.SetKind(p, EControlKind::kLabel);
    host.SetKind("mMeterOptionsColorPickerBack", EControlKind::kColorWell);
    host.SetKind("mTableOptionsDataBrowserOutlineView", EControlKind::kDataBrowser);
}
