/*
 * Checks the export manager, the one object that turns a menu message into an export type, a web
 * service and a behaviour, and then follows the operation through its states. A test selects a
 * behaviour first, then moves the state, reports progress or opens a prompt, and reads the outcome
 * back from the manager. Dialogs and panels are answered by handlers and alerts are recorded, so
 * no user is needed. Manager and handlers are shared by the whole process, which is why the
 * fixture renews or clears them around each test.
 */
#include "DataServer/GExportManager.h"

#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/DataTestSupport.h"
#include "DataServer/GExportBehavior.h"
#include "DataServer/GExportDirectToGoogleDrive.h"
#include "DataServer/GExportDirectToLabArchives.h"
#include "DataServer/GHttpExporter.h"
#include "DataServer/GLocalExporter.h"
#include "DataServer/GWebPageExporter.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"

#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>

using namespace GExport;

namespace
{
// The manager as a fresh start-up makes it, with every alert recorded and answered.
class GExportManagerTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Destroying comes first, so that GetExportManager makes a new object instead of returning
        // one that an earlier test left with a selection or a state.
        GExportManager::DestroyExportManager();
        m_pManager = GExportManager::GetExportManager();
        m_pAlerts = std::make_unique<StScriptedAlertRecorder>();
    }
    void TearDown() override
    {
        // The handlers capture locals of the test body by reference, and those are gone by now.
        // Both are cleared before anything else is taken down, so that no later dialog can call
        // them.
        GDialogResponder::SetModalDialogHandler(nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        m_pAlerts.reset();
        GExportManager::DestroyExportManager();
        DataTest::TearDown();
    }

    // A selected behaviour that the test turns into an upload-like one: the empty HTTP behaviour with
    // the given settings.
    GExportBehavior* SelectEmptyBehaviour()
    {
        // Leaves the operation in the selected state. The returned object belongs to the manager,
        // so the pointer is of no use once the manager is destroyed or another kind of export
        // replaces the behaviour.
        EXPECT_TRUE(m_pManager->SetExportBehavior(GMsg::kExportHttp));
        return m_pManager->GetExportBehavior();
    }

    const std::vector<cppstring>& Alerts() const { return m_pAlerts->m_vTexts; }

    // Not owned. A test that destroys the manager has to fetch this pointer again before using it.
    GExportManager* m_pManager = nullptr;
    std::unique_ptr<StScriptedAlertRecorder> m_pAlerts;
};

