/*
 * Loads the application preferences into a dialog's controls and writes them back on OK.
 * Initialize fills the controls and runs some of the handlers that clicks use, so that dependent
 * controls start in step; GPrefsDialogHost later routes clicks to the handlers by outlet name.
 * Handlers change only controls and dialog members, while the preferences change in OnOK, where
 * some changes also refresh toolbars or live readouts. A file or folder picked with Browse waits
 * in a member, beside a flag, until then. Initialize has to run first, because it sets the
 * pointers and radio groups that the rest use.
 */
#include "Dialogs/GPrefsDialog.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>

namespace
{
const GControlID kStartupFile = ControlIDForOutlet("mPrefsStartupFile");
const GControlID kStartupFileName = ControlIDForOutlet("mPrefsStartupFileName");
const GControlID kBrowse = ControlIDForOutlet("mPrefsBrowse");
const GControlID kStartupReadOnly = ControlIDForOutlet("mPrefsStartupReadonly");
const GControlID kStartupFileNew = ControlIDForOutlet("mPrefsStartupFilenew");
const GControlID kStartupFileRefText = ControlIDForOutlet("mPrefsStartupFileRefText");
const GControlID kDefaultFolder = ControlIDForOutlet("mPrefsDefaultFolder");
const GControlID kBrowseForFolder = ControlIDForOutlet("mPrefsBrowseForFolder");
const GControlID kDefaultFolderRefText = ControlIDForOutlet("mPrefsDefaultFolderRefText");
const GControlID kAllowCurveFit = ControlIDForOutlet("mPrefsAllowCurvefit");
const GControlID kDecimalPlaces = ControlIDForOutlet("mPrefsDecimalPlaces");
const GControlID kSigFigs = ControlIDForOutlet("mPrefsSigFigs");
const GControlID kDisplayedPrecision = ControlIDForOutlet("mPrefsDisplayedPrecision");
const GControlID kDefaultPrecisionText = ControlIDForOutlet("mPrefsDefaultPrecisionText");
const GControlID kAutomaticNew = ControlIDForOutlet("mPrefsAutomaticNew");
const GControlID kAutomaticOpen = ControlIDForOutlet("mPrefsAutomaticOpen");
const GControlID kEnterDown = ControlIDForOutlet("mPrefsEnterDown");
const GControlID kEnterRight = ControlIDForOutlet("mPrefsEnterRight");
const GControlID kLargeText = ControlIDForOutlet("mPrefsLargeText");
const GControlID kThickGraphLines = ControlIDForOutlet("mPrefsThickGraphLines");
const GControlID kRainbowAsStrip = ControlIDForOutlet("mPrefsGraphRainbowAsStrip");
const GControlID kLargeToolbars = ControlIDForOutlet("mPrefsLargeToolbars");
// Initialize hides this control, but it is still filled from the preferences and read back in OnOK
// like the visible ones.
const GControlID kToolbarLabels = ControlIDForOutlet("Placeholder-Please-Ignore");
const GControlID kColorFamilySame = ControlIDForOutlet("mPrefsColorFamilySameRadio");
const GControlID kOneColorPerDataset = ControlIDForOutlet("mPrefsOneColorPerDatasetRadio");
const GControlID kMDLiveReadouts = ControlIDForOutlet("mPrefsEnableMdLiveReadoutsRadio");
const GControlID kShowMostRecentFiles = ControlIDForOutlet("mPrefsShowMostRecentFiles");
const GControlID kAutoRecovery = ControlIDForOutlet("mPrefsAutorecovery");
const GControlID kDatasetTemplate = ControlIDForOutlet("mPrefsDatasetTemplate");
const GControlID kStoreRuns = ControlIDForOutlet("mPrefsAutomaticallyStoreRuns");
const GControlID kUndoLevels = ControlIDForOutlet("mPrefsUndoLevels");
const GControlID kUndoLevelsText = ControlIDForOutlet("mPrefsUndoLevelsText");
const GControlID kOverriddenWarning = ControlIDForOutlet("mPrefsOverriddenWarning");

// The value starts as off, so a control counts as unchecked if the call stores nothing.
bool Button(GControlHost* pDialog, GControlID nID)
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, nID, &bOn);
    return bOn;
}

