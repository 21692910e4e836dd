// A gel photograph analysed in the program's window as a user does it: Insert > Picture with Gel Analysis
// on the new experiment's page, the origin clicked on the photo, the gel button that makes the standard
// with its graph and its columns in the table, and a band clicked and given its size in its dialog.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "App/Services/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Shell/MainWindowTest.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUITable.h"
#include "Video/GGelAnalysisController.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/GXVAController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
class GGelAnalysisWindowTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        MainWindowTest::TearDown();
    }

    GGelAnalysisController* Gel() const
    {
        return m_pPicture != nullptr ? dynamic_cast<GGelAnalysisController*>(m_pPicture->GetVideoAnalysis())
                                     : nullptr;
    }
    SRealPoint OnScreen(const SRealPoint& p) const
    {
        const SRealPoint page = m_pPicture->XConvertObjectToPagePoint(p);
        return WidgetPoint(page.x, page.y);
    }
    // The messages the program's run loop delivers, and the page drawn, which arranges it when asked.
    void Settle()
    {
        GMessenger::DeliverAllPendingMessages();
        Shoot();
    }
    void ClickAt(const SRealPoint& at)
    {
        Send(GDK_BUTTON_PRESS, at, 1);
        Send(GDK_BUTTON_RELEASE, at, 1, GDK_BUTTON1_MASK);
        Shoot();
    }
    void ClickButton(int32_t nID)
    {
        ASSERT_NE(m_pPicture->m_pVAController, nullptr);
        const GXControl* pButton = m_pPicture->m_pVAController->GetControlByID(nID);
        ASSERT_NE(pButton, nullptr) << nID;
        ClickAt(OnScreen(pButton->m_Bounds.Center()));
    }

    // Insert > Picture with Gel Analysis with a grey photograph 300 by 400 pixels, the page arranged for
    // it; the origin clicked near the photo's top and the gel button pressed: the standard with its graph.
    void MakeStandard()
    {
        const std::string sImage = TempFile("gel.png");
        {
            const SColor grey{0x8000, 0x8000, 0x8000, 0xFFFF, EColor(-1)};
            auto pImage = GXDrawingTarget::MakeImage(300, 400);
            GXStPen pen(pImage->GetContext(), grey, 0.0, kTickStyleSolid, grey, kFillStyleFilled);
            pen.OSRectangle(GRealRect(0, 0, 300 / 72.0, 400 / 72.0));
            ASSERT_TRUE(pImage->WritePNG(sImage));
        }
        GPanelResponder::SetPanelHandler(
            [&](const SPanelRequest&)
            { return std::optional<cppstring>(GCodecvtUTF8::FileNameToWide(sImage)); });
        AppController().performMenuCommand(GDynamicMenus::ksInsertPictureGelAnalysis, nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        const std::vector<uint64_t> vPictures = Page()->GetChildIDVectorByType(kStdObjectTypePageQTPicture);
        ASSERT_EQ(vPictures.size(), 1u);
        m_pPicture = dynamic_cast<GUIQuickTimePicture*>(Page()->GetChildPtrByID(vPictures.front()));
        ASSERT_NE(Gel(), nullptr);
        Settle();
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return m_pPicture->m_pVAController != nullptr &&
                       m_pPicture->m_pVAController->GetControlByID(GXVAController::kGelAddPointID) != nullptr;
            }));
        ASSERT_NO_FATAL_FAILURE(ClickButton(GXVAController::kSetOriginID));
        const GRealRect image = m_pPicture->GetMovieRect();
        ClickAt(OnScreen(SRealPoint{image.left + image.Width() / 4, image.top + image.Height() / 10}));
        ASSERT_EQ(Gel()->m_AnalysisState.m_eCurrentState, kVAState3);
        ASSERT_NO_FATAL_FAILURE(ClickButton(GXVAController::kGelAddPointID));
        ASSERT_EQ(Gel()->m_AnalysisState.m_eCurrentState, kVAState6);
        Settle();
    }

    // The size typed for a band clicked on the photo at the fraction of its height.
    void Band(double fDown, const std::string& sSize)
    {
        ModalDriver::SSeen seen;
        ModalDriver::WhenNextModalWindowShows(
            {ModalDriver::Type("mEventswithentryColumnValue1Et", sSize), ModalDriver::Press("mOKButton")},
            &seen);
        const GRealRect image = m_pPicture->GetMovieRect();
        ClickAt(OnScreen(SRealPoint{image.left + image.Width() / 2, image.top + image.Height() * fDown}));
        ASSERT_TRUE(seen.m_bWindowShown);
        ASSERT_TRUE(seen.m_vMissing.empty());
        Settle();
    }
    GUIObject* Object(uint64_t nID) const { return dynamic_cast<GUIObject*>(Page()->GetChildPtrByID(nID)); }

    GUIQuickTimePicture* m_pPicture = nullptr;
};

