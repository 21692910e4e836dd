#include "DataServer/GDataServicesDlg.h"

#include "App/GApplicationBrain.h"
#include "Base/QBXAsyncQueue.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GAlertResponder.h"
#include "DataServer/DataServerHTTPFixture.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/QBXDataServerXPlatform.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <json/json.h>

#include <future>
#include <memory>
#include <vector>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Answers every alert with its default button and keeps its text.
class StAlertRecorder
{
public:
    StAlertRecorder()
    {
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                cppstring sText = request.m_sMessage;
                if (!request.m_sInformation.empty())
                    sText += L" " + request.m_sInformation;
                m_vTexts.push_back(sText);
                return 0;
            });
    }
    ~StAlertRecorder() { GAlertResponder::SetAlertHandler(nullptr); }
    StAlertRecorder(const StAlertRecorder&) = delete;
    StAlertRecorder& operator=(const StAlertRecorder&) = delete;
    std::vector<cppstring> m_vTexts;
};

// A listening socket on 127.0.0.1 for the port; -1 when the port is taken already.
int HoldPort(uint16_t nPort)
{
    const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (bind(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(nSocket, 1) != 0)
    {
        close(nSocket);
        return -1;
    }
    return nSocket;
}

// The dialog's logic on the headless control store, over the application's shared data server.
class GDataServicesDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        for (const GControlID nID : {IDC_DS_STATUS_TEXT, IDC_DS_IP_TXT, IDC_DS_URL1_TXT, IDC_DS_URL2_TXT,
                                     IDC_DS_PM_NAME_TXT, IDC_DS_LOOPBACK_NOTE})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kLabel);
        for (const GControlID nID : {IDC_DS_ENABLE_CHECK, IDC_DS_ALLOWS_RC_CHECK, IDC_DS_USE_DYNAMIC_PORT_CHECK,
                                     IDC_DS_SERVE_TO_NETWORK_CHECK})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kCheckBox);
        for (const GControlID nID : {IDC_DS_COPYURL_BUTTON, IDC_DS_APPLY_PORT})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kPushButton);
        m_Store.Add(OutletNameForControlID(IDC_DS_PORT_NUMBER_EDIT), EControlKind::kTextField);
        Server()->m_bUseDynamicPort = true;
        Server()->m_nAdvertiseDelayMs = 0;
        GDataServicesDlg::s_bManualPortHintShown = false;
    }
    void TearDown() override
    {
        m_pDlg.reset();
        Server()->StopServerOperation();
        Server()->m_bServeToNetwork = false;
        Server()->SetRegistrar(nullptr);
        TallyscopeTest::TearDown();
    }
    static QBXDataServerXPlatform* Server()
    {
        return dynamic_cast<QBXDataServerXPlatform*>(QBXDataServer::GetSharedServer());
    }
    GHeadlessControl& Control(GControlID nID) { return *m_Store.Control(OutletNameForControlID(nID)); }
    void Open()
    {
        m_pDlg = std::make_unique<GDataServicesDlg>();
        m_pDlg->Initialize(&m_Store);
    }
    void TypePort(const cppstring& sText)
    {
        Control(IDC_DS_PORT_NUMBER_EDIT).m_sText = sText;
        m_pDlg->OnPortNumber();
    }
    bool ApplyEnabled() { return Control(IDC_DS_APPLY_PORT).m_bEnabled; }

    GHeadlessControlStore m_Store;
    std::unique_ptr<GDataServicesDlg> m_pDlg;
    StAlertRecorder m_Alerts;
};