TEST_F(GExportManagerTest, EachExportMessageSelectsItsTypeServiceAndBehaviour)
{
    struct SCase
    {
        GMsg::EMessage m_eMessage;
        bool m_bSelected;
        EExportType m_eType;
        EExportWebServiceType m_eService;
        // Null where the message is refused and no behaviour exists.
        const std::type_info* m_pBehaviour;
        // Zero also means that the behaviour uses no progress monitor; both are checked from this
        // one value.
        uint64_t m_nSteps = 0;
    };
    const SCase cases[] = {
        {GMsg::kExportText, true, kExportTypeText, kWebServiceNone, &typeid(GLocalExporter)},
        {GMsg::kExportGIS, true, kExportTypeGIS, kWebServiceNone, &typeid(GLocalExporter)},
        {GMsg::kExportGoogleMaps, true, kExportTypeMapPage, kWebService4, &typeid(GWebPageExporter)},
        {GMsg::kExportCSV, true, kExportTypeCSV, kWebServiceNone, &typeid(GLocalExporter)},
        {GMsg::kExportPlotlyTemplate, true, kExportTypeChartPage, kWebService4, &typeid(GWebPageExporter)},
        {GMsg::kExportPlotly, true, kExportTypeChartPage, kWebService2, &typeid(GWebPageExporter)},
        {GMsg::kExportHttp, true, kExportTypeWebService, kWebService3, &typeid(GHttpExporter)},
        {GMsg::kExportStubHttp, true, kExportTypeWebService, kWebService1, &typeid(GStubHttpExporter)},
        {GMsg::kSaveToLabArchives, true, kExportTypeWebService, kWebService2,
         &typeid(GExportDirectToLabArchives), 3},
        {GMsg::kSaveToGoogleDrive, true, kExportTypeCloudDrive, kWebService2,
         &typeid(GExportDirectToGoogleDrive), 4},
        // No export at all.
        {GMsg::kExportReserved, false, kExportTypeNone, kWebServiceNone, nullptr},
        {GMsg::kImportOlderInterfaceData, false, kExportTypeNone, kWebServiceNone, nullptr},
        {GMsg::kPrintOptions, false, kExportTypeNone, kWebServiceNone, nullptr},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.m_eMessage));
        // A selected operation refuses the next selection, so each case needs a new manager.
        GExportManager::DestroyExportManager();
        m_pManager = GExportManager::GetExportManager();
        ASSERT_EQ(m_pManager->SetExportBehavior(c.m_eMessage), c.m_bSelected);
        EXPECT_EQ(m_pManager->GetCurrentExportType(), c.m_eType);
        EXPECT_EQ(m_pManager->GetCurrentWebService(), c.m_eService);
        EXPECT_EQ(m_pManager->GetOperationState(), c.m_bSelected ? kOperationSelected : kOperationIdle);
        EXPECT_EQ(m_pManager->IsOperationInProgress(), c.m_bSelected);
        GExportBehavior* pBehaviour = m_pManager->GetExportBehavior();
        if (c.m_pBehaviour == nullptr)
            EXPECT_EQ(pBehaviour, nullptr);
        else
        {
            ASSERT_NE(pBehaviour, nullptr);
            // typeid of the dereferenced pointer gives the class of the object itself, not
            // GExportBehavior, so a wrong subclass is noticed.
            EXPECT_EQ(typeid(*pBehaviour), *c.m_pBehaviour);
            EXPECT_EQ(pBehaviour->m_pManager, m_pManager);
            EXPECT_EQ(pBehaviour->m_bUsesProgressMonitor, c.m_nSteps != 0);
            EXPECT_EQ(pBehaviour->m_nStepCount, c.m_nSteps);
            // The progress window counts a start and a result of every step.
            if (c.m_nSteps != 0)
            {
                // Two counts for each step and one for closing: 3 steps give 7, 4 steps give 9.
                EXPECT_EQ(m_pManager->GetProgressMaximum(), 2 * c.m_nSteps + 1);
                EXPECT_NE(m_pManager->GetProgressMonitor(), nullptr);
            }
        }
    }
}

TEST_F(GExportManagerTest, TheSameKindKeepsItsBehaviourAndAnotherKindReplacesIt)
{
    ASSERT_TRUE(m_pManager->SetExportBehavior(GMsg::kExportPlotly));
    GExportBehavior* pFirst = m_pManager->GetExportBehavior();
    // The operation has to end before the same message is accepted again; while it is selected or
    // running, a selection is refused.
    ASSERT_TRUE(m_pManager->SetOperationState(kOperationFinished));
    ASSERT_TRUE(m_pManager->SetExportBehavior(GMsg::kExportPlotly));
    // The same address shows that the behaviour was kept and not made anew.
    EXPECT_EQ(m_pManager->GetExportBehavior(), pFirst);
    // Cancelled is the other state from which a new selection is accepted.
    ASSERT_TRUE(m_pManager->SetOperationState(kOperationCancelled));
    // Same behaviour class, other web service: a new object.
    ASSERT_TRUE(m_pManager->SetExportBehavior(GMsg::kExportPlotlyTemplate));
    EXPECT_EQ(m_pManager->GetCurrentWebService(), kWebService4);
    ASSERT_TRUE(m_pManager->SetOperationState(kOperationFinished));
    ASSERT_TRUE(m_pManager->SetExportBehavior(GMsg::kExportText));
    EXPECT_EQ(typeid(*m_pManager->GetExportBehavior()), typeid(GLocalExporter));
    EXPECT_EQ(m_pManager->GetCurrentExportType(), kExportTypeText);
}

