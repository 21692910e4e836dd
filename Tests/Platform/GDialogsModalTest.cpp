/*
 * Runs the dialog functions listed in one table in three ways: with a handler in place of the
 * modal run, on screen with a fixture layout closed by OK, and on screen with the shipped layout
 * closed by its closing button. A table row holds the call together with the request, answer,
 * record and document expected of it. Further tests cover alerts, the save question and a small
 * dialog with its own logic. A dialog call blocks until its window closes, so whatever presses the
 * buttons must be scheduled before the call. Handlers and controller registrations outlive a test
 * unless removed, so the tear-downs or the tests take them away.
 */
#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/SAnalogOut.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Data/SDataSetOptions.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Devices/SDigitalOutTrigger.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Dialogs/Framework/SCollectWarning.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Dialogs/Framework/SDropCalib.h"
#include "Dialogs/Framework/SElutorCollect.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Dialogs/Framework/SOffset.h"
#include "Dialogs/Framework/SRadiationInterval.h"
#include "Dialogs/Framework/SRemoteDataDetected.h"
#include "Dialogs/Framework/SRetrieveRemoteData.h"
#include "Dialogs/Framework/SSetDistance.h"
#include "Dialogs/Framework/SSimpleEdit.h"
#include "Dialogs/Framework/SSortDataSet.h"
#include "Dialogs/Framework/STemperature.h"
#include "Dialogs/GAnalogOutDlg.h"
#include "Dialogs/GBurnSmartSensorDlg.h"
#include "Dialogs/GCalibrateLivePanel.h"
#include "Dialogs/GCollectWarningDlg.h"
#include "Dialogs/GDataCollectionTimePanel.h"
#include "Dialogs/GDigitalOutDlg.h"
#include "Dialogs/GPrintOptionsDlg.h"
#include "Dialogs/GSimpleEditDlg.h"
#include "Dialogs/GSpectrometerCalibrationDlg.h"
#include "Dialogs/SBurnSmartSensor.h"
#include "Dialogs/SCustomCurveFit.h"
#include "Dialogs/SSetDelta.h"
#include "GPS/GGoogleMaps.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"
#include "Graphs/SGUIGraphFFTOptions.h"
#include "Graphs/SGUIGraphHistogramMultiDlgOptions.h"
#include "Handheld/STrekpadFileTransport.h"
#include "Instruments/Stuntman/SStuntmanRetrieveRemoteData.h"
#include "Instruments/WattsUp/SWURemoteSetupRecord.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/GQBXTimer.h"
#include "Objects/GStdObject.h"
#include "Objects/GTemporaryObjects.h"
#include "OlderInterfaces/GTIImport.h"
#include "Pages/GPage.h"
#include "Pages/SGUIOvalAndRectDlgOptions.h"
#include "Pages/SGUITextAnnotationDlgOptions.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/GDialogsWalkAnalysis.h"
#include "Platform/GDialogsWalkDevices.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/UI/GGtkAlert.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCDialogRegistry.h"
#include "ShellDialogs/MCDlg.h"
#include "Spectrometers/SSelectWavelengthsDialogOptions.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/SGUIAnimatedMeterDlgOptions.h"
#include "TablesMeters/SGUIConstantDlgOptions.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"
#include "TablesMeters/SGUITableDlgOptions.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"
#include "Video/SGUIQTMovieDlgOptions.h"
#include "Video/SGUIQTPictureDlgOptions.h"
#include "Video/SVAScale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// How a function turns the modal result into its own.
enum class EAnswer
{
    kNotCancel, // true unless Cancel
    // Stricter than the rule above: a modal result of 2 counts as false here and as true there.
    kOKOrAborted,
    // For functions without a result. Their row's call returns false as a filler, which the tests
    // do not compare.
    kNothing,
};

struct SDialogRow
{
    // Becomes the name of the test case, so it must be unique and made of letters, digits and
    // underscores only. Rows that share one function therefore carry a suffix, such as
    // "OSCurveFitDialogLinear".
    const char* m_pFunction;
    // The layout's name without ".ui". The fixture run also registers its controller under it.
    const char* m_pNib;
    const char* m_pController;
    // Gets the record as an untyped pointer and casts it back. The type must be the one that
    // m_MakeRecord makes, or that m_SetUp returns when the row has no record of its own; nothing
    // checks this at run time.
    std::function<bool(void* pRecord)> m_Call;
    EDialogSetup m_eSetup = EDialogSetup::kRecord;
    // When false, the request must carry a null record whatever pointer the call was given.
    bool m_bTakesRecord = true;
    // Whether the dialog function clears the temporary objects. The tests put one object in first
    // and expect 0 children afterwards if this is set, otherwise 1.
    bool m_bDestroysPreview = false;
    EAnswer m_eAnswer = EAnswer::kNotCancel;
    // This and the next two are the extra values the request must carry; the defaults stand for a
    // function that passes none.
    bool m_bFlag = false;
    unsigned long m_nIndex = 0;
    const wchar_t* m_pText = L"";
    // A dialog that checks its record before OK is given a record of its own type, which its check
    // accepts.
    std::function<std::shared_ptr<void>()> m_MakeRecord = nullptr;
    // The size of that record, whose bytes a dialog closed with Cancel leaves as they were.
    std::size_t m_nRecordSize = 0;
    // For a record put back by copy (its texts then live elsewhere): whether two records hold the same.
    std::function<bool(const void*, const void*)> m_SameRecord = nullptr;
    // The part of the record the dialog is given; the whole record when not set.
    std::function<void*(void*)> m_RecordPart = nullptr;
    // The button that closes the window without taking anything.
    const char* m_pCloseButton = "mCancelButton";
    // What the walk sets up first (a simulated device, a graph's helper); what it answers is kept alive
    // until the dialog has closed and the checks are done.
    std::function<std::shared_ptr<void>()> m_SetUp = nullptr;
    // For a dialog without Cancel: the document its closing button leaves, from the one before; the
    // document must not change when not set.
    std::function<std::wstring(const std::wstring&)> m_DocumentAfterClose = nullptr;
};

// Turns a typed comparison into the untyped one a row stores; a row that has it is compared by
// content instead of by bytes. The record type must be the one the row's record is made of. It has
// to be named at the call, since a std::function parameter cannot be deduced from a lambda.
template <class TRecord>
SDialogRow ComparedBy(SDialogRow row, std::function<bool(const TRecord&, const TRecord&)> same)
{
    row.m_SameRecord = [same](const void* pA, const void* pB)
    { return same(*static_cast<const TRecord*>(pA), *static_cast<const TRecord*>(pB)); };
    return row;
}

// Only the walk over the shipped layouts runs the set-up. In a row without a record of its own,
// what the set-up returns is also passed to the dialog as its record.
SDialogRow WithSetUp(SDialogRow row, std::function<std::shared_ptr<void>()> setUp)
{
    row.m_SetUp = std::move(setUp);
    return row;
}

// For a dialog that has no Cancel. The walk then does not demand the answer false, since another
// button closed the window.
SDialogRow ClosedWith(SDialogRow row, const char* pButton)
{
    row.m_pCloseButton = pButton;
    return row;
}

SDialogRow Standard(const char* pFunction, const char* pNib, const char* pController,
                    std::function<bool(void*)> call)
{
    // Only the first four members are given, in the order they are declared. The others keep their
    // defaults, which suit a dialog that takes a record, answers true unless cancelled and closes
    // with Cancel. A new member belongs behind these four and needs a default.
    return {pFunction, pNib, pController, std::move(call)};
}

// For the dialogs after which the temporary objects must be gone.
SDialogRow Preview(const char* pFunction, const char* pNib, const char* pController,
                   std::function<bool(void*)> call)
{
    SDialogRow row = Standard(pFunction, pNib, pController, std::move(call));
    row.m_bDestroysPreview = true;
    return row;
}

// Sets all four set-up members at once, so an argument left out puts its default back. It takes a
// finished row and can be wrapped around the other helpers.
SDialogRow Variant(SDialogRow row, EDialogSetup eSetup, bool bFlag = false, unsigned long nIndex = 0,
                   const wchar_t* pText = L"")
{
    row.m_eSetup = eSetup;
    row.m_bFlag = bFlag;
    row.m_nIndex = nIndex;
    row.m_pText = pText;
    return row;
}

// Gives the row a maker for a real record, optionally prepared by init. The walk may call the
// maker twice and compare the two results, so init has to produce equal records each time.
template <class TRecord> SDialogRow Checked(SDialogRow row, std::function<void(TRecord&)> init = nullptr)
{
    row.m_MakeRecord = [init]
    {
        auto pRecord = std::make_shared<TRecord>();
        if (init)
            init(*pRecord);
        // The untyped pointer keeps the deleter of the typed one, so the record is still destroyed
        // as a TRecord.
        return std::static_pointer_cast<void>(pRecord);
    };
    // This size is what allows the walk to save and compare the record's bytes.
    row.m_nRecordSize = sizeof(TRecord);
    return row;
}

// The request must then have a null record. A row with kSetupDlg keeps Cancel as its closing
// button; only kNoRecord switches to OK.
SDialogRow WithoutRecord(SDialogRow row, EDialogSetup eSetup, EAnswer eAnswer)
{
    row.m_eSetup = eSetup;
    row.m_bTakesRecord = false;
    row.m_eAnswer = eAnswer;
    // Boxes that only tell something close with OK.
    if (eSetup == EDialogSetup::kNoRecord)
        row.m_pCloseButton = "mOKButton";
    return row;
}

