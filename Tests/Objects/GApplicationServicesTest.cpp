/*
 * Checks which object answers when code asks for the application's services. Get returns a default
 * that gives empty answers until an application object exists; while it lives its own parts
 * answer, and once it is deleted the default is back. The sensor, page, shell and dialog services
 * follow the same Get and Default pattern, but the shell's are set by the fixture and outlast the
 * application object. The last test takes a snapshot of the undo history through the services and
 * restores it.
 */
#include "Objects/GApplicationServices.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Data/GPageServices.h"
#include "Data/GSensorServices.h"
#include "Dialogs/Framework/GModalDialogHost.h"
#include "Objects/GDocument.h"
#include "Platform/UI/GShellServices.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
// A service of its own, to see Set and Get at work.
class GCountingServices final : public GApplicationServices
{
public:
    GPage* GetCurrentPage() override
    {
        // The count shows that a call made through Get reached this object, which the null result
        // alone would not, since the default returns null too.
        ++m_nAsked;
        return nullptr;
    }
    int m_nAsked = 0;
};
} // namespace

// A plain TEST without the fixture, since these answers hold only while there is no application
// object. The first assertion stops the test if one is left over.
TEST(GApplicationServicesDefaultTest, DefaultsAnswerAsNoApplicationObject)
{
    ASSERT_EQ(GetAppBrain(), nullptr);
    GApplicationServices& services = GApplicationServices::Get();
    EXPECT_EQ(&services, &GApplicationServices::Default());
    EXPECT_EQ(services.GetApplicationObject(), nullptr);
    EXPECT_EQ(services.GetPreferences(), nullptr);
    EXPECT_EQ(services.GetAcquisitionManager(), nullptr);
    EXPECT_EQ(services.GetDocument(), nullptr);
    EXPECT_EQ(services.GetCurrentPage(), nullptr);
    EXPECT_EQ(services.GetCurrentTargetID(), 0u);
    EXPECT_TRUE(services.GetDataSetsForAddingColumn().empty());
    EXPECT_EQ(services.PrepareUndoRollback(true), nullptr);
    EXPECT_TRUE(services.CanUpdateUI()) << "nothing holds windows back without an application object";
    EXPECT_DOUBLE_EQ(services.GetMainWindowScaleFactor(), 1.0);
    EXPECT_TRUE(services.GetPageHolderClientRect().IsEmpty());
    EXPECT_EQ(DevUZABrain(false), nullptr);

    // The other services fall back in the same way, and their defaults can be called too: no
    // sensor, no graphs, no window.
    EXPECT_EQ(&GSensorServices::Get(), &GSensorServices::Default());
    EXPECT_FALSE(GSensorServices::Get().HasSensor(1));
    EXPECT_EQ(&GPageServices::Get(), &GPageServices::Default());
    EXPECT_TRUE(GPageServices::Get().GetAllGraphs(1).empty());
    EXPECT_EQ(&GShellServices::Get(), &GShellServices::Default());
    EXPECT_EQ(GShellServices::Get().GetMainGtkWindow(), nullptr);
    // With no shell to run a dialog, the answer is an abort at once, so a caller does not wait for
    // a response.
    EXPECT_EQ(GShellServices::Get().RunModalForWindow(nullptr), GShellServices::kModalResponseAbort);
    EXPECT_EQ(&GModalDialogHost::Get(), &GModalDialogHost::Default());
    EXPECT_FALSE(GModalDialogHost::Get().DataServicesDialog());
}

TEST(GApplicationServicesDefaultTest, SetPutsItsOwnAndNullPutsTheDefaultBack)
{
    GCountingServices counting;
    GApplicationServices::Set(&counting);
    EXPECT_EQ(&GApplicationServices::Get(), &counting);
    GApplicationServices::Get().GetCurrentPage();
    EXPECT_EQ(counting.m_nAsked, 1);
    // Get hands out the very object that was set, so it has to be taken out before the local one
    // ends. Otherwise later tests would reach a destroyed object.
    GApplicationServices::Set(nullptr);
    EXPECT_EQ(&GApplicationServices::Get(), &GApplicationServices::Default());
}

class GApplicationServicesTest : public TallyscopeTest
{
};