TEST_F(GExportManagerTest, ASelectionWhileOneIsSelectedOrRefusedChangesNothing)
{
    ASSERT_TRUE(m_pManager->SetExportBehavior(GMsg::kExportCSV));
    GExportBehavior* pSelected = m_pManager->GetExportBehavior();
    // The list mixes a different export, the one already selected and three messages that never
    // select anything. All have to be refused alike while CSV is selected.
    for (const GMsg::EMessage eMessage : {GMsg::kExportText, GMsg::kExportCSV, GMsg::kExportReserved,
                                          GMsg::kImportOlderInterfaceData, GMsg::kPrintOptions})
    {
        EXPECT_FALSE(m_pManager->SetExportBehavior(eMessage));
        EXPECT_EQ(m_pManager->GetExportBehavior(), pSelected);
        EXPECT_EQ(m_pManager->GetCurrentExportType(), kExportTypeCSV);
        EXPECT_EQ(m_pManager->GetOperationState(), kOperationSelected);
    }
    // From here a refusal is due to the message alone, as a finished operation would accept a real
    // export.
    ASSERT_TRUE(m_pManager->SetOperationState(kOperationFinished));
    // Refused messages leave a finished operation as it was too.
    EXPECT_FALSE(m_pManager->SetExportBehavior(GMsg::kExportReserved));
    EXPECT_EQ(m_pManager->GetOperationState(), kOperationFinished);
    EXPECT_EQ(m_pManager->GetExportBehavior(), pSelected);
}

TEST_F(GExportManagerTest, StateChangesAreAcceptedOnlyFromTheirListedStates)
{
    // Accepted[from][to].
    const bool accepted[5][5] = {
        {false, true, false, false, false}, // idle
        {false, false, true, true, true},   // selected
        {false, false, true, true, true},   // running
        {true, true, false, false, true},   // cancelled
        {true, true, false, false, false},  // finished
    };
    // Brings a new manager into the wanted state by accepted changes only. Selected comes from a
    // real selection, and running, cancelled and finished are each one change away from it, as the
    // second row of the table shows.
    auto reach = [this](EExportOperationState eFrom)
    {
        GExportManager::DestroyExportManager();
        m_pManager = GExportManager::GetExportManager();
        if (eFrom == kOperationIdle)
            return;
        ASSERT_TRUE(m_pManager->SetExportBehavior(GMsg::kExportHttp));
        if (eFrom != kOperationSelected)
        {
            // A failed assertion here leaves only the lambda; the loops go on and their own checks
            // report the wrong state.
            ASSERT_TRUE(m_pManager->SetOperationState(eFrom));
        }
    };
    for (int nFrom = 0; nFrom < 5; ++nFrom)
    {
        for (int nTo = 0; nTo < 5; ++nTo)
        {
            SCOPED_TRACE(std::to_string(nFrom) + " to " + std::to_string(nTo));
            // Repeated for every pair, because an accepted change moves the state and would spoil
            // the next column. For example, after selected to running the next pair must start
            // from selected again.
            reach(static_cast<EExportOperationState>(nFrom));
            EXPECT_EQ(m_pManager->SetOperationState(static_cast<EExportOperationState>(nTo)),
                      accepted[nFrom][nTo]);
            // The enumerators equal the table's indices. A refused change keeps the old state:
            // idle to running is refused and leaves 0, while running to running is accepted and
            // leaves 2.
            EXPECT_EQ(m_pManager->GetOperationState(), accepted[nFrom][nTo] ? nTo : nFrom);
        }
    }
    reach(kOperationSelected);
    // The values end at 4, so 5 is the first one outside the table; it is refused and the state
    // stays.
    EXPECT_FALSE(m_pManager->SetOperationState(static_cast<EExportOperationState>(5)));
    EXPECT_EQ(m_pManager->GetOperationState(), kOperationSelected);
}

