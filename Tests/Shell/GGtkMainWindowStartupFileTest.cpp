// A document chosen in the preferences as the start-up file, opened by the program's own start in its
// window: every object of every page comes back where it was saved and as large.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "GGtkMainWindowUnitsTest.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct SStartupCase
{
    const char* m_pName;
    // The simulated units plugged in at both starts; none when empty.
    const char* m_pUnits;
};
void PrintTo(const SStartupCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// Every page object of every page, in the document's order, by its kind.
using SObjectBounds = std::pair<EStdObjectType, GRealRect>;

class StartupFileTest : public GGtkMainWindowUnitsTest, public testing::WithParamInterface<SStartupCase>
{
protected:
    void SetUp() override
    {
        SetUpWithUnits(GetParam().m_pUnits);
        if (IsSkipped() || HasFatalFailure())
            return;
        // As the program's own start has it, which the second start is.
        const double fHeight = HolderClientInInches().Height();
        ShowToolbar();
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return HolderClientInInches().Height() < fHeight; }));
    }

    // With the units found, when there are any: their columns are in the new experiment's table.
    void WaitForTheUnits()
    {
        if (*GetParam().m_pUnits == '\0')
            return;
        ASSERT_TRUE(GRunLoop::Main().RunUntil(
            [] { return !DevUZABrain(false)->GetSensorPtrVector(cppstring(L"USB_TMP"), 0).empty(); }, 30000));
    }
    // Queued messages delivered and the pages as large as the window's page area (and as the one given,
    // when one is), drawn there. The units' readout bar comes a while after they are found.
    testing::AssertionResult Settle(const std::optional<GRealRect>& page = std::nullopt)
    {
        const auto Same = [](const GRealRect& a, const GRealRect& b)
        { return std::fabs(a.Width() - b.Width()) < 1e-9 && std::fabs(a.Height() - b.Height()) < 1e-9; };
        const bool bSettled = GtkTest::RunLoopUntil(
            [&]
            {
                GMessenger::DeliverAllPendingMessages();
                const GRealRect bounds = Page()->GetXBounds();
                return Same(bounds, HolderClientInInches()) && (!page || Same(bounds, *page));
            },
            std::chrono::seconds(30));
        Shoot();
        if (!bSettled)
            return testing::AssertionFailure() << "the page is " << Page()->GetXBounds().Width() << " x "
                                               << Page()->GetXBounds().Height() << " in";
        return testing::AssertionSuccess();
    }
    static std::vector<SObjectBounds> ObjectBounds()
    {
        std::vector<SObjectBounds> vBounds;
        for (const uint64_t nID : Document()->GetDeepChildIDVector())
            if (const auto* pObject = dynamic_cast<const GUIObject*>(GStdObject::GetStdObjectPtr(nID)))
                vBounds.emplace_back(pObject->m_eStdType, pObject->GetXBounds());
        return vBounds;
    }
};
} // namespace

// A unit found while the start-up file opened showed the window, whose size fitted the pages from the first
// size they were made at, though their objects still lay as saved; the open then fitted them from the saved
// page once more, so that they came back larger by the ratio of the window's first size to its own and ran
// off the page.
TEST_P(StartupFileTest, TheStartupFileOpensWithEveryObjectWhereItWasSaved)
{
    ASSERT_NO_FATAL_FAILURE(WaitForTheUnits());
    // A template of two pages, each with a table and a graph, and on the first a gauge, which keeps its
    // aspect through every fit.
    AppController().performMenuCommand(GDynamicMenus::ksInsertMeterGauge, nullptr);
    ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageGauge).size(), 1u);
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request) -> long
        {
            static_cast<SAddNewPage*>(request.m_pRecord)->m_nKind = SAddNewPage::kStandardDefault;
            return 1;
        });
    AppController().performMenuCommand(GDynamicMenus::ksPageAdd, nullptr);
    GDialogResponder::SetModalDialogHandler(nullptr);
    ASSERT_EQ(Document()->GetNumChildren(), 2u);
    Document()->SetCurrentPageIndex(0, true);
    ASSERT_TRUE(Settle());
    const GRealRect page = Page()->GetXBounds();
    const std::vector<SObjectBounds> vSaved = ObjectBounds();
    GFileRef file(TempPath(L"template.vavu"));
    ASSERT_TRUE(
        Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &file, cppstring(), false, true));

    GPreferences* pPrefs = GetAppBrain()->m_pPreferences;
    pPrefs->m_bStartupFile = true;
    pPrefs->m_StartupFileRef.Assign(file);
    pPrefs->m_bStartupFileReadOnly = true;
    ASSERT_NO_FATAL_FAILURE(QuitByTheCloseButton());
    EndProgram();

    // The second start, as the program's entry runs it, with no document given.
    StartProgram();
    ASSERT_NE(m_pWindow, nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitForTheUnits());
    ASSERT_EQ(Document()->GetNumChildren(), 2u) << "the start-up file is open";
    // In the same window as before, with its bars as they were.
    ASSERT_TRUE(Settle(page));
    const std::vector<SObjectBounds> vOpened = ObjectBounds();
    ASSERT_EQ(vOpened.size(), vSaved.size());
    for (std::size_t i = 0; i < vSaved.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "object " << i << " of kind " << vSaved[i].first);
        EXPECT_EQ(vOpened[i].first, vSaved[i].first);
        const GRealRect& a = vOpened[i].second;
        const GRealRect& b = vSaved[i].second;
        EXPECT_NEAR(a.left, b.left, 1e-3);
        EXPECT_NEAR(a.top, b.top, 1e-3);
        EXPECT_NEAR(a.right, b.right, 1e-3);
        EXPECT_NEAR(a.bottom, b.bottom, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, StartupFileTest,
                         testing::Values(SStartupCase{"WithoutUnits", ""},
                                         SStartupCase{"WithTheThreeUnits", "temperature,interface,motion"}),
                         [](const auto& info) { return std::string(info.param.m_pName); });
