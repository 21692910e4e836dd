/*
 * Forwards the dialog calls of GDialogs to the object that GModalDialogHost::Get() returns. Each
 * function makes a single host call with its arguments unchanged and in the same order, and hands
 * back the host's result, if it has one, as it came. Records travel as plain pointers, so the host
 * works on the caller's own object, and a null pointer would reach it too. Nothing is stored here
 * between calls, so a new dialog needs just its function here and a matching one on the host.
 */
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GModalDialogHost.h"

// The modal dialogs are the shell's: each goes to the dialog host set at start-up.

bool GDialogs::OSDataCollectDialog(GCollectionRecord* pRecord)
{
    // The record belongs to the caller and has to live until the call returns; nothing here copies
    // it or keeps the pointer.
    return GModalDialogHost::Get().DataCollectDialog(pRecord);
}

bool GDialogs::OSSortDataSetDialog(SSortDataSet* pRecord)
{
    return GModalDialogHost::Get().SortDataSetDialog(pRecord);
}

bool GDialogs::OSTableOptionsDialog(SGUITableDlgOptions* pRecord)
{
    return GModalDialogHost::Get().TableOptionsDialog(pRecord);
}

bool GDialogs::OSPreferencesDialog(GPreferences* pRecord)
{
    return GModalDialogHost::Get().PreferencesDialog(pRecord);
}

bool GDialogs::OSAnalogOutDlg(SAnalogOut* pRecord)
{
    return GModalDialogHost::Get().AnalogOutDlg(pRecord);
}

bool GDialogs::OSConstantOptsDialog(SGUIConstantDlgOptions* pRecord)
{
    return GModalDialogHost::Get().ConstantOptsDialog(pRecord);
}

bool GDialogs::OSManualColumnDialog(SManualColumnMultiDlgOptions* pRecord)
{
    return GModalDialogHost::Get().ManualColumnDialog(pRecord);
}

bool GDialogs::OSCalcColumnDialog(SCalcColumnMultiDlgOptions* pRecord)
{
    return GModalDialogHost::Get().CalcColumnDialog(pRecord);
}

bool GDialogs::OSDataSetOptionsDialog(SDataSetOptions* pRecord)
{
    return GModalDialogHost::Get().DataSetOptionsDialog(pRecord);
}

// Shares its record type with OSHelperDataCurveFitOptionsDialog, which also takes a bLinear flag.
// A change to that record has to suit both dialogs.
bool GDialogs::OSHelperDataManualFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperDataManualFitOptionsDialog(pRecord);
}

bool GDialogs::OSHelperDataEventMarkerOptionsDialog(SGUIHelperDataEventMarkerDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperDataEventMarkerOptionsDialog(pRecord);
}

bool GDialogs::OSAddNewPage(SAddNewPage* pRecord)
{
    return GModalDialogHost::Get().AddNewPage(pRecord);
}

bool GDialogs::OSCustomCurveFitDialog(SCustomCurveFit* pRecord)
{
    return GModalDialogHost::Get().CustomCurveFitDialog(pRecord);
}

// The X, Y, double-Y and cartesian graph dialogs take the same record type, so the type does not
// show which dialog is meant; the function called decides that.
bool GDialogs::OSXOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    return GModalDialogHost::Get().XOptionsDialog(pRecord);
}

// Differs from OSXOptionsDialog only in the host method it calls. Mixing up the two would still
// compile.
bool GDialogs::OSYOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    return GModalDialogHost::Get().YOptionsDialog(pRecord);
}

bool GDialogs::OSMovieOptionsDialog(SGUIQTMovieDlgOptions* pRecord)
{
    return GModalDialogHost::Get().MovieOptionsDialog(pRecord);
}

bool GDialogs::OSDigitalOut(SDigitalOutTrigger* pRecord)
{
    return GModalDialogHost::Get().DigitalOut(pRecord);
}

bool GDialogs::OSPageOptionsDialog(SPageDlgOptions* pRecord)
{
    return GModalDialogHost::Get().PageOptionsDialog(pRecord);
}