TEST_F(GExportManagerTest, ProgressCountsTwoStatusesAStepAndClosesAtTheMaximum)
{
    struct SCase
    {
        int m_nSuccesses; // updates before the last one
        bool m_bLastFails;
        // Both the manager's value and the monitor's progress have to show this number.
        uint64_t m_nValue;
        const wchar_t* m_pStatusKey;
    };
    const SCase cases[] = {
        {5, false, 7, L"IDSX_EXPORT_COMPLETED"}, // six in all: closed with the completed text
        {0, true, 7, L"IDSX_EXPORT_FAILED"},
        {3, true, 7, L"IDSX_EXPORT_FAILED"},
        {2, false, 3, L"IDSX_EXPORT_PACKAGING"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_nSuccesses);
        GExportManager::DestroyExportManager();
        m_pManager = GExportManager::GetExportManager();
        GExportBehavior* pBehaviour = SelectEmptyBehaviour();
        ASSERT_NE(pBehaviour, nullptr);
        pBehaviour->m_sServiceName = L"Notebook";
        // The flag, the step count and the service name have to be set before the restart, which
        // makes the monitor and its text from them. The maximum becomes 2 * 3 + 1 = 7.
        pBehaviour->m_bUsesProgressMonitor = true;
        pBehaviour->m_nStepCount = 3;
        pBehaviour->RestartProgressMonitor();
        // The restart itself moves the operation from selected to running.
        ASSERT_EQ(m_pManager->GetOperationState(), kOperationRunning);
        GProgressMonitor* pMonitor = m_pManager->GetProgressMonitor();
        ASSERT_NE(pMonitor, nullptr);
        EXPECT_EQ(m_pManager->GetProgressMaximum(), 7u);
        EXPECT_EQ(pMonitor->m_nMaxValue, 7u);
        // The service name replaces the placeholder inside the main message. Both texts are looked
        // up by key, so the check does not depend on their wording.
        EXPECT_EQ(pMonitor->m_sInformationText,
                  GTextUtils::StringReplace(Text(L"IDSX_EXPORT_MAIN_MESSAGE"),
                                            Text(L"IDSX_EXPORT_STRING_SUB"), L"Notebook"));
        // Runs through three successive statuses and starts over, so five updates end on the
        // second status of the second round.
        for (int n = 0; n < c.m_nSuccesses; ++n)
            pBehaviour->UpdateProgressStatus(static_cast<EExportProgressStatus>(kProgressPackaging + n % 3),
                                             false);
        // Each successful update adds one: 2 + 1 updates give 3 and the packaging text. The sixth
        // would give 6, but as the last of two times three it closes the monitor at 7 with the
        // completed text. A failure goes straight to 7, even as the first update.
        pBehaviour->UpdateProgressStatus(kProgressPackaging, c.m_bLastFails);
        EXPECT_EQ(m_pManager->GetProgressValue(), c.m_nValue);
        EXPECT_EQ(pMonitor->GetMonitorProgress(), c.m_nValue);
        EXPECT_EQ(pMonitor->m_sStatusText, Text(c.m_pStatusKey));
        if (c.m_nValue == 7)
        {
            // Closed: further updates do nothing.
            pBehaviour->UpdateProgressStatus(kProgressSending, false);
            EXPECT_EQ(pMonitor->GetMonitorProgress(), 7u);
            EXPECT_EQ(pMonitor->m_sStatusText, Text(c.m_pStatusKey));
        }
        // The end of the operation takes the monitor away.
        ASSERT_TRUE(m_pManager->SetOperationState(kOperationFinished));
        // pMonitor must not be used after this point.
        EXPECT_EQ(m_pManager->GetProgressMonitor(), nullptr);
    }
}

