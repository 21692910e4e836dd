/*
 * Names the controls, tab items and help pages of the calibration dialog so that its panels can
 * address them from C++. Single controls become GControlID constants, made from their outlet names
 * by ControlIDForOutlet. Controls that come in numbered families are kept as arrays of outlet
 * names, where the position is the row, reference point or coefficient number. The panels hand the
 * constants to the GDialogs calls, so a string here has to match its outlet exactly.
 */
#pragma once

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GControlID.h"

// The calibration dialog's tab pages, in the order of their tab view, and their help topics.
enum ECalibrateTab : int32_t
{
    // The values double as positions in kCalibrateTabOutlets: kCalibrateTabCalibrate is 2, and
    // entry 2 there is "mCalibrateTab". A tab that is added or moved has to change in both places.
    kCalibrateTabInformation = 0,
    kCalibrateTabEquation = 1,
    kCalibrateTabCalibrate = 2,
    kCalibrateTabStorage = 3,
};

// The page numbers do not run in step with the tabs, so one can't be computed from the other: tab
// 2 has page 84, not 81 + 2 = 83.
inline constexpr EHelpPage kHelpPageCalibrateInformation = static_cast<EHelpPage>(81);
inline constexpr EHelpPage kHelpPageCalibrateEquation = static_cast<EHelpPage>(82);
inline constexpr EHelpPage kHelpPageCalibrateLive = static_cast<EHelpPage>(84);
inline constexpr EHelpPage kHelpPageCalibrateStorage = static_cast<EHelpPage>(85);

// The tab items by outlet name: an action of one is the user choosing its page.
inline constexpr const char* kCalibrateTabOutlets[] = {"mInfoTab", "mEquationTab", "mCalibrateTab",
                                                       "mStorageTab"};

// The window answers these by the active tab's own controls.
inline const GControlID IDC_CALIB_NAME = ControlIDForOutlet("__CALIB_NAME");
inline const GControlID IDC_CALIB_COMBO = ControlIDForOutlet("__CALIB_COMBO");
// The sensor-information tab hides this control together with its own pop-up when the record's
// selected index is outside its calibration list.
inline const GControlID IDC_CALIB_TEXT = ControlIDForOutlet("__CALIB_TEXT");
inline const GControlID IDC_GENERIC_INSERT_SYMBOL1 = ControlIDForOutlet("mIDC_GENERIC_INSERT_SYMBOL1");

// Sensor-information tab.
inline const GControlID IDC_INFO_NAME_STATIC = ControlIDForOutlet("mInfo_NameStatic");
// Each tab has a calibration pop-up of its own, which is why the shared fill and store functions
// of GCalibrateSensorInfoPanel take the pop-up's ID as a parameter.
inline const GControlID IDC_INFO_CALIB_POPUP = ControlIDForOutlet("mInfo_CalibPopup");
// Also the source of the address that gets opened: OnURL reads this control's text back instead of
// asking the sensor record.
inline const GControlID IDC_INFO_URL = ControlIDForOutlet("mInfoURL");
inline const GControlID IDC_INFO_SENSOR_INFO_STATIC = ControlIDForOutlet("mInfoPanelSensorInfoStatic");
inline const GControlID IDC_INFO_ADVANCED = ControlIDForOutlet("mInfoAdvanced");

// Calibrate tab.
inline const GControlID IDC_LIVE_NAME_STATIC = ControlIDForOutlet("mLive_NameStatic");
inline const GControlID IDC_LIVE_CALIB_POPUP = ControlIDForOutlet("mLive_CalibPopup");
inline const GControlID IDC_LIVE_SINGLE_POINT = ControlIDForOutlet("mLiveSinglePoint");
inline const GControlID IDC_LIVE_UNITS_EDIT = ControlIDForOutlet("mLiveUnitsEdit");
inline const GControlID IDC_LIVE_CALIB_NOW = ControlIDForOutlet("mLiveCalibNow");
inline const GControlID IDC_LIVE_SCROLL = ControlIDForOutlet("mLiveScroll");
// One entry for each visible sensor row, so the length has to agree with
// GCalibrateLivePanel::kRows, which is 4. The readout names below use the same row number.
inline constexpr const char* kLiveSensorCheckOutlets[] = {"mLiveSensorCheck0", "mLiveSensorCheck1",
                                                          "mLiveSensorCheck2", "mLiveSensorCheck3"};