bool Overlap(const GRealRect& a, const GRealRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct SPageCase
{
    const char* m_pName;
    bool m_bRectangle;
    // The new experiment's graph taken away first, so that the gel makes a graph of its own.
    bool m_bWithoutGraph;
};

void PrintTo(const SPageCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGelAnalysisWindowPageTest : public GGelAnalysisWindowTest,
                                   public testing::WithParamInterface<SPageCase>
{
};
} // namespace

// The page's arrangement kept a gel photo at its size but gave the graphs the place beside the left column
// alone, as narrow as the table: with a text or shape on the page, a photo wider than the table lay under
// the graph, its bars under the graph's frame.
TEST_P(GGelAnalysisWindowPageTest, TheGelsGraphStandsBesideEveryOtherObject)
{
    const SPageCase& c = GetParam();
    const std::vector<uint64_t> vGraphs = Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian);
    ASSERT_EQ(vGraphs.size(), 1u);
    if (c.m_bWithoutGraph)
        Page()->DeleteGUIObjects(vGraphs);
    if (c.m_bRectangle)
        AppController().performMenuCommand(GDynamicMenus::ksInsertRectangle, nullptr);
    Settle();
    ASSERT_NO_FATAL_FAILURE(MakeStandard());
    GUIObject* pGraph = Object(Gel()->m_nGraphID);
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(Gel()->m_nGraphID == vGraphs.front(), !c.m_bWithoutGraph);
    const GRealRect graph = pGraph->GetXBounds();
    const GRealRect page = Page()->GetXBounds();
    EXPECT_TRUE(page.IsInside(SRealPoint{graph.left, graph.top}) &&
                page.IsInside(SRealPoint{graph.right, graph.bottom}));
    std::size_t nOthers = 0;
    for (uint64_t nID : Page()->GetChildIDVector())
    {
        GUIObject* pObject = Object(nID);
        if (pObject == pGraph || pObject->IsSubordinate())
            continue;
        ++nOthers;
        const GRealRect b = pObject->GetXBounds();
        EXPECT_FALSE(Overlap(graph, b))
            << "type " << pObject->m_eStdType << " at " << b.left << ", " << b.top << ", " << b.right << ", "
            << b.bottom << "; the graph at " << graph.left << ", " << graph.top << ", " << graph.right << ", "
            << graph.bottom;
    }
    EXPECT_EQ(nOthers, c.m_bRectangle ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Pages, GGelAnalysisWindowPageTest,
                         testing::Values(SPageCase{"TheNewExperimentsGraph", false, false},
                                         SPageCase{"TheNewExperimentsGraphWithARectangle", true, false},
                                         SPageCase{"ItsOwnGraph", false, true},
                                         SPageCase{"ItsOwnGraphWithARectangle", true, true}),
                         [](const testing::TestParamInfo<SPageCase>& info) { return info.param.m_pName; });

// The widths of the strings file, screen units, were taken as page units: every gel column was about a
// hundred times as wide as a table's standard column, and its header was drawn far out of sight.
TEST_F(GGelAnalysisWindowTest, TheGelsColumnsShowTheirHeadersAndBandsInTheTable)
{
    ASSERT_NO_FATAL_FAILURE(MakeStandard());
    ASSERT_NO_FATAL_FAILURE(Band(0.2, "10493"));
    const VAPointSeries& standard = Gel()->m_vPointSeries.at(0);
    const std::vector<uint64_t> vTables = Page()->GetChildIDVectorByType(kStdObjectTypePageTable);
    ASSERT_EQ(vTables.size(), 1u);
    auto* pTable = dynamic_cast<GUITable*>(Object(vTables.front()));
    ASSERT_NE(pTable, nullptr);
    // The header's font as the table draws it.
    GXDrawingContext* pContext = &Page()->m_DrawingContext;
    GFontSpec font = pTable->GetFontSpec(pContext);
    GetAppPrefs()->ResizeFontFromAppPrefs(&font, false);
    const GXStTextPen pen(pContext, &font);
    for (uint64_t nID : {standard.m_nYColumnID, standard.m_nExtraColumnID})
    {
        GColumn* pColumn = Brain()->m_pDataWorld->GetColumn(nID);
        ASSERT_NE(pColumn, nullptr);
        SCOPED_TRACE(GtkTest::Narrow(pColumn->GetName()));
        const std::vector<uint64_t> vShown = pTable->GetColumnIDVector();
        ASSERT_NE(std::find(vShown.begin(), vShown.end(), nID), vShown.end());
        const double fWidth = pTable->GetColumnWidth(nID);
        EXPECT_LT(fWidth, 2.0);
        EXPECT_LT(pen.OSGetDrawAtPointExtent(pColumn->GetName()).x, fWidth);
        ASSERT_EQ(pColumn->GetNumCells(), 1u);
        EXPECT_LT(pen.OSGetDrawAtPointExtent(pColumn->GetCellDisplayText(0, false)).x, fWidth);
    }
    EXPECT_EQ(Brain()->m_pDataWorld->GetColumn(standard.m_nExtraColumnID)->GetCellDisplayText(0, false),
              L"10493");
}