TEST_F(GExportManagerTest, BehavioursWithoutTheMonitorGetNone)
{
    GExportBehavior* pBehaviour = SelectEmptyBehaviour();
    // The HTTP behaviour starts with the monitor flag off, and the test leaves it so. Restart and
    // update are then accepted but create no monitor and count nothing.
    pBehaviour->RestartProgressMonitor();
    pBehaviour->UpdateProgressStatus(kProgressSending, false);
    EXPECT_EQ(m_pManager->GetProgressMonitor(), nullptr);
    EXPECT_EQ(m_pManager->GetProgressValue(), 0u);
}

TEST_F(GExportManagerTest, MessageBoxesJoinTheirTextsAndAnEmptyProblemShowsNothing)
{
    // The expected texts are put together from the same resource keys that the manager uses, so
    // only the joining is under test.
    const cppstring sFailure = Text(L"IDSX_EXPORT_FAILURE");
    const cppstring sAction = Text(L"IDSX_EXPORT_ACTION");
    const cppstring sDetail = Text(L"IDSX_EXPORT_ERROR_DETAIL");
    struct SCase
    {
        const wchar_t* m_pProblem;
        const wchar_t* m_pAction;
        const wchar_t* m_pDetail;
        // No value means that no alert may appear at all, which is not the same as an alert with
        // an empty text.
        std::optional<cppstring> m_sShown;
    };
    const SCase cases[] = {
        {L"", L"act", L"why", std::nullopt},
        {L"P", L"", L"", sFailure + L"P"},
        {L"P", L"act", L"", sFailure + L"P\n" + sAction + L"act"},
        {L"P", L"", L"why", sFailure + L"P\n" + sDetail + L"why"},
        {L"P", L"act", L"why", sFailure + L"P\n" + sAction + L"act\n" + sDetail + L"why"},
    };
    // A line break stands only between parts that are present: P alone ends without one, and P
    // with a detail but no action has a single break. An empty problem suppresses the box even
    // when action and detail are given.
    for (const SCase& c : cases)
    {
        m_pAlerts->m_vTexts.clear();
        m_pManager->DisplayErrorMessageBox(c.m_pProblem, c.m_pAction, c.m_pDetail);
        if (!c.m_sShown)
            EXPECT_TRUE(Alerts().empty());
        else
        {
            ASSERT_EQ(Alerts().size(), 1u);
            EXPECT_EQ(Alerts()[0], *c.m_sShown);
        }
    }

    m_pAlerts->m_vTexts.clear();
    m_pManager->DisplayNetworkSendError(L"", L"why");
    EXPECT_TRUE(Alerts().empty());
    m_pManager->DisplayNetworkSendError(L"P", L"why");
    ASSERT_EQ(Alerts().size(), 1u);
    // The caller gives only the problem and the detail. The start message and a space go before
    // the problem, and the action is always the advice to check the connection.
    EXPECT_EQ(Alerts()[0], sFailure + Text(L"IDSX_EXPORT_SENDING_PROBLEM_START_MESSAGE") + L" P\n" + sAction +
                               Text(L"IDSX_EXPORT_CHECK_NETWORK_CONNECTION") + L"\n" + sDetail + L"why");

    // With an empty name a single space joins the two halves, not two; with Run 1 there is one
    // space on either side of the name.
    for (const auto& [pName, sShown] :
         {std::pair<const wchar_t*, cppstring>{L"", Text(L"IDSX_EXPORT_SUCCEEDED_BEG") + L" " +
                                                        Text(L"IDSX_EXPORT_SUCCEEDED_END")},
          std::pair<const wchar_t*, cppstring>{L"Run 1", Text(L"IDSX_EXPORT_SUCCEEDED_BEG") + L" Run 1 " +
                                                             Text(L"IDSX_EXPORT_SUCCEEDED_END")}})
    {
        m_pAlerts->m_vTexts.clear();
        m_pManager->DisplaySuccessfulOperationMessage(pName);
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0], sShown);
    }
}

