/*
 * Gives the rest of the program one object through which it can open a modal dialog while knowing
 * only the GModalDialogHost interface. A caller usually fills a record, passes a plain pointer to
 * it and finds the edited values in that same record afterwards, so the record has to stay alive
 * for the whole call. Several methods share a record type, which means that the method called, and
 * not the type of the record, decides which dialog is meant. A few calls differ in shape: they
 * take live objects or text, add a selector beside the record, or return something other than
 * bool.
 */
#pragma once

#include "Dialogs/Framework/GModalDialogHost.h"

// The modal dialogs in their windows: each request goes to the scripted responder when one is set and
// otherwise to the registered controller of the dialog's layout.
class MCModalDialogs final : public GModalDialogHost
{
public:
    // Hands out a reference, so callers neither own nor delete the object.
    static MCModalDialogs& Instance();

    // Like the methods below, this overrides a virtual of GModalDialogHost: a changed parameter
    // list must be changed there as well, or override stops the build.
    bool DataCollectDialog(GCollectionRecord* pRecord) override;
    bool SortDataSetDialog(SSortDataSet* pRecord) override;
    bool TableOptionsDialog(SGUITableDlgOptions* pRecord) override;
    // Takes the preferences object itself and not a copy of its values, so an edit made through
    // the pointer reaches the object the caller holds.
    bool PreferencesDialog(GPreferences* pRecord) override;
    bool AnalogOutDlg(SAnalogOut* pRecord) override;
    bool ConstantOptsDialog(SGUIConstantDlgOptions* pRecord) override;
    bool ManualColumnDialog(SManualColumnMultiDlgOptions* pRecord) override;
    bool CalcColumnDialog(SCalcColumnMultiDlgOptions* pRecord) override;
    bool DataSetOptionsDialog(SDataSetOptions* pRecord) override;
    bool HelperDataManualFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord) override;
    bool HelperDataEventMarkerOptionsDialog(SGUIHelperDataEventMarkerDlgOptions* pRecord) override;
    bool AddNewPage(SAddNewPage* pRecord) override;
    bool CustomCurveFitDialog(SCustomCurveFit* pRecord) override;
    // Shares its record type with YOptionsDialog, DoubleYOptionsDialog and
    // GraphCartesianOptionsDialog; calling the wrong one of the four still compiles.
    bool XOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord) override;
    bool YOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord) override;
    bool MovieOptionsDialog(SGUIQTMovieDlgOptions* pRecord) override;
    bool DigitalOut(SDigitalOutTrigger* pRecord) override;
    bool PageOptionsDialog(SPageDlgOptions* pRecord) override;
    bool DigitalMeterOptionsDialog(SGUIDigitalMeterDlgOptions* pRecord) override;
    bool FFTHistColumnDialog(SColumnOptions* pRecord) override;
    bool BenchlinkRemoteSetupDialog(ZIDIBenchlinkSource* pRecord) override;
    // Receives the source object in place of an options record, as the other remote setup dialogs
    // for sources do, so the logic works on the source directly.
    bool MonocleRemoteSetupDialog(ZIDIMonocleSource* pRecord) override;
    bool StuntmanRemoteSetupDialog(ZIDIStuntmanSource* pRecord) override;
    bool RemoteRetrieveDialog(SRetrieveRemoteData* pRecord) override;
    bool FileSettings(SFileSettings* pRecord) override;
    bool TextAnnotationOptionsDialog(SGUITextAnnotationDlgOptions* pRecord) override;
    // The record stays the caller's: MCPrintOptionsDlg deletes its options only when its
    // delete-on-close flag is set, and that flag starts out false.
    bool PrintOptions(SPrintOptions* pRecord) override;
    bool ThermometerOptionsDialog(SGUIThermometerDlgOptions* pRecord) override;
    bool GaugeOptionsDialog(SGUIGaugeDlgOptions* pRecord) override;
    bool SetDistanceLengthDialog(SSetDistance* pRecord) override;
    bool SetRadiationIntervalDialog(SRadiationInterval* pRecord) override;
    bool SetTemperatureDialog(STemperature* pRecord) override;
    bool SetOffsetDialog(SOffset* pRecord) override;
    bool GraphFFTOptionsDialog(SGUIGraphFFTOptions* pRecord) override;
    bool CalibrateDropCounterDialog(SDropCalib* pRecord) override;
    bool EventsWithEntryDialog(SEventEntryOptions* pRecord) override;
    bool CollectionWarningDialog(SCollectWarning* pRecord) override;
    bool SensorConflictDialog(SSensorSetupConflict* pRecord) override;
    // Takes no record and shows nothing by its signature; it answers a question about how the
    // sensor conflict dialog is run, next to the call that runs one.
    bool SensorConflictDialogRunsLogic() override;
    // Unlike its neighbours this takes a dialog object that the caller has already built, and it
    // returns a long, so the result should not be squeezed into a bool.
    long RunSensorConflictDialog(GSensorConflictDialog* pDialog) override;
    bool HelperExamineOptionsDialog(SGUIHelperExamineDlgOptions* pRecord) override;
    bool HelperDataIntegralOptionsDialog(SGUIHelperDataIntegralDlgOptions* pRecord) override;
    bool
    HelperGCPeakIntegralSummaryOptionsDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord) override;
    bool HelperLegendOptionsDialog(SGUIHelperLegendDlgOptions* pRecord) override;
    bool OvalAndRectOptionsDialog(SGUIOvalAndRectDlgOptions* pRecord) override;
    bool AnimatedMeterOptsDialog(SGUIAnimatedMeterDlgOptions* pRecord) override;
    bool AnimatedPointDialog(SGUIAnimatedMeterDlgOptions* pRecord) override;
    bool HelperDataStatisticsOptionsDialog(SGUIHelperDataStatisticsDlgOptions* pRecord) override;
    bool TextOptionsDialog(SGUITextDlgOptions* pRecord) override;
    // The record is a bare cppstring. MCPageShowInfoDlg casts the untyped record of its request
    // back to exactly this type, so the two must change together.
    bool ShowPageInfoDialog(cppstring* pRecord) override;
    bool VAScaleDialog(SVAScale* pRecord) override;
    bool TIImport(STIImport* pRecord) override;
    bool TrekpadFileTransportDialog(STrekpadFileTransport* pRecord) override;
    bool VideoCaptureOptionsDialog(SVideoCaptureDlgOptions* pRecord) override;
    bool SelectWavelengthsDialog(SSelectWavelengthsDialogOptions* pRecord) override;
    bool SpectrometerCalibrationDialog(SSpectrometerCalibration* pRecord) override;
    bool HelperDataInterpCalcOptionsDialog(SGUIHelperDataInterpCalcDlgOptions* pRecord) override;
    bool HelperPhotoDistanceOptionsDialog(SGUIHelperPhotoDistanceDlgOptions* pRecord) override;
    bool LaunchGoogleMapsDialog(SLaunchGoogleMaps* pRecord) override;
    bool StuntmanRetrieveRemoteDataDialog(SStuntmanRetrieveRemoteData* pRecord) override;
    bool StuntmanLostSignalDialog(ZIDISource* pRecord) override;
    bool BurnSmartSensorDialog(SBurnSmartSensor* pRecord) override;
    bool SetDeltaDialog(SSetDelta* pRecord) override;
    bool CalibrateDialog(SCalibrateOptions* pRecord) override;
    bool GraphCartesianOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord) override;
    bool GraphHistogramOptionsDialog(SGUIGraphHistogramMultiDlgOptions* pRecord) override;
    bool GCPeakIntegrationDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord) override;
    bool PictureOptionsDialog(SGUIQTPictureDlgOptions* pRecord) override;
    bool SimpleEditDialog(SSimpleEdit* pRecord) override;
    bool GPSGarminRetrieveRemoteDataDialog(SGPSGarminRetrieveRemoteData* pRecord) override;
    bool TPTerminal(ZIDITrekpadSource* pRecord) override;
    bool WURSDialog(SWURemoteSetupRecord* pRecord) override;
    bool ElutorWaitForCollectDialog(SElutorCollect* pRecord) override;
    // Uses the same record type as HelperDataManualFitOptionsDialog; bLinear travels beside the
    // record because it is an argument of this call only.
    bool HelperDataCurveFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord, bool bLinear) override;
    bool AppearanceDlg(EAppearanceType eType, SAppearance* pRecord) override;
    // Takes the whole vector by pointer, so entries can be added or removed as well as edited;
    // pointers and iterators into it should not be kept across the call.
    bool EditMathConstants(std::vector<SMathConstant>* pConstants) override;
    // Shares its record with the animated meter and point dialogs, and adds nIndex to say which
    // item is meant.
    bool AnimatedVectorDialog(SGUIAnimatedMeterDlgOptions* pRecord, unsigned long nIndex) override;
    bool CurveFitDialog(SCurveFitDialogOptions* pRecord, bool bCurveFit) override;
    bool WaitForDisconnectDialog(ZIDISource* pSource, const cppstring& sText) override;
    bool DataServicesDialog() override;
    bool AccessibilitySettingsDialog(SAccessibilitySettings* pRecord) override;
    bool AccessibilityTimerDialog(SAccessibilityTimer* pRecord) override;
    bool EmbossingOptionsDialog(SGUIEmbossingOptions* pRecord) override;
    bool DoubleYOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord) override;
    bool ExportUserLoginOptionsDialog(SGUIExportUserOptions* pRecord) override;
    bool RemoteThirdPartyAuthorizationDialog(SGUIRemoteThirdPartyAuthorizationOpts* pRecord) override;
    // Returns nothing because the answer is left in the record: 0 for Yes, 1 for No and 2 for
    // Cancel, so the caller must read it from there.
    void RemoteDataDetectedDialog(SRemoteDataDetected* pRecord) override;
    void AboutDialog() override;
    void AboutQuorbelDialog() override;
    // Returns an integer because the outcome can have more than two values; testing it as a bool
    // would merge some of them.
    int32_t SaveDontCancelDialog(const cppstring& sText, bool bFlag) override;
    // The record also influences the layout: MCSelectNamesDlg::NibNameFor picks the one-name
    // layout when m_bSingleSelection is set, so that field must be filled before the call.
    bool SelectNamesDialog(SSelectNamesOptions* pRecord) override;

    bool CenterOfMassSettingsDialog(SCenterOfMassSettings* pRecord) override;
    // Shares ownership of the interface through the shared_ptr, so the object stays alive while
    // the dialog holds its copy.
    void ZWEApHCalibrationDialog(std::shared_ptr<Lumo::HWInterface> pInterface) override;
};
