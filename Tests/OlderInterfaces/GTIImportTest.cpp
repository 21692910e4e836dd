/*
 * Checks the calculator import in two layers: how raw catalogue names become the dialog's ordered
 * rows, and how a whole import runs against simulated hardware. For the second layer a scripted
 * modal handler stands in for the dialog: it fills the import record, scans, reads the catalogue
 * and picks names, after which OnFileImportTIImport turns the chosen items into data set columns.
 * Device and handler must both be in place before that call. The scan's result travels through
 * GTIImport::gTICalculatorID, which has to be 0 again once the import returns.
 */
#include "OlderInterfaces/GTIImport.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"
#include "OlderInterfaces/Calculators/GTILabUnitLink.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/USB/MUSBX.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedLabUnit.h"
#include "Support/Simulated/GSimulatedTICalculator.h"
#include "Support/Simulated/SimulatedBenchlink.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;

// Looks up a separator's text by its resource key, in the narrow form the display rows use, so the
// expectations do not depend on the wording.
std::string Separator(const wchar_t* pKey)
{
    return QBXResourceStrings::GetNarrowStringByKey(pKey);
}

// These tests pass name vectors straight to MassageStrings and the comparator, so no port or
// simulated device is set up.
class TIImportListTest : public TallyscopeTest
{
};

TEST_F(TIImportListTest, LNamesComeFirstInNumberOrderWithSubscriptsThenTheRestByBytes)
{
    // The three bytes after the L are the UTF-8 form of a subscript two, which has to sort as the
    // number 2.
    const std::string sSubscript2 = "L\xE2\x82\x82";
    const STIDisplayList display = GTIImport::MassageStrings({"L10", "RESID", "L1", "l3", sSubscript2}, {}, {});
    // L10 follows the subscripted L2 because the numbers are compared as numbers, whereas plain
    // text order would put L10 first. The small-letter l3 does not join that sequence and comes
    // after L10.
    EXPECT_EQ(display.m_vRows,
              (Names{Separator(L"IDSX_TI_LIST_SEPARATOR"), "L1", sSubscript2, "L10", "l3", "RESID"}));
    EXPECT_TRUE(ListNameComparator("L2", "L10"));
    EXPECT_FALSE(ListNameComparator("L10", "L2"));
    EXPECT_TRUE(ListNameComparator("L9", "abc"));
    EXPECT_FALSE(ListNameComparator("abc", "L9"));
}

TEST_F(TIImportListTest, ASharedFolderIsTheRootAndTimeComesFirst)
{
    const std::string sTime = GTILabUnitLink::ConvertLongToCatalogName(-1, false, true);
    // Both names start with main\, so that part moves into m_sListRoot and the rows show only L1
    // and L2.
    STIDisplayList display = GTIImport::MassageStrings({"main\\L2", "main\\L1"}, {}, {});
    EXPECT_EQ(display.m_sListRoot, "main\\");
    EXPECT_EQ(display.m_vRows, (Names{Separator(L"IDSX_TI_LIST_SEPARATOR"), "L1", "L2"}));
    // With two different folders there is no common root. It stays empty and the rows keep their
    // folders, without which a row would no longer say where its list lives.
    display = GTIImport::MassageStrings({"main\\L1", "work\\L2"}, {}, {});
    EXPECT_EQ(display.m_sListRoot, "");
    EXPECT_EQ(display.m_vRows, (Names{Separator(L"IDSX_TI_LIST_SEPARATOR"), "main\\L1", "work\\L2"}));
    display = GTIImport::MassageStrings({"CH1", sTime, "Motion"}, {}, {});
    // Row 0 is the separator, so index 1 is the first list. The time name takes that place
    // although CH1 was passed ahead of it.
    EXPECT_EQ(display.m_vRows[1], sTime);
}

