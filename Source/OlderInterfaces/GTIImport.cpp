/*
 * Copies lists, data tables and saved experiments from a calculator into a new data set.
 * ScanForCalculator has the source server create a calculator source, GetCatalog asks that source
 * for its names, and MassageStrings turns names into rows for display. OnFileImportTIImport runs
 * the whole import: dialog, preferences, one message to the source for each chosen item, then the
 * notices that refresh the document. These steps share a single source through gTICalculatorID, so
 * it has to stay set until the last item is fetched, after which DeleteCalculatorSource clears it.
 */
#include "OlderInterfaces/GTIImport.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "App/Services/GProgressMonitor.h"
#include "App/Services/SDataBrowserState.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GStdObject.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Transports/GSerialDevice.h"

#include <algorithm>
#include <memory>

// 0 stands for no source. An ID is kept instead of a pointer, and CalculatorSource() looks the
// object up again on each call.
int64_t GTIImport::gTICalculatorID = 0;

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Wide(const std::string& s)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(s);
}

bool StartsWithL(const std::string& s, bool bLowerToo)
{
    return !s.empty() && (s[0] == 'L' || (bLowerToo && s[0] == 'l'));
}

// "L" with a subscript 3 is the bytes 4C E2 82 83, and 0x83 - 0x80 gives 3; a plain "L12" gives
// 12. The name must not be empty, because substr(1) would throw; callers make sure of that with
// StartsWithL.
int64_t LNumber(const std::string& s)
{
    // "L" followed by a UTF-8 subscript digit (E2 82 8x).
    if (s.size() >= 4 && static_cast<uint8_t>(s[1]) == 0xE2 && static_cast<uint8_t>(s[2]) == 0x82)
        return static_cast<uint8_t>(s[3]) - 0x80;
    return GTextUtils::StringToLong(s.substr(1));
}

// "L"/"l" names in list order first, then the rest by bytes.
void AppendSorted(std::vector<std::string> vNames, std::vector<std::string>* pRows)
{
    std::vector<std::string> vL;
    std::vector<std::string> vOthers;
    for (const std::string& s : vNames)
        (StartsWithL(s, true) ? vL : vOthers).push_back(s);
    // Upper-case "L" names come first by number, then lower-case ones by bytes: "l1", "L10", "L2"
    // become "L2", "L10", "l1". The stable sort keeps names with equal numbers in the order they
    // were given.
    std::stable_sort(vL.begin(), vL.end(), ListNameComparator);
    std::sort(vOthers.begin(), vOthers.end());
    pRows->insert(pRows->end(), vL.begin(), vL.end());
    pRows->insert(pRows->end(), vOthers.begin(), vOthers.end());
}

// Null also when the ID belongs to an object that is not a calculator source.
GTICalculatorSource* CalculatorSource()
{
    return dynamic_cast<GTICalculatorSource*>(GStdObject::GetStdObjectPtr(static_cast<uint64_t>(GTIImport::gTICalculatorID)));
}

// Without a source the answer is 0, which GetCatalog would take for a successful update, so it
// looks for the source before it sends anything.
int64_t ToSource(GMsg::EMessage eMessage, void* pData)
{
    if (GTIImport::gTICalculatorID == 0)
        return 0;
    return GMessenger::DispatchMessage(static_cast<uint64_t>(GTIImport::gTICalculatorID), eMessage, pData);
}

GColumn* AddColumn(GDataSet* pSet, const cppstring& sName, const std::vector<double>& vValues, const cppstring& sUnits)
{
    GColumn* pColumn = pSet->AddNewColumn(sName);
    if (pColumn == nullptr)
        return nullptr;
    // Emptied first, so the values start at the top of the column whatever it was created with.
    GMessenger::DispatchMessage(pColumn->GetID(), GMsg::kClearColumn, nullptr);
    for (const double f : vValues)
        pColumn->AddValueCell(f);
    pColumn->SetUnits(sUnits);
    return pColumn;
}
} // namespace

