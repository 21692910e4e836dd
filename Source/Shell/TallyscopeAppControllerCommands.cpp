// The command dispatch: every menu item, toolbar button and edit action ends in performMenuCommand, which
// compares the command code with a fixed table, in order, and acts on the first row it equals.
#include "Shell/TallyscopeAppController.h"

#include "App/GDynamicMenus.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Objects/EStdObjectType.h"
#include "Platform/Base/GSystemLog.h"
#include "Shell/MCCoreLink.h"
#include "Shell/MCPrinting.h"
#include "Shell/MCUndoManagerFacade.h"
#include "Shell/MCWindowController.h"
#include "Video/SPictureInsertion.h"

#include <functional>
#include <vector>

namespace
{
// Targets for the rows that address an object by its ID. Most application commands do not need
// kApplicationID, since AppMessage takes no target.
constexpr uint64_t kApplicationID = kStdObjectTypeAppBrain;
constexpr uint64_t kAcquisitionManagerID = kStdObjectTypeMBLBrain;
constexpr uint64_t kDataBrowserID = kStdObjectTypeDataBrowser;

// Help pages of the page-object context menus, by topic number.
constexpr int32_t kHelpDataBrowser = 45;
constexpr int32_t kHelpCartesianGraph = 46;
constexpr int32_t kHelpFFTGraph = 47;
constexpr int32_t kHelpHistogram = 48;
constexpr int32_t kHelpOval = 49;
constexpr int32_t kHelpPage = 50;
constexpr int32_t kHelpRectangle = 51;
constexpr int32_t kHelpTable = 52;
constexpr int32_t kHelpText = 53;
constexpr int32_t kHelpParameterControl = 54;
// Nine help codes share this topic: the eight ksHelpHelper codes and ksHelpArrowhead.
constexpr int32_t kHelpHelperObjects = 55;
constexpr int32_t kHelpPicture = 58;
constexpr int32_t kHelpMovie = 59;
constexpr int32_t kHelpMeter = 61;
constexpr int32_t kHelpTextAnnotation = 62;
constexpr int32_t kHelpThermometer = 110;
constexpr int32_t kHelpGauge = 112;
constexpr int32_t kHelpAnimatedDisplay = 116;
// The help book's first page.
constexpr int32_t kHelpBookFirstPage = 0;

// The eleven codes that act on the text being edited, or keep it open while saving.
const std::vector<const cppstring*> kCodesKeepingTheEdit = {
    &GDynamicMenus::ksEditSelectAll, &GDynamicMenus::ksEditInsertCharacter, &GDynamicMenus::ksEditFontSize,
    &GDynamicMenus::ksEditDelete,    &GDynamicMenus::ksEditClear,           &GDynamicMenus::ksEditCopy,
    &GDynamicMenus::ksEditCut,       &GDynamicMenus::ksEditPaste,           &GDynamicMenus::ksFileSave,
    &GDynamicMenus::ksFileSaveAs,    &GDynamicMenus::ksOptionsAnnotation,
};

using Action = std::function<void(MCCoreLink&, void*)>;

// One command code and what it does. The table holds these in order, and performMenuCommand stops
// at the first whose code equals the one it was given, so a second row with an equal code would
// not be reached.
struct SDispatchRow
{
    // Points at the static string in GDynamicMenus instead of copying it. The text is read when a
    // command is compared, so the string must outlive the table.
    const cppstring* m_pCode;
    Action m_Action;
};

// Builds the action that sends one message to the application object, with no parameter. The
// message is captured by value, but the core comes in with each call: the table is built once and
// kept, and a captured link would dangle after setCoreLink replaced it. The same holds for the
// builders below.
Action App(GMsg::EMessage eMessage)
{
    return [eMessage](MCCoreLink& core, void*) { core.AppMessage(eMessage); };
}

// Sends the message to the object with that ID, not through AppMessage. The optional parameter of
// the command is dropped here; a row that needs it, such as ksExperimentAddDataMarker, has its own
// lambda.
Action Obj(uint64_t nID, GMsg::EMessage eMessage)
{
    return [nID, eMessage](MCCoreLink& core, void*) { core.DispatchMessage(nID, eMessage); };
}

// An insert command without a current page is ignored.
Action Insert(GMsg::EMessage eCreation)
{
    return [eCreation](MCCoreLink& core, void*)
    {
        // The page is looked for when the command runs, not when the table is built, because it
        // can change between two commands. The null pointer means that the new object gets no
        // creation data.
        if (core.HasCurrentPage())
            core.CreateOnCurrentPage(eCreation, nullptr);
    };
}

// Builds the insertion of a picture that comes with an analysis kind. It sends the same
// kNewPicture as the plain ksInsertPicture row, which passes null, so the receiver of that message
// has to cope with both a record and null.
Action InsertPicture(EVideoAnalysisType eKind, bool bGel)
{
    return [eKind, bGel](MCCoreLink& core, void*)
    {
        if (!core.HasCurrentPage())
            return;
        // The record lives on the stack of this call, so its pointer holds only until
        // CreateOnCurrentPage returns. Handing it to a queued message instead would leave that
        // message with a dangling pointer.
        SPictureInsertion record{eKind, bGel, nullptr};
        core.CreateOnCurrentPage(GMsg::kNewPicture, &record);
    };
}

// Goes through the controller, whose handleAnalyzeMenuMsg checks for an application object and a
// page and then addresses the page itself. Analyze commands that do not act through the page, such
// as zooming and autoscaling, use App instead.
Action Analyze(GMsg::EMessage eMessage)
{
    return [eMessage](MCCoreLink&, void*)
    { TallyscopeAppController::appController().handleAnalyzeMenuMsg(eMessage); };
}

// Adds an offline source of the given type. Twelve rows differ in nothing but this type, so a
// further kind of source needs a row and no new code here.
Action Offline(EStdObjectType eType)
{
    return [eType](MCCoreLink& core, void*) { core.AddOfflineSource(eType); };
}

// Opens the help at a topic number from the constants above. It asks for neither a page nor an
// application object, unlike the insert and analyze actions.
Action Help(int32_t nPage)
{
    return [nPage](MCCoreLink& core, void*) { core.DisplayHelpPage(nPage); };
}

Action Trekpad(ETrekpadBrowserCommand eCommand)
{
    return [eCommand](MCCoreLink& core, void*) { core.TrekpadBrowser(eCommand); };
}

Action Accessibility(EAccessibilityCommand eCommand)
{
    return [eCommand](MCCoreLink& core, void*) { core.Accessibility(eCommand); };
}

// Print Table and Print Graph: the options dialog first when the preference asks for it.
Action PrintAfterOptions(GMsg::EMessage eMessage)
{
    return [eMessage](MCCoreLink& core, void*)
    {
        // The order of the two tests matters: with the preference off, the options dialog is not
        // opened and printing goes ahead at once. With it on, a false answer from the dialog ends
        // the command before any message is sent.
        if (core.AlwaysShowDialogPreference() && !core.DocumentPrintOptions())
            return;
        core.AppMessage(eMessage);
    };
}

// The table is built on the first call and kept until the program ends, so later commands only
// walk it. Building it on first use also keeps its lambdas and vectors out of static
// initialisation.
const std::vector<SDispatchRow>& DispatchTable()
{
    using D = GDynamicMenus;
    static const std::vector<SDispatchRow> kRows = {
        // -- File.
        {&D::ksFileNew,
         [](MCCoreLink& core, void*)
         {
             // No queued message may run while the old document is replaced.
             core.SetDeliverMessages(false);
             // performMenuCommand has already delivered what was queued before the command.
             // Messages posted while the document is replaced stay in the queue until delivery is
             // switched on again below.
             core.AppMessage(GMsg::kNewDocument);
             core.SetDeliverMessages(true);
         }},
        {&D::ksFileOpen, App(GMsg::kOpenFile)},
        {&D::ksFileSave, App(GMsg::kSaveFile)},
        {&D::ksFileSaveAs, App(GMsg::kSaveFileAs)},
        {&D::ksFileTrekpadBrowserOpen, Trekpad(ETrekpadBrowserCommand::kOpen)},
        {&D::ksFileTrekpadBrowserSaveAs, Trekpad(ETrekpadBrowserCommand::kSaveAs)},
        {&D::ksFileTrekpadBrowserDelete, Trekpad(ETrekpadBrowserCommand::kDelete)},
        {&D::ksFileTrekpadBrowserImport, Trekpad(ETrekpadBrowserCommand::kImport)},
        {&D::ksFileImportTI, App(GMsg::kImportCalculatorData)},
        {&D::ksFileImportBenchlink, App(GMsg::kImportOlderInterfaceData)},
        {&D::ksFileImportText, App(GMsg::kImportTextFile)},
        {&D::ksFileImportCSV, App(GMsg::kImportCSVFile)},
        {&D::ksFileImportTallyscope, [](MCCoreLink& core, void*) { core.DocumentImportTallyscope(); }},
        {&D::ksFileExportText, App(GMsg::kExportText)},
        {&D::ksFileExportGIS, App(GMsg::kExportGIS)},
        {&D::ksFileExportGoogleMaps, App(GMsg::kExportGoogleMaps)},
        {&D::ksFileExportCSV, App(GMsg::kExportCSV)},
        {&D::ksFileExportPlotly, App(GMsg::kExportPlotly)},
        {&D::ksFileRemoteSaveAsLabArchives, App(GMsg::kSaveToLabArchives)},
        {&D::ksFileRemoteSaveAsGoogleDrive, App(GMsg::kSaveToGoogleDrive)},
        {&D::ksFilePageSetup, [](MCCoreLink&, void*) {}},
        {&D::ksFilePrintOptions, App(GMsg::kPrintOptions)},
        {&D::ksFilePrint,
         [](MCCoreLink& core, void*)
         {
             // Here the preference picks one of two messages and the receiver deals with the
             // options, whereas PrintAfterOptions opens the dialog itself before its message goes
             // out.
             core.AppMessage(core.AlwaysShowDialogPreference() ? GMsg::kPrintAskingForOptions
                                                               : GMsg::kPrintWithoutOptions);
         }},
        {&D::ksFilePrintTable, PrintAfterOptions(GMsg::kPrintTableData)},
        {&D::ksFilePrintGraph, PrintAfterOptions(GMsg::kPrintGraphs)},
        {&D::ksFileSettings, App(GMsg::kFileSettings)},
        {&D::ksFilePreferences, App(GMsg::kShowPreferences)},
        {&D::ksFileDataServices, App(GMsg::kDataSharingSettings)},
        {&D::ksFileAccessibilitySettings, Accessibility(EAccessibilityCommand::kSettings)},
        {&D::ksFileAccessibilityAudioGraphs, Accessibility(EAccessibilityCommand::kAudioGraphs)},
        {&D::ksFileAccessibilityTimer, Accessibility(EAccessibilityCommand::kTimer)},
        // -- Edit.
        {&D::ksEditCut, App(GMsg::kEditCut)},
        {&D::ksEditCopy, App(GMsg::kEditCopy)},
        {&D::ksEditPaste, App(GMsg::kEditPaste)},
        {&D::ksEditClear, App(GMsg::kEditClear)},
        {&D::ksEditDelete, App(GMsg::kEditDelete)},
        {&D::ksEditSelectAll, App(GMsg::kEditSelectAll)},
        {&D::ksEditSelectNext, App(GMsg::kSelectNext)},
        {&D::ksEditSelectPrevious, App(GMsg::kSelectPrevious)},
        {&D::ksEditStrikeThrough, App(GMsg::kEditStrikeThrough)},
        {&D::ksEditRestore, App(GMsg::kEditRestoreStruck)},
        // -- Experiment and its toolbar buttons.
        {&D::ksExperimentCollectStop, App(GMsg::kStartStopCollection)},
        {&D::ksExperimentStoreLatest, Obj(kAcquisitionManagerID, GMsg::kStoreLatestRun)},
        {&D::ksExperimentClearLatest, Obj(kAcquisitionManagerID, GMsg::kClearLatestRun)},
        {&D::ksExperimentKeep, Obj(kAcquisitionManagerID, GMsg::kKeepPoint)},
        {&D::ksExperimentAddDataMarker,
         [](MCCoreLink& core, void* pParam) { core.DispatchMessage(kAcquisitionManagerID, GMsg::kAddDataMarker, pParam); }},
        {&D::ksExperimentExtendCollection, Obj(kAcquisitionManagerID, GMsg::kExtendCollection)},
        {&D::ksExperimentDisconnectAll, [](MCCoreLink& core, void*) { core.RemoveAllInterfaces(); }},
        {&D::ksExperimentSensorSetupShowAll, App(GMsg::kShowAllSensorSetups)},
        {&D::ksExperimentSensorSetupHideAll, App(GMsg::kHideAllSensorSetups)},
        {&D::ksExperimentSensorSetupAutoIDAll, Obj(kAcquisitionManagerID, GMsg::kAutoSetupLiveInterfaces)},
        {&D::ksExperimentOfflineHopper, Offline(kStdObjectTypeSourceRUDHopper)},
        {&D::ksExperimentOfflineMonocle, Offline(kStdObjectTypeSourceRUDMonocle)},
        {&D::ksExperimentOfflineZipTemp, Offline(kStdObjectTypeSourceRUDUSBDirectTemp)},
        {&D::ksExperimentOfflineBenchlink, Offline(kStdObjectTypeSourceRUDBenchlink)},
        {&D::ksExperimentOfflineTrekpad, Offline(kStdObjectTypeSourceRUDTrekpad)},
        {&D::ksExperimentOfflineTrekpadMini, Offline(kStdObjectTypeSourceRUDTrekpadMini)},
        {&D::ksExperimentOfflineGPSGarmin, Offline(kStdObjectTypeSourceRUDGPSGarmin)},
        {&D::ksExperimentOfflineOhaus, Offline(kStdObjectTypeSourceRUDOhausScoutPro)},
        {&D::ksExperimentOfflineWattsup, Offline(kStdObjectTypeSourceRUDWattsUp)},
        {&D::ksExperimentOfflineSpectrometer, Offline(kStdObjectTypeSourceRUDSpectrometer)},
        {&D::ksExperimentOfflineCartwheel, Offline(kStdObjectTypeSourceRUDStuntman)},
        {&D::ksExperimentOfflineProbebox, Offline(kStdObjectTypeSourceRUDProbebox)},
        {&D::ksExperimentDataCollection, App(GMsg::kDataCollectionSettings)},
        {&D::ksExperimentZero, Obj(kAcquisitionManagerID, GMsg::kZeroSensors)},
        {&D::ksExperimentLiveReadouts, Obj(kAcquisitionManagerID, GMsg::kToggleLiveReadouts)},
        {&D::ksExperimentSwitch, Obj(kAcquisitionManagerID, GMsg::kSwitchTemperatureUnits)},
        {&D::ksExperimentAddDataTag, Obj(kApplicationID, GMsg::kAddEventTag)},
        {&D::ksExperimentConnectZipWireless, [](MCCoreLink& core, void*) { core.ConnectWirelessSensor(); }},
        {&D::ksToolbarSpectrometer, Obj(kAcquisitionManagerID, GMsg::kSpectrometerToolbarAction)},
        {&D::ksToolbarHeat, Obj(kAcquisitionManagerID, GMsg::kHeatAction)},
        // -- Data.
        {&D::ksDataBrowser,
         [](MCCoreLink& core, void*)
         {
             // One command both shows and hides the browser. Its visibility is asked at the moment
             // of the command, so no separate flag has to be kept in step when the window is
             // closed in some other way.
             core.DispatchMessage(kDataBrowserID, core.IsDataBrowserVisible() ? GMsg::kHideUtilityWindow
                                                                              : GMsg::kShowUtilityWindow);
         }},
        {&D::ksDataNewDataSet,
         [](MCCoreLink& core, void*)
         {
             // The application object is tested first because both ways below need it in place. A
             // visible browser makes the new data set itself; otherwise the application gets
             // kNewDataSet.
             if (!core.HasAppBrain())
                 return;
             if (core.IsDataBrowserVisible())
                 core.NewDataSetInDataBrowser();
             else
                 core.AppMessage(GMsg::kNewDataSet);
         }},
        {&D::ksDataAddManualColumn, App(GMsg::kNewManualColumn)},
        {&D::ksDataAddCalculatedColumn, App(GMsg::kNewCalculatedColumn)},
        {&D::ksDataEditMathConstants, App(GMsg::kEditMathConstants)},
        {&D::ksDataDeleteAllColumnData, App(GMsg::kDeleteAllColumnData)},
        // -- Analyze and its toolbar buttons.
        {&D::ksAnalyzeReplay, App(GMsg::kReplay)},
        {&D::ksAnalyzeReplayLatest, App(GMsg::kReplayLatest)},
        {&D::ksAnalyzeExamine, Analyze(GMsg::kExamineToggle)},
        {&D::ksAnalyzeInterpolate, Analyze(GMsg::kInterpolateToggle)},
        {&D::ksAnalyzeTangent, Analyze(GMsg::kTangentToggle)},
        {&D::ksAnalyzeIntegral, Analyze(GMsg::kNewIntegral)},
        {&D::ksAnalyzeIntegralAdvanced, Analyze(GMsg::kPeakIntegration)},
        {&D::ksAnalyzeInterpCalc, Analyze(GMsg::kNewInterpolation)},
        {&D::ksAnalyzeStatistics, Analyze(GMsg::kNewStatistics)},
        {&D::ksAnalyzeLinearFit, Analyze(GMsg::kNewLinearFit)},
        {&D::ksAnalyzeCurveFit, Analyze(GMsg::kCurveFit)},
        {&D::ksAnalyzeModel, Analyze(GMsg::kManualModelFit)},
        {&D::ksAnalyzeLegend, Analyze(GMsg::kLegendToggle)},
        {&D::ksAnalyzeGraphMatch, App(GMsg::kGraphMatch)},
        {&D::ksAnalyzeZoomIn, App(GMsg::kZoomIn)},
        {&D::ksAnalyzeZoomOut, App(GMsg::kZoomOut)},
        {&D::ksAnalyzeAutoscaleNormal, App(GMsg::kAutoscaleNormal)},
        {&D::ksAnalyzeAutoscaleFromZero, App(GMsg::kAutoscaleFromZeroCommand)},
        {&D::ksAnalyzeAutoScale, App(GMsg::kAutoscale)},
        {&D::ksToolbarAutoscale, App(GMsg::kAutoscale)},
        {&D::ksAnalyzeDrawPrediction,
         [](MCCoreLink& core, void*)
         {
             // The test for the application object comes first, so the page is not asked for
             // without one.
             if (!core.HasAppBrain() || !core.HasCurrentPage())
                 return;
             // A toggle that follows the page's own state: a page that is drawing a prediction
             // gets kDrawPredictionOff, any other gets kDrawPredictionOn.
             core.AppMessage(core.IsCurrentPageDrawingPrediction() ? GMsg::kDrawPredictionOff
                                                                   : GMsg::kDrawPredictionOn);
         }},
        {&D::ksToolbarGraphMatch, App(GMsg::kGraphMatch)},
        // -- Insert, on the current page.
        {&D::ksInsertGraphCartesian, Insert(GMsg::kNewGraphCartesian)},
        {&D::ksInsertOtherGraphHistogram, Insert(GMsg::kNewGraphHistogram)},
        {&D::ksInsertOtherGraphFFT, Insert(GMsg::kNewGraphFFT)},
        {&D::ksInsertOtherGraphStripChart, Insert(GMsg::kNewStripChart)},
        {&D::ksInsertTable, Insert(GMsg::kNewTable)},
        {&D::ksInsertMovie, Insert(GMsg::kNewMovie)},
        {&D::ksInsertPicture, Insert(GMsg::kNewPicture)},
        {&D::ksInsertPictureStdAnalysis, InsertPicture(kVideoAnalysisTypeStandard, false)},
        {&D::ksInsertPictureGelAnalysis, InsertPicture(kVideoAnalysisTypeGelElectrophoresis, true)},
        {&D::ksInsertGelFromFile, InsertPicture(kVideoAnalysisTypeGelElectrophoresis, true)},
        {&D::ksInsertGelTakePhoto, [](MCCoreLink& core, void*) { core.OpenVideoCapture(true); }},
        {&D::ksVideoCapture, [](MCCoreLink& core, void*) { core.OpenVideoCapture(false); }},
        {&D::ksInsertMeterDigital, Insert(GMsg::kNewDigitalMeter)},
        {&D::ksInsertMeterThermometer, Insert(GMsg::kNewThermometer)},
        {&D::ksInsertMeterGauge, Insert(GMsg::kNewGauge)},
        {&D::ksInsertMeterAnimatedMeter, Insert(GMsg::kNewAnimatedMeter)},
        {&D::ksInsertText, Insert(GMsg::kNewText)},
        {&D::ksInsertAnnotation, Insert(GMsg::kNewTextAnnotation)},
        {&D::ksInsertConstant, Insert(GMsg::kNewConstant)},
        {&D::ksInsertRectangle, Insert(GMsg::kNewRectangle)},
        {&D::ksInsertOval, Insert(GMsg::kNewOval)},
        // -- Options.
        {&D::ksOptionsGraphCartesian, App(GMsg::kEditGraphCartesianOptions)},
        {&D::ksOptionsOtherGraphHistogram, App(GMsg::kEditGraphHistogramOptions)},
        {&D::ksOptionsOtherGraphFFT, App(GMsg::kEditGraphFFTOptions)},
        {&D::ksOptionsTable, App(GMsg::kEditTableOptions)},
        {&D::ksOptionsMovie, App(GMsg::kEditMovieOptions)},
        {&D::ksOptionsPicture, App(GMsg::kEditPictureOptions)},
        {&D::ksOptionsMeterDigital, App(GMsg::kEditDigitalMeterOptions)},
        {&D::ksOptionsMeterThermometer, App(GMsg::kEditThermometerOptions)},
        {&D::ksOptionsMeterGauge, App(GMsg::kEditGaugeOptions)},
        {&D::ksOptionsMeterAnimatedMeter, App(GMsg::kEditAnimatedMeterOptions)},
        {&D::ksOptionsConstant, App(GMsg::kEditConstantOptions)},
        {&D::ksOptionsTextOptions, App(GMsg::kEditTextOptions)},
        // Queued, so the dialog opens after the menu has closed.
        {&D::ksOptionsAnnotation,
         [](MCCoreLink& core, void*)
         {
             // This code is also in kCodesKeepingTheEdit, so performMenuCommand sends no
             // kEndLocalEdits before it. The annotation's text edit is therefore still open when
             // the message is queued.
             core.PostAsyncMessage(kApplicationID, GMsg::kEditTextAnnotationOptions,
                                   "Source/Mac/MSource/TallyscopeAppController",
                                   "-[TallyscopeAppController performMenuCommand:withOptionalParam:]", __LINE__);
         }},
        {&D::ksOptionsRectangle, App(GMsg::kEditRectOptions)},
        {&D::ksOptionsOval, App(GMsg::kEditOvalOptions)},
        {&D::ksOptionsHelperExamine, App(GMsg::kEditExamineOptions)},
        {&D::ksOptionsHelperIntegral, App(GMsg::kEditIntegralOptions)},
        {&D::ksOptionsHelperGCPeakIntegralSummary, App(GMsg::kEditPeakSummaryOptions)},
        {&D::ksOptionsHelperInterpCalc, App(GMsg::kEditInterpolationOptions)},
        {&D::ksOptionsHelperStatistics, App(GMsg::kEditStatisticsOptions)},
        {&D::ksOptionsHelperLinearFit, App(GMsg::kEditLinearFitOptions)},
        {&D::ksOptionsHelperCurveFit, App(GMsg::kEditCurveFitOptions)},
        {&D::ksOptionsHelperLegend, App(GMsg::kEditLegendOptions)},
        {&D::ksOptionsHelperPhotoDistance, App(GMsg::kEditPhotoDistanceOptions)},
        {&D::ksOptionsHelperShowHelpers, App(GMsg::kShowHideHelpers)},
        {&D::ksOptionsHelperEventMarker, App(GMsg::kEditEventMarkerOptions)},
        // -- Page.
        {&D::ksPagePrevious, App(GMsg::kPreviousPage)},
        {&D::ksPageNext, App(GMsg::kNextPage)},
        {&D::ksPageAdd, App(GMsg::kAddPage)},
        {&D::ksPageDelete, App(GMsg::kDeleteCurrentPage)},
        {&D::ksPageOptions, App(GMsg::kEditPageOptions)},
        {&D::ksPageLink, App(GMsg::kLinkXAxes)},
        {&D::ksPageYLink, App(GMsg::kLinkYRanges)},
        {&D::ksPageUnLink, App(GMsg::kUnlink)},
        {&D::ksPageAlignTop, App(GMsg::kAlignTops)},
        {&D::ksPageAlignLeft, App(GMsg::kAlignLefts)},
        {&D::ksPageAlignRight, App(GMsg::kAlignRights)},
        {&D::ksPageAlignBottom, App(GMsg::kAlignBottoms)},
        {&D::ksPageAlignHCenters, App(GMsg::kAlignHorizontalCentres)},
        {&D::ksPageAlignVCenters, App(GMsg::kAlignVerticalCentres)},
        {&D::ksPageAlignSpaceAcross, App(GMsg::kSpaceAcross)},
        {&D::ksPageAlignSpaceDown, App(GMsg::kSpaceDown)},
        {&D::ksPageAlignWidthSame, App(GMsg::kSameWidth)},
        {&D::ksPageAlignHeightSame, App(GMsg::kSameHeight)},
        {&D::ksPageLayerToFront, App(GMsg::kLayerToFront)},
        {&D::ksPageLayerForward, App(GMsg::kLayerForward)},
        {&D::ksPageLayerBackward, App(GMsg::kLayerBackward)},
        {&D::ksPageLayerToBack, App(GMsg::kLayerToBack)},
        {&D::ksPageLock, App(GMsg::kLockSelected)},
        {&D::ksPageUnLock, App(GMsg::kUnlockSelected)},
        {&D::ksPageAutoArrange,
         [](MCCoreLink& core, void*)
         {
             // Skipped without a current page, as there would be nothing to arrange. The
             // application object is asked about first, as in the other guarded rows.
             if (core.HasAppBrain() && core.HasCurrentPage())
                 core.AutoArrangeCurrentPage();
         }},
        {&D::ksPageUseEntireWindow,
         [](MCCoreLink& core, void*)
         {
             // Needs a document but no current page, which is why the test differs from the one
             // for automatic arranging.
             if (core.HasAppBrain() && core.HasDocument())
                 core.UseEntireWindow();
         }},
        {&D::ksPageLionFullscreen, [](MCCoreLink& core, void*) { core.ToggleFullScreen(); }},
        // The menu file's full-screen item on this platform, in place of the one above.
        {&D::ksPageFullScreen, [](MCCoreLink& core, void*) { core.ToggleFullScreen(); }},
        // -- Help items of the context menus.
        {&D::ksHelpHelperLegend, Help(kHelpHelperObjects)},
        {&D::ksHelpHelperIntegral, Help(kHelpHelperObjects)},
        {&D::ksHelpHelperPhotoDistance, Help(kHelpHelperObjects)},
        {&D::ksHelpArrowhead, Help(kHelpHelperObjects)},
        {&D::ksHelpHelperInterpCalc, Help(kHelpHelperObjects)},
        {&D::ksHelpHelperLinearFit, Help(kHelpHelperObjects)},
        {&D::ksHelpHelperCurveFit, Help(kHelpHelperObjects)},
        {&D::ksHelpHelperExamine, Help(kHelpHelperObjects)},
        {&D::ksHelpHelperStatistics, Help(kHelpHelperObjects)},
        {&D::ksHelpTable, Help(kHelpTable)},
        {&D::ksHelpPage, Help(kHelpPage)},
        {&D::ksHelpOval, Help(kHelpOval)},
        {&D::ksHelpRectangle, Help(kHelpRectangle)},
        {&D::ksHelpText, Help(kHelpText)},
        {&D::ksHelpConstant, Help(kHelpParameterControl)},
        {&D::ksHelpPicture, Help(kHelpPicture)},
        {&D::ksHelpDigitalMeter, Help(kHelpMeter)},
        {&D::ksHelpTextAnnotation, Help(kHelpTextAnnotation)},
        {&D::ksHelpMovie, Help(kHelpMovie)},
        {&D::ksHelpGauge, Help(kHelpGauge)},
        {&D::ksHelpThermometer, Help(kHelpThermometer)},
        {&D::ksHelpGraphCartesian, Help(kHelpCartesianGraph)},
        {&D::ksHelpGraphHistogram, Help(kHelpHistogram)},
        {&D::ksHelpGraphFFT, Help(kHelpFFTGraph)},
        {&D::ksHelpDataBrowser, Help(kHelpDataBrowser)},
        {&D::ksHelpAnimatedMeter, Help(kHelpAnimatedDisplay)},
    };
    // The rows are static, so the reference stays valid after the return and callers need no copy.
    return kRows;
}
} // namespace

