// A damaged document whose centre-of-mass linkage names another data set's columns as its results, with
// inputs that name no column: it opens without the linkage, a click adds a point, and the other data set
// is saved back exactly as it was read.
#include "Video/GUIQuickTimePicture.h"

#include "Base/GCodecvtUTF8.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/DocumentFileTestSupport.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/StTraceCapture.h"
#include "Video/GVideoAnalysis.h"
#include "Video/SPictureInsertion.h"
#include "Video/VAPointSeriesLinkage.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Saves a document, opens it again and compares one data set as raw text. Save writes uncompressed
// files so that OtherElement can cut the data set out by searching for its tags.
class GVideoAnalysisForeignLinkageTest : public DocumentFileTest
{
protected:
    // The document's one picture, with its analysis.
    GUIQuickTimePicture* Picture() const
    {
        // Gives null when there is no page, when the page does not hold exactly one picture, or
        // when the object is of another class. Callers check the pointer before using it.
        GPage* pPage = Document()->GetPageByIndex(0);
        const std::vector<GStdObject*> vPictures =
            pPage != nullptr ? pPage->GetVectorOfChildPtrsByTypeVector({kStdObjectTypePageQTPicture})
                             : std::vector<GStdObject*>{};
        return vPictures.size() == 1 ? dynamic_cast<GUIQuickTimePicture*>(vPictures.front()) : nullptr;
    }
    cppstring Save(const wchar_t* pName)
    {
        // With compression off the tags stand in the file as plain bytes. The text searches in
        // this test would find nothing in a compressed file.
        StResourceText compression(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        const cppstring sPath = TempPath(pName);
        GFileRef target(sPath);
        EXPECT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
        return sPath;
    }
    // The element of the data set "Other" in a saved document.
    static std::string OtherElement(const cppstring& sPath)
    {
        const std::string sBytes = ReadFileBytes(Narrow(sPath));
        const std::size_t nName = sBytes.find("<DataSetName>Other</DataSetName>");
        // Searches backwards from the name for the nearest opening tag, so data sets earlier in
        // the file are skipped. If the name is absent, the check below catches it whatever the
        // other two searches return.
        const std::size_t nStart = sBytes.rfind("<DataSet>", nName);
        const std::size_t nEnd = sBytes.find("</DataSet>", nName);
        if (nName == std::string::npos || nStart == std::string::npos || nEnd == std::string::npos)
            return std::string();
        // The closing tag itself is left out: a start at 100 and an end at 400 give 300 characters
        // from position 100.
        return sBytes.substr(nStart, nEnd - nStart);
    }
};

TEST_F(GVideoAnalysisForeignLinkageTest, OpensWithoutTheLinkageAndTheOtherDataSetStaysAsItWas)
{
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    pWorld->DestroyDataWorld();
    MakePages({L"Picture"});
    GDataSet* pOther = pWorld->AddNewDataSet(cppstring(L"Other"));
    GColumn* pA = pOther->AddNewColumn(L"A");
    // With 1, 2 and 4 in A, the calculated columns come to 2, 4, 8 for B and 2, 3, 5 for C. Any of
    // these columns taken over as a linkage result would change the saved text.
    for (double f : {1.0, 2.0, 4.0})
        pA->AddValueCell(f);
    GColumn* pB = pOther->AddNewCalcColumn(L"B", L"B", L"", L"\"A\" * 2");
    GColumn* pC = pOther->AddNewCalcColumn(L"C", L"C", L"", L"\"A\" + 1");
    GColumn* pD = pOther->AddNewColumn(L"D");
    pD->AddValueCell(7.0);
    ASSERT_TRUE(pB != nullptr && pC != nullptr);

    auto pImage = GXDrawingTarget::MakeImage(144, 108);
    {
        // The inner block ends the pen's life before the image is written to its file below.
        const SColor grey{0x8000, 0x8000, 0x8000, 0xFFFF, EColor(-1)};
        GXStPen pen(pImage->GetContext(), grey, 0.0, kTickStyleSolid, grey, kFillStyleFilled);
        pen.OSRectangle(GRealRect(0, 0, 2, 1.5));
    }
    const cppstring sImage = TempPath(L"track.png");
    ASSERT_TRUE(pImage->WritePNG(GCodecvtUTF8::WideToFileName(sImage)));
    GPage* pPage = Document()->GetPageByIndex(0);
    auto* pPicture =
        dynamic_cast<GUIQuickTimePicture*>(GDocument::FactoryCreate(kStdObjectTypePageQTPicture, pPage));
    ASSERT_NE(pPicture, nullptr);
    pPage->InsertObject(pPicture, 0, false);
    GFileRef image(sImage);
    SPictureInsertion insertion{kVideoAnalysisStandard, false, &image};
    ASSERT_EQ(pPicture->Message(GMsg::kSetUpNewObject, &insertion), 0);
    GVideoAnalysis* pAnalysis = pPicture->GetVideoAnalysis();
    ASSERT_NE(pAnalysis, nullptr);
    // The centre lies inside the picture, so the click counts as a point. The same position is
    // used again after reopening.
    const SRealPoint click = pPicture->GetXBounds().Center();
    pAnalysis->TryAddVAPoint(click);
    ASSERT_EQ(pAnalysis->m_vPointSeries.size(), 1u);

    // The damage: results in "Other", inputs that name nothing.
    auto* pDamaged = new VAPointSeriesLinkage(pAnalysis);
    pDamaged->m_sName = L"Damaged";
    pDamaged->AddInputSeries(StdIDXYPair{999901, 999902}, 1.0);
    pDamaged->AddInputSeries(StdIDXYPair{999903, 999904}, 2.0);
    // The results name two entered columns, A and D, and two calculated ones, B and C, so both
    // kinds of column are put at risk.
    pDamaged->m_nResultXColumnID = pA->GetID();
    pDamaged->m_nResultYColumnID = pB->GetID();
    pDamaged->m_nResultDerivativeXColumnID = pC->GetID();
    pDamaged->m_nResultDerivativeYColumnID = pD->GetID();
    // Added without UpdateOrCreateResultSeries, so the foreign IDs reach the file exactly as set
    // above.
    pAnalysis->m_vLinkages.push_back(pDamaged);
    const cppstring sDamaged = Save(L"damaged.vavu");
    const std::string sOtherBefore = OtherElement(sDamaged);
    ASSERT_FALSE(sOtherBefore.empty());
    // Shows that the linkage really was saved. Otherwise its absence after opening would prove
    // nothing.
    ASSERT_NE(ReadFileBytes(Narrow(sDamaged)).find("<VALinkageName>Damaged</VALinkageName>"),
              std::string::npos);

    // Has to exist before the file is opened, because the message about the refused linkage is
    // expected during the opening.
    StTraceCapture traces;
    GFileRef ref(sDamaged);
    ASSERT_TRUE(Document()->OpenFile(&ref, false, cppstring(), false));
    // Opening rebuilds the document's objects, so the picture, analysis and columns are looked up
    // anew and the earlier pointers are not used again.
    GUIQuickTimePicture* pOpened = Picture();
    ASSERT_NE(pOpened, nullptr);
    pAnalysis = pOpened->GetVideoAnalysis();
    ASSERT_NE(pAnalysis, nullptr);
    EXPECT_TRUE(pAnalysis->m_vLinkages.empty());
    EXPECT_EQ(traces.Count(L"not its own"), 1u) << Narrow(traces.Text());

    ASSERT_EQ(pAnalysis->m_vPointSeries.size(), 1u);
    const GColumn* pX = pWorld->GetColumn(pAnalysis->m_vPointSeries[0].m_nXColumnID);
    ASSERT_NE(pX, nullptr);
    // Read before the click, so that the comparison shows exactly one new row in the series that
    // survived.
    const uint64_t nRows = pX->GetNumCells();
    pAnalysis->TryAddVAPoint(click);
    EXPECT_EQ(pX->GetNumCells(), nRows + 1);
    GDataSet* pOtherRead = pWorld->GetDataSet(cppstring(L"Other"));
    ASSERT_NE(pOtherRead, nullptr);
    EXPECT_EQ(pOtherRead->GetColumnIDs(true).size(), 4u);
    // Compares the two saved texts character by character, so changed values, equations or IDs
    // would all show, as well as added or lost columns.
    EXPECT_EQ(OtherElement(Save(L"after.vavu")), sOtherBefore);
}
} // namespace