// Yields -1 if the call stores no index. Both uses in OnOK therefore clamp the result to 0 before
// they treat it as a precision or a count.
int32_t Selection(GControlHost* pDialog, GControlID nID)
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(pDialog, nID, &nIndex, false);
    return nIndex;
}
} // namespace

void GPrefsDialog::Initialize(GControlHost* pDialog, GPreferences* pPreferences)
{
    m_pDialogController = pDialog;
    m_pPreferences = pPreferences;
    // With both flags cleared, a pick from an earlier run of the dialog cannot reach the
    // preferences through OnOK.
    m_bStartupFileChosen = false;
    m_bDefaultFolderChosen = false;
    // The groups must be filled before the handlers below run: OnDecimal and OnSigFigures pass the
    // precision group on to HandleRadioGroup.
    m_vPrecisionGroup = {kDecimalPlaces, kSigFigs};
    m_vEnterGroup = {kEnterDown, kEnterRight};
    m_vColorGroup = {kColorFamilySame, kOneColorPerDataset};
    const GPreferences& p = *pPreferences;

    GDialogs::OSSetButtonValue(pDialog, kStartupFile, p.m_bStartupFile);
    GDialogs::OSSetControlText(pDialog, kStartupFileName, p.m_StartupFileRef.GetFilePath());
    GDialogs::OSSetButtonValue(pDialog, kStartupReadOnly, p.m_bStartupFileReadOnly);
    GDialogs::OSSetButtonValue(pDialog, kStartupFileNew, p.m_bStartupFileForFileNew);
    // This handler reads the start-up box back from the control, not from the preferences, so the
    // box has to be set before the call.
    OnStartupFile();
    GDialogs::OSSetControlText(pDialog, kDefaultFolder, p.m_DefaultFolderRef.GetFilePath());

    GDialogs::OSSetButtonValue(pDialog, kAllowCurveFit, p.m_bAllowAutomaticCurveFit);
    if (p.m_bDefaultFitPrecisionDecimal)
        OnDecimal();
    else
        OnSigFigures();
    // Turning curve fitting off only disables the precision controls just filled; OnOK still reads
    // and stores what they hold.
    OnAllowCurveFit();

    GDialogs::OSSetButtonValue(pDialog, kAutomaticNew, p.m_bAutomaticNewFileEnabled);
    // A resource value of exactly 1 locks the box. It keeps the state set above, and OnOK still
    // reads it.
    if (QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MANUAL_SENSOR_CONFIG", 0) == 1)
        GDialogs::OSEnableControl(pDialog, kAutomaticNew, false);
    GDialogs::OSSetButtonValue(pDialog, kAutomaticOpen, p.m_bAutomaticOpenedFileEnabled);

    GDialogs::HandleRadioGroup(pDialog, m_vEnterGroup,
                               p.m_bMoveTableSelectionDown ? kEnterDown : kEnterRight);
    GDialogs::OSSetButtonValue(pDialog, kLargeText, p.m_bLargeText);
    GDialogs::OSSetButtonValue(pDialog, kThickGraphLines, p.m_bThickGraphLines);
    GDialogs::OSSetButtonValue(pDialog, kRainbowAsStrip, p.m_bGraphRainbowAsStrip);
    GDialogs::OSSetButtonValue(pDialog, kLargeToolbars, p.m_bLargeToolbars);
    GDialogs::OSSetButtonValue(pDialog, kToolbarLabels, p.m_bToolbarLabels);
    GDialogs::OSShowControl(pDialog, kToolbarLabels, false);

    GDialogs::HandleRadioGroup(pDialog, m_vColorGroup,
                               p.m_bColorFamilySame ? kColorFamilySame : kOneColorPerDataset);
    GDialogs::OSSetButtonValue(pDialog, kMDLiveReadouts, p.m_bEnableMDLiveReadouts);
    GDialogs::OSSetButtonValue(pDialog, kShowMostRecentFiles, p.m_bShowMostRecentFiles);
    GDialogs::OSSetButtonValue(pDialog, kAutoRecovery, p.m_bAutoSaveEnabled);
    GDialogs::OSSetButtonValue(pDialog, kDatasetTemplate, p.m_bNewDataSetTemplate);
    GDialogs::OSSetButtonValue(pDialog, kStoreRuns, p.m_bAutomaticallyStoreRuns);

    // Entry 0 is the text for none and entry n is the number n, so an entry's index is the number
    // of undo levels itself. OnOK relies on this when it stores the selected index unchanged.
    std::vector<cppstring> vLevels{QBXResourceStrings::StringValueForKey(L"IDSX_NONE")};
    for (uint64_t n = 1; n <= GPreferences::kMaxUndoLevels; ++n)
        vLevels.push_back(GTextUtils::Size_tToCPPString(n));
    // A stored count of 0, or one above kMaxUndoLevels, has no numbered entry and selects entry 0.
    // The range is tested before the narrowing cast, so a huge count cannot be cut down to an
    // index that looks valid.
    const int32_t nLevel = p.m_nUndoLevels >= 1 && p.m_nUndoLevels <= GPreferences::kMaxUndoLevels
                               ? static_cast<int32_t>(p.m_nUndoLevels)
                               : 0;
    GDialogs::OSSetStrings(pDialog, kUndoLevels, vLevels, cppstring(), nLevel, false);
    // This comes last because it appends marks to the texts the controls already show.
    GlobalOverrideWarning();
}

// Checks the matching radio button and refills the precision pop-up. The two lists start at
// different strings, so the same stored precision has a different index in each: 3 is index 3 for
// decimal places but index 2 for significant figures. A stored 0 would give -1 for significant
// figures and is clamped to 0, which OnOK then stores as 1.
void GPrefsDialog::SetPrecisionEntries(bool bDecimalPlaces)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPrecisionGroup,
                               bDecimalPlaces ? kDecimalPlaces : kSigFigs);
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(bDecimalPlaces ? L"IDSX_0" : L"IDSX_1");
    // The list is a run of positions in the string table, so the strings from the first key up to
    // IDSX_MAX_PRECISION have to stay together and in order there.
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_MAX_PRECISION");
    // The selection always follows the stored precision, not the pop-up's current choice.
    const int32_t nSelect = std::max(m_pPreferences->m_nDefaultFitPrecision - (bDecimalPlaces ? 0 : 1), 0);
    GDialogs::SetStrings(m_pDialogController, kDisplayedPrecision, nFirst, nLast + 1, cppstring(), nSelect,
                         false);
}