// Answers false for the listed codes and true for every other, unknown ones included. For example,
// ksEditCopy gives false, so the text being edited can still be copied from, while ksPageNext
// gives true and the edit is ended before the page changes. ksEditStrikeThrough and ksEditRestore
// are Edit commands too but are not listed, so they end the edit as well.
bool TallyscopeAppController::shouldDeactivateEditForCommand(const cppstring& sCode) const
{
    // The strings are compared, not the pointers, so a code read from the menu file matches as
    // well as the constant itself.
    for (const cppstring* pCode : kCodesKeepingTheEdit)
        if (sCode == *pCode)
            return false;
    return true;
}

// The steps run in a fixed order: queued messages first, so the command meets the state they lead
// to; then the open edit, so its text is in place before the command acts; then the row. An
// unknown code still goes through the first two steps.
void TallyscopeAppController::performMenuCommand(const cppstring& sCode, void* pOptionalParam)
{
    core().DeliverAllPendingMessages();
    // kEndLocalEdits goes to the application object, so it is sent only when there is one.
    // Commands run without one too, and rows that depend on it test for it themselves.
    if (shouldDeactivateEditForCommand(sCode) && core().HasAppBrain())
        core().AppMessage(GMsg::kEndLocalEdits);
    for (const SDispatchRow& row : DispatchTable())
    {
        if (sCode == *row.m_pCode)
        {
            // Every row gets the parameter, but only ksExperimentAddDataMarker passes it on; the
            // others ignore it. The caller keeps ownership of whatever it points to.
            row.m_Action(core(), pOptionalParam);
            // Leaves after one row, so a command acts at most once.
            return;
        }
    }
}

