// The chromatograph's wait-until-ready dialog on headless controls, polling a simulated instrument once a
// second on the virtual clock.
#include "Dialogs/GElutorWaitForCollectDlg.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/SElutorCollect.h"
#include "Instruments/ElutorFixture.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/StVirtualClock.h"

#include <functional>
#include <optional>
#include <string>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Runs the dialog against a simulated chromatograph, with both on one virtual clock, so tests move
// time with AdvanceBy() instead of waiting. A test brings the instrument to a state and calls
// Open(), which takes a first reading at once; after that each second advanced brings another
// poll.
class ElutorWaitDlgTest : public ElutorFixture
{
protected:
    void SetUp() override
    {
        ElutorFixture::SetUp();
        // The virtual clock has to exist before the unit is plugged in and before a dialog starts
        // its timer, because both take their time from it.
        m_Clock.emplace();
        for (const GControlID nID : {IDC_ELUTOR_INFO, IDC_ELUTOR_CURRENT_TEMP, IDC_ELUTOR_CURRENT_PRESSURE})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kLabel);
        m_Store.Add(OutletNameForControlID(IDOK), EControlKind::kPushButton);
        GSimulatedHopper& unit = Plug();
        unit.Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        m_pUnit = &unit.Unit();
        m_pSource = Connect(unit);
        ASSERT_NE(m_pSource, nullptr);
        m_Record.m_nSourceID = m_pSource->GetID();
    }
    void TearDown() override
    {
        // The dialog goes first, while the store, the record and the source it polls still exist.
        // The clock goes last because the dialog's timer and the simulated unit depend on it.
        m_pDlg.reset();
        ElutorFixture::TearDown();
        m_Clock.reset();
    }
    void Open()
    {
        m_pDlg = std::make_unique<GElutorWaitForCollectDlg>();
        m_pDlg->Initialize(&m_Store, &m_Record);
    }
    GHeadlessControl& Control(GControlID nID) { return *m_Store.Control(OutletNameForControlID(nID)); }
    bool OKEnabled() { return Control(IDOK).IsEnabled(); }

    std::optional<StVirtualClock> m_Clock;
    GHeadlessControlStore m_Store;
    SElutorCollect m_Record;
    ZipIOSimulatedUnit* m_pUnit = nullptr;
    ZIDIElutorSource* m_pSource = nullptr;
    std::unique_ptr<GElutorWaitForCollectDlg> m_pDlg;
};

struct SShownCase
{
    const char* pName;
    // Brings the instrument to the state shown.
    std::function<void(ZIDIElutorSource*, ZipIOSimulatedUnit*)> setUp;
    EElutorStatus eStatus;
    bool bReady;
};

class ElutorWaitShownTest : public ElutorWaitDlgTest, public ::testing::WithParamInterface<SShownCase>
{
};

TEST_P(ElutorWaitShownTest, TheDialogShowsTheStateAndEnablesOKOnlyWhenReady)
{
    GetParam().setUp(m_pSource, m_pUnit);
    Open();
    // The clock has not moved since Open(), so the status comes from the reading taken during
    // Initialize(), not from a timer tick.
    EXPECT_EQ(m_pDlg->m_eStatus, GetParam().eStatus);
    EXPECT_EQ(OKEnabled(), GetParam().bReady);
    const bool bReady = GetParam().bReady;
    EXPECT_EQ(m_Store.WindowTitle(),
              Text(bReady ? L"IDSX_ELUTOR_STATUS_READY" : L"IDSX_ELUTOR_STATUS_NOT_READY"));
    EXPECT_EQ(Control(IDC_ELUTOR_INFO).m_sText,
              Text(bReady ? L"IDSX_ELUTOR_INFO_READY" : L"IDSX_ELUTOR_INFO_NOT_READY"));
    const SColor wanted = GXColor::GetStandardColor(bReady ? kColorBlack : kColorRed);
    EXPECT_EQ(Control(IDC_ELUTOR_INFO).m_TextColor.red, wanted.red);
    EXPECT_EQ(Control(IDC_ELUTOR_INFO).m_TextColor.green, wanted.green);
}