void GPrefsDialog::OnDecimal()
{
    SetPrecisionEntries(true);
}

void GPrefsDialog::OnSigFigures()
{
    SetPrecisionEntries(false);
}

// Disabled controls still count on OK: the read-only and new-file boxes are stored even while the
// start-up file is off.
void GPrefsDialog::OnStartupFile()
{
    const bool bOn = Button(m_pDialogController, kStartupFile);
    for (GControlID nID : {kStartupFileName, kStartupReadOnly, kStartupFileNew, kBrowse, kStartupFileRefText})
        GDialogs::OSEnableControl(m_pDialogController, nID, bOn);
}

void GPrefsDialog::OnAllowCurveFit()
{
    const bool bOn = Button(m_pDialogController, kAllowCurveFit);
    for (GControlID nID : {kDisplayedPrecision, kDecimalPlaces, kSigFigs})
        GDialogs::OSEnableControl(m_pDialogController, nID, bOn);
}

void GPrefsDialog::OnBrowseForFile()
{
    GFileRef file;
    // The picker gets the folder stored in the preferences. A default folder picked in this dialog
    // does not count here until OK has stored it.
    if (!GFileRef::OSUserSelectFile(m_pPreferences->m_DefaultFolderRef.GetFileFolder(), &file, cppstring(),
                                    kFileTypeDocument))
        return;
    // The pick is held here and the flag tells OnOK to copy it. Backing out of the picker returns
    // before this point, so an earlier pick and its flag stay in force.
    m_StartupFile = file;
    m_bStartupFileChosen = true;
    GDialogs::OSSetControlText(m_pDialogController, kStartupFileName, file.GetFilePath());
}

