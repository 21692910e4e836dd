/*
 * Holds the process-wide pointer that decides which host answers a modal dialog request, and the
 * answers given when no host is set. Get reads the pointer and falls back to a function-local
 * default object when it is null; Set replaces it. The default dialog methods follow one path:
 * they pass their own name to NotShown, leave their arguments untouched and return at once with
 * false, a cancel code or nothing, according to the return type. The host must be set before a
 * caller that needs a real window asks for one.
 */
#include "Dialogs/Framework/GModalDialogHost.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/UI/GShellServices.h"

#include <atomic>

namespace
{
// The pointer does not own the host. Null stands for the default host, and because the initializer
// is a constant, the pointer already holds null before any dynamic initialization runs, so Get
// works from the constructors of other static objects.
std::atomic<GModalDialogHost*> gpHost{nullptr};

// Whether to save: 2 cancels, which keeps the document as it is.
constexpr int32_t kSaveDontCancelCancel = 2;
// Taken from the shell's own constant, so the default answer keeps matching what callers compare
// against if that value changes. The type is long to fit the return type of
// RunSensorConflictDialog.
constexpr long kModalResponseCancel = GShellServices::kModalResponseCancel;

// Common trace for the default methods. The caller's name has to come in as text, because the
// location macros below expand inside this function. NotShown("AddNewPage"), for example, traces
// "*** No dialog window to show: AddNewPage".
void NotShown(const char* pDialog)
{
    // The narrow name is converted first, since the message is built as a wide string. __func__
    // gives NotShown for every caller, so only the text tells one dialog from another.
    GUtils::Trace(L"*** No dialog window to show: " + GTextUtils::ConvertUTF8StringToUTF16WideString(pDialog),
                  __FILE__, __func__, __LINE__);
}
} // namespace

// The destructor leaves gpHost alone. A host that is still set must be taken out with
// Set(nullptr), or replaced by another, before it is destroyed; otherwise Get would return a
// reference to a dead object.
GModalDialogHost::~GModalDialogHost() = default;

// Returns the same object on each call, whatever Set has stored.
GModalDialogHost& GModalDialogHost::Default()
{
    // Built on the first call that gets here, and the language guarantees a single construction
    // even if several threads arrive together. This also avoids depending on the initialization
    // order of other source files.
    static GModalDialogHost host;
    return host;
}

// The reference returned is to the host current at the time of the call. A caller that keeps it
// does not follow a later Set, so it is better to call Get again for each dialog than to store the
// result.
GModalDialogHost& GModalDialogHost::Get()
{
    // The pointer is loaded once into a local, so the null test and the dereference see the same
    // value even if another thread calls Set in between. Acquire pairs with the release in Set: a
    // thread that sees the new pointer also sees the writes made to the host before it was set.
    GModalDialogHost* pHost = gpHost.load(std::memory_order_acquire);
    // Default() is evaluated only for null, so the default object is not built while a host is
    // set.
    return pHost != nullptr ? *pHost : Default();
}

// Stores the pointer only: the previous host is neither deleted nor handed back, and the last call
// wins. The caller keeps ownership and must keep the host alive for as long as it can be reached
// through Get.
void GModalDialogHost::Set(GModalDialogHost* pHost)
{
    // Release makes the host's construction visible to a thread that reads the pointer with
    // acquire, so the host must be fully set up before this call.
    gpHost.store(pHost, std::memory_order_release);
}

// The pattern for the bool dialogs below: the parameter name is commented out because the record
// is not read or written, so even a null record does no harm here. An overriding host may be
// stricter about it.
bool GModalDialogHost::DataCollectDialog(GCollectionRecord* /*pRecord*/)
{
    NotShown("DataCollectDialog");
    return false;
}

bool GModalDialogHost::SortDataSetDialog(SSortDataSet* /*pRecord*/)
{
    NotShown("SortDataSetDialog");
    return false;
}

bool GModalDialogHost::TableOptionsDialog(SGUITableDlgOptions* /*pRecord*/)
{
    NotShown("TableOptionsDialog");
    return false;
}

bool GModalDialogHost::PreferencesDialog(GPreferences* /*pRecord*/)
{
    NotShown("PreferencesDialog");
    return false;
}

bool GModalDialogHost::AnalogOutDlg(SAnalogOut* /*pRecord*/)
{
    NotShown("AnalogOutDlg");
    return false;
}

bool GModalDialogHost::ConstantOptsDialog(SGUIConstantDlgOptions* /*pRecord*/)
{
    NotShown("ConstantOptsDialog");
    return false;
}