void TallyscopeAppController::handleMenuCommand(const MCMenuItem& item)
{
    // The command code is carried by the represented object, so without one there is nothing to
    // look up. The title is logged as UTF-8 because it is the one thing left that tells which item
    // it was.
    if (item.m_pRepresentedObject == nullptr)
    {
        GSystemLog::Write("no represented object for menu item that should have one. Menu item title: " +
                          GTextUtils::ConvertUTF16WideStringToUTF8String(item.m_sTitle));
        GUtils::AssertPreamble(false, "Source/Mac/MSource/TallyscopeAppController",
                               "-[TallyscopeAppController handleMenuCommand:]", __LINE__, cppstring());
        // Reached when the assertion returns; it keeps the null pointer from being dereferenced
        // below.
        return;
    }
    // A copy, not a reference: the command may change the menus, and the code must stay readable
    // while the table is searched.
    const cppstring sCode = item.m_pRepresentedObject->m_sCommandKey;
    performMenuCommand(sCode, nullptr);
}

// Entry point for a chosen item. The three actions that belong to dynamic menus are handled here,
// two of them because their handlers need the menu as well as the item; the rest goes on to
// performMenuAction, which sees the item alone.
void TallyscopeAppController::menuItemChosen(const MCMenu& menu, const MCMenuItem& item)
{
    // Has to come before the action: a Paste would otherwise reach a table whose cell edit is
    // still open.
    if (menu.m_bAnnouncesActions)
        editMenuWillSendAction(item);
    switch (item.m_eAction)
    {
    case EMenuAction::kHandleDynamicMenuItem:
        handleDynamicMenuItem(item, menu);
        return;
    case EMenuAction::kHandleChangeUnitsMenu:
        handleChangeUnitsMenu(item, menu);
        return;
    case EMenuAction::kHandleGoToPageMenuItem:
        handleGoToPageMenuItem(item);
        return;
    default:
        performMenuAction(item);
    }
}