TEST_F(GExportManagerTest, TheLoginPromptFillsTheRecordAndItsCancelMarksTheOperationCancelled)
{
    GExportBehavior* pBehaviour = SelectEmptyBehaviour();
    pBehaviour->m_sServiceName = L"Notebook";
    pBehaviour->m_sServiceAddress = L"https://notebook.invalid/about";
    pBehaviour->m_bWantsLogin = true;
    pBehaviour->m_bLoginIsEmail = true;
    pBehaviour->m_bAskForDataName = true;
    pBehaviour->m_bPasswordWanted = true;
    pBehaviour->m_bLoginWanted = true;
    // Captured by reference, so setting it to false later turns the handler's answer from accepted
    // to cancelled without installing another handler.
    bool bAnswer = true;
    std::vector<SGUIExportUserOptions> vShown;
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request) -> long
        {
            EXPECT_EQ(request.m_sNibName, "ExportUserLoginOptsDlg");
            auto* pOptions = static_cast<SGUIExportUserOptions*>(request.m_pRecord);
            // The record is copied before it is filled in, so vShown holds what the prompt was
            // opened with and not what the user typed.
            vShown.push_back(*pOptions);
            // The fields are written even when the answer is a cancel, which lets the second
            // prompt show that a cancelled record is dropped.
            pOptions->m_sLogin = L"me@school.invalid";
            pOptions->m_sPassword = L"secret";
            pOptions->m_sDataName = L"Lab 3";
            return bAnswer ? 1 : 0;
        });
    // Running can also be cancelled, and an accepted prompt must leave it as it is.
    ASSERT_TRUE(m_pManager->SetOperationState(kOperationRunning));
    m_pManager->PromptForUserLogin();
    ASSERT_EQ(vShown.size(), 1u);
    EXPECT_TRUE(vShown[0].m_sLogin.empty());
    EXPECT_TRUE(vShown[0].m_sPassword.empty());
    EXPECT_EQ(vShown[0].m_sServiceName, L"Notebook");
    EXPECT_EQ(vShown[0].m_sServiceAddress, L"https://notebook.invalid/about");
    EXPECT_TRUE(vShown[0].m_bLoginIsEmail && vShown[0].m_bAskForDataName && vShown[0].m_bPasswordWanted &&
                vShown[0].m_bLoginWanted);
    // The manager keeps a single parameters object, so this pointer also shows what the second
    // prompt does.
    ExportUserParams* pParams = m_pManager->GetUserParameters();
    EXPECT_EQ(pParams->m_sLogin, L"me@school.invalid");
    EXPECT_EQ(pParams->m_sPassword, L"secret");
    EXPECT_EQ(pParams->m_sDataName, L"Lab 3");
    EXPECT_EQ(m_pManager->GetOperationState(), kOperationRunning);

    // Cancel: what an earlier prompt collected stays, and the operation is cancelled.
    pParams->m_sDataName = L"kept";
    bAnswer = false;
    m_pManager->PromptForUserLogin();
    // The handler wrote Lab 3 into its record again, yet kept remains: the record is copied into
    // the parameters only on acceptance.
    EXPECT_EQ(pParams->m_sDataName, L"kept");
    EXPECT_EQ(m_pManager->GetOperationState(), kOperationCancelled);
    EXPECT_TRUE(m_pManager->IsOperationCancelled());
    // Exporting a cancelled operation just brings it to finished, one of the changes accepted from
    // cancelled.
    m_pManager->Export();
    EXPECT_EQ(m_pManager->GetOperationState(), kOperationFinished);

    // A behaviour that wants no login gets no prompt.
    pBehaviour->m_bWantsLogin = false;
    m_pManager->PromptForUserLogin();
    // Two prompts were shown before, so an unchanged count means that the third call opened none.
    EXPECT_EQ(vShown.size(), 2u);
}