bool GModalDialogHost::ManualColumnDialog(SManualColumnMultiDlgOptions* /*pRecord*/)
{
    NotShown("ManualColumnDialog");
    return false;
}

bool GModalDialogHost::CalcColumnDialog(SCalcColumnMultiDlgOptions* /*pRecord*/)
{
    NotShown("CalcColumnDialog");
    return false;
}

bool GModalDialogHost::DataSetOptionsDialog(SDataSetOptions* /*pRecord*/)
{
    NotShown("DataSetOptionsDialog");
    return false;
}

// Takes the same record type as HelperDataCurveFitOptionsDialog; the traced name is what tells the
// two requests apart.
bool GModalDialogHost::HelperDataManualFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* /*pRecord*/)
{
    NotShown("HelperDataManualFitOptionsDialog");
    return false;
}

bool GModalDialogHost::HelperDataEventMarkerOptionsDialog(SGUIHelperDataEventMarkerDlgOptions* /*pRecord*/)
{
    NotShown("HelperDataEventMarkerOptionsDialog");
    return false;
}

bool GModalDialogHost::AddNewPage(SAddNewPage* /*pRecord*/)
{
    NotShown("AddNewPage");
    return false;
}

bool GModalDialogHost::CustomCurveFitDialog(SCustomCurveFit* /*pRecord*/)
{
    NotShown("CustomCurveFitDialog");
    return false;
}

// XOptionsDialog, YOptionsDialog, GraphCartesianOptionsDialog and DoubleYOptionsDialog share one
// record type, so a string copied from one to another would still compile and would name the wrong
// dialog in the trace.
bool GModalDialogHost::XOptionsDialog(SGUIGraphCartesianMultiDlgOptions* /*pRecord*/)
{
    NotShown("XOptionsDialog");
    return false;
}

bool GModalDialogHost::YOptionsDialog(SGUIGraphCartesianMultiDlgOptions* /*pRecord*/)
{
    NotShown("YOptionsDialog");
    return false;
}

bool GModalDialogHost::MovieOptionsDialog(SGUIQTMovieDlgOptions* /*pRecord*/)
{
    NotShown("MovieOptionsDialog");
    return false;
}

bool GModalDialogHost::DigitalOut(SDigitalOutTrigger* /*pRecord*/)
{
    NotShown("DigitalOut");
    return false;
}

bool GModalDialogHost::PageOptionsDialog(SPageDlgOptions* /*pRecord*/)
{
    NotShown("PageOptionsDialog");
    return false;
}

bool GModalDialogHost::DigitalMeterOptionsDialog(SGUIDigitalMeterDlgOptions* /*pRecord*/)
{
    NotShown("DigitalMeterOptionsDialog");
    return false;
}

bool GModalDialogHost::FFTHistColumnDialog(SColumnOptions* /*pRecord*/)
{
    NotShown("FFTHistColumnDialog");
    return false;
}

bool GModalDialogHost::BenchlinkRemoteSetupDialog(ZIDIBenchlinkSource* /*pRecord*/)
{
    NotShown("BenchlinkRemoteSetupDialog");
    return false;
}

bool GModalDialogHost::MonocleRemoteSetupDialog(ZIDIMonocleSource* /*pRecord*/)
{
    NotShown("MonocleRemoteSetupDialog");
    return false;
}

bool GModalDialogHost::StuntmanRemoteSetupDialog(ZIDIStuntmanSource* /*pRecord*/)
{
    NotShown("StuntmanRemoteSetupDialog");
    return false;
}

bool GModalDialogHost::RemoteRetrieveDialog(SRetrieveRemoteData* /*pRecord*/)
{
    NotShown("RemoteRetrieveDialog");
    return false;
}

bool GModalDialogHost::FileSettings(SFileSettings* /*pRecord*/)
{
    NotShown("FileSettings");
    return false;
}

bool GModalDialogHost::TextAnnotationOptionsDialog(SGUITextAnnotationDlgOptions* /*pRecord*/)
{
    NotShown("TextAnnotationOptionsDialog");
    return false;
}

bool GModalDialogHost::PrintOptions(SPrintOptions* /*pRecord*/)
{
    NotShown("PrintOptions");
    return false;
}

bool GModalDialogHost::ThermometerOptionsDialog(SGUIThermometerDlgOptions* /*pRecord*/)
{
    NotShown("ThermometerOptionsDialog");
    return false;
}