const std::vector<SDialogRow>& Rows()
{
    // Built on the first call and kept, so the three suites that ask for it get a complete table
    // whatever the order in which they are set up.
    static const std::vector<SDialogRow> rows = {
        Checked<GCollectionRecord>(Preview("OSDataCollectDialog", "DataCollectionDlg", "MCDataCollectionDlg",
                [](void* p) { return GDialogs::OSDataCollectDialog(static_cast<GCollectionRecord*>(p)); })),
        Checked<SSortDataSet>(
            Standard("OSSortDataSetDialog", "SortDataSetDlg", "MCSortDataSetDlg",
                     [](void* p) { return GDialogs::OSSortDataSetDialog(static_cast<SSortDataSet*>(p)); })),
        // Its check reads the record: a real one, with a column so that nothing is asked.
        Checked<SGUITableDlgOptions>(
            Standard("OSTableOptionsDialog", "TableOptionsDlg", "MCTableOptionsDlg",
                     [](void* p)
                     { return GDialogs::OSTableOptionsDialog(static_cast<SGUITableDlgOptions*>(p)); }),
            [](SGUITableDlgOptions& r) { r.m_vDataIDs = {1}; }),
        Checked<GPreferences>(Standard("OSPreferencesDialog", "PrefsDlg", "MCPrefsDlg",
                 [](void* p) { return GDialogs::OSPreferencesDialog(static_cast<GPreferences*>(p)); })),
        Checked<SAnalogOut>(Standard("OSAnalogOutDlg", "AnalogOutDlg", "MCAnalogOutDlg",
                 [](void* p) { return GDialogs::OSAnalogOutDlg(static_cast<SAnalogOut*>(p)); })),
        Checked<SGUIConstantDlgOptions>(Standard("OSConstantOptsDialog", "ConstantOptsDlg", "MCConstantOptsDlg",
                 [](void* p)
                 { return GDialogs::OSConstantOptsDialog(static_cast<SGUIConstantDlgOptions*>(p)); })),
        Checked<SManualColumnMultiDlgOptions>(Standard(
            "OSManualColumnDialog", "ManualColumnOptsDlg", "MCManualColumnOptsDlg",
            [](void* p)
            { return GDialogs::OSManualColumnDialog(static_cast<SManualColumnMultiDlgOptions*>(p)); })),
        Checked<SCalcColumnMultiDlgOptions>(
            Standard("OSCalcColumnDialog", "CalculatedColumnOptsDlg", "MCCalculatedColumnOptsDlg",
                     [](void* p)
                     { return GDialogs::OSCalcColumnDialog(static_cast<SCalcColumnMultiDlgOptions*>(p)); }),
            [](SCalcColumnMultiDlgOptions& options) { options.m_bEditingExisting = true; }),
        Checked<SDataSetOptions>(
            Standard("OSDataSetOptionsDialog", "DataSetOptions", "MCDataSetOptionsDlg",
                     [](void* p)
                     { return GDialogs::OSDataSetOptionsDialog(static_cast<SDataSetOptions*>(p)); }),
            [](SDataSetOptions& options) { options.m_sName = L"Checked"; }),
        // Its window puts the record back unless OK, so it is given a record of its type.
        Checked<SGUIHelperDataCurveFitDlgOptions>(
            Standard("OSHelperDataManualFitOptionsDialog", "ManualCurveFitOptionsDlg",
                     "MCManualCurvefitOptionsDlg",
                     [](void* p) {
                         // This record type and the rows further down for the linear and the
                         // general fit are the same; the function alone decides which layout
                         // opens.
                         return GDialogs::OSHelperDataManualFitOptionsDialog(
                             static_cast<SGUIHelperDataCurveFitDlgOptions*>(p));
                     })),
        Checked<SGUIHelperDataEventMarkerDlgOptions>(Standard("OSHelperDataEventMarkerOptionsDialog", "DataMarkerOptionsDlg",
                 "MCHelperDataMarkerOptionsDlg",
                 [](void* p)
                 {
                     return GDialogs::OSHelperDataEventMarkerOptionsDialog(
                         static_cast<SGUIHelperDataEventMarkerDlgOptions*>(p));
                 })),
        // The page dialogs keep a copy of their record to put back unless OK.
        Checked<SAddNewPage>(Standard("OSAddNewPage", "AddNewPageDlg", "MCAddNewPageDlg", [](void* p)
                                      { return GDialogs::OSAddNewPage(static_cast<SAddNewPage*>(p)); })),
        Checked<SCustomCurveFit>(Standard("OSCustomCurveFitDialog", "CustomCurveFitDlg", "MCCustomCurveFitDlg",
                 [](void* p) { return GDialogs::OSCustomCurveFitDialog(static_cast<SCustomCurveFit*>(p)); })),
        Checked<SGUIGraphCartesianMultiDlgOptions>(Standard("OSXOptionsDialog", "XAxisDlg", "MCXAxisDlg",
                 [](void* p)
                 { return GDialogs::OSXOptionsDialog(static_cast<SGUIGraphCartesianMultiDlgOptions*>(p)); })),
        Checked<SGUIGraphCartesianMultiDlgOptions>(Standard("OSYOptionsDialog", "YAxisDlg", "MCYAxisDlg",
                 [](void* p)
                 { return GDialogs::OSYOptionsDialog(static_cast<SGUIGraphCartesianMultiDlgOptions*>(p)); })),
        Checked<SGUIQTMovieDlgOptions>(Standard("OSMovieOptionsDialog", "MovieOptionsDlg", "MCMovieOptionsDlg",
                 [](void* p)
                 { return GDialogs::OSMovieOptionsDialog(static_cast<SGUIQTMovieDlgOptions*>(p)); })),
        Checked<SDigitalOutTrigger>(Standard("OSDigitalOut", "DigitalOutDlg", "MCDigitalOutDlg",
                 [](void* p) { return GDialogs::OSDigitalOut(static_cast<SDigitalOutTrigger*>(p)); })),
        Checked<SPageDlgOptions>(
            Standard("OSPageOptionsDialog", "PageOptionsDlg", "MCPageOptionsDlg",
                     [](void* p) { return GDialogs::OSPageOptionsDialog(static_cast<SPageDlgOptions*>(p)); })),
        Checked<SGUIDigitalMeterDlgOptions>(Standard(
            "OSDigitalMeterOptionsDialog", "DigitalMeterOptionsDlg", "MCDigitalMeterOptionsDlg",
            [](void* p)
            { return GDialogs::OSDigitalMeterOptionsDialog(static_cast<SGUIDigitalMeterDlgOptions*>(p)); })),
        Checked<SColumnOptions>(Standard(
            "OSFFTHistColumnDialog", "FFTHistColumnOptsDlg", "MCFFTHistColumnOptsDlg",
            [](void* p) { return GDialogs::OSFFTHistColumnDialog(static_cast<SColumnOptions*>(p)); })),
        WithSetUp(Standard("OSBenchlinkRemoteSetupDialog", "BenchlinkRemoteSetupDlg",
                           "MCBenchlinkRemoteSetupDlg",
                           [](void* p) {
                               // No record is made for this row. The walk passes the source that
                               // the set-up connected; the two other runs pass the address of a
                               // blank buffer and check only that this address arrives in the
                               // request.
                               return GDialogs::OSBenchlinkRemoteSetupDialog(
                                   static_cast<ZIDIBenchlinkSource*>(p));
                           }),
                  GDialogsWalkDevices::ConnectedBenchlink),
        Standard("OSMonocleRemoteSetupDialog", "MonocleRemoteSetupDlg", "MCMonocleRemoteSetupDlg",
                 [](void* p)
                 { return GDialogs::OSMonocleRemoteSetupDialog(static_cast<ZIDIMonocleSource*>(p)); }),
        WithSetUp(Standard("OSStuntmanRemoteSetupDialog", "StuntmanRemoteSetupDlg", "MCStuntmanRemoteSetupDlg",
                           [](void* p) {
                               // The same set-up also serves the dialogs for the unit's stored
                               // runs and for its lost signal.
                               return GDialogs::OSStuntmanRemoteSetupDialog(
                                   static_cast<ZIDIStuntmanSource*>(p));
                           }),
                  GDialogsWalkDevices::ConnectedStuntman),
        Checked<SRetrieveRemoteData>(Standard("OSRemoteRetrieveDialog", "RemoteRetrieveDlg", "MCRemoteRetrieveDlg",
                 [](void* p)
                 { return GDialogs::OSRemoteRetrieveDialog(static_cast<SRetrieveRemoteData*>(p)); })),
        Checked<SFileSettings>(Standard("OSFileSettings", "FileSettingsDlg", "MCFileSettingsDlg",
                 [](void* p) { return GDialogs::OSFileSettings(static_cast<SFileSettings*>(p)); })),
        Checked<SGUITextAnnotationDlgOptions>(Standard("OSTextAnnotationOptionsDialog", "TextAnnotationOptionsDlg", "MCTextAnnotationOptionsDlg",
                 [](void* p) {
                     return GDialogs::OSTextAnnotationOptionsDialog(
                         static_cast<SGUITextAnnotationDlgOptions*>(p));
                 })),
        Checked<SPrintOptions>(Standard("OSPrintOptions", "PrintOptionsDlg", "MCPrintOptionsDlg",
                 [](void* p) { return GDialogs::OSPrintOptions(static_cast<SPrintOptions*>(p)); })),
        Checked<SGUIThermometerDlgOptions>(Standard("OSThermometerOptionsDialog", "ThermometerOptionsDlg", "MCThermometerOptionsDlg",
                 [](void* p) {
                     return GDialogs::OSThermometerOptionsDialog(static_cast<SGUIThermometerDlgOptions*>(p));
                 })),
        Checked<SGUIGaugeDlgOptions>(Standard("OSGaugeOptionsDialog", "GaugeOptionsDlg", "MCGaugeOptionsDlg",
                 [](void* p)
                 { return GDialogs::OSGaugeOptionsDialog(static_cast<SGUIGaugeDlgOptions*>(p)); })),
        Checked<SSetDistance>(Standard("OSSetDistanceLengthDialog", "SetDistanceLengthDlg", "MCSetDistanceLengthDlg",
                 [](void* p) { return GDialogs::OSSetDistanceLengthDialog(static_cast<SSetDistance*>(p)); })),
        Checked<SRadiationInterval>(Standard("OSSetRadiationIntervalDialog", "SetRadiationIntervalDlg", "MCSetRadiationIntervalDlg",
                 [](void* p)
                 { return GDialogs::OSSetRadiationIntervalDialog(static_cast<SRadiationInterval*>(p)); })),
        Checked<STemperature>(Standard("OSSetTemperatureDialog", "SetTemperatureDlg", "MCSetTemperatureDlg",
                 [](void* p) { return GDialogs::OSSetTemperatureDialog(static_cast<STemperature*>(p)); })),
        Checked<SOffset>(Standard("OSSetOffsetDialog", "SetOffsetDlg", "MCSetOffsetDlg",
                 [](void* p) { return GDialogs::OSSetOffsetDialog(static_cast<SOffset*>(p)); })),
        Checked<SGUIGraphFFTOptions>(Standard("OSGraphFFTOptionsDialog", "GraphFFTOptionsDlg", "MCGraphFFTOptionsDlg",
                 [](void* p)
                 { return GDialogs::OSGraphFFTOptionsDialog(static_cast<SGUIGraphFFTOptions*>(p)); })),
        WithSetUp(Checked<SDropCalib>(Standard("OSCalibrateDropCounterDialog", "CalibrateDropCounterDlg", "MCCalibrateDropCounterDlg",
                 [](void* p) { return GDialogs::OSCalibrateDropCounterDialog(static_cast<SDropCalib*>(p)); }),
                 DialogWalkAnalysis::DropCounterRecord), DialogWalkAnalysis::ConnectDropCounter),
        Checked<SEventEntryOptions>(Standard("OSEventsWithEntryDialog", "EventsWithEntryDlg", "MCEventsWithEntryDlg",
                 [](void* p)
                 { return GDialogs::OSEventsWithEntryDialog(static_cast<SEventEntryOptions*>(p)); })),
        Checked<SCollectWarning>(Standard("OSCollectionWarningDialog", "CollectWarningDlg", "MCCollectWarningDlg",
                 [](void* p)
                 { return GDialogs::OSCollectionWarningDialog(static_cast<SCollectWarning*>(p)); })),
        Checked<SGUIHelperExamineDlgOptions>(Standard(
            "OSHelperExamineOptionsDialog", "HelperExamineOptionsDlg", "MCHelperExamineOptionsDlg",
            [](void* p)
            { return GDialogs::OSHelperExamineOptionsDialog(static_cast<SGUIHelperExamineDlgOptions*>(p)); })),
        Checked<SGUIHelperDataIntegralDlgOptions>(Standard("OSHelperDataIntegralOptionsDialog", "HelperIntegralOptionsDlg",
                 "MCHelperIntegralOptionsDlg",
                 [](void* p) {
                     return GDialogs::OSHelperDataIntegralOptionsDialog(
                         static_cast<SGUIHelperDataIntegralDlgOptions*>(p));
                 })),
        Checked<SGUIHelperGCPeakIntegralSummaryDlgOptions>(Standard("OSHelperGCPeakIntegralSummaryOptionsDialog", "HelperGCPeakSummaryOptionsDlg",
                 "MCGCPeakSummaryOptionsDlg",
                 [](void* p)
                 {
                     return GDialogs::OSHelperGCPeakIntegralSummaryOptionsDialog(
                         static_cast<SGUIHelperGCPeakIntegralSummaryDlgOptions*>(p));
                 })),
        Checked<SGUIHelperLegendDlgOptions>(Standard(
            "OSHelperLegendOptionsDialog", "HelperLegendOptionsDlg", "MCHelperLegendOptionsDlg",
            [](void* p)
            { return GDialogs::OSHelperLegendOptionsDialog(static_cast<SGUIHelperLegendDlgOptions*>(p)); })),
        Checked<SGUIOvalAndRectDlgOptions>(Standard("OSOvalAndRectOptionsDialog", "OvalAndRectOptionsDlg", "MCOvalAndRectOptionsDlg",
                 [](void* p) {
                     return GDialogs::OSOvalAndRectOptionsDialog(static_cast<SGUIOvalAndRectDlgOptions*>(p));
                 })),
        Checked<SGUIAnimatedMeterDlgOptions>(Standard("OSAnimatedMeterOptsDialog", "AnimatedMeterOptionsDlg", "MCAnimatedMeterOptionsDlg",
                 [](void* p) {
                     return GDialogs::OSAnimatedMeterOptsDialog(static_cast<SGUIAnimatedMeterDlgOptions*>(p));
                 })),
        Checked<SGUIAnimatedMeterDlgOptions>(Standard("OSAnimatedPointDialog", "AnimatedPointDlg", "MCAnimatedPointDlg",
                 [](void* p)
                 { return GDialogs::OSAnimatedPointDialog(static_cast<SGUIAnimatedMeterDlgOptions*>(p)); })),
        Checked<SGUIHelperDataStatisticsDlgOptions>(Standard("OSHelperDataStatisticsOptionsDialog", "HelperStatisticsOptionsDlg",
                 "MCHelperStatisticsOptionsDlg",
                 [](void* p)
                 {
                     return GDialogs::OSHelperDataStatisticsOptionsDialog(
                         static_cast<SGUIHelperDataStatisticsDlgOptions*>(p));
                 })),
        Checked<SGUITextDlgOptions>(Standard("OSTextOptionsDialog", "TextOptionsDlg", "MCTextOptionsDlg",
                 [](void* p) { return GDialogs::OSTextOptionsDialog(static_cast<SGUITextDlgOptions*>(p)); })),
        ClosedWith(Checked<cppstring>(Standard("OSShowPageInfoDialog", "PageShowInfoDlg", "MCPageShowInfoDlg",
                 [](void* p) { return GDialogs::OSShowPageInfoDialog(static_cast<cppstring*>(p)); })), "mOKButton"),
        Checked<SVAScale>(Standard("OSVAScaleDialog", "VAScaleDlg", "MCVAScaleDlg",
                 [](void* p) { return GDialogs::OSVAScaleDialog(static_cast<SVAScale*>(p)); })),
        ComparedBy<STIImport>(Checked<STIImport>(Standard("OSTIImport", "TIImportDlg", "MCTIImportDlg",
                 [](void* p) { return GDialogs::OSTIImport(static_cast<STIImport*>(p)); })),
                              [](const STIImport& a, const STIImport& b)
                              {
                                  // Compared member by member because strings and vectors keep
                                  // their contents elsewhere: a record restored from a copy holds
                                  // the same values but may hold other pointers. A new member that
                                  // Cancel must preserve needs its own term here.
                                  return a.m_nModelCode == b.m_nModelCode && a.m_ePortType == b.m_ePortType &&
                                         a.m_sPortName == b.m_sPortName && a.m_nDeviceKind == b.m_nDeviceKind &&
                                         a.m_bIncludeSavedExperiments == b.m_bIncludeSavedExperiments &&
                                         a.m_vListNames == b.m_vListNames && a.m_vDataTableNames == b.m_vDataTableNames &&
                                         a.m_vSavedExperimentNames == b.m_vSavedExperimentNames &&
                                         a.m_nCalculatorSource == b.m_nCalculatorSource;
                              }),
        // The browse of the handheld's data folder; the caller reads nothing back after Cancel.
        WithSetUp(ComparedBy<STrekpadFileTransport>(
                      Checked<STrekpadFileTransport>(
                          Standard("OSTrekpadFileTransportDialog", "TrekpadFileTransportDlg",
                                   "MCTrekpadFileTransportDlg",
                                   [](void* p) {
                                       return GDialogs::OSTrekpadFileTransportDialog(
                                           static_cast<STrekpadFileTransport*>(p));
                                   }),
                          GDialogsWalkDevices::BrowseTheHandheldsData),
                      [](const STrekpadFileTransport& a, const STrekpadFileTransport& b)
                      {
                          // The source is compared as a pointer, so both records made in the walk
                          // must name the same connected handheld. That works because the set-up
                          // runs before either record is made.
                          return a.m_nMode == b.m_nMode && a.m_pSource == b.m_pSource &&
                                 a.m_sFolder == b.m_sFolder && a.m_sFilePath == b.m_sFilePath &&
                                 a.m_vPaths == b.m_vPaths && a.m_sChosen == b.m_sChosen;
                      }),
                  GDialogsWalkDevices::ConnectedHandheld),
        Checked<SVideoCaptureDlgOptions>(Standard("OSVideoCaptureOptionsDialog", "VideoCaptureOptionsDlg", "MCVideoCaptureOptionsDlg",
                 [](void* p)
                 { return GDialogs::OSVideoCaptureOptionsDialog(static_cast<SVideoCaptureDlgOptions*>(p)); })),
        WithSetUp(Checked<SSelectWavelengthsDialogOptions>(Preview("OSSelectWavelengthsDialog", "SelectWavelengthsDlg", "MCSelectWavelengthsDlg",
                [](void* p) {
                    // Carries all three traits: it needs a connected spectrometer, gets a record
                    // made for it, and leaves no temporary objects behind.
                    return GDialogs::OSSelectWavelengthsDialog(
                        static_cast<SSelectWavelengthsDialogOptions*>(p));
                }), DialogWalkAnalysis::SelectWavelengthsRecord), DialogWalkAnalysis::ConnectSpectrometer),
        WithSetUp(Checked<SSpectrometerCalibration>(Standard(
            "OSSpectrometerCalibrationDialog", "SpectrometerCalibrationDlg", "MCSpectrometerCalibrationDlg",
            [](void* p)
            { return GDialogs::OSSpectrometerCalibrationDialog(static_cast<SSpectrometerCalibration*>(p)); }),
            DialogWalkAnalysis::SpectrometerCalibrationRecord), DialogWalkAnalysis::ConnectSpectrometer),
        Checked<SGUIHelperDataInterpCalcDlgOptions>(Standard("OSHelperDataInterpCalcOptionsDialog", "HelperInterpCalcOptionsDlg",
                 "MCHelperInterpCalcOptionsDlg",
                 [](void* p)
                 {
                     return GDialogs::OSHelperDataInterpCalcOptionsDialog(
                         static_cast<SGUIHelperDataInterpCalcDlgOptions*>(p));
                 })),
        Checked<SGUIHelperPhotoDistanceDlgOptions>(Standard("OSHelperPhotoDistanceOptionsDialog", "HelperPhotoDistanceOptionsDlg",
                 "MCHelperPhotoDistanceOptionsDlg",
                 [](void* p) {
                     return GDialogs::OSHelperPhotoDistanceOptionsDialog(
                         static_cast<SGUIHelperPhotoDistanceDlgOptions*>(p));
                 })),
        Checked<SLaunchGoogleMaps>(Standard("OSLaunchGoogleMapsDialog", "LaunchGoogleMapsDlg", "MCLaunchGoogleMapsDlg",
                 [](void* p)
                 { return GDialogs::OSLaunchGoogleMapsDialog(static_cast<SLaunchGoogleMaps*>(p)); })),
        // The unit's stored runs as its source shows them, every flag set; the dialog sets them so again.
        WithSetUp(ComparedBy<SStuntmanRetrieveRemoteData>(
                      Checked<SStuntmanRetrieveRemoteData>(
                          Standard("OSStuntmanRetrieveRemoteDataDialog", "StuntmanRetrieveRemoteDataDlg",
                                   "MCStuntmanRetrieveRemoteDataDlg",
                                   [](void* p) {
                                       return GDialogs::OSStuntmanRetrieveRemoteDataDialog(
                                           static_cast<SStuntmanRetrieveRemoteData*>(p));
                                   }),
                          GDialogsWalkDevices::FillFromTheStuntmansRuns),
                      [](const SStuntmanRetrieveRemoteData& a, const SStuntmanRetrieveRemoteData& b)
                      {
                          // Both records are filled from the same connected unit before the dialog
                          // opens, so they start out equal and a difference afterwards comes from
                          // the dialog. The two flag lists at the end count as well.
                          return a.m_vPoints == b.m_vPoints && a.m_vForce == b.m_vForce &&
                                 a.m_vAccX == b.m_vAccX && a.m_vAccY == b.m_vAccY && a.m_vAccZ == b.m_vAccZ &&
                                 a.m_vAltimeter == b.m_vAltimeter && a.m_vBytes == b.m_vBytes &&
                                 a.m_nMemorySize == b.m_nMemorySize && a.m_sUnitName == b.m_sUnitName &&
                                 a.m_bRetrieveMode == b.m_bRetrieveMode && a.m_vDelete == b.m_vDelete &&
                                 a.m_vRetrieve == b.m_vRetrieve;
                      }),
                  GDialogsWalkDevices::ConnectedStuntman),
        // No Cancel: keeping the unit offline loses nothing, and disconnects its source.
        []
        {
            // Built in a lambda called on the spot, because no helper sets the document member
            // assigned below.
            SDialogRow row = WithSetUp(
                ClosedWith(Standard("OSStuntmanLostSignalDialog", "StuntmanLostSignalDlg",
                                    "MCStuntmanLostSignalDlg",
                                    [](void* p) {
                                        return GDialogs::OSStuntmanLostSignalDialog(
                                            static_cast<ZIDISource*>(p));
                                    }),
                           "mSmnLostConnectionOffline"),
                GDialogsWalkDevices::ConnectedStuntman);
            // The one row whose closing changes the document: the walk derives the expected text
            // from the text before by this function instead of demanding that it stay the same.
            row.m_DocumentAfterClose = GDialogsWalkDevices::WithTheStuntmanOffline;
            return row;
        }(),
        Checked<SBurnSmartSensor>(Standard("OSBurnSmartSensorDialog", "BurnSmartSensorDlg", "MCBurnSmartSensorDlg",
                 [](void* p)
                 { return GDialogs::OSBurnSmartSensorDialog(static_cast<SBurnSmartSensor*>(p)); })),
        Checked<SSetDelta>(Standard("OSSetDeltaDialog", "SetDeltaDlg", "MCSetDeltaDlg",
                 [](void* p) { return GDialogs::OSSetDeltaDialog(static_cast<SSetDelta*>(p)); })),
        WithSetUp(Checked<SCalibrateOptions>(Standard("OSCalibrateDialog", "CalibrateDlg", "MCCalibrateDlg",
                 [](void* p) { return GDialogs::OSCalibrateDialog(static_cast<SCalibrateOptions*>(p)); }),
                 DialogWalkAnalysis::CalibrateRecord), DialogWalkAnalysis::ConnectSensor),
        Checked<SGUIGraphCartesianMultiDlgOptions>(Standard("OSGraphCartesianOptionsDialog", "GraphCartesianOptsDlg", "MCGraphCartesianOptsDlg",
                 [](void* p) {
                     return GDialogs::OSGraphCartesianOptionsDialog(
                         static_cast<SGUIGraphCartesianMultiDlgOptions*>(p));
                 })),
        Checked<SGUIGraphHistogramMultiDlgOptions>(Standard("OSGraphHistogramOptionsDialog", "GraphHistogramOptsDlg", "MCGraphHistogramOptsDlg",
                 [](void* p) {
                     return GDialogs::OSGraphHistogramOptionsDialog(
                         static_cast<SGUIGraphHistogramMultiDlgOptions*>(p));
                 })),
        Checked<SGUIHelperGCPeakIntegralSummaryDlgOptions>(Preview("OSGCPeakIntegrationDialog", "GCPeakIntegrationDlg", "MCGCPeakIntegrationDlg",
                [](void* p) {
                    // Uses the record type of the summary options dialog above, but as a preview
                    // dialog, so the temporary objects must be gone afterwards.
                    return GDialogs::OSGCPeakIntegrationDialog(
                        static_cast<SGUIHelperGCPeakIntegralSummaryDlgOptions*>(p));
                })),
        Checked<SGUIQTPictureDlgOptions>(Standard("OSPictureOptionsDialog", "PictureOptionsDlg", "MCPictureOptionsDlg",
                 [](void* p)
                 { return GDialogs::OSPictureOptionsDialog(static_cast<SGUIQTPictureDlgOptions*>(p)); })),
        Checked<SSimpleEdit>(Standard("OSSimpleEditDialog", "SimpleEdit", "MCSimpleEditDlgController",
                 [](void* p) { return GDialogs::OSSimpleEditDialog(static_cast<SSimpleEdit*>(p)); })),
        // Its window keeps a copy of the record to put back unless OK.
        Checked<SGPSGarminRetrieveRemoteData>(
            Standard("OSGPSGarminRetrieveRemoteDataDialog", "GPS-GarminRetrieveRemoteData",
                     "MCGPSGarminRetrieveRemoteDlg",
                     [](void* p) {
                         return GDialogs::OSGPSGarminRetrieveRemoteDataDialog(
                             static_cast<SGPSGarminRetrieveRemoteData*>(p));
                     })),
        // The terminal has only OK, which takes nothing.
        WithSetUp(ClosedWith(Standard("OSTPTerminal", "TPTerminalDlg", "MCTrekpadTerminalDlg",
                                      [](void* p)
                                      { return GDialogs::OSTPTerminal(static_cast<ZIDITrekpadSource*>(p)); }),
                             "mOKButton"),
                  GDialogsWalkDevices::ConnectedHandheld),
        Checked<SWURemoteSetupRecord>(Standard("OSWURSDialog", "WattsUpRemoteSetup", "MCWuRemoteSetupDlg",
                 [](void* p) { return GDialogs::OSWURSDialog(static_cast<SWURemoteSetupRecord*>(p)); })),
        Checked<SElutorCollect>(Standard("OSElutorWaitForCollectDialog", "ElutorWaitDlg", "MCElutorWaitDlg",
                 [](void* p)
                 { return GDialogs::OSElutorWaitForCollectDialog(static_cast<SElutorCollect*>(p)); })),
        Checked<SGUIHelperDataCurveFitDlgOptions>(Standard("OSHelperDataLinearFitOptionsDialog", "HelperLinearFitOptionsDlg",
                 "MCHelperLinearFitOptionsDlg",
                 [](void* p)
                 {
                     // One function opens two layouts: true gives the one for the linear fit, and
                     // false, in the next row, the general one. The row name is therefore not the
                     // name of the function called.
                     return GDialogs::OSHelperDataCurveFitOptionsDialog(
                         static_cast<SGUIHelperDataCurveFitDlgOptions*>(p), true);
                 })),
        Checked<SGUIHelperDataCurveFitDlgOptions>(Standard("OSHelperDataCurveFitOptionsDialog", "HelperCurveFitOptionsDlg",
                 "MCHelperCurveFitOptionsDlg",
                 [](void* p)
                 {
                     return GDialogs::OSHelperDataCurveFitOptionsDialog(
                         static_cast<SGUIHelperDataCurveFitDlgOptions*>(p), false);
                 })),
        Checked<SAppearance>(Standard("OSAppearanceDlgFull", "AppearanceDlg", "MCAppearanceDlg",
                 [](void* p) { return GDialogs::OSAppearanceDlg(0, static_cast<SAppearance*>(p)); })),
        Checked<SAppearance>(Standard("OSAppearanceDlgSimpleAll", "Appearance_SimpleAll_Dlg", "MCAppearanceDlg",
                 [](void* p) { return GDialogs::OSAppearanceDlg(1, static_cast<SAppearance*>(p)); })),
        Checked<SAppearance>(Standard("OSAppearanceDlgSimpleOne", "Appearance_SimpleOne_Dlg", "MCAppearanceDlg",
                 [](void* p) { return GDialogs::OSAppearanceDlg(2, static_cast<SAppearance*>(p)); })),
        Checked<std::vector<SMathConstant>>(Standard("OSEditMathConstants", "EditMathConstantsDlg", "MCEditMathConstantsDlg",
                 [](void* p)
                 { return GDialogs::OSEditMathConstants(static_cast<std::vector<SMathConstant>*>(p)); })),
        Variant(Checked<SGUIAnimatedMeterDlgOptions>(Standard("OSAnimatedVectorDialog", "AnimatedVectorDlg", "MCAnimatedVectorDlg",
                         [](void* p) {
                             // The 3 passed here must come back as the request's index. The
                             // request is also expected to have its flag set, although the call
                             // passes no flag.
                             return GDialogs::OSAnimatedVectorDialog(
                                 static_cast<SGUIAnimatedMeterDlgOptions*>(p), 3);
                         })),
                EDialogSetup::kEditingExistingAtIndex, true, 3),
        Variant(WithSetUp(Checked<SCurveFitDialogOptions>(Preview("OSCurveFitDialog", "CurveFitDlg", "MCCurveFitDlg",
                        [](void* p) {
                            // The second argument has to reappear as the request's flag, which the
                            // Variant around this row expects as true. The next row is its twin
                            // with false, using the same layout and controller but another record.
                            return GDialogs::OSCurveFitDialog(static_cast<SCurveFitDialogOptions*>(p), true);
                        }), DialogWalkAnalysis::CurveFitRecord), DialogWalkAnalysis::ShowTraceOnGraph),
                EDialogSetup::kIsCurveFit, true),
        Variant(WithSetUp(Checked<SCurveFitDialogOptions>(Preview("OSCurveFitDialogLinear", "CurveFitDlg", "MCCurveFitDlg",
                        [](void* p) {
                            return GDialogs::OSCurveFitDialog(static_cast<SCurveFitDialogOptions*>(p), false);
                        }), DialogWalkAnalysis::ModelRecord), DialogWalkAnalysis::ShowTraceOnGraph),
                EDialogSetup::kIsCurveFit, false),
        []
        {
            SDialogRow row = Variant(
                Standard("OSWaitForDisconnectDialog", "WaitForDisconnectDlg", "MCWaitForDisconnectDlg",
                         [](void* p) {
                             // The text given here must equal the one in the Variant below, since
                             // the request is compared with that. Without a set-up, the walk calls
                             // this function with a null source.
                             return GDialogs::OSWaitForDisconnectDialog(static_cast<ZIDISource*>(p),
                                                                        L"Unplug");
                         }),
                EDialogSetup::kAndString, false, 0, L"Unplug");
            // The only row with the stricter rule, so the only one where a result of 2 must answer
            // false.
            row.m_eAnswer = EAnswer::kOKOrAborted;
            return row;
        }(),
        []
        {
            // The call passes the whole record, but the request is expected to point to a part of
            // it.
            SDialogRow row = Checked<SGUIGraphCartesianMultiDlgOptions>(
                Standard("OSDoubleYOptionsDialog", "DoubleYAxisDlg", "MCDoubleYAxisDlg",
                         [](void* p) {
                             return GDialogs::OSDoubleYOptionsDialog(
                                 static_cast<SGUIGraphCartesianMultiDlgOptions*>(p));
                         }));
            // The dialog receives the base part of the record, whose address may differ from that
            // of the whole. The pointer therefore goes back to the full type first and only then
            // to the base; a direct cast from void* to the base would not adjust the address.
            row.m_RecordPart = [](void* p) -> void* {
                return static_cast<SCartesianAxesOptions*>(
                    static_cast<SGUIGraphCartesianMultiDlgOptions*>(p));
            };
            return row;
        }(),
        Checked<SGUIExportUserOptions>(Standard("OSExportUserLoginOptionsDialog", "ExportUserLoginOptsDlg", "MCExportUserLoginOptsDlg",
                 [](void* p) {
                     return GDialogs::OSExportUserLoginOptionsDialog(static_cast<SGUIExportUserOptions*>(p));
                 })),
        Checked<SGUIRemoteThirdPartyAuthorizationOpts>(Standard("OSRemoteThirdPartyAuthorizationDialog", "RemoteThirdPartyAuthorizationDlg",
                 "MCRemoteThirdPartyAuthorizationDlg",
                 [](void* p)
                 {
                     return GDialogs::OSRemoteThirdPartyAuthorizationDialog(
                         static_cast<SGUIRemoteThirdPartyAuthorizationOpts*>(p));
                 })),
        Checked<SAccessibilitySettings>(Standard("OSAccessibilitySettingsDialog", "AccessibilitySettingsDlg", "MCAccessibilitySettingsDlg",
                 [](void* p) {
                     return GDialogs::OSAccessibilitySettingsDialog(static_cast<SAccessibilitySettings*>(p));
                 })),
        Checked<SAccessibilityTimer>(Standard("OSAccessibilityTimerDialog", "AccessibilityTimerDlg", "MCAccessibilityTimerDlg",
                 [](void* p)
                 { return GDialogs::OSAccessibilityTimerDialog(static_cast<SAccessibilityTimer*>(p)); })),
        []
        {
            SDialogRow row =
                Checked<SRemoteDataDetected>(Standard("OSRemoteDataDetectedDialog", "RemoteDataDetectedDlg", "MCRemoteDataDetectedDlg",
                         [](void* p)
                         {
                             // The function has no result, so the call returns a filler; kNothing
                             // below keeps the tests from comparing it.
                             GDialogs::OSRemoteDataDetectedDialog(static_cast<SRemoteDataDetected*>(p));
                             return false;
                         }));
            row.m_eAnswer = EAnswer::kNothing;
            return row;
        }(),
        WithoutRecord(Standard("OSDataServicesDialog", "DataServicesDlg", "MCDataServicesDlg",
                               [](void*) { return GDialogs::OSDataServicesDialog(); }),
                      EDialogSetup::kSetupDlg, EAnswer::kNotCancel),
        WithoutRecord(Standard("OSAboutDialog", "AboutDlg", "MCAboutDlg",
                               [](void*)
                               {
                                   // The row's record pointer is ignored, as the function takes
                                   // none. The window has only OK to close it, which WithoutRecord
                                   // sets for this kind.
                                   GDialogs::OSAboutDialog();
                                   return false;
                               }),
                      EDialogSetup::kNoRecord, EAnswer::kNothing),
        WithoutRecord(Standard("OSAboutQuorbelDialog", "AboutQuorbelDlg", "MCAboutQuorbelDlg",
                               [](void*)
                               {
                                   GDialogs::OSAboutQuorbelDialog();
                                   return false;
                               }),
                      EDialogSetup::kNoRecord, EAnswer::kNothing),
    };
    return rows;
}