bool GDialogs::OSDigitalMeterOptionsDialog(SGUIDigitalMeterDlgOptions* pRecord)
{
    return GModalDialogHost::Get().DigitalMeterOptionsDialog(pRecord);
}

bool GDialogs::OSFFTHistColumnDialog(SColumnOptions* pRecord)
{
    return GModalDialogHost::Get().FFTHistColumnDialog(pRecord);
}

// This and the next two setup dialogs receive the source object itself, each with its own source
// class, instead of an options record. Whatever the host changes is changed in the caller's live
// source.
bool GDialogs::OSBenchlinkRemoteSetupDialog(ZIDIBenchlinkSource* pRecord)
{
    return GModalDialogHost::Get().BenchlinkRemoteSetupDialog(pRecord);
}

bool GDialogs::OSMonocleRemoteSetupDialog(ZIDIMonocleSource* pRecord)
{
    return GModalDialogHost::Get().MonocleRemoteSetupDialog(pRecord);
}

bool GDialogs::OSStuntmanRemoteSetupDialog(ZIDIStuntmanSource* pRecord)
{
    return GModalDialogHost::Get().StuntmanRemoteSetupDialog(pRecord);
}

bool GDialogs::OSRemoteRetrieveDialog(SRetrieveRemoteData* pRecord)
{
    return GModalDialogHost::Get().RemoteRetrieveDialog(pRecord);
}

bool GDialogs::OSFileSettings(SFileSettings* pRecord)
{
    return GModalDialogHost::Get().FileSettings(pRecord);
}

bool GDialogs::OSTextAnnotationOptionsDialog(SGUITextAnnotationDlgOptions* pRecord)
{
    return GModalDialogHost::Get().TextAnnotationOptionsDialog(pRecord);
}

bool GDialogs::OSPrintOptions(SPrintOptions* pRecord)
{
    return GModalDialogHost::Get().PrintOptions(pRecord);
}

bool GDialogs::OSThermometerOptionsDialog(SGUIThermometerDlgOptions* pRecord)
{
    return GModalDialogHost::Get().ThermometerOptionsDialog(pRecord);
}

bool GDialogs::OSGaugeOptionsDialog(SGUIGaugeDlgOptions* pRecord)
{
    return GModalDialogHost::Get().GaugeOptionsDialog(pRecord);
}

bool GDialogs::OSSetDistanceLengthDialog(SSetDistance* pRecord)
{
    return GModalDialogHost::Get().SetDistanceLengthDialog(pRecord);
}

bool GDialogs::OSSetRadiationIntervalDialog(SRadiationInterval* pRecord)
{
    return GModalDialogHost::Get().SetRadiationIntervalDialog(pRecord);
}

bool GDialogs::OSSetTemperatureDialog(STemperature* pRecord)
{
    return GModalDialogHost::Get().SetTemperatureDialog(pRecord);
}

bool GDialogs::OSSetOffsetDialog(SOffset* pRecord)
{
    return GModalDialogHost::Get().SetOffsetDialog(pRecord);
}

bool GDialogs::OSGraphFFTOptionsDialog(SGUIGraphFFTOptions* pRecord)
{
    return GModalDialogHost::Get().GraphFFTOptionsDialog(pRecord);
}

bool GDialogs::OSCalibrateDropCounterDialog(SDropCalib* pRecord)
{
    return GModalDialogHost::Get().CalibrateDropCounterDialog(pRecord);
}

bool GDialogs::OSEventsWithEntryDialog(SEventEntryOptions* pRecord)
{
    return GModalDialogHost::Get().EventsWithEntryDialog(pRecord);
}

bool GDialogs::OSCollectionWarningDialog(SCollectWarning* pRecord)
{
    return GModalDialogHost::Get().CollectionWarningDialog(pRecord);
}

// Passes the plain conflict record, while OSRunSensorConflictDialog passes a dialog object and
// returns a long. The two are separate host methods, so a change to one does not reach the other.
bool GDialogs::OSSensorConflictDialog(SSensorSetupConflict* pRecord)
{
    return GModalDialogHost::Get().SensorConflictDialog(pRecord);
}