// Orders upper-case "L" names by number and ahead of all others, so "L2" precedes "L10", which a
// byte comparison would reverse. Two "L" names with the same number compare as equal, as a sort
// requires.
bool ListNameComparator(const std::string& a, const std::string& b)
{
    if (StartsWithL(b, false))
    {
        if (!StartsWithL(a, false))
            return false;
        return LNumber(a) < LNumber(b);
    }
    if (StartsWithL(a, false))
        return true;
    return a < b;
}

// Does nothing when no source is set, so it can be called again at any point. The source server is
// asked to do the deleting, and the ID is cleared afterwards so that later calls do not address an
// object that is gone.
void GTIImport::DeleteCalculatorSource()
{
    if (gTICalculatorID == 0)
        return;
    uint64_t nID = static_cast<uint64_t>(gTICalculatorID);
    GMessenger::DispatchMessage(kStdObjectTypeSourceServer, GMsg::kDeleteDescendant, &nID);
    gTICalculatorID = 0;
}

// Entry i of pClasses belongs to name i only if the caller passes an empty vector, because classes
// are appended. A null pClasses is allowed when the names alone matter.
std::vector<cppstring> GTIImport::GetPortNames(bool bOlderInterface, std::vector<int32_t>* pClasses)
{
    std::vector<cppstring> vNames;
    const auto Add = [&](const cppstring& sName, int32_t nClass)
    {
        vNames.push_back(sName);
        if (pClasses != nullptr)
            pClasses->push_back(nClass);
    };
    // Serial ports with a device already connected through this manager are left out. With no
    // manager, every serial port is listed.
    ZIDIBrain* pManager = DevUZABrain(false);
    for (const cppstring& sPort : GSerialDevice::OSGetAvailablePorts(false))
        if (pManager == nullptr || !pManager->IsDeviceConnected(sPort))
            Add(sPort, kTIPortClassSerial);
    if (bOlderInterface)
    {
        for (const cppstring& sUnit : GUSBBenchlinkDevice::OSGetAvailableDevices())
            Add(sUnit, kTIPortClassUSB);
    }
    else if (const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
             pPrefs != nullptr && pPrefs->m_nPlatform != 0)
    {
        // These two are fixed entries, offered whether or not anything is plugged in.
        Add(Text(L"IDSX_TI_GRAPH_LINK_USB_PORT_NAME"), kTIPortClassUSBCable);
        Add(Text(L"IDSX_USB_DIRECT"), kTIPortClassUSB);
    }
    return vNames;
}

bool GTIImport::ScanForCalculator(STIImport* pRecord)
{
    // The previous source goes first: gTICalculatorID holds one ID, and overwriting it would leave
    // the old source with nothing to delete it by.
    DeleteCalculatorSource();
    GUtils::OSSleep(100);
    GPortRef port(pRecord->m_ePortType, pRecord->m_sPortName, pRecord->m_sPortName, 0, 0, nullptr, 0);
    // Only the older interface is named to the search. Any other model goes in as 0, and the model
    // actually found is written back to the record at the end.
    port.m_nCalculatorMachineID = pRecord->m_nModelCode == kTIModelOlderInterface ? kTIModelOlderInterface : 0;
    port.m_nCalculatorKind = pRecord->m_nDeviceKind;
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    GUtils::AssertPreamble(pServer != nullptr, "GTIImport", "ScanForCalculator", __LINE__, L"No source server");
    // Tested again because execution can continue past the assertion.
    if (pServer == nullptr)
        return false;
    // The ID is stored before the result is checked, so a source that turns out to have no device
    // can still be removed by DeleteCalculatorSource.
    gTICalculatorID = static_cast<int64_t>(pServer->FindAndCreateCalculator(&port));
    GTICalculatorSource* pSource = CalculatorSource();
    if (pSource == nullptr || pSource->GetDevice() == nullptr)
        return false;
    pRecord->m_nModelCode = pSource->GetModelCode();
    return true;
}