// Shared base of the three runs over the table; the two derived suites add only a name, under
// which the same rows are instantiated again.
class GDialogsModalTableTest : public TallyscopeTest, public ::testing::WithParamInterface<SDialogRow>
{
protected:
    void TearDown() override
    {
        // The handler refers to local variables of the test body, so it must be gone before
        // another test could open a dialog.
        GDialogResponder::SetModalDialogHandler(nullptr);
        TallyscopeTest::TearDown();
    }
};

TEST_P(GDialogsModalTableTest, OpensItsLayoutWithItsSetUpAndAnswersByTheModalResult)
{
    const SDialogRow& row = GetParam();
    // A blank buffer for rows without a typed record. In this run the handler replaces the window,
    // and only the record's address is compared.
    char untyped[16] = {};
    const std::shared_ptr<void> pTyped = row.m_MakeRecord ? row.m_MakeRecord() : nullptr;
    void* record = pTyped ? pTyped.get() : static_cast<void*>(untyped);
    GTemporaryObjects* pHolder = Brain()->GetTemporaryObjects();
    struct SResultCase
    {
        long m_nModalResult;
        bool m_bNotCancel;
        bool m_bOKOrAborted;
    };
    // 1 passes and 0 fails under both rules. -1001 passes under both as well, while 2 passes only
    // as "not Cancel", so it is the value that tells the two rules apart.
    const SResultCase results[] = {{1, true, true}, {0, false, false}, {-1001, true, true}, {2, true, false}};
    for (const SResultCase& result : results)
    {
        SCOPED_TRACE(result.m_nModalResult);
        // One child is put in before each round, so the count after the call shows whether the
        // function cleared the temporary objects.
        pHolder->InsertObject(new GStdObject(kStdObjectTypeNone, pHolder), 0, true);
        std::vector<SModalDialogRequest> vRequests;
        uint64_t nDialogsDuring = 0;
        // Stands in for the modal run: no window opens and the call gets the chosen result at
        // once. It is set anew in each round, because it refers to that round's variables.
        GDialogResponder::SetModalDialogHandler(
            [&](const SModalDialogRequest& request)
            {
                vRequests.push_back(request);
                // Read inside the handler because the count is raised only while the dialog runs:
                // it must be 1 here and 0 again after the call.
                nDialogsDuring = TallyscopeAppController::appController().dialogCount();
                return result.m_nModalResult;
            });
        const bool bAnswer = row.m_Call(record);
        // An assertion, since front() on an empty vector is undefined. It also rules out a
        // function that opens a second dialog.
        ASSERT_EQ(vRequests.size(), 1u);
        const SModalDialogRequest& request = vRequests.front();
        EXPECT_EQ(request.m_sNibName, row.m_pNib);
        EXPECT_EQ(request.m_sControllerName, row.m_pController);
        EXPECT_EQ(request.m_eSetup, row.m_eSetup);
        // Most rows expect the very pointer they were called with; a row with a part function
        // expects the address of that part.
        void* pGiven = row.m_RecordPart ? row.m_RecordPart(record) : record;
        EXPECT_EQ(request.m_pRecord, row.m_bTakesRecord ? pGiven : nullptr);
        EXPECT_EQ(request.m_bFlag, row.m_bFlag);
        EXPECT_EQ(request.m_nIndex, row.m_nIndex);
        EXPECT_EQ(request.m_sText, row.m_pText);
        // Rows with kNothing match neither branch, so their filler answer goes unchecked.
        if (row.m_eAnswer == EAnswer::kNotCancel)
        {
            EXPECT_EQ(bAnswer, result.m_bNotCancel);
        }
        else if (row.m_eAnswer == EAnswer::kOKOrAborted)
        {
            EXPECT_EQ(bAnswer, result.m_bOKOrAborted);
        }
        EXPECT_EQ(pHolder->GetNumChildren(), row.m_bDestroysPreview ? 0u : 1u);
        EXPECT_EQ(nDialogsDuring, 1u);
        EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
        // Empties the holder so that the next result starts with exactly one child again.
        pHolder->DestroyAllChildren();
    }
}

