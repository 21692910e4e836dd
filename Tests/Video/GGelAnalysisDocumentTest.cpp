// A gel photograph inserted as the gel command does it, on the page of a new experiment (a graph and a
// table), its standard and lanes marked, the page drawn as its view draws it, then saved into a real file and
// opened again.
#include "Objects/DocumentFileTestSupport.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/GPage.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Views/GXPageView.h"
#include "Support/StDialogHost.h"
#include "Video/GGelAnalysisController.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/SPictureInsertion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{
using H = StDialogHost;

class GGelAnalysisDocumentTest : public DocumentFileTest
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Data Set");
        pSet->AddNewColumn(L"X");
        pSet->AddNewColumn(L"Y");
        Page()->NewDefaultUIObjects(pSet->GetID());
        Draw();
        // A grey photograph 300 by 400 pixels.
        const SColor grey{0x8000, 0x8000, 0x8000, 0xFFFF, EColor(-1)};
        auto pImage = GXDrawingTarget::MakeImage(300, 400);
        {
            GXStPen pen(pImage->GetContext(), grey, 0.0, kTickStyleSolid, grey, kFillStyleFilled);
            pen.OSRectangle(GRealRect(0, 0, 300 * kfPoint, 400 * kfPoint));
        }
        ASSERT_TRUE(pImage->WritePNG(TempFile("gel.png")));
        GFileRef image(TempPath(L"gel.png"));
        SPictureInsertion insertion{kVideoAnalysisTypeGelElectrophoresis, true, &image};
        Page()->UserCreateNewUIObjectWithUndo(GMsg::kNewPicture, &insertion);
        ASSERT_NE(Gel(), nullptr);
        Draw();
        // The origin at the photo's corner, four centimetres to a page unit, then the standard.
        Gel()->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 4);
        ASSERT_TRUE(Gel()->SetVAMode(kVAModeSetOrigin));
        Gel()->StateChangeActionCompleted(kVAModeSetOrigin);
        ASSERT_TRUE(Gel()->SetVAMode(kVAModeGelAddPoint));
        Draw();
    }
    void TearDown() override
    {
        Document()->DestroyAllChildren();
        DocumentFileTest::TearDown();
    }

    GPage* Page() const { return Document()->GetCurrentPage(); }
    GGelAnalysisController* Gel() const
    {
        const auto vPictures = Page()->GetListOfChildPtrsByType(kStdObjectTypePageQTPicture);
        auto* pPicture =
            vPictures.size() == 1 ? dynamic_cast<GUIQuickTimePicture*>(vPictures.front()) : nullptr;
        return pPicture != nullptr ? dynamic_cast<GGelAnalysisController*>(pPicture->GetVideoAnalysis())
                                   : nullptr;
    }
    // As the page's view does before it draws: any pending arrangement first.
    void Draw()
    {
        GMessenger::DeliverAllPendingMessages();
        const GRealRect page = Page()->GetXBounds();
        auto pTarget =
            GXDrawingTarget::MakeImage(int32_t(page.Width() / kfPoint), int32_t(page.Height() / kfPoint));
        GXPageView::Draw(Page(), pTarget->GetContext());
    }
    // A band at the distance in centimetres, with its size typed when it is a standard band.
    void Band(double fDistance, const cppstring& sSize = cppstring())
    {
        if (!sSize.empty())
            m_Host.Script({H::Type("mEventswithentryColumnValue1Et", sSize), H::OK()});
        Gel()->TryAddVAPoint(Gel()->ConvertVAPointToPagePoint(SRealPoint{1.0, fDistance}));
    }
    std::vector<double> LaneSizes() const
    {
        const GColumn* pSizes =
            Brain()->m_pDataWorld->GetColumn(Gel()->m_vPointSeries.at(1).m_nExtraColumnID);
        return pSizes != nullptr ? pSizes->GetValueCellVectorWithNANs() : std::vector<double>{};
    }
    void SaveAndOpen()
    {
        m_dPanelAnswers.push_back(TempPath(L"gel.vavu"));
        ASSERT_EQ(Document()->Message(GMsg::kSaveFileAs, nullptr), 0);
        Document()->DestroyAllChildren();
        Brain()->m_pDataWorld->DestroyDataWorld();
        GFileRef saved(TempPath(L"gel.vavu"));
        ASSERT_TRUE(Document()->OpenFile(&saved, false, cppstring(), false));
        ASSERT_NE(Gel(), nullptr);
        Draw();
        EXPECT_FALSE(Document()->m_bDirty) << "the document as opened";
        for (const cppstring& sAlert : m_vAlerts)
            ADD_FAILURE() << "alert: " << Narrow(sAlert);
    }
    // The bounds of the page's own objects, helpers left out, by object ID.
    std::map<uint64_t, GRealRect> Placements() const
    {
        std::map<uint64_t, GRealRect> placements;
        for (GStdObject* pChild : Page()->GetChildPtrList())
        {
            if (auto* pObject = dynamic_cast<GUIObject*>(pChild);
                pObject != nullptr && !pObject->IsSubordinate())
                placements[pObject->GetID()] = pObject->GetXBounds();
        }
        return placements;
    }
    void ExpectTheGelGraphInThePageOverNoOtherObject() const
    {
        const std::map<uint64_t, GRealRect> placements = Placements();
        ASSERT_EQ(placements.count(Gel()->m_nGraphID), 1u);
        const GRealRect graph = placements.at(Gel()->m_nGraphID);
        const GRealRect page = Page()->GetXBounds();
        EXPECT_TRUE(graph.left >= page.left && graph.top >= page.top && graph.right <= page.right &&
                    graph.bottom <= page.bottom)
            << graph.left << ", " << graph.top << ", " << graph.right << ", " << graph.bottom;
        for (const auto& [nID, bounds] : placements)
        {
            if (nID == Gel()->m_nGraphID)
                continue;
            const bool bApart = bounds.right <= graph.left || graph.right <= bounds.left ||
                                bounds.bottom <= graph.top || graph.bottom <= bounds.top;
            EXPECT_TRUE(bApart) << GTextUtils::ConvertUTF16WideStringToUTF8String(GStdObject::GetStdTypeName(
                                       GStdObject::GetStdObjectPtr(nID)->m_eStdType))
                                << " at " << bounds.left << ", " << bounds.top << ", " << bounds.right << ", "
                                << bounds.bottom;
        }
    }

    StDialogHost m_Host;
};

