// The import dialog's logic on headless controls, against a simulated calculator on the grey cable: the
// scan on opening, the catalogue's separator rows, OK's choice, and the import scripted through it.
#include "Dialogs/GTIImportDlg.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"
#include "OlderInterfaces/GTIImport.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GSimulatedTICalculator.h"
#include "Support/StDialogHost.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;

// Builds one nine-byte calculator number: a sign byte, an exponent byte where 0x80 means ten to
// the power zero, then decimal digits packed two to a byte. Real9(0x15) is therefore 1.5 and
// Real9(0x70) is 7.
Bytes Real9(uint8_t nDigits)
{
    return {0x00, 0x80, nDigits, 0, 0, 0, 0, 0, 0};
}

// Lays out a list as the calculator sends it: a two-byte element count, low byte first, followed
// by the numbers end to end. Two numbers give 2 + 18 = 20 bytes. The high count byte is fixed at
// 0, so a list must stay below 256 elements.
Bytes Z80List(const std::vector<Bytes>& vReals)
{
    Bytes v{static_cast<uint8_t>(vReals.size()), 0};
    for (const Bytes& real : vReals)
        v.insert(v.end(), real.begin(), real.end());
    return v;
}

// The controls the dialog looks up by name, each with its kind. The headless stores and the
// scripted window are both filled from this one table, so a control added to the dialog needs an
// entry here to be present in either.
const std::pair<const char*, EControlKind> kControls[] = {
    {"mTiImportRefresh", EControlKind::kPushButton},
    {"mTiCatalogLists", EControlKind::kTable},
    {"mTiImportPort", EControlKind::kPopUpButton},
    {"mTiImportBlackLink", EControlKind::kRadioButton},
    {"mTiImportGrey", EControlKind::kRadioButton},
    {"mTiImportScanForSavedExperiments", EControlKind::kCheckBox},
    {"mTiImportStatus", EControlKind::kLabel},
    {"mTiImportModel", EControlKind::kLabel},
    {"mOKButton", EControlKind::kPushButton},
};

void AddControls(GHeadlessControlStore* pStore)
{
    for (const auto& [pName, eKind] : kControls)
        pStore->Add(pName, eKind);
}

class TIImportDlgTest : public SerialSystemFixture
{
protected:
    // Builds the port from the outside in: the base fixture supplies the device tree under
    // m_sRoot, then come the USB adapter, its tty and a link from that tty's device path to the
    // pseudo-terminal on which the simulated calculator answers. Opening ttyUSB3 thus reaches
    // m_pCalculator.
    void SetUp() override
    {
        SerialSystemFixture::SetUp();
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        // Alerts are collected instead of shown, so that a test can report their text when an
        // import that should be quiet complains.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
        AddControls(&m_Store);
        const std::string sUSB = "pci0/usb1/1-3";
        AddUSBParent(sUSB, "067b", "2303");
        AddTty("ttyUSB3", sUSB + "/1-3:1.0/ttyUSB3");
        std::filesystem::create_symlink(m_Peer.SlavePath(), m_sRoot + "/dev/ttyUSB3");
        // The model code matches the one Record() gives, so a dialog opened with that record finds
        // the calculator it expects.
        m_pCalculator = std::make_unique<GSimulatedTICalculator>(131);
        m_pCalculator->AttachSerial(&m_Peer);
        // After the 0x5D byte, a list name is either an index, where 0x00 is L1, or plain letters,
        // as in DIST. These two lists are the whole catalogue the tests count on.
        m_pCalculator->AddZ80Variable({0x20, 0, 0x01, 0x5D, 0x00}, Z80List({Real9(0x15), Real9(0x25)}));
        m_pCalculator->AddZ80Variable({0x20, 0, 0x01, 0x5D, 'D', 'I', 'S', 'T'}, Z80List({Real9(0x70)}));
    }
    void TearDown() override
    {
        // The source goes first, while the calculator at the other end of its port is still
        // running. The alert handler holds this fixture's pointer and must be cleared before the
        // fixture is destroyed.
        GTIImport::DeleteCalculatorSource();
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        m_pCalculator->Stop();
        m_pCalculator.reset();
        SerialSystemFixture::TearDown();
    }
    GHeadlessControl* Control(const std::string& sName) { return m_Store.Control(sName); }
    // A click on a catalogue row as the list reports it: the row becomes the reported one and joins the
    // selection.
    static void Click(GTIImportDlg* pDialog, GHeadlessControlStore* pStore, int32_t nRow)
    {
        // Selecting a row on the headless list does not call the dialog, so the change handler is
        // called by hand afterwards. The store is a parameter because one test builds its own
        // instead of using m_Store.
        GHeadlessControl* pList = pStore->Control("mTiCatalogLists");
        pList->SelectRow(nRow);
        pDialog->OnSelchangeTICatalogLists(nRow);
    }
    // A record that already names model, port and cable, as if a calculator had been found
    // earlier. The known model is what makes Initialize scan without a press of the refresh
    // button.
    static STIImport Record()
    {
        STIImport record;
        record.m_nModelCode = 131;
        record.m_sPortName = L"ttyUSB3";
        record.m_nDeviceKind = kCalculatorLinkGreySerial;
        return record;
    }

