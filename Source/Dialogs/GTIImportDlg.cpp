/*
 * Runs the import dialog for a calculator or an older interface: it reads port and cable from the
 * controls into the caller's record, scans for the device, lists its catalogue and copies the
 * chosen names back on OK. The record's model code drives most branches, and the device itself is
 * reached by messages to a global source ID that is zero while none exists. Two models are polled
 * on a timer for lists sent from their side; for the rest the catalogue is fetched at once. The
 * display list's counts define the row layout, on which selection and OK both rely. The host turns
 * control actions into calls and works out which catalogue row was clicked by comparing
 * selections.
 */
#include "Dialogs/GTIImportDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Objects/GMessenger.h"
#include "Objects/GQBXTimer.h"
#include "OlderInterfaces/Calculators/GTICARSSource.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32_t kHelpPageCalculator = 35;
constexpr int32_t kHelpPageOlderInterface = 36;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Answers 0 when there is no source, which a caller can't tell from a source that answered 0.
// Callers therefore look at what came back in pData: an empty name, or a byte count of zero.
int64_t ToSource(GMsg::EMessage eMessage, void* pData)
{
    if (GTIImport::gTICalculatorID == 0)
        return 0;
    return GMessenger::DispatchMessage(static_cast<uint64_t>(GTIImport::gTICalculatorID), eMessage, pData);
}

std::vector<cppstring> WideRows(const std::vector<std::string>& vRows)
{
    std::vector<cppstring> vTexts;
    vTexts.reserve(vRows.size());
    for (const std::string& s : vRows)
        vTexts.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(s));
    return vTexts;
}
} // namespace

// The timer is stopped and deleted before the message target it was given, so it never holds a
// pointer to a deleted target. StopTimer accepts a null timer, so a dialog that was never
// initialized can be destroyed too.
GTIImportDlg::~GTIImportDlg()
{
    StopTimer();
    delete m_pTimer;
    m_pTimer = nullptr;
    delete m_pMessageTarget;
    m_pMessageTarget = nullptr;
    m_pDialogController = nullptr;
}

// The model code doubles as the mode of the whole dialog, so code that resets it to unknown must
// first check for the older interface, or the dialog would turn into the calculator one. Needs the
// record set by Initialize.
bool GTIImportDlg::IsOlderInterface() const
{
    return m_pRecord->m_nModelCode == kTIModelOlderInterface;
}

// Keeps the record's pointer, so the record must outlive the dialog. The timer is only set up
// here; it starts when a scan finds a model that has to be polled.
void GTIImportDlg::Initialize(GControlHost* pDialog, STIImport* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_pMessageTarget = new GQBXTimerMessageObj();
    m_pMessageTarget->m_pDialog = this;
    m_pTimer = new GQBXTimer();
    m_pTimer->Initialize(kPollIntervalMs, m_pMessageTarget, GMsg::kTimerFired, nullptr);
    GDialogs::OSSetStrings(m_pDialogController, IDC_TI_CATALOG_LISTS, {}, L"", -1, false);
    GDialogs::OSSetAllowsMultiSelection(m_pDialogController, IDC_TI_CATALOG_LISTS, true);
    GDialogs::OSSetDialogTitle(m_pDialogController,
                               Text(IsOlderInterface() ? L"IDSX_FILEIMPORTBENCHLINK" : L"IDSX_FILEIMPORTTI"));

    m_vPortClasses.clear();
    m_vPortNames = GTIImport::GetPortNames(IsOlderInterface(), &m_vPortClasses);
    // Gives every port name a class, so one index serves both vectors. A port without a reported
    // class counts as serial.
    m_vPortClasses.resize(m_vPortNames.size(), kTIPortClassSerial);
    const auto it = std::find(m_vPortNames.begin(), m_vPortNames.end(), m_pRecord->m_sPortName);
    // Falls back to the first port when the remembered one is gone: with ports A, B and C, a
    // record naming C selects 2 and a record naming D selects 0, and the record's name becomes A.
    const int32_t nSelect = it == m_vPortNames.end() ? 0 : static_cast<int32_t>(it - m_vPortNames.begin());
    GDialogs::OSSetStrings(m_pDialogController, IDC_TI_IMPORT_PORT, m_vPortNames, L"", nSelect, false);
    if (!m_vPortNames.empty())
        m_pRecord->m_sPortName = m_vPortNames[static_cast<size_t>(nSelect)];
    if (IsOlderInterface())
        m_pRecord->m_nDeviceKind =
            !m_vPortClasses.empty() && m_vPortClasses[static_cast<size_t>(nSelect)] != kTIPortClassSerial
                ? kCalculatorLinkOlderInterfaceUSB
                : kCalculatorLinkGreySerialToo;

    // Reads the port control's text, so it has to follow the filling of the port list above.
    SetPortAndCable();
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_TI_IMPORT_SAVED_EXPERIMENTS,
                               m_pRecord->m_bIncludeSavedExperiments);
    SetDialogStrings();
    // A model known from before is scanned for at once. The older interface, or an unknown model,
    // waits for the user to press the scan button, with OK disabled because nothing is listed yet.
    if (m_pRecord->m_nModelCode != kTIModelUnknown && !IsOlderInterface())
        OnTIImportRefresh();
    else
    {
        GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
        SetStatus(IsOlderInterface() ? L"IDSX_PRESS_SCAN_BENCHLINK" : L"IDSX_PRESS_SCAN");
    }
}

