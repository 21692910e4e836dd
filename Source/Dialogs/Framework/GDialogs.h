#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Dialogs/Framework/EValidateNumericType.h"
#include "Dialogs/Framework/GControlID.h"

#include <cstdint>
#include <vector>

struct SAppError;
class GControlHost;
class GCollectionRecord;
class GPreferences;
struct SAccessibilitySettings;
struct SAccessibilityTimer;
struct SAddNewPage;
struct SAnalogOut;
struct SAppearance;
struct SBurnSmartSensor;
struct SCalcColumnMultiDlgOptions;
struct SCalibrateOptions;
struct SCollectWarning;
struct SColumnOptions;
struct SCurveFitDialogOptions;
struct SCustomCurveFit;
struct SDataSetOptions;
struct SDigitalOutTrigger;
struct SDropCalib;
struct SElutorCollect;
struct SEventEntryOptions;
struct SSensorSetupConflict;
class GSensorConflictDialog;
struct SFileSettings;
struct SGPSGarminRetrieveRemoteData;
struct SGUIAnimatedMeterDlgOptions;
struct SGUIConstantDlgOptions;
struct SGUIDigitalMeterDlgOptions;
struct SGUIEmbossingOptions;
struct SGUIExportUserOptions;
struct SGUIGaugeDlgOptions;
struct SGUIGraphCartesianMultiDlgOptions;
struct SGUIGraphFFTOptions;
struct SGUIGraphHistogramMultiDlgOptions;
struct SGUIHelperDataCurveFitDlgOptions;
struct SGUIHelperDataEventMarkerDlgOptions;
struct SGUIHelperDataIntegralDlgOptions;
struct SGUIHelperDataInterpCalcDlgOptions;
struct SGUIHelperDataStatisticsDlgOptions;
struct SGUIHelperExamineDlgOptions;
struct SGUIHelperGCPeakIntegralSummaryDlgOptions;
struct SGUIHelperLegendDlgOptions;
struct SGUIHelperPhotoDistanceDlgOptions;
struct SGUIOvalAndRectDlgOptions;
struct SGUIQTMovieDlgOptions;
struct SGUIQTPictureDlgOptions;
struct SGUIRemoteThirdPartyAuthorizationOpts;
struct SGUITableDlgOptions;
struct SGUITextAnnotationDlgOptions;
struct SGUITextDlgOptions;
struct SGUIThermometerDlgOptions;
struct SLaunchGoogleMaps;
struct SManualColumnMultiDlgOptions;
struct SMathConstant;
struct SOffset;
struct SPageDlgOptions;
struct SPrintOptions;
struct SRadiationInterval;
struct SRemoteDataDetected;
struct SRetrieveRemoteData;
struct SSelectNamesOptions;
struct SSelectWavelengthsDialogOptions;
struct SSetDelta;
struct SSetDistance;
struct SSimpleEdit;
struct SSortDataSet;
struct SSpectrometerCalibration;
struct SStuntmanRetrieveRemoteData;
struct STIImport;
struct STemperature;
struct STrekpadFileTransport;
struct SVAScale;
struct SVideoCaptureDlgOptions;
struct SWURemoteSetupRecord;
class ZIDIBenchlinkSource;
class ZIDIMonocleSource;
class ZIDISource;
class ZIDIStuntmanSource;
class ZIDITrekpadSource;

// The variants of the appearance dialog: 0 full, 1 simple for all, 2 simple for one.
using EAppearanceType = int32_t;

// The icon families a pop-up's items can show.
enum EComboIconFamily : int32_t
{
    kComboIconPointProtectors = 0,
    kComboIconWaveforms = 1,
};

// How a data browser's rows are checked; the platform does not use it.
enum EDataBrowserCheckType : int32_t
{
    kDataBrowserCheckNone = 0,
    kDataBrowserCheckDataSets = 1,
    kDataBrowserCheckColumns = 2,
    kDataBrowserCheckColumnsAndDataSets = 3,
};

// The dialog services. The dialog logic reaches its controls only through the operations beginning with
// OS, naming the dialog by its controller and each control by its ID. A control that cannot be found or
// cannot do what is asked is written to the system log and left as it is; nothing reaches the user.
class GDialogs
{
public:
    GDialogs() = delete;