TEST_F(TIImportListTest, EachKindHasItsSeparatorRowBeforeItsRows)
{
    // The three kinds have 2, 1 and 3 names, so a count stored under the wrong kind would show up.
    const STIDisplayList display = GTIImport::MassageStrings({"L2", "L1"}, {"T"}, {"C", "A", "B"});
    EXPECT_EQ(display.m_vRows,
              (Names{Separator(L"IDSX_TI_LIST_SEPARATOR"), "L1", "L2", Separator(L"IDSX_TI_CBLDATA_SEPARATOR"), "T",
                     Separator(L"IDSX_TI_ARCHIVE_SEPARATOR"), "A", "B", "C"}));
    // The counts leave out the separators: the nine rows are 2 + 1 + 3 names plus three
    // separators.
    EXPECT_EQ(display.m_nLists, 2u);
    EXPECT_EQ(display.m_nDataTables, 1u);
    EXPECT_EQ(display.m_nSavedExperiments, 3u);
    // A kind without names gets no separator either, so an empty catalogue yields no rows at all.
    EXPECT_TRUE(GTIImport::MassageStrings({}, {}, {}).m_vRows.empty());
}

// The third byte holds the two leading decimal digits, with the decimal point between them: 0x25
// comes out of the import as 2.5.
Bytes Real9(uint8_t nDigits)
{
    return {0x00, 0x80, nDigits, 0, 0, 0, 0, 0, 0};
}

// The count takes two bytes, of which only the low one is filled in, and each number adds nine
// more.
Bytes Z80List(const std::vector<Bytes>& vReals)
{
    Bytes v{static_cast<uint8_t>(vReals.size()), 0};
    for (const Bytes& real : vReals)
        v.insert(v.end(), real.begin(), real.end());
    return v;
}

// Copies a column's values into a plain vector, so that one comparison checks both the values and
// how many there are.
std::vector<double> Cells(const GColumn* pColumn)
{
    std::vector<double> v;
    for (const GCell& cell : pColumn->GetCellVector())
        v.push_back(cell.m_fValue);
    return v;
}

// The import with a user who picks the port and the items as the dialog would let them.
class TIImportTest : public SerialSystemFixture
{
protected:
    void SetUp() override
    {
        SerialSystemFixture::SetUp();
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
    }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        // Not every test plugs in a calculator, so the pointer may be null here.
        if (m_pCalculator != nullptr)
            m_pCalculator->Stop();
        m_pCalculator.reset();
        SerialSystemFixture::TearDown();
    }
    // Creates the serial port as well as the calculator behind it; without this call the test has
    // no port to offer. Call it once per test, since creating the same link twice throws. The
    // fixture owns the calculator, and the returned reference lasts until TearDown. Variables can
    // still be added after the call, as long as they are there before the import scans.
    GSimulatedTICalculator& PlugCalculator(uint8_t nModel)
    {
        const std::string sUSB = "pci0/usb1/1-3";
        AddUSBParent(sUSB, "067b", "2303");
        AddTty("ttyUSB3", sUSB + "/1-3:1.0/ttyUSB3");
        std::filesystem::create_symlink(m_Peer.SlavePath(), m_sRoot + "/dev/ttyUSB3");
        m_pCalculator = std::make_unique<GSimulatedTICalculator>(nModel);
        m_pCalculator->AttachSerial(&m_Peer);
        return *m_pCalculator;
    }
    // The user's part: choose the port, scan, and take the items the choice picks from the catalogue.
    void User(const cppstring& sPort, int32_t nKind, std::function<void(const STIUserCatalog&, STIImport*)> choose)
    {
        // The handler runs later, inside OnFileImportTIImport, so it keeps its own copies of the
        // port, the kind and the choice.
        GDialogResponder::SetModalDialogHandler(
            [this, sPort, nKind, choose](const SModalDialogRequest& request) -> long
            {
                if (request.m_sNibName != "TIImportDlg")
                    return 0;
                auto* pRecord = static_cast<STIImport*>(request.m_pRecord);
                pRecord->m_sPortName = sPort;
                pRecord->m_nDeviceKind = nKind;
                // The port type follows from the cable: the older interface is reached over USB,
                // the other links over a serial port.
                pRecord->m_ePortType = nKind == kCalculatorLinkOlderInterfaceUSB ? kPortTypeUSB : kPortTypeSerial;
                // A failed scan or catalogue ends as a cancelled dialog, so the import call
                // returns -1 and the test fails there.
                if (!GTIImport::ScanForCalculator(pRecord))
                    return 0;
                STIUserCatalog names;
                if (!GTIImport::GetCatalog(&names, pRecord->m_bIncludeSavedExperiments))
                    return 0;
                choose(names, pRecord);
                // The record carries the source on to the import. The copy in m_nSourceSeen lets a
                // test look the object up after the global has been reset.
                pRecord->m_nCalculatorSource = GTIImport::gTICalculatorID;
                m_nSourceSeen = GTIImport::gTICalculatorID;
                return 1;
            });
    }
    GDataSet* DataSet(const cppstring& sName) const { return Brain()->m_pDataWorld->GetDataSet(sName); }

    GPtyPeer m_Peer;
    std::unique_ptr<GSimulatedTICalculator> m_pCalculator;
    std::vector<cppstring> m_vAlerts;
    int64_t m_nSourceSeen = 0;
};