// Shows the cable choice that goes with the selected port. It changes controls only;
// GetPortAndCable is the way back into the record.
void GTIImportDlg::SetPortAndCable()
{
    if (IsOlderInterface())
    {
        GDialogs::OSShowControl(m_pDialogController, IDC_TI_IMPORT_BLACK_LINK, false);
        GDialogs::OSShowControl(m_pDialogController, IDC_TI_IMPORT_GREY, false);
        return;
    }
    cppstring sPort;
    GDialogs::OSGetControlText(m_pDialogController, IDC_TI_IMPORT_PORT, &sPort);
    // The two USB entries imply their own link, so the black and grey buttons apply to the other
    // ports alone. The ports are recognised by their displayed text, which must match these
    // resource strings exactly.
    const bool bCable = sPort != Text(L"IDSX_TI_GRAPH_LINK_USB_PORT_NAME") && sPort != Text(L"IDSX_USB_DIRECT");
    GDialogs::OSEnableControl(m_pDialogController, IDC_TI_IMPORT_BLACK_LINK, bCable);
    GDialogs::OSEnableControl(m_pDialogController, IDC_TI_IMPORT_GREY, bCable);
    // Any kind other than black shows as grey. After a change from direct USB to a serial port
    // grey is thus already set, and GetPortAndCable finds a definite choice.
    const bool bBlack = m_pRecord->m_nDeviceKind == kCalculatorLinkBlack;
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_TI_IMPORT_GREY, !bBlack);
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_TI_IMPORT_BLACK_LINK, bBlack);
}

// Brings the model line, the scan button's caption and the saved-experiments box in line with the
// record's model code. Call it after anything that changes that code, as the scan and ForgetSource
// may.
void GTIImportDlg::SetDialogStrings()
{
    cppstring sName;
    if (IsOlderInterface())
    {
        GDialogs::OSShowControl(m_pDialogController, IDC_TI_IMPORT_MODEL, false);
        GDialogs::OSSetControlText(m_pDialogController, IDC_TI_IMPORT_REFRESH, Text(L"IDSX_REFRESH_CATALOG"));
        GDialogs::OSEnableControl(m_pDialogController, IDC_TI_IMPORT_SAVED_EXPERIMENTS, true);
    }
    else
    {
        GDialogs::OSEnableControl(m_pDialogController, IDC_TI_IMPORT_SAVED_EXPERIMENTS, false);
        if (m_pRecord->m_nModelCode != kTIModelUnknown)
        {
            // The live source is asked first. Without a source, or without an answer, the name
            // stays empty and is taken from the model code instead.
            ToSource(GMsg::kTIGetCalculatorName, &sName);
            if (sName.empty())
                sName = GTICalculatorSource::GetCalculatorName(m_pRecord->m_nModelCode);
            GDialogs::OSSetControlText(m_pDialogController, IDC_TI_IMPORT_REFRESH, Text(L"IDSX_REFRESH_CATALOG"));
            // Among the calculator models this is the one whose saved experiments can be asked
            // for, so the box disabled above is enabled again.
            if (m_pRecord->m_nModelCode == kTIModelCBL2)
                GDialogs::OSEnableControl(m_pDialogController, IDC_TI_IMPORT_SAVED_EXPERIMENTS, true);
        }
        else
        {
            sName = Text(L"IDSX_UNKNOWN");
            GDialogs::OSSetControlText(m_pDialogController, IDC_TI_IMPORT_REFRESH,
                                       Text(L"IDSX_SCAN_FOR_CALCULATOR"));
        }
    }
    GDialogs::OSSetControlText(m_pDialogController, IDC_TI_IMPORT_MODEL, Text(L"IDSX_MODEL") + L":   " + sName);
    GDialogs::OSUpdate(m_pDialogController, IDC_TI_IMPORT_REFRESH);
}

