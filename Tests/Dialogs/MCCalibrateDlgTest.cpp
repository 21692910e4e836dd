// The calibration dialog in its real window (under Xvfb): the pages a sensor allows, the page it opens on,
// the page-dependent controls, the live calibration stopping with its page, and the dialog function
// running it modally.
#include "ShellDialogs/MCCalibrateDlg.h"
#include "Acquisition/SensorConnectTestSupport.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/DialogWindowDriver.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GCalibrateDlgHost.h"
#include "Dialogs/GCalibrateOutlets.h"
#include "Platform/UI/MCNibLoader.h"
#include "Support/Simulated/ZIDISimulatedLiveSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace W = DialogWindowDriver;

// Fixture that connects sensors to a simulated live source and opens the calibration dialog on
// them. Options builds the record and Open sets up a dialog from it without a modal run, so that a
// test can switch pages and read outlets step by step; only the test of the dialog function runs
// the window modally. m_pDialog holds the one dialog open at a time, and the helpers below Open
// work on it, so they need Open to have succeeded.
class MCCalibrateDlgTest : public SensorConnectTest
{
protected:
    void SetUp() override
    {
        SensorConnectTest::SetUp();
        if (!W::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Stays null in a skipped test, whose body does not run.
        m_pLive = AddSource<ZIDISimulatedLiveSource>();
    }
    void TearDown() override
    {
        // The dialog was set up with a sensor of the base fixture, so it goes before the base
        // takes its part down. After a skip the pointer is empty and the reset does nothing.
        m_pDialog.reset();
        SensorConnectTest::TearDown();
    }

    ZIDISensor* On(uint64_t nChannel, const wchar_t* pIDName)
    {
        EXPECT_TRUE(Connect(nChannel, pIDName, 0, false, m_pLive));
        return SensorOn(nChannel, m_pLive);
    }
    // The record as the acquisition manager fills it.
    static SCalibrateOptions Options(ZIDISensor* pSensor, ECalibrationSubPage ePage)
    {
        SCalibrateOptions options;
        options.m_pSensor = pSensor;
        options.m_nSensorIDValue = pSensor->m_nAutoIDValue;
        // Needs m_nSensorIDValue set above, and fills both the selected index and the list of
        // calibration names through the pointers it gets.
        pSensor->GetCalibrationUserNames(&options.m_nSelected, options.m_nSensorIDValue, true, nullptr,
                                         &options.m_vCalibrations);
        options.m_DDSRecord = pSensor->m_DDSRecord;
        options.m_eStorage = pSensor->m_eCalibrationStorage;
        options.m_eSubPage = ePage;
        return options;
    }
    MCCalibrateDlg* Open(SCalibrateOptions* pOptions)
    {
        GtkBuilder* pBuilder = MCNibLoader::loadObject(MCCalibrateDlg::kNibName);
        EXPECT_NE(pBuilder, nullptr);
        if (pBuilder == nullptr)
            return nullptr;
        // The assignment builds the new dialog before it destroys an old one, so the tests that
        // open several in a loop reset m_pDialog at the end of each round. Otherwise two would
        // exist for a moment.
        m_pDialog = std::make_unique<MCCalibrateDlg>(pBuilder);
        m_pDialog->setupDialog(pOptions);
        return m_pDialog.get();
    }
    const void* Widget(const char* pOutlet) const { return W::Outlet(*m_pDialog, pOutlet); }
    std::vector<std::string> Pages() const { return W::PageNames(*m_pDialog); }
    void ShowPage(const char* pPage) const { W::ShowPage(*m_pDialog, pPage); }
    const void* Answer(const char* pName) const { return W::Answer(*m_pDialog, pName); }
    std::string LabelText(const char* pOutlet) const { return W::LabelText(*m_pDialog, pOutlet); }

    ZIDISimulatedLiveSource* m_pLive = nullptr;
    std::unique_ptr<MCCalibrateDlg> m_pDialog;
};

const std::vector<std::string> kAllPages = {"info", "equation", "calibrate", "storage"};

TEST_F(MCCalibrateDlgTest, TheDialogOpensOnThePageTheRecordAsksForWithTheCalibratePageFilledEitherWay)
{
    ZIDISensor* pSensor = On(1, L"PH");
    const std::string sName = W::Narrow(pSensor->GetSensorDescription(true, false));
    // Each row pairs the page asked for with the tab ID and the page index expected. Two different
    // requests lead to the calibrate page.
    const struct
    {
        ECalibrationSubPage m_ePage;
        const char* m_pOpensOn;
        int32_t m_nIndex;
    } cases[] = {
        {kCalibrationSubPageInformation, "info", kCalibrateTabInformation},
        {kCalibrationSubPageCalibrate, "calibrate", kCalibrateTabCalibrate},
        {kCalibrationSubPageCalibrateChosen, "calibrate", kCalibrateTabCalibrate},
    };
    for (const auto& c : cases)
    {
        // The record is built anew in each round, so nothing an earlier dialog wrote into it
        // carries over.
        SCalibrateOptions options = Options(pSensor, c.m_ePage);
        ASSERT_NE(Open(&options), nullptr);
        EXPECT_TRUE(MCCalibrateDlg::isCalibrateDialogRunning());
        EXPECT_EQ(Pages(), kAllPages) << c.m_ePage;
        EXPECT_EQ(m_pDialog->currentOrPendingTabID(), c.m_pOpensOn) << c.m_ePage;
        EXPECT_EQ(m_pDialog->activePageIndex(), c.m_nIndex) << c.m_ePage;
        // The name labels of both pages are checked in every round, whichever page is in front:
        // filling must not depend on the page the dialog opens on.
        EXPECT_EQ(LabelText("mLive_NameStatic"), sName) << c.m_ePage;
        EXPECT_EQ(LabelText("mInfo_NameStatic"), sName) << c.m_ePage;
        EXPECT_TRUE(W::IsSensitive(*m_pDialog, "mLiveCalibNow")) << c.m_ePage;
        // No modal run is involved here, so the running state has to follow the dialog object's
        // life: true after Open, false once it is destroyed.
        m_pDialog.reset();
        EXPECT_FALSE(MCCalibrateDlg::isCalibrateDialogRunning());
    }
}

TEST_F(MCCalibrateDlgTest, ASensorWithoutUserCalibrationKeepsOnlyItsInformationPage)
{
    ZIDISensor* pSensor = On(1, L"PH");
    // Changed on the sensor before Options and Open, so that the dialog is set up with support
    // already off.
    pSensor->m_SensorRecord.UserCalibrationSupported = false;
    for (ECalibrationSubPage ePage : {kCalibrationSubPageInformation, kCalibrationSubPageCalibrate})
    {
        SCalibrateOptions options = Options(pSensor, ePage);
        ASSERT_NE(Open(&options), nullptr);
        // Holds also when the record asks for the calibrate page: the request falls back to the
        // one page left.
        EXPECT_EQ(Pages(), std::vector<std::string>{"info"}) << ePage;
        EXPECT_EQ(m_pDialog->activePageIndex(), kCalibrateTabInformation);
        EXPECT_EQ(LabelText("mInfo_NameStatic"), W::Narrow(pSensor->GetSensorDescription(true, false)));
        // Its help is the information page's, and OK closes it.
        EXPECT_TRUE(m_pDialog->doOkay());
        m_pDialog.reset();
    }
}

// A panel that notes what the page-dependent names answer while its page is swapped in.
class StLookingPanel : public GXPlatformDlg
{
public:
    explicit StLookingPanel(MCCalibrateDlg* pDialog) : m_pDialog(pDialog) {}
    void SwapPanelIn() override
    {
        // Asked from inside the switch, the only moment at which the old and the new page could be
        // confused. The pointer is kept for comparison only.
        m_pCombo = W::Answer(*m_pDialog, "__CALIB_COMBO");
        m_sTabID = m_pDialog->currentOrPendingTabID();
    }
    MCCalibrateDlg* m_pDialog;
    const void* m_pCombo = nullptr;
    std::string m_sTabID;
};

TEST_F(MCCalibrateDlgTest, ThePageDependentNamesAnswerThePageShownOrBeingSwitchedTo)
{
    SCalibrateOptions options = Options(On(1, L"PH"), kCalibrationSubPageInformation);
    ASSERT_NE(Open(&options), nullptr);
    // For each page, the outlets that the shared names must resolve to while that page is in
    // front.
    const struct
    {
        const char* m_pPage;
        const char* m_pName;
        const char* m_pCombo;
        const char* m_pText;
        const char* m_pSymbol; // none on the information and storage pages
    } cases[] = {
        {"mInfoTab", "mInfo_NameStatic", "mInfo_CalibPopup", "mInfo_CalibStatic", nullptr},
        {"mEquationTab", "mEQ_NameStatic", "mEQ_CalibPopup", "mEQ_CalibStatic", "mIDC_GENERIC_INSERT_SYMBOL2"},
        {"mCalibrateTab", "mLive_NameStatic", "mLive_CalibPopup", "mLive_CalibStatic", "mIDC_GENERIC_INSERT_SYMBOL1"},
        {"mStorageTab", "mStorage_NameStatic", "mStorage_CalibPopup", "mStorage_CalibStatic", nullptr},
    };
    for (const auto& c : cases)
    {
        ShowPage(c.m_pPage);
        EXPECT_EQ(Answer("__CALIB_NAME"), Widget(c.m_pName)) << c.m_pPage;
        EXPECT_EQ(Answer("__CALIB_COMBO"), Widget(c.m_pCombo)) << c.m_pPage;
        EXPECT_EQ(Answer("__CALIB_TEXT"), Widget(c.m_pText)) << c.m_pPage;
        // The same name is asked for on each page, but the equation page must answer with its own
        // button, mIDC_GENERIC_INSERT_SYMBOL2. On the information and storage pages the answer
        // must be null.
        EXPECT_EQ(Answer("mIDC_GENERIC_INSERT_SYMBOL1"), c.m_pSymbol != nullptr ? Widget(c.m_pSymbol) : nullptr)
            << c.m_pPage;
    }
    // During a switch to the equation page the names answer its controls, not those of the page left.
    ShowPage("mStorageTab");
    StLookingPanel looking(m_pDialog.get());
    // Registered under the tab ID, so that switching to the equation page calls the panel's
    // SwapPanelIn.
    m_pDialog->addDialogForKey(&looking, "equation");
    ShowPage("mEquationTab");
    EXPECT_EQ(looking.m_sTabID, "equation");
    EXPECT_EQ(looking.m_pCombo, Widget("mEQ_CalibPopup"));
    // The panel is a local and goes before the dialog, which lives until TearDown, so the dialog
    // must let go of it here.
    m_pDialog->removeDialogWithKey("equation");
}

TEST_F(MCCalibrateDlgTest, LeavingTheCalibratePageStopsALiveCalibrationAndItsTimer)
{
    SCalibrateOptions options = Options(On(1, L"PH"), kCalibrationSubPageCalibrate);
    ASSERT_NE(Open(&options), nullptr);
    // Refers into the open dialog and is valid only as long as m_pDialog is.
    const GCalibrateLivePanel& live = m_pDialog->dialogHost()->m_LivePanel;
    for (const char* pLeaveTo : {"mInfoTab", "mEquationTab", "mStorageTab"})
    {
        // The previous round ended on another page, so each round goes back before it starts a new
        // calibration.
        ShowPage("mCalibrateTab");
        W::Click(*m_pDialog, "mLiveCalibNow");
        // Has to hold before the page is left: if nothing had started, the checks that everything
        // stopped would pass without testing anything.
        ASSERT_TRUE(live.m_bCalibrating) << pLeaveTo;
        EXPECT_TRUE(live.m_Timer.IsRunning()) << pLeaveTo;
        EXPECT_TRUE(m_pLive->IsCalibrationLive()) << pLeaveTo;
        ShowPage(pLeaveTo);
        EXPECT_FALSE(live.m_bCalibrating) << pLeaveTo;
        EXPECT_FALSE(live.m_Timer.IsRunning()) << pLeaveTo;
        // The panel, its timer and the source each hold a state of their own, so stopping is
        // checked on all three.
        EXPECT_FALSE(m_pLive->IsCalibrationLive()) << pLeaveTo;
    }
    // Help follows the page the user chose.
    EXPECT_EQ(m_pDialog->activePageIndex(), kCalibrateTabStorage);
}

TEST_F(MCCalibrateDlgTest, TheDialogFunctionRunsTheWindowAndCancelStopsARunningCalibration)
{
    ZIDISensor* pSensor = On(1, L"PH");
    const struct
    {
        bool m_bCalibratable;
        ECalibrationSubPage m_ePage;
        const char* m_pShown; // the page's name label, read while the dialog runs
    } cases[] = {
        {true, kCalibrationSubPageCalibrate, "mLive_NameStatic"},
        {true, kCalibrationSubPageInformation, "mInfo_NameStatic"},
        {false, kCalibrationSubPageCalibrate, "mInfo_NameStatic"},
    };
    for (const auto& c : cases)
    {
        pSensor->m_SensorRecord.UserCalibrationSupported = c.m_bCalibratable;
        SCalibrateOptions options = Options(pSensor, c.m_ePage);
        bool bRunning = false;
        // While the window is up, the callback notes the running state, the named label is read,
        // and the buttons are pressed in order: start a calibration, then cancel with it still
        // running.
        W::WhenNextModalWindowShows([&] { bRunning = MCCalibrateDlg::isCalibrateDialogRunning(); }, {c.m_pShown},
                                    {"mLiveCalibNow", "mCancelButton"});
        EXPECT_FALSE(GDialogs::OSCalibrateDialog(&options)) << c.m_pShown;
        const W::SSeenWindow seen = W::LastSeen();
        ASSERT_TRUE(seen.m_bWindowShown);
        EXPECT_TRUE(bRunning);
        EXPECT_FALSE(MCCalibrateDlg::isCalibrateDialogRunning());
        EXPECT_EQ(seen.m_Shown.at(c.m_pShown), W::Narrow(pSensor->GetSensorDescription(true, false)));
        // In the third case mLiveCalibNow cannot be found and is listed as missing, so empty() is
        // false, as m_bCalibratable is. In the first two cases nothing may be missing.
        EXPECT_EQ(seen.m_vMissing.empty(), c.m_bCalibratable) << "the calibrate page is gone without calibration";
        EXPECT_FALSE(m_pLive->IsCalibrationLive()) << c.m_pShown;
    }
    // The last round left support off; it is turned on again so that the run ended with OK has the
    // calibrate page.
    pSensor->m_SensorRecord.UserCalibrationSupported = true;
    SCalibrateOptions options = Options(pSensor, kCalibrationSubPageCalibrate);
    W::WhenNextModalWindowShows({}, {}, {"mOKButton"});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
}

TEST_F(MCCalibrateDlgTest, AScreenshotShowsTheCalibratePageWithItsFieldsAndButtons)
{
    SCalibrateOptions options = Options(On(1, L"PH"), kCalibrationSubPageCalibrate);
    ASSERT_NE(Open(&options), nullptr);
    // Takes the field to measure, the controls whose ink is counted, in the order of m_vInked, and
    // a control that must not be mapped.
    const W::SPaintedWindow shot =
        W::Paint(*m_pDialog, "mLiveUnitsEdit", {"mLive_NameStatic", "mLiveCalibNow"}, "mInfo_NameStatic");
    ASSERT_TRUE(shot.m_bPainted);
    // The field is lighter than the window, the sensor's name is written in ink, the calibrate page's
    // button is drawn, and the information page's controls are not shown.
    EXPECT_GT(shot.m_nFieldBrightness, shot.m_nBackgroundBrightness);
    EXPECT_GT(shot.m_vInked[0], 20);
    EXPECT_GT(shot.m_vInked[1], 100);
    EXPECT_FALSE(shot.m_bHiddenMapped);
}
} // namespace
