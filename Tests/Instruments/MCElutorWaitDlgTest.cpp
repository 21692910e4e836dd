// The wait-until-ready dialog in its real window (under Xvfb): its outlets fill from the simulated
// instrument, and OK turns on once the instrument is ready.
#include "ShellDialogs/MCElutorWaitDlg.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/SElutorCollect.h"
#include "Dialogs/GElutorWaitForCollectDlg.h"
#include "Instruments/ElutorFixture.h"
#include "Platform/UI/MCNibLoader.h"
#include "Support/GtkTest.h"
#include "Support/StVirtualClock.h"

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>

namespace
{
class MCElutorWaitDlgTest : public ElutorFixture
{
protected:
    void SetUp() override
    {
        ElutorFixture::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // The clock is made only when there is a display, so in a skipped test the optional stays
        // empty.
        m_Clock.emplace();
    }
    void TearDown() override
    {
        ElutorFixture::TearDown();
        // The base fixture is torn down while virtual time is still in force. Resetting an empty
        // optional does nothing, so this also holds after a skip.
        m_Clock.reset();
    }
    std::optional<StVirtualClock> m_Clock;
};

std::string LabelOf(GtkBuilder* pBuilder, const char* pOutlet)
{
    return gtk_label_get_text(GTK_LABEL(gtk_builder_get_object(pBuilder, pOutlet)));
}

bool Sensitive(GtkBuilder* pBuilder, const char* pOutlet)
{
    return gtk_widget_get_sensitive(GTK_WIDGET(gtk_builder_get_object(pBuilder, pOutlet)));
}

TEST_F(MCElutorWaitDlgTest, TheWindowFillsItsOutletsAndEnablesOKOnceTheInstrumentIsReady)
{
    GSimulatedHopper& unit = Plug();
    // The simulated unit reads the same time that the virtual clock moves, so one step advances
    // both the instrument and the dialog.
    unit.Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
    unit.Unit().SetReadyAfterMs(2500);
    ZIDIElutorSource* pSource = Connect(unit);
    ASSERT_NE(pSource, nullptr);
    // The 45 and 7.5 given here come back in the labels: the pressure at once, the temperature
    // only after warming up from 25.0.
    ASSERT_EQ(pSource->SetGCParameters(45, 1, 5, 60, 1, 7.5, 100), 0);
    SElutorCollect record;
    record.m_nSourceID = pSource->GetID();

    GtkBuilder* pBuilder = MCNibLoader::loadObject("ElutorWaitDlg");
    ASSERT_NE(pBuilder, nullptr);
    auto pDialog = std::make_unique<MCElutorWaitDlg>(pBuilder);
    pDialog->setupDialog(&record);
    ASSERT_NE(dynamic_cast<GElutorWaitForCollectDlg*>(pDialog->xplatDialogPtr()), nullptr);
    EXPECT_FALSE(Sensitive(pBuilder, "mOKButton"));
    EXPECT_EQ(LabelOf(pBuilder, "mCurrentTemp"), "25.0");
    EXPECT_EQ(LabelOf(pBuilder, "mCurrentPressure"), "7.5");
    EXPECT_EQ(pDialog->WindowTitle(), QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_STATUS_NOT_READY"));
    // Passing 3000 ms goes beyond the 2500 ms after which the unit is ready. The test makes no
    // call to the dialog in between, so the dialog has to refresh itself as time passes.
    m_Clock->AdvanceBy(3000);
    EXPECT_TRUE(Sensitive(pBuilder, "mOKButton"));
    EXPECT_EQ(LabelOf(pBuilder, "mCurrentTemp"), "45.0");
    EXPECT_EQ(LabelOf(pBuilder, "mInfo"),
              GTextUtils::ConvertUTF16WideStringToUTF8String(
                  QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_INFO_READY")));
    EXPECT_TRUE(pDialog->doOkay());
}
} // namespace
