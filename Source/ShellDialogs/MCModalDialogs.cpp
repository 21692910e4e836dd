/*
 * Runs the application's modal dialogs on a record the caller owns and turns the modal result into
 * the caller's answer. A method packs layout name, controller name and record pointer into a
 * request; where it supports a logic host it asks for that first, and a scripted handler goes
 * before the registered window. The helper templates differ in what Cancel leaves in the record: a
 * dropped copy, a snapshot put back, or the edits as they are. Responder and registry are shared
 * state, and a window's controller must be registered under the request's layout name before the
 * run.
 */
#include "ShellDialogs/MCModalDialogs.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SDataSetOptions.h"
#include "Dialogs/Devices/GSensorConflictDialog.h"
#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Dialogs/Framework/SOffset.h"
#include "Dialogs/Framework/SRadiationInterval.h"
#include "Dialogs/Framework/SRetrieveRemoteData.h"
#include "Dialogs/Framework/SSetDistance.h"
#include "Dialogs/Framework/SSortDataSet.h"
#include "Dialogs/Framework/STemperature.h"
#include "Dialogs/GAboutDlg.h"
#include "Dialogs/GAboutQuorbelDlg.h"
#include "Dialogs/GAddNewPageDlg.h"
#include "Dialogs/GAnalogOutDlg.h"
#include "Dialogs/GAnimatedMeterOptionsDlg.h"
#include "Dialogs/GAnimatedPointDlg.h"
#include "Dialogs/GAnimatedVectorDlg.h"
#include "Dialogs/GAppearanceDlg.h"
#include "Dialogs/GBenchlinkRemoteSetupDlg.h"
#include "Dialogs/GBurnSmartSensorDlg.h"
#include "Dialogs/GCalcColumnOptsDlg.h"
#include "Dialogs/GCalibrateDlgHost.h"
#include "Dialogs/GCalibrateDropCounterDlg.h"
#include "Dialogs/GCollectWarningDlg.h"
#include "Dialogs/GConstantOptsDlg.h"
#include "Dialogs/GCurveFitDlg.h"
#include "Dialogs/GCustomCurveFitDlg.h"
#include "Dialogs/GDataCollectionDialogHost.h"
#include "Dialogs/GDataSetOptionsDlg.h"
#include "Dialogs/GDigitalMeterOptionsDlg.h"
#include "Dialogs/GDigitalOutDlg.h"
#include "Dialogs/GDoubleYOptionsDlg.h"
#include "Dialogs/GEditMathConstantsDlg.h"
#include "Dialogs/GEventsWithEntryDlg.h"
#include "Dialogs/GExportUserLoginOptsDlg.h"
#include "Dialogs/GFFTHistColumnOptsDlg.h"
#include "Dialogs/GFileSettingsDlg.h"
#include "Dialogs/GGPSGarminRetrieveRemoteDataDlg.h"
#include "Dialogs/GGaugeOptionsDlg.h"
#include "Dialogs/GGraphCartesianOptsDlg.h"
#include "Dialogs/GGraphFFTOptionsDlg.h"
#include "Dialogs/GGraphHistogramOptsDlg.h"
#include "Dialogs/GHelperFitOptsDlgs.h"
#include "Dialogs/GHelperInterpCalcOptionsDlg.h"
#include "Dialogs/GHelperPrecisionOptsDlgs.h"
#include "Dialogs/GLaunchGoogleMapsDlg.h"
#include "Dialogs/GManualColumnOptsDlg.h"
#include "Dialogs/GManualCurveFitOptsDlg.h"
#include "Dialogs/GMovieOptionsDlg.h"
#include "Dialogs/GOvalAndRectOptionsDlg.h"
#include "Dialogs/GPageOptionsDlg.h"
#include "Dialogs/GPictureOptionsDlg.h"
#include "Dialogs/GPrefsDialog.h"
#include "Dialogs/GPrintOptionsDlg.h"
#include "Dialogs/GRemoteDataDetectedDlg.h"
#include "Dialogs/GRemoteRetrieveDlg.h"
#include "Dialogs/GRemoteThirdPartyAuthorizationDlg.h"
#include "Dialogs/GSelectNamesDlg.h"
#include "Dialogs/GSelectWavelengthsDlg.h"
#include "Dialogs/GSetDeltaDlg.h"
#include "Dialogs/GSetDistanceLengthDlg.h"
#include "Dialogs/GSetOffsetDlg.h"
#include "Dialogs/GSetRadiationIntervalDlg.h"
#include "Dialogs/GSetTemperatureDlg.h"
#include "Dialogs/GSimpleEditDlg.h"
#include "Dialogs/GSortDataSetDlg.h"
#include "Dialogs/GSpectrometerCalibrationDlg.h"
#include "Dialogs/GTIImportDlg.h"
#include "Dialogs/GTableOptionsDlg.h"
#include "Dialogs/GTextAnnotationOptionsDlg.h"
#include "Dialogs/GTextOptionsDlg.h"
#include "Dialogs/GThermometerOptionsDlg.h"
#include "Dialogs/GWaitForDisconnectDlg.h"
#include "Dialogs/GXOptionsDlg.h"
#include "Dialogs/GYOptionsDlg.h"
#include "Formula/GCalcColumnSource.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"
#include "Graphs/SGUIGraphFFTOptions.h"
#include "Graphs/SGUIGraphHistogramMultiDlgOptions.h"
#include "Lumo/GZWEApHCalibrationDlg.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/SGUIOvalAndRectDlgOptions.h"
#include "Pages/SGUITextAnnotationDlgOptions.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCAboutDlg.h"
#include "ShellDialogs/MCAboutQuorbelDlg.h"
#include "ShellDialogs/MCAccessibilitySettingsDlg.h"
#include "ShellDialogs/MCAccessibilityTimerDlg.h"
#include "ShellDialogs/MCAddNewPageDlg.h"
#include "ShellDialogs/MCAnalogOutDlg.h"
#include "ShellDialogs/MCAnimatedMeterOptionsDlg.h"
#include "ShellDialogs/MCAnimatedPointDlg.h"
#include "ShellDialogs/MCAnimatedVectorDlg.h"
#include "ShellDialogs/MCAppearanceDlg.h"
#include "ShellDialogs/MCBenchlinkRemoteSetupDlg.h"
#include "ShellDialogs/MCBurnSmartSensorDlg.h"
#include "ShellDialogs/MCCalculatedColumnOptsDlg.h"
#include "ShellDialogs/MCCalibrateDlg.h"
#include "ShellDialogs/MCCalibrateDropCounterDlg.h"
#include "ShellDialogs/MCCenterOfMassDlg.h"
#include "ShellDialogs/MCCollectWarningDlg.h"
#include "ShellDialogs/MCConstantOptsDlg.h"
#include "ShellDialogs/MCCurveFitDlg.h"
#include "ShellDialogs/MCCustomCurveFitDlg.h"
#include "ShellDialogs/MCDataCollectionDlg.h"
#include "ShellDialogs/MCDataServicesDlg.h"
#include "ShellDialogs/MCDataSetOptionsDlg.h"
#include "ShellDialogs/MCDialogRegistry.h"
#include "ShellDialogs/MCDigitalMeterOptionsDlg.h"
#include "ShellDialogs/MCDigitalOutDlg.h"
#include "ShellDialogs/MCDlg.h"
#include "ShellDialogs/MCDoubleYAxisDlg.h"
#include "ShellDialogs/MCEditMathConstantsDlg.h"
#include "ShellDialogs/MCElutorWaitDlg.h"
#include "ShellDialogs/MCEventsWithEntryDlg.h"
#include "ShellDialogs/MCExportUserLoginOptsDlg.h"
#include "ShellDialogs/MCFFTHistColumnOptsDlg.h"
#include "ShellDialogs/MCFileSettingsDlg.h"
#include "ShellDialogs/MCGCPeakIntegrationDlg.h"
#include "ShellDialogs/MCGCPeakSummaryOptionsDlg.h"
#include "ShellDialogs/MCGPSGarminRetrieveRemoteDlg.h"
#include "ShellDialogs/MCGaugeOptionsDlg.h"
#include "ShellDialogs/MCGraphCartesianOptsDlg.h"
#include "ShellDialogs/MCGraphFFTOptionsDlg.h"
#include "ShellDialogs/MCGraphHistogramOptsDlg.h"
#include "ShellDialogs/MCHelperCurveFitOptionsDlg.h"
#include "ShellDialogs/MCHelperDataMarkerOptionsDlg.h"
#include "ShellDialogs/MCHelperExamineOptionsDlg.h"
#include "ShellDialogs/MCHelperIntegralOptionsDlg.h"
#include "ShellDialogs/MCHelperInterpCalcOptionsDlg.h"
#include "ShellDialogs/MCHelperLegendOptionsDlg.h"
#include "ShellDialogs/MCHelperLinearFitOptionsDlg.h"
#include "ShellDialogs/MCHelperPhotoDistanceOptionsDlg.h"
#include "ShellDialogs/MCHelperStatisticsOptionsDlg.h"
#include "ShellDialogs/MCLaunchGoogleMapsDlg.h"
#include "ShellDialogs/MCManualColumnOptsDlg.h"
#include "ShellDialogs/MCManualCurvefitOptionsDlg.h"
#include "ShellDialogs/MCMonocleRemoteSetupDlg.h"
#include "ShellDialogs/MCMovieOptionsDlg.h"
#include "ShellDialogs/MCOvalAndRectOptionsDlg.h"
#include "ShellDialogs/MCPageOptionsDlg.h"
#include "ShellDialogs/MCPageShowInfoDlg.h"
#include "ShellDialogs/MCPictureOptionsDlg.h"
#include "ShellDialogs/MCPrefsDlg.h"
#include "ShellDialogs/MCPrintOptionsDlg.h"
#include "ShellDialogs/MCRemoteDataDetectedDlg.h"
#include "ShellDialogs/MCRemoteRetrieveDlg.h"
#include "ShellDialogs/MCRemoteThirdPartyAuthorizationDlg.h"
#include "ShellDialogs/MCSelectNamesDlg.h"
#include "ShellDialogs/MCSelectWavelengthsDlg.h"
#include "ShellDialogs/MCSensorConflictDlg.h"
#include "ShellDialogs/MCSetDeltaDlg.h"
#include "ShellDialogs/MCSetDistanceLengthDlg.h"
#include "ShellDialogs/MCSetOffsetDlg.h"
#include "ShellDialogs/MCSetRadiationIntervalDlg.h"
#include "ShellDialogs/MCSetTemperatureDlg.h"
#include "ShellDialogs/MCSimpleEditDlgController.h"
#include "ShellDialogs/MCSortDataSetDlg.h"
#include "ShellDialogs/MCSpectrometerCalibrationDlg.h"
#include "ShellDialogs/MCStuntmanLostSignalDlg.h"
#include "ShellDialogs/MCStuntmanRemoteSetupDlg.h"
#include "ShellDialogs/MCStuntmanRetrieveRemoteDataDlg.h"
#include "ShellDialogs/MCTIImportDlg.h"
#include "ShellDialogs/MCTableOptionsDlg.h"
#include "ShellDialogs/MCTextAnnotationOptionsDlg.h"
#include "ShellDialogs/MCTextOptionsDlg.h"
#include "ShellDialogs/MCThermometerOptionsDlg.h"
#include "ShellDialogs/MCTrekpadFileTransportDlg.h"
#include "ShellDialogs/MCTrekpadTerminalDlg.h"
#include "ShellDialogs/MCVAScaleDlg.h"
#include "ShellDialogs/MCVideoCaptureOptionsDlg.h"
#include "ShellDialogs/MCWaitForDisconnectDlg.h"
#include "ShellDialogs/MCWuRemoteSetupDlg.h"
#include "ShellDialogs/MCXAxisDlg.h"
#include "ShellDialogs/MCYAxisDlg.h"
#include "ShellDialogs/MCZWEApHCalibrationDlg.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/SGUIAnimatedMeterDlgOptions.h"
#include "TablesMeters/SGUIConstantDlgOptions.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"
#include "TablesMeters/SGUITableDlgOptions.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"
#include "Video/GCenterOfMassSettingsDlg.h"
#include "Video/GVAScaleDlg.h"
#include "Video/GVideoCaptureOptionsDlg.h"
#include "Video/SCenterOfMassSettings.h"
#include "Video/SGUIQTMovieDlgOptions.h"
#include "Video/SGUIQTPictureDlgOptions.h"
#include "Video/SVAScale.h"