inline constexpr const char* kLiveReadoutOutlets[] = {"mLiveReadoutStatic0", "mLiveReadoutStatic1",
                                                      "mLiveReadoutStatic2", "mLiveReadoutStatic3"};
// From here to the Keep buttons the index is the reference point, 0 to 2, matching the nPoint that
// OnEditValue0 to OnEditValue2 pass on. The five arrays have to stay equally long and in the same
// order.
inline constexpr const char* kLiveBoxOutlets[] = {"mLiveBox0", "mLiveBox1", "mLiveBox2"};
inline constexpr const char* kLiveEnterValueOutlets[] = {"mLiveEnterValStatic0", "mLiveEnterValStatic1",
                                                         "mLiveEnterValStatic2"};
inline constexpr const char* kLiveUserValueOutlets[] = {"mLiveUserVal0", "mLiveUserVal1", "mLiveUserVal2"};
inline constexpr const char* kLiveUnitsOutlets[] = {"mLiveUnitsStatic0", "mLiveUnitsStatic1",
                                                    "mLiveUnitsStatic2"};
inline constexpr const char* kLiveKeepOutlets[] = {"mLiveKeep0", "mLiveKeep1", "mLiveKeep2"};

// Equation tab.
inline const GControlID IDC_EQ_NAME_STATIC = ControlIDForOutlet("mEQ_NameStatic");
inline const GControlID IDC_EQ_CALIB_POPUP = ControlIDForOutlet("mEQ_CalibPopup");
inline const GControlID IDC_EQ_TYPE_STATIC = ControlIDForOutlet("mEQTypeStatic");
inline const GControlID IDC_EQ_UNITS_EDIT = ControlIDForOutlet("mEQUnitsEdit");
inline const GControlID IDC_EQ_APPLY = ControlIDForOutlet("mEQApply");
inline const GControlID IDC_EQ_EXPLANATION_STATIC = ControlIDForOutlet("mEQExplanationStatic");
// Label and field pair up by index: entry 3 is "mEQK3Static" here and "mEQK3Edit" in the next
// array.
inline constexpr const char* kEquationLabelOutlets[] = {"mEQK0Static", "mEQK1Static", "mEQK2Static", "mEQK3Static",
                                                        "mEQK4Static"};
inline constexpr const char* kEquationFieldOutlets[] = {"mEQK0Edit", "mEQK1Edit", "mEQK2Edit", "mEQK3Edit",
                                                        "mEQK4Edit"};

// Storage tab.
inline const GControlID IDC_STORAGE_NAME_STATIC = ControlIDForOutlet("mStorage_NameStatic");
inline const GControlID IDC_STORAGE_CALIB_POPUP = ControlIDForOutlet("mStorage_CalibPopup");
inline const GControlID IDC_STORAGE_WARNING_TEXT = ControlIDForOutlet("mStorageWarningText");
// This and the next two IDs form one radio group, which UpdateStorageRadioButtons sets as a whole.
inline const GControlID IDC_STORAGE_SMART_SENSOR = ControlIDForOutlet("mStorageSmartSensor");
inline const GControlID IDC_STORAGE_COMPUTER = ControlIDForOutlet("mStorageComputer");
inline const GControlID IDC_STORAGE_FILE = ControlIDForOutlet("mStorageFile");
inline const GControlID IDC_STORAGE_SET_SENSOR_CALIBRATION = ControlIDForOutlet("mStorageSetSensorCalibration");
inline const GControlID IDC_STORAGE_SET_FACTORY = ControlIDForOutlet("mStorageSetFactory");
// Entries are listed in page order, so the selected position is itself the page number that
// OnSetDefaultPage stores.
inline const GControlID IDC_STORAGE_DEFAULT_PAGE_POPUP = ControlIDForOutlet("mStorageDefaultPagePopup");
inline const GControlID IDC_STORAGE_DEFAULT_PAGE_STATIC = ControlIDForOutlet("mStorageDefaultPageStatic");
inline const GControlID IDC_STORAGE_SET_DEFAULT_PAGE = ControlIDForOutlet("mStorageSetDefaultPage");
