// The wait-for-disconnect dialog on the dialog host: it asks for the device by name and ends itself as OK
// once the device is gone, polled on the virtual clock.
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GStdObject.h"
#include "Support/StDialogHost.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using H = StDialogHost;

// A source that answers its connection test as told.
class StPluggedSource : public ZIDISource
{
public:
    // The tests delete the source themselves, as the dialog leaves it alone.
    StPluggedSource() : ZIDISource(kStdObjectTypeSourceRUDBenchlink, nullptr) {}
    // 0 means still connected, and any poll that gets the 1 takes the device as gone.
    int64_t RUDTestConnection() override { return m_bPlugged ? 0 : 1; }
    bool m_bPlugged = true;
};

class GWaitForDisconnectDlgTest : public TallyscopeTest
{
protected:
    GWaitForDisconnectDlgTest()
    {
        m_Host.SetKind("mIDC_WAIT_FOR_DISCONNECT_TEXT", EControlKind::kLabel);
    }
    static StPluggedSource* NewSource() { return new StPluggedSource(); }
    // Makes a step that moves the virtual clock while the dialog is open, so its polling comes due
    // without real waiting.
    static H::SStep Wait(StVirtualClock& clock, int64_t nMs)
    {
        return H::Call([&clock, nMs](GHeadlessControlStore&) { clock.AdvanceBy(nMs); });
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }

    // Declared before the host, so it is built first and destroyed last.
    StVirtualClock m_Clock;
    StDialogHost m_Host;
};

// The script has no OK step, so a true result means that the dialog ended itself. It stays open
// for 1000 ms while plugged in, and the 299 and 1 ms after the loss add up to 300 ms, within which
// a poll has to notice it.
TEST_F(GWaitForDisconnectDlgTest, ADeviceUnpluggedOrDeletedEndsTheDialogAsOKAtTheNextPoll)
{
    struct SCase
    {
        const char* m_pName;
        std::function<void(StPluggedSource*)> m_Unplug;
    };
    const SCase vCases[] = {
        {"disconnected", [](StPluggedSource* pSource) { pSource->m_bPlugged = false; }},
        {"deleted", [](StPluggedSource* pSource) { delete pSource; }},
    };
    for (const SCase& c : vCases)
    {
        StPluggedSource* pSource = NewSource();
        const cppstring sAsked = Text(L"IDSX_DEVICE_IS_STILL_ONLINE_REMOTE_SETUP");
        cppstring sShown;
        m_Host.Script({H::Call([&](GHeadlessControlStore& controls)
                               { sShown = controls.Control("mIDC_WAIT_FOR_DISCONNECT_TEXT")->m_sText; }),
                       Wait(m_Clock, 1000), H::Call([&](GHeadlessControlStore&) { c.m_Unplug(pSource); }),
                       Wait(m_Clock, 299), Wait(m_Clock, 1)});
        EXPECT_TRUE(GDialogs::OSWaitForDisconnectDialog(pSource, sAsked)) << c.m_pName;
        EXPECT_EQ(sShown.find(Text(L"IDSX_DEVICE_IS_STILL_ONLINE_SUB")), cppstring::npos) << c.m_pName;
        EXPECT_NE(sShown.find(L"Disconnect it now"), cppstring::npos) << c.m_pName;
        // The other case has already deleted its source during the script, and a second delete
        // would be undefined behaviour.
        if (std::string(c.m_pName) == "disconnected")
            delete pSource;
    }
}

// 60000 ms is 200 times the 300 ms wait used elsewhere, and the dialog must still be open for the
// OK step.
TEST_F(GWaitForDisconnectDlgTest, AConnectedDeviceKeepsItOpenUntilOKAndATextWithoutThePlaceholderShowsAsItIs)
{
    StPluggedSource* pSource = NewSource();
    cppstring sShown;
    m_Host.Script({Wait(m_Clock, 60000),
                   H::Call([&](GHeadlessControlStore& controls)
                           { sShown = controls.Control("mIDC_WAIT_FOR_DISCONNECT_TEXT")->m_sText; }),
                   H::OK()});
    EXPECT_TRUE(GDialogs::OSWaitForDisconnectDialog(pSource, L"Unplug it."));
    EXPECT_EQ(sShown, L"Unplug it.");
    delete pSource;
}

TEST_F(GWaitForDisconnectDlgTest, ANewObjectUnderTheRememberedIDCountsAsTheDeviceGone)
{
    StPluggedSource* pSource = NewSource();
    const uint64_t nID = pSource->GetID();
    StPluggedSource* pOther = nullptr;
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           delete pSource;
                           pOther = NewSource();
                           // The new source is plugged in and carries the old ID, so a poll that
                           // looked up the ID and tested the connection alone would take it for
                           // the first device and stay open.
                           pOther->SetID(nID);
                       }),
                   Wait(m_Clock, 300)});
    EXPECT_TRUE(GDialogs::OSWaitForDisconnectDialog(pSource, L"Unplug it."));
    // Shows that the replacing step really ran before its object is freed.
    ASSERT_NE(pOther, nullptr);
    delete pOther;
}
} // namespace