// Each case is named after its row, so a single dialog can be chosen with a test filter, for
// instance one ending in "/OSTIImport".
INSTANTIATE_TEST_SUITE_P(EveryDialog, GDialogsModalTableTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SDialogRow>& info)
                         { return std::string(info.param.m_pFunction); });

// Every row for real: the fixture layout under the row's name, a controller that keeps the request it was
// set up with and accepts OK, and the driver pressing OK.
class AcceptingDlg : public GXPlatformDlg
{
public:
    // Accepts OK without reading a field, so the fixture layout can stand in for any dialog
    // whatever controls that dialog really has.
    bool OnOK() override { return true; }
};

// Goes from this source file up to the Tests folder and down to the shared layout. The path is
// fixed when compiling, so the source tree must still be in place when the tests run.
std::filesystem::path FixtureLayout()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "Support" / "Interface" /
           "ModalFixture.ui";
}

class GDialogsModalOnScreenTableTest : public GDialogsModalTableTest
{
};

TEST_P(GDialogsModalOnScreenTableTest, RunsTheFixtureLayoutModallyAndAnswersOK)
{
    // Comes before any file or registration is made, so nothing has to be undone on a machine
    // without a display.
    TALLYSCOPE_REQUIRE_DISPLAY();
    const SDialogRow& row = GetParam();
    std::filesystem::create_directories(TempFile("Interface"));
    // Stored under the row's own layout name, so the dialog function loads the fixture instead of
    // its shipped window. copy_file fails if the target exists, and some rows share a layout name,
    // so the temporary folder must be new for each case.
    std::filesystem::copy_file(FixtureLayout(), TempFile(std::string("Interface/") + row.m_pNib + ".ui"));
    // Points the program's resources to the temporary folder until the test ends, so it has to be
    // created before the dialog call.
    const StEnvironmentVariable resources("TALLYSCOPE_RESOURCES", TempFolder());
    std::optional<SModalDialogRequest> setUpWith;
    // The factory copies the request it is given, which lets the checks run after the window has
    // closed. It refers to a local variable, hence the removal right after the call.
    MCDialogRegistry::Register(row.m_pNib,
                               [&setUpWith](GtkBuilder* pBuilder, const SModalDialogRequest& request)
                               {
                                   setUpWith = request;
                                   auto pController =
                                       std::make_unique<MCDlg>(pBuilder, request.m_sControllerName);
                                   pController->SetDialogLogic(new AcceptingDlg());
                                   return pController;
                               });
    // As in the run with the handler, rows without a typed record get a blank buffer; the
    // controller used here does not read it.
    char untyped[16] = {};
    const std::shared_ptr<void> pTyped = row.m_MakeRecord ? row.m_MakeRecord() : nullptr;
    void* record = pTyped ? pTyped.get() : static_cast<void*>(untyped);
    GTemporaryObjects* pHolder = Brain()->GetTemporaryObjects();
    pHolder->InsertObject(new GStdObject(kStdObjectTypeNone, pHolder), 0, true);
    ModalDriver::SSeen seen;
    // Scheduled ahead, because the call below does not return until the window has closed.
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Press("mOKButton")}, &seen);
    const bool bAnswer = row.m_Call(record);
    MCDialogRegistry::Unregister(row.m_pNib);
    EXPECT_TRUE(seen.m_bWindowShown);
    // Must hold before the request is read below; it stays empty if the layout never reached the
    // factory.
    ASSERT_TRUE(setUpWith.has_value());
    EXPECT_EQ(setUpWith->m_sControllerName, row.m_pController);
    EXPECT_EQ(setUpWith->m_eSetup, row.m_eSetup);
    void* pGiven = row.m_RecordPart ? row.m_RecordPart(record) : record;
    EXPECT_EQ(setUpWith->m_pRecord, row.m_bTakesRecord ? pGiven : nullptr);
    EXPECT_EQ(setUpWith->m_bFlag, row.m_bFlag);
    EXPECT_EQ(setUpWith->m_nIndex, row.m_nIndex);
    EXPECT_EQ(setUpWith->m_sText, row.m_pText);
    // OK was pressed, so both answer rules give true.
    if (row.m_eAnswer != EAnswer::kNothing)
    {
        EXPECT_TRUE(bAnswer);
    }
    EXPECT_EQ(pHolder->GetNumChildren(), row.m_bDestroysPreview ? 0u : 1u);
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
    pHolder->DestroyAllChildren();
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, GDialogsModalOnScreenTableTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SDialogRow>& info)
                         { return std::string(info.param.m_pFunction); });