// Takes no argument, so the answer comes from the host alone. It may differ from one host to
// another, and callers have to ask for it instead of assuming it.
bool GDialogs::OSSensorConflictDialogRunsLogic()
{
    return GModalDialogHost::Get().SensorConflictDialogRunsLogic();
}

// The host's long is returned unconverted. A caller that tests it as true or false treats every
// non-zero result alike.
long GDialogs::OSRunSensorConflictDialog(GSensorConflictDialog* pDialog)
{
    return GModalDialogHost::Get().RunSensorConflictDialog(pDialog);
}

bool GDialogs::OSHelperExamineOptionsDialog(SGUIHelperExamineDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperExamineOptionsDialog(pRecord);
}

bool GDialogs::OSHelperDataIntegralOptionsDialog(SGUIHelperDataIntegralDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperDataIntegralOptionsDialog(pRecord);
}

// OSGCPeakIntegrationDialog takes the same record type but goes to another host method, so keep
// both in mind when the record changes.
bool GDialogs::OSHelperGCPeakIntegralSummaryOptionsDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperGCPeakIntegralSummaryOptionsDialog(pRecord);
}

bool GDialogs::OSHelperLegendOptionsDialog(SGUIHelperLegendDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperLegendOptionsDialog(pRecord);
}

bool GDialogs::OSOvalAndRectOptionsDialog(SGUIOvalAndRectDlgOptions* pRecord)
{
    return GModalDialogHost::Get().OvalAndRectOptionsDialog(pRecord);
}

bool GDialogs::OSAnimatedMeterOptsDialog(SGUIAnimatedMeterDlgOptions* pRecord)
{
    return GModalDialogHost::Get().AnimatedMeterOptsDialog(pRecord);
}

// The animated meter, point and vector dialogs share this record type, so a change to it touches
// three host methods.
bool GDialogs::OSAnimatedPointDialog(SGUIAnimatedMeterDlgOptions* pRecord)
{
    return GModalDialogHost::Get().AnimatedPointDialog(pRecord);
}

bool GDialogs::OSHelperDataStatisticsOptionsDialog(SGUIHelperDataStatisticsDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperDataStatisticsOptionsDialog(pRecord);
}

bool GDialogs::OSTextOptionsDialog(SGUITextDlgOptions* pRecord)
{
    return GModalDialogHost::Get().TextOptionsDialog(pRecord);
}

// Takes a string instead of a record, but by non-const pointer: the host can write to it, so pass
// a string that is allowed to change.
bool GDialogs::OSShowPageInfoDialog(cppstring* pRecord)
{
    return GModalDialogHost::Get().ShowPageInfoDialog(pRecord);
}

bool GDialogs::OSVAScaleDialog(SVAScale* pRecord)
{
    return GModalDialogHost::Get().VAScaleDialog(pRecord);
}

bool GDialogs::OSTIImport(STIImport* pRecord)
{
    return GModalDialogHost::Get().TIImport(pRecord);
}

bool GDialogs::OSTrekpadFileTransportDialog(STrekpadFileTransport* pRecord)
{
    return GModalDialogHost::Get().TrekpadFileTransportDialog(pRecord);
}

bool GDialogs::OSVideoCaptureOptionsDialog(SVideoCaptureDlgOptions* pRecord)
{
    return GModalDialogHost::Get().VideoCaptureOptionsDialog(pRecord);
}

bool GDialogs::OSSelectWavelengthsDialog(SSelectWavelengthsDialogOptions* pRecord)
{
    return GModalDialogHost::Get().SelectWavelengthsDialog(pRecord);
}

bool GDialogs::OSSpectrometerCalibrationDialog(SSpectrometerCalibration* pRecord)
{
    return GModalDialogHost::Get().SpectrometerCalibrationDialog(pRecord);
}

bool GDialogs::OSHelperDataInterpCalcOptionsDialog(SGUIHelperDataInterpCalcDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperDataInterpCalcOptionsDialog(pRecord);
}

