// Whether a command may be chosen now: a guard, a snapshot of a few values and one rule per code.
#include "App/GDynamicMenus.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXAsyncQueue.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GReplayWindow.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GUtilityWindow.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Video/GVideoSyncWindow.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace
{
using Codes = GDynamicMenus;

// Reports under a fixed source name, so the function name and line passed by the caller are what
// locate a failed check. The callers below also test the same pointer themselves, so a bad object
// is skipped even if the report returns.
void AssertRules(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GDynamicMenus", pFunction, nLine, cppstring());
}

// What every rule may read, taken once per question after the guard.
struct SRuleState
{
    // These pointers are borrowed from the application brain and are not owned here. A state is
    // filled, used for one answer and dropped, so it should not be stored: a document or page
    // change would leave it stale.
    GApplicationBrain* m_pBrain = nullptr;
    ZIDIBrain* m_pAcquisition = nullptr;
    GDocument* m_pDocument = nullptr;
    GDataWorld* m_pDataWorld = nullptr;
    GAccessibility* m_pAccessibility = nullptr;
    GPage* m_pPage = nullptr;
    // Collecting, visible and replaying are copied as plain flags, so one rule that reads a flag
    // twice sees the same value both times.
    bool m_bCollecting = false;
    bool m_bVisible = false;
    GReplayWindow* m_pReplayWindow = nullptr;
    bool m_bReplaying = false;
    // May be null when nothing is the current target, so a rule has to test it before asking it
    // anything.
    GStdObject* m_pTarget = nullptr;
    std::vector<uint64_t> m_Selection;

    bool Idle() const { return !m_bCollecting; }
    // Puts a yes or no question to the brain by message. The handler writes through the pointer to
    // the local flag, so this relies on the dispatch finishing before it returns. If nobody writes
    // an answer, the result stays false and the command is off.
    bool Ask(GMsg::EMessage eQuery) const
    {
        bool bAnswer = false;
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, eQuery, &bAnswer);
        return bAnswer;
    }
    // One object of one of the listed types is enough, and it need not be selected.
    bool PageHolds(const std::vector<EStdObjectType>& vTypes) const
    {
        return !m_pPage->GetObjectIDsByTypeVector(vTypes).empty();
    }
    // Reads the mode from the current collection record at the time of the question, not from the
    // snapshot, so it needs the acquisition pointer that TakeState has filled.
    EUserCollectMode CollectMode() const
    {
        return m_pAcquisition->GetCollectionRecord(true)->m_eUserCollectMode;
    }
};

using Rule = std::function<bool(const SRuleState&)>;

// True when at least one graph accepts the message, so a mixed selection still enables the
// command. With graphs answering no, yes, no the result is true; an empty list gives false. The
// loop has no early exit, so each graph in the list is asked.
bool AnyGraphAnswers(const std::vector<uint64_t>& vGraphIDs, GMsg::EMessage eMessage)
{
    bool bAnswer = false;
    for (const uint64_t nID : vGraphIDs)
    {
        auto* pGraph = dynamic_cast<GUIGraph*>(GStdObject::GetStdObjectPtr(nID));
        // The name passed is that of the public method, not of this helper, so reports from the
        // rules appear under the question that was asked.
        AssertRules(pGraph != nullptr, "IsMenuItemEnabled", __LINE__);
        if (pGraph != nullptr && pGraph->IsEnabledForMessage(eMessage))
            bAnswer = true;
    }
    return bAnswer;
}

// Walks the objects of the page and needs the type, the visibility and the selection to hold on
// the same object. A selected but hidden helper therefore does not enable its options command.
bool SelectedVisibleOfType(const SRuleState& state, EStdObjectType eType)
{
    for (const uint64_t nID : state.m_pPage->GetObjectIDsOfType(kStdObjectTypeNone))
    {
        // IDs that do not resolve to a GUIObject are passed over without a report, since the list
        // is not limited to one class.
        auto* pObject = dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(nID));
        if (pObject != nullptr && pObject->m_eStdType == eType && pObject->IsVisible() &&
            pObject->m_bSelected)
            return true;
    }
    return false;
}

// A selected, visible curve-fit helper whose model is (or is not) a linear one.
bool SelectedFitOfKind(const SRuleState& state, bool bLinear)
{
    // Works from the selection copied into the state, so the lookup by ID can still give null or
    // another class; both are skipped by the cast.
    for (const uint64_t nID : state.m_Selection)
    {
        auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(GStdObject::GetStdObjectPtr(nID));
        if (pFit == nullptr || !pFit->IsVisible())
            continue;
        const GFunctionModel* pModel = GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pFit->m_nFitModelID);
        // Comparing the two booleans lets one test serve both commands. A linear model gives true
        // == true for the linear question and true == false for the other; a non-linear model
        // gives the reverse. A fit without a model matches neither, and a selection holding both
        // kinds enables both commands.
        if (pModel != nullptr && (pModel->m_eFunctionType == kFunctionTypeLinear) == bLinear)
            return true;
    }
    return false;
}

// A capture window that does not exist counts as hidden, so the commands that open it stay
// available before it has been created. The type constant serves as the object ID in this lookup.
bool CameraWindowHidden()
{
    auto* pCapture =
        dynamic_cast<GUtilityWindow*>(GStdObject::GetStdObjectPtr(kStdObjectTypeVideoCaptureWindow));
    return pCapture == nullptr || !pCapture->OSIsWindowVisible();
}