// Derives port type and device kind from the selected port, and from the cable buttons where these
// apply. Scanning and OK both start here, so the record matches the controls at that moment.
void GTIImportDlg::GetPortAndCable()
{
    cppstring sPort;
    GDialogs::OSGetControlText(m_pDialogController, IDC_TI_IMPORT_PORT, &sPort);
    m_pRecord->m_sPortName = sPort;
    // Serial is the default for every path below; the direct USB branch is the one that replaces
    // it.
    m_pRecord->m_ePortType = kPortTypeSerial;
    if (IsOlderInterface())
    {
        int32_t nIndex = -1;
        GDialogs::OSGetSelection(m_pDialogController, IDC_TI_IMPORT_PORT, &nIndex, false);
        // With nothing selected the index stays -1 and the range check makes the link serial.
        const bool bUSB = nIndex >= 0 && static_cast<size_t>(nIndex) < m_vPortClasses.size() &&
                          m_vPortClasses[static_cast<size_t>(nIndex)] != kTIPortClassSerial;
        m_pRecord->m_nDeviceKind = bUSB ? kCalculatorLinkOlderInterfaceUSB : kCalculatorLinkGreySerialToo;
        return;
    }
    if (sPort == Text(L"IDSX_USB_DIRECT"))
    {
        m_pRecord->m_ePortType = kPortTypeUSB;
        m_pRecord->m_nDeviceKind = kCalculatorLinkDirectUSB;
        return;
    }
    if (sPort == Text(L"IDSX_TI_GRAPH_LINK_USB_PORT_NAME"))
    {
        GApplicationBrain* pBrain = GetAppBrain();
        // A missing brain or missing preferences count as platform zero, which gives the grey
        // serial kind.
        const bool bPlatform = pBrain != nullptr && pBrain->m_pPreferences != nullptr &&
                               pBrain->m_pPreferences->m_nPlatform != 0;
        m_pRecord->m_nDeviceKind = bPlatform ? kCalculatorLinkUSBCable : kCalculatorLinkGreySerialToo;
        return;
    }
    // If neither button is set, the record keeps the device kind it had.
    bool bGrey = false;
    bool bBlack = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_TI_IMPORT_GREY, &bGrey);
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_TI_IMPORT_BLACK_LINK, &bBlack);
    if (bGrey)
        m_pRecord->m_nDeviceKind = kCalculatorLinkGreySerial;
    else if (bBlack)
        m_pRecord->m_nDeviceKind = kCalculatorLinkBlack;
}

void GTIImportDlg::SetStatus(const wchar_t* pKey)
{
    GDialogs::OSSetControlText(m_pDialogController, IDC_TI_IMPORT_STATUS, Text(pKey));
}

void GTIImportDlg::FillCatalog()
{
    GDialogs::OSSetStrings(m_pDialogController, IDC_TI_CATALOG_LISTS, WideRows(m_Display.m_vRows), L"", -1, false);
}

