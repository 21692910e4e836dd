// The dynamic submenus over the real core: what an entry names is what its command acts on in the data
// world and the acquisition manager, with the undo step the core records.
#include "Acquisition/ZIDIBrain.h"
#include "App/GDynamicMenus.h"
#include "App/GMainWindow.h"
#include "Collection/ZIDIInterface.h"
#include "Collection/ZIDISource.h"
#include "Objects/DocumentFileTestSupport.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/DynamicSubmenu.h"
#include "Shell/MCCoreLink.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using D = GDynamicMenus;

// The application's one controller. The tests share it, which is why SetUp resets its core link.
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// Joins the parties to a submenu choice: DynamicSubmenu builds the entries, the controller carries
// out the chosen one, and the tests read the outcome from the data world, the source manager or
// the window.
class MCCoreLinkSubmenusTest : public DocumentFileTest
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        // The main window's children are the sources' sensor-setup windows only.
        GStdObject::DeleteObject(Brain()->m_pMainWindow, m_pRecorder->GetID());
        // The object was deleted just above, so the pointer must not go on pointing at it.
        m_pRecorder = nullptr;
        // The real link, whatever an earlier test left.
        Controller().setCoreLink(nullptr);
        // The tests use Manager() without a check of their own, so a missing one has to show here.
        ASSERT_NE(Manager(), nullptr);
    }
    void TearDown() override
    {
        // Sources left in the manager would turn up in the next test's descriptions, so they go
        // before the base is torn down.
        Manager()->DestroyAllRUDSources();
        DocumentFileTest::TearDown();
    }

    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    // The submenu of that dynamic ID as it opens, and the titles of its entries.
    MCMenu& Open(const cppstring& sID) { return m_Submenu.Open(sID); }
    // Reads the submenu as last opened, so Open has to come first. A separator reads as "-", which
    // lets one comparison cover titles, order and grouping.
    std::vector<cppstring> Titles() const
    {
        std::vector<cppstring> vTitles;
        for (const MCMenuItem& item : m_Submenu.Menu().m_vItems)
            vTitles.push_back(item.m_bSeparator ? cppstring(L"-") : item.m_sTitle);
        return vTitles;
    }
    // Hands the first entry with this title to the controller, as a click would. A title that is
    // not there fails the test without stopping it.
    void Choose(const cppstring& sTitle)
    {
        for (const MCMenuItem& item : m_Submenu.Menu().m_vItems)
        {
            if (item.m_sTitle == sTitle)
                return Controller().menuItemChosen(m_Submenu.Menu(), item);
        }
        ADD_FAILURE() << "no entry " << Narrow(sTitle);
    }
    // Takes the names from the column keys: "Data Set 1/Time" is cut at the slash to "Data Set 1".
    // A data set is therefore seen through its columns.
    std::vector<cppstring> DataSetNames() const
    {
        std::vector<cppstring> vNames;
        for (const auto& [sColumn, vValues] : Data())
            vNames.push_back(sColumn.substr(0, sColumn.find(L'/')));
        // std::unique drops neighbouring repeats only, so this relies on Data() listing the
        // columns of one data set together.
        vNames.erase(std::unique(vNames.begin(), vNames.end()), vNames.end());
        return vNames;
    }
    // Keeps the order of the manager's IDs, in which the disconnect submenu is expected to list
    // the sources.
    static std::vector<cppstring> SourceDescriptions()
    {
        std::vector<cppstring> vNames;
        for (const uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeNone))
            vNames.push_back(ZIDIBrain::GetSourceByID(nID, false)->GetDescription(false));
        return vNames;
    }

    DynamicSubmenu m_Submenu;
};
} // namespace

TEST_F(MCCoreLinkSubmenusTest, DeletingADataSetByNameDeletesThatOneOnlyAsOneUndoStep)
{
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    // Starts from an empty world, so the three names below are the whole list.
    pWorld->DestroyDataWorld();
    for (const wchar_t* pName : {L"Data Set 1", L"Data Set 2", L"Data Set 3"})
        pWorld->AddNewDataSet(cppstring(pName))->AddNewColumn(L"Time")->AddValueCell(1.0);
    const std::vector<cppstring> vAll = DataSetNames();
    ASSERT_EQ(vAll, (std::vector<cppstring>{L"Data Set 1", L"Data Set 2", L"Data Set 3"}));
    const std::size_t nSteps = Brain()->m_UndoStack.size();

    Open(D::ksDataDeleteDataSet);
    // The menu must offer what the world calls deletable, in the same order.
    ASSERT_EQ(Titles(), pWorld->GetDeletableDataSetNames(false));
    Choose(L"Data Set 2");
    EXPECT_EQ(DataSetNames(), (std::vector<cppstring>{L"Data Set 1", L"Data Set 3"}));
    ASSERT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_DELETE_DATASETS"));

    // The names are compared in order, so the undo has to put the data set back between the other
    // two.
    Brain()->DoAppUndo();
    EXPECT_EQ(DataSetNames(), vAll);
}

TEST_F(MCCoreLinkSubmenusTest, RemovingOneInterfaceRemovesOnlyItAndRemovingAllTheRest)
{
    for (int i = 0; i < 3; ++i)
        Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    const std::vector<cppstring> vSources = SourceDescriptions();
    ASSERT_EQ(vSources.size(), 3u);
    const std::size_t nSteps = Brain()->m_UndoStack.size();

    Open(D::ksExperimentDisconnect);
    // The remove-all entry and a separator come before the sources, which makes five entries for
    // three sources.
    std::vector<cppstring> vExpected{Text(L"IDSX_REMOVE_INTERFACE_ALL"), L"-"};
    vExpected.insert(vExpected.end(), vSources.begin(), vSources.end());
    ASSERT_EQ(Titles(), vExpected);
    Choose(vSources[1]);
    EXPECT_EQ(SourceDescriptions(), (std::vector<cppstring>{vSources[0], vSources[2]}));
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps) << "the core records no undo step for it";

    // Opened afresh, since the sources have changed since the last Open.
    Open(D::ksExperimentDisconnect);
    Choose(Text(L"IDSX_REMOVE_INTERFACE_ALL"));
    EXPECT_TRUE(SourceDescriptions().empty());
}

// The family's window shows itself through its platform half, which records that; a shown window hides.
TEST_F(MCCoreLinkSubmenusTest, ASourcesSensorSetupEntryShowsItsHiddenWindowAndHidesItsShownOne)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    const uint64_t nID = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    ZIDIInterface* pWindow = Brain()->m_pMainWindow->DevUZAInterface(nID);
    ASSERT_NE(pWindow, nullptr);
    GtkWidget* pToplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The toplevel becomes the window's platform half, so the command's effect can be read from
    // the widget. A new toplevel starts hidden.
    pWindow->SetWindowController(std::make_shared<GGtkWindow>(GTK_WINDOW(pToplevel)));
    const cppstring sSource = ZIDIBrain::GetSourceByID(nID, false)->GetDescription(false);

    Open(D::ksExperimentSensorSetup);
    Choose(sSource);
    EXPECT_TRUE(gtk_widget_get_visible(pToplevel));

    // The same entry now meets a shown window, so choosing it must hide it.
    Open(D::ksExperimentSensorSetup);
    Choose(sSource);
    EXPECT_FALSE(gtk_widget_get_visible(pToplevel));
    pWindow->OSDestroy();
}