bool GDialogs::OSHelperPhotoDistanceOptionsDialog(SGUIHelperPhotoDistanceDlgOptions* pRecord)
{
    return GModalDialogHost::Get().HelperPhotoDistanceOptionsDialog(pRecord);
}

bool GDialogs::OSLaunchGoogleMapsDialog(SLaunchGoogleMaps* pRecord)
{
    return GModalDialogHost::Get().LaunchGoogleMapsDialog(pRecord);
}

bool GDialogs::OSStuntmanRetrieveRemoteDataDialog(SStuntmanRetrieveRemoteData* pRecord)
{
    return GModalDialogHost::Get().StuntmanRetrieveRemoteDataDialog(pRecord);
}

// Takes a ZIDISource, as OSWaitForDisconnectDialog does, and not the ZIDIStuntmanSource of the
// setup dialog. The host method sees no more than that type unless it casts.
bool GDialogs::OSStuntmanLostSignalDialog(ZIDISource* pRecord)
{
    return GModalDialogHost::Get().StuntmanLostSignalDialog(pRecord);
}

bool GDialogs::OSBurnSmartSensorDialog(SBurnSmartSensor* pRecord)
{
    return GModalDialogHost::Get().BurnSmartSensorDialog(pRecord);
}

bool GDialogs::OSSetDeltaDialog(SSetDelta* pRecord)
{
    return GModalDialogHost::Get().SetDeltaDialog(pRecord);
}

bool GDialogs::OSCalibrateDialog(SCalibrateOptions* pRecord)
{
    return GModalDialogHost::Get().CalibrateDialog(pRecord);
}

bool GDialogs::OSGraphCartesianOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    return GModalDialogHost::Get().GraphCartesianOptionsDialog(pRecord);
}

bool GDialogs::OSGraphHistogramOptionsDialog(SGUIGraphHistogramMultiDlgOptions* pRecord)
{
    return GModalDialogHost::Get().GraphHistogramOptionsDialog(pRecord);
}

bool GDialogs::OSGCPeakIntegrationDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
{
    return GModalDialogHost::Get().GCPeakIntegrationDialog(pRecord);
}

bool GDialogs::OSPictureOptionsDialog(SGUIQTPictureDlgOptions* pRecord)
{
    return GModalDialogHost::Get().PictureOptionsDialog(pRecord);
}

bool GDialogs::OSSimpleEditDialog(SSimpleEdit* pRecord)
{
    return GModalDialogHost::Get().SimpleEditDialog(pRecord);
}

bool GDialogs::OSGPSGarminRetrieveRemoteDataDialog(SGPSGarminRetrieveRemoteData* pRecord)
{
    return GModalDialogHost::Get().GPSGarminRetrieveRemoteDataDialog(pRecord);
}

// Here too the source object itself is handed over, as in the remote setup dialogs, so it has to
// stay alive until the call returns.
bool GDialogs::OSTPTerminal(ZIDITrekpadSource* pRecord)
{
    return GModalDialogHost::Get().TPTerminal(pRecord);
}

bool GDialogs::OSWURSDialog(SWURemoteSetupRecord* pRecord)
{
    return GModalDialogHost::Get().WURSDialog(pRecord);
}

bool GDialogs::OSElutorWaitForCollectDialog(SElutorCollect* pRecord)
{
    return GModalDialogHost::Get().ElutorWaitForCollectDialog(pRecord);
}

// The flag travels beside the record, not in it. A caller that keeps the record to open the dialog
// again has to keep bLinear as well.
bool GDialogs::OSHelperDataCurveFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord, bool bLinear)
{
    return GModalDialogHost::Get().HelperDataCurveFitOptionsDialog(pRecord, bLinear);
}

// The type comes first here, while the other dialogs with a record and an extra argument put the
// record first.
bool GDialogs::OSAppearanceDlg(EAppearanceType eType, SAppearance* pRecord)
{
    return GModalDialogHost::Get().AppearanceDlg(eType, pRecord);
}

