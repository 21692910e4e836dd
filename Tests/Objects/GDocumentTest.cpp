/*
 * Checks a document's math constants, settings, pages and dirty flag. The first tests build a
 * separate GDocument on the application brain, while the page tests work on the brain's own
 * document, which their fixture empties first. There a test makes its page with
 * CreateDummyFirstPage and its page objects with GDocument::FactoryCreate, then looks at sizes,
 * parents and views. The last tests follow a message from GMessenger through the document down to
 * a page object, and a cleared dirty flag into the brain's undo and redo stacks.
 */
#include "Objects/GDocument.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngine.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXDrawing.h"
#include "Platform/Views/GXView.h"
#include "Support/DrawingTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <memory>

class GDocumentTest : public TallyscopeTest
{
};

TEST_F(GDocumentTest, NewDocumentHoldsPiAndLookupsUseTheLastOfAName)
{
    GDocument document(Brain());
    const cppstring sPI = QBXResourceStrings::StringValueForKey(L"IDSX_PI");
    ASSERT_EQ(document.m_vMathConstants.size(), 1u);
    EXPECT_EQ(document.GetMathConstantIndex(sPI), 0);
    SMathConstant pi;
    ASSERT_TRUE(document.GetMathConstant(sPI, &pi));
    EXPECT_EQ(pi.m_fValue, 3.141592653589793);
    EXPECT_FALSE(pi.m_bEditable);
    // A new document already holds pi at index 0, so setting it again has to find that entry and
    // add nothing.
    document.SetMathConstantPI();
    EXPECT_EQ(document.m_vMathConstants.size(), 1u);

    // Both entries go straight into the vector, which lets the same name stand twice. Pi is at 0
    // and the two g entries at 1 and 2, so answers of value 2 and index 2 show that the last match
    // wins.
    SMathConstant g;
    g.m_sName = L"g";
    g.m_fValue = 1;
    document.m_vMathConstants.push_back(g);
    g.m_fValue = 2;
    document.m_vMathConstants.push_back(g);
    SMathConstant found;
    ASSERT_TRUE(document.GetMathConstant(L"g", &found));
    EXPECT_EQ(found.m_fValue, 2.0);
    EXPECT_EQ(document.GetMathConstantIndex(L"g"), 2);
    // Names are compared with their case, and an unknown name answers -1.
    EXPECT_EQ(document.GetMathConstantIndex(L"G"), -1);
    // The 7 is a marker: a failed lookup has to leave the caller's record as it was.
    found.m_fValue = 7;
    EXPECT_FALSE(document.GetMathConstant(L"none", &found));
    EXPECT_EQ(found.m_fValue, 7.0);
}

TEST_F(GDocumentTest, SettingsClampPointCountsAndSetTheAngleUnit)
{
    GDocument document(Brain());
    EXPECT_EQ(document.GetNumDerivativePoints(), 7);
    EXPECT_EQ(document.GetNumSmoothingPoints(), 7);
    // Pairs of a given count and the count kept. The range is 3 to 97, so -5 and 1 become 3 and
    // 1000 becomes 97; 8 stays 8, which shows that even counts are not rounded to odd ones.
    const std::pair<int32_t, int32_t> kCounts[] = {{1, 3}, {3, 3}, {8, 8}, {97, 97}, {1000, 97}, {-5, 3}};
    for (const auto& [nGiven, nKept] : kCounts)
    {
        document.SetNumDerivativePoints(nGiven);
        document.SetNumSmoothingPoints(nGiven);
        EXPECT_EQ(document.GetNumDerivativePoints(), nKept);
        EXPECT_EQ(document.GetNumSmoothingPoints(), nKept);
    }
    // SetRadians writes a static that the whole process shares, so the old unit is put back at the
    // end. The checks between are EXPECTs, which do not return early and skip that step.
    const bool bOld = GMathEngine::kbRadians;
    document.SetRadians(false);
    EXPECT_FALSE(GMathEngine::kbRadians);
    document.SetRadians(true);
    EXPECT_TRUE(document.IsRadians());
    GMathEngine::kbRadians = bOld;
}

namespace
{
// Page objects have fonts: the drawing environment with its test fonts.
class GDocumentPagesTest : public DrawingTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the check below needs the brain. If that check fails,
        // GoogleTest skips the test body, so tests may use Document() without testing it.
        DrawingTest::SetUp();
        ASSERT_NE(Brain()->m_pDocument, nullptr);
        // Each test makes the pages it needs.
        Document()->DestroyAllChildren();
        Document()->m_nCurrentPageIndex = ~uint64_t(0);
    }
    GDocument* Document() const { return Brain()->m_pDocument; }
};
} // namespace