bool HandheldReachable(const SRuleState& state)
{
    // Online sources are asked first, so the port search below runs only when neither model has
    // one.
    if (!state.m_pAcquisition->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpad).empty() ||
        !state.m_pAcquisition->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpadTwo).empty())
        return true;
    // An attached unit of the original or second model that no source uses yet.
    for (const ETrekpadDeviceType eModel : {kTrekpadDeviceOriginal, kTrekpadDeviceSecondGeneration})
    {
        // A fresh list for each model, so ports found for one cannot be mistaken for ports of the
        // next.
        std::vector<cppstring> vPorts;
        ZIDITrekpadBaseSource::GetUnusedPortsOfType(eModel, false, &vPorts, nullptr);
        if (!vPorts.empty())
            return true;
    }
    return false;
}

// Stops at the first column with a cell. Columns that exist but are all empty give false, which is
// how the delete-all rule tells that there is nothing to clear.
bool AnyColumnHasCells(const GDataWorld* pWorld)
{
    for (const uint64_t nID : pWorld->GetColumnIDs())
    {
        auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
        AssertRules(pColumn != nullptr, "IsMenuItemEnabled", __LINE__);
        if (pColumn != nullptr && pColumn->GetNumCells() > 0)
            return true;
    }
    return false;
}

// Idle, with an online source, and a source with a port on which the user may choose the sensors.
bool AutoIDAllowed(const SRuleState& state)
{
    // Both tests come before the loop, so during collection or with nothing online no source is
    // looked up.
    if (!state.Idle() || !state.m_pAcquisition->IsOnlineSourceExist())
        return false;
    for (const uint64_t nID : state.m_pAcquisition->DevUZASourceIDs(kStdObjectTypeNone))
    {
        // A source that cannot be found, has no port or does not let the user choose is skipped,
        // and the search goes on. All three conditions have to be met by one and the same source.
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, true);
        if (pSource != nullptr && pSource->GetPortRef().m_ePortType != kPortTypeNone &&
            pSource->IsUserChooseSensorOK())
            return true;
    }
    return false;
}

// Shared by the menu code and the toolbar code, so the two cannot disagree. Every condition has to
// hold: the document's toolbar flag, a Cartesian graph on the page, no collection running, a
// latest data set whose ID is not 0, time-based mode and a visible main window.
bool GraphMatchAllowed(const SRuleState& state)
{
    return state.m_pDocument->m_bShowGraphMatchOnToolbar &&
           state.PageHolds({kStdObjectTypePageGraphCartesian}) && state.Idle() &&
           state.m_pDataWorld->GetLatestDataSetID() != 0 &&
           state.CollectMode() == kUserCollectModeTimeBased && state.m_bVisible;
}

// Gives each listed code its own copy of the rule. Since the entry is assigned, not inserted, a
// code registered twice keeps the rule from the later registration; keep that in mind when moving
// a code between groups.
void AddAll(std::unordered_map<cppstring, Rule>* pRules, std::initializer_list<const cppstring*> vCodes,
            const Rule& rule)
{
    for (const cppstring* pCode : vCodes)
        (*pRules)[*pCode] = rule;
}