// Scans with the current controls, then either starts polling or fetches the catalogue. The old
// rows are cleared first, so a failed scan leaves an empty list rather than names from an earlier
// device.
void GTIImportDlg::OnTIImportRefresh()
{
    GStWaitCursor wait;
    GetPortAndCable();
    m_Display = STIDisplayList();
    FillCatalog();
    SetStatus(IsOlderInterface() ? L"IDSX_SCANNING_FOR_BENCHLINK" : L"IDSX_SCANNING_FOR_CALCULATOR");
    bool bFound = false;
    // For direct USB the presence of a device is checked first, and without one the scan is
    // skipped and reported as not found.
    if (m_pRecord->m_ePortType == kPortTypeUSB && m_pRecord->m_nDeviceKind == kCalculatorLinkDirectUSB &&
        !GTICARSSource::DirectUSBDevicesAvailable())
        bFound = false;
    else
        bFound = GTIImport::ScanForCalculator(m_pRecord);
    if (!bFound)
        SetStatus(IsOlderInterface()                                    ? L"IDSX_TI_COULD_NOT_FIND_BENCHLINK"
                  : m_pRecord->m_nDeviceKind == kCalculatorLinkDirectUSB ? L"IDSX_TI_COULD_NOT_FIND_CARS_CALCULATOR"
                                                                   : L"IDSX_TI_COULD_NOT_FIND_CALCULATOR");
    // Follows the scan because the scan is handed the record, and the model line and caption must
    // show the model code it ends with.
    SetDialogStrings();
    if (bFound)
    {
        // These two models are not asked for a catalogue. The list stays empty until OnTimerFired
        // sees that lists have arrived.
        if (m_pRecord->m_nModelCode == kTIModel82 || m_pRecord->m_nModelCode == kTIModel85)
        {
            SetStatus(L"IDSX_WAITING_FOR_XMIT");
            m_bPolling = true;
            m_pTimer->OSStartTimer();
        }
        else
        {
            SetStatus(L"IDSX_REFRESHING_CATALOG");
            bool bBox = false;
            GDialogs::OSGetButtonValue(m_pDialogController, IDC_TI_IMPORT_SAVED_EXPERIMENTS, &bBox);
            // The box may still be checked from an earlier device, so it counts only for the two
            // models that have saved experiments.
            const bool bSaved =
                bBox && (m_pRecord->m_nModelCode == kTIModelCBL2 || m_pRecord->m_nModelCode == kTIModelOlderInterface);
            STIUserCatalog names;
            if (GTIImport::GetCatalog(&names, bSaved))
            {
                m_Display = GTIImport::MassageStrings(names.m_vListNames, names.m_vDataTableNames,
                                                      names.m_vSavedExperimentNames);
                FillCatalog();
                SetStatus(L"IDSX_READY_TO_IMPORT");
            }
            else
            {
                SetStatus(L"IDSX_TI_ERROR_UPDATING_CATALOG");
                // After a failed fetch the model is no longer taken as known. The older interface
                // keeps its code, since that code is what selects its mode.
                if (!IsOlderInterface())
                    m_pRecord->m_nModelCode = kTIModelUnknown;
            }
        }
    }
    // The list was just emptied or refilled without a selection, so OK waits until a click selects
    // something.
    GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
}

// Drops the source and everything shown from it. The timer stops first so that no tick polls a
// source being deleted, and the record's copy of the ID is cleared along with it.
void GTIImportDlg::ForgetSource()
{
    StopTimer();
    GTIImport::DeleteCalculatorSource();
    m_pRecord->m_nCalculatorSource = 0;
    m_Display = STIDisplayList();
    FillCatalog();
    if (!IsOlderInterface())
        m_pRecord->m_nModelCode = kTIModelUnknown;
    GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
}

// SetDialogStrings comes after ForgetSource so that the model line reads unknown and the button
// offers a scan. The older interface has no such step in between and is scanned for at once.
void GTIImportDlg::OnSelchangeTIImportPort()
{
    SetPortAndCable();
    ForgetSource();
    SetDialogStrings();
    if (IsOlderInterface())
        OnTIImportRefresh();
}

// Without a source there is nothing to forget. The new button state is picked up by
// GetPortAndCable at the next scan or OK.
void GTIImportDlg::OnCableChange()
{
    if (GTIImport::gTICalculatorID == 0)
        return;
    ForgetSource();
    SetDialogStrings();
}

void GTIImportDlg::OnTimerFired()
{
    // A tick that still arrives after StopTimer ends here.
    if (!m_bPolling)
        return;
    STIXmitPoll poll;
    // Three outcomes: -1 means the source is lost, 0 with bytes means lists have arrived, and
    // anything else means wait for the next tick. The byte count matters because ToSource also
    // answers 0 when there is no source.
    const int64_t nAnswer = ToSource(GMsg::kTIPollSentLists, &poll);
    if (nAnswer == -1)
    {
        // The calculator went; later ticks find no source and change nothing.
        GTIImport::DeleteCalculatorSource();
        m_pRecord->m_nModelCode = kTIModelUnknown;
        m_pRecord->m_nCalculatorSource = 0;
        return;
    }
    if (nAnswer == 0 && poll.m_nBytes > 0)
    {
        // Sent lists come without data tables or experiments, so the display has at most one
        // section.
        m_Display = GTIImport::MassageStrings(poll.m_vNames, {}, {});
        FillCatalog();
        SetStatus(L"IDSX_READY_TO_IMPORT");
        StopTimer();
    }
}