    GPtyPeer m_Peer;
    std::unique_ptr<GSimulatedTICalculator> m_pCalculator;
    GHeadlessControlStore m_Store;
    std::vector<cppstring> m_vAlerts;
};

TEST_F(TIImportDlgTest, AKnownModelIsScannedOnOpeningAndItsCatalogueShown)
{
    STIImport record = Record();
    GTIImportDlg dialog;
    dialog.Initialize(&m_Store, &record);
    EXPECT_EQ(m_Store.WindowTitle(), QBXResourceStrings::StringValueForKey(L"IDSX_FILEIMPORTTI"));
    ASSERT_NE(GTIImport::gTICalculatorID, 0);
    EXPECT_EQ(Control("mTiImportStatus")->String(), QBXResourceStrings::StringValueForKey(L"IDSX_READY_TO_IMPORT"));
    const Names vRows = dialog.DisplayList().m_vRows;
    // Two lists make three rows, because row 0 is the separator that heads the list section.
    ASSERT_EQ(vRows.size(), 3u);
    EXPECT_EQ(vRows[1], "L1");
    EXPECT_EQ(vRows[2], "DIST");
    EXPECT_NE(Control("mTiImportGrey")->State(), 0);
    EXPECT_EQ(Control("mTiImportBlackLink")->State(), 0);
    // Nothing is selected yet, so there is nothing for OK to import.
    EXPECT_FALSE(Control("mOKButton")->m_bEnabled);
}