// BrowseConstants passes a copy of the document's constants and stores the whole vector back after
// a true result. On true the vector therefore has to hold the complete new list, not just the
// changed constants; on false whatever it holds is dropped.
bool GDialogs::OSEditMathConstants(std::vector<SMathConstant>* pConstants)
{
    return GModalDialogHost::Get().EditMathConstants(pConstants);
}

// nIndex is passed on without a range check, so the caller has to supply one that suits the
// record.
bool GDialogs::OSAnimatedVectorDialog(SGUIAnimatedMeterDlgOptions* pRecord, unsigned long nIndex)
{
    return GModalDialogHost::Get().AnimatedVectorDialog(pRecord, nIndex);
}

// The record type differs from that of the helper curve-fit dialogs, in spite of the similar
// names, so a change to one record does not carry over to the other.
bool GDialogs::OSCurveFitDialog(SCurveFitDialogOptions* pRecord, bool bCurveFit)
{
    return GModalDialogHost::Get().CurveFitDialog(pRecord, bCurveFit);
}

// sText is the caller's string by reference. A temporary will do, since it lives until the whole
// call expression has ended.
bool GDialogs::OSWaitForDisconnectDialog(ZIDISource* pSource, const cppstring& sText)
{
    return GModalDialogHost::Get().WaitForDisconnectDialog(pSource, sText);
}

// With no record to fill, the bool is all that comes back through this call.
bool GDialogs::OSDataServicesDialog()
{
    return GModalDialogHost::Get().DataServicesDialog();
}

bool GDialogs::OSAccessibilitySettingsDialog(SAccessibilitySettings* pRecord)
{
    return GModalDialogHost::Get().AccessibilitySettingsDialog(pRecord);
}

bool GDialogs::OSAccessibilityTimerDialog(SAccessibilityTimer* pRecord)
{
    return GModalDialogHost::Get().AccessibilityTimerDialog(pRecord);
}

bool GDialogs::OSEmbossingOptionsDialog(SGUIEmbossingOptions* pRecord)
{
    return GModalDialogHost::Get().EmbossingOptionsDialog(pRecord);
}

// Uses the same record type as the X and Y dialogs, so a field added for one of them is also
// present in what the others receive.
bool GDialogs::OSDoubleYOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    return GModalDialogHost::Get().DoubleYOptionsDialog(pRecord);
}

bool GDialogs::OSExportUserLoginOptionsDialog(SGUIExportUserOptions* pRecord)
{
    return GModalDialogHost::Get().ExportUserLoginOptionsDialog(pRecord);
}

bool GDialogs::OSRemoteThirdPartyAuthorizationDialog(SGUIRemoteThirdPartyAuthorizationOpts* pRecord)
{
    return GModalDialogHost::Get().RemoteThirdPartyAuthorizationDialog(pRecord);
}

// No result comes back, unlike the record dialogs above. A caller that wants to know the outcome
// can look only at the record after the call.
void GDialogs::OSRemoteDataDetectedDialog(SRemoteDataDetected* pRecord)
{
    GModalDialogHost::Get().RemoteDataDetectedDialog(pRecord);
}

// Neither an argument nor a result, so the caller learns nothing about how the dialog ended.
void GDialogs::OSAboutDialog()
{
    GModalDialogHost::Get().AboutDialog();
}

void GDialogs::OSAboutQuorbelDialog()
{
    GModalDialogHost::Get().AboutQuorbelDialog();
}

// Returns an int32_t instead of a bool, so compare it with the host's values. Tested as true or
// false, every non-zero answer would look the same.
int32_t GDialogs::OSSaveDontCancelDialog(const cppstring& sText, bool bFlag)
{
    return GModalDialogHost::Get().SaveDontCancelDialog(sText, bFlag);
}

// The record is passed without a copy, so a false result alone does not show that it is unchanged.
// Callers that need the old values have to keep a copy, as BrowseConstants does by handing in one
// of its own.
bool GDialogs::OSSelectNamesDialog(SSelectNamesOptions* pRecord)
{
    return GModalDialogHost::Get().SelectNamesDialog(pRecord);
}
