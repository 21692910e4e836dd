// The calculator import in its window, against a simulated calculator on the grey cable behind a
// pseudo-terminal: the scan fills the catalogue list, a click on a separator row selects its section and
// enables OK, OK imports what was chosen, and Cancel leaves the document without a new data set.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/DeviceWindowSteps.h"
#include "Dialogs/ListTableSteps.h"
#include "Objects/GDocument.h"
#include "OlderInterfaces/GTIImport.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GSimulatedTICalculator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using namespace DeviceWindowSteps;

// Runs the calculator import twice through its window, ended once by Cancel and once by OK. The
// fixture builds a device tree whose tty entry leads to a pseudo-terminal, and puts two lists into
// the simulated calculator at its other end. Steps queued before the import call scan, choose and
// close from inside it; afterwards the test checks what the window showed and what reached the
// data world. Alerts are collected as text, so an unexpected one fails the test.
Bytes Real9(uint8_t nDigits)
{
    return {0x00, 0x80, nDigits, 0, 0, 0, 0, 0, 0};
}

// Writes the element count, a zero byte and then the elements end to end. The count has one byte,
// so a list may hold at most 255 elements. Two nine-byte reals give 2, 0 and 18 more bytes, 20 in
// all.
Bytes Z80List(const std::vector<Bytes>& vReals)
{
    Bytes v{static_cast<uint8_t>(vReals.size()), 0};
    for (const Bytes& real : vReals)
        v.insert(v.end(), real.begin(), real.end());
    return v;
}

// Cuts each wide character down to a char, so the result is only right for plain ASCII texts.
std::string Narrow(const wchar_t* pKey)
{
    const cppstring sText = QBXResourceStrings::StringValueForKey(pKey);
    return std::string(sText.begin(), sText.end());
}

class MCTIImportDlgTest : public SerialSystemFixture
{
protected:
    void SetUp() override
    {
        SerialSystemFixture::SetUp();
        if (!OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        // The handler keeps the text of each alert and answers 0 at once. It captures the fixture,
        // so TearDown has to remove it.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(std::string(request.m_sMessage.begin(), request.m_sMessage.end()));
                return 0;
            });
        const std::string sUSB = "pci0/usb1/1-3";
        AddUSBParent(sUSB, "067b", "2303");
        // The tty's path lies below the USB parent's, which ties the port to the ids given there.
        AddTty("ttyUSB3", sUSB + "/1-3:1.0/ttyUSB3");
        // The link must carry the name given to AddTty; opening it leads to the slave side of the
        // pseudo-terminal.
        std::filesystem::create_symlink(m_Peer.SlavePath(), m_sRoot + "/dev/ttyUSB3");
        m_pCalculator = std::make_unique<GSimulatedTICalculator>(131);
        m_pCalculator->AttachSerial(&m_Peer);
        // The test expects this list to appear as L1 and the next one, whose name is spelled out,
        // as DIST.
        m_pCalculator->AddZ80Variable({0x20, 0, 0x01, 0x5D, 0x00}, Z80List({Real9(0x15), Real9(0x25)}));
        m_pCalculator->AddZ80Variable({0x20, 0, 0x01, 0x5D, 'D', 'I', 'S', 'T'}, Z80List({Real9(0x70)}));
    }
    // The import's calculator source goes first, while the simulated calculator can still answer.
    // The null check is for a skipped SetUp, which never creates the calculator.
    void TearDown() override
    {
        GTIImport::DeleteCalculatorSource();
        GAlertResponder::SetAlertHandler(nullptr);
        if (m_pCalculator)
            m_pCalculator->Stop();
        m_pCalculator.reset();
        SerialSystemFixture::TearDown();
    }

    // Declared before the calculator, which is given its address, so it is destroyed after it.
    GPtyPeer m_Peer;
    std::unique_ptr<GSimulatedTICalculator> m_pCalculator;
    std::vector<std::string> m_vAlerts;
};

struct SSeenInWindow
{
    std::vector<std::string> m_vRows;
    std::vector<int> m_vSelected;
    // Both flags start at the opposite of what is expected, so a step that did not run shows up as
    // a failure.
    bool m_bOKBeforeChoice = true;
    bool m_bOKAfterChoice = false;
    std::string m_sStatus;
};

TEST_F(MCTIImportDlgTest, TheScanFillsTheCatalogueListAndItsSeparatorRowChoosesTheSectionForOK)
{
    // Cancel first: it must leave nothing behind that OK would then find.
    for (const bool bOK : {false, true})
    {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        SSeenInWindow inWindow;
        SSeen seen;
        WhenNextModalWindowShows(
            {Call([&] { inWindow.m_bOKBeforeChoice = Enabled("mOKButton"); }), Click("mTiImportRefresh"),
             Call(
                 [&]
                 {
                     // The rows are read in the step after the Refresh click, so the scan's
                     // results must be in the list by then.
                     inWindow.m_vRows = ListTableSteps::Rows("mTiCatalogLists");
                     ListTableSteps::ClickRow("mTiCatalogLists", 0);
                     inWindow.m_vSelected = ListTableSteps::SelectedRows("mTiCatalogLists");
                     inWindow.m_bOKAfterChoice = Enabled("mOKButton");
                     inWindow.m_sStatus = TextOf("mTiImportStatus");
                 }),
             Click(bOK ? "mOKButton" : "mCancelButton")},
            &seen);
        EXPECT_EQ(GTIImport::OnFileImportTIImport(false), bOK ? 0 : -1);
        EXPECT_TRUE(seen.m_bWindowShown);
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_FALSE(inWindow.m_bOKBeforeChoice);
        EXPECT_EQ(inWindow.m_vRows, (std::vector<std::string>{Narrow(L"IDSX_TI_LIST_SEPARATOR"), "L1", "DIST"}));
        // The click was on row 0, the separator; the selection is the two lists below it, rows 1
        // and 2, and not the separator itself.
        EXPECT_EQ(inWindow.m_vSelected, (std::vector<int>{1, 2}));
        EXPECT_TRUE(inWindow.m_bOKAfterChoice);
        EXPECT_EQ(inWindow.m_sStatus, Narrow(L"IDSX_READY_TO_IMPORT"));
        GDataSet* pSet = Brain()->m_pDataWorld->GetDataSet(cppstring(L"TI-83"));
        if (bOK)
        {
            // An assertion, because the next lines use the pointer.
            ASSERT_NE(pSet, nullptr);
            EXPECT_NE(pSet->GetColumn(cppstring(L"L1")), nullptr);
            EXPECT_NE(pSet->GetColumn(cppstring(L"DIST")), nullptr);
        }
        else
        {
            EXPECT_EQ(pSet, nullptr);
        }
        // The message is only evaluated when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(m_vAlerts.empty()) << m_vAlerts.front();
        // Checked in both passes: the Cancel pass must leave no calculator id set for the OK pass.
        EXPECT_EQ(GTIImport::gTICalculatorID, 0);
    }
}
} // namespace