// Maps each command code to its rule. A new command needs an entry here, because a code that is
// not found is answered with false.
const std::unordered_map<cppstring, Rule>& Rules()
{
    // Built on the first call and kept for the life of the program, so the cost is paid once and
    // the returned reference stays valid. Rules must therefore capture nothing that belongs to a
    // single question; whatever changes comes in through the state.
    static const std::unordered_map<cppstring, Rule> rules = []
    {
        std::unordered_map<cppstring, Rule> r;
        auto always = [](const SRuleState&) { return true; };
        auto visible = [](const SRuleState& s) { return s.m_bVisible; };
        auto visibleIdle = [](const SRuleState& s) { return s.m_bVisible && s.Idle(); };

        // These ignore the state, but they are still subject to the guard: when TakeState refuses,
        // even these codes are off.
        AddAll(&r,
               {&Codes::ksExperimentSensorSetupShowAll, &Codes::ksExperimentSensorSetupHideAll,
                &Codes::ksExperimentDataCollection, &Codes::ksPageUseEntireWindow,
                &Codes::ksPageLionFullscreen, &Codes::ksPageFullScreen},
               always);
        // Switched off explicitly. The answer is the same as for an unknown code, but the entry
        // shows that the command is known and meant to be unavailable.
        AddAll(&r, {&Codes::ksExperimentConnectZipWireless}, [](const SRuleState&) { return false; });
        // These need only a visible main window, so they stay available while data is being
        // collected. A command that must not run during collection belongs in the next group.
        AddAll(&r,
               {&Codes::ksFileNew,
                &Codes::ksFileOpen,
                &Codes::ksFileSaveAs,
                &Codes::ksFileExit,
                &Codes::ksFileAccessibilityTimer,
                &Codes::ksDataBrowser,
                &Codes::ksDataEditMathConstants,
                &Codes::ksDataNewDataSet,
                &Codes::ksInsertGraphCartesian,
                &Codes::ksInsertOtherGraphHistogram,
                &Codes::ksInsertOtherGraphFFT,
                &Codes::ksInsertOtherGraphStripChart,
                &Codes::ksInsertTable,
                &Codes::ksInsertPicture,
                &Codes::ksInsertPictureStdAnalysis,
                &Codes::ksInsertPictureGelAnalysis,
                &Codes::ksInsertMeter,
                &Codes::ksInsertMeterDigital,
                &Codes::ksInsertMeterGauge,
                &Codes::ksInsertMeterAnimatedMeter,
                &Codes::ksInsertText,
                &Codes::ksInsertConstant,
                &Codes::ksInsertRectangle,
                &Codes::ksInsertOval,
                &Codes::ksInsertGel,
                &Codes::ksPageAdd,
                &Codes::ksPageOptions,
                &Codes::ksHelpApp,
                &Codes::ksHelpTips,
                &Codes::ksHelpAboutApp,
                &Codes::ksHelpAboutQuorbel,
                &Codes::ksHelpTable,
                &Codes::ksHelpPage,
                &Codes::ksHelpOval,
                &Codes::ksHelpRectangle,
                &Codes::ksHelpText,
                &Codes::ksHelpConstant,
                &Codes::ksHelpHelperLegend,
                &Codes::ksHelpHelperStatistics,
                &Codes::ksHelpHelperIntegral,
                &Codes::ksHelpHelperInterpCalc,
                &Codes::ksHelpHelperLinearFit,
                &Codes::ksHelpHelperCurveFit,
                &Codes::ksHelpHelperExamine,
                &Codes::ksHelpPicture,
                &Codes::ksHelpDigitalMeter,
                &Codes::ksHelpTextAnnotation,
                &Codes::ksHelpMovie,
                &Codes::ksHelpArrowhead,
                &Codes::ksHelpGauge,
                &Codes::ksHelpThermometer,
                &Codes::ksHelpGraphCartesian,
                &Codes::ksHelpGraphHistogram,
                &Codes::ksHelpGraphFFT,
                &Codes::ksHelpDataBrowser,
                &Codes::ksHelpHelperPhotoDistance,
                &Codes::ksHelpAnimatedMeter,
                &Codes::ksDebugTrace,
                &Codes::ksDebugToggleLog,
                &Codes::ksDebugUnprotectedPaste,
                &Codes::ksDebugTest1,
                &Codes::ksDebugAssert,
                &Codes::ksDebugStationery,
                &Codes::ksDebugClearAutoCreated,
                &Codes::ksDebugGetBenchlink4Beep,
                &Codes::ksDebugForceGraphSize,
                &Codes::ksDebugJAWS,
                &Codes::ksDebugTPTerminal},
               visible);
        // Same visibility condition, and also withheld during collection. Replay does not matter
        // to this group.
        AddAll(&r,
               {&Codes::ksFileDataServices,
                &Codes::ksFileImportTI,
                &Codes::ksFileImportBenchlink,
                &Codes::ksFileImportText,
                &Codes::ksFileImportCSV,
                &Codes::ksFileImportTallyscope,
                &Codes::ksFileExportText,
                &Codes::ksFileExportGIS,
                &Codes::ksFileExportCSV,
                &Codes::ksFileExportPlotly,
                &Codes::ksFileRemoteSaveAsGoogleDrive,
                &Codes::ksFilePageSetup,
                &Codes::ksFilePrintOptions,
                &Codes::ksFilePrintPreview,
                &Codes::ksFilePrint,
                &Codes::ksFilePreferences,
                &Codes::ksFileSettings,
                &Codes::ksExperimentOfflineHopper,
                &Codes::ksExperimentOfflineMonocle,
                &Codes::ksExperimentOfflineZipTemp,
                &Codes::ksExperimentOfflineGPSGarmin,
                &Codes::ksExperimentOfflineBenchlink,
                &Codes::ksExperimentOfflineOhaus,
                &Codes::ksExperimentOfflineWattsup,
                &Codes::ksExperimentOfflineCartwheel,
                &Codes::ksExperimentOfflineProbebox,
                &Codes::ksExperimentOfflineTrekpad,
                &Codes::ksExperimentOfflineTrekpadMini,
                &Codes::ksExperimentOfflineSpectrometer},
               visibleIdle);
        // No visibility test here, so a hidden main window does not turn these off.
        AddAll(&r, {&Codes::ksEditDeleteObject, &Codes::ksExperimentDisconnectAll},
               [](const SRuleState& s) { return s.Idle(); });
        // Changing the set of columns is held back during replay as well as during collection.
        AddAll(&r, {&Codes::ksDataAddManualColumn, &Codes::ksDataDeleteColumn},
               [](const SRuleState& s) { return s.m_bVisible && s.Idle() && !s.m_bReplaying; });

        // -- File menu.
        r[Codes::ksFileOpenRecent] = [](const SRuleState& s)
        {
            return s.m_pBrain->GetPreferences()->m_bShowMostRecentFiles &&
                   !GetAppPrefs()->GetRecentFileNames().empty();
        };
        // Needs unsaved changes. A document marked as stationery can be saved only while it has no
        // file of its own: stationery with a path gives (false || false), so Save is off, while
        // stationery without a path gives (false || true), so Save is on. An ordinary document
        // passes this part with or without a path.
        r[Codes::ksFileSave] = [](const SRuleState& s)
        {
            const bool bHasFile = !s.m_pDocument->m_FileRef.GetFilePath().empty();
            return s.m_bVisible && s.m_pDocument->m_bDirty && (!s.m_pDocument->m_bStationery || !bHasFile);
        };
        // Visibility is tested first, so the search for handheld ports is not made while the main
        // window is hidden.
        AddAll(&r,
               {&Codes::ksFileTrekpadBrowser, &Codes::ksFileTrekpadBrowserOpen,
                &Codes::ksFileTrekpadBrowserSaveAs, &Codes::ksFileTrekpadBrowserDelete,
                &Codes::ksFileTrekpadBrowserImport},
               [](const SRuleState& s) { return s.m_bVisible && HandheldReachable(s); });
        // An empty language code counts as allowed. Otherwise the text only has to contain en-US,
        // so a longer string with it inside passes, while en-GB does not.
        r[Codes::ksFileRemoteSaveAsLabArchives] = [](const SRuleState& s)
        {
            const cppstring sLanguage = GUtils::OSGetLangIsoCode();
            return s.m_bVisible && s.Idle() &&
                   (sLanguage.empty() || sLanguage.find(L"en-US") != cppstring::npos);
        };
        // One column is not enough: with 1 valid value column the command is off, with 2 it is on.
        r[Codes::ksFileExportGoogleMaps] = [](const SRuleState& s)
        { return s.m_bVisible && s.Idle() && s.m_pDataWorld->GetValidValueColumnIDs().size() >= 2; };
        r[Codes::ksFilePrintTable] = [](const SRuleState& s)
        { return s.Idle() && s.PageHolds({kStdObjectTypePageTable}); };
        r[Codes::ksFilePrintGraph] = [](const SRuleState& s)
        { return s.Idle() && !s.m_pPage->GetAllGraphs().empty(); };
        r[Codes::ksFileAccessibilitySettings] = [](const SRuleState& s)
        { return s.m_bVisible && !s.m_pAccessibility->IsPlayingAudioTrace(); };
        r[Codes::ksFileAccessibilityAudioGraphs] = [](const SRuleState& s)
        { return s.m_pAccessibility->IsEnableAudioGraphsMenu(); };
        AddAll(&r, {&Codes::ksFileAccessibilityEmbossGraph, &Codes::ksFileAccessibilityEmbossingOptions},
               [](const SRuleState& s) { return s.m_pAccessibility->IsEnableEmbossGraphMenu(); });

        // -- Edit menu.
        r[Codes::ksEditUndo] = [](const SRuleState& s)
        { return s.Idle() && !s.m_bReplaying && !s.m_pBrain->m_UndoStack.empty(); };
        r[Codes::ksEditRedo] = [](const SRuleState& s)
        { return s.Idle() && !s.m_bReplaying && !s.m_pBrain->m_RedoStack.empty(); };
        r[Codes::ksEditSelectNext] = [](const SRuleState& s)
        { return s.m_pPage->GetNextObject() != nullptr; };
        r[Codes::ksEditSelectPrevious] = [](const SRuleState& s)
        { return s.m_pPage->GetPreviousObject() != nullptr; };
        // Edit commands that the current target decides on. The last field says whether the
        // command is also withheld during collection.
        const struct
        {
            const cppstring* m_pCode;
            GMsg::EMessage m_eMessage;
            bool m_bIdle;
        } vTargetRules[] = {
            {&Codes::ksEditCut, GMsg::kEditCut, true},
            {&Codes::ksEditCopy, GMsg::kEditCopy, true},
            {&Codes::ksEditPaste, GMsg::kEditPaste, true},
            {&Codes::ksEditClear, GMsg::kEditClear, false},
            {&Codes::ksEditDelete, GMsg::kEditDelete, false},
            {&Codes::ksEditSelectAll, GMsg::kEditSelectAll, false},
            {&Codes::ksEditStrikeThrough, GMsg::kEditStrikeThrough, false},
            {&Codes::ksEditRestore, GMsg::kEditRestoreStruck, false},
            {&Codes::ksEditBold, GMsg::kEditBold, true},
            {&Codes::ksEditItalic, GMsg::kEditItalic, true},
            {&Codes::ksEditUnderline, GMsg::kEditUnderline, true},
            {&Codes::ksEditFontColor, GMsg::kEditFontColor, true},
            {&Codes::ksEditFontSize, GMsg::kEditFontSize, true},
            {&Codes::ksEditInsertCharacter, GMsg::kEditInsertCharacter, true},
        };
        for (const auto& row : vTargetRules)
        {
            // The message and the flag are copied into the rule because the table is local to this
            // initialiser and gone once the map is built; a reference to the row would dangle.
            r[*row.m_pCode] = [eMessage = row.m_eMessage, bIdle = row.m_bIdle](const SRuleState& s) {
                // With no target the command is off. While collecting, Cut has bIdle true, so
                // (false || false) turns it off without asking the target; Clear has bIdle false,
                // so (true || false) passes and the target's own answer counts.
                return s.m_pTarget != nullptr && (!bIdle || s.Idle()) &&
                       s.m_pTarget->IsEnabledForMessage(eMessage);
            };
        }

        // -- Experiment menu.
        r[Codes::ksExperimentCollectStop] = [](const SRuleState& s)
        { return s.m_pAcquisition->IsDoCollectOK(); };
        AddAll(&r, {&Codes::ksExperimentStoreLatest, &Codes::ksExperimentClearLatest},
               [](const SRuleState& s)
               { return s.Idle() && s.m_pAcquisition->IsLatestDataSetStorable(false); });
        // Only a time-based run of fixed length can be extended, and not while video is being
        // captured. When idle that is enough; while collecting, there must also be no online NRT
        // sensors. So a running time-based collection with one such sensor online gives (false ||
        // false) and the command is off.
        r[Codes::ksExperimentExtendCollection] = [](const SRuleState& s)
        {
            GMainWindow* pMainWindow = s.m_pBrain->m_pMainWindow;
            return s.CollectMode() == kUserCollectModeTimeBased &&
                   !s.m_pAcquisition->GetCollectionRecord(true)->m_bContinuous &&
                   (pMainWindow == nullptr || !pMainWindow->IsCapturingVideo()) &&
                   (s.Idle() || !s.m_pAcquisition->IsHaveOnlineNRTsensors());
        };
        r[Codes::ksExperimentSensorSetupAutoIDAll] = AutoIDAllowed;
        r[Codes::ksExperimentSwitch] = [](const SRuleState& s)
        { return s.m_pAcquisition->GetExpectedTemperatureSetting() != 0 && s.Idle(); };
        r[Codes::ksExperimentLiveReadouts] = [](const SRuleState& s)
        { return s.Ask(GMsg::kQueryLiveReadoutsAvailable); };
        r[Codes::ksExperimentKeep] = [](const SRuleState& s) { return s.Ask(GMsg::kQueryKeepAvailable); };
        r[Codes::ksExperimentAddDataMarker] = [](const SRuleState& s)
        { return s.Ask(GMsg::kQueryDataMarkerAvailable); };
        // The brain is asked by message here, so the answer comes from its handler and not from
        // the collecting flag in the state.
        r[Codes::ksExperimentAddDataTag] = [](const SRuleState& s) { return s.Ask(GMsg::kIsNotCollecting); };
        r[Codes::ksExperimentZero] = [](const SRuleState& s)
        { return s.Ask(GMsg::kQueryZeroAvailable) && s.Idle(); };

        // -- Data menu.
        r[Codes::ksDataAddCalculatedColumn] = [](const SRuleState& s) {
            return s.Idle() && !s.m_bReplaying && s.m_bVisible &&
                   !s.m_pBrain->GetDataSetsForAddingColumn().empty();
        };
        // Available when there is a data set to delete or at least one cell to clear. The columns
        // are walked only if the list of deletable names is empty.
        r[Codes::ksDataDeleteAllColumnData] = [](const SRuleState& s)
        {
            return s.m_bVisible && s.Idle() &&
                   (!s.m_pDataWorld->GetDeletableDataSetNames(false).empty() ||
                    AnyColumnHasCells(s.m_pDataWorld));
        };
        // The state is not used: HaveValidDataSets fetches the brain itself, as it can also be
        // called outside these rules.
        AddAll(&r, {&Codes::ksDataDeleteDataSet01, &Codes::ksDataDataSetOptions01},
               [](const SRuleState&) { return GDynamicMenus::HaveValidDataSets(); });

        // -- Analyze menu.
        r[Codes::ksAnalyzeReplay] = [](const SRuleState& s)
        { return s.Idle() && s.m_bVisible && GDynamicMenus::HaveReplayableDataSets(); };
        // The latest data has to be storable, or a replay has to be under way already. The last
        // condition only excludes a latest data set that exists and cannot be replayed; when there
        // is none, the pointer test lets the rule pass and the earlier conditions decide.
        r[Codes::ksAnalyzeReplayLatest] = [](const SRuleState& s)
        {
            const GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
            return s.Idle() && s.m_bVisible &&
                   (s.m_pAcquisition->IsLatestDataSetStorable(false) || s.m_bReplaying) &&
                   (pLatest == nullptr || GReplayWindow::IsDataSetReplayAble(pLatest));
        };
        r[Codes::ksAnalyzeDrawPrediction] = [](const SRuleState& s)
        { return s.m_bVisible && s.PageHolds({kStdObjectTypePageGraphCartesian}); };
        AddAll(&r, {&Codes::ksAnalyzeGraphMatch, &Codes::ksToolbarGraphMatch}, GraphMatchAllowed);
        r[Codes::ksAnalyzeAutoscaleNormal] = [](const SRuleState& s)
        { return s.m_pPage->IsEnabledForMessage(GMsg::kAutoscale); };
        r[Codes::ksAnalyzeAutoscaleFromZero] = [](const SRuleState& s)
        { return s.m_pPage->IsEnabledForMessage(GMsg::kAutoscaleFromZero); };
        // Commands that act on the selected graphs: each is on as soon as one of them accepts the
        // message.
        const struct
        {
            const cppstring* m_pCode;
            GMsg::EMessage m_eMessage;
        } vGraphRules[] = {
            {&Codes::ksAnalyzeExamine, GMsg::kExamineOn},
            {&Codes::ksAnalyzeTangent, GMsg::kTangentOn},
            {&Codes::ksAnalyzeIntegral, GMsg::kNewIntegral},
            {&Codes::ksAnalyzeIntegralAdvanced, GMsg::kPeakIntegration},
            {&Codes::ksAnalyzeInterpCalc, GMsg::kNewInterpolation},
            {&Codes::ksAnalyzeStatistics, GMsg::kNewStatistics},
            {&Codes::ksAnalyzeLegend, GMsg::kLegendOn},
            {&Codes::ksAnalyzeLinearFit, GMsg::kNewLinearFit},
            {&Codes::ksAnalyzeCurveFit, GMsg::kCurveFit},
            {&Codes::ksAnalyzeModel, GMsg::kManualModelFit},
            {&Codes::ksAnalyzeInterpolate, GMsg::kInterpolateOn},
        };
        for (const auto& row : vGraphRules)
        {
            r[*row.m_pCode] = [eMessage = row.m_eMessage](const SRuleState& s)
            { return AnyGraphAnswers(s.m_pPage->GetAllSelectedGraphs(true), eMessage); };
        }
        // Zooming looks at all graphs of the page, so unlike the commands in the table above it
        // does not depend on a selection.
        r[Codes::ksAnalyzeZoomIn] = [](const SRuleState& s)
        { return AnyGraphAnswers(s.m_pPage->GetAllGraphs(), GMsg::kZoomIn); };
        r[Codes::ksAnalyzeZoomOut] = [](const SRuleState& s)
        { return AnyGraphAnswers(s.m_pPage->GetAllGraphs(), GMsg::kZoomOut); };

        // -- Insert menu.
        r[Codes::ksInsertMovie] = [](const SRuleState& s)
        { return s.m_bVisible && s.m_pBrain->GetPreferences()->m_bQuickTimeAvailable; };
        // The window test comes last and keeps the command off while the capture window is already
        // showing.
        r[Codes::ksVideoCapture] = [](const SRuleState& s) {
            return s.Idle() && s.m_bVisible && s.m_pBrain->OSIsVideoCaptureSupported() &&
                   CameraWindowHidden();
        };
        r[Codes::ksInsertGelTakePhoto] = [](const SRuleState& s)
        {
            return s.Idle() && s.m_bVisible && s.m_pBrain->GetPreferences()->OSIsGelAnalysisAvailable() &&
                   CameraWindowHidden();
        };
        r[Codes::ksInsertGelFromFile] = [](const SRuleState& s)
        { return s.m_bVisible && s.m_pBrain->GetPreferences()->OSIsGelAnalysisAvailable(); };
        r[Codes::ksInsertMeterThermometer] = [](const SRuleState& s)
        { return s.m_bVisible && !s.m_pAcquisition->GetTemperatureSensors(0).empty(); };
        // Any one of these four types on the page will do, selected or not.
        r[Codes::ksInsertAnnotation] = [](const SRuleState& s)
        {
            return s.PageHolds({kStdObjectTypePageGraphCartesian, kStdObjectTypePageGraphHistogram,
                                kStdObjectTypePageGraphFFT, kStdObjectTypePageQTPicture});
        };

        // -- Options menu.
        const struct
        {
            const cppstring* m_pCode;
            EStdObjectType m_eType;
        } vSelectedTypeRules[] = {
            {&Codes::ksOptionsGraphCartesian, kStdObjectTypePageGraphCartesian},
            {&Codes::ksOptionsOtherGraphHistogram, kStdObjectTypePageGraphHistogram},
            {&Codes::ksOptionsOtherGraphFFT, kStdObjectTypePageGraphFFT},
            {&Codes::ksOptionsTable, kStdObjectTypePageTable},
            {&Codes::ksOptionsMovie, kStdObjectTypePageQTMovie},
            {&Codes::ksOptionsPicture, kStdObjectTypePageQTPicture},
            {&Codes::ksOptionsMeterDigital, kStdObjectTypePageDigitalMeter},
            {&Codes::ksOptionsMeterThermometer, kStdObjectTypePageThermometer},
            {&Codes::ksOptionsMeterGauge, kStdObjectTypePageGauge},
            {&Codes::ksOptionsMeterAnimatedMeter, kStdObjectTypePageAnimatedMeter},
            {&Codes::ksOptionsTextOptions, kStdObjectTypePageText},
            {&Codes::ksOptionsAnnotation, kStdObjectTypePageTextAnnotation},
            {&Codes::ksOptionsRectangle, kStdObjectTypePageRectangle},
            {&Codes::ksOptionsOval, kStdObjectTypePageOval},
            {&Codes::ksOptionsHelperExamine, kStdObjectTypePageHelperPointsTangent},
            {&Codes::ksOptionsHelperLegend, kStdObjectTypePageHelperLegend},
            {&Codes::ksOptionsHelperPhotoDistance, kStdObjectTypePageHelperPhotoDistance},
            {&Codes::ksOptionsArrowhead, kStdObjectTypePageArrowhead},
            {&Codes::ksOptionsConstant, kStdObjectTypePageConstant},
        };
        for (const auto& row : vSelectedTypeRules)
        {
            r[*row.m_pCode] = [eType = row.m_eType](const SRuleState& s)
            { return s.m_pPage->GetNumSelectedOfType(eType) > 0; };
        }
        // Each helper class has its own object type, so the type names the class.
        const struct
        {
            const cppstring* m_pCode;
            EStdObjectType m_eType;
        } vHelperRules[] = {
            {&Codes::ksOptionsHelperGCPeakIntegralSummary, kStdObjectTypePageHelperGCPeakIntegralSummary},
            {&Codes::ksOptionsHelperIntegral, kStdObjectTypePageHelperDataIntegral},
            {&Codes::ksOptionsHelperInterpCalc, kStdObjectTypePageHelperDataInterpCalc},
            {&Codes::ksOptionsHelperStatistics, kStdObjectTypePageHelperDataStatistics},
            {&Codes::ksOptionsHelperEventMarker, kStdObjectTypePageHelperDataEventMarker},
        };
        for (const auto& row : vHelperRules)
        {
            r[*row.m_pCode] = [eType = row.m_eType](const SRuleState& s)
            { return SelectedVisibleOfType(s, eType); };
        }
        // Linear and other fits share one helper class, so a type table cannot tell them apart;
        // the kind of model does.
        r[Codes::ksOptionsHelperLinearFit] = [](const SRuleState& s) { return SelectedFitOfKind(s, true); };
        r[Codes::ksOptionsHelperCurveFit] = [](const SRuleState& s) { return SelectedFitOfKind(s, false); };
        // Searches all pages of the document, not just the current one, and stops at the first
        // that accepts the message. Helpers on another page are therefore enough to enable the
        // command.
        r[Codes::ksOptionsHelperShowHelpers] = [](const SRuleState& s)
        {
            for (uint64_t nIndex = 0; nIndex < s.m_pDocument->GetNumChildren(); ++nIndex)
            {
                GPage* pPage = s.m_pDocument->GetPageByIndex(nIndex);
                if (pPage != nullptr && pPage->IsEnabledForMessage(GMsg::kShowHideHelpers))
                    return true;
            }
            return false;
        };

        // -- Page menu.
        r[Codes::ksPagePrevious] = [](const SRuleState& s)
        { return s.m_pDocument->m_nCurrentPageIndex != 0; };
        // Page indexes start at 0. With 3 pages, index 1 gives 2 < 3 and the command is on; index
        // 2 gives 3 < 3 and it is off. Adding 1 on the left avoids subtracting from a page count
        // of 0.
        r[Codes::ksPageNext] = [](const SRuleState& s)
        { return s.m_pDocument->m_nCurrentPageIndex + 1 < s.m_pDocument->GetNumChildren(); };
        // The last page cannot be deleted. The guard needs a current page, so a document without
        // one would have every command off.
        r[Codes::ksPageDelete] = [](const SRuleState& s) { return s.m_pDocument->GetNumChildren() > 1; };
        AddAll(&r,
               {&Codes::ksPageLayerToFront, &Codes::ksPageLayerForward, &Codes::ksPageLayerBackward,
                &Codes::ksPageLayerToBack},
               [](const SRuleState& s)
               {
                   // Restacking only means something when some objects are selected and others are
                   // not. On a page with 5 objects, 2 selected gives true, while 0 or all 5
                   // selected gives false.
                   const std::size_t nSelected = s.m_pPage->GetNumSelectedObjects();
                   return nSelected > 0 && nSelected < s.m_pPage->GetNumChildren();
               });
        // Lock and Unlock count separately, so a selection with both locked and unlocked objects
        // enables both.
        r[Codes::ksPageLock] = [](const SRuleState& s)
        { return s.m_pPage->GetNumSelectedUnlockedObjects() > 0; };
        r[Codes::ksPageUnLock] = [](const SRuleState& s)
        { return s.m_pPage->GetNumSelectedLockedObjects() > 0; };
        // One locked object anywhere on the page turns this off, even if it is not selected.
        r[Codes::ksPageAutoArrange] = [](const SRuleState& s)
        { return s.m_pPage->GetLockedObjectIDs().empty(); };
        // Linking, aligning and sizing are left to the page, which answers for each message
        // whether its present selection and contents allow it.
        const struct
        {
            const cppstring* m_pCode;
            GMsg::EMessage m_eMessage;
        } vPageRules[] = {
            {&Codes::ksPageLink, GMsg::kLinkXAxes},
            {&Codes::ksPageYLink, GMsg::kLinkYRanges},
            {&Codes::ksPageUnLink, GMsg::kUnlink},
            {&Codes::ksPageAlignTop, GMsg::kAlignTops},
            {&Codes::ksPageAlignLeft, GMsg::kAlignLefts},
            {&Codes::ksPageAlignRight, GMsg::kAlignRights},
            {&Codes::ksPageAlignBottom, GMsg::kAlignBottoms},
            {&Codes::ksPageAlignHCenters, GMsg::kAlignHorizontalCentres},
            {&Codes::ksPageAlignVCenters, GMsg::kAlignVerticalCentres},
            {&Codes::ksPageAlignSpaceAcross, GMsg::kSpaceAcross},
            {&Codes::ksPageAlignSpaceDown, GMsg::kSpaceDown},
            {&Codes::ksPageAlignWidthSame, GMsg::kSameWidth},
            {&Codes::ksPageAlignHeightSame, GMsg::kSameHeight},
        };
        for (const auto& row : vPageRules)
        {
            r[*row.m_pCode] = [eMessage = row.m_eMessage](const SRuleState& s)
            { return s.m_pPage->IsEnabledForMessage(eMessage); };
        }

        // -- Toolbar-only commands.
        r[Codes::ksToolbarAutoscale] = [](const SRuleState& s)
        {
            return s.PageHolds({kStdObjectTypePageGraphCartesian, kStdObjectTypePageGraphHistogram,
                                kStdObjectTypePageGraphFFT});
        };
        r[Codes::ksToolbarHeat] = [](const SRuleState& s) { return s.Ask(GMsg::kQueryHeatPulserAvailable); };
        r[Codes::ksToolbarSpectrometer] = [](const SRuleState& s)
        { return s.Ask(GMsg::kQuerySpectrometerAvailable); };
        return r;
    }();
    return rules;
}