// Works like OnBrowseForFile: the text changes at once, the preference only on OK, and backing out
// keeps the earlier pick.
void GPrefsDialog::OnBrowseForFolder()
{
    GFileRef folder;
    if (!GFileRef::OSUserSelectDirectory(&folder))
        return;
    m_DefaultFolder = folder;
    m_bDefaultFolderChosen = true;
    GDialogs::OSSetControlText(m_pDialogController, kDefaultFolder, folder.GetFilePath());
}

void GPrefsDialog::OnEnterDirection(GControlID nChosen)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vEnterGroup, nChosen);
}

void GPrefsDialog::OnColorAssignment(GControlID nChosen)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vColorGroup, nChosen);
}

// Appends an asterisk to the text of each listed control whose preference the user may not change,
// and shows the warning if there was at least one. It does not disable anything, and OnOK reads
// marked controls like the others. The text is extended in place, so a second call on the same
// dialog would add a second asterisk.
void GPrefsDialog::GlobalOverrideWarning()
{
    const GPreferences& p = *m_pPreferences;
    // Radio pairs list both buttons so that both are marked. For the pop-ups, the start-up file
    // and the default folder a separate label is listed, because the asterisk would otherwise end
    // up in the displayed value, such as the folder's path.
    const struct
    {
        bool bChangeable;
        std::vector<GControlID> vControls;
    } marks[] = {
        {p.m_bAllowAutomaticCurveFitUserChangeable, {kAllowCurveFit}},
        {p.m_bAutomaticNewFileEnabledUserChangeable, {kAutomaticNew}},
        {p.m_bAutomaticOpenedFileEnabledUserChangeable, {kAutomaticOpen}},
        {p.m_bAutoSaveEnabledUserChangeable, {kAutoRecovery}},
        {p.m_bDefaultFitPrecisionDecimalUserChangeable, {kDecimalPlaces, kSigFigs}},
        {p.m_bLargeTextUserChangeable, {kLargeText}},
        {p.m_bGraphRainbowAsStripUserChangeable, {kRainbowAsStrip}},
        {p.m_bLargeToolbarsUserChangeable, {kLargeToolbars}},
        {p.m_bToolbarLabelsUserChangeable, {kToolbarLabels}},
        {p.m_bColorFamilySameUserChangeable, {kColorFamilySame, kOneColorPerDataset}},
        {p.m_bEnableMDLiveReadoutsUserChangeable, {kMDLiveReadouts}},
        {p.m_bMoveTableSelectionDownUserChangeable, {kEnterDown, kEnterRight}},
        {p.m_bNewDataSetTemplateUserChangeable, {kDatasetTemplate}},
        {p.m_bAutomaticallyStoreRunsUserChangeable, {kStoreRuns}},
        {p.m_bShowMostRecentFilesUserChangeable, {kShowMostRecentFiles}},
        {p.m_bStartupFileUserChangeable, {kStartupFile}},
        {p.m_bStartupFileForFileNewUserChangeable, {kStartupFileNew}},
        {p.m_bStartupFileReadOnlyUserChangeable, {kStartupReadOnly}},
        {p.m_bThickGraphLinesUserChangeable, {kThickGraphLines}},
        {p.m_bUndoLevelsUserChangeable, {kUndoLevelsText}},
        {p.m_bDefaultFitPrecisionUserChangeable, {kDefaultPrecisionText}},
        {p.m_bStartupFileRefUserChangeable, {kStartupFileRefText}},
        {p.m_bDefaultFolderRefUserChangeable, {kDefaultFolderRefText}},
    };
    bool bMarked = false;
    for (const auto& mark : marks)
    {
        if (mark.bChangeable)
            continue;
        for (GControlID nID : mark.vControls)
        {
            cppstring sText;
            GDialogs::OSGetControlText(m_pDialogController, nID, &sText);
            GDialogs::OSSetControlText(m_pDialogController, nID, sText + L" *");
            bMarked = true;
        }
    }
    // Called for both outcomes, so the warning is also hidden when nothing was marked.
    GDialogs::OSShowControl(m_pDialogController, kOverriddenWarning, bMarked);
}