// Runs the actions that need nothing but the item. An item with one of the three dynamic actions
// falls through to the default and does nothing here, so such items must come in through
// menuItemChosen.
void TallyscopeAppController::performMenuAction(const MCMenuItem& item)
{
    switch (item.m_eAction)
    {
    case EMenuAction::kHandleMenuCommand:
        handleMenuCommand(item);
        break;
    // Undo and redo go straight to the undo manager. They have no row in the dispatch table, so
    // the queue is not emptied and kEndLocalEdits is not sent from here.
    case EMenuAction::kUndo:
        undoManagerForDocument().undo();
        break;
    case EMenuAction::kRedo:
        undoManagerForDocument().redo();
        break;
    // From here to Select All the items have actions of their own rather than a code from the menu
    // file, but each method hands its code to performMenuCommand and so ends in the same table.
    case EMenuAction::kCut:
        cut();
        break;
    case EMenuAction::kCopy:
        copy();
        break;
    case EMenuAction::kPaste:
        paste();
        break;
    case EMenuAction::kDelete:
        deleteSelection();
        break;
    case EMenuAction::kSelectAll:
        selectAll();
        break;
    case EMenuAction::kHandleAppQuit:
        handleAppQuit();
        break;
    case EMenuAction::kOrderFrontCustomAboutPanel:
        orderFrontCustomAboutPanel();
        break;
    case EMenuAction::kOrderFrontAboutQuorbelPanel:
        orderFrontAboutQuorbelPanel();
        break;
    case EMenuAction::kRunPageLayout:
        MCPrinting::runPageLayout();
        break;
    case EMenuAction::kShowHelpBook:
        // Calls the core directly, since the book's first page has no command code of its own.
        core().DisplayHelpPage(kHelpBookFirstPage);
        break;
    // The colour panel, the font traits and the characters act on the focused text or the
    // platform's own panels.
    default:
        break;
    }
}