#include <algorithm>
#include <optional>

// The modal dialogs: one request per dialog, answered by the scripted responder when one is set and
// otherwise by the registered controller of the layout.

namespace
{
// Names the clean-up of the shared preview graph that RunDialog does once a run has given a
// result. Cancel is a result too, so the choice applies to it just as to OK.
enum class EAfterRun
{
    kNothing,
    // Destroys the graph after the run has returned, with no step taken while the controller still
    // exists.
    kDestroyPreviewGraph,
    // Adds a step inside the run: the window is hidden while its controller lives, so it is off
    // the screen by the time the graph goes. A scripted run has no window here, so it gets just
    // the destroy.
    kHideThenDestroyPreviewGraph,
};

// Fills in what the dialogs have in common. A setup kind that needs more, such as a flag, an index
// or a text, has m_bFlag, m_nIndex or m_sText set by the caller afterwards. The record travels as
// a void pointer, so its type is lost here: whoever casts it back has to name exactly the type
// that was passed in, and nothing checks that.
SModalDialogRequest Request(const char* pNibName, const char* pControllerName, void* pRecord,
                            EDialogSetup eSetup = EDialogSetup::kRecord)
{
    SModalDialogRequest request;
    request.m_sNibName = pNibName;
    request.m_sControllerName = pControllerName;
    request.m_eSetup = eSetup;
    request.m_pRecord = pRecord;
    return request;
}

// The modal result; nothing when the dialog could not be shown.
std::optional<long> RunDialog(const SModalDialogRequest& request, EAfterRun eAfterRun = EAfterRun::kNothing)
{
    std::optional<long> nResult;
    // A handler takes the whole run, so a scripted dialog needs no registered controller and opens
    // no window through this function.
    if (GDialogResponder::HasModalDialogHandler())
        nResult = GDialogResponder::RunModalDialog(request);
    else
        nResult = MCDialogRegistry::RunModal(request,
                                             [eAfterRun](MCDlg& controller)
                                             {
                                                 // The callback is handed the controller itself.
                                                 // After RunModal has returned this function holds
                                                 // nothing but the number, so the hiding cannot be
                                                 // moved below the call.
                                                 if (eAfterRun == EAfterRun::kHideThenDestroyPreviewGraph)
                                                     controller.HideWindow();
                                             });
    // An empty result means that no dialog was shown, and then a preview graph that exists is left
    // alone. Scripted runs pass through here as well, so their preview is cleaned up in the same
    // way.
    if (nResult && eAfterRun != EAfterRun::kNothing)
        GPreviewGraphs::DestroyPreviewGraph();
    return nResult;
}

// Counts every response other than Cancel as acceptance. A dialog that ends with
// kModalResponseAbort therefore gives true here, while RunOnLogicHost below gives false for it. A
// dialog that could not be shown gives false, which the caller cannot tell from Cancel.
bool RunStandard(const SModalDialogRequest& request, EAfterRun eAfterRun = EAfterRun::kNothing)
{
    const std::optional<long> nResult = RunDialog(request, eAfterRun);
    // The optional is tested before it is read, since reading an empty one is undefined.
    return nResult && *nResult != TallyscopeAppController::kModalResponseCancel;
}

// A scripted dialog keeps to the dialog's own checks: an OK that a check refuses (each refusal explains
// itself) leaves the dialog open, and the responder is asked again with the record as it left it.
template <class TCheck> bool RunChecked(const SModalDialogRequest& request, TCheck check)
{
    // With no scripted handler the check is not called at all and the window's answer is taken as
    // it stands. This helper registers no controller either, so a caller that comes here without a
    // handler has to do so beforehand.
    if (!GDialogResponder::HasModalDialogHandler())
        return RunStandard(request);
    // The loop has two ways out: a run that is not accepted, or a check that passes. A script
    // therefore has to correct the record after a refusal or answer Cancel, or it will be asked
    // again without end.
    for (;;)
    {
        // Cancel leaves before the check, so a cancelled dialog brings up no refusal message. What
        // the script wrote into the record by then stays there.
        if (!RunStandard(request))
            return false;
        // The check may also mend the record and accept it, as the one of SortDataSetDialog does.
        if (check())
            return true;
    }
}

// The data-set options dialog's check: a free name without separator or double quote; a name another
// data set holds is kept only when the user agrees (it is then made unique).
bool CheckDataSetOptions(const SDataSetOptions& options)
{
    // The tests run from the plainest to the one that asks the user, and the first that fails ends
    // the check, so one attempt brings up at most one message.
    const cppstring& sName = options.m_sName;
    if (sName.empty())
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_EMPTY_NAME_ERROR"));
        return false;
    }
    // Comes after the test for an empty name, so that an empty name gets its own message and not
    // the one about illegal characters.
    if (GTextUtils::InvalidDataWorldName(sName))
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_ILLEGAL_CHARACTER_ERROR"));
        return false;
    }
    // The application brain or its data world may be absent. No holder is looked up then, and the
    // name passes without a question about uniqueness.
    GApplicationBrain* pBrain = GetAppBrain();
    const GDataSet* pHolder = pBrain != nullptr && pBrain->m_pDataWorld != nullptr
                                  ? pBrain->m_pDataWorld->GetDataSet(sName)
                                  : nullptr;
    // A data set may keep its own name: when the holder is the very data set being edited, there
    // is no clash and no question. If another one holds the name, the user's answer becomes the
    // result. Yes returns true with the duplicate still in the record, as nothing is renamed here;
    // No makes RunChecked ask again.
    if (pHolder != nullptr && pHolder != options.m_pDataSet)
        return GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING"));
    return true;
}