TEST_F(GDocumentPagesTest, FactoryMakesPagesAndTheKindsOfPageObjectItKnows)
{
    Document()->CreateDummyFirstPage();
    GPage* pPage = Document()->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    const struct
    {
        EStdObjectType eType;
        bool bMade;
    } cases[] = {{kStdObjectTypePageText, true},
                 {kStdObjectTypePageRectangle, true},
                 {kStdObjectTypePageOval, true},
                 {kStdObjectTypePageTextAnnotation, true},
                 {kStdObjectTypePageArrowhead, true},
                 {kStdObjectTypePageGraphCartesian, true},
                 {kStdObjectTypePageGraphHistogram, true},
                 {kStdObjectTypePageGraphFFT, true},
                 {kStdObjectTypePageTable, true},
                 {kStdObjectTypePageDigitalMeter, true},
                 {kStdObjectTypePageThermometer, true},
                 {kStdObjectTypePageGauge, true},
                 {kStdObjectTypePageAnimatedMeter, true},
                 {kStdObjectTypePageQTMovie, true},
                 {kStdObjectTypePageQTPicture, true},
                 {kStdObjectTypePageConstant, true},
                 {kStdObjectTypePageHelperPointsTangent, true},
                 {kStdObjectTypePageHelperLegend, true},
                 {kStdObjectTypePageHelperPhotoDistance, true},
                 {kStdObjectTypePageHelperGCPeakIntegralSummary, true},
                 {kStdObjectTypePageHelperDataEventMarker, true},
                 {kStdObjectTypePageHelperDataCurveFit, true},
                 {kStdObjectTypePageHelperDataIntegral, true},
                 {kStdObjectTypePageHelperDataGCPeakIntegral, true},
                 {kStdObjectTypePageHelperDataStatistics, true},
                 {kStdObjectTypePageHelperDataInterpCalc, true},
                 {kStdObjectTypePageDummy, false},
                 {kStdObjectTypeDataColumn, false},
                 {kStdObjectTypeDataSet, false}};
    for (const auto& c : cases)
    {
        // The factory sets the parent and hangs the new view into the page's view, but does not
        // enter the object among the page's children. Until InsertObject is called the caller owns
        // it, here through the unique_ptr.
        std::unique_ptr<GStdObject> pObject(GDocument::FactoryCreate(c.eType, pPage));
        EXPECT_EQ(pObject != nullptr, c.bMade) << c.eType;
        if (pObject == nullptr)
            continue;
        EXPECT_EQ(pObject->m_eStdType, c.eType);
        EXPECT_EQ(pObject->GetParent(), pPage);
        EXPECT_EQ(pPage->GetChildPtrByID(pObject->GetID()), nullptr) << "the caller lays it into the page";
        auto* pElement = dynamic_cast<GUIObject*>(pObject.get());
        ASSERT_NE(pElement, nullptr);
        ASSERT_NE(pElement->GetView(), nullptr);
        EXPECT_EQ(pElement->GetView()->GetSuperview(), pPage->GetView());
    }
    // A page comes from the same factory, with the document as its parent.
    std::unique_ptr<GStdObject> pSecond(GDocument::FactoryCreate(kStdObjectTypePage, Document()));
    EXPECT_NE(dynamic_cast<GPage*>(pSecond.get()), nullptr);
}

TEST_F(GDocumentPagesTest, FirstPageBecomesTheCurrentPageOfTheAvailableSize)
{
    EXPECT_EQ(Document()->GetCurrentPage(), nullptr);
    EXPECT_EQ(Brain()->GetCurrentPage(), nullptr);
    Document()->CreateDummyFirstPage();
    GPage* pPage = Document()->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(Document()->m_nCurrentPageIndex, 0u);
    EXPECT_EQ(Brain()->GetCurrentPage(), pPage);
    EXPECT_EQ(Document()->GetPageByIndex(7), pPage) << "a larger index gives the first page";
    const SRealPoint available = GXDrawing::OSGetAvailableLogicalPageSize();
    EXPECT_DOUBLE_EQ(pPage->GetXBounds().Width(), available.x);
    EXPECT_DOUBLE_EQ(pPage->GetXBounds().Height(), available.y);
    EXPECT_EQ(pPage->m_NextObjectPoint, (SRealPoint{1.0, 1.0}));
}

TEST_F(GDocumentPagesTest, MessagesTheDocumentDoesNotAnswerReachThePagesObjects)
{
    Document()->CreateDummyFirstPage();
    GPage* pPage = Document()->GetCurrentPage();
    auto* pRect = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pPage));
    pPage->InsertObject(pRect, 0, false);
    // Cleared after the insertion, so that a true value below can come from the message.
    pRect->m_bStateChanged = false;
    const int32_t nRedraws = pPage->GetView()->m_nFullRedraws;
    // Refresh everything goes to every core object; the document hands it to its pages.
    GMessenger::AppMessage(GMsg::kRefreshEverything, nullptr);
    EXPECT_TRUE(pRect->IsStateChanged());
    EXPECT_GT(pPage->GetView()->m_nFullRedraws, nRedraws);
    // A page command reaches the current page, which hands it to its objects.
    GMessenger::AppMessage(GMsg::kSelectObject, nullptr);
    EXPECT_TRUE(pRect->m_bSelected);
}

TEST_F(GDocumentPagesTest, BecomingCleanMarksEveryUndoStepAsMakingTheDocumentDirtyAgain)
{
    Document()->CreateDummyFirstPage();
    Document()->SetDirty(false);
    // The step is recorded while the document is clean, so its m_bChanged is false; recording then
    // makes the document dirty.
    Brain()->RecordComboUndo(L"first", false, false);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_FALSE(Brain()->m_UndoStack.back().m_bChanged);
    EXPECT_TRUE(Document()->m_bDirty);
    // A blank step is enough here, since it is marked but not restored. SetDirty(false) has to
    // reach both stacks, because redoing also leads away from the saved state.
    Brain()->m_RedoStack.push_back(SUndo());
    Document()->SetDirty(false);
    EXPECT_TRUE(Brain()->m_UndoStack.back().m_bChanged);
    EXPECT_TRUE(Brain()->m_RedoStack.back().m_bChanged);
    Brain()->m_UndoStack.clear();
    Brain()->m_RedoStack.clear();
}