// Base for the tests that replace the modal run, the alert or the beep. All three handlers are
// removed after each test, whether it set them or not.
class GDialogsModalTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        GAlertResponder::SetBeepHandler(nullptr);
        TallyscopeTest::TearDown();
    }
};

// The handler itself calls both About functions, so they run while the outer dialog counts as
// open. Had either opened a window, the handler would have been entered again and the shown count
// would exceed 1.
TEST_F(GDialogsModalTest, About_WhileAnotherDialogIsUpOnlyBeeps)
{
    int nBeeps = 0;
    int nShown = 0;
    GAlertResponder::SetBeepHandler([&] { ++nBeeps; });
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest&)
        {
            ++nShown;
            GDialogs::OSAboutDialog();
            GDialogs::OSAboutQuorbelDialog();
            return 1L;
        });
    GDialogs::OSAboutDialog();
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(nBeeps, 2);
}

TEST_F(GDialogsModalTest, NotOnThisPlatformAndUnknownAppearance_AreTracedAndShowNothing)
{
    bool bAsked = false;
    // Would note any request for a window. The flag must stay false, since none of the calls below
    // may get as far as a modal run.
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest&)
        {
            bAsked = true;
            return 1L;
        });
    const StTraceCapture traces;
    EXPECT_FALSE(GDialogs::OSEmbossingOptionsDialog(nullptr));
    // The table above covers the types 0, 1 and 2; 3 and -1 lie just outside at either end. The
    // null record is of no matter because no dialog opens. Each of the two calls leaves one trace,
    // hence the count of 2.
    EXPECT_FALSE(GDialogs::OSAppearanceDlg(3, nullptr));
    EXPECT_FALSE(GDialogs::OSAppearanceDlg(-1, nullptr));
    EXPECT_FALSE(bAsked);
    EXPECT_EQ(traces.Count(L"*** Method/Function Not Implemented"), 1u);
    EXPECT_EQ(traces.Count(L"no dialog for the appearance type"), 2u);
}