// Quits in steps that can each end the attempt. With a dialog up, nothing happens, not even the
// flag is set. Without a document, it goes straight to terminate. Otherwise the document must
// agree before the toolbar state is stored and kQuit is sent.
void TallyscopeAppController::handleAppQuit()
{
    if (isInADialog())
        return;
    // Set before the document is asked, so that code running during the question already sees
    // isUserQuitting as true. It is taken back only when the answer is no.
    m_bUserQuitting = true;
    // The same two steps as at the start of performMenuCommand, repeated because quitting does not
    // pass through it. They put queued changes and open edits into the document before
    // DocumentOKToQuit is asked about it.
    core().DeliverAllPendingMessages();
    if (core().HasAppBrain())
        core().AppMessage(GMsg::kEndLocalEdits);
    // With no document there is nothing to ask about and no kQuit to send, so the platform's own
    // terminate request does the work. The flag stays set on this way out.
    if (!core().HasAppBrain() || !core().HasDocument())
    {
        terminate();
        return;
    }
    if (!core().DocumentOKToQuit())
    {
        // A later terminate request of the system must ask about the changes again.
        m_bUserQuitting = false;
        return;
    }
    // Read before kQuit goes out, while the window is still there to tell its toolbar's state. The
    // controller pointer needs no test, since setMainWindowController replaces null with a
    // window-less controller.
    core().StoreLargeToolbarsPreference(m_pMainWindowController->toolbarIsRegularSize());
    core().StoreToolbarLabelsPreference(m_pMainWindowController->toolbarShowsLabels());
    core().AppMessage(GMsg::kQuit);
}

