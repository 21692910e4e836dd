/*
 * Tests the Bluetooth device from its factory calls down to the link, with a fake in place of the
 * system's backend. The fake hands the transport one end of a socket pair and keeps the other, so
 * a test plays the remote device with plain reads and writes. Received bytes come back through a
 * registered callback, while a lost link shows as a message that stays in the pending queue to be
 * counted. Backend, picker, progress sheet and alert handler are global hooks, which each test
 * sets as needed and the teardown removes.
 */
#include "Transports/Bluetooth/GBluetoothDevice.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/QBXBT/MacBTFrameworkDeviceImp.h"
#include "Platform/QBXBT/QBXBT.h"
#include "Platform/UI/QBXModalProgressView.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <algorithm>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const std::string kAddress = "12:34:56:AB:CD:EF";

// The system's Bluetooth in a test: a device list, and links whose far end is a socket pair the test holds.
class FakeBluetooth : public QBXBTBackend
{
public:
    // Registers itself as the one backend for as long as it lives. As a member of the fixture it
    // is in place before a test makes its device.
    FakeBluetooth() { QBX_BT_SetBackend(this); }
    ~FakeBluetooth() override
    {
        // Unregistered before the socket goes, so no new connection can reach an object that is
        // being destroyed.
        QBX_BT_SetBackend(nullptr);
        if (m_nPeer >= 0)
            close(m_nPeer);
    }
    bool Available() override { return m_bAvailable; }
    bool InquiryEnabled() override { return m_bInquiry; }
    std::vector<QBX_BT_Device> Devices() override { return m_vDevices; }
    // Notes every attempt, failed ones included, so a test can tell a refused connection from one
    // never tried. Returns the near end as a descriptor, or -1 on failure.
    int Connect(const std::string& sAddress) override
    {
        m_vConnected.push_back(sAddress);
        if (!m_bReachable)
            return -1;
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
            return -1;
        // The test keeps this end: what is written here arrives at the device, and what the device
        // writes is read here.
        m_nPeer = fds[1];
        return fds[0];
    }
    void ClosePeer()
    {
        close(m_nPeer);
        // Marks the end as closed, so the destructor does not close a descriptor number that may
        // have been given out again.
        m_nPeer = -1;
    }

    bool m_bAvailable = true;
    bool m_bInquiry = true;
    bool m_bReachable = true;
    std::vector<QBX_BT_Device> m_vDevices;
    std::vector<std::string> m_vConnected;
    int m_nPeer = -1;
};

// What the device's read callback received.
struct SReceived
{
    std::mutex mutex;
    std::string sBytes;
    // pUser must be the SReceived given at registration. Bytes are appended, because a stream may
    // deliver one write in several pieces.
    static void Callback(const void* pBytes, uint64_t nCount, void* pUser)
    {
        auto* pThis = static_cast<SReceived*>(pUser);
        std::lock_guard<std::mutex> lock(pThis->mutex);
        pThis->sBytes.append(static_cast<const char*>(pBytes), nCount);
    }
    // Returns a copy made under the lock, so the test can compare it while further bytes arrive.
    std::string Text()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return sBytes;
    }
};