// Counts the separator along with the names: 3 lists take 4 rows, while no lists take none, not
// even a separator.
size_t GTIImportDlg::ListSectionRows() const
{
    return m_Display.m_nLists + (m_Display.m_nLists > 0 ? 1 : 0);
}

// This section follows the lists directly. With 3 lists and 2 tables its separator is row 4, its
// names are rows 5 and 6, and the count is 3.
size_t GTIImportDlg::DataTableSectionRows() const
{
    return m_Display.m_nDataTables + (m_Display.m_nDataTables > 0 ? 1 : 0);
}

// The last section. In that same example its separator would be row 7, the sum of the two counts
// before it.
size_t GTIImportDlg::SavedExperimentSectionRows() const
{
    return m_Display.m_nSavedExperiments + (m_Display.m_nSavedExperiments > 0 ? 1 : 0);
}

// Selects the whole section unless all its names are already selected, in which case it clears
// them. For nFirst 4 and nRows 3 it looks at rows 5 and 6: one selected of two selects both, and a
// second call clears both.
void GTIImportDlg::ToggleSection(size_t nFirst, size_t nRows)
{
    // The separator row itself never stays selected; its section flips between all and none.
    GDialogs::OSSetSelected(m_pDialogController, IDC_TI_CATALOG_LISTS, static_cast<int32_t>(nFirst), false);
    bool bAll = true;
    for (size_t n = nFirst + 1; n < nFirst + nRows; ++n)
    {
        bool bSelected = false;
        GDialogs::OSIsSelected(m_pDialogController, IDC_TI_CATALOG_LISTS, static_cast<int32_t>(n), &bSelected);
        bAll = bAll && bSelected;
    }
    for (size_t n = nFirst + 1; n < nFirst + nRows; ++n)
        GDialogs::OSSetSelected(m_pDialogController, IDC_TI_CATALOG_LISTS, static_cast<int32_t>(n), !bAll);
}

void GTIImportDlg::OnSelchangeTICatalogLists()
{
    int32_t nReported = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_TI_CATALOG_LISTS, &nReported, false);
    OnSelchangeTICatalogLists(nReported);
}

// Takes -1 when no row was newly selected, as after a deselection; then no section is toggled but
// the OK button is still updated.
void GTIImportDlg::OnSelchangeTICatalogLists(int32_t nReported)
{
    const size_t nListRows = ListSectionRows();
    const size_t nTableRows = DataTableSectionRows();
    if (nReported >= 0)
    {
        const auto nRow = static_cast<size_t>(nReported);
        // The count check matters because an empty section has no separator: without lists,
        // nListRows is 0 and row 0 belongs to the data tables.
        if (m_Display.m_nLists > 0 && nRow == 0)
            ToggleSection(0, nListRows);
        else if (m_Display.m_nDataTables > 0 && nRow == nListRows)
            ToggleSection(nListRows, nTableRows);
        else if (m_Display.m_nSavedExperiments > 0 && nRow == nListRows + nTableRows)
            ToggleSection(nListRows + nTableRows, SavedExperimentSectionRows());
    }
    // Counted after the toggle, since clicking a separator may have cleared the last selected
    // names.
    int32_t nCount = 0;
    GDialogs::OSGetSelectedCount(m_pDialogController, IDC_TI_CATALOG_LISTS, &nCount);
    GDialogs::OSEnableControl(m_pDialogController, IDOK, nCount > 0);
}

