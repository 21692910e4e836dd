/*
 * Saves a page of fits and other helpers as text, reads it back through a file on disk and
 * compares the objects that come out. SetUp builds the page, Written turns it into text, ReadInto
 * replaces the page's children with what the text describes, and Read collects the new objects by
 * type. Tests alter the text or the document's creator number between writing and reading.
 * Pointers to page objects taken before ReadInto are stale afterwards and must be fetched again.
 */
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "GraphHelpers/GUIHelperDataInterpCalc.h"
#include "GraphHelpers/GUIHelperLegend.h"
#include "GraphHelpers/GUIHelperPhotoDistance.h"
#include "GraphHelpers/GUIHelperPointsTangent.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"
#include "Video/GUIQuickTime.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

namespace
{
// A page with a graph carrying a moveable linear fit, an interpolation, the examine box and the legend, and
// a picture with a photo distance: written to a file and read back.
class FitsDocumentTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // The values are the squares of 1 to 5, whose best line is y = 6x - 7: the means are 3 and
        // 11, and the slope is 60 / 10. The tests below rely on these numbers.
        m_pY = ShowTrace({1, 2, 3, 4, 5}, {1, 4, 9, 16, 25});
        m_pGraph->SetBaseColumnID(static_cast<unsigned long>(m_pX->GetID()), true);
        auto* pFit = AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, m_pY, 1, 5);
        pFit->InitializeLinearFit();
        pFit->m_vCoefficientIncrements = {0.5, 0.25};
        auto* pCalc = AddHelper<GUIHelperDataInterpCalc>(kStdObjectTypePageHelperDataInterpCalc, m_pY, 1, 5);
        // The interpolation is tied to the fit before it calculates, since it solves the fitted
        // line for x: 6x - 7 = 11 gives x = 3.
        pCalc->SetCurveFitHelperID(pFit->GetID());
        pCalc->m_fYValue = 11;
        pCalc->UpdateCalculation();
        m_pGraph->m_bShowExamine = true;
        m_pGraph->CreateOrDestroyPointsTangent();
        m_pGraph->Message(GMsg::kLegendOn, nullptr);
        auto* pPicture = Create<GUIQuickTime>(kStdObjectTypePageQTPicture);
        pPicture->SetXBounds(GRealRect(0, 5, 4, 8));
        // The picture spans 0 to 4 in x, so the second point at 3 is stored as the ratio 0.75.
        pPicture->AddPhotoDistance(SRealPoint{1, 1}, SRealPoint{3, 2});
        // Laid out once, as a page shown before it is saved.
        for (GUIObject* pObject : Page()->GetGUIObjectPtrVector())
            pObject->ResizeElementAreas(Context());
        // Kept as copies, because the fit object itself is destroyed when the page is read back.
        m_nModelID = pFit->m_nFitModelID;
        m_vCoefficients = pFit->GetModel()->m_vCoefficients;
    }
    static cppstring Written(GPage* pPage)
    {
        std::wostringstream out;
        pPage->WriteToVODEStream(&out);
        return out.str();
    }
    // Returns void because the fatal assertions inside require it. A failed assertion here leaves
    // only this function, and the calling test goes on.
    void ReadInto(const cppstring& sText)
    {
        Page()->DestroyAllChildren();
        // The old interpolation deletes itself with its fit before the new objects take their IDs.
        GMessenger::DeliverAllPendingMessages();
        const cppstring sPath = TempPath(L"fits.vavu");
        {
            // The inner scope ends the writing reference before the same path is opened again for
            // reading.
            GFileRef ref(sPath);
            ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
            *ref.GetOStream() << sText;
        }
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        // If the text does not begin with a page, nothing is read and the page stays empty, which
        // the size checks in the tests then report.
        if (reader.GetNextTag() == kTagPage)
            Page()->ReadFromFile(reader);
        // Messages queued while reading are delivered here, so the tests see the objects in their
        // settled state.
        GMessenger::DeliverAllPendingMessages();
    }
    // An object with the right type number but another class is kept as a null pointer. The count
    // therefore stays true to the page, and callers check the pointer separately.
    template <class T> std::vector<T*> Read(EStdObjectType eType)
    {
        std::vector<T*> v;
        for (GUIObject* pObject : Page()->GetGUIObjectPtrVector())
            if (pObject->m_eStdType == eType)
                v.push_back(dynamic_cast<T*>(pObject));
        return v;
    }
    // Sizes are computed before drawing, as each object needs its areas laid out. Nothing is
    // compared; the calls only have to return.
    void DrawEverything()
    {
        for (GUIObject* pObject : Page()->GetGUIObjectPtrVector())
        {
            pObject->ResizeElementAreas(Context());
            pObject->XDrawSelf(Context());
            pObject->XDrawSubordinateData(Context());
        }
    }
    GColumn* m_pY = nullptr;
    uint64_t m_nModelID = 0;
    std::vector<double> m_vCoefficients;
};