// Like the four methods after it, goes through the command table rather than straight to the core,
// so queued messages are delivered first. Their five codes are all in kCodesKeepingTheEdit, so
// text being edited stays open and can take the command.
void TallyscopeAppController::cut()
{
    performMenuCommand(GDynamicMenus::ksEditCut, nullptr);
}

void TallyscopeAppController::copy()
{
    performMenuCommand(GDynamicMenus::ksEditCopy, nullptr);
}

void TallyscopeAppController::paste()
{
    performMenuCommand(GDynamicMenus::ksEditPaste, nullptr);
}

// Sends ksEditDelete, not ksEditClear; the two codes have separate rows and separate messages.
void TallyscopeAppController::deleteSelection()
{
    performMenuCommand(GDynamicMenus::ksEditDelete, nullptr);
}

void TallyscopeAppController::selectAll()
{
    performMenuCommand(GDynamicMenus::ksEditSelectAll, nullptr);
}

// Stores the toolbar's present size first, so the preference agrees with the window by the time
// kShowPreferences is sent. The command then ends open edits, as its code is not among those that
// keep them.
void TallyscopeAppController::doPreferences()
{
    core().StoreLargeToolbarsPreference(m_pMainWindowController->toolbarIsRegularSize());
    performMenuCommand(GDynamicMenus::ksFilePreferences, nullptr);
}

// Shows no dialog of its own, whatever its name says: it sends kAddPage, the message of the
// ksPageAdd command, and logs the answer. Calling it therefore acts on the open document, and it
// neither delivers queued messages nor ends edits first.
void TallyscopeAppController::testDialogue()
{
    const int64_t nResult = core().AppMessage(GMsg::kAddPage);
    // The cast matches the %ld of the format, because int64_t is not long on every platform.
    GSystemLog::Writef("Result from message: %ld", static_cast<long>(nResult));
}

// Sends the message to the current page instead of the application object, and drops it silently
// when either is absent. The Analyze rows rely on this test and make none themselves, so it has to
// stay here if the method changes.
void TallyscopeAppController::handleAnalyzeMenuMsg(GMsg::EMessage eMessage)
{
    if (core().HasAppBrain() && core().HasCurrentPage())
        core().MessageToCurrentPage(eMessage);
}