TEST_F(GDataServicesDlgTest, StoppedServerHidesItsAddressesAndShowsItsSettingsDisabled)
{
    Server()->m_bAllowRemoteControl = true;
    Open();
    EXPECT_EQ(Control(IDC_DS_STATUS_TEXT).m_sText, Text(L"IDSX_DATASERVICES_STATUS_STRING_NOT_RUNNING"));
    EXPECT_EQ(Control(IDC_DS_ENABLE_CHECK).m_nState, 0);
    for (const GControlID nID : {IDC_DS_IP_TXT, IDC_DS_URL1_TXT, IDC_DS_URL2_TXT, IDC_DS_PM_NAME_TXT, IDC_DS_COPYURL_BUTTON})
        EXPECT_TRUE(Control(nID).m_bHidden) << OutletNameForControlID(nID);
    EXPECT_FALSE(Control(IDC_DS_ALLOWS_RC_CHECK).m_bEnabled);
    EXPECT_FALSE(Control(IDC_DS_USE_DYNAMIC_PORT_CHECK).m_bEnabled);
    EXPECT_EQ(Control(IDC_DS_ALLOWS_RC_CHECK).m_nState, 1);
    EXPECT_EQ(Control(IDC_DS_USE_DYNAMIC_PORT_CHECK).m_nState, 1);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(GDSInterface::s_bCollectionDisabled);
}