TEST_F(TIImportDlgTest, TheSeparatorRowSelectsItsWholeSectionThenClearsIt)
{
    STIImport record = Record();
    GTIImportDlg dialog;
    dialog.Initialize(&m_Store, &record);
    ASSERT_EQ(dialog.DisplayList().m_vRows.size(), 3u);
    GHeadlessControl* pList = Control("mTiCatalogLists");
    Click(&dialog, &m_Store, 0);
    // The click put row 0 into the selection, and the dialog replaced it with the section's rows 1
    // and 2. The separator itself does not stay selected.
    EXPECT_EQ(pList->SelectedRows(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Control("mOKButton")->m_bEnabled);
    // With both rows already selected, the same click works the other way and empties the section,
    // which disables OK again.
    Click(&dialog, &m_Store, 0);
    EXPECT_TRUE(pList->SelectedRows().empty());
    EXPECT_FALSE(Control("mOKButton")->m_bEnabled);
    // With one row chosen by hand, the separator completes the section.
    Click(&dialog, &m_Store, 2);
    // Only row 2 was selected, so the section counts as incomplete and the separator adds row 1
    // instead of clearing.
    Click(&dialog, &m_Store, 0);
    EXPECT_EQ(pList->SelectedRows(), (std::vector<int32_t>{1, 2}));
}

TEST_F(TIImportDlgTest, OKTakesTheChosenRowsWithTheirRootAndNeverASeparator)
{
    STIImport record = Record();
    GTIImportDlg dialog;
    dialog.Initialize(&m_Store, &record);
    ASSERT_EQ(dialog.DisplayList().m_vRows.size(), 3u);
    // The separator and a list row selected together, as a list control may report them.
    GHeadlessControl* pList = Control("mTiCatalogLists");
    // The rows are selected directly, without Click, so the dialog gets no chance to turn the
    // separator into its section. OnOK then sees rows 0 and 2 and has to drop row 0 itself.
    pList->SelectRow(0);
    pList->SelectRow(2);
    ASSERT_TRUE(dialog.OnOK());
    // Neither list name has a folder in front, so the name goes into the record just as the row
    // shows it.
    EXPECT_EQ(record.m_vListNames, Names{"DIST"});
    EXPECT_TRUE(record.m_vDataTableNames.empty());
    EXPECT_EQ(record.m_nCalculatorSource, GTIImport::gTICalculatorID);
    EXPECT_EQ(record.m_sPortName, L"ttyUSB3");
    EXPECT_EQ(record.m_nDeviceKind, kCalculatorLinkGreySerial);
}

TEST_F(TIImportDlgTest, ChangingTheCableDropsTheSourceAndTheCatalogue)
{
    STIImport record = Record();
    GTIImportDlg dialog;
    dialog.Initialize(&m_Store, &record);
    // The identifier is kept in a local because dropping the source resets the global to 0, and
    // the object lookup below still needs the old value.
    const int64_t nSource = GTIImport::gTICalculatorID;
    ASSERT_NE(nSource, 0);
    // Both radio buttons are set by hand before the handler runs, leaving the black cable as the
    // only one chosen.
    Control("mTiImportGrey")->SetState(0);
    Control("mTiImportBlackLink")->SetState(1);
    dialog.OnTIImportBlackLink();
    EXPECT_EQ(GTIImport::gTICalculatorID, 0);
    // A cleared global alone would not show that the source object was deleted, so it is looked up
    // by its old identifier as well.
    EXPECT_EQ(GStdObject::GetStdObjectPtr(static_cast<uint64_t>(nSource)), nullptr);
    EXPECT_EQ(record.m_nModelCode, kTIModelUnknown);
    EXPECT_TRUE(dialog.DisplayList().m_vRows.empty());
    EXPECT_EQ(Control("mTiImportRefresh")->String(), QBXResourceStrings::StringValueForKey(L"IDSX_SCAN_FOR_CALCULATOR"));
    // Copies the controls' present state into the record, which is how the new cable choice
    // reaches it.
    dialog.GetPortAndCable();
    EXPECT_EQ(record.m_nDeviceKind, kCalculatorLinkBlack);
}

TEST_F(TIImportDlgTest, TheImportRunsThroughTheDialogWithTheUserClickingItsControls)
{
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request) -> long
        {
            if (request.m_sNibName != "TIImportDlg")
                return 0;
            auto* pRecord = static_cast<STIImport*>(request.m_pRecord);
            // The store is declared before the dialog and so outlives it, which matters because
            // the dialog works on the store's controls until it is destroyed.
            GHeadlessControlStore store;
            AddControls(&store);
            GTIImportDlg dialog;
            dialog.Initialize(&store, pRecord);
            // Scan, then take the whole list section through its separator.
            dialog.OnTIImportRefresh();
            Click(&dialog, &store, 0);
            // A result of 1 accepts the dialog and lets the import go on, while 0 counts as a
            // cancel.
            return dialog.OnOK() ? 1 : 0;
        });
    Prefs()->m_sTIPortName = L"ttyUSB3";
    Prefs()->m_nTILinkType = kCalculatorLinkGreySerial;
    Prefs()->m_cTIModel = 0;
    EXPECT_EQ(GTIImport::OnFileImportTIImport(false), 0);
    GDataSet* pSet = Brain()->m_pDataWorld->GetDataSet(cppstring(L"TI-83"));
    ASSERT_NE(pSet, nullptr);
    EXPECT_NE(pSet->GetColumn(cppstring(L"L1")), nullptr);
    EXPECT_NE(pSet->GetColumn(cppstring(L"DIST")), nullptr);
    // Each unexpected alert fails the test with its own text, which says more than a wrong count
    // would.
    for (const cppstring& s : m_vAlerts)
        ADD_FAILURE() << GTextUtils::ConvertUTF16WideStringToUTF8String(s);
    
    EXPECT_EQ(GTIImport::gTICalculatorID, 0);
}

// The import command opens the dialog through its dialog function, whose logic runs on the window's
// controls: the user scans, clicks the list section's separator row and presses OK.
class TIImportDlgHostTest : public TIImportDlgTest
{
protected:
    // The base fixture plugs in the calculator first. The host then learns the kind of each
    // control, and the preferences point the import at the grey cable on ttyUSB3.
    void SetUp() override
    {
        TIImportDlgTest::SetUp();
        for (const auto& [pName, eKind] : kControls)
            m_Host.SetKind(pName, eKind);
        Prefs()->m_sTIPortName = L"ttyUSB3";
        Prefs()->m_nTILinkType = kCalculatorLinkGreySerial;
        Prefs()->m_cTIModel = 0;
    }
    // A click on a row: it joins the list's selection, and the list tells of it.
    static StDialogHost::SStep ClickRow(int32_t nRow)
    {
        // This step only changes the selection. Each script follows it with a Click on
        // mTiCatalogLists, so that the dialog reacts to the new row.
        return StDialogHost::Call([nRow](GHeadlessControlStore& controls)
                                  { controls.Control("mTiCatalogLists")->SelectRow(nRow); });
    }