// The source must update its catalogue before it is asked for the names. The update has to answer
// exactly 0, while the request for names fails only on -1.
bool GTIImport::GetCatalog(STIUserCatalog* pNames, bool bIncludeSavedExperiments)
{
    GTICalculatorSource* pSource = CalculatorSource();
    if (pSource == nullptr)
        return false;
    GUtils::OSSleep(50);
    if (ToSource(GMsg::kTIUpdateCatalog, &bIncludeSavedExperiments) != 0)
        return false;
    GUtils::OSSleep(50);
    if (ToSource(GMsg::kTIGetCatalogNames, pNames) == -1)
        return false;
    if (!pNames->m_vListNames.empty() || !pNames->m_vDataTableNames.empty() ||
        !pNames->m_vSavedExperimentNames.empty())
        return true;
    // An empty catalogue normally counts as failure. It is accepted from the older interface and
    // the CBL 2, provided saved experiments were not asked for.
    const uint8_t nModel = pSource->GetModelCode();
    return !bIncludeSavedExperiments && (nModel == kTIModelOlderInterface || nModel == kTIModelCBL2);
}

// The names are taken by value because RemoveSameRoot shortens them in place, and the caller still
// needs them whole to request the items.
STIDisplayList GTIImport::MassageStrings(std::vector<std::string> vLists, std::vector<std::string> vDataTables,
                                         std::vector<std::string> vSavedExperiments)
{
    STIDisplayList display;
    // The counts cover names, not rows, since each group that has names also gets a separator row.
    // Two lists and one data table give counts of 2, 1 and 0 but five rows.
    display.m_nLists = vLists.size();
    display.m_nDataTables = vDataTables.size();
    display.m_nSavedExperiments = vSavedExperiments.size();
    if (vLists.empty() && vDataTables.empty() && vSavedExperiments.empty())
        return display;
    display.m_sListRoot = GTextUtils::RemoveSameRoot(vLists);
    display.m_sDataTableRoot = GTextUtils::RemoveSameRoot(vDataTables);
    display.m_sSavedExperimentRoot = GTextUtils::RemoveSameRoot(vSavedExperiments);
    std::vector<std::string>& rows = display.m_vRows;
    if (!vLists.empty())
    {
        rows.push_back(QBXResourceStrings::GetNarrowStringByKey(L"IDSX_TI_LIST_SEPARATOR"));
        const std::string sTime = QBXResourceStrings::GetNarrowStringByKey(L"IDSX_CBLBENCHLINK_TIME");
        std::vector<std::string> vRest;
        // The time list goes straight into the rows, which puts it above the sorted lists.
        for (const std::string& s : vLists)
            (s == sTime ? rows : vRest).push_back(s);
        AppendSorted(vRest, &rows);
    }
    if (!vDataTables.empty())
    {
        rows.push_back(QBXResourceStrings::GetNarrowStringByKey(L"IDSX_TI_CBLDATA_SEPARATOR"));
        AppendSorted(vDataTables, &rows);
    }
    if (!vSavedExperiments.empty())
    {
        rows.push_back(QBXResourceStrings::GetNarrowStringByKey(L"IDSX_TI_ARCHIVE_SEPARATOR"));
        std::sort(vSavedExperiments.begin(), vSavedExperiments.end());
        rows.insert(rows.end(), vSavedExperiments.begin(), vSavedExperiments.end());
    }
    return display;
}