TEST_F(GDataServicesDlgTest, StartingServesThisComputerOnlyUntilTheNetworkIsChosen)
{
    Open();
    m_pDlg->OnStartStopDataServices();
    ASSERT_TRUE(Server()->m_bRunning);
    EXPECT_TRUE(Server()->m_bStartAtLaunch);
    const cppstring sPort = GTextUtils::LongToCPPString(Server()->m_nActualPort);
    EXPECT_EQ(Control(IDC_DS_STATUS_TEXT).m_sText, Text(L"IDSX_DATASERVICES_STATUS_STRING_RUNNING"));
    EXPECT_EQ(Control(IDC_DS_URL1_TXT).m_sText, L"http://127.0.0.1:" + sPort);
    EXPECT_FALSE(Control(IDC_DS_URL1_TXT).m_bHidden);
    EXPECT_FALSE(Control(IDC_DS_LOOPBACK_NOTE).m_bHidden);
    EXPECT_EQ(Control(IDC_DS_LOOPBACK_NOTE).m_sText, Text(L"IDSX_DS_LOOPBACK_ONLY_NOTE"));
    for (const GControlID nID : {IDC_DS_IP_TXT, IDC_DS_URL2_TXT, IDC_DS_PM_NAME_TXT})
        EXPECT_TRUE(Control(nID).m_bHidden) << OutletNameForControlID(nID);
    EXPECT_EQ(Control(IDC_DS_PORT_NUMBER_EDIT).m_sText, sPort);
    EXPECT_EQ(Control(IDC_DS_SERVE_TO_NETWORK_CHECK).m_nState, 0);
    EXPECT_EQ(CurlRequest(Server()->m_nActualPort, "/status").m_nStatus, 200);

    auto pLog = std::make_shared<RecordingRegistrar::SLog>();
    Server()->SetRegistrar(std::make_unique<RecordingRegistrar>(pLog));
    m_pDlg->OnServeToNetwork();
    ASSERT_TRUE(Server()->m_bRunning);
    EXPECT_TRUE(Server()->m_bServeToNetwork);
    EXPECT_EQ(Server()->GetListeningPorts().find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(Control(IDC_DS_URL1_TXT).m_sText, Server()->GetURL1());
    for (const GControlID nID : {IDC_DS_IP_TXT, IDC_DS_URL2_TXT, IDC_DS_PM_NAME_TXT})
        EXPECT_FALSE(Control(nID).m_bHidden) << OutletNameForControlID(nID);
    EXPECT_TRUE(Control(IDC_DS_LOOPBACK_NOTE).m_bHidden);

    m_pDlg->OnStartStopDataServices();
    EXPECT_FALSE(Server()->m_bRunning);
    EXPECT_FALSE(Server()->m_bStartAtLaunch);
    EXPECT_TRUE(m_Alerts.m_vTexts.empty());
}

// Without a daemon to advertise it the server runs all the same, and says so.
TEST_F(GDataServicesDlgTest, AStartWithoutAdvertisementRunsAndTellsTheUser)
{
    auto pLog = std::make_shared<RecordingRegistrar::SLog>();
    pLog->m_nError = -65537;
    Server()->SetRegistrar(std::make_unique<RecordingRegistrar>(pLog));
    Server()->m_bServeToNetwork = true;
    Open();
    m_pDlg->OnStartStopDataServices();
    EXPECT_TRUE(Server()->m_bRunning);
    EXPECT_TRUE(Server()->m_bStartAtLaunch);
    ASSERT_EQ(m_Alerts.m_vTexts.size(), 1u);
    EXPECT_EQ(m_Alerts.m_vTexts[0], Text(L"IDSX_DS_BONJOUR_REGISTRY_ERROR"));
    EXPECT_EQ(Control(IDC_DS_STATUS_TEXT).m_sText, Text(L"IDSX_DATASERVICES_STATUS_STRING_NOT_ADVERTISED"));
    EXPECT_EQ(CurlRequest(Server()->m_nActualPort, "/status").m_nStatus, 200);
}

TEST_F(GDataServicesDlgTest, TakenPortsFallBackToTheUsualOnesThenToADynamicPort)
{
    struct SCase
    {
        std::vector<uint16_t> m_vHeld;
        int32_t m_nExpected; // 0: a port the system chose
    };
    const SCase cases[] = {{{8080}, 8081}, {{8080, 8081, 8082, 8083, 8084}, 0}};
    for (const SCase& c : cases)
    {
        std::vector<int> vSockets;
        for (uint16_t nPort : c.m_vHeld)
        {
            const int nSocket = HoldPort(nPort);
            if (nSocket < 0)
            {
                for (int n : vSockets)
                    close(n);
                GTEST_SKIP() << "port " << nPort << " is taken by another process";
            }
            vSockets.push_back(nSocket);
        }
        // 8081 must be free for the first case to mean anything.
        if (c.m_nExpected != 0)
        {
            const int nProbe = HoldPort(static_cast<uint16_t>(c.m_nExpected));
            if (nProbe < 0)
            {
                for (int n : vSockets)
                    close(n);
                GTEST_SKIP() << "port " << c.m_nExpected << " is taken by another process";
            }
            close(nProbe);
        }
        Server()->m_bUseDynamicPort = false;
        Server()->m_nManualPort = 8080;
        Server()->m_bStartAtLaunch = false;
        Open();
        m_pDlg->OnStartStopDataServices();
        ASSERT_TRUE(Server()->m_bRunning);
        if (c.m_nExpected != 0)
        {
            EXPECT_EQ(Server()->m_nActualPort, c.m_nExpected);
            EXPECT_FALSE(Server()->m_bUseDynamicPort);
        }
        else
        {
            EXPECT_TRUE(Server()->m_bUseDynamicPort);
            EXPECT_TRUE(Server()->m_nActualPort < 8080 || Server()->m_nActualPort > 8084);
        }
        EXPECT_EQ(Control(IDC_DS_PORT_NUMBER_EDIT).m_sText, GTextUtils::LongToCPPString(Server()->m_nActualPort));
        EXPECT_FALSE(Server()->m_bStartAtLaunch);
        EXPECT_TRUE(m_Alerts.m_vTexts.empty());
        Server()->StopServerOperation();
        for (int n : vSockets)
            close(n);
    }
}

TEST_F(GDataServicesDlgTest, TypingAPortEnablesApplyOnlyForAnotherNumber)
{
    Server()->m_bUseDynamicPort = false;
    Server()->m_nManualPort = 0;
    Open();
    m_pDlg->OnStartStopDataServices();
    ASSERT_TRUE(Server()->m_bRunning);
    const cppstring sActual = GTextUtils::LongToCPPString(Server()->m_nActualPort);
    struct SCase
    {
        cppstring m_sTyped;
        bool m_bApply;
    };
    const SCase cases[] = {{sActual, false}, {L"80a", false}, {L"", false}, {L"-1", false},
                           {L"12345", true}, {sActual, false}};
    for (const SCase& c : cases)
    {
        TypePort(c.m_sTyped);
        EXPECT_EQ(ApplyEnabled(), c.m_bApply) << GtkTest::Narrow(c.m_sTyped);
        EXPECT_EQ(m_pDlg->m_bApplyPending, c.m_bApply);
    }
}

TEST_F(GDataServicesDlgTest, ApplyingAPortOutOfRangeOrZero)
{
    Open();
    m_pDlg->OnStartStopDataServices();
    ASSERT_TRUE(Server()->m_bRunning);
    const int32_t nPort = Server()->m_nActualPort;
    for (const wchar_t* pTyped : {L"70000", L"-1"})
    {
        m_Alerts.m_vTexts.clear();
        TypePort(pTyped);
        EXPECT_FALSE(m_pDlg->OnApplyPortNum()) << GtkTest::Narrow(pTyped);
        ASSERT_EQ(m_Alerts.m_vTexts.size(), 1u);
        EXPECT_EQ(m_Alerts.m_vTexts[0], Text(L"IDSX_DS_PORT_OUT_OF_RANGE"));
        EXPECT_EQ(m_Store.m_pFirstResponder, m_Store.Control(OutletNameForControlID(IDC_DS_PORT_NUMBER_EDIT)));
        EXPECT_EQ(Server()->m_nActualPort, nPort);
    }
    m_Alerts.m_vTexts.clear();
    TypePort(L"0");
    EXPECT_TRUE(m_pDlg->OnApplyPortNum());
    EXPECT_TRUE(Server()->m_bRunning);
    EXPECT_NE(Server()->m_nActualPort, 0);
    EXPECT_FALSE(Server()->m_bUseDynamicPort);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(m_Alerts.m_vTexts.empty());
}

TEST_F(GDataServicesDlgTest, OKWithAPortThatCannotBeBoundStaysOpenOnThePreviousPort)
{
    const int nTaken = HoldPort(0);
    ASSERT_GE(nTaken, 0);
    sockaddr_in address{};
    socklen_t nSize = sizeof address;
    getsockname(nTaken, reinterpret_cast<sockaddr*>(&address), &nSize);
    const uint16_t nTakenPort = ntohs(address.sin_port);

    Server()->m_bUseDynamicPort = false;
    Server()->m_nManualPort = 0;
    Open();
    m_pDlg->OnStartStopDataServices();
    const int32_t nPrevious = Server()->m_nActualPort;
    TypePort(GTextUtils::LongToCPPString(nTakenPort));
    ASSERT_TRUE(m_pDlg->m_bApplyPending);
    EXPECT_FALSE(m_pDlg->OnOK());
    ASSERT_EQ(m_Alerts.m_vTexts.size(), 1u);
    EXPECT_EQ(m_Alerts.m_vTexts[0], Text(L"IDSX_DS_BAD_PORT"));
    EXPECT_TRUE(Server()->m_bRunning);
    EXPECT_EQ(Server()->m_nActualPort, nPrevious);
    EXPECT_TRUE(GDSInterface::s_bCollectionDisabled);
    close(nTaken);
}

TEST_F(GDataServicesDlgTest, TheManualPortHintShowsOncePerRunAndOnlyTurningDynamicOnRestarts)
{
    Open();
    m_pDlg->OnStartStopDataServices();
    const int32_t nPort = Server()->m_nActualPort;
    m_pDlg->OnDynamicPortCheck();
    EXPECT_FALSE(Server()->m_bUseDynamicPort);
    EXPECT_EQ(Server()->m_nActualPort, nPort);
    EXPECT_TRUE(ApplyEnabled());
    m_pDlg->OnDynamicPortCheck();
    EXPECT_TRUE(Server()->m_bUseDynamicPort);
    EXPECT_TRUE(Server()->m_bRunning);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(Control(IDC_DS_PORT_NUMBER_EDIT).m_bEnabled);
    m_pDlg->OnDynamicPortCheck();
    ASSERT_EQ(m_Alerts.m_vTexts.size(), 1u);
    EXPECT_EQ(m_Alerts.m_vTexts[0], Text(L"IDSX_DS_MANUAL_PORT_HINT"));
}

TEST_F(GDataServicesDlgTest, AllowingRemoteControlFlipsTheSetting)
{
    Server()->m_bAllowRemoteControl = true;
    Open();
    m_pDlg->OnStartStopDataServices();
    m_pDlg->OnAllowRemoteControl();
    EXPECT_FALSE(Server()->m_bAllowRemoteControl);
    EXPECT_EQ(Control(IDC_DS_ALLOWS_RC_CHECK).m_nState, 0);
    m_pDlg->OnAllowRemoteControl();
    EXPECT_TRUE(Server()->m_bAllowRemoteControl);
}

// While the dialog is open a client's start is refused; after Cancel it is accepted again.
TEST_F(GDataServicesDlgTest, ClientStartsAreRefusedWhileOpenAndAcceptedAfterCancel)
{
    Server()->m_bAllowRemoteControl = true;
    Open();
    m_pDlg->OnStartStopDataServices();
    ASSERT_TRUE(Server()->m_bRunning);
    auto post = [&]
    {
        const uint16_t nPort = static_cast<uint16_t>(Server()->m_nActualPort);
        auto reply = std::async(std::launch::async, [nPort] { return CurlRequest(nPort, "/control/start", "POST"); });
        while (reply.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QBXAsyncQueue::SharedQueue().PerformActions();
        Json::Value root;
        std::istringstream(reply.get().m_sBody) >> root;
        return root["result"].asInt();
    };
    if (GDSInterface::IsCollectionDisabled() && !GDSInterface::s_bCollectionDisabled)
        GTEST_SKIP() << "the collect command is disabled here";
    EXPECT_EQ(post(), RSTStartStopHandler::kDisabledResult);
    m_pDlg->OnCancel();
    const bool bMenuAllows = !GDSInterface::IsCollectionDisabled();
    if (bMenuAllows)
        EXPECT_EQ(post(), 0);
    else
        EXPECT_FALSE(GDSInterface::s_bCollectionDisabled);
    QBXAsyncQueue::SharedQueue().PerformActions();
}

TEST_F(GDataServicesDlgTest, EveryWayOfClosingEnablesRemoteCollectionAgain)
{
    Open();
    EXPECT_TRUE(GDSInterface::s_bCollectionDisabled);
    EXPECT_TRUE(m_pDlg->OnOK());
    EXPECT_FALSE(GDSInterface::s_bCollectionDisabled);
    Open();
    m_pDlg->OnCancel();
    EXPECT_FALSE(GDSInterface::s_bCollectionDisabled);
    // A window closed without either still ends with the logic.
    Open();
    m_pDlg.reset();
    EXPECT_FALSE(GDSInterface::s_bCollectionDisabled);
}

// The application's command opens the real window, whose controls reach the logic.
TEST_F(GDataServicesDlgTest, TheCommandOpensTheWindowAndItsCheckBoxStartsTheServer)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Check("_enableCheck", true), ModalDriver::Read("_statusText"),
         ModalDriver::Read("_copyURLButton"), ModalDriver::Press("mOKButton")},
        &seen);
    Brain()->Message(GMsg::kDataSharingSettings, nullptr);
    EXPECT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_sTitle, GtkTest::Narrow(Text(L"IDSX_DATASERVICES_TITLE")));
    EXPECT_EQ(seen.m_Shown["_statusText"], GtkTest::Narrow(Text(L"IDSX_DATASERVICES_STATUS_STRING_RUNNING")));
    EXPECT_EQ(seen.m_Shown["_copyURLButton"], "(hidden)");
    EXPECT_TRUE(Server()->m_bRunning);
    EXPECT_FALSE(GDSInterface::s_bCollectionDisabled);
}
} // namespace