// Carries a changed readout setting over to columns that already exist. OnOK calls it only when
// the box differs from the stored preference, so an OK that leaves the box alone touches no column
// here.
void GPrefsDialog::ApplyMotionDetectorReadouts(bool bOn)
{
    const ZIDIBrain* pDevices = DevUZABrain(false);
    // Without a device object there are no sensors to update; OnOK has stored the preference by
    // then.
    if (pDevices == nullptr)
        return;
    std::vector<ZIDISensor*> vSensors =
        pDevices->GetSensorPtrVector(cppstring(ZIDICommon::k_sMotionDetectorIDName), 0);
    const std::vector<ZIDISensor*> vUSB =
        pDevices->GetSensorPtrVector(cppstring(ZIDICommon::k_sUSBMotionDetectorIDName), 0);
    // Both kinds of motion detector go into one list, so the loop below treats them alike.
    vSensors.insert(vSensors.end(), vUSB.begin(), vUSB.end());
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    for (const ZIDISensor* pSensor : vSensors)
    {
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        if (vColumns.empty())
            continue;
        // The first column stands for the sensor. Its other columns are reached below only if they
        // are in the latest data set and depend on this one.
        const uint64_t nSensorColumn = vColumns.front();
        // A null pointer or an object that is not a column fails the cast and is passed over.
        if (auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nSensorColumn)))
            pColumn->SetShowLiveReadout(bOn);
        // The sensor's own column has been handled by now; only the search for dependent columns
        // needs a data set.
        if (pLatest == nullptr)
            continue;
        for (uint64_t nID : pLatest->GetColumnIDs(true))
        {
            auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
            if (pColumn == nullptr || (nID != nSensorColumn && !pColumn->IsDependentOn(nSensorColumn)))
                continue;
            // Switching off clears the readout on every matching column, but switching on is
            // limited to those with exactly one dependent point. With counts of 1 and 20, off
            // clears both, while on sets the first and leaves the second as it was.
            if (!bOn)
                pColumn->SetShowLiveReadout(false);
            else if (pColumn->GetNumDependentPoints() == 1)
                pColumn->SetShowLiveReadout(true);
        }
    }
}