// A dialog whose logic is built runs on the responder's host, which plays its window.
template <class THost, class TRecord>
bool RunOnLogicHost(const SModalDialogRequest& request, TRecord* pRecord)
{
    // The host calls the factory with the controls it plays, so the logic is built inside the run
    // and not before it. THost has to be constructible from a GControlHost pointer and a TRecord
    // pointer. The logic works on the caller's record directly, and nothing here puts it back
    // after Cancel.
    const long nResult = GDialogResponder::RunOnLogicHost(
        request,
        [pRecord](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
        { return std::make_unique<THost>(pControls, pRecord); });
    // Only OK is acceptance here, which is stricter than RunStandard, where any response but
    // Cancel will do.
    return nResult == TallyscopeAppController::kModalResponseOK;
}

// The same on a copy of the record, which reaches the caller only on OK: the reactions mark fields known
// as the user touches them, and Cancel must leave the record as it was.
template <class THost, class TRecord>
bool RunCopyOnLogicHost(const SModalDialogRequest& request, TRecord* pRecord)
{
    // The copy is as deep as TRecord's copy constructor makes it. Where a record merely points to
    // an object, changes made to that object during the run reach the caller even after Cancel.
    TRecord copy = *pRecord;
    SModalDialogRequest onCopy = request;
    // The request has to point to the copy as well as the logic. It still carries the caller's
    // pointer from Request, and a responder that reads or edits through m_pRecord would otherwise
    // work on a different record from the logic.
    onCopy.m_pRecord = &copy;
    // Leaving here drops the copy, so the caller's record has not been written to at all, not even
    // for a moment during the run.
    if (!RunOnLogicHost<THost>(onCopy, &copy))
        return false;
    *pRecord = copy;
    // The caller's record was assigned in one step after OK, so it holds either the old state or
    // the complete new one.
    return true;
}

// A dialog window whose reactions write into the record as the user works (they mark fields known): the
// record is put back as it was when the dialog is not ended with OK.
template <class TController, class TRecord>
bool RunKeptUnlessOK(const SModalDialogRequest& request, TRecord* pRecord)
{
    // Registers under the controller's own kNibName, while the window is looked up by the name in
    // the request. The two must be the same text, or the run finds a different layout's controller
    // or none.
    MCDialogRegistry::RegisterController<TController, TRecord>(TController::kNibName);
    // A scripted responder plays the whole dialog, record and all.
    if (GDialogResponder::HasModalDialogHandler())
        return RunStandard(request);
    // Taken after the scripted case has left, so the snapshot belongs to the window path alone. A
    // script's edits stay in the record even when it answers Cancel.
    const TRecord before = *pRecord;
    // Acceptance follows RunStandard, so the edits are kept for any response but Cancel.
    if (RunStandard(request))
        return true;
    *pRecord = before;
    // Reached on Cancel and also when the window could not be shown; the snapshot has been
    // assigned back in both cases, which is harmless in the second.
    return false;
}

// A dialog whose logic needs only its own controls' actions: on the responder's host when one is set,
// otherwise as any other dialog.
template <class TDlg, class TRecord> bool RunPlainLogic(const SModalDialogRequest& request, TRecord* pRecord)
{
    // GDialogLogicHost supplies the wrapping that the host needs, so TDlg itself does not have to
    // be a modal logic class. The run is on the record itself and not on a copy.
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GDialogLogicHost<TDlg>>(request, pRecord);
    // No controller is registered on this path. A caller that can get to the window through this
    // line registers one first, as AppearanceDlg does; with a scripted handler none is needed.
    return RunStandard(request);
}

// The same in the dialog's window, whose record is put back as it was unless OK ended the dialog: the
// reactions, or an OK that was refused, may have written part of it.
template <class TDlg, class TController, class TRecord>
bool RunPlainLogicKeptUnlessOK(const SModalDialogRequest& request, TRecord* pRecord)
{
    // Either kind of responder goes through the form without a snapshot, so putting the record
    // back is a matter for real windows. Under a responder the caller sees exactly what the logic
    // or the script wrote, Cancel included.
    if (GDialogResponder::HasLogicHost() || GDialogResponder::HasModalDialogHandler())
        return RunPlainLogic<TDlg>(request, pRecord);
    return RunKeptUnlessOK<TController>(request, pRecord);
}

// Shows an About box, which takes no record and whose answer is dropped on both paths. A
// controller already registered under the layout's name is kept, so one put there earlier is the
// one that runs.
template <class TDlg, class TController> void RunAbout(const char* pNibName, const char* pControllerName)
{
    // An About box does not open on top of a running dialog: the request is answered with a beep
    // and forgotten, not shown later.
    if (TallyscopeAppController::appController().isInADialog())
    {
        GAlertResponder::Beep();
        return;
    }
    // The null record goes with kNoRecord, which tells whoever reads the request not to expect
    // one.
    const SModalDialogRequest request = Request(pNibName, pControllerName, nullptr, EDialogSetup::kNoRecord);
    if (GDialogResponder::HasLogicHost())
    {
        // The logic is built from the controls alone, in contrast to RunOnLogicHost, which passes
        // a record along with them.
        GDialogResponder::RunOnLogicHost(request,
                                         [](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
                                         { return std::make_unique<GDialogLogicHost<TDlg>>(pControls); });
        return;
    }
    // The About boxes have no record to set up on.
    if (!MCDialogRegistry::IsRegistered(pNibName))
        MCDialogRegistry::Register(
            pNibName,
            [](GtkBuilder* pBuilder, const SModalDialogRequest&) -> std::unique_ptr<MCDlg>
            {
                auto pController = std::make_unique<TController>(pBuilder);
                // The setup has to be done inside the factory, since the registry gets back a
                // finished controller and the request has nothing to set it up with.
                pController->setupDialog();
                return pController;
            });
    RunDialog(request);
}
} // namespace

// Built at the first call and shared from then on; the language makes that first construction
// happen once even if two threads arrive together.
MCModalDialogs& MCModalDialogs::Instance()
{
    static MCModalDialogs dialogs;
    return dialogs;
}

// Runs the data-collection dialog. Neither path copies the record, so edits made before Cancel are
// not undone by this method.
bool MCModalDialogs::DataCollectDialog(GCollectionRecord* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GDataCollectionDialogHost>(
            Request("DataCollectionDlg", "MCDataCollectionDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCDataCollectionDlg, GCollectionRecord>(
        MCDataCollectionDlg::kNibName);
    // The window is hidden before the preview graph is destroyed, and this happens on Cancel as
    // well as on OK.
    return RunStandard(Request("DataCollectionDlg", "MCDataCollectionDlg", pRecord),
                       EAfterRun::kHideThenDestroyPreviewGraph);
}

// Each of the three ways treats the record differently: the host's logic edits it in place, the
// window gets a snapshot that is put back on Cancel, and a script's answer is mended after
// acceptance.
bool MCModalDialogs::SortDataSetDialog(SSortDataSet* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GDialogLogicHost<GSortDataSetDlg>>(
            Request("SortDataSetDlg", "MCSortDataSetDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCSortDataSetDlg>(Request("SortDataSetDlg", "MCSortDataSetDlg", pRecord),
                                                 pRecord);
    return RunChecked(Request("SortDataSetDlg", "MCSortDataSetDlg", pRecord),
                      [pRecord]
                      {
                          // The list of radio buttons always has one chosen, the first to begin with.
                          const auto& vNames = pRecord->m_vColumnNames;
                          // Stands in for the radio buttons that a script does not have. With the
                          // names Time and Force and a sort name of Mass, find reaches the end and
                          // the name becomes Time; with Force it stays. An empty list is tested
                          // first, since front() on an empty vector is undefined, and it leaves
                          // the name as the script set it.
                          if (!vNames.empty() && std::find(vNames.begin(), vNames.end(),
                                                           pRecord->m_sSortColumnName) == vNames.end())
                              pRecord->m_sSortColumnName = vNames.front();
                          // The check accepts whatever it has mended, so a scripted sort is asked
                          // once and not again.
                          return true;
                      });
}

bool MCModalDialogs::TableOptionsDialog(SGUITableDlgOptions* pRecord)
{
    // The logic gets a copy here, in contrast to the sort dialog above, whose logic edits the
    // caller's record.
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GDialogLogicHost<GTableOptionsDlg>>(
            Request("TableOptionsDlg", "MCTableOptionsDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCTableOptionsDlg>(Request("TableOptionsDlg", "MCTableOptionsDlg", pRecord),
                                                  pRecord);
    // Zero is the validator's pass value. Any other value counts as a refusal, and the script is
    // asked again with the record it left.
    return RunChecked(Request("TableOptionsDlg", "MCTableOptionsDlg", pRecord),
                      [pRecord] { return GUITable::ValidateTableDlgOptions(*pRecord) == 0; });
}

// Works on the caller's preferences directly. Neither path takes a snapshot, so a change written
// before Cancel is not taken back here.
bool MCModalDialogs::PreferencesDialog(GPreferences* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GPrefsDialogHost>(Request("PrefsDlg", "MCPrefsDlg", pRecord), pRecord);
    // Has to come before RunStandard, which looks the window up by the name in the request and
    // registers nothing itself.
    MCDialogRegistry::RegisterController<MCPrefsDlg, GPreferences>(MCPrefsDlg::kNibName);
    return RunStandard(Request("PrefsDlg", "MCPrefsDlg", pRecord));
}

// The same two ways as the preferences: logic on the host, or the registered window, each on the
// record itself. A caller that needs the old values after Cancel has to keep them.
bool MCModalDialogs::AnalogOutDlg(SAnalogOut* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GAnalogOutDlgHost>(Request("AnalogOutDlg", "MCAnalogOutDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCAnalogOutDlg, SAnalogOut>(MCAnalogOutDlg::kNibName);
    return RunStandard(Request("AnalogOutDlg", "MCAnalogOutDlg", pRecord));
}

// A scripted handler needs no branch of its own, because RunKeptUnlessOK looks for one and then
// lets it play the dialog once, without a check of its answer.
bool MCModalDialogs::ConstantOptsDialog(SGUIConstantDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GDialogLogicHost<GConstantOptsDlg>>(
            Request("ConstantOptsDlg", "MCConstantOptsDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCConstantOptsDlg>(Request("ConstantOptsDlg", "MCConstantOptsDlg", pRecord),
                                              pRecord);
}

// The window and the host have their own logic to judge an OK; a script has none, so its answer
// goes through the two validators below.
bool MCModalDialogs::ManualColumnDialog(SManualColumnMultiDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GManualColumnOptsDlgHost>(
            Request("ManualColumnOptsDlg", "MCManualColumnOptsDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCManualColumnOptsDlg>(
            Request("ManualColumnOptsDlg", "MCManualColumnOptsDlg", pRecord), pRecord);
    return RunChecked(Request("ManualColumnOptsDlg", "MCManualColumnOptsDlg", pRecord),
                      [pRecord]
                      {
                          // The definition is validated first, and && stops at its refusal, so the
                          // column options are looked at once the definition is good. Both pass
                          // with 0, and swapping them would change which refusal a script meets
                          // first.
                          return GColumn::ValidateManualColumnMultiDlgOptions(pRecord) == 0 &&
                                 GColumn::ValidateColumnOptions(&pRecord->m_DisplayOptions) == 0;
                      });
}

// Follows the manual column's three ways, with a validator for the formula side in place of the
// manual definition.
bool MCModalDialogs::CalcColumnDialog(SCalcColumnMultiDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GCalcColumnOptsDlgHost>(
            Request("CalculatedColumnOptsDlg", "MCCalculatedColumnOptsDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCCalculatedColumnOptsDlg>(
            Request("CalculatedColumnOptsDlg", "MCCalculatedColumnOptsDlg", pRecord), pRecord);
    return RunChecked(Request("CalculatedColumnOptsDlg", "MCCalculatedColumnOptsDlg", pRecord),
                      [pRecord]
                      {
                          // The two validators report success differently: the first passes when
                          // it equals kValidationOK, the second when it gives 0. The comparison
                          // for one should not be copied to the other. A refused definition keeps
                          // the column options from being validated in that round.
                          return GCalcColumnSource::ValidateCalcColumnMultiDlgOptions(*pRecord) ==
                                     GCalcColumnSource::kValidationOK &&
                                 GColumn::ValidateColumnOptions(&pRecord->m_DisplayOptions) == 0;
                      });
}

// The layout's name is DataSetOptions, without the ending that most requests here carry, so it
// cannot be derived from the controller's name.
bool MCModalDialogs::DataSetOptionsDialog(SDataSetOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GDataSetOptionsDlgHost>(
            Request("DataSetOptions", "MCDataSetOptionsDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCDataSetOptionsDlg>(Request("DataSetOptions", "MCDataSetOptionsDlg", pRecord),
                                                    pRecord);
    // The check reads the record through the pointer after each run, so it judges what the script
    // has just written and not the state at the time of the call.
    return RunChecked(Request("DataSetOptions", "MCDataSetOptionsDlg", pRecord),
                      [pRecord] { return CheckDataSetOptions(*pRecord); });
}

// Edits the fit record in place on the host, and keeps a snapshot of it for the window.
bool MCModalDialogs::HelperDataManualFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GManualCurveFitOptsDlgHost>(
            Request("ManualCurveFitOptionsDlg", "MCManualCurvefitOptionsDlg", pRecord), pRecord);
    // The window marks the rows the user touches in the record itself.
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCManualCurvefitOptionsDlg>(
            Request("ManualCurveFitOptionsDlg", "MCManualCurvefitOptionsDlg", pRecord), pRecord);
    // Reached with a scripted handler alone, so no controller has to be registered. The script is
    // asked once, and its answer is taken without a check.
    return RunStandard(Request("ManualCurveFitOptionsDlg", "MCManualCurvefitOptionsDlg", pRecord));
}

// Has no logic-host way: HasLogicHost is not asked, so the dialog is either played by a scripted
// handler or shown in its window.
bool MCModalDialogs::HelperDataEventMarkerOptionsDialog(SGUIHelperDataEventMarkerDlgOptions* pRecord)
{
    return RunKeptUnlessOK<MCHelperDataMarkerOptionsDlg>(
        Request("DataMarkerOptionsDlg", "MCHelperDataMarkerOptionsDlg", pRecord), pRecord);
}

// Cancel leaves the record as it was on the host, through the copy, and in the window, through the
// snapshot. A script's edits are the exception and stay.
bool MCModalDialogs::AddNewPage(SAddNewPage* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GAddNewPageDlgHost>(Request("AddNewPageDlg", "MCAddNewPageDlg", pRecord),
                                                      pRecord);
    return RunKeptUnlessOK<MCAddNewPageDlg>(Request("AddNewPageDlg", "MCAddNewPageDlg", pRecord), pRecord);
}

// Neither the host nor the window gets a copy or a snapshot, so the record holds whatever was
// written to it when the dialog closed, accepted or not.
bool MCModalDialogs::CustomCurveFitDialog(SCustomCurveFit* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GCustomCurveFitDlgHost>(
            Request("CustomCurveFitDlg", "MCCustomCurveFitDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCCustomCurveFitDlg, SCustomCurveFit>(MCCustomCurveFitDlg::kNibName);
    return RunStandard(Request("CustomCurveFitDlg", "MCCustomCurveFitDlg", pRecord));
}

bool MCModalDialogs::XOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    // The request carries the whole graph record, but the logic is given its x axis alone. A
    // responder that goes through m_pRecord therefore has to cast to the graph record and not to
    // the axis.
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GXOptionsDlgHost>(Request("XAxisDlg", "MCXAxisDlg", pRecord),
                                                &pRecord->m_xAxis);
    // The window is set up on the whole record, so the snapshot covers the other axes too, and
    // Cancel undoes a change wherever in the record it was made.
    return RunKeptUnlessOK<MCXAxisDlg>(Request("XAxisDlg", "MCXAxisDlg", pRecord), pRecord);
}

bool MCModalDialogs::YOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    // As for the x axis, the logic sees a part of what the request points to, here the y axis.
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GYOptionsDlgHost>(Request("YAxisDlg", "MCYAxisDlg", pRecord),
                                                &pRecord->m_yAxis);
    return RunKeptUnlessOK<MCYAxisDlg>(Request("YAxisDlg", "MCYAxisDlg", pRecord), pRecord);
}

// The snapshot protects the record in the window. On a logic host or with a script the edits go
// straight into it and survive Cancel.
bool MCModalDialogs::MovieOptionsDialog(SGUIQTMovieDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GMovieOptionsDlg, MCMovieOptionsDlg>(
        Request("MovieOptionsDlg", "MCMovieOptionsDlg", pRecord), pRecord);
}

// The trigger record is edited in place on both paths, and the return value is the one sign that
// the user accepted it.
bool MCModalDialogs::DigitalOut(SDigitalOutTrigger* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GDigitalOutDlgHost>(Request("DigitalOutDlg", "MCDigitalOutDlg", pRecord),
                                                  pRecord);
    MCDialogRegistry::RegisterController<MCDigitalOutDlg, SDigitalOutTrigger>(MCDigitalOutDlg::kNibName);
    return RunStandard(Request("DigitalOutDlg", "MCDigitalOutDlg", pRecord));
}

// The logic runs on a copy, so marks it sets on fields the user has touched do not reach the
// caller's record before OK.
bool MCModalDialogs::PageOptionsDialog(SPageDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GPageOptionsDlgHost>(Request("PageOptionsDlg", "MCPageOptionsDlg", pRecord),
                                                       pRecord);
    return RunKeptUnlessOK<MCPageOptionsDlg>(Request("PageOptionsDlg", "MCPageOptionsDlg", pRecord), pRecord);
}

// As with the page options, a cancelled run changes nothing for the caller on the host or in the
// window.
bool MCModalDialogs::DigitalMeterOptionsDialog(SGUIDigitalMeterDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GDialogLogicHost<GDigitalMeterOptionsDlg>>(
            Request("DigitalMeterOptionsDlg", "MCDigitalMeterOptionsDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCDigitalMeterOptionsDlg>(
        Request("DigitalMeterOptionsDlg", "MCDigitalMeterOptionsDlg", pRecord), pRecord);
}

// Takes bare column options, the type that the manual and calculated columns keep in
// m_DisplayOptions, and so shares their second validator.
bool MCModalDialogs::FFTHistColumnDialog(SColumnOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GFFTHistColumnOptsDlgHost>(
            Request("FFTHistColumnOptsDlg", "MCFFTHistColumnOptsDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCFFTHistColumnOptsDlg>(
            Request("FFTHistColumnOptsDlg", "MCFFTHistColumnOptsDlg", pRecord), pRecord);
    // There is no definition to validate before the options here, so this one result decides
    // whether the script is asked again.
    return RunChecked(Request("FFTHistColumnOptsDlg", "MCFFTHistColumnOptsDlg", pRecord),
                      [pRecord] { return GColumn::ValidateColumnOptions(pRecord) == 0; });
}

// The record is the source object itself, not a bundle of options copied from it. What the dialog
// writes takes effect on that object at once, and nothing here undoes it after Cancel.
bool MCModalDialogs::BenchlinkRemoteSetupDialog(ZIDIBenchlinkSource* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GBenchlinkRemoteSetupDlgHost>(
            Request("BenchlinkRemoteSetupDlg", "MCBenchlinkRemoteSetupDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCBenchlinkRemoteSetupDlg, ZIDIBenchlinkSource>(
        MCBenchlinkRemoteSetupDlg::kNibName);
    return RunStandard(Request("BenchlinkRemoteSetupDlg", "MCBenchlinkRemoteSetupDlg", pRecord));
}

// Hands over the live source as well, but has no logic-host way; without a scripted handler the
// window is shown.
bool MCModalDialogs::MonocleRemoteSetupDialog(ZIDIMonocleSource* pRecord)
{
    MCDialogRegistry::RegisterController<MCMonocleRemoteSetupDlg, ZIDIMonocleSource>(
        MCMonocleRemoteSetupDlg::kNibName);
    return RunStandard(Request("MonocleRemoteSetupDlg", "MCMonocleRemoteSetupDlg", pRecord));
}

bool MCModalDialogs::StuntmanRemoteSetupDialog(ZIDIStuntmanSource* pRecord)
{
    // The name is given as a literal here and again in the request below. Both have to be changed
    // together, or the window will not be found under the requested name.
    MCDialogRegistry::RegisterController<MCStuntmanRemoteSetupDlg, ZIDIStuntmanSource>(
        "StuntmanRemoteSetupDlg");
    return RunStandard(Request("StuntmanRemoteSetupDlg", "MCStuntmanRemoteSetupDlg", pRecord));
}

bool MCModalDialogs::RemoteRetrieveDialog(SRetrieveRemoteData* pRecord)
{
    // On the host the logic works on a copy that is written back on OK. The window further down is
    // given the caller's record itself, with no snapshot taken.
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GRemoteRetrieveDlgHost>(
            Request("RemoteRetrieveDlg", "MCRemoteRetrieveDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCRemoteRetrieveDlg, SRetrieveRemoteData>(
        MCRemoteRetrieveDlg::kNibName);
    return RunStandard(Request("RemoteRetrieveDlg", "MCRemoteRetrieveDlg", pRecord));
}

// Unlike the column dialogs, this one sends its window through RunChecked too, which passes it on
// to RunStandard without running the check.
bool MCModalDialogs::FileSettings(SFileSettings* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GFileSettingsDlgHost>(Request("FileSettingsDlg", "MCFileSettingsDlg", pRecord),
                                                    pRecord);
    // Needed ahead of RunChecked, since that helper registers nothing and may end up showing the
    // window.
    MCDialogRegistry::RegisterController<MCFileSettingsDlg, SFileSettings>(MCFileSettingsDlg::kNibName);
    // This validator answers true for a good record, where the column and table validators answer
    // 0. It goes straight into the check, and a comparison with 0 would turn its meaning round.
    return RunChecked(Request("FileSettingsDlg", "MCFileSettingsDlg", pRecord),
                      [pRecord] { return GFileSettingsDlg::ValidateFileSettings(*pRecord); });
}

// A scripted answer is taken as it is, with no validator to send it back.
bool MCModalDialogs::TextAnnotationOptionsDialog(SGUITextAnnotationDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GTextAnnotationOptionsDlgHost>(
            Request("TextAnnotationOptionsDlg", "MCTextAnnotationOptionsDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCTextAnnotationOptionsDlg>(
            Request("TextAnnotationOptionsDlg", "MCTextAnnotationOptionsDlg", pRecord), pRecord);
    return RunStandard(Request("TextAnnotationOptionsDlg", "MCTextAnnotationOptionsDlg", pRecord));
}

bool MCModalDialogs::PrintOptions(SPrintOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GPrintOptionsDlgHost>(Request("PrintOptionsDlg", "MCPrintOptionsDlg", pRecord),
                                                    pRecord);
    // The controller does its own registration here, and that has to happen before the run just as
    // in the other methods.
    MCPrintOptionsDlg::registerLayout();
    return RunStandard(Request("PrintOptionsDlg", "MCPrintOptionsDlg", pRecord));
}

// The thermometer's logic needs no host class of its own; the general GDialogLogicHost wraps it,
// here on a copy of the record.
bool MCModalDialogs::ThermometerOptionsDialog(SGUIThermometerDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GDialogLogicHost<GThermometerOptionsDlg>>(
            Request("ThermometerOptionsDlg", "MCThermometerOptionsDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCThermometerOptionsDlg>(
        Request("ThermometerOptionsDlg", "MCThermometerOptionsDlg", pRecord), pRecord);
}

// Shares the thermometer's scheme of a copy on the host and a snapshot for the window.
bool MCModalDialogs::GaugeOptionsDialog(SGUIGaugeDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GDialogLogicHost<GGaugeOptionsDlg>>(
            Request("GaugeOptionsDlg", "MCGaugeOptionsDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCGaugeOptionsDlg>(Request("GaugeOptionsDlg", "MCGaugeOptionsDlg", pRecord),
                                              pRecord);
}

// On the host the distance record is edited in place, while in the window it is put back unless
// the dialog was accepted.
bool MCModalDialogs::SetDistanceLengthDialog(SSetDistance* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GSetDistanceLengthDlgHost>(
            Request("SetDistanceLengthDlg", "MCSetDistanceLengthDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCSetDistanceLengthDlg>(
            Request("SetDistanceLengthDlg", "MCSetDistanceLengthDlg", pRecord), pRecord);
    return RunStandard(Request("SetDistanceLengthDlg", "MCSetDistanceLengthDlg", pRecord));
}

// One helper call covers the three ways. The two template arguments belong to different ones: the
// first is the logic run on a host, the second the window's controller.
bool MCModalDialogs::SetRadiationIntervalDialog(SRadiationInterval* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GSetRadiationIntervalDlg, MCSetRadiationIntervalDlg>(
        Request("SetRadiationIntervalDlg", "MCSetRadiationIntervalDlg", pRecord), pRecord);
}

bool MCModalDialogs::SetTemperatureDialog(STemperature* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GSetTemperatureDlg, MCSetTemperatureDlg>(
        Request("SetTemperatureDlg", "MCSetTemperatureDlg", pRecord), pRecord);
}

// The helper deduces the record's type from the pointer and uses it both for the registration and
// for the snapshot, so the record has to be copyable.
bool MCModalDialogs::SetOffsetDialog(SOffset* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GSetOffsetDlg, MCSetOffsetDlg>(
        Request("SetOffsetDlg", "MCSetOffsetDlg", pRecord), pRecord);
}

// A snapshot is taken for the window but no copy for the host, so a test that cancels on the host
// can see what the logic had written by then.
bool MCModalDialogs::GraphFFTOptionsDialog(SGUIGraphFFTOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GGraphFFTOptionsDlgHost>(
            Request("GraphFFTOptionsDlg", "MCGraphFFTOptionsDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCGraphFFTOptionsDlg>(
        Request("GraphFFTOptionsDlg", "MCGraphFFTOptionsDlg", pRecord), pRecord);
}

// The calibration record stays as the dialog left it on every path; the caller has to look at the
// return value before using it.
bool MCModalDialogs::CalibrateDropCounterDialog(SDropCalib* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GCalibrateDropCounterDlgHost>(
            Request("CalibrateDropCounterDlg", "MCCalibrateDropCounterDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCCalibrateDropCounterDlg, SDropCalib>(
        MCCalibrateDropCounterDlg::kNibName);
    return RunStandard(Request("CalibrateDropCounterDlg", "MCCalibrateDropCounterDlg", pRecord));
}

// A script answers once and unchecked. The window's edits are undone on Cancel, those of the
// host's logic are not.
bool MCModalDialogs::EventsWithEntryDialog(SEventEntryOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GEventsWithEntryDlgHost>(
            Request("EventsWithEntryDlg", "MCEventsWithEntryDlg", pRecord), pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCEventsWithEntryDlg>(
            Request("EventsWithEntryDlg", "MCEventsWithEntryDlg", pRecord), pRecord);
    return RunStandard(Request("EventsWithEntryDlg", "MCEventsWithEntryDlg", pRecord));
}

// The window is given the caller's record with no snapshot, so an answer stored in it outlives
// Cancel.
bool MCModalDialogs::CollectionWarningDialog(SCollectWarning* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GCollectWarningDlgHost>(
            Request("CollectWarningDlg", "MCCollectWarningDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCCollectWarningDlg, SCollectWarning>(MCCollectWarningDlg::kNibName);
    return RunStandard(Request("CollectWarningDlg", "MCCollectWarningDlg", pRecord));
}

// Registers no controller and so counts on a scripted handler to answer the record.
// RunSensorConflictDialog, which runs the caller's logic, takes its own registration away again
// and leaves none for this method to use.
bool MCModalDialogs::SensorConflictDialog(SSensorSetupConflict* pRecord)
{
    return RunStandard(Request("SensorConflictDlg", "MCSensorConflictDlg", pRecord));
}

// Tells the caller which of the two sensor-conflict methods fits. A logic host wins even when a
// handler is set as well; a handler alone gives false; with neither, the answer depends on an open
// display.
bool MCModalDialogs::SensorConflictDialogRunsLogic()
{
    // A scripted responder answers the record instead; a window needs a display.
    return GDialogResponder::HasLogicHost() ||
           (!GDialogResponder::HasModalDialogHandler() && GGtkDisplay::IsOpen());
}

// Runs the conflict dialog on logic that the caller has built and goes on owning, so pDialog must
// be valid and outlive the call. It returns the modal response itself and not a yes or no, with
// Cancel standing for a window that could not be shown.
long MCModalDialogs::RunSensorConflictDialog(GSensorConflictDialog* pDialog)
{
    if (!GDialogResponder::HasLogicHost())
    {
        // The logic is the caller's: the window is set up on it and never destroys it.
        MCDialogRegistry::Register(
            MCSensorConflictDlg::kNibName,
            [pDialog](GtkBuilder* pBuilder, const SModalDialogRequest&) -> std::unique_ptr<MCDlg>
            {
                auto pController = std::make_unique<MCSensorConflictDlg>(pBuilder);
                // The controller is the logic's source of controls. The logic is given it before
                // the controller is given the logic, so that by then the logic already knows the
                // controls it works on.
                pDialog->Initialize(pController.get());
                pController->setGSensorConflictDlg(pDialog);
                return pController;
            });
        bool bCancelled = false;
        // The flag is read in the callback because the controller can be reached there and not
        // after the run. The cast fits, since the factory registered just above makes exactly this
        // type of controller.
        const std::optional<long> nResult = MCDialogRegistry::RunModal(
            Request("SensorConflictDlg", "MCSensorConflictDlg", pDialog->m_pRecord),
            [&bCancelled](MCDlg& controller)
            { bCancelled = static_cast<MCSensorConflictDlg&>(controller).didCancel(); });
        // The registered factory holds the pDialog of this call. Left in place, it would be used
        // by a later run under the same name, when that logic may no longer exist.
        MCDialogRegistry::Unregister(MCSensorConflictDlg::kNibName);
        // The controller's own flag goes before the number: if it says cancelled, the answer is
        // Cancel whatever response ended the window.
        if (!nResult || bCancelled)
            return TallyscopeAppController::kModalResponseCancel;
        return *nResult;
    }
    return GDialogResponder::RunOnLogicHost(
        Request("SensorConflictDlg", "MCSensorConflictDlg", pDialog->m_pRecord),
        [pDialog](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
        {
            // The host calls this with its controls, and the logic is initialized on them before
            // it is wrapped, in the same order as for the window. The wrapper is new for this run,
            // while the logic inside is the caller's.
            pDialog->Initialize(pControls);
            return std::make_unique<GSensorConflictDialogHost>(pDialog);
        });
}

// Cancel in the window puts the examine options back through the helper's snapshot, so this method
// needs no copy of its own.
bool MCModalDialogs::HelperExamineOptionsDialog(SGUIHelperExamineDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GHelperExamineOptionsDlg, MCHelperExamineOptionsDlg>(
        Request("HelperExamineOptionsDlg", "MCHelperExamineOptionsDlg", pRecord), pRecord);
}

bool MCModalDialogs::HelperDataIntegralOptionsDialog(SGUIHelperDataIntegralDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GHelperIntegralOptionsDlg, MCHelperIntegralOptionsDlg>(
        Request("HelperIntegralOptionsDlg", "MCHelperIntegralOptionsDlg", pRecord), pRecord);
}

// Goes to RunKeptUnlessOK directly, as there is no logic class to name for a host; HasLogicHost is
// therefore not asked.
bool MCModalDialogs::HelperGCPeakIntegralSummaryOptionsDialog(
    SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
{
    return RunKeptUnlessOK<MCGCPeakSummaryOptionsDlg>(
        Request("HelperGCPeakSummaryOptionsDlg", "MCGCPeakSummaryOptionsDlg", pRecord), pRecord);
}

bool MCModalDialogs::HelperLegendOptionsDialog(SGUIHelperLegendDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GHelperLegendOptionsDlg, MCHelperLegendOptionsDlg>(
        Request("HelperLegendOptionsDlg", "MCHelperLegendOptionsDlg", pRecord), pRecord);
}

bool MCModalDialogs::OvalAndRectOptionsDialog(SGUIOvalAndRectDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GOvalAndRectOptionsDlg, MCOvalAndRectOptionsDlg>(
        Request("OvalAndRectOptionsDlg", "MCOvalAndRectOptionsDlg", pRecord), pRecord);
}

// Uses a copy on the host, although the animated point below, with the same record type, does not.
bool MCModalDialogs::AnimatedMeterOptsDialog(SGUIAnimatedMeterDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GDialogLogicHost<GAnimatedMeterOptionsDlg>>(
            Request("AnimatedMeterOptionsDlg", "MCAnimatedMeterOptionsDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCAnimatedMeterOptionsDlg>(
        Request("AnimatedMeterOptionsDlg", "MCAnimatedMeterOptionsDlg", pRecord), pRecord);
}

// Shares its record type with the meter but edits it in place on the host, so after a cancelled
// host run the two dialogs can leave different things behind.
bool MCModalDialogs::AnimatedPointDialog(SGUIAnimatedMeterDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GDialogLogicHost<GAnimatedPointDlg>>(
            Request("AnimatedPointDlg", "MCAnimatedPointDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCAnimatedPointDlg>(Request("AnimatedPointDlg", "MCAnimatedPointDlg", pRecord),
                                               pRecord);
}

bool MCModalDialogs::HelperDataStatisticsOptionsDialog(SGUIHelperDataStatisticsDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GHelperStatisticsOptionsDlg, MCHelperStatisticsOptionsDlg>(
        Request("HelperStatisticsOptionsDlg", "MCHelperStatisticsOptionsDlg", pRecord), pRecord);
}

// The scripted case has its own last line, which differs from the window's in that it registers no
// controller and takes no snapshot.
bool MCModalDialogs::TextOptionsDialog(SGUITextDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GTextOptionsDlgHost>(Request("TextOptionsDlg", "MCTextOptionsDlg", pRecord),
                                                       pRecord);
    if (!GDialogResponder::HasModalDialogHandler())
        return RunKeptUnlessOK<MCTextOptionsDlg>(Request("TextOptionsDlg", "MCTextOptionsDlg", pRecord),
                                                 pRecord);
    return RunStandard(Request("TextOptionsDlg", "MCTextOptionsDlg", pRecord));
}

bool MCModalDialogs::ShowPageInfoDialog(cppstring* pRecord)
{
    // Once: a test may put a controller of its own in its place.
    static const bool bRegistered = (MCPageShowInfoDlg::registerLayout(), true);
    (void)bRegistered;
    // The record is a plain string that the dialog may change directly; no copy is kept here to
    // put back.
    return RunStandard(Request("PageShowInfoDlg", "MCPageShowInfoDlg", pRecord));
}

bool MCModalDialogs::VAScaleDialog(SVAScale* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GVAScaleDlg, MCVAScaleDlg>(
        Request("VAScaleDlg", "MCVAScaleDlg", pRecord), pRecord);
}

// The host's logic writes into the record as well, and there its changes remain after Cancel,
// since the snapshot belongs to the window.
bool MCModalDialogs::TIImport(STIImport* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GTIImportDlgHost>(Request("TIImportDlg", "MCTIImportDlg", pRecord), pRecord);
    // The scan and the port and cable choices write the record as the user works.
    return RunKeptUnlessOK<MCTIImportDlg>(Request("TIImportDlg", "MCTIImportDlg", pRecord), pRecord);
}

// Has no logic-host way and takes no snapshot; the transport record is whatever the dialog made of
// it when it returns.
bool MCModalDialogs::TrekpadFileTransportDialog(STrekpadFileTransport* pRecord)
{
    MCDialogRegistry::RegisterController<MCTrekpadFileTransportDlg, STrekpadFileTransport>(
        MCTrekpadFileTransportDlg::kNibName);
    return RunStandard(Request("TrekpadFileTransportDlg", "MCTrekpadFileTransportDlg", pRecord));
}

bool MCModalDialogs::VideoCaptureOptionsDialog(SVideoCaptureDlgOptions* pRecord)
{
    // The record is edited in place: Cancel keeps the edits, as the callers expect.
    const SModalDialogRequest request =
        Request("VideoCaptureOptionsDlg", "MCVideoCaptureOptionsDlg", pRecord);
    // The host gets the caller's record and not a copy, which keeps this path in step with the
    // window: Cancel gives false but undoes nothing.
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GDialogLogicHost<GVideoCaptureOptionsDlg>>(request, pRecord);
    MCDialogRegistry::RegisterController<MCVideoCaptureOptionsDlg, SVideoCaptureDlgOptions>(
        MCVideoCaptureOptionsDlg::kNibName);
    return RunStandard(request);
}

bool MCModalDialogs::SelectWavelengthsDialog(SSelectWavelengthsDialogOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
    {
        // The preview graph goes with the temporary objects after the run.
        const bool bOK = RunOnLogicHost<GSelectWavelengthsDlgHost>(
            Request("SelectWavelengthsDlg", "MCSelectWavelengthsDlg", pRecord), pRecord);
        // The answer is held in bOK so that the graph is destroyed on Cancel too, and after the
        // run has ended, when the logic has finished with it.
        GPreviewGraphs::DestroyPreviewGraph();
        return bOK;
    }
    // The window is hidden while its controller lives; the controller lets the preview go with it, and
    // the destroy after the run then finds nothing left of it.
    MCDialogRegistry::RegisterController<MCSelectWavelengthsDlg, SSelectWavelengthsDialogOptions>(
        MCSelectWavelengthsDlg::kNibName);
    // The clean-up that the host path does by hand is left to RunDialog here, which does it for a
    // scripted run as well as for the window.
    return RunStandard(Request("SelectWavelengthsDlg", "MCSelectWavelengthsDlg", pRecord),
                       EAfterRun::kHideThenDestroyPreviewGraph);
}

// The calibration is edited in place on the host and in the window alike, so a refused or
// cancelled run can leave part of it written.
bool MCModalDialogs::SpectrometerCalibrationDialog(SSpectrometerCalibration* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GDialogLogicHost<GSpectrometerCalibrationDlg>>(
            Request("SpectrometerCalibrationDlg", "MCSpectrometerCalibrationDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCSpectrometerCalibrationDlg, SSpectrometerCalibration>(
        MCSpectrometerCalibrationDlg::kNibName);
    return RunStandard(Request("SpectrometerCalibrationDlg", "MCSpectrometerCalibrationDlg", pRecord));
}

// The interpolation options get the helper's usual treatment: a snapshot for the window, direct
// edits for a responder.
bool MCModalDialogs::HelperDataInterpCalcOptionsDialog(SGUIHelperDataInterpCalcDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GHelperInterpCalcOptionsDlg, MCHelperInterpCalcOptionsDlg>(
        Request("HelperInterpCalcOptionsDlg", "MCHelperInterpCalcOptionsDlg", pRecord), pRecord);
}

bool MCModalDialogs::HelperPhotoDistanceOptionsDialog(SGUIHelperPhotoDistanceDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GHelperPhotoDistanceOptionsDlg, MCHelperPhotoDistanceOptionsDlg>(
        Request("HelperPhotoDistanceOptionsDlg", "MCHelperPhotoDistanceOptionsDlg", pRecord), pRecord);
}

// The host's logic and the window both receive the caller's record, and the false of a cancelled
// run does not mean that it is unchanged.
bool MCModalDialogs::LaunchGoogleMapsDialog(SLaunchGoogleMaps* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GLaunchGoogleMapsDlgHost>(
            Request("LaunchGoogleMapsDlg", "MCLaunchGoogleMapsDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCLaunchGoogleMapsDlg, SLaunchGoogleMaps>(
        MCLaunchGoogleMapsDlg::kNibName);
    return RunStandard(Request("LaunchGoogleMapsDlg", "MCLaunchGoogleMapsDlg", pRecord));
}

bool MCModalDialogs::StuntmanRetrieveRemoteDataDialog(SStuntmanRetrieveRemoteData* pRecord)
{
    // Registered under a literal name that the request repeats; the two have to stay the same
    // text.
    MCDialogRegistry::RegisterController<MCStuntmanRetrieveRemoteDataDlg, SStuntmanRetrieveRemoteData>(
        "StuntmanRetrieveRemoteDataDlg");
    return RunStandard(Request("StuntmanRetrieveRemoteDataDlg", "MCStuntmanRetrieveRemoteDataDlg", pRecord));
}

// The record is the source object itself, seen through its ZIDISource type. The registration names
// that same type, as it must for the pointer to be read back correctly.
bool MCModalDialogs::StuntmanLostSignalDialog(ZIDISource* pRecord)
{
    MCDialogRegistry::RegisterController<MCStuntmanLostSignalDlg, ZIDISource>("StuntmanLostSignalDlg");
    return RunStandard(Request("StuntmanLostSignalDlg", "MCStuntmanLostSignalDlg", pRecord));
}

bool MCModalDialogs::BurnSmartSensorDialog(SBurnSmartSensor* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GBurnSmartSensorDlgHost>(
            Request("BurnSmartSensorDlg", "MCBurnSmartSensorDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCBurnSmartSensorDlg, SBurnSmartSensor>(
        MCBurnSmartSensorDlg::kNibName);
    return RunStandard(Request("BurnSmartSensorDlg", "MCBurnSmartSensorDlg", pRecord));
}

// Returns true for OK alone on the host, but for any response except Cancel in the window, as the
// two helpers define it.
bool MCModalDialogs::SetDeltaDialog(SSetDelta* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GSetDeltaDlgHost>(Request("SetDeltaDlg", "MCSetDeltaDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCSetDeltaDlg, SSetDelta>(MCSetDeltaDlg::kNibName);
    return RunStandard(Request("SetDeltaDlg", "MCSetDeltaDlg", pRecord));
}

bool MCModalDialogs::CalibrateDialog(SCalibrateOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GCalibrateDlgHost>(Request("CalibrateDlg", "MCCalibrateDlg", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCCalibrateDlg, SCalibrateOptions>(MCCalibrateDlg::kNibName);
    return RunStandard(Request("CalibrateDlg", "MCCalibrateDlg", pRecord));
}

// The same record type serves the single-axis dialogs above, but here the host's logic is given
// all of it and not one axis.
bool MCModalDialogs::GraphCartesianOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GGraphCartesianOptsDlgHost>(
            Request("GraphCartesianOptsDlg", "MCGraphCartesianOptsDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCGraphCartesianOptsDlg>(
        Request("GraphCartesianOptsDlg", "MCGraphCartesianOptsDlg", pRecord), pRecord);
}

bool MCModalDialogs::GraphHistogramOptionsDialog(SGUIGraphHistogramMultiDlgOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GGraphHistogramOptsDlgHost>(
            Request("GraphHistogramOptsDlg", "MCGraphHistogramOptsDlg", pRecord), pRecord);
    return RunKeptUnlessOK<MCGraphHistogramOptsDlg>(
        Request("GraphHistogramOptsDlg", "MCGraphHistogramOptsDlg", pRecord), pRecord);
}

// Shares its record type with the peak summary options, but the two have separate layouts and
// controllers. This one has no snapshot, so edits made before Cancel remain.
bool MCModalDialogs::GCPeakIntegrationDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
{
    MCDialogRegistry::RegisterController<MCGCPeakIntegrationDlg, SGUIHelperGCPeakIntegralSummaryDlgOptions>(
        MCGCPeakIntegrationDlg::kNibName);
    // The graph is destroyed without hiding the window from here first, in contrast to the
    // data-collection, wavelength and curve-fit dialogs.
    return RunStandard(Request("GCPeakIntegrationDlg", "MCGCPeakIntegrationDlg", pRecord),
                       EAfterRun::kDestroyPreviewGraph);
}

bool MCModalDialogs::PictureOptionsDialog(SGUIQTPictureDlgOptions* pRecord)
{
    return RunPlainLogicKeptUnlessOK<GPictureOptionsDlg, MCPictureOptionsDlg>(
        Request("PictureOptionsDlg", "MCPictureOptionsDlg", pRecord), pRecord);
}

// The layout is called SimpleEdit while the controller's name ends in Controller, so both strings
// have to be given in full.
bool MCModalDialogs::SimpleEditDialog(SSimpleEdit* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GDialogLogicHost<GSimpleEditDlg>>(
            Request("SimpleEdit", "MCSimpleEditDlgController", pRecord), pRecord);
    MCDialogRegistry::RegisterController<MCSimpleEditDlgController, SSimpleEdit>(
        MCSimpleEditDlgController::kNibName);
    return RunStandard(Request("SimpleEdit", "MCSimpleEditDlgController", pRecord));
}

bool MCModalDialogs::GPSGarminRetrieveRemoteDataDialog(SGPSGarminRetrieveRemoteData* pRecord)
{
    // The host's logic marks a copy, which has the same effect for the caller as the snapshot
    // below: a cancelled choice of rows is not seen.
    if (GDialogResponder::HasLogicHost())
        return RunCopyOnLogicHost<GGPSGarminRetrieveRemoteDataDlgHost>(
            Request("GPS-GarminRetrieveRemoteData", "MCGPSGarminRetrieveRemoteDlg", pRecord), pRecord);
    // The row clicks mark the record's choice as they come; Cancel puts it back.
    return RunKeptUnlessOK<MCGPSGarminRetrieveRemoteDlg>(
        Request("GPS-GarminRetrieveRemoteData", "MCGPSGarminRetrieveRemoteDlg", pRecord), pRecord);
}

bool MCModalDialogs::TPTerminal(ZIDITrekpadSource* pRecord)
{
    // The request below spells the layout as TPTerminalDlg, which differs from the controller's
    // name. The controller's kNibName has to hold that same text for the window to be found.
    MCDialogRegistry::RegisterController<MCTrekpadTerminalDlg, ZIDITrekpadSource>(
        MCTrekpadTerminalDlg::kNibName);
    return RunStandard(Request("TPTerminalDlg", "MCTrekpadTerminalDlg", pRecord));
}

bool MCModalDialogs::WURSDialog(SWURemoteSetupRecord* pRecord)
{
    MCDialogRegistry::RegisterController<MCWuRemoteSetupDlg, SWURemoteSetupRecord>("WattsUpRemoteSetup");
    return RunStandard(Request("WattsUpRemoteSetup", "MCWuRemoteSetupDlg", pRecord));
}

// Waits on the caller's own record, so what the collection has written by the time the dialog ends
// is there whether the answer is true or false.
bool MCModalDialogs::ElutorWaitForCollectDialog(SElutorCollect* pRecord)
{
    MCDialogRegistry::RegisterController<MCElutorWaitDlg, SElutorCollect>("ElutorWaitDlg");
    return RunStandard(Request("ElutorWaitDlg", "MCElutorWaitDlg", pRecord));
}

// One record type serves two layouts. The flag picks logic, controller and layout name together,
// and these three have to be changed as a set, or a window would be run with another layout's
// controls.
bool MCModalDialogs::HelperDataCurveFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions* pRecord, bool bLinear)
{
    if (bLinear)
        return RunPlainLogicKeptUnlessOK<GHelperDataLinearFitOptsDlg, MCHelperLinearFitOptionsDlg>(
            Request("HelperLinearFitOptionsDlg", "MCHelperLinearFitOptionsDlg", pRecord), pRecord);
    return RunPlainLogicKeptUnlessOK<GHelperDataCurveFitOptsDlg, MCHelperCurveFitOptionsDlg>(
        Request("HelperCurveFitOptionsDlg", "MCHelperCurveFitOptionsDlg", pRecord), pRecord);
}

bool MCModalDialogs::AppearanceDlg(EAppearanceType eType, SAppearance* pRecord)
{
    const auto& kNibs = MCAppearanceDlg::kNibNames;
    // The test comes before the table is indexed. Types 0, 1 and 2 pick a layout; a type of 3 or
    // -1 is traced and answered with false, as if cancelled, and the record is not touched.
    if (eType < 0 || eType > 2)
    {
        GUtils::Trace(L"*** OSAppearanceDlg: no dialog for the appearance type " + std::to_wstring(eType) +
                          L".",
                      __FILE__, __func__, __LINE__);
        return false;
    }
    // Registers under the name of the chosen layout, since one controller serves several of them.
    // It is needed because RunPlainLogic does not register anything and may go on to show the
    // window.
    MCDialogRegistry::RegisterController<MCAppearanceDlg, SAppearance>(kNibs[eType]);
    // The record is edited in place on every path, so the appearance may have changed even when
    // the answer is false.
    return RunPlainLogic<GAppearanceDlg>(Request(kNibs[eType], "MCAppearanceDlg", pRecord), pRecord);
}

// The record is the vector itself. Its exact type is named again in the registration, because the
// pointer passes through the request as void.
bool MCModalDialogs::EditMathConstants(std::vector<SMathConstant>* pConstants)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GEditMathConstantsDlgHost>(
            Request("EditMathConstantsDlg", "MCEditMathConstantsDlg", pConstants), pConstants);
    MCDialogRegistry::RegisterController<MCEditMathConstantsDlg, std::vector<SMathConstant>>(
        MCEditMathConstantsDlg::kNibName);
    return RunStandard(Request("EditMathConstantsDlg", "MCEditMathConstantsDlg", pConstants));
}

// Edits one existing vector of the record, the one at nIndex. No range check is made here, so the
// caller has to pass an index that the record holds.
bool MCModalDialogs::AnimatedVectorDialog(SGUIAnimatedMeterDlgOptions* pRecord, unsigned long nIndex)
{
    SModalDialogRequest request =
        Request("AnimatedVectorDlg", "MCAnimatedVectorDlg", pRecord, EDialogSetup::kEditingExistingAtIndex);
    // The flag says that an existing vector is being edited. The host path below passes the same
    // true and the same index to the logic's constructor, and the two have to agree.
    request.m_bFlag = true;
    request.m_nIndex = nIndex;
    if (GDialogResponder::HasLogicHost())
    {
        const auto make = [pRecord, nIndex](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
        { return std::make_unique<GDialogLogicHost<GAnimatedVectorDlg>>(pControls, pRecord, true, nIndex); };
        // The host's logic edits the caller's record, and the snapshot taken further down does not
        // cover this path.
        return GDialogResponder::RunOnLogicHost(request, make) == TallyscopeAppController::kModalResponseOK;
    }
    // The controller has a registration of its own, which is why RunKeptUnlessOK is not used here:
    // that helper would call RegisterController itself.
    MCAnimatedVectorDlg::Register();
    if (GDialogResponder::HasModalDialogHandler())
        return RunStandard(request);
    // Taken after the scripted case has returned, as in RunKeptUnlessOK, and put back by the same
    // rule, so Cancel or a window that could not be shown leaves the record as it was.
    const SGUIAnimatedMeterDlgOptions before = *pRecord;
    if (RunStandard(request))
        return true;
    *pRecord = before;
    return false;
}

// One dialog and one layout serve both purposes; bCurveFit tells which, and it reaches the logic
// through its constructor and the window through the request.
bool MCModalDialogs::CurveFitDialog(SCurveFitDialogOptions* pRecord, bool bCurveFit)
{
    SModalDialogRequest request = Request("CurveFitDlg", "MCCurveFitDlg", pRecord, EDialogSetup::kIsCurveFit);
    request.m_bFlag = bCurveFit;
    if (GDialogResponder::HasLogicHost())
    {
        // The preview graph, and with it a helper the dialog did not hand over, goes after the run.
        const long nResult = GDialogResponder::RunOnLogicHost(
            request,
            [pRecord, bCurveFit](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
            { return std::make_unique<GCurveFitDlgHost>(pControls, pRecord, bCurveFit); });
        // Stands between the run and the return so that it happens for Cancel too.
        GPreviewGraphs::DestroyPreviewGraph();
        return nResult == TallyscopeAppController::kModalResponseOK;
    }
    if (!MCDialogRegistry::IsRegistered(MCCurveFitDlg::kNibName))
        MCDialogRegistry::Register(
            MCCurveFitDlg::kNibName,
            [](GtkBuilder* pBuilder, const SModalDialogRequest& setup) -> std::unique_ptr<MCDlg>
            {
                auto pController = std::make_unique<MCCurveFitDlg>(pBuilder);
                // Record and flag are taken from the request being shown and are not captured from
                // this call. The registration is made once and kept, so captured values would
                // still be those of the first call: opening with true and later with false would
                // set up the second window wrongly.
                pController->setupDialog(static_cast<SCurveFitDialogOptions*>(setup.m_pRecord),
                                         setup.m_bFlag);
                return pController;
            });
    // As for the wavelengths: hidden, then the controller's own destroy, and the one after the run finds
    // nothing.
    return RunStandard(request, EAfterRun::kHideThenDestroyPreviewGraph);
}

bool MCModalDialogs::WaitForDisconnectDialog(ZIDISource* pSource, const cppstring& sText)
{
    SModalDialogRequest request =
        Request("WaitForDisconnectDlg", "MCWaitForDisconnectDlg", pSource, EDialogSetup::kAndString);
    // The text travels in its own field because m_pRecord is already taken by the source.
    // kAndString announces that both are there.
    request.m_sText = sText;
    if (GDialogResponder::HasLogicHost())
    {
        const long nResult = GDialogResponder::RunOnLogicHost(
            request,
            [pSource, sText](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
            { return std::make_unique<GDialogLogicHost<GWaitForDisconnectDlg>>(pControls, pSource, sText); });
        // A host run counts as successful with OK alone, while the window below also accepts
        // Abort.
        return nResult == TallyscopeAppController::kModalResponseOK;
    }
    if (!MCDialogRegistry::IsRegistered(MCWaitForDisconnectDlg::kNibName))
        MCDialogRegistry::Register(
            MCWaitForDisconnectDlg::kNibName,
            [](GtkBuilder* pBuilder, const SModalDialogRequest& shown) -> std::unique_ptr<MCDlg>
            {
                auto pController = std::make_unique<MCWaitForDisconnectDlg>(pBuilder);
                // Reads the source and the text from the shown request for the same reason as the
                // curve fit: the factory stays registered and has to work for later calls with
                // other values.
                pController->setupDialog(static_cast<ZIDISource*>(shown.m_pRecord), shown.m_sText);
                return pController;
            });
    // RunDialog is called directly because RunStandard would accept every response but Cancel.
    // Here the accepted ones are named, OK and Abort, and any other gives false, as does a window
    // that could not be shown.
    const std::optional<long> nResult = RunDialog(request);
    return nResult && (*nResult == TallyscopeAppController::kModalResponseOK ||
                       *nResult == TallyscopeAppController::kModalResponseAbort);
}

bool MCModalDialogs::DataServicesDialog()
{
    // The record type is void because there is no record. The null pointer and kSetupDlg in the
    // request below go with that, and a setup that reads a record would find none.
    MCDialogRegistry::RegisterController<MCDataServicesDlg, void>("DataServicesDlg");
    return RunStandard(Request("DataServicesDlg", "MCDataServicesDlg", nullptr, EDialogSetup::kSetupDlg));
}

bool MCModalDialogs::AccessibilitySettingsDialog(SAccessibilitySettings* pRecord)
{
    // The layout's name is written out here and in the request; a change to one needs the same
    // change to the other.
    MCDialogRegistry::RegisterController<MCAccessibilitySettingsDlg, SAccessibilitySettings>(
        "AccessibilitySettingsDlg");
    return RunStandard(Request("AccessibilitySettingsDlg", "MCAccessibilitySettingsDlg", pRecord));
}

bool MCModalDialogs::AccessibilityTimerDialog(SAccessibilityTimer* pRecord)
{
    MCDialogRegistry::RegisterController<MCAccessibilityTimerDlg, SAccessibilityTimer>(
        "AccessibilityTimerDlg");
    return RunStandard(Request("AccessibilityTimerDlg", "MCAccessibilityTimerDlg", pRecord));
}

bool MCModalDialogs::EmbossingOptionsDialog(SGUIEmbossingOptions*)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, __func__, __LINE__);
    return false;
}

bool MCModalDialogs::DoubleYOptionsDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    // The conversion to the axes base is made while the type is still known. The request turns the
    // pointer into void, and it is later read back as the type registered, which is the base
    // deduced from pAxes. The snapshot for the window therefore covers the axes part and nothing
    // that the graph record adds to it.
    SCartesianAxesOptions* pAxes = pRecord;
    if (GDialogResponder::HasLogicHost())
    {
        // The right axis is checked against the left one.
        const long nResult = GDialogResponder::RunOnLogicHost(
            Request("DoubleYAxisDlg", "MCDoubleYAxisDlg", pAxes),
            [pAxes](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic> {
                // The logic is given both axes, the right one to edit first and the left one to
                // compare with second. They are of a kind that is easy to mix up, so the order
                // matters.
                return std::make_unique<GDoubleYOptionsDlgHost>(pControls, &pAxes->m_doubleYAxis,
                                                                &pAxes->m_yAxis);
            });
        return nResult == TallyscopeAppController::kModalResponseOK;
    }
    return RunKeptUnlessOK<MCDoubleYAxisDlg>(Request("DoubleYAxisDlg", "MCDoubleYAxisDlg", pAxes), pAxes);
}

bool MCModalDialogs::ExportUserLoginOptionsDialog(SGUIExportUserOptions* pRecord)
{
    // Registered for the case that RunPlainLogic goes on to the window. The helper takes no
    // snapshot, so login options typed before Cancel are not removed from the record here.
    MCDialogRegistry::RegisterController<MCExportUserLoginOptsDlg, SGUIExportUserOptions>(
        MCExportUserLoginOptsDlg::kNibName);
    return RunPlainLogic<GExportUserLoginOptsDlg>(
        Request("ExportUserLoginOptsDlg", "MCExportUserLoginOptsDlg", pRecord), pRecord);
}

bool MCModalDialogs::RemoteThirdPartyAuthorizationDialog(SGUIRemoteThirdPartyAuthorizationOpts* pRecord)
{
    // Comes before the helper call for the same reason as in the login options, and the record is
    // likewise left as the dialog wrote it.
    MCDialogRegistry::RegisterController<MCRemoteThirdPartyAuthorizationDlg,
                                         SGUIRemoteThirdPartyAuthorizationOpts>(
        MCRemoteThirdPartyAuthorizationDlg::kNibName);
    return RunPlainLogic<GRemoteThirdPartyAuthorizationDlg>(
        Request("RemoteThirdPartyAuthorizationDlg", "MCRemoteThirdPartyAuthorizationDlg", pRecord), pRecord);
}

void MCModalDialogs::RemoteDataDetectedDialog(SRemoteDataDetected* pRecord)
{
    // The answer is the record's, Cancel's included.
    if (GDialogResponder::HasLogicHost())
    {
        // The returned bool is dropped on purpose, as the caller reads the answer from the record;
        // for that reason the logic must not be run on a copy, which Cancel would throw away.
        RunOnLogicHost<GRemoteDataDetectedDlgHost>(
            Request("RemoteDataDetectedDlg", "MCRemoteDataDetectedDlg", pRecord), pRecord);
        return;
    }
    MCDialogRegistry::RegisterController<MCRemoteDataDetectedDlg, SRemoteDataDetected>(
        MCRemoteDataDetectedDlg::kNibName);
    // RunDialog is enough here, since there is no yes or no to derive. If the window cannot be
    // shown, the record keeps the values it came with, so the caller should set a sensible answer
    // beforehand.
    RunDialog(Request("RemoteDataDetectedDlg", "MCRemoteDataDetectedDlg", pRecord));
}

void MCModalDialogs::AboutDialog()
{
    RunAbout<GAboutDlg, MCAboutDlg>("AboutDlg", "MCAboutDlg");
}

void MCModalDialogs::AboutQuorbelDialog()
{
    RunAbout<GAboutQuorbelDlg, MCAboutQuorbelDlg>("AboutQuorbelDlg", "MCAboutQuorbelDlg");
}

// Asks whether to save and returns the answer's code and not the button's position. Both
// parameters are unnamed and unused, so the message is the same whatever the caller passes.
int32_t MCModalDialogs::SaveDontCancelDialog(const cppstring&, bool)
{
    // The buttons' order differs from the answers': save, cancel, don't save give 0, 2, 1.
    static const int32_t kAnswers[] = {0, 2, 1};
    SAlertRequest request;
    request.m_eStyle = EAlertStyle::kWarning;
    request.m_sMessage = QBXResourceStrings::StringValueForKey(L"IDSX_SAVE_FILE");
    request.m_sInformation = QBXResourceStrings::StringValueForKey(L"IDSX_SAVE_FILE_INFORMATION");
    // The order of this list is tied to kAnswers. Moving or adding a button means changing the
    // table in the same way, or a click would be reported as another answer.
    request.m_vButtons = {QBXResourceStrings::StringValueForKey(L"IDSX_SAVE"),
                          QBXResourceStrings::StringValueForKey(L"IDSX_CANCEL"),
                          QBXResourceStrings::StringValueForKey(L"IDSX_DONT_SAVE")};
    // The alert's result is used as an index, so it has to be the position of one of the three
    // buttons. A click on the second, Cancel, gives index 1 and returns 2; the third gives index 2
    // and returns 1.
    return kAnswers[GAlertResponder::RunAlert(request)];
}

bool MCModalDialogs::SelectNamesDialog(SSelectNamesOptions* pRecord)
{
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GSelectNamesDlgHost>(Request("SelectNamesDlg", "MCSelectNamesDlg", pRecord),
                                                   pRecord);
    // One controller for both layouts.
    MCDialogRegistry::RegisterController<MCSelectNamesDlg, SSelectNamesOptions>(MCSelectNamesDlg::kNibName);
    // Both layouts are registered on each call, so whichever name is picked below has its
    // controller ready.
    MCDialogRegistry::RegisterController<MCSelectNamesDlg, SSelectNamesOptions>(
        MCSelectNamesDlg::kOneNameNibName);
    // A script is given the one fixed name whatever the record holds, so it does not have to know
    // the rule by which a window's layout is chosen. For a window, NibNameFor decides from the
    // record.
    const char* pNibName = GDialogResponder::HasModalDialogHandler() ? MCSelectNamesDlg::kNibName
                                                                     : MCSelectNamesDlg::NibNameFor(*pRecord);
    return RunStandard(Request(pNibName, "MCSelectNamesDlg", pRecord));
}

// The centre-of-mass dialog: on the responder's host when one plays dialogs, else through the scripted
// responder or the layout's registered window.
bool MCModalDialogs::CenterOfMassSettingsDialog(SCenterOfMassSettings* pRecord)
{
    // A null record is answered like Cancel, before a request is built or a responder asked.
    if (pRecord == nullptr)
        return false;
    const SModalDialogRequest request = Request("CenterOfMassDlg", "MCCenterOfMassDlg", pRecord);
    if (GDialogResponder::HasLogicHost())
        return RunOnLogicHost<GCenterOfMassSettingsDlgHost>(request, pRecord);
    MCDialogRegistry::RegisterController<MCCenterOfMassDlg, SCenterOfMassSettings>(
        MCCenterOfMassDlg::kNibName);
    const std::optional<long> nResult = RunDialog(request);
    // Accepts OK alone, so the window and a script are judged by the same rule as the host above;
    // RunStandard would let other responses through.
    return nResult && *nResult == TallyscopeAppController::kModalResponseOK;
}

// The pH calibration dialog's window: its logic runs on the responder's host when one is set.
void MCModalDialogs::ZWEApHCalibrationDialog(std::shared_ptr<Lumo::HWInterface> pInterface)
{
    // The window offers it only for an amplifier in pH mode; anything else has no pH to calibrate, and the
    // request is dropped rather than ending the program.
    if (pInterface == nullptr || pInterface->Type() != Lumo::kHWInterfaceTypeZWEApH)
    {
        GUtils::Trace(L"*** No electrode amplifier in pH mode to calibrate.", __FILE__, __func__, __LINE__);
        return;
    }
    SModalDialogRequest request;
    request.m_sNibName = "ZWEApHCalibration";
    request.m_sControllerName = "MCZWEApHCalibrationDlg";
    request.m_eSetup = EDialogSetup::kSetupDlg;
    // The record is the address of the shared pointer and not of the interface it holds, so a
    // reader has to cast to that smart pointer's type. It is this function's own parameter, which
    // stays alive because the runs below end before the function returns.
    request.m_pRecord = &pInterface;
    if (GDialogResponder::HasLogicHost())
    {
        // The result is dropped, as the caller gets no answer from this dialog. Capturing the
        // parameter by reference relies on the factory being called during the run and not kept
        // for later.
        GDialogResponder::RunOnLogicHost(
            request,
            [&pInterface](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
            { return std::make_unique<GZWEApHCalibrationDlgHost>(pControls, pInterface); });
        return;
    }
    if (GDialogResponder::HasModalDialogHandler())
    {
        // Asked before the layout is registered, so a scripted run leaves the registry as it is.
        GDialogResponder::RunModalDialog(request);
        return;
    }
    MCZWEApHCalibrationDlg::registerLayout();
    // Calls the registry directly, since the handler has already been ruled out and there is
    // neither a preview graph to clean up nor a result to pass on.
    MCDialogRegistry::RunModal(request);
}