TEST_F(GExportManagerTest, TheAuthorisationPromptTakesTheCodeOrCancels)
{
    GExportBehavior* pBehaviour = SelectEmptyBehaviour();
    pBehaviour->m_sServiceName = L"Drive";
    pBehaviour->m_bWantsAuthorizationCode = true;
    // Set beforehand to show that the prompt receives the login already collected.
    m_pManager->GetUserParameters()->m_sLogin = L"me";
    bool bAnswer = true;
    std::vector<SGUIRemoteThirdPartyAuthorizationOpts> vShown;
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request) -> long
        {
            EXPECT_EQ(request.m_sNibName, "RemoteThirdPartyAuthorizationDlg");
            auto* pOptions = static_cast<SGUIRemoteThirdPartyAuthorizationOpts*>(request.m_pRecord);
            vShown.push_back(*pOptions);
            pOptions->m_sAuthorizationCode = L"4/abc";
            return bAnswer ? 1 : 0;
        });
    m_pManager->PromptForAuthorizationCode();
    ASSERT_EQ(vShown.size(), 1u);
    EXPECT_EQ(vShown[0].m_sLogin, L"me");
    EXPECT_EQ(vShown[0].m_sServiceName, L"Drive");
    EXPECT_TRUE(vShown[0].m_sAuthorizationCode.empty());
    EXPECT_EQ(m_pManager->GetUserParameters()->m_sAuthorizationCode, L"4/abc");
    // Taking the code does not start anything: the operation is still only selected.
    EXPECT_EQ(m_pManager->GetOperationState(), kOperationSelected);

    // Emptied first, so that the code from the accepted prompt cannot be mistaken for one taken
    // from the cancelled prompt.
    m_pManager->GetUserParameters()->m_sAuthorizationCode.clear();
    bAnswer = false;
    m_pManager->PromptForAuthorizationCode();
    EXPECT_TRUE(m_pManager->GetUserParameters()->m_sAuthorizationCode.empty());
    // The cancel is accepted from selected as well, before the operation ever ran.
    EXPECT_EQ(m_pManager->GetOperationState(), kOperationCancelled);
}

TEST_F(GExportManagerTest, UserParametersAreMadeOnceAndClonedWhole)
{
    ExportUserParams* pParams = m_pManager->GetUserParameters();
    EXPECT_EQ(m_pManager->GetUserParameters(), pParams);
    pParams->m_sLogin = L"a";
    pParams->m_sPassword = L"b";
    pParams->m_sDataName = L"c";
    pParams->m_sAuthorizationCode = L"d";
    // The caller owns the copy. A field added to ExportUserParams needs a line here too, or a
    // clone that leaves it out goes unnoticed.
    const std::unique_ptr<ExportUserParams> pCopy = pParams->clone();
    EXPECT_EQ(pCopy->m_sLogin, L"a");
    EXPECT_EQ(pCopy->m_sPassword, L"b");
    EXPECT_EQ(pCopy->m_sDataName, L"c");
    EXPECT_EQ(pCopy->m_sAuthorizationCode, L"d");
    // One session ID for the manager's life, a UUID text.
    EXPECT_EQ(m_pManager->GetExportSessionID().size(), 36u);
    // Two calls have to agree, so the ID is kept and not made anew on each call. Its 36 characters
    // are 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(m_pManager->GetExportSessionID(), m_pManager->GetExportSessionID());
}

TEST_F(GExportManagerTest, TheEmptyHttpExportsRunAndFinishWithoutEffect)
{
    int nPanels = 0;
    // The panel is answered as if dismissed, and the count shows whether one was opened at all.
    GPanelResponder::SetPanelHandler(
        [&](const SPanelRequest&) -> std::optional<cppstring>
        {
            ++nPanels;
            return std::nullopt;
        });
    for (const GMsg::EMessage eMessage : {GMsg::kExportHttp, GMsg::kExportStubHttp})
    {
        // Goes through the application's message handling instead of calling the manager directly,
        // so selection, export and finish all happen within this call. The second message is
        // accepted because the first left the operation finished.
        EXPECT_EQ(Brain()->Message(eMessage, nullptr), 0);
        EXPECT_EQ(m_pManager->GetOperationState(), kOperationFinished);
    }
    EXPECT_EQ(nPanels, 0);
    EXPECT_TRUE(Alerts().empty());
}

} // namespace