// Heating and Ready send the same parameters; only the delay of 0 makes the second one ready at
// once. Running also leaves OK off: the button follows the ready status alone, not whether the
// instrument is active.
INSTANTIATE_TEST_SUITE_P(
    States, ElutorWaitShownTest,
    ::testing::Values(
        SShownCase{"Stopped", [](ZIDIElutorSource*, ZipIOSimulatedUnit*) {}, kElutorStatusStop, false},
        SShownCase{"Heating", [](ZIDIElutorSource* p, ZipIOSimulatedUnit*) { p->SetGCParameters(40, 1, 5, 60, 1, 7, 100); },
                   kElutorStatusNotReady, false},
        SShownCase{"Ready",
                   [](ZIDIElutorSource* p, ZipIOSimulatedUnit* u)
                   {
                       u->SetReadyAfterMs(0);
                       p->SetGCParameters(40, 1, 5, 60, 1, 7, 100);
                   },
                   kElutorStatusReady, true},
        SShownCase{"Running", [](ZIDIElutorSource* p, ZipIOSimulatedUnit*) { p->WriteGCCommand("RUN"); },
                   kElutorStatusRun, false},
        SShownCase{"Unreadable", [](ZIDIElutorSource*, ZipIOSimulatedUnit* u) { u->SetRecordFault(true); },
                   kElutorStatusUnknown, false}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ElutorWaitDlgTest, OKTurnsOnWithinASecondOfReadyAndOffAgainWhenTheStateChanges)
{
    m_pUnit->SetReadyAfterMs(2500);
    ASSERT_EQ(m_pSource->SetGCParameters(45, 1, 5, 60, 1, 7.5, 100), 0);
    Open();
    EXPECT_FALSE(OKEnabled());
    EXPECT_EQ(Control(IDC_ELUTOR_CURRENT_TEMP).m_sText, L"25.0");
    EXPECT_EQ(Control(IDC_ELUTOR_CURRENT_PRESSURE).m_sText, L"7.5");
    m_Clock->AdvanceBy(2000);
    EXPECT_FALSE(OKEnabled());
    // The oven starts at 25 and needs 2.5 s to reach 45, so after 2 s it shows 25 + 20 * 2 / 2.5 =
    // 41.
    EXPECT_EQ(Control(IDC_ELUTOR_CURRENT_TEMP).m_sText, L"41.0") << "16 of 20 degrees after 2 of 2.5 s";
    // Ready is reached at 2.5 s, between two polls, so OK turns on with the poll at 3 s.
    m_Clock->AdvanceBy(1000);
    EXPECT_TRUE(OKEnabled());
    EXPECT_EQ(Control(IDC_ELUTOR_CURRENT_TEMP).m_sText, L"45.0");
    ASSERT_EQ(m_pSource->WriteGCCommand("STOP"), 0);
    m_Clock->AdvanceBy(1000);
    EXPECT_FALSE(OKEnabled());
    EXPECT_TRUE(m_pDlg->OnOK());
    // The timer is stopped: the readings stay as they were.
    m_pUnit->SetReadyAfterMs(0);
    // With a delay of 0 the instrument is ready again immediately. Had OnOK() left the timer
    // running, one of the three polls in the next 3 s would enable OK.
    ASSERT_EQ(m_pSource->SetGCParameters(45, 1, 5, 60, 1, 7.5, 100), 0);
    m_Clock->AdvanceBy(3000);
    EXPECT_FALSE(OKEnabled());
}

TEST_F(ElutorWaitDlgTest, AnUnreadableRecordKeepsTheLastReadingsAndAllowsOnlyCancel)
{
    m_pUnit->SetReadyAfterMs(0);
    ASSERT_EQ(m_pSource->SetGCParameters(50, 1, 5, 60, 1, 6.5, 100), 0);
    Open();
    ASSERT_TRUE(OKEnabled());
    m_pUnit->SetRecordFault(true);
    // One poll meets the fault. The status becomes unknown and OK goes off, while the temperature
    // and pressure labels keep the last values that could be read.
    m_Clock->AdvanceBy(1000);
    EXPECT_EQ(m_pDlg->m_eStatus, kElutorStatusUnknown);
    EXPECT_FALSE(OKEnabled());
    EXPECT_EQ(Control(IDC_ELUTOR_CURRENT_TEMP).m_sText, L"50.0");
    EXPECT_EQ(Control(IDC_ELUTOR_CURRENT_PRESSURE).m_sText, L"6.5");
    m_pDlg->OnCancel();
}

TEST_F(ElutorWaitDlgTest, AChromatographThatWentLeavesOnlyCancel)
{
    m_pUnit->SetReadyAfterMs(0);
    ASSERT_EQ(m_pSource->SetGCParameters(50, 1, 5, 60, 1, 6.5, 100), 0);
    Open();
    ASSERT_TRUE(OKEnabled());
    // The record names the source by ID, so the dialog finds out at its next poll that it is gone.
    // m_pSource must not be used after this call.
    Manager()->DestroyRUDSource(m_pSource->GetID(), false);
    GMessenger::DeliverAllPendingMessages();
    m_Clock->AdvanceBy(1000);
    EXPECT_FALSE(OKEnabled());
    EXPECT_EQ(m_pDlg->m_eStatus, kElutorStatusUnknown);
}
} // namespace