// The guard: everything is off unless the application is whole and no window holds the commands back.
bool TakeState(SRuleState* pState)
{
    // The order of the tests matters: each pointer is checked before the one that is reached
    // through it, and the firmware question comes last, when the acquisition brain is known to
    // exist. On false nothing has been written to the state, so the caller must not run a rule
    // with it.
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pRUDBrain == nullptr || pBrain->m_pDocument == nullptr ||
        pBrain->m_pDocument->GetCurrentPage() == nullptr || pBrain->m_pDataWorld == nullptr ||
        pBrain->m_pAccessibility == nullptr || pBrain->m_pRUDBrain->IsUpdatingFirmware())
        return false;
    // A missing sync window counts as a reason to refuse, unlike the capture window, whose absence
    // counts as hidden. While the sync window is showing, all commands are off.
    GVideoSyncWindow* pSync = pBrain->GetVideoSyncWindow();
    if (pSync == nullptr || pSync->OSIsWindowVisible())
        return false;

    pState->m_pBrain = pBrain;
    pState->m_pAcquisition = pBrain->m_pRUDBrain;
    pState->m_pDocument = pBrain->m_pDocument;
    pState->m_pDataWorld = pBrain->m_pDataWorld;
    pState->m_pAccessibility = pBrain->m_pAccessibility;
    pState->m_pPage = pBrain->GetCurrentPage();
    pState->m_bCollecting = pBrain->m_pRUDBrain->m_bCollecting;
    pState->m_bVisible = pBrain->OSIsMainWindowVisible();
    pState->m_pReplayWindow = pBrain->GetReplayWindow();
    // A missing replay window is reported but does not stop the answer; the next line then treats
    // it as not replaying.
    AssertRules(pState->m_pReplayWindow != nullptr, "IsMenuItemEnabled", __LINE__);
    pState->m_bReplaying = pState->m_pReplayWindow != nullptr && pState->m_pReplayWindow->IsReplaying();
    // The target is resolved from its ID for this question only, so the pointer is not carried
    // over from an earlier one.
    pState->m_pTarget = GStdObject::GetStdObjectPtr(pBrain->GetCurrentTargetID());
    pState->m_Selection = pState->m_pPage->GetSelectedObjectIDs();
    return true;
}