TEST_F(FitsDocumentTest, TheFitBoxesRoundTripThroughARealFile)
{
    const cppstring sWritten = Written(Page());
    // Only the opening tags are looked for here; the values are checked after reading. A failure
    // prints the length of the missing element's name, for example 13 for CurveFitError.
    for (const wchar_t* pElement :
         {L"PageHelperLegend", L"PageHelperPhotoDistance", L"PageHelperDataInterpCalc", L"PageHelperPointsTangent",
          L"PageHelperDataCurveFit", L"PageHelperInterpCalcValue", L"PageHelperInterpCalcCurveFitHelperID",
          L"PageHelperInterpCalcXValue", L"PageHelperPhotoDistanceRatio0", L"PageHelperPhotoDistanceRatio1",
          L"PageHelperPhotoDistancePrecisionDecimal", L"PageHelperPhotoDistancePrecision", L"CurveFitFunctionID",
          L"CurveFitColumnID", L"CurveFitError", L"CurveFitMethod", L"CurveFitUncertainty",
          L"ManualCurveFitIncrements", L"ManualCurveFitShowRMSE", L"ManualCurveFitWeightColumnId",
          L"CurveFitCorrelation"})
        EXPECT_NE(sWritten.find(cppstring(L"<") + pElement + L">"), cppstring::npos) << std::wstring(pElement).size();
    ReadInto(sWritten);
    const auto vFits = Read<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit);
    ASSERT_EQ(vFits.size(), 1u);
    ASSERT_NE(vFits[0], nullptr);
    EXPECT_EQ(vFits[0]->m_nFitModelID, m_nModelID);
    EXPECT_TRUE(vFits[0]->m_bFitValid);
    EXPECT_EQ(vFits[0]->GetModel()->m_vCoefficients, m_vCoefficients);
    EXPECT_EQ(vFits[0]->m_vCoefficientIncrements, (std::vector<double>{0.5, 0.25}));
    const auto vCalcs = Read<GUIHelperDataInterpCalc>(kStdObjectTypePageHelperDataInterpCalc);
    ASSERT_EQ(vCalcs.size(), 1u);
    ASSERT_NE(vCalcs[0], nullptr);
    EXPECT_EQ(vCalcs[0]->m_fYValue, 11);
    // The x value is the result of a calculation, so it gets a tolerance, while the values stored
    // as given are compared exactly.
    EXPECT_NEAR(vCalcs[0]->m_fXValue, 3, 1e-9);
    // The link must lead to the fit that was just read, not merely hold some number.
    EXPECT_EQ(vCalcs[0]->m_nCurveFitHelperID, vFits[0]->GetID());
    EXPECT_NE(Read<GUIHelperPointsTangent>(kStdObjectTypePageHelperPointsTangent).at(0), nullptr);
    EXPECT_NE(Read<GUIHelperLegend>(kStdObjectTypePageHelperLegend).at(0), nullptr);
    const auto vPhotos = Read<GUIHelperPhotoDistance>(kStdObjectTypePageHelperPhotoDistance);
    ASSERT_EQ(vPhotos.size(), 1u);
    ASSERT_NE(vPhotos[0], nullptr);
    EXPECT_EQ(vPhotos[0]->GetRatio(1).x, 0.75);
    // Writing the page again must give the same text, which also covers the elements that have no
    // check of their own above.
    EXPECT_EQ(Written(Page()), sWritten);
}