struct SSaveCase
{
    // Position of the button in the alert, counted from 0 in the order Save, Cancel, Don't Save.
    int m_nButton;
    // The number the function returns for that button, which is not the position for the last two.
    int32_t m_nAnswer;
};

class GDialogsSaveAlertTest : public GDialogsModalTest, public ::testing::WithParamInterface<SSaveCase>
{
};

TEST_P(GDialogsSaveAlertTest, ButtonsSaveCancelDontSaveAnswerZeroTwoOne)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // Sends alerts to the real GTK window instead of a recorder; the tear-down of the base removes
    // it again.
    GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
    std::vector<std::string> vButtons;
    std::string sPrimary;
    uint64_t nDialogs = 0;
    // Registered before the call, because the alert blocks until a button is clicked. It runs from
    // inside the alert's own loop.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
            ASSERT_NE(pAlert, nullptr);
            // Titles, text and dialog count are taken before the click, as the window is gone
            // afterwards.
            vButtons = GtkTest::ButtonTitles(pAlert);
            sPrimary = GtkTest::PrimaryText(pAlert);
            nDialogs = TallyscopeAppController::appController().dialogCount();
            GtkTest::Click(pAlert, GetParam().m_nButton);
        });
    // Returns only after the click above. The alert counts as an open dialog while it is up, which
    // the two counts below check: 1 during, 0 after.
    EXPECT_EQ(GDialogs::OSSaveDontCancelDialog(L"Run 1", true), GetParam().m_nAnswer);
    EXPECT_EQ(vButtons, (std::vector<std::string>{"Save", "Cancel", "Don't Save"}));
    EXPECT_EQ(sPrimary, "Do you want to save the changes to this document?");
    EXPECT_EQ(nDialogs, 1u);
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}