// Returns -1 when there are no preferences, data world or ports, when the dialog is cancelled, or
// when the data set cannot be made. A fetch that fails midway still returns 0: the columns already
// added stay, and a message names the item that failed.
int64_t GTIImport::OnFileImportTIImport(bool bThroughOlderInterface)
{
    GApplicationServices& app = GApplicationServices::Get();
    GPreferences* pPrefs = app.GetPreferences();
    if (pPrefs == nullptr || app.GetDataWorld() == nullptr)
        return -1;
    STIImport record;
    if (bThroughOlderInterface)
    {
        record.m_nModelCode = kTIModelOlderInterface;
        record.m_sPortName = pPrefs->m_sBenchlinkPortName;
        record.m_nDeviceKind = static_cast<int32_t>(pPrefs->m_nBenchlinkLinkType);
        record.m_bIncludeSavedExperiments = pPrefs->m_bBenchlinkScanForExperiments;
    }
    else
    {
        record.m_nModelCode = static_cast<uint8_t>(pPrefs->m_cTIModel);
        record.m_sPortName = pPrefs->m_sTIPortName;
        record.m_nDeviceKind = static_cast<int32_t>(pPrefs->m_nTILinkType);
        record.m_bIncludeSavedExperiments = pPrefs->m_bTIScanForExperiments;
    }
    if (GetPortNames(bThroughOlderInterface, nullptr).empty())
    {
        GUtils::MessageBox(Text(L"IDSX_NO_PORTS_FOUND"));
        return -1;
    }
    if (!GDialogs::OSTIImport(&record))
    {
        // The dialog may have left a source behind even though it was cancelled.
        DeleteCalculatorSource();
        return -1;
    }
    // Takes over the source the dialog hands back; 0 leaves the present one in place.
    if (record.m_nCalculatorSource != 0)
        gTICalculatorID = record.m_nCalculatorSource;

    GStWaitCursor wait;
    // Choices are saved only after the dialog is accepted, so cancelling changes no preference.
    // The older interface has its own set and leaves the stored calculator model alone.
    if (bThroughOlderInterface)
    {
        pPrefs->m_sBenchlinkPortName = record.m_sPortName;
        pPrefs->m_nBenchlinkLinkType = static_cast<uint32_t>(record.m_nDeviceKind);
        pPrefs->m_bBenchlinkScanForExperiments = record.m_bIncludeSavedExperiments;
    }
    else
    {
        pPrefs->m_sTIPortName = record.m_sPortName;
        pPrefs->m_nTILinkType = static_cast<uint32_t>(record.m_nDeviceKind);
        pPrefs->m_bTIScanForExperiments = record.m_bIncludeSavedExperiments;
        pPrefs->m_cTIModel = static_cast<char>(record.m_nModelCode);
    }
    pPrefs->WriteApplicationPrefs();

    // The browser's state is read before the document changes, because updating the browser
    // further down would lose what has to be restored.
    SDataBrowserState browserState;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &browserState);
    // Undo is recorded ahead of the first change, which is the removal of empty data sets just
    // below.
    app.RecordComboUndo(Text(bThroughOlderInterface ? L"IDSX_FILEIMPORTBENCHLINK" : L"IDSX_FILEIMPORTTI"),
                        true, true);
    GDataWorld* pWorld = app.GetDataWorld();
    pWorld->DeleteEmptyAutoCreatedDataSets();

    cppstring sSetName;
    if (gTICalculatorID != 0)
        ToSource(GMsg::kTIGetCalculatorName, &sSetName);
    // A source that gives no name, or no source at all, falls back to the name for the model.
    if (sSetName.empty())
        sSetName = GTICalculatorSource::GetCalculatorName(record.m_nModelCode);
    GDataSet* pSet = pWorld->AddNewDataSet(sSetName);
    int64_t nAnswer = -1;
    if (pSet != nullptr)
    {
        nAnswer = 0;
        auto pProgress = std::make_unique<GProgressMonitor>(false);
        pProgress->m_sStatusText = Text(L"IDSX_TI_PROGRESS_MAINTEXT");
        pProgress->m_sInformationText = Text(L"IDSX_TI_PREPARING_DATA_SET");
        pProgress->m_nMaxValue = 100;
        pProgress->SetMonitorProgress(1);
        pProgress->ShowMonitor();
        const auto Step = [&pProgress](const wchar_t* pKey, uint32_t nProgress)
        {
            pProgress->m_sInformationText = Text(pKey);
            pProgress->SetMonitorProgress(nProgress);
            pProgress->OSUpdateMonitor();
        };

        cppstring sSource = Text(L"IDSX_PORT_AND_NAME");
        sSource = GTextUtils::StringReplace(sSource, Text(L"IDSX_PORT_AND_NAME_SUB1"), record.m_sPortName);
        sSource = GTextUtils::StringReplace(sSource, Text(L"IDSX_PORT_AND_NAME_SUB2"), sSetName);
        pSet->m_sSourceName = sSource;

        std::vector<std::string> vLists = record.m_vListNames;
        // The lists lose their shared beginning here, and it is put back for each request. With
        // the root "AB", list "ABC" is fetched by its full name and its column is called "C".
        const std::string sRoot = GTextUtils::RemoveSameRoot(vLists);
        const size_t nTotal = record.m_vListNames.size() + record.m_vDataTableNames.size() +
                              record.m_vSavedExperimentNames.size();
        // Whole-number division: three lists give a step of 33 and progress of 2, 35 and 68. The
        // zero test avoids dividing by nothing, and with more than 100 items the step is 0 and the
        // bar stands still.
        const uint32_t nStep = nTotal == 0 ? 0 : static_cast<uint32_t>(100 / nTotal);
        uint32_t p = 2;
        cppstring sFailed;
        bool bFailed = false;
        const cppstring sUnits = Text(L"IDSX_DEFAULT_UNITS");
        for (const std::string& sName : vLists)
        {
            Step(L"IDSX_TI_IMPORTING_LIST", p);
            STIVar_LIST list;
            list.m_sName = sRoot + sName;
            // The first failure ends the import, since both loops below test bFailed before they
            // start.
            if (ToSource(GMsg::kTIGetList, &list) == -1)
            {
                bFailed = true;
                sFailed = Wide(sName);
                break;
            }
            AddColumn(pSet, Wide(sName), list.m_vValues, sUnits);
            p += nStep;
        }
        for (size_t i = 0; !bFailed && i < record.m_vDataTableNames.size(); ++i)
        {
            Step(L"IDSX_TI_IMPORTING_CBLDATA", p);
            STIVar_CBLDATA table;
            table.m_sName = record.m_vDataTableNames[i];
            if (ToSource(GMsg::kTIGetDataTable, &table) == -1)
            {
                bFailed = true;
                sFailed = Wide(table.m_sName);
                break;
            }
            // A table may carry fewer names or titles than columns, and the missing ones become
            // empty text. The title is passed as the column's units.
            for (size_t c = 0; c < table.m_vColumns.size(); ++c)
                AddColumn(pSet, Wide(c < table.m_vColumnNames.size() ? table.m_vColumnNames[c] : std::string()),
                          table.m_vColumns[c],
                          Wide(c < table.m_vColumnTitles.size() ? table.m_vColumnTitles[c] : std::string()));
            p += nStep;
        }
        for (size_t i = 0; !bFailed && i < record.m_vSavedExperimentNames.size(); ++i)
        {
            Step(L"IDSX_TI_IMPORTING_ARCHIVE", p);
            STIVar_SAVEDEXP experiment;
            experiment.m_sName = record.m_vSavedExperimentNames[i];
            if (ToSource(GMsg::kTIGetSavedExperiment, &experiment) == -1)
            {
                bFailed = true;
                sFailed = Wide(experiment.m_sName);
                break;
            }
            // One experiment can add several columns, one for each list it holds.
            for (const STIVar_LIST& list : experiment.m_vLists)
                AddColumn(pSet, Wide(list.m_sName), list.m_vValues, sUnits);
            p += 2 * nStep;
        }

        // The closing steps also run after a failure, so that the columns already added are
        // announced and shown.
        Step(L"IDSX_TI_ADDING_DATA_TO_DATA_SET", 99);
        std::vector<uint64_t> vNew{pSet->GetID()};
        GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNew);
        if (const uint64_t nPageID = app.GetCurrentPageID(); nPageID != 0)
            GMessenger::DispatchMessage(nPageID, GMsg::kEnsureTable, nullptr);
        GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
        // Restored only after the update, which would otherwise rebuild the browser over the
        // restored state.
        GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &browserState);
        GMessenger::AppMessage(GMsg::kDocumentChanged, nullptr);
        // Hidden before the failure message, so that the progress window is not left up while the
        // box waits for an answer.
        pProgress->HideMonitor();
        if (bFailed)
            GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_TI_IMPORT_FAILED"),
                                                         Text(L"IDSX_TI_IMPORT_FAILED_SUB"), sFailed));
    }
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kSensorSetupChanged, nullptr);
    // Reached whether or not a data set was made, so no source outlives an accepted import.
    DeleteCalculatorSource();
    return nAnswer;
}