TEST_F(GApplicationServicesTest, TheApplicationObjectAnswersWhileItLives)
{
    GApplicationServices& services = GApplicationServices::Get();
    // Without this the comparisons below could hold for the wrong reason, with null on both sides.
    ASSERT_NE(&services, &GApplicationServices::Default());
    EXPECT_EQ(services.GetApplicationObject(), Brain());
    EXPECT_EQ(services.GetPreferences(), Brain()->m_pPreferences);
    EXPECT_EQ(services.GetPreferences(), GetAppPrefs());
    EXPECT_EQ(services.GetAcquisitionManager(), Brain()->m_pRUDBrain);
    EXPECT_EQ(DevUZABrain(true), Brain()->m_pRUDBrain);
    EXPECT_EQ(services.GetDataWorld(), Brain()->m_pDataWorld);
    EXPECT_EQ(services.GetRequiredDataWorld(), Brain()->m_pDataWorld);
    EXPECT_EQ(services.GetDocument(), Brain()->m_pDocument);
    EXPECT_EQ(GDocument::GetCurrentDocument(), services.GetDocument());
    EXPECT_EQ(services.GetCurrentPage(), Brain()->GetCurrentPage());
    EXPECT_EQ(services.GetDataSetsForAddingColumn(), Brain()->GetDataSetsForAddingColumn());
    EXPECT_NE(&GSensorServices::Get(), &GSensorServices::Default());
    EXPECT_NE(&GPageServices::Get(), &GPageServices::Default());
    EXPECT_NE(&GShellServices::Get(), &GShellServices::Default()) << "the fixture sets the shell's";
    EXPECT_NE(&GModalDialogHost::Get(), &GModalDialogHost::Default());
}

TEST_F(GApplicationServicesTest, TheServicesGoWithTheApplicationObject)
{
    // The test takes the application object over from the fixture and deletes it itself. No call
    // to Set follows, so the return to the defaults below comes from the deletion.
    delete TakeBrain();
    EXPECT_EQ(&GApplicationServices::Get(), &GApplicationServices::Default());
    EXPECT_EQ(&GSensorServices::Get(), &GSensorServices::Default());
    EXPECT_EQ(&GPageServices::Get(), &GPageServices::Default());
    EXPECT_EQ(DevUZABrain(false), nullptr);
    // The shell's stay until the fixture's end: they outlive the application object.
    EXPECT_NE(&GShellServices::Get(), &GShellServices::Default());
}

TEST_F(GApplicationServicesTest, AnUndoRollbackPutsTheHistoryBack)
{
    // Starts from an empty history, so that the counts below come from this test: two steps
    // recorded and one undone leave one on each stack.
    Brain()->ClearUndoAndRedo();
    Brain()->RecordComboUndo(L"first", false, false);
    Brain()->RecordComboUndo(L"second", false, false);
    Brain()->DoAppUndo();
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    ASSERT_EQ(Brain()->m_RedoStack.size(), 1u);
    // The texts are kept because counts alone would not show whether the same steps came back.
    const cppstring sUndo = Brain()->GetTopUndoString();
    const cppstring sRedo = Brain()->GetTopRedoString();

    GApplicationServices& services = GApplicationServices::Get();
    // With zero undo levels a step is not expected to be pushed. Both the preparation and the
    // rollback get the same answer, so they agree on what has to be taken back.
    const bool bPushes = Prefs()->m_nUndoLevels != 0;
    // Has to come before the step is recorded, as recording empties the redo stack and its entry
    // could not be recovered afterwards.
    auto pRollback = services.PrepareUndoRollback(bPushes);
    ASSERT_NE(pRollback, nullptr);
    Brain()->RecordComboUndo(L"import", true, false);
    EXPECT_TRUE(Brain()->m_RedoStack.empty());
    // Undoes both effects of the recording: "import" leaves the undo stack and the redo entry
    // returns.
    services.RollBackUndo(*pRollback, bPushes);
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_RedoStack.size(), 1u);
    EXPECT_EQ(Brain()->GetTopUndoString(), sUndo);
    EXPECT_EQ(Brain()->GetTopRedoString(), sRedo);
}