// Must run on the main thread, since the guard and the rules read live objects. The state is taken
// first, so a refused guard ends the question before any rule is looked up.
bool IsMenuItemEnabledOnMainThread(const cppstring& sCode)
{
    SRuleState state;
    if (!TakeState(&state))
        return false;
    const auto& rules = Rules();
    const auto it = rules.find(sCode);
    // An unknown code is answered with false and is not reported.
    return it != rules.end() && it->second(state);
}

// The object tree belongs to the main thread: another thread's question waits there, for a while.
bool AskOnMainThread(const cppstring& sCode)
{
    struct SAnswer
    {
        std::mutex m_Mutex;
        std::condition_variable m_Ready;
        bool m_bDone = false;
        bool m_bEnabled = false;
    };
    // Shared by the waiting thread and the queued action. If the wait runs out, this function
    // returns while the action may still be pending, and the action's own reference keeps the
    // mutex and the flags alive until it has run.
    auto pAnswer = std::make_shared<SAnswer>();
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [pAnswer, sCode]
        {
            // Worked out before the lock is taken, so the mutex is held only for storing the
            // result and a slow rule does not keep it locked.
            const bool bEnabled = IsMenuItemEnabledOnMainThread(sCode);
            std::lock_guard<std::mutex> lock(pAnswer->m_Mutex);
            pAnswer->m_bEnabled = bEnabled;
            pAnswer->m_bDone = true;
            pAnswer->m_Ready.notify_all();
        },
        false);
    std::unique_lock<std::mutex> lock(pAnswer->m_Mutex);
    // The predicate covers an answer that arrived before the wait began as well as a spurious
    // wake-up. After 2 seconds without an answer the command counts as disabled, so false can also
    // mean that the main thread was busy. A late answer goes into the shared block and is dropped.
    if (!pAnswer->m_Ready.wait_for(lock, std::chrono::seconds(2), [&] { return pAnswer->m_bDone; }))
        return false;
    return pAnswer->m_bEnabled;
}
} // namespace