// Turns the selected rows back into item names by their position in the three sections. The result
// is false only when the user declines the warning about lists.
bool GTIImportDlg::OnOK()
{
    GetPortAndCable();
    // Cleared first so that a second OK after a declined warning does not add the names twice.
    m_pRecord->m_vListNames.clear();
    m_pRecord->m_vDataTableNames.clear();
    m_pRecord->m_vSavedExperimentNames.clear();
    std::vector<int32_t> vRows;
    GDialogs::OSGetMultiListSelection(m_pDialogController, IDC_TI_CATALOG_LISTS, &vRows);
    const size_t nA = ListSectionRows();
    const size_t nD = DataTableSectionRows();
    const size_t nS = SavedExperimentSectionRows();
    const auto IsSeparator = [&](size_t nRow)
    {
        return (m_Display.m_nLists > 0 && nRow == 0) || (m_Display.m_nDataTables > 0 && nRow == nA) ||
               (m_Display.m_nSavedExperiments > 0 && nRow == nA + nD);
    };
    size_t nListsChosen = 0;
    for (const int32_t nReported : vRows)
    {
        if (nReported < 0 || static_cast<size_t>(nReported) >= m_Display.m_vRows.size())
            continue;
        const auto nRow = static_cast<size_t>(nReported);
        // A separator row names no item: choosing it with other rows must not import a bogus one.
        if (IsSeparator(nRow))
            continue;
        const std::string& sText = m_Display.m_vRows[nRow];
        // Separators are already skipped, so comparing with the running section ends is enough.
        // With nA 4 and nD 3, row 2 is a list, row 5 a data table and row 8 a saved experiment.
        if (nRow < nA)
        {
            // The rows show names without their common root, so it is put back here; each section
            // has its own.
            m_pRecord->m_vListNames.push_back(m_Display.m_sListRoot + sText);
            ++nListsChosen;
        }
        else if (nRow < nA + nD)
            m_pRecord->m_vDataTableNames.push_back(m_Display.m_sDataTableRoot + sText);
        else if (nRow < nA + nD + nS)
            m_pRecord->m_vSavedExperimentNames.push_back(m_Display.m_sSavedExperimentRoot + sText);
    }
    m_pRecord->m_nCalculatorSource = GTIImport::gTICalculatorID;
    bool bBox = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_TI_IMPORT_SAVED_EXPERIMENTS, &bBox);
    m_pRecord->m_bIncludeSavedExperiments = bBox;
    // Asks only if a saved experiment is chosen while some list is left out: with 6 lists shown,
    // choosing 4 asks and choosing all 6 does not. Without any lists there is nothing to warn
    // about.
    if (!m_pRecord->m_vSavedExperimentNames.empty() && nListsChosen < m_Display.m_nLists)
        return GUtils::YesNo(Text(L"IDSX_DESTROY_LISTS_WARNING"));
    StopTimer();
    return true;
}

void GTIImportDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(
        static_cast<EHelpPage>(IsOlderInterface() ? kHelpPageOlderInterface : kHelpPageCalculator));
}

// Clears the flag as well as stopping the timer, because OnTimerFired goes by the flag.
void GTIImportDlg::StopTimer()
{
    m_bPolling = false;
    if (m_pTimer != nullptr)
        m_pTimer->OSStopTimer();
}

GTIImportDlgHost::GTIImportDlgHost(GControlHost* pWindow, STIImport* pRecord)
{
    m_Dialog.Initialize(pWindow, pRecord);
    // Taken after Initialize, which may already have scanned and filled the catalogue, so the
    // first click is compared with the real starting state.
    m_vSelection = CatalogSelection();
}

std::vector<int32_t> GTIImportDlgHost::CatalogSelection() const
{
    std::vector<int32_t> vRows;
    GDialogs::OSGetMultiListSelection(m_Dialog.m_pDialogController, IDC_TI_CATALOG_LISTS, &vRows);
    return vRows;
}

void GTIImportDlgHost::OnControlAction(const std::string& sOutlet)
{
    const auto Is = [&sOutlet](GControlID nID)
    { return std::strcmp(sOutlet.c_str(), OutletNameForControlID(nID)) == 0; };
    if (Is(IDC_TI_IMPORT_REFRESH))
        m_Dialog.OnTIImportRefresh();
    else if (Is(IDC_TI_IMPORT_PORT))
        m_Dialog.OnSelchangeTIImportPort();
    else if (Is(IDC_TI_IMPORT_BLACK_LINK))
        m_Dialog.OnTIImportBlackLink();
    else if (Is(IDC_TI_IMPORT_GREY))
        m_Dialog.OnTIImportGrey();
    else if (Is(IDC_TI_CATALOG_LISTS))
    {
        // The clicked row is the first one selected now that was not selected before: from 1 and 2
        // to 1, 2 and 5 gives 5, and a pure deselection gives -1. This works for repeated clicks
        // on a separator because ToggleSection deselects it each time, so the next click joins it
        // anew.
        int32_t nJoined = -1;
        for (const int32_t nRow : CatalogSelection())
            if (std::find(m_vSelection.begin(), m_vSelection.end(), nRow) == m_vSelection.end())
            {
                nJoined = nRow;
                break;
            }
        m_Dialog.OnSelchangeTICatalogLists(nJoined);
    }
    // Whatever the reaction left selected is what the next click is told against.
    m_vSelection = CatalogSelection();
}