// Save at position 0 answers 0, Cancel at 1 answers 2 and Don't Save at 2 answers 1, so the last
// two are crossed.
INSTANTIATE_TEST_SUITE_P(Buttons, GDialogsSaveAlertTest,
                         ::testing::Values(SSaveCase{0, 0}, SSaveCase{1, 2}, SSaveCase{2, 1}));

// ---- Real windows: a layout of the test's own under a registered controller.

// Shows the text record in the field; OK takes the field back unless the text is "refuse", and a dialog
// asked to end by its timer does so on the first tick.
class TextRecordDlg : public GXPlatformDlg
{
public:
    // Keeps the pointer to the caller's record rather than a copy, so the record must outlive the
    // dialog. The controller is stored first because both OnOK and the timer need it.
    void Initialize(GControlHost* pController, cppstring* pRecord)
    {
        m_pDialogController = pController;
        m_pRecord = pRecord;
        GDialogs::OSSetControlText(pController, ControlIDForOutlet("mTextField"), *pRecord);
        if (*pRecord == L"timer")
        {
            // The message object must know its dialog before the timer starts, since the tick
            // reaches OnTimerFired through it.
            m_MessageObj.m_pDialog = this;
            m_Timer.Initialize(5, &m_MessageObj, GMsg::kTimerFired, nullptr);
            m_Timer.OSStartTimer();
        }
    }
    // Reads the field at the moment OK is pressed. For "refuse" it returns false before touching
    // the record, so the window stays open and a later Cancel leaves the old text.
    bool OnOK() override
    {
        cppstring sText;
        GDialogs::OSGetControlText(m_pDialogController, ControlIDForOutlet("mTextField"), &sText);
        if (sText == L"refuse")
            return false;
        *m_pRecord = sText;
        return true;
    }
    // The true makes this end count as OK, so the dialog function answers true though no button
    // was pressed.
    void OnTimerFired() override { GDialogs::OSEndDialogFromTimer(m_pDialogController, true); }

private:
    cppstring* m_pRecord = nullptr;
    GQBXTimerMessageObj m_MessageObj;
    // Declared after the message object it points to, so it is destroyed first and cannot outlive
    // it.
    GQBXTimer m_Timer;
};

// Prepares a temporary resources folder and registers the text dialog, but leaves the layout file
// out. Tests that want a window call InstallLayout; the test of the failure relies on its absence.
class GDialogsModalWindowTest : public GDialogsModalTest
{
protected:
    // The layout that OSShowPageInfoDialog asks for. That function suits these tests because its
    // record is a plain string.
    static constexpr const char* kNib = "PageShowInfoDlg";

    void SetUp() override
    {
        GDialogsModalTest::SetUp();
        // Skipping returns from SetUp at once, yet TearDown still runs. It must therefore cope
        // with a dialog that was never registered and with an empty resources variable.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        std::filesystem::create_directories(TempFile("Interface"));
        // Created here and not as a plain member, because the temporary folder has to exist first.
        m_pResources.emplace("TALLYSCOPE_RESOURCES", TempFolder());
        MCDialogRegistry::Register(
            kNib,
            [](GtkBuilder* pBuilder, const SModalDialogRequest& request)
            {
                auto pController = std::make_unique<MCDlg>(pBuilder, "MCPageShowInfoDlg");
                auto* pLogic = new TextRecordDlg();
                // The cast relies on the only function used with this layout, which passes a
                // string as its record.
                pLogic->Initialize(pController.get(), static_cast<cppstring*>(request.m_pRecord));
                pController->SetDialogLogic(pLogic);
                return pController;
            });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the registration, then the environment
        // variable, then the base.
        MCDialogRegistry::Unregister(kNib);
        m_pResources.reset();
        GDialogsModalTest::TearDown();
    }
    // Copies the fixture layout under the name the dialog function looks for. Until then loading
    // the dialog fails.
    void InstallLayout() const
    {
        std::filesystem::copy_file(FixtureLayout(), TempFile(std::string("Interface/") + kNib + ".ui"));
    }

    // Optional so that it can be set late in SetUp and put back early in TearDown.
    std::optional<StEnvironmentVariable> m_pResources;
};

struct SWindowCase
{
    const char* m_pName;
    const wchar_t* m_pRecord;
    // Performed in order once the window is up. An empty list means that nobody presses anything
    // and the dialog has to end by itself.
    std::vector<ModalDriver::SAction> m_vActions;
    bool m_bAnswer;
    const wchar_t* m_pRecordAfter;
};

class GDialogsModalWindowCaseTest : public GDialogsModalWindowTest,
                                    public ::testing::WithParamInterface<SWindowCase>
{
};

// Plays one way for a dialog to end and checks the answer and the caller's record together, since
// a false answer must go with an unchanged record.
TEST_P(GDialogsModalWindowCaseTest, RunsTheLayoutModallyAndAnswersAsItEnded)
{
    const SWindowCase& c = GetParam();
    InstallLayout();
    cppstring sRecord = c.m_pRecord;
    ModalDriver::SSeen seen;
    // Without actions nothing is scheduled and nothing is seen, which is why the checks on the
    // window below are under the same condition.
    if (!c.m_vActions.empty())
        ModalDriver::WhenNextModalWindowShows(c.m_vActions, &seen);
    EXPECT_EQ(GDialogs::OSShowPageInfoDialog(&sRecord), c.m_bAnswer);
    EXPECT_EQ(sRecord, c.m_pRecordAfter);
    if (!c.m_vActions.empty())
    {
        EXPECT_TRUE(seen.m_bWindowShown);
        // The title comes from the fixture layout, so it shows that the installed file was the one
        // loaded.
        EXPECT_EQ(seen.m_sTitle, "Fixture");
        EXPECT_TRUE(seen.m_vMissing.empty());
    }
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}

using ModalDriver::Press;
using ModalDriver::Type;
// The third case goes through both ends: OK with "refuse" is turned down by OnOK and the window
// stays, then Cancel closes it with the answer false and the record still "old". The last case
// starts with the text "timer", which makes the dialog start its own timer and end without any
// action.
INSTANTIATE_TEST_SUITE_P(
    Ends, GDialogsModalWindowCaseTest,
    ::testing::Values(
        SWindowCase{
            "OKTakesTheEditedRecord", L"old", {Type("mTextField", "new"), Press("mOKButton")}, true, L"new"},
        SWindowCase{"CancelLeavesTheRecord",
                    L"old",
                    {Type("mTextField", "new"), Press("mCancelButton")},
                    false,
                    L"old"},
        SWindowCase{"RefusedOKStaysUntilCancel",
                    L"old",
                    {Type("mTextField", "refuse"), Press("mOKButton"), Press("mCancelButton")},
                    false,
                    L"old"},
        SWindowCase{"TheDialogsOwnTimerEndCountsAsOK", L"timer", {}, true, L"timer"}),
    [](const ::testing::TestParamInfo<SWindowCase>& info) { return std::string(info.param.m_pName); });