TEST_F(TIImportTest, ListsOfACalculatorOnTheGreyCableBecomeColumnsOfOneNewDataSetAndTheSourceGoes)
{
    GSimulatedTICalculator& calculator = PlugCalculator(131);
    calculator.AddZ80Variable({0x20, 0, 0x01, 0x5D, 0x00}, Z80List({Real9(0x15), Real9(0x25)}));
    calculator.AddZ80Variable({0x20, 0, 0x01, 0x5D, 'D', 'I', 'S', 'T'}, Z80List({Real9(0x70)}));
    User(L"ttyUSB3", kCalculatorLinkGreySerial,
         [](const STIUserCatalog& names, STIImport* pRecord) { pRecord->m_vListNames = names.m_vListNames; });
    EXPECT_EQ(GTIImport::OnFileImportTIImport(false), 0);
    GDataSet* pSet = DataSet(L"TI-83");
    ASSERT_NE(pSet, nullptr);
    const GColumn* pL1 = pSet->GetColumn(cppstring(L"L1"));
    const GColumn* pDist = pSet->GetColumn(cppstring(L"DIST"));
    ASSERT_NE(pL1, nullptr);
    ASSERT_NE(pDist, nullptr);
    // The bytes 0x15 and 0x25 arrive as 1.5 and 2.5, in the order they had in the list.
    EXPECT_EQ(Cells(pL1), (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(Cells(pDist), std::vector<double>{7});
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_EQ(GTIImport::gTICalculatorID, 0);
    ASSERT_NE(m_nSourceSeen, 0);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(static_cast<uint64_t>(m_nSourceSeen)), nullptr);
    // A successful import remembers its port and model in the preferences.
    EXPECT_EQ(Prefs()->m_sTIPortName, L"ttyUSB3");
    // The cast matters because 131 does not fit a signed char, where it would read as -125.
    EXPECT_EQ(static_cast<uint8_t>(Prefs()->m_cTIModel), 131);
}

TEST_F(TIImportTest, AnItemThatCannotBeReadStopsTheImportKeepsWhatCameBeforeAndIsNamed)
{
    GSimulatedTICalculator& calculator = PlugCalculator(131);
    calculator.AddZ80Variable({0x20, 0, 0x01, 0x5D, 0x00}, Z80List({Real9(0x15)}));
    // The last argument makes this one variable unreadable, while L1 and L3 around it stay good.
    calculator.AddZ80Variable({0x20, 0, 0x01, 0x5D, 0x01}, Z80List({Real9(0x25)}), true);
    calculator.AddZ80Variable({0x20, 0, 0x01, 0x5D, 0x02}, Z80List({Real9(0x35)}));
    User(L"ttyUSB3", kCalculatorLinkGreySerial,
         [](const STIUserCatalog&, STIImport* pRecord) { pRecord->m_vListNames = {"L1", "L2", "L3"}; });
    // The import still reports success, because L1 had already been brought in.
    EXPECT_EQ(GTIImport::OnFileImportTIImport(false), 0);
    GDataSet* pSet = DataSet(L"TI-83");
    ASSERT_NE(pSet, nullptr);
    EXPECT_NE(pSet->GetColumn(cppstring(L"L1")), nullptr);
    EXPECT_EQ(pSet->GetColumn(cppstring(L"L2")), nullptr);
    // L3 could have been read, so its absence shows that the import stops at the bad item and does
    // not skip past it.
    EXPECT_EQ(pSet->GetColumn(cppstring(L"L3")), nullptr);
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_NE(m_vAlerts[0].find(L"L2"), cppstring::npos);
}

TEST_F(TIImportTest, ACancelledDialogImportsNothingAndLeavesNoSource)
{
    PlugCalculator(131);
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request) -> long
        {
            // The scan comes before the cancel, so whatever source it opened must be cleaned up by
            // the import command itself.
            GTIImport::ScanForCalculator(static_cast<STIImport*>(request.m_pRecord));
            return 0;
        });
    // Comparing the number of data sets catches a new one under whatever name it might have been
    // given.
    const size_t nSets = Brain()->m_pDataWorld->GetDataSetIDs().size();
    EXPECT_EQ(GTIImport::OnFileImportTIImport(false), -1);
    EXPECT_EQ(GTIImport::gTICalculatorID, 0);
    EXPECT_EQ(Brain()->m_pDataWorld->GetDataSetIDs().size(), nSets);
}