bool GModalDialogHost::GaugeOptionsDialog(SGUIGaugeDlgOptions* /*pRecord*/)
{
    NotShown("GaugeOptionsDialog");
    return false;
}

bool GModalDialogHost::SetDistanceLengthDialog(SSetDistance* /*pRecord*/)
{
    NotShown("SetDistanceLengthDialog");
    return false;
}

bool GModalDialogHost::SetRadiationIntervalDialog(SRadiationInterval* /*pRecord*/)
{
    NotShown("SetRadiationIntervalDialog");
    return false;
}

bool GModalDialogHost::SetTemperatureDialog(STemperature* /*pRecord*/)
{
    NotShown("SetTemperatureDialog");
    return false;
}

bool GModalDialogHost::SetOffsetDialog(SOffset* /*pRecord*/)
{
    NotShown("SetOffsetDialog");
    return false;
}

bool GModalDialogHost::GraphFFTOptionsDialog(SGUIGraphFFTOptions* /*pRecord*/)
{
    NotShown("GraphFFTOptionsDialog");
    return false;
}

bool GModalDialogHost::CalibrateDropCounterDialog(SDropCalib* /*pRecord*/)
{
    NotShown("CalibrateDropCounterDialog");
    return false;
}

bool GModalDialogHost::EventsWithEntryDialog(SEventEntryOptions* /*pRecord*/)
{
    NotShown("EventsWithEntryDialog");
    return false;
}

bool GModalDialogHost::CollectionWarningDialog(SCollectWarning* /*pRecord*/)
{
    NotShown("CollectionWarningDialog");
    return false;
}

bool GModalDialogHost::SensorConflictDialog(SSensorSetupConflict* /*pRecord*/)
{
    NotShown("SensorConflictDialog");
    return false;
}

// Has no record to leave unchanged; the false is the whole answer. It traces its own name, so a
// call can be told from one to SensorConflictDialog.
bool GModalDialogHost::SensorConflictDialogRunsLogic()
{
    NotShown("SensorConflictDialogRunsLogic");
    return false;
}

// Answers with a response code instead of a bool, so the cancel constant stands where the other
// methods return false. The dialog object is not run, changed or deleted; it stays with the caller
// as it was.
long GModalDialogHost::RunSensorConflictDialog(GSensorConflictDialog* /*pDialog*/)
{
    NotShown("RunSensorConflictDialog");
    return kModalResponseCancel;
}

bool GModalDialogHost::HelperExamineOptionsDialog(SGUIHelperExamineDlgOptions* /*pRecord*/)
{
    NotShown("HelperExamineOptionsDialog");
    return false;
}

bool GModalDialogHost::HelperDataIntegralOptionsDialog(SGUIHelperDataIntegralDlgOptions* /*pRecord*/)
{
    NotShown("HelperDataIntegralOptionsDialog");
    return false;
}

bool GModalDialogHost::HelperGCPeakIntegralSummaryOptionsDialog(
    SGUIHelperGCPeakIntegralSummaryDlgOptions* /*pRecord*/)
{
    NotShown("HelperGCPeakIntegralSummaryOptionsDialog");
    return false;
}

bool GModalDialogHost::HelperLegendOptionsDialog(SGUIHelperLegendDlgOptions* /*pRecord*/)
{
    NotShown("HelperLegendOptionsDialog");
    return false;
}

bool GModalDialogHost::OvalAndRectOptionsDialog(SGUIOvalAndRectDlgOptions* /*pRecord*/)
{
    NotShown("OvalAndRectOptionsDialog");
    return false;
}

bool GModalDialogHost::AnimatedMeterOptsDialog(SGUIAnimatedMeterDlgOptions* /*pRecord*/)
{
    NotShown("AnimatedMeterOptsDialog");
    return false;
}

bool GModalDialogHost::AnimatedPointDialog(SGUIAnimatedMeterDlgOptions* /*pRecord*/)
{
    NotShown("AnimatedPointDialog");
    return false;
}

bool GModalDialogHost::HelperDataStatisticsOptionsDialog(SGUIHelperDataStatisticsDlgOptions* /*pRecord*/)
{
    NotShown("HelperDataStatisticsOptionsDialog");
    return false;
}

bool GModalDialogHost::TextOptionsDialog(SGUITextDlgOptions* /*pRecord*/)
{
    NotShown("TextOptionsDialog");
    return false;
}

// The string behind the pointer keeps its text, so a caller may go on using what it passed in.
bool GModalDialogHost::ShowPageInfoDialog(cppstring* /*pRecord*/)
{
    NotShown("ShowPageInfoDialog");
    return false;
}