TEST_F(GDialogsModalWindowTest, LayoutThatDoesNotLoadOrHasNoController_IsTracedToldToTheUserAndChangesNothing)
{
    std::vector<SAlertRequest> vTold;
    // Answers the alert at once, so the test needs no one to close it, and keeps the request for
    // the checks below.
    GAlertResponder::SetAlertHandler(
        [&vTold](const SAlertRequest& request)
        {
            vTold.push_back(request);
            return 0;
        });
    const std::wstring sTold = L"This dialog cannot be shown: its window \"PageShowInfoDlg\" could not be made.";
    cppstring sRecord = L"old";
    {
        const StTraceCapture traces;
        // InstallLayout has not been called yet, so there is no file to load. The call must return
        // false instead of waiting for a window.
        EXPECT_FALSE(GDialogs::OSShowPageInfoDialog(&sRecord));
        EXPECT_EQ(traces.Count(L"PageShowInfoDlg could not be loaded"), 1u);
    }
    ASSERT_EQ(vTold.size(), 1u);
    // The alert's two parts are joined by one blank, so the comparison covers the whole text,
    // including the promise that nothing was changed.
    EXPECT_EQ(vTold.back().m_sMessage + L" " + vTold.back().m_sInformation,
              sTold + L" Nothing was changed.");
    InstallLayout();
    // Now the layout loads but no controller is registered for it, which is the second way to
    // fail. TearDown calls Unregister again, so that function has to accept a name that is no
    // longer there.
    MCDialogRegistry::Unregister(kNib);
    {
        const StTraceCapture traces;
        EXPECT_FALSE(GDialogs::OSShowPageInfoDialog(&sRecord));
        EXPECT_EQ(traces.Count(L"PageShowInfoDlg has no controller MCPageShowInfoDlg yet"), 1u);
    }
    // The list still holds the alert of the first failure, so 2 means exactly one more.
    ASSERT_EQ(vTold.size(), 2u);
    EXPECT_EQ(sRecord, L"old");
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}
} // namespace

// ---- The whole dialog table for real: each entry's shipped layout under the controller its dialog
// function registers, closed with Cancel; neither the record nor the document may change.
namespace
{
// Three steps up from this source file lead to the folder that holds both Tests and Resources; the
// layout file is named after the row's layout.
std::filesystem::path ShippedLayout(const char* pNib)
{
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Resources" /
           "Interface" / (std::string(pNib) + ".ui");
}

// The first line where the texts part, for a readable failure.
std::string FirstDifference(const std::wstring& sBefore, const std::wstring& sAfter)
{
    std::wistringstream before(sBefore);
    std::wistringstream after(sAfter);
    std::wstring sLineBefore;
    std::wstring sLineAfter;
    for (int nLine = 1;; ++nLine)
    {
        // Both streams are read in every round before anything is compared, so they stay on the
        // same line number.
        const bool bBefore = static_cast<bool>(std::getline(before, sLineBefore));
        const bool bAfter = static_cast<bool>(std::getline(after, sLineAfter));
        if (!bBefore && !bAfter)
            return {};
        // A text that has ended counts as different from one that goes on. Its line is then shown
        // as empty, because a failed read may leave the previous line in the variable.
        if (!bBefore || !bAfter || sLineBefore != sLineAfter)
            return "line " + std::to_string(nLine) + ": before \"" + GtkTest::Narrow(bBefore ? sLineBefore : L"") +
                   "\", after \"" + GtkTest::Narrow(bAfter ? sLineAfter : L"") + "\"";
    }
}

// The document as written, but for the time of writing, which a minute's turn would change.
std::wstring DocumentText()
{
    std::wostringstream text;
    // Without a brain or a document the result is an empty text, not an error.
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain != nullptr && pBrain->m_pDocument != nullptr)
        pBrain->m_pDocument->WriteToVODEStream(&text);
    // The text carries the minute it was written in, which may turn between the two writes.
    static const std::wregex modified(L"<ModifiedDateTime>[^<]*</ModifiedDateTime>");
    // The element is kept but emptied, so a missing one still shows as a difference. The pattern
    // stops at the next "<", which keeps it inside a single element.
    return std::regex_replace(text.str(), modified, L"<ModifiedDateTime/>");
}

// What the walk saw of the window while it was up.
struct SWalkSeen
{
    // Filled by the callback while the window is up and checked after the call has returned. The
    // defaults make a window that never came fail the checks.
    bool m_bWindowShown = false;
    bool m_bCancelPressed = false;
    // The number of open dialogs during the run, expected to be 1.
    uint64_t m_nDialogs = 0;
    // Texts the window showed with a placeholder or a resource key left in them.
    std::vector<std::string> m_vUnfilled;
};

class GDialogsTableWalkTest : public GDialogsModalTableTest
{
};

// Opens the real window of a row, closes it without taking anything, and compares the record, the
// document's text and its changed flag with their state before.
TEST_P(GDialogsTableWalkTest, OpensTheShippedLayoutAndCancelChangesNeitherRecordNorDocument)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    const SDialogRow& row = GetParam();
    // Checked first, so a missing layout is reported by name and not as a window that did not
    // show.
    ASSERT_TRUE(std::filesystem::exists(ShippedLayout(row.m_pNib))) << row.m_pNib;
    // Runs before the record is made, since some makers fill the record from the device connected
    // here.
    const std::shared_ptr<void> pSetUp = row.m_SetUp ? row.m_SetUp() : nullptr;
    // A device's dialog without a record runs on the device its set-up connected, or on none: the one
    // that would be connected is gone.
    const std::shared_ptr<void> pTyped = row.m_MakeRecord ? row.m_MakeRecord() : nullptr;
    // Null when the row has neither a record nor a set-up.
    void* record = pTyped ? pTyped.get() : pSetUp.get();
    // A record of the row's own type must come back as it was; what a device dialog does to its device
    // shows in the document.
    std::vector<unsigned char> vRecordBefore(row.m_nRecordSize);
    // Saves the raw bytes of the record in place. As the same object is compared later, its inner
    // pointers and padding are unchanged if nobody writes to it.
    if (pTyped != nullptr)
        std::memcpy(vRecordBefore.data(), record, row.m_nRecordSize);
    // Rows are untyped, so the record cannot be copied here; a second one is made in the same way
    // and serves as the state before.
    const std::shared_ptr<void> pCopyBefore = row.m_SameRecord ? row.m_MakeRecord() : nullptr;
    GDocument* pDocument = Brain()->m_pDocument;
    ASSERT_NE(pDocument, nullptr);
    // The start-up's own messages are delivered first, so that only the dialog could change the text.
    // The running program always has its latest data set.
    ZIDIBrain::FindOrCreateLatestDataSet();
    GMessenger::DeliverAllPendingMessages();
    // Taken after the pending messages were delivered and before the dialog opens, together with
    // the flag below, so that a change can only come from the call.
    const std::wstring sDocumentBefore = DocumentText();
    // The flag is compared with this value and not with false, because the set-up may already have
    // marked the document.
    const bool bDirtyBefore = pDocument->m_bDirty;
    SWalkSeen seen;
    // Scheduled before the call for the same reason as in the other on-screen runs. The button's
    // name is copied into the callback.
    GtkTest::WhenModalRunStarts(
        [&seen, pClose = row.m_pCloseButton]
        {
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            seen.m_bWindowShown = pWindow != nullptr;
            seen.m_nDialogs = TallyscopeAppController::appController().dialogCount();
            // Collected before the button is pressed, as pressing it ends the window.
            seen.m_vUnfilled = GtkTest::UnfilledTexts(pWindow);
            GtkWidget* pCancel = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, pClose) : nullptr;
            if (pCancel != nullptr && GTK_IS_BUTTON(pCancel))
            {
                seen.m_bCancelPressed = true;
                // A real click goes through the dialog's own handling of the button, which may
                // have to put the record back; just stopping the run would pass that by.
                gtk_button_clicked(GTK_BUTTON(pCancel));
            }
            // A window without Cancel (or none at all) must not hold the walk.
            else
                TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
        });
    // Blocks until the callback has closed the window or stopped the run. In the latter case the
    // check on the pressed button fails, but the test still ends.
    const bool bAnswer = row.m_Call(record);
    EXPECT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_bCancelPressed);
    EXPECT_EQ(seen.m_nDialogs, 1u);
    EXPECT_EQ(seen.m_vUnfilled, std::vector<std::string>{}) << "every text of the window is filled";
    // false is demanded only where Cancel closed the window and the function has that rule. Other
    // closing buttons and functions without a result say nothing about it.
    if (row.m_eAnswer == EAnswer::kNotCancel && std::string(row.m_pCloseButton) == "mCancelButton")
    {
        EXPECT_FALSE(bAnswer);
    }
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
    if (pTyped != nullptr)
    {
        // Content decides where the row has a comparison of its own, otherwise the bytes do. The
        // byte check also fails when a string was replaced by an equal one stored elsewhere, so a
        // dialog that restores its record by copying may need ComparedBy.
        if (row.m_SameRecord)
        {
            EXPECT_TRUE(row.m_SameRecord(pCopyBefore.get(), record)) << "the record changed";
        }
        else
        {
            EXPECT_EQ(std::memcmp(vRecordBefore.data(), record, row.m_nRecordSize), 0) << "the record changed";
        }
    }
    // Delivers what the dialog only posted, so that a change waiting in a message is in the text
    // before it is compared.
    GMessenger::DeliverAllPendingMessages();
    // Nearly every row expects the text from before; a row with its own function expects what that
    // function makes of it.
    const std::wstring sDocumentAfter =
        row.m_DocumentAfterClose ? row.m_DocumentAfterClose(sDocumentBefore) : sDocumentBefore;
    // The expected text goes in first, so "before" in the message stands for the expectation. An
    // empty result means that no line differs.
    EXPECT_EQ(FirstDifference(sDocumentAfter, DocumentText()), "");
    // Holds for every row, including the one whose document text is expected to change.
    EXPECT_EQ(pDocument->m_bDirty, bDirtyBefore);
}

// Takes the same rows as the two runs above, so a dialog added to the table is covered by all
// three at once and needs a shipped layout to pass here.
INSTANTIATE_TEST_SUITE_P(EveryDialog, GDialogsTableWalkTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SDialogRow>& info)
                         { return std::string(info.param.m_pFunction); });
} // namespace