TEST_F(GGelAnalysisDocumentTest, TheNewGelGraphLiesOnThePageOverNoOtherObjectAndStaysThereOverASaveAndAnOpen)
{
    ASSERT_NE(Gel()->m_nGraphID, 0u);
    ExpectTheGelGraphInThePageOverNoOtherObject();
    const std::map<uint64_t, GRealRect> before = Placements();
    SaveAndOpen();
    ExpectTheGelGraphInThePageOverNoOtherObject();
    const std::map<uint64_t, GRealRect> after = Placements();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [nID, bounds] : before)
    {
        ASSERT_EQ(after.count(nID), 1u) << nID;
        const GRealRect& opened = after.at(nID);
        // Bounds are written to six figures; a picture keeps its handle strips outside the bounds it writes.
        EXPECT_NEAR(opened.left, bounds.left, 1e-4) << nID;
        EXPECT_NEAR(opened.top, bounds.top, 1e-4) << nID;
        if (nID != Gel()->m_pOwner->GetID())
        {
            EXPECT_NEAR(opened.right, bounds.right, 1e-4) << nID;
            EXPECT_NEAR(opened.bottom, bounds.bottom, 1e-4) << nID;
        }
    }
}

// A lane's sizes come from the standard's fit alone: a fitted standard gives them before and after the file
// or an undo, a standard too short for its three coefficients gives none, never sizes from the model
// unfitted.
enum class EBack
{
    kOpened,
    kUndone,
};

struct SLaneCase
{
    const char* m_pName;
    std::vector<std::pair<double, const wchar_t*>> m_vStandard;
    bool m_bFitted;
    EBack m_eBack;
};

void PrintTo(const SLaneCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGelLaneDocumentTest : public GGelAnalysisDocumentTest, public ::testing::WithParamInterface<SLaneCase>
{
};

TEST_P(GGelLaneDocumentTest, ALaneHasSizesOnlyFromAFittedStandardBeforeAndAfterItsDocumentIsRead)
{
    const SLaneCase& c = GetParam();
    for (const auto& [fDistance, pSize] : c.m_vStandard)
        Band(fDistance, pSize);
    Gel()->HandlePointSeriesMenuSelection(0);
    Band(3.641);
    Band(7.136);
    const std::vector<double> vBefore = LaneSizes();
    ASSERT_EQ(vBefore.size(), 2u);
    for (double f : vBefore)
        EXPECT_EQ(std::isfinite(f), c.m_bFitted) << f;
    if (c.m_eBack == EBack::kOpened)
        SaveAndOpen();
    else
    {
        // A third lane band, taken back: the page and the data come back from the undo step.
        Band(8.5);
        Brain()->DoAppUndo();
        ASSERT_NE(Gel(), nullptr);
        Draw();
    }
    const std::vector<double> vAfter = LaneSizes();
    ASSERT_EQ(vAfter.size(), 2u);
    for (std::size_t i = 0; i < vAfter.size(); ++i)
    {
        if (c.m_bFitted)
            EXPECT_NEAR(vAfter[i], vBefore[i], 1e-6 * vBefore[i]);
        else
            EXPECT_TRUE(std::isnan(vAfter[i])) << vAfter[i];
    }
}

const std::vector<std::pair<double, const wchar_t*>> kThreeBands{
    {2.136, L"10493"}, {5.097, L"4266"}, {9.126, L"1285"}};
const std::vector<std::pair<double, const wchar_t*>> kTwoBands{{2.136, L"10493"}, {9.126, L"1285"}};

INSTANTIATE_TEST_SUITE_P(Standards, GGelLaneDocumentTest,
                         ::testing::Values(SLaneCase{"ThreeBandsOpened", kThreeBands, true, EBack::kOpened},
                                           SLaneCase{"TwoBandsOpened", kTwoBands, false, EBack::kOpened},
                                           SLaneCase{"ThreeBandsUndone", kThreeBands, true, EBack::kUndone},
                                           SLaneCase{"TwoBandsUndone", kTwoBands, false, EBack::kUndone}),
                         [](const auto& info) { return std::string(info.param.m_pName); });
} // namespace