TEST_F(FitsDocumentTest, DamagedFitLegendAndExamineElementsOpenAndTheRestIsRead)
{
    cppstring sText = Written(Page());
    // Every helper loses its graph and the fit names no model.
    sText = std::regex_replace(sText, std::wregex(L"<SubordinateToID>[0-9]+</SubordinateToID>"),
                               L"<SubordinateToID>987654321</SubordinateToID>");
    sText = std::regex_replace(sText, std::wregex(L"<CurveFitFunctionID>[0-9]+</CurveFitFunctionID>"),
                               L"<CurveFitFunctionID>987654322</CurveFitFunctionID>");
    ReadInto(sText);
    // Helpers whose graph cannot be found stay on the page instead of being dropped, and the graph
    // itself is still read.
    ASSERT_EQ(Read<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit).size(), 1u);
    ASSERT_EQ(Read<GUIHelperPointsTangent>(kStdObjectTypePageHelperPointsTangent).size(), 1u);
    ASSERT_EQ(Read<GUIHelperLegend>(kStdObjectTypePageHelperLegend).size(), 1u);
    EXPECT_EQ(Read<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian).size(), 1u);
    for (GUIObject* pObject : Page()->GetGUIObjectPtrVector())
    {
        // The messages go straight to each object while its IDs lead nowhere, and whatever they
        // queue is delivered before drawing.
        pObject->Message(GMsg::kRecalculate, nullptr);
        pObject->Message(GMsg::kCurveFitAfterRead, nullptr);
        pObject->Message(GMsg::kDocumentOpened, nullptr);
    }
    GMessenger::DeliverAllPendingMessages();
    DrawEverything();
    auto* pFit = Read<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit)[0];
    EXPECT_EQ(pFit->GetModel(), nullptr);
    // Without a model a calculation cannot succeed, and it must leave the fit marked invalid.
    pFit->UpdateCalculation();
    EXPECT_FALSE(pFit->m_bFitValid);
}

TEST_F(FitsDocumentTest, AFitFromTheSiblingApplicationsDocumentRefitsOnce)
{
    auto* pFit = Read<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit)[0];
    // Stored coefficients that are not the best line.
    pFit->GetModel()->m_vCoefficients = {1, 1};
    const cppstring sWritten = Written(Page());
    // The creator number must be set before reading, because it decides whether the fit is
    // calculated anew.
    Brain()->m_pDocument->m_nCreatorApp = 4;
    ReadInto(sWritten);
    pFit = Read<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit)[0];
    // The flag is already cleared once loading is done, so the refit does not repeat. The first
    // coefficient is the slope, back at 6.
    EXPECT_FALSE(pFit->m_bRecalculateAfterLoad);
    EXPECT_NEAR(pFit->GetModel()->m_vCoefficients[0], 6.0, 1e-9);
    // Any other document keeps its stored coefficients.
    pFit->GetModel()->m_vCoefficients = {1, 1};
    const cppstring sAgain = Written(Page());
    Brain()->m_pDocument->m_nCreatorApp = 0;
    ReadInto(sAgain);
    pFit = Read<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit)[0];
    EXPECT_EQ(pFit->GetModel()->m_vCoefficients, (std::vector<double>{1, 1}));
    EXPECT_TRUE(pFit->m_bFitValid);
}
} // namespace