    StDialogHost m_Host;
};

TEST_F(TIImportDlgHostTest, TheCommandsDialogScansAndImportsTheSectionItsSeparatorChose)
{
    // The button is read by a step inside the script, because its state matters while the dialog
    // is open and before OK closes it.
    bool bOKEnabled = false;
    m_Host.Script({StDialogHost::Click("mTiImportRefresh"), ClickRow(0), StDialogHost::Click("mTiCatalogLists"),
                   StDialogHost::Call([&bOKEnabled](GHeadlessControlStore& controls)
                                      { bOKEnabled = controls.Control("mOKButton")->m_bEnabled; }),
                   StDialogHost::OK()});
    EXPECT_EQ(GTIImport::OnFileImportTIImport(false), 0);
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"TIImportDlg"});
    EXPECT_EQ(m_Host.Control("mTiCatalogLists").SelectedRows(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(bOKEnabled);
    EXPECT_EQ(m_Host.Text("mTiImportStatus"), QBXResourceStrings::StringValueForKey(L"IDSX_READY_TO_IMPORT"));
    GDataSet* pSet = Brain()->m_pDataWorld->GetDataSet(cppstring(L"TI-83"));
    ASSERT_NE(pSet, nullptr);
    EXPECT_NE(pSet->GetColumn(cppstring(L"L1")), nullptr);
    EXPECT_NE(pSet->GetColumn(cppstring(L"DIST")), nullptr);
    for (const cppstring& s : m_vAlerts)
        ADD_FAILURE() << GTextUtils::ConvertUTF16WideStringToUTF8String(s);
    EXPECT_EQ(GTIImport::gTICalculatorID, 0);
}

TEST_F(TIImportDlgHostTest, CancelAfterAScanImportsNothingAndDeletesTheSource)
{
    int64_t nSource = 0;
    // The second step notes the source while the dialog is still open, since the cancel resets the
    // global to 0. The later check for a non-zero value proves there was a source to delete.
    m_Host.Script({StDialogHost::Click("mTiImportRefresh"),
                   StDialogHost::Call([&nSource](GHeadlessControlStore&) { nSource = GTIImport::gTICalculatorID; }),
                   ClickRow(0), StDialogHost::Click("mTiCatalogLists"), StDialogHost::Cancel()});
    EXPECT_EQ(GTIImport::OnFileImportTIImport(false), -1);
    ASSERT_NE(nSource, 0);
    EXPECT_EQ(GTIImport::gTICalculatorID, 0);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(static_cast<uint64_t>(nSource)), nullptr);
    EXPECT_EQ(Brain()->m_pDataWorld->GetDataSet(cppstring(L"TI-83")), nullptr);
}

TEST_F(TIImportDlgHostTest, TheOtherCableClickedOnTheWindowDropsTheScannedCalculator)
{
    int64_t nScanned = 0;
    // Starts at -1 so that the expected 0 can only come from the script step having run after the
    // click.
    int64_t nAfterClick = -1;
    m_Host.Script({StDialogHost::Click("mTiImportRefresh"),
                   StDialogHost::Call([&nScanned](GHeadlessControlStore&) { nScanned = GTIImport::gTICalculatorID; }),
                   StDialogHost::Click("mTiImportBlackLink"),
                   StDialogHost::Call([&nAfterClick](GHeadlessControlStore&)
                                      { nAfterClick = GTIImport::gTICalculatorID; }),
                   StDialogHost::Cancel()});
    EXPECT_EQ(GTIImport::OnFileImportTIImport(false), -1);
    EXPECT_NE(nScanned, 0);
    EXPECT_EQ(nAfterClick, 0);
    EXPECT_EQ(m_Host.Text("mTiImportRefresh"), QBXResourceStrings::StringValueForKey(L"IDSX_SCAN_FOR_CALCULATOR"));
}
} // namespace