    // -- Modal dialogs. Each loads its layout, sets its controller up on the record and runs it modally;
    // true when it did not end with Cancel (an end by the dialog's own timer counts as OK). A layout that
    // does not load or has no controller yet is traced and answers false, the record unchanged.
    static bool OSDataCollectDialog(GCollectionRecord* pRecord);
    static bool OSSortDataSetDialog(SSortDataSet* pRecord);
    static bool OSTableOptionsDialog(SGUITableDlgOptions* pRecord);
    static bool OSPreferencesDialog(GPreferences* pRecord);
    static bool OSAnalogOutDlg(SAnalogOut* pRecord);
    static bool OSConstantOptsDialog(SGUIConstantDlgOptions* pRecord);
    static bool OSManualColumnDialog(SManualColumnMultiDlgOptions* pRecord);
    static bool OSCalcColumnDialog(SCalcColumnMultiDlgOptions* pRecord);
    static bool OSDataSetOptionsDialog(SDataSetOptions* pRecord);
    static bool OSHelperDataManualFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord);
    static bool OSHelperDataEventMarkerOptionsDialog(SGUIHelperDataEventMarkerDlgOptions* pRecord);
    static bool OSAddNewPage(SAddNewPage* pRecord);
    static bool OSSelectNamesDialog(SSelectNamesOptions* pRecord);
    static bool OSCustomCurveFitDialog(SCustomCurveFit* pRecord);
    static bool OSXOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);
    static bool OSYOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);
    static bool OSMovieOptionsDialog(SGUIQTMovieDlgOptions* pRecord);
    static bool OSDigitalOut(SDigitalOutTrigger* pRecord);
    static bool OSPageOptionsDialog(SPageDlgOptions* pRecord);
    static bool OSDigitalMeterOptionsDialog(SGUIDigitalMeterDlgOptions* pRecord);
    static bool OSFFTHistColumnDialog(SColumnOptions* pRecord);
    static bool OSBenchlinkRemoteSetupDialog(ZIDIBenchlinkSource* pRecord);
    static bool OSMonocleRemoteSetupDialog(ZIDIMonocleSource* pRecord);
    static bool OSStuntmanRemoteSetupDialog(ZIDIStuntmanSource* pRecord);
    static bool OSRemoteRetrieveDialog(SRetrieveRemoteData* pRecord);
    static bool OSFileSettings(SFileSettings* pRecord);
    static bool OSTextAnnotationOptionsDialog(SGUITextAnnotationDlgOptions* pRecord);
    static bool OSPrintOptions(SPrintOptions* pRecord);
    static bool OSThermometerOptionsDialog(SGUIThermometerDlgOptions* pRecord);
    static bool OSGaugeOptionsDialog(SGUIGaugeDlgOptions* pRecord);
    static bool OSSetDistanceLengthDialog(SSetDistance* pRecord);
    static bool OSSetRadiationIntervalDialog(SRadiationInterval* pRecord);
    static bool OSSetTemperatureDialog(STemperature* pRecord);
    static bool OSSetOffsetDialog(SOffset* pRecord);
    static bool OSGraphFFTOptionsDialog(SGUIGraphFFTOptions* pRecord);
    static bool OSCalibrateDropCounterDialog(SDropCalib* pRecord);
    static bool OSEventsWithEntryDialog(SEventEntryOptions* pRecord);
    static bool OSCollectionWarningDialog(SCollectWarning* pRecord);
    static bool OSSensorConflictDialog(SSensorSetupConflict* pRecord);
    // Whether the sensor-conflict dialog's own logic runs in its window, and the modal run of that window.
    static bool OSSensorConflictDialogRunsLogic();
    // The modal result: 1 OK, 0 Cancel, -1001 aborted.
    static long OSRunSensorConflictDialog(GSensorConflictDialog* pDialog);
    static bool OSHelperExamineOptionsDialog(SGUIHelperExamineDlgOptions* pRecord);
    static bool OSHelperDataIntegralOptionsDialog(SGUIHelperDataIntegralDlgOptions* pRecord);
    static bool
    OSHelperGCPeakIntegralSummaryOptionsDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord);
    static bool OSHelperLegendOptionsDialog(SGUIHelperLegendDlgOptions* pRecord);
    static bool OSOvalAndRectOptionsDialog(SGUIOvalAndRectDlgOptions* pRecord);
    static bool OSAnimatedMeterOptsDialog(SGUIAnimatedMeterDlgOptions* pRecord);
    static bool OSAnimatedPointDialog(SGUIAnimatedMeterDlgOptions* pRecord);
    static bool OSHelperDataStatisticsOptionsDialog(SGUIHelperDataStatisticsDlgOptions* pRecord);
    static bool OSTextOptionsDialog(SGUITextDlgOptions* pRecord);
    static bool OSShowPageInfoDialog(cppstring* pRecord);
    static bool OSVAScaleDialog(SVAScale* pRecord);
    static bool OSTIImport(STIImport* pRecord);
    static bool OSTrekpadFileTransportDialog(STrekpadFileTransport* pRecord);
    static bool OSVideoCaptureOptionsDialog(SVideoCaptureDlgOptions* pRecord);
    static bool OSSelectWavelengthsDialog(SSelectWavelengthsDialogOptions* pRecord);
    static bool OSSpectrometerCalibrationDialog(SSpectrometerCalibration* pRecord);
    static bool OSHelperDataInterpCalcOptionsDialog(SGUIHelperDataInterpCalcDlgOptions* pRecord);
    static bool OSHelperPhotoDistanceOptionsDialog(SGUIHelperPhotoDistanceDlgOptions* pRecord);
    static bool OSLaunchGoogleMapsDialog(SLaunchGoogleMaps* pRecord);
    static bool OSStuntmanRetrieveRemoteDataDialog(SStuntmanRetrieveRemoteData* pRecord);
    static bool OSStuntmanLostSignalDialog(ZIDISource* pRecord);
    static bool OSBurnSmartSensorDialog(SBurnSmartSensor* pRecord);
    static bool OSSetDeltaDialog(SSetDelta* pRecord);
    static bool OSCalibrateDialog(SCalibrateOptions* pRecord);
    static bool OSGraphCartesianOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);
    static bool OSGraphHistogramOptionsDialog(SGUIGraphHistogramMultiDlgOptions* pRecord);
    static bool OSGCPeakIntegrationDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord);
    static bool OSPictureOptionsDialog(SGUIQTPictureDlgOptions* pRecord);
    static bool OSSimpleEditDialog(SSimpleEdit* pRecord);
    static bool OSGPSGarminRetrieveRemoteDataDialog(SGPSGarminRetrieveRemoteData* pRecord);
    static bool OSTPTerminal(ZIDITrekpadSource* pRecord);
    static bool OSWURSDialog(SWURemoteSetupRecord* pRecord);
    static bool OSElutorWaitForCollectDialog(SElutorCollect* pRecord);
    // The layout by the flag: the linear fit's or the curve fit's.
    static bool OSHelperDataCurveFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord, bool bLinear);
    // The layout by the type; a type outside 0 to 2 names none.
    static bool OSAppearanceDlg(EAppearanceType eType, SAppearance* pRecord);
    static bool OSEditMathConstants(std::vector<SMathConstant>* pConstants);
    // Edits an existing vector of the display.
    static bool OSAnimatedVectorDialog(SGUIAnimatedMeterDlgOptions* pRecord, unsigned long nIndex);
    static bool OSCurveFitDialog(SCurveFitDialogOptions* pRecord, bool bCurveFit);
    // True for OK and for an end by the dialog's timer (the device went).
    static bool OSWaitForDisconnectDialog(ZIDISource* pSource, const cppstring& sText);
    static bool OSDataServicesDialog();
    static bool OSAccessibilitySettingsDialog(SAccessibilitySettings* pRecord);
    static bool OSAccessibilityTimerDialog(SAccessibilityTimer* pRecord);
    // Not on this platform: traced, false.
    static bool OSEmbossingOptionsDialog(SGUIEmbossingOptions* pRecord);
    // The right-axis dialog edits the axes part of the record only.
    static bool OSDoubleYOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);
    static bool OSExportUserLoginOptionsDialog(SGUIExportUserOptions* pRecord);
    static bool OSRemoteThirdPartyAuthorizationDialog(SGUIRemoteThirdPartyAuthorizationOpts* pRecord);
    // The user's choice is in the record.
    static void OSRemoteDataDetectedDialog(SRemoteDataDetected* pRecord);
    // Only a beep while another dialog is up.
    static void OSAboutDialog();
    static void OSAboutQuorbelDialog();

    // The application-error alert; its second button opens the report. Always true.
    static bool OSAppErrorDialog(const SAppError& error);
    // Whether to save the document: 0 save, 1 don't save, 2 cancel. Neither argument is used.
    static int32_t OSSaveDontCancelDialog(const cppstring& sText, bool bFlag);
    // Opens a file (bIsFile) or an address with the desktop's default application.
    static void OSOpenURL(const cppstring& sURL, bool bIsFile);
    // Runs the colour picker on the colour; false, the colour unchanged, when cancelled.
    static bool OSColorPicker(SColor* pColor);

    // -- The dialog as a whole.
    static void* OSGetWindow(GControlHost* pDialog);
    static void OSSetDialogTitle(GControlHost* pDialog, const cppstring& sTitle);
    static void OSGetDialogTitle(GControlHost* pDialog, cppstring* pTitle);
    static void OSEndDialog(GControlHost* pDialog, bool bOK);
    static void OSEndDialogFromTimer(GControlHost* pDialog, bool bFlag);
    static int32_t OSGetActivePageIndex(GControlHost* pDialog);
    static void OSSetActivePageIndex(GControlHost* pDialog, int32_t nIndex);
    static void OSSetDefaultButton(GControlHost* pDialog, GControlID nID);

    // -- State of a control.
    static void OSEnableControl(GControlHost* pDialog, GControlID nID, bool bEnabled);
    static void OSIsControlEnabled(GControlHost* pDialog, GControlID nID, bool* pEnabled);
    static void OSSetTextControlEditable(GControlHost* pDialog, GControlID nID, bool bEditable);
    static void OSShowControl(GControlHost* pDialog, GControlID nID, bool bShow);
    static void OSSetFocus(GControlHost* pDialog, GControlID nID);
    static void OSGetFocus(GControlHost* pDialog, GControlID nID, bool* pFocused);
    static void OSUpdate(GControlHost* pDialog, GControlID nID);
    static void OSSetControlTooltip(GControlHost* pDialog, GControlID nID, const cppstring& sText);
    static void OSSetControlColor(GControlHost* pDialog, GControlID nID, EColor eColor);

    // -- Text.
    static void OSSetControlText(GControlHost* pDialog, GControlID nID, const cppstring& sText);
    static void OSGetControlText(GControlHost* pDialog, GControlID nID, cppstring* pText);
    static void OSEditGetSelectionIndex(GControlHost* pDialog, GControlID nID, int32_t* pStart,
                                        int32_t* pEnd);
    // An end of -1 stands for the end of the text; a range past the text ends at its end.
    static void OSEditSetSelectionIndex(GControlHost* pDialog, GControlID nID, int32_t nStart, int32_t nEnd);
    static void OSEditReplaceSelection(GControlHost* pDialog, GControlID nID, const cppstring& sText);

    // -- Buttons and check boxes.
    static void OSSetButtonValue(GControlHost* pDialog, GControlID nID, bool bOn);
    static void OSGetButtonValue(GControlHost* pDialog, GControlID nID, bool* pOn);
    static void OSTriStateSetState(GControlHost* pDialog, GControlID nID, bool bKnown, bool bOn);
    static void OSTriStateGetState(GControlHost* pDialog, GControlID nID, bool* pKnown, bool* pOn);
    static void OSTriStateOnClick(GControlHost* pDialog, GControlID nID, bool* pKnown);

    // -- Numbers.
    static void OSSetSliderValue(GControlHost* pDialog, GControlID nID, int32_t nValue);
    static void OSSetNewSliderValue(GControlHost* pDialog, GControlID nID, int32_t nValue);
    static void OSGetSliderValue(GControlHost* pDialog, GControlID nID, int32_t* pValue);
    static void OSGetNewSliderValue(GControlHost* pDialog, GControlID nID, int32_t* pValue);
    static void OSSetStepperRange(GControlHost* pDialog, GControlID nID, int32_t nMin, int32_t nMax);
    static void OSSetStepperValue(GControlHost* pDialog, GControlID nID, int32_t nValue);
    static void OSGetStepperValue(GControlHost* pDialog, GControlID nID, int32_t* pValue);
    static void OSSetScrollPosition(GControlHost* pDialog, GControlID nID, int32_t nPosition);
    static void OSGetScrollPosition(GControlHost* pDialog, GControlID nID, int32_t* pPosition);
    static void OSSetScrollRange(GControlHost* pDialog, GControlID nID, int32_t nMin, int32_t nMax,
                                 int32_t nPage);
    static void OSGetScrollRange(GControlHost* pDialog, GControlID nID, int32_t* pMin, int32_t* pMax,
                                 int32_t* pPage);

    // -- Lists.
    static void OSSetStrings(GControlHost* pDialog, GControlID nID, const std::vector<cppstring>& vTexts,
                             const cppstring& sSelect, int32_t nSelect, bool bSeparatorsAllowed);
    static void OSSetDropDownUnicodeStrings(GControlHost* pDialog, GControlID nID,
                                            const std::vector<cppstring>& vTexts, const cppstring& sSelect,
                                            int32_t nSelect, bool bSeparatorsAllowed);
    static void OSAddStrings(GControlHost* pDialog, GControlID nID, const std::vector<cppstring>& vTexts,
                             const cppstring& sSelect, int32_t nSelect, bool bFlag);
    // An index outside the list selects nothing.
    static void OSSetSelection(GControlHost* pDialog, GControlID nID, int32_t nIndex, bool bFlag);
    static void OSGetSelection(GControlHost* pDialog, GControlID nID, int32_t* pIndex, bool bFlag);
    static void OSSetAllowsMultiSelection(GControlHost* pDialog, GControlID nID, bool bAllowed);
    static void OSGetMultiListSelection(GControlHost* pDialog, GControlID nID, std::vector<int32_t>* pRows);
    static void OSGetMultiSelection(GControlHost* pDialog, GControlID nID, std::vector<int32_t>* pRows);
    static void OSIsSelected(GControlHost* pDialog, GControlID nID, int32_t nRow, bool* pSelected);
    static void OSGetSelectedCount(GControlHost* pDialog, GControlID nID, int32_t* pCount);
    static void OSSetSelected(GControlHost* pDialog, GControlID nID, int32_t nRow, bool bSelected);
    static void OSBuildFloatingMenu(GControlHost* pDialog, const std::vector<cppstring>& vTexts,
                                    int32_t nFirstCommand, int32_t nX, int32_t nY, GControlID nPopupID,
                                    std::vector<int32_t>* pResult, int32_t nFurther);
    static void OSSetComboBoxIconFamily(GControlHost* pDialog, GControlID nID, EComboIconFamily eFamily);

    // -- Colours.
    static void OSSetColors(GControlHost* pDialog, GControlID nID, const std::vector<EColor>& vColors);
    static void OSSetColorButton(GControlHost* pDialog, GControlID nID, const SColor& color);
    static bool OSGetColorButton(GControlHost* pDialog, GControlID nID, SColor* pColor);

    // -- Data browsers.
    static void OSSetDataBrowser(GControlHost* pDialog, GControlID nID, const std::vector<uint64_t>& vIDs,
                                 const std::vector<uint64_t>& vExpanded,
                                 const std::vector<uint64_t>& vChecked, EDataBrowserCheckType eCheckType);
    static void OSSetDataBrowserDataSetIDs(GControlHost* pDialog, GControlID nID,
                                           const std::vector<uint64_t>& vDataSetIDs);
    static bool OSGetDataBrowserCheckedIDs(GControlHost* pDialog, GControlID nID,
                                           std::vector<uint64_t>* pIDs);
    static void OSSetDataBrowserCheckedIDs(GControlHost* pDialog, GControlID nID,
                                           const std::vector<uint64_t>& vIDs);
    static void OSEnableDataBrowser(GControlHost* pDialog, GControlID nID, bool bEnabled);

    // -- Services, and operations without effect here.
    // Pango's font families, sorted; read once per process.
    static void OSGetAllFontNames(std::vector<cppstring>* pNames);
    static void OSSetInsertSymbolStrings(GControlHost* pDialog, GControlID nID,
                                         const std::vector<cppstring>& vTexts, unsigned long nA,
                                         unsigned long nB, unsigned long nC);
    static void OSSetInsertSymbolFont(GControlHost* pDialog, GControlID nID);
    static void OSSetFontButton(GControlHost* pDialog, GControlID nID, bool bNameKnown,
                                const cppstring& sName, bool bSizeKnown, int32_t nSize, bool bBold,
                                bool bItalic, bool bUnderline, bool bBoldKnown, bool bItalicKnown,
                                bool bUnderlineKnown);
    static void OSGetFontButton(GControlHost* pDialog, GControlID nID, bool* pNameKnown, cppstring* pName,
                                bool* pSizeKnown, int32_t* pSize, bool* pBold, bool* pItalic,
                                bool* pUnderline, bool* pBoldKnown, bool* pItalicKnown,
                                bool* pUnderlineKnown);

    // -- Services over the operations above.
    // Fills an insert-symbol pop-up with the display texts of the symbols.
    static void SetInsertSymbolStrings(GControlHost* pDialog, GControlID nPopupID, unsigned long nA,
                                       unsigned long nB, unsigned long nC);
    // Inserts the symbol of the index at the text control's selection; -1 does nothing.
    static void HandleInsertSymbol(GControlHost* pDialog, GControlID nTextID, int32_t nSymbolIndex);
    // Fills a precision pop-up with the texts from "IDSX_AUTOMATIC" (with the automatic entry), "IDSX_0" or,
    // for significant figures, "IDSX_1" up to "IDSX_MAX_PRECISION", and selects the current text; the
    // entries of automatic and 0 become 1 for significant figures. Several objects of different
    // precisions (value not known) show no selection.
    static void SetDecimalPlacesCombo(GControlHost* pDialog, GControlID nPopupID, cppstring sCurrent,
                                      bool bWithAutomatic, bool bValueKnown, bool bDecimalPlaces);
    // Turns the chosen radio button of the group on and every other one off.
    static void HandleRadioGroup(GControlHost* pDialog, const std::vector<GControlID>& vGroup, GControlID nChosen);
    // Replaces the selection and puts the caret behind the inserted text.
    static void EditReplaceSelection(GControlHost* pDialog, GControlID nID, const cppstring& sText);
    // Cuts the field back to its first acceptable part while typed; true when the field was changed.
    static bool ValidateNumericFormatOnTheFly(GControlHost* pDialog, GControlID nID,
                                              EValidateNumericType eType, cppstring* pAccepted,
                                              bool bExponentAllowed, bool bNegativeAllowed);
    // The position of the first character a number field may not hold at that place, or -1.
    static int32_t ValidateNumericText(const cppstring& sText, bool bExponentAllowed);
    // The same, a leading minus sign allowed.
    static int32_t ValidateNumericTextWithNegatives(const cppstring& sText, bool bExponentAllowed);
    // Takes the first offending character out of the field, the caret where it stood; true when it did.
    static bool ValidateControlNumericText(GControlHost* pDialog, GControlID nID, const cppstring& sText,
                                           cppstring* pText, bool bExponentAllowed, bool bNegativeAllowed);
    // The field's text as a whole number.
    static int64_t GetDigitsNumber(GControlHost* pDialog, GControlID nID);
    // The selected index; none reads as all bits set.
    static void OSGetSelection(GControlHost* pDialog, GControlID nID, unsigned long* pIndex, bool bFlag);

    // -- Colour pop-ups, each paired with a colour button. Layouts: custom then the 47 standard colours;
    // with transparent first; or the tick colours (which win).
    static void SetColorCombo(GControlHost* pDialog, GControlID nPopupID, bool bWithTransparent,
                              bool bTickColors);
    // Selects the standard colour equal to the colour, else the custom entry.
    static void SetMatchingComboColor(GControlHost* pDialog, GControlID nPopupID, const SColor& color,
                                      bool bWithTransparent, bool bTickColors);
    static void OnColorCombo(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID,
                             bool bWithTransparent, bool bTickColors);
    static void OnColorButton(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID,
                              bool bWithTransparent, bool bTickColors);
    // The button's colour; the transparent flag comes from the pop-up's first entry being chosen.
    static bool GetColor(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID, SColor* pColor,
                         bool* pTransparent = nullptr);
    // Fills a pop-up with the resource strings of the indices first to end, end excluded.
    static void SetStrings(GControlHost* pDialog, GControlID nPopupID, uint64_t nFirstIndex,
                           uint64_t nEndIndex, const cppstring& sSelect, int32_t nSelect,
                           bool bSeparatorsAllowed);

    // -- Math constants of the current document.
    // Appends one text per constant; the index in the list of the last constant of the name, or -1.
    static int64_t GetMathConstantStrings(std::vector<cppstring>* pTexts, const cppstring& sName);
    // The constant of the record's name shows the record's values; its place in the document, or -1.
    static int64_t GetMathConstantStrings(std::vector<cppstring>* pTexts, const SMathConstant& constant);
    // Runs the constants editor, then refills the pop-up (with its edit entry last) and the value field.
    static void BrowseConstants(GControlHost* pDialog, GControlID nPopupID, GControlID nValueID,
                                const cppstring& sCurrentName);

    // The text as a real number, an unfinished exponent dropped; NaN when it is no number or not finite.
    static double GetInterpretedRealNumber(const cppstring& sText, bool bExponentAllowed,
                                           bool bNegativeAllowed);
    static double GetInterpretedRealNumber(GControlHost* pDialog, GControlID nID, bool bExponentAllowed,
                                           bool bNegativeAllowed);

    // The tab shown when an edit of existing columns last ended with OK, for the rest of the run.
    static uint32_t gnCalcColumnOptionsInitialPage;
    static uint32_t gnManualColumnOptionsInitialPage;
};