bool GModalDialogHost::VAScaleDialog(SVAScale* /*pRecord*/)
{
    NotShown("VAScaleDialog");
    return false;
}

bool GModalDialogHost::TIImport(STIImport* /*pRecord*/)
{
    NotShown("TIImport");
    return false;
}

bool GModalDialogHost::TrekpadFileTransportDialog(STrekpadFileTransport* /*pRecord*/)
{
    NotShown("TrekpadFileTransportDialog");
    return false;
}

bool GModalDialogHost::VideoCaptureOptionsDialog(SVideoCaptureDlgOptions* /*pRecord*/)
{
    NotShown("VideoCaptureOptionsDialog");
    return false;
}

bool GModalDialogHost::SelectWavelengthsDialog(SSelectWavelengthsDialogOptions* /*pRecord*/)
{
    NotShown("SelectWavelengthsDialog");
    return false;
}

bool GModalDialogHost::SpectrometerCalibrationDialog(SSpectrometerCalibration* /*pRecord*/)
{
    NotShown("SpectrometerCalibrationDialog");
    return false;
}

bool GModalDialogHost::HelperDataInterpCalcOptionsDialog(SGUIHelperDataInterpCalcDlgOptions* /*pRecord*/)
{
    NotShown("HelperDataInterpCalcOptionsDialog");
    return false;
}

bool GModalDialogHost::HelperPhotoDistanceOptionsDialog(SGUIHelperPhotoDistanceDlgOptions* /*pRecord*/)
{
    NotShown("HelperPhotoDistanceOptionsDialog");
    return false;
}

bool GModalDialogHost::LaunchGoogleMapsDialog(SLaunchGoogleMaps* /*pRecord*/)
{
    NotShown("LaunchGoogleMapsDialog");
    return false;
}

bool GModalDialogHost::StuntmanRetrieveRemoteDataDialog(SStuntmanRetrieveRemoteData* /*pRecord*/)
{
    NotShown("StuntmanRetrieveRemoteDataDialog");
    return false;
}

bool GModalDialogHost::StuntmanLostSignalDialog(ZIDISource* /*pRecord*/)
{
    NotShown("StuntmanLostSignalDialog");
    return false;
}

bool GModalDialogHost::BurnSmartSensorDialog(SBurnSmartSensor* /*pRecord*/)
{
    NotShown("BurnSmartSensorDialog");
    return false;
}

bool GModalDialogHost::SetDeltaDialog(SSetDelta* /*pRecord*/)
{
    NotShown("SetDeltaDialog");
    return false;
}

bool GModalDialogHost::CalibrateDialog(SCalibrateOptions* /*pRecord*/)
{
    NotShown("CalibrateDialog");
    return false;
}

bool GModalDialogHost::GraphCartesianOptionsDialog(SGUIGraphCartesianMultiDlgOptions* /*pRecord*/)
{
    NotShown("GraphCartesianOptionsDialog");
    return false;
}

bool GModalDialogHost::GraphHistogramOptionsDialog(SGUIGraphHistogramMultiDlgOptions* /*pRecord*/)
{
    NotShown("GraphHistogramOptionsDialog");
    return false;
}

bool GModalDialogHost::GCPeakIntegrationDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* /*pRecord*/)
{
    NotShown("GCPeakIntegrationDialog");
    return false;
}

bool GModalDialogHost::PictureOptionsDialog(SGUIQTPictureDlgOptions* /*pRecord*/)
{
    NotShown("PictureOptionsDialog");
    return false;
}

bool GModalDialogHost::SimpleEditDialog(SSimpleEdit* /*pRecord*/)
{
    NotShown("SimpleEditDialog");
    return false;
}

bool GModalDialogHost::GPSGarminRetrieveRemoteDataDialog(SGPSGarminRetrieveRemoteData* /*pRecord*/)
{
    NotShown("GPSGarminRetrieveRemoteDataDialog");
    return false;
}

bool GModalDialogHost::TPTerminal(ZIDITrekpadSource* /*pRecord*/)
{
    NotShown("TPTerminal");
    return false;
}

bool GModalDialogHost::WURSDialog(SWURemoteSetupRecord* /*pRecord*/)
{
    NotShown("WURSDialog");
    return false;
}

// Returns at once without waiting for anything; false must not be read as a finished collection.
bool GModalDialogHost::ElutorWaitForCollectDialog(SElutorCollect* /*pRecord*/)
{
    NotShown("ElutorWaitForCollectDialog");
    return false;
}

