/*
 * Declares the replaceable interface through which modal dialogs are requested: callers go through
 * Get and call a virtual method, which runs either the host passed to Set or the tracing default.
 * A host derives from the class and overrides the dialogs it can show. None of the methods is
 * pure, so the class can be instantiated itself, and a dialog that a host does not override still
 * gets the default answer. A new dialog therefore needs a declaration here and a default body in
 * the source file.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GDialogs.h"

#include <cstdint>
#include <memory>
#include <vector>

// A forward declaration is enough, because the record is only passed by pointer. A host that reads
// its fields has to include the full definition itself.
struct SCenterOfMassSettings;
namespace Lumo
{
// The incomplete type is sufficient even for a std::shared_ptr parameter passed by value, since
// the deleter is fixed when the pointer is first created. This keeps the hardware headers out of
// every file that includes this one.
class HWInterface;
}

// The modal dialogs, shown by the shell. The dialog framework asks for each by name and record; the shell
// sets its host at start-up. Until then (and in tests of the floors below the shell) the default traces the
// dialog's name and answers as a layout that does not load: false, the record unchanged.
class GModalDialogHost
{
public:
    // Virtual, so that a derived host can be destroyed through a pointer to this class. Set does
    // not take ownership, so whoever created the host also destroys it.
    virtual ~GModalDialogHost();

    // The host set, or the default.
    static GModalDialogHost& Get();
    // Null puts the default back.
    static void Set(GModalDialogHost* pHost);
    // Reaches the tracing host even while another one is set, and does not change which host Get
    // returns.
    static GModalDialogHost& Default();

    // -- The modal dialogs of GDialogs, same arguments and answers.
    virtual bool DataCollectDialog(GCollectionRecord* pRecord);
    // An override has to repeat the signature exactly. Marking it override in the derived host
    // lets the compiler catch a mismatch; without that, a changed parameter type would declare a
    // separate method and calls through Get would quietly run the default.
    virtual bool SortDataSetDialog(SSortDataSet* pRecord);
    virtual bool TableOptionsDialog(SGUITableDlgOptions* pRecord);
    virtual bool PreferencesDialog(GPreferences* pRecord);
    virtual bool AnalogOutDlg(SAnalogOut* pRecord);
    virtual bool ConstantOptsDialog(SGUIConstantDlgOptions* pRecord);
    virtual bool ManualColumnDialog(SManualColumnMultiDlgOptions* pRecord);
    virtual bool CalcColumnDialog(SCalcColumnMultiDlgOptions* pRecord);
    virtual bool DataSetOptionsDialog(SDataSetOptions* pRecord);
    // Shares its record type with HelperDataCurveFitOptionsDialog, which adds a flag; the two are
    // separate virtual methods, and overriding one leaves the other at its default.
    virtual bool HelperDataManualFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord);
    virtual bool HelperDataEventMarkerOptionsDialog(SGUIHelperDataEventMarkerDlgOptions* pRecord);
    virtual bool AddNewPage(SAddNewPage* pRecord);
    virtual bool CustomCurveFitDialog(SCustomCurveFit* pRecord);
    virtual bool XOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);
    virtual bool YOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);
    virtual bool MovieOptionsDialog(SGUIQTMovieDlgOptions* pRecord);
    virtual bool DigitalOut(SDigitalOutTrigger* pRecord);
    virtual bool PageOptionsDialog(SPageDlgOptions* pRecord);
    virtual bool DigitalMeterOptionsDialog(SGUIDigitalMeterDlgOptions* pRecord);
    virtual bool FFTHistColumnDialog(SColumnOptions* pRecord);
    virtual bool BenchlinkRemoteSetupDialog(ZIDIBenchlinkSource* pRecord);
    virtual bool MonocleRemoteSetupDialog(ZIDIMonocleSource* pRecord);
    virtual bool StuntmanRemoteSetupDialog(ZIDIStuntmanSource* pRecord);
    virtual bool RemoteRetrieveDialog(SRetrieveRemoteData* pRecord);
    virtual bool FileSettings(SFileSettings* pRecord);
    virtual bool TextAnnotationOptionsDialog(SGUITextAnnotationDlgOptions* pRecord);
    virtual bool PrintOptions(SPrintOptions* pRecord);
    virtual bool ThermometerOptionsDialog(SGUIThermometerDlgOptions* pRecord);
    virtual bool GaugeOptionsDialog(SGUIGaugeDlgOptions* pRecord);
    virtual bool SetDistanceLengthDialog(SSetDistance* pRecord);
    virtual bool SetRadiationIntervalDialog(SRadiationInterval* pRecord);
    virtual bool SetTemperatureDialog(STemperature* pRecord);
    virtual bool SetOffsetDialog(SOffset* pRecord);
    virtual bool GraphFFTOptionsDialog(SGUIGraphFFTOptions* pRecord);
    virtual bool CalibrateDropCounterDialog(SDropCalib* pRecord);
    virtual bool EventsWithEntryDialog(SEventEntryOptions* pRecord);
    virtual bool CollectionWarningDialog(SCollectWarning* pRecord);
    virtual bool SensorConflictDialog(SSensorSetupConflict* pRecord);
    // The only bool method besides DataServicesDialog that takes no arguments, so its answer
    // depends on the host alone.
    virtual bool SensorConflictDialogRunsLogic();
    // The result is a modal response code, not a bool. The default gives
    // GShellServices::kModalResponseCancel, so callers should compare with the named codes rather
    // than test for zero.
    virtual long RunSensorConflictDialog(GSensorConflictDialog* pDialog);
    virtual bool HelperExamineOptionsDialog(SGUIHelperExamineDlgOptions* pRecord);
    virtual bool HelperDataIntegralOptionsDialog(SGUIHelperDataIntegralDlgOptions* pRecord);
    virtual bool HelperGCPeakIntegralSummaryOptionsDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord);
    virtual bool HelperLegendOptionsDialog(SGUIHelperLegendDlgOptions* pRecord);
    virtual bool OvalAndRectOptionsDialog(SGUIOvalAndRectDlgOptions* pRecord);
    // AnimatedPointDialog and AnimatedVectorDialog use this record type too; the method called,
    // not the record type, selects the dialog.
    virtual bool AnimatedMeterOptsDialog(SGUIAnimatedMeterDlgOptions* pRecord);
    virtual bool AnimatedPointDialog(SGUIAnimatedMeterDlgOptions* pRecord);
    virtual bool HelperDataStatisticsOptionsDialog(SGUIHelperDataStatisticsDlgOptions* pRecord);
    virtual bool TextOptionsDialog(SGUITextDlgOptions* pRecord);
    virtual bool ShowPageInfoDialog(cppstring* pRecord);
    virtual bool VAScaleDialog(SVAScale* pRecord);
    virtual bool TIImport(STIImport* pRecord);
    virtual bool TrekpadFileTransportDialog(STrekpadFileTransport* pRecord);
    virtual bool VideoCaptureOptionsDialog(SVideoCaptureDlgOptions* pRecord);
    virtual bool SelectWavelengthsDialog(SSelectWavelengthsDialogOptions* pRecord);
    virtual bool SpectrometerCalibrationDialog(SSpectrometerCalibration* pRecord);
    virtual bool HelperDataInterpCalcOptionsDialog(SGUIHelperDataInterpCalcDlgOptions* pRecord);
    virtual bool HelperPhotoDistanceOptionsDialog(SGUIHelperPhotoDistanceDlgOptions* pRecord);
    virtual bool LaunchGoogleMapsDialog(SLaunchGoogleMaps* pRecord);
    virtual bool StuntmanRetrieveRemoteDataDialog(SStuntmanRetrieveRemoteData* pRecord);
    virtual bool StuntmanLostSignalDialog(ZIDISource* pRecord);
    virtual bool BurnSmartSensorDialog(SBurnSmartSensor* pRecord);
    virtual bool SetDeltaDialog(SSetDelta* pRecord);
    virtual bool CalibrateDialog(SCalibrateOptions* pRecord);
    virtual bool GraphCartesianOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);
    virtual bool GraphHistogramOptionsDialog(SGUIGraphHistogramMultiDlgOptions* pRecord);
    virtual bool GCPeakIntegrationDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord);
    virtual bool PictureOptionsDialog(SGUIQTPictureDlgOptions* pRecord);
    virtual bool SimpleEditDialog(SSimpleEdit* pRecord);
    virtual bool GPSGarminRetrieveRemoteDataDialog(SGPSGarminRetrieveRemoteData* pRecord);
    virtual bool TPTerminal(ZIDITrekpadSource* pRecord);
    virtual bool WURSDialog(SWURemoteSetupRecord* pRecord);
    virtual bool ElutorWaitForCollectDialog(SElutorCollect* pRecord);
    virtual bool HelperDataCurveFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord, bool bLinear);
    virtual bool AppearanceDlg(EAppearanceType eType, SAppearance* pRecord);
    // Works on the caller's vector through the pointer, without a separate record. The default
    // returns false and leaves its contents alone.
    virtual bool EditMathConstants(std::vector<SMathConstant>* pConstants);
    virtual bool AnimatedVectorDialog(SGUIAnimatedMeterDlgOptions* pRecord, unsigned long nIndex);
    virtual bool CurveFitDialog(SCurveFitDialogOptions* pRecord, bool bCurveFit);
    // The text is passed by reference, so an override that needs it after returning must make its
    // own copy.
    virtual bool WaitForDisconnectDialog(ZIDISource* pSource, const cppstring& sText);
    virtual bool DataServicesDialog();
    virtual bool AccessibilitySettingsDialog(SAccessibilitySettings* pRecord);
    virtual bool AccessibilityTimerDialog(SAccessibilityTimer* pRecord);
    virtual bool EmbossingOptionsDialog(SGUIEmbossingOptions* pRecord);
    virtual bool DoubleYOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);
    virtual bool ExportUserLoginOptionsDialog(SGUIExportUserOptions* pRecord);
    virtual bool RemoteThirdPartyAuthorizationDialog(SGUIRemoteThirdPartyAuthorizationOpts* pRecord);
    // Gives no answer, so a caller cannot learn from the call whether a window was shown. The same
    // holds for the two about dialogs and for ZWEApHCalibrationDialog.
    virtual void RemoteDataDetectedDialog(SRemoteDataDetected* pRecord);
    virtual void AboutDialog();
    virtual void AboutQuorbelDialog();
    // The answer is a number in which 2 means cancel, so it must not be tested as a bool: the
    // default's cancel would count as true.
    virtual int32_t SaveDontCancelDialog(const cppstring& sText, bool bFlag);
    virtual bool SelectNamesDialog(SSelectNamesOptions* pRecord);
    // --

    // -- The dialogs of the video analysis and of the wireless sensors' pH amplifier.
    virtual bool CenterOfMassSettingsDialog(SCenterOfMassSettings* pRecord);
    // Anything but an electrode amplifier in pH mode is traced and dropped.
    virtual void ZWEApHCalibrationDialog(std::shared_ptr<Lumo::HWInterface> pInterface);
    // --
};