bool GPrefsDialog::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    GPreferences& p = *m_pPreferences;
    p.m_bAutoSaveEnabled = Button(pDialog, kAutoRecovery);
    // Kept because the next line overwrites it; the toolbar check further down compares against
    // it.
    const bool bOldLargeText = p.m_bLargeText;
    p.m_bLargeText = Button(pDialog, kLargeText);
    p.m_bThickGraphLines = Button(pDialog, kThickGraphLines);
    // Without the flag, an OK with no folder picked would replace the stored folder with the
    // member's initial, unset reference.
    if (m_bDefaultFolderChosen)
        p.m_DefaultFolderRef = m_DefaultFolder;
    p.m_bStartupFile = Button(pDialog, kStartupFile);
    if (m_bStartupFileChosen)
        p.m_StartupFileRef = m_StartupFile;
    p.m_bStartupFileReadOnly = Button(pDialog, kStartupReadOnly);
    p.m_bStartupFileForFileNew = Button(pDialog, kStartupFileNew);
    p.m_bAllowAutomaticCurveFit = Button(pDialog, kAllowCurveFit);
    p.m_bDefaultFitPrecisionDecimal = Button(pDialog, kDecimalPlaces);
    // Reverses the shift made in SetPrecisionEntries: index 2 is stored as 2 decimal places or as
    // 3 significant figures. With no selection, -1 first becomes 0, which gives 0 decimal places
    // or 1 significant figure.
    const int32_t nPrecision = std::max(Selection(pDialog, kDisplayedPrecision), 0);
    p.m_nDefaultFitPrecision = p.m_bDefaultFitPrecisionDecimal ? nPrecision : nPrecision + 1;
    p.m_bAutomaticNewFileEnabled = Button(pDialog, kAutomaticNew);
    p.m_bAutomaticOpenedFileEnabled = Button(pDialog, kAutomaticOpen);
    // Reading one button of the pair is enough, since kEnterRight is simply the false case. The
    // precision and colour pairs are read the same way.
    p.m_bMoveTableSelectionDown = Button(pDialog, kEnterDown);

    GApplicationBrain* pBrain = GetAppBrain();
    // The document may be null. The preferences are then still stored and the messages still sent;
    // only the window layout is skipped.
    GDocument* pDocument = pBrain != nullptr ? pBrain->m_pDocument : nullptr;
    const bool bLargeToolbars = Button(pDialog, kLargeToolbars);
    // A change of text size calls for the same refresh as a change of toolbar size. Both new
    // values are stored before the message goes out, so code reacting to it can read them from the
    // preferences.
    if (bLargeToolbars != p.m_bLargeToolbars || p.m_bLargeText != bOldLargeText)
    {
        p.m_bLargeToolbars = bLargeToolbars;
        GMessenger::AppMessage(GMsg::kRefreshToolbars, nullptr);
        if (pDocument != nullptr)
            pDocument->UseEntireWindow();
    }
    const bool bToolbarLabels = Button(pDialog, kToolbarLabels);
    if (bToolbarLabels != p.m_bToolbarLabels)
    {
        p.m_bToolbarLabels = bToolbarLabels;
        GMessenger::AppMessage(GMsg::kRefreshToolbars, nullptr);
    }
    p.m_bGraphRainbowAsStrip = Button(pDialog, kRainbowAsStrip);
    p.m_bColorFamilySame = Button(pDialog, kColorFamilySame);
    const bool bMDReadouts = Button(pDialog, kMDLiveReadouts);
    if (bMDReadouts != p.m_bEnableMDLiveReadouts)
    {
        p.m_bEnableMDLiveReadouts = bMDReadouts;
        ApplyMotionDetectorReadouts(bMDReadouts);
    }
    p.m_bShowMostRecentFiles = Button(pDialog, kShowMostRecentFiles);
    p.m_bNewDataSetTemplate = Button(pDialog, kDatasetTemplate);
    p.m_bAutomaticallyStoreRuns = Button(pDialog, kStoreRuns);
    // Every OK clears the undo history, whether or not the number changed.
    p.SetUndoLevels(static_cast<uint64_t>(std::max(Selection(pDialog, kUndoLevels), 0)));
    return true;
}

void GPrefsDialog::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Lists only the controls that change something in the dialog at once. Any other outlet falls
// through without effect, because its state is read in OnOK. For a radio pair, the repeated test
// tells which of the two was clicked.
void GPrefsDialogHost::OnControlAction(const std::string& sOutlet)
{
    auto is = [&sOutlet](GControlID nID) { return sOutlet == OutletNameForControlID(nID); };
    GPrefsDialog& d = m_Dialog;
    if (is(kStartupFile))
        d.OnStartupFile();
    else if (is(kDecimalPlaces))
        d.OnDecimal();
    else if (is(kSigFigs))
        d.OnSigFigures();
    else if (is(kAllowCurveFit))
        d.OnAllowCurveFit();
    else if (is(kBrowse))
        d.OnBrowseForFile();
    else if (is(kBrowseForFolder))
        d.OnBrowseForFolder();
    else if (is(kEnterDown) || is(kEnterRight))
        d.OnEnterDirection(is(kEnterDown) ? kEnterDown : kEnterRight);
    else if (is(kColorFamilySame) || is(kOneColorPerDataset))
        d.OnColorAssignment(is(kColorFamilySame) ? kColorFamilySame : kOneColorPerDataset);
}
