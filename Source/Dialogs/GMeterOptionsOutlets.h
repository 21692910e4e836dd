/*
 * Ties the constants that the option dialogs use for their controls to the outlets of four
 * windows. ControlIDForOutlet builds an ID from the outlet's name, so the string, not the
 * constant's name, decides which control is meant. Renaming an outlet in a window therefore means
 * changing its string here, and the compiler cannot notice a mismatch. Because the constants are
 * inline, the sources that include this header share one object per ID.
 */
#pragma once

#include "Dialogs/Framework/GControlID.h"

// The controls of the digital meter, gauge, thermometer and table option dialogs, by the outlet names of
// their windows.

// -- Digital meter.
inline const GControlID IDC_METER_OPTIONS_COLUMNNAME = ControlIDForOutlet("mMeterOptionsColumnname");
// The constant and its outlet end differently, CB here against Check there, so neither name can be
// worked out from the other; search for both when renaming.
inline const GControlID IDC_METER_OPTIONS_USE_SHORT_NAME_CB =
    ControlIDForOutlet("mMeterOptionsUseShortNameCheck");
inline const GControlID IDC_METER_OPTIONS_FONT = ControlIDForOutlet("mMeterOptionsFont");
inline const GControlID IDC_METER_OPTIONS_BOLD = ControlIDForOutlet("mMeterOptionsBold");
inline const GControlID IDC_METER_OPTIONS_ITALIC = ControlIDForOutlet("mMeterOptionsItalic");
// Names no control in these windows; its operations do nothing.
inline const GControlID IDC_METER_OPTIONS_FONT_BUTTON = ControlIDForOutlet("USED_ONLY_ON_LINUX");
// The background colour takes two IDs, a combo and a picker, which have to be kept together as a
// pair.
inline const GControlID IDC_METER_OPTIONS_COLOR_COMBO_BACK =
    ControlIDForOutlet("mMeterOptionsColorComboBack");
inline const GControlID IDC_METER_OPTIONS_COLOR_PICKER_BACK =
    ControlIDForOutlet("mMeterOptionsColorPickerBack");
inline const GControlID IDC_METER_OPTIONS_BLACKTEXT = ControlIDForOutlet("mMeterOptionsBlacktext");
// The alarm group drops "Options" from its constants and its outlets alike, so a search for
// mMeterOptions misses these six.
inline const GControlID IDC_METER_ENABLE_ALARMS = ControlIDForOutlet("mMeterEnableAlarms");
inline const GControlID IDC_METER_ALARM_ABOVE = ControlIDForOutlet("mMeterAlarmAbove");
inline const GControlID IDC_METER_ALARM_BELOW = ControlIDForOutlet("mMeterAlarmBelow");
inline const GControlID IDC_METER_ALARM_VALUE = ControlIDForOutlet("mMeterAlarmValue");
inline const GControlID IDC_METER_ALARM_SOUND = ControlIDForOutlet("mMeterAlarmSound");
inline const GControlID IDC_METER_ALARM_UNITS = ControlIDForOutlet("mMeterAlarmUnits");

// -- Gauge.
inline const GControlID IDC_GAUGE_OPTIONS_COLUMNNAME = ControlIDForOutlet("mGaugeOptionsColumnname");
inline const GControlID IDC_GAUGE_OPTIONS_HIDENAME = ControlIDForOutlet("mGaugeOptionsHidename");
// The thermometer group below has log, minimum and maximum as well, but no counterpart to this ID.
inline const GControlID IDC_GAUGE_OPTIONS_AUTOSCALE = ControlIDForOutlet("mGaugeOptionsAutoscale");
inline const GControlID IDC_GAUGE_OPTIONS_LOG = ControlIDForOutlet("mGaugeOptionsLogCheckbox");
inline const GControlID IDC_GAUGE_OPTIONS_MIN = ControlIDForOutlet("mGaugeOptionsMin");
inline const GControlID IDC_GAUGE_OPTIONS_MAX = ControlIDForOutlet("mGaugeOptionsMax");

// -- Thermometer.
inline const GControlID IDC_THERMOMETER_OPTIONS_COLUMNNAME =
    ControlIDForOutlet("mThermometerOptionsColumnname");
inline const GControlID IDC_THERMOMETER_OPTIONS_HIDENAME = ControlIDForOutlet("mThermometerOptionsHidename");
inline const GControlID IDC_THERMOMETER_OPTIONS_LOG = ControlIDForOutlet("mThermometerOptionsLogCheckbox");
inline const GControlID IDC_THERMOMETER_OPTIONS_MIN = ControlIDForOutlet("mThermometerOptionsMin");
inline const GControlID IDC_THERMOMETER_OPTIONS_MAX = ControlIDForOutlet("mThermometerOptionsMax");
inline const GControlID IDC_THERMOMETER_OPTIONS_UNITS1 = ControlIDForOutlet("mThermometerOptionsUnits1");
inline const GControlID IDC_THERMOMETER_OPTIONS_UNITS2 = ControlIDForOutlet("mThermometerOptionsUnits2");
// No single ID covers the second axis: it is spread over three outlets ending in f, c and none,
// and code that shows or reads the choice has to deal with the three together.
inline const GControlID IDC_THERMOMETER_OPTIONS_SECONDAXISF =
    ControlIDForOutlet("mThermometerOptionsSecondaxisf");
inline const GControlID IDC_THERMOMETER_OPTIONS_SECONDAXISC =
    ControlIDForOutlet("mThermometerOptionsSecondaxisc");
inline const GControlID IDC_THERMOMETER_OPTIONS_SECONDAXISNONE =
    ControlIDForOutlet("mThermometerOptionsSecondaxisnone");

// -- Data table.
inline const GControlID IDC_TABLE_OPTIONS_DATA_BROWSER_LB =
    ControlIDForOutlet("mTableOptionsDataBrowserOutlineView");
// Unlike the digital meter's group, this one names a separate outlet for the font size.
inline const GControlID IDC_TABLE_OPTIONS_FONT_COMBO = ControlIDForOutlet("mTableOptionsFontCombo");
inline const GControlID IDC_TABLE_OPTIONS_FONTSIZE_COMBO = ControlIDForOutlet("mTableOptionsFontsizeCombo");
inline const GControlID IDC_TABLE_OPTIONS_BOLD_CB = ControlIDForOutlet("mTableOptionsBoldCheck");
inline const GControlID IDC_TABLE_OPTIONS_ITALIC_CB = ControlIDForOutlet("mTableOptionsItalicCheck");
inline const GControlID IDC_TABLE_OPTIONS_COLUMNS_BLACK_AND_WHITE_CB =
    ControlIDForOutlet("mTableOptionsColumnsBlackAndWhiteCheck");
inline const GControlID IDC_TABLE_OPTIONS_ADD_NEW_DATA_CB =
    ControlIDForOutlet("mTableOptionsAddNewDataCheck");
// Names no control in these windows; its operations do nothing.
inline const GControlID IDC_TABLE_OPTIONS_FONT_BUTTON = ControlIDForOutlet("USED_ONLY_ON_LINUX");
