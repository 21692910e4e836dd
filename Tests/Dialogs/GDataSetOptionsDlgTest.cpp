// The data-set options dialog on the dialog host, alone and from the data world's command.
#include "Dialogs/GDataSetOptionsDlg.h"

#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SDataSetOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GMsg.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <deque>
#include <optional>

namespace
{
using H = StDialogHost;
// The two answers queued for the alert recorder: with 0 the case of a taken name expects it
// accepted, with 1 refused.
constexpr int kYes = 0;
constexpr int kNo = 1;

// The dialog host and its script steps find controls by outlet name, so each control ID is
// translated first.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

class GDataSetOptionsDlgTest : public TallyscopeTest
{
protected:
    // The base set-up comes first because the world is reached through Brain(). "Run 1" is the
    // data set under edit, and "Other" exists so that a typed name can collide with it.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Alerts.emplace();
        m_pWorld = Brain()->m_pDataWorld;
        m_pRun = m_pWorld->AddNewDataSet(L"Run 1");
        m_pWorld->AddNewDataSet(L"Other");
    }
    // The recorder is optional so that its life lies inside the base fixture's: it starts after
    // the base set-up and ends before the base tear-down.
    void TearDown() override
    {
        m_Alerts.reset();
        TallyscopeTest::TearDown();
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    GHeadlessControl& C(GControlID nID) { return m_Host.Control(Name(nID)); }

    StDialogHost m_Host;
    GDataWorld* m_pWorld = nullptr;
    GDataSet* m_pRun = nullptr;
    std::optional<StAlertRecorder> m_Alerts;
};

TEST_F(GDataSetOptionsDlgTest, TheLabelsOfTimeAndSourceShowOnlyWithTheirTexts)
{
    struct SCase
    {
        const wchar_t* pTime;
        const wchar_t* pSource;
    };
    // All four combinations of the two texts, so a label tied to the wrong text fails. With {"",
    // "Cart"} the time and its label are hidden while the source and its label show.
    const SCase cases[] = {{L"", L""}, {L"01/02/26 10:11:12", L""}, {L"", L"Cart"}, {L"01/02/26 10:11:12", L"Cart"}};
    for (const SCase& c : cases)
    {
        SDataSetOptions r;
        r.m_sName = L"Run 1";
        r.m_sComments = L"warm";
        r.m_sCollectionTime = c.pTime;
        r.m_sSourceName = c.pSource;
        r.m_bHide = true;
        r.m_pDataSet = m_pRun;
        // The script is handed over before the dialog opens and is played while it runs. The check
        // captures the case by reference, which holds because the dialog call below ends within
        // the same pass of the loop.
        m_Host.Script({H::Call(
                           [&](GHeadlessControlStore& controls)
                           {
                               EXPECT_TRUE(controls.IsFirstResponder(C(IDC_DATASET_OPTIONS_NAME)));
                               EXPECT_EQ(C(IDC_DATASET_OPTIONS_COMMENTS).m_sText, L"warm");
                               EXPECT_EQ(C(IDC_DATASET_OPTIONS_HIDE).State(), GControlPeer::kStateOn);
                               const bool bTime = *c.pTime != 0;
                               const bool bSource = *c.pSource != 0;
                               EXPECT_EQ(C(IDC_DATASET_OPTIONS_COLLECTION_TIME).m_bHidden, !bTime);
                               EXPECT_EQ(C(IDC_DATASET_OPTIONS_COLLECTION_TIME_STATIC).m_bHidden, !bTime);
                               EXPECT_EQ(C(IDC_DATASET_OPTIONS_SOURCE_NAME).m_bHidden, !bSource);
                               EXPECT_EQ(C(IDC_DATASET_OPTIONS_SOURCE_NAME_STATIC).m_bHidden, !bSource);
                               if (bTime)
                               {
                                   EXPECT_EQ(C(IDC_DATASET_OPTIONS_COLLECTION_TIME).m_sText, c.pTime);
                               }
                           }),
                       H::Cancel()});
        // The scripted Cancel ends the dialog, which is reported as false.
        EXPECT_FALSE(GDialogs::OSDataSetOptionsDialog(&r));
    }
}

TEST_F(GDataSetOptionsDlgTest, ANameIsCheckedBeforeOKAndARefusedOneStaysTyped)
{
    struct SCase
    {
        const char* pWhat;
        const wchar_t* pTyped;
        std::deque<int> answers;
        const wchar_t* pAlertKey; // nullptr: no message
        bool bAccepted;
    };
    // Only a name held by another data set asks a question, so only those two cases queue an
    // answer. "Run 1" passes without a message although the world already has it, because the
    // record points at that very data set.
    const SCase cases[] = {
        {"its own name", L"Run 1", {}, nullptr, true},
        {"a free name", L"Cart", {}, nullptr, true},
        {"empty", L"", {}, L"IDSX_EMPTY_NAME_ERROR", false},
        {"the separator", L"Run|2", {}, L"IDSX_ILLEGAL_CHARACTER_ERROR", false},
        {"a double quote", L"\"Run\"", {}, L"IDSX_ILLEGAL_CHARACTER_ERROR", false},
        {"another's, agreed", L"Other", {kYes}, L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING", true},
        {"another's, declined", L"Other", {kNo}, L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING", false},
    };
    for (const SCase& c : cases)
    {
        // Recorder and host serve all the cases, so their state is reset for each one. Otherwise
        // the alert of the empty name would still be counted when "Run|2" is checked, giving 2
        // instead of 1.
        m_Alerts->m_vAlerts.clear();
        m_Alerts->m_Answers = c.answers;
        m_Host.m_nRefusedOKs = 0;
        SDataSetOptions r;
        r.m_sName = L"Run 1";
        r.m_pDataSet = m_pRun;
        std::vector<H::SStep> vSteps = {H::Type(Name(IDC_DATASET_OPTIONS_NAME), c.pTyped), H::OK()};
        // A refused OK leaves the dialog open, so the script needs more steps: one checks that the
        // typed text and the focus stayed, then Cancel closes the dialog.
        if (!c.bAccepted)
        {
            vSteps.push_back(H::Call(
                [&](GHeadlessControlStore& controls)
                {
                    EXPECT_EQ(C(IDC_DATASET_OPTIONS_NAME).m_sText, c.pTyped) << c.pWhat;
                    EXPECT_TRUE(controls.IsFirstResponder(C(IDC_DATASET_OPTIONS_NAME))) << c.pWhat;
                }));
            vSteps.push_back(H::Cancel());
        }
        m_Host.Script(vSteps);
        EXPECT_EQ(GDialogs::OSDataSetOptionsDialog(&r), c.bAccepted) << c.pWhat;
        // The record takes the new name only on acceptance; after a refusal and Cancel it still
        // says "Run 1", whatever was typed.
        EXPECT_EQ(r.m_sName, c.bAccepted ? cppstring(c.pTyped) : cppstring(L"Run 1")) << c.pWhat;
        EXPECT_EQ(m_Alerts->Texts().size(), c.pAlertKey != nullptr ? 1u : 0u) << c.pWhat;
        // A failed EXPECT does not stop the test, so the emptiness check keeps front() from being
        // called on an empty list.
        if (c.pAlertKey != nullptr && !m_Alerts->Texts().empty())
        {
            EXPECT_EQ(m_Alerts->Texts().front(), Text(c.pAlertKey)) << c.pWhat;
        }
    }
}

TEST_F(GDataSetOptionsDlgTest, TheDataSetCommandAppliesWhatWasTypedInOneUndoStep)
{
    m_Host.Script({H::Type(Name(IDC_DATASET_OPTIONS_NAME), L"Cart"),
                   H::Type(Name(IDC_DATASET_OPTIONS_COMMENTS), L"on the ramp"), H::OK()});
    // The undo stack is compared with its size before the command, because the set-up may have
    // left steps of its own. Name and comments both change, yet the size may grow by one only.
    const std::size_t nUndo = Brain()->m_UndoStack.size();
    uint64_t nID = m_pRun->GetID();
    // The command names its data set through a pointer to the ID, hence the local variable.
    m_pWorld->Message(GMsg::kEditDataSet, &nID);
    EXPECT_EQ(m_pRun->GetName(), L"Cart");
    EXPECT_EQ(m_pRun->GetDataSetOptions().m_sComments, L"on the ramp");
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndo + 1);
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"DataSetOptions"});
}
} // namespace
