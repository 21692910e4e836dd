#include "App/GDataBrowser.h"

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"
#include "Shell/MCDataBrowserSource.h"
#include "Shell/MCFloatingWindowController.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

namespace
{
class GDataBrowserTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        Brain()->GetRequiredAccessToDataWorld()->DestroyDataWorld();
        TallyscopeTest::TearDown();
    }

    GDataBrowser* Browser() const { return Brain()->m_pMainWindow->m_pDataBrowser; }
    const MCDataBrowserSource& Outline() const { return *Browser()->Controller()->outlineViewSource(); }
};

TEST_F(GDataBrowserTest, MainWindowMakesTheBrowserAndTheApplicationFindsIt)
{
    ASSERT_NE(Browser(), nullptr);
    EXPECT_EQ(Browser()->GetID(), static_cast<uint64_t>(kStdObjectTypeDataBrowser));
    EXPECT_EQ(Browser()->m_pParent, Brain()->m_pMainWindow);
    EXPECT_EQ(Brain()->m_pMainWindow->GetNumChildren(), 0u);
    GStdObject* pFound = nullptr;
    EXPECT_EQ(Brain()->Message(GMsg::kGetDataBrowser, &pFound), 0);
    EXPECT_EQ(pFound, Browser());
}

TEST_F(GDataBrowserTest, StateIsReadAndRestoredThroughTheApplicationButNotTheScroll)
{
    SDataBrowserState state;
    state.m_vSelectedIDs = {11, 12};
    state.m_vExpandedIDs = {13};
    state.m_vCollapsedIDs = {14};
    state.m_ScrollPosition = SDevicePoint{0, 240};
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &state), 0);

    SDataBrowserState read;
    read.m_vSelectedIDs = {99};
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kGetDataBrowserState, &read), 0);
    EXPECT_EQ(read.m_vSelectedIDs, state.m_vSelectedIDs);
    EXPECT_EQ(read.m_vExpandedIDs, state.m_vExpandedIDs);
    // Collapsed items and the scroll position are the outline's own.
    EXPECT_TRUE(read.m_vCollapsedIDs.empty());
    EXPECT_EQ(read.m_ScrollPosition, SDevicePoint());
}

TEST_F(GDataBrowserTest, OutlineFollowsTheDataWorldOnEveryResynchronisingNote)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    for (GMsg::EMessage eMessage :
         {GMsg::kUpdateDataBrowser, GMsg::kResyncDataBrowser, GMsg::kNewDataObjectsAdded})
    {
        GDataSet* pSet = pWorld->AddNewDataSet(L"Run");
        pSet->AddNewColumn(L"Time");
        SDataBrowserState state;
        state.m_vSelectedIDs = {pSet->GetID()};
        Browser()->OSSetDataBrowserState(&state);
        std::vector<uint64_t> vNew{pSet->GetID()};
        GMessenger::AppMessage(eMessage, &vNew);
        EXPECT_EQ(Outline().itemIDs(), pWorld->GetExposedDeepChildIDVector(true, true)) << eMessage;
        EXPECT_EQ(Outline().selectedItemIDs(), state.m_vSelectedIDs) << eMessage;
    }
    EXPECT_EQ(Outline().itemIDs().size(), 6u);
}

TEST_F(GDataBrowserTest, TraceOfTheMainWindowTakesTheBrowserAlong)
{
    StTraceCapture traces;
    Brain()->m_pMainWindow->Message(GMsg::kDebugTrace, nullptr);
    EXPECT_NE(traces.Text().find(GStdObject::GetStdTypeName(kStdObjectTypeDataBrowser)), std::wstring::npos);
}
} // namespace