// Can be called from any thread, but off the main thread it may block for up to 2 seconds.
bool GDynamicMenus::IsMenuItemEnabled(const cppstring& sCode)
{
    // The main thread answers directly. If it queued the question like the others, it would be
    // waiting for work that it has to do itself.
    if (!GUtils::OSIsMainThread())
        return AskOnMainThread(sCode);
    return IsMenuItemEnabledOnMainThread(sCode);
}

// True as soon as one data set has a column. Data sets without columns do not count, so a document
// holding only empty ones gives false.
bool GDynamicMenus::HaveValidDataSets()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pDataWorld == nullptr)
        return false;
    for (const uint64_t nID : pBrain->m_pDataWorld->GetChildIDVector())
    {
        const GDataSet* pDataSet = pBrain->m_pDataWorld->GetDataSet(nID);
        // A child ID that yields no data set is reported and then skipped, so the remaining ones
        // are still examined.
        AssertRules(pDataSet != nullptr, "HaveValidDataSets", __LINE__);
        if (pDataSet != nullptr && !pDataSet->GetColumnIDs(true).empty())
            return true;
    }
    return false;
}

// Like HaveValidDataSets, but the data set must also be fit for replay. It checks the brain and
// the data world itself, so it does not depend on the guard having run.
bool GDynamicMenus::HaveReplayableDataSets()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pDataWorld == nullptr)
        return false;
    const GReplayWindow* pReplay = pBrain->GetReplayWindow();
    for (const uint64_t nID : pBrain->m_pDataWorld->GetChildIDVector())
    {
        const GDataSet* pDataSet = pBrain->m_pDataWorld->GetDataSet(nID);
        // The replay window pointer only decides whether the replay test applies. Without a
        // window, a data set with at least one column is enough; with one, IsDataSetReplayAble
        // must agree as well. A null data set is skipped here without a report.
        if (pDataSet != nullptr && !pDataSet->GetColumnIDs(true).empty() &&
            (pReplay == nullptr || GReplayWindow::IsDataSetReplayAble(pDataSet)))
            return true;
    }
    return false;
}