TEST_F(TIImportTest, WithNoPortToOfferTheUserIsToldAndNothingHappens)
{
    bool bAsked = false;
    GDialogResponder::SetModalDialogHandler(
        [&bAsked](const SModalDialogRequest&) -> long
        {
            // The handler would accept the dialog if it were opened, so the -1 below has to come
            // from the missing port and not from a cancel.
            bAsked = true;
            return 1;
        });
    EXPECT_EQ(GTIImport::OnFileImportTIImport(true), -1);
    EXPECT_FALSE(bAsked);
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_EQ(m_vAlerts[0], QBXResourceStrings::StringValueForKey(L"IDSX_NO_PORTS_FOUND"));
}

TEST_F(TIImportTest, StoredExperimentsOfTheOlderInterfaceBecomeColumns)
{
    // The same location ties the parts together: the fake device is plugged in there, the
    // interface attaches to it, and its text form becomes the port name the user picks.
    constexpr uint32_t kLocation = 0x01500000;
    GFakeUSBBackend backend;
    backend.Plug(GFakeUSBBackend::Device(GDeviceIO::GetMakerUSBVendorID(), GUSBBenchlinkDevice::kProductID,
                                         kLocation));
    SimulatedBenchlink interface;
    interface.AttachUSB(&backend, kLocation);
    GSimulatedLabUnit unit(66);
    unit.AttachTo(&interface);
    unit.SetStatus(GSimulatedLabUnit::CBL2Status(6.0, 0, false));
    GSimulatedLabUnit::SExperiment drops;
    drops.sLabel = "DROPS";
    // The setup holds 57 numbers, which makes index 56 the last one.
    drops.vSetup.assign(57, 0.0);
    drops.vSetup[11] = 1;
    drops.vSetup[56] = 40;
    drops.vStoredLists = {{1, 2, 3}, {0.5, 0.75, 1}};
    unit.AddExperiment(drops);
    Prefs()->m_bBenchlinkScanForExperiments = true;
    cppstring sName;
    MUSBX::USBRefToString(kLocation, sName);
    User(sName, kCalculatorLinkOlderInterfaceUSB, [](const STIUserCatalog& names, STIImport* pRecord)
         { pRecord->m_vSavedExperimentNames = names.m_vSavedExperimentNames; });
    EXPECT_EQ(GTIImport::OnFileImportTIImport(true), 0);
    GDataSet* pSet = DataSet(L"Benchlink");
    ASSERT_NE(pSet, nullptr);
    const GColumn* pEvents =
        pSet->GetColumn(GTextUtils::ConvertUTF8StringToUTF16WideString(GTILabUnitLink::ConvertLongToCatalogName(-2, false, true)));
    ASSERT_NE(pEvents, nullptr);
    // The events column, whose catalogue name is made from code -2, receives the first of the two
    // stored lists.
    EXPECT_EQ(Cells(pEvents), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(m_vAlerts.empty());
    // The unit is declared after the interface and is destroyed before it, so the hook is cleared
    // while both still exist.
    interface.SetLabUnitHook(nullptr);
}
} // namespace