class BluetoothTest : public TallyscopeTest
{
protected:
    // The sheet and alert handlers capture local variables of a test by reference. Those are gone
    // by now, so the handlers must not outlast the test.
    void TearDown() override
    {
        GMessenger::ClearPendingMessages();
        QBX_BT_SetPickerHandler(nullptr);
        QBXModalProgressView::SetPresenter(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    // Builds the location the way the transport writes it, so the device can get the address back
    // out of it.
    static GPortRef Port(const std::string& sAddress = kAddress)
    {
        const cppstring sLocation =
            GTextUtils::ConvertUTF8StringToUTF16WideString(QBX_BT_LocationFromAddress(sAddress));
        return GPortRef(kPortTypeBluetooth, sLocation, L"Stream 1", sLocation, nullptr, 0);
    }
    // A device of a derived kind, which initialises itself.
    std::unique_ptr<GBluetoothDevice> Make(GPortRef port)
    {
        auto pDevice = std::make_unique<GBluetoothDevice>(kStdObjectTypeDeviceIOTrekpad, nullptr, &port);
        pDevice->OSInitialize();
        return pDevice;
    }
    // Counts messages still waiting, and only those addressed to the application brain. Delivering
    // or clearing the queue before the call would lose them.
    static size_t LostSignals()
    {
        return static_cast<size_t>(std::count_if(
            GMessenger::gPendingMessages.begin(), GMessenger::gPendingMessages.end(),
            [](const SMessage& m)
            { return m.m_eMessage == GMsg::kDeviceLostSignal && m.m_nTargetID == kStdObjectTypeAppBrain; }));
    }
    FakeBluetooth m_Bluetooth;
};

TEST(BluetoothLocationTest, TheLocationOfAnAddressIsUpperCaseWithColons)
{
    EXPECT_EQ(QBX_BT_LocationFromAddress("12-34-56-ab-cd-ef"), ";12;000000;12:34:56:AB:CD:EF;(Bluetooth)");
    // The address is the fourth field between semicolons, the first being empty. A location of
    // another form, such as a serial port's name, gives an empty address.
    EXPECT_EQ(QBX_BT_AddressFromLocation(";12;000000;12:34:56:AB:CD:EF;(Bluetooth)"), "12:34:56:AB:CD:EF");
    EXPECT_EQ(QBX_BT_AddressFromLocation("ttyS0"), "");
}

TEST_F(BluetoothTest, ALinkOpensWritesDeliversWhatArrivesAndCloses)
{
    auto pDevice = Make(Port());
    auto* pImp = dynamic_cast<MacBTFrameworkDeviceImp*>(pDevice->GetDeviceImp());
    ASSERT_NE(pImp, nullptr);
    ASSERT_NE(pImp->GetLink(), 0u);
    SReceived received;
    pDevice->OSRegisterReadCallback(&SReceived::Callback, &received);
    ASSERT_EQ(pDevice->Open(nullptr), 0);
    // Comparing the whole list also proves that making and opening the device connected just once.
    EXPECT_EQ(m_Bluetooth.m_vConnected, std::vector<std::string>{kAddress});
    EXPECT_EQ(pDevice->Write("g\r"), 0);
    char sent[2] = {};
    ASSERT_EQ(read(m_Bluetooth.m_nPeer, sent, 2), 2);
    EXPECT_EQ(std::string(sent, 2), "g\r");
    ASSERT_EQ(write(m_Bluetooth.m_nPeer, "1.25\n", 5), 5);
    // The bytes arrive on their own time after the write, so the test waits for them.
    EXPECT_TRUE(WaitUntil([&] { return received.Text() == "1.25\n"; }));
    // Gives -1 even though bytes have come in: data is had from the callback, not by asking for a
    // count.
    EXPECT_EQ(pDevice->BytesAvailable(), -1);
    // Closing gives up the near end of the pair, so the send below has no receiver. MSG_NOSIGNAL
    // turns that into a return of -1 instead of a SIGPIPE, which would end the test process.
    EXPECT_EQ(pDevice->Close(), 0);
    // Nothing arrives once closed, and closing was no lost link.
    EXPECT_EQ(send(m_Bluetooth.m_nPeer, "x", 1, MSG_NOSIGNAL), -1);
    EXPECT_EQ(received.Text(), "1.25\n");
    EXPECT_EQ(LostSignals(), 0u);
}

TEST_F(BluetoothTest, APeerThatGoesAwayGivesOneDeviceUnpluggedMessage)
{
    auto pDevice = Make(Port());
    ASSERT_EQ(pDevice->Open(nullptr), 0);
    // To the link this looks like a remote device switched off: its read meets the end of the
    // stream.
    m_Bluetooth.ClosePeer();
    EXPECT_TRUE(WaitUntil([] { return GMessenger::IsMessageInPostedQueue(GMsg::kDeviceLostSignal); }));
    // Closed before counting, so a second message sent by closing a link already lost would show
    // up as 2.
    pDevice->Close();
    EXPECT_EQ(LostSignals(), 1u);
    const auto it = std::find_if(GMessenger::gPendingMessages.begin(), GMessenger::gPendingMessages.end(),
                                 [](const SMessage& m) { return m.m_eMessage == GMsg::kDeviceLostSignal; });
    // The message carries a port reference, from which the receiver learns which device went away.
    EXPECT_EQ(static_cast<GPortRef*>(it->m_pData)->m_sLocation, Port().m_sLocation);
}

TEST_F(BluetoothTest, OtherCodesAndUnknownLinksAreIgnored)
{
    auto pDevice = Make(Port());
    const QBX_BT_Handle hLink = dynamic_cast<MacBTFrameworkDeviceImp*>(pDevice->GetDeviceImp())->GetLink();
    MacBTFrameworkDeviceImp::ErrorCallback(hLink, 240, "other");
    // A handle offset by 1000 belongs to no device here, so even the right code must have no
    // effect.
    MacBTFrameworkDeviceImp::ErrorCallback(hLink + 1000, kQBX_BT_LinkLost, "unknown");
    EXPECT_EQ(LostSignals(), 0u);
    // The counterpart to the two calls above: the right code on the known handle does post, so
    // their silence is no accident of the setup.
    MacBTFrameworkDeviceImp::ErrorCallback(hLink, kQBX_BT_LinkLost, "lost");
    EXPECT_EQ(LostSignals(), 1u);
}

TEST_F(BluetoothTest, WithoutALinkWritesAndOpensFail)
{
    StTraceCapture trace;
    // This location holds no address, so no link is ever made and both the write and the open must
    // fail.
    GPortRef port(kPortTypeBluetooth, L"nowhere", L"nowhere", L"nowhere", nullptr, 0);
    auto pDevice = Make(port);
    uint64_t nCount = 1;
    char c = 'x';
    EXPECT_EQ(pDevice->OSWrite(&c, &nCount), -1);
    EXPECT_EQ(trace.Count(L"m_pOSData is NULL. Write Failed. Device=0x"), 1u);
    EXPECT_EQ(pDevice->Open(nullptr), -1);
    // The open gave up before it reached the backend. The second device below has a proper address
    // and fails later, when connecting.
    EXPECT_TRUE(m_Bluetooth.m_vConnected.empty());

    m_Bluetooth.m_bReachable = false;
    auto pUnreachable = Make(Port());
    EXPECT_EQ(pUnreachable->Open(nullptr), -1);
}

TEST_F(BluetoothTest, TheDeviceListShowsTheSheetAndKeepsThePrefixesDevices)
{
    m_Bluetooth.m_vDevices = {{"00:11:22:33:44:55", "Stream 7"}, {"66:77:88:99:AA:BB", "Headset"}};
    std::vector<std::pair<cppstring, bool>> vSheets;
    QBXModalProgressView::SetPresenter([&vSheets](const QBXModalProgressView& sheet, bool bPresented)
                                       { vSheets.emplace_back(sheet.Message(), bPresented); });
    // The name is matched by its beginning: "Stream 7" stays and "Headset" is dropped.
    const std::vector<GPortRef> vPorts = GBluetoothDevice::OSGetAvailableDevicesOfType(L"Stream");
    ASSERT_EQ(vPorts.size(), 1u);
    EXPECT_EQ(vPorts[0].m_ePortType, kPortTypeBluetooth);
    EXPECT_EQ(vPorts[0].m_sLocation, L";12;000000;00:11:22:33:44:55;(Bluetooth)");
    EXPECT_EQ(vPorts[0].m_sDisplayName, L"Stream 7");
    const cppstring sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_SCANNING_FOR_TPSTREAM_BLUETOOTH");
    // Two entries with the same text, first shown and then hidden, so the sheet does not stay up
    // after the scan.
    EXPECT_EQ(vSheets, (std::vector<std::pair<cppstring, bool>>{{sTitle, true}, {sTitle, false}}));

    // Without inquiry the list is empty although the fake still holds "Stream 7"; the caller is
    // sent to the system's picker instead.
    m_Bluetooth.m_bInquiry = false;
    EXPECT_TRUE(GBluetoothDevice::OSRequiresSystemDevicePicker());
    EXPECT_TRUE(GBluetoothDevice::OSGetAvailableDevicesOfType(L"Stream").empty());
}

TEST_F(BluetoothTest, ThePickerFillsTheReferenceAndACancelLeavesItAlone)
{
    m_Bluetooth.m_vDevices = {{"00:11:22:33:44:55", "Stream 7"}};
    GPortRef port = Port();
    // No picker handler is set yet, which counts as a cancel: false, and the reference keeps its
    // old values.
    EXPECT_FALSE(GBluetoothDevice::OSRunSystemDevicePicker(L"Stream", &port));
    EXPECT_EQ(port, Port());
    QBX_BT_SetPickerHandler(
        [](const std::string& sPrefix,
           const std::vector<QBX_BT_Device>& vFound) -> std::optional<QBX_BT_Device>
        {
            EXPECT_EQ(sPrefix, "Stream");
            if (vFound.empty())
                return std::nullopt;
            return vFound.front();
        });
    EXPECT_TRUE(GBluetoothDevice::OSRunSystemDevicePicker(L"Stream", &port));
    EXPECT_EQ(port.m_sDisplayName, L"Stream 7");
    EXPECT_EQ(port.m_ePortType, kPortTypeBluetooth);
    // With no devices the handler returns nullopt, the cancel of a picker that did run. A fresh
    // reference is used, since the first was already overwritten.
    m_Bluetooth.m_vDevices.clear();
    GPortRef untouched = Port();
    EXPECT_FALSE(GBluetoothDevice::OSRunSystemDevicePicker(L"Stream", &untouched));
    EXPECT_EQ(untouched, Port());
}

TEST_F(BluetoothTest, WithBluetoothOffTheUserIsToldWhenAsked)
{
    std::vector<cppstring> vMessages;
    GAlertResponder::SetAlertHandler(
        [&vMessages](const SAlertRequest& request)
        {
            vMessages.push_back(request.m_sMessage);
            return 0;
        });
    EXPECT_TRUE(GBluetoothDevice::OSBluetoothAvailable(true));
    m_Bluetooth.m_bAvailable = false;
    EXPECT_FALSE(GBluetoothDevice::OSBluetoothAvailable(false));
    // Covers both quiet cases so far: Bluetooth on with telling asked for, and Bluetooth off
    // without it. Only off and asked for together raise the alert.
    EXPECT_TRUE(vMessages.empty());
    EXPECT_FALSE(GBluetoothDevice::OSBluetoothAvailable(true));
    EXPECT_EQ(vMessages, std::vector<cppstring>{
                             QBXResourceStrings::StringValueForKey(L"IDSX_MAC_BLUETOOTH_UNAVAILABLE")});
}
} // namespace