// bLinear does not affect the answer and is not traced, so the log looks the same for both kinds
// of call.
bool GModalDialogHost::HelperDataCurveFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* /*pRecord*/,
                                                       bool /*bLinear*/)
{
    NotShown("HelperDataCurveFitOptionsDialog");
    return false;
}

bool GModalDialogHost::AppearanceDlg(EAppearanceType /*eType*/, SAppearance* /*pRecord*/)
{
    NotShown("AppearanceDlg");
    return false;
}

// The vector is neither cleared nor filled, so the caller's constants stay as they were.
bool GModalDialogHost::EditMathConstants(std::vector<SMathConstant>* /*pConstants*/)
{
    NotShown("EditMathConstants");
    return false;
}

bool GModalDialogHost::AnimatedVectorDialog(SGUIAnimatedMeterDlgOptions* /*pRecord*/,
                                            unsigned long /*nIndex*/)
{
    NotShown("AnimatedVectorDialog");
    return false;
}

bool GModalDialogHost::CurveFitDialog(SCurveFitDialogOptions* /*pRecord*/, bool /*bCurveFit*/)
{
    NotShown("CurveFitDialog");
    return false;
}

// There is no wait and no look at the source: the call returns immediately, and the text meant for
// the user is not traced either.
bool GModalDialogHost::WaitForDisconnectDialog(ZIDISource* /*pSource*/, const cppstring& /*sText*/)
{
    NotShown("WaitForDisconnectDialog");
    return false;
}

bool GModalDialogHost::DataServicesDialog()
{
    NotShown("DataServicesDialog");
    return false;
}

bool GModalDialogHost::AccessibilitySettingsDialog(SAccessibilitySettings* /*pRecord*/)
{
    NotShown("AccessibilitySettingsDialog");
    return false;
}

bool GModalDialogHost::AccessibilityTimerDialog(SAccessibilityTimer* /*pRecord*/)
{
    NotShown("AccessibilityTimerDialog");
    return false;
}

bool GModalDialogHost::EmbossingOptionsDialog(SGUIEmbossingOptions* /*pRecord*/)
{
    NotShown("EmbossingOptionsDialog");
    return false;
}

bool GModalDialogHost::DoubleYOptionsDialog(SGUIGraphCartesianMultiDlgOptions* /*pRecord*/)
{
    NotShown("DoubleYOptionsDialog");
    return false;
}

bool GModalDialogHost::ExportUserLoginOptionsDialog(SGUIExportUserOptions* /*pRecord*/)
{
    NotShown("ExportUserLoginOptionsDialog");
    return false;
}

bool GModalDialogHost::RemoteThirdPartyAuthorizationDialog(SGUIRemoteThirdPartyAuthorizationOpts* /*pRecord*/)
{
    NotShown("RemoteThirdPartyAuthorizationDialog");
    return false;
}

// With no return value, the trace is the only sign that nothing was shown; the caller cannot tell
// this from a dialog that was displayed and closed.
void GModalDialogHost::RemoteDataDetectedDialog(SRemoteDataDetected* /*pRecord*/)
{
    NotShown("RemoteDataDetectedDialog");
}

void GModalDialogHost::AboutDialog()
{
    NotShown("AboutDialog");
}

void GModalDialogHost::AboutQuorbelDialog()
{
    NotShown("AboutQuorbelDialog");
}

// The answer is a number, not a bool. Returning false as the other methods do would still compile,
// but would give 0 instead of the cancel answer 2. Both the text and the flag are ignored, so the
// answer is 2 for every call.
int32_t GModalDialogHost::SaveDontCancelDialog(const cppstring& /*sText*/, bool /*bFlag*/)
{
    NotShown("SaveDontCancelDialog");
    return kSaveDontCancelCancel;
}

bool GModalDialogHost::SelectNamesDialog(SSelectNamesOptions* /*pRecord*/)
{
    NotShown("SelectNamesDialog");
    return false;
}

bool GModalDialogHost::CenterOfMassSettingsDialog(SCenterOfMassSettings* /*pRecord*/)
{
    NotShown("CenterOfMassSettingsDialog");
    return false;
}

// The default does not inspect the interface or its mode; whatever is passed in gets the same
// trace. The shared pointer arrives by value and is not stored, so this call's share of the
// ownership ends with the call.
void GModalDialogHost::ZWEApHCalibrationDialog(std::shared_ptr<Lumo::HWInterface> /*pInterface*/)
{
    NotShown("ZWEApHCalibrationDialog");
}
