/*
 * Writes a page holding a graph and several kinds of helper to a file, reads it back and checks
 * that nothing is lost. SetUp gives the helpers values that a careless reader or writer would
 * change, such as a reversed range and markup characters in a name. One test compares fields and
 * then the whole text of a second writing; the other cuts the text after each line in turn and
 * lets whatever was read lay out, draw and recalculate. The data set is not part of the page, so
 * columns and event texts survive while the page is emptied and read again.
 */
#include "Data/GMetadataElement.h"
#include "Data/GMetadataObject.h"
#include "FileFormat/GFileRef.h"
#include "GraphHelpers/GUIHelperDataEventMarker.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "GraphHelpers/GUIHelperDataStatistics.h"
#include "GraphHelpers/GUIHelperGCPeakIntegralSummary.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace
{
// A page with a graph and one helper of every kind built here, written to a file and read back.
class HelperDocumentTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        GColumn* pY = ShowTrace({0, 1, 2, 3, 4}, {1, 4, 2, 5, 3});
        auto* pIntegral =
            AddHelper<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral, pY, 0.5, 3.5);
        pIntegral->m_bMinimized = true;
        pIntegral->m_nUnderlyingColumnID = 0;
        // The range runs backwards on purpose. It has to come back starting at 4, so neither
        // writing nor reading may sort its ends.
        auto* pStatistics = AddHelper<GUIHelperDataStatistics>(kStdObjectTypePageHelperDataStatistics, pY, 4, 1);
        pStatistics->m_bUseEntireRange = true;
        auto* pLeft = AddHelper<GUIHelperDataGCPeakIntegral>(kStdObjectTypePageHelperDataGCPeakIntegral, pY, 0, 2);
        auto* pRight = AddHelper<GUIHelperDataGCPeakIntegral>(kStdObjectTypePageHelperDataGCPeakIntegral, pY, 2, 4);
        // The two peaks form a group linked from both sides: the left one points to the rightmost
        // and the right one to the leftmost.
        pLeft->SetGroupRightmost(pRight);
        pRight->SetGroupLeftmost(pLeft);
        // The name holds the characters that mark elements in the file, so it comes back whole
        // only if they are escaped on writing and restored on reading.
        pLeft->m_sCompoundName = L"Ethanol <&>";
        pLeft->m_nPeakNumber = 3;
        auto* pSummary = Create<GUIHelperGCPeakIntegralSummary>(kStdObjectTypePageHelperGCPeakIntegralSummary);
        m_pGraph->AddSubordinateObject(pSummary);
        // The peaks have to exist before their IDs can be listed. The order, right before left, is
        // the reverse of their creation, so a list that was sorted or rebuilt would be noticed.
        pSummary->SetPeakIDs({pRight->GetID(), pLeft->GetID()});
        GMetadataElement element(2, L"Event", {GMetadataColumnInfo(pY->GetID())}, true);
        const uint64_t nKey = m_pSet->GetMetadata().AddMetadataElement(element);
        auto* pMarker = Create<GUIHelperDataEventMarker>(kStdObjectTypePageHelperDataEventMarker);
        pMarker->m_nMetadataElementKey = nKey;
        // A marker starts with its y value shown, so only a flag that is off proves that it was
        // read from the file.
        pMarker->m_bShowYValue = false;
        m_pGraph->AddHelperDataObjectWithOffset(pMarker, pY);
        m_pY = pY;
        // Laid out once, as a page shown before it is saved.
        m_pGraph->ResizeElementAreas(Context());
        for (GStdObject* pObject : m_pGraph->GetSubordinateObjects(kStdObjectTypeNone))
            dynamic_cast<GUIObject*>(pObject)->ResizeElementAreas(Context());
    }
    static cppstring Written(GPage* pPage)
    {
        std::wostringstream out;
        pPage->WriteToVODEStream(&out);
        return out.str();
    }
    // Replaces the page's contents with what the text holds, going through a real file. It returns
    // void because the fatal assertions inside it need that.
    void ReadInto(const cppstring& sText)
    {
        // The old objects go first, so whatever is found on the page afterwards came from the
        // file.
        Page()->DestroyAllChildren();
        const cppstring sPath = TempPath(L"helpers.vavu");
        {
            // The inner block ends the life of the writing GFileRef before the same path is opened
            // for reading.
            GFileRef ref(sPath);
            ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
            *ref.GetOStream() << sText;
        }
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        // A text cut too early may not reach the page's tag. Then nothing is read and the page
        // stays empty.
        if (reader.GetNextTag() == kTagPage)
            Page()->ReadFromFile(reader);
        // Messages queued while objects were destroyed and read are delivered now, before a test
        // looks at the page.
        GMessenger::DeliverAllPendingMessages();
    }
    // Selects by the stored type value, not by class. An object whose class does not match T is
    // still added, as a null pointer, which is why the tests check the entries as well as the
    // count.
    template <class T> std::vector<T*> Read(EStdObjectType eType)
    {
        std::vector<T*> v;
        for (GUIObject* pObject : Page()->GetGUIObjectPtrVector())
            if (pObject->m_eStdType == eType)
                v.push_back(dynamic_cast<T*>(pObject));
        return v;
    }
    GColumn* m_pY = nullptr;
};

TEST_F(HelperDocumentTest, EveryHelperElementRoundTripsThroughARealFile)
{
    const cppstring sWritten = Written(Page());
    // Looks for each opening tag in the text, so a renamed or dropped element fails here even if
    // reader and writer agree with each other.
    for (const wchar_t* pElement :
         {L"PageHelperDataIntegral", L"PageHelperDataGCPeakIntegral", L"PageHelperGCPeakIntegralSummary",
          L"PageHelperDataStatistics", L"PageHelperDataEventMarker", L"GUIHelperRangeMin", L"GUIHelperRangeMax",
          L"GUIHelperTraceColumnID", L"GUIHelperBaseColumnID", L"GUIHelperPrecision", L"GUIHelperPrecisionDecimal",
          L"GUIHelperMinimized", L"GUIHelperUseEntireRange", L"GUIHelperUnderlyingHistogramFFTColumnID",
          L"GCPeakIntegralCompoundName", L"GCPeakIntegralPeakNumber", L"GCPeakIntegralGroupLeftmostID",
          L"GCPeakIntegralGroupRightmostID", L"GCPeakIntegralBaselineSlope", L"GCPeakIntegralBaselineIntercept",
          L"GCPeakIntegralUserPositioned", L"ElementKey", L"EventMarkerShowXValue", L"EventMarkerShowYValue",
          L"GCPeakIntegralSummaryPeakIDs"})
        EXPECT_NE(sWritten.find(cppstring(L"<") + pElement + L">"), cppstring::npos) << std::wstring(pElement).size();
    // A fatal failure in ReadInto leaves only that function, so the counts asserted below also
    // stop the test when nothing was read.
    ReadInto(sWritten);
    ASSERT_EQ(Read<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral).size(), 1u);
    GUIHelperDataIntegral* pIntegral = Read<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral)[0];
    ASSERT_NE(pIntegral, nullptr);
    EXPECT_TRUE(pIntegral->IsMinimized());
    EXPECT_EQ(pIntegral->m_fRangeStart, 0.5);
    const std::vector<GUIHelperDataStatistics*> vStatistics =
        Read<GUIHelperDataStatistics>(kStdObjectTypePageHelperDataStatistics);
    ASSERT_EQ(vStatistics.size(), 1u);
    ASSERT_NE(vStatistics[0], nullptr);
    EXPECT_TRUE(vStatistics[0]->m_bUseEntireRange);
    EXPECT_EQ(vStatistics[0]->m_fRangeStart, 4);
    const std::vector<GUIHelperDataGCPeakIntegral*> vPeaks =
        Read<GUIHelperDataGCPeakIntegral>(kStdObjectTypePageHelperDataGCPeakIntegral);
    ASSERT_EQ(vPeaks.size(), 2u);
    ASSERT_NE(vPeaks[0], nullptr);
    EXPECT_EQ(vPeaks[0]->m_sCompoundName, L"Ethanol <&>");
    EXPECT_EQ(vPeaks[0]->m_nPeakNumber, 3);
    // Only the stored ID is compared at this point. The pointer between the peaks is made later,
    // when the graph hears that the document was opened.
    EXPECT_EQ(vPeaks[0]->m_nStoredRightmostID, vPeaks[1]->GetID());
    const std::vector<GUIHelperGCPeakIntegralSummary*> vSummaries =
        Read<GUIHelperGCPeakIntegralSummary>(kStdObjectTypePageHelperGCPeakIntegralSummary);
    ASSERT_EQ(vSummaries.size(), 1u);
    ASSERT_NE(vSummaries[0], nullptr);
    // The right peak still comes first, as it was listed in SetUp.
    EXPECT_EQ(vSummaries[0]->GetPeakIDs(), (std::vector<uint64_t>{vPeaks[1]->GetID(), vPeaks[0]->GetID()}));
    const std::vector<GUIHelperDataEventMarker*> vMarkers =
        Read<GUIHelperDataEventMarker>(kStdObjectTypePageHelperDataEventMarker);
    ASSERT_EQ(vMarkers.size(), 1u);
    ASSERT_NE(vMarkers[0], nullptr);
    EXPECT_FALSE(vMarkers[0]->m_bShowYValue);
    // The file gave the marker just its key; the text comes from the data set, which was not
    // destroyed with the page's children.
    EXPECT_EQ(vMarkers[0]->GetEventMarkerText(), L"Event");
    // Written again, the page is the same.
    // Once the graph has connected its peaks, written again, the page is the same.
    const std::vector<GUIGraph2D*> vGraphs = Read<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    ASSERT_EQ(vGraphs.size(), 1u);
    // Sent by hand, since only the page was read and no document was opened. It makes the graph
    // turn the stored group IDs into links, which the next check confirms.
    vGraphs[0]->Message(GMsg::kDocumentOpened, nullptr);
    EXPECT_EQ(vPeaks[0]->GetGroupRightmost(), vPeaks[1]);
    // Comparing the whole text also covers every saved value that has no check of its own above.
    EXPECT_EQ(Written(Page()), sWritten);
}

TEST_F(HelperDocumentTest, APageCutAfterAnyLineReadsAndLaysOutSafely)
{
    const cppstring sWritten = Written(Page());
    std::size_t nLines = 0;
    // Steps from one line break to the next. The first pass reads only the first line, the next
    // one the first two, and so on.
    for (std::size_t n = sWritten.find(L'\n'); n != cppstring::npos; n = sWritten.find(L'\n', n + 1))
    {
        ++nLines;
        // The line break itself is kept. ReadInto empties the page first, so no pass sees objects
        // left over from the one before.
        ReadInto(sWritten.substr(0, n + 1));
        // Whatever was read lays out and draws without its graph or its columns.
        for (GUIObject* pObject : Page()->GetGUIObjectPtrVector())
        {
            // Other objects on the page, such as the graph, are passed over. A helper may have
            // been read without the elements that name its columns, and it still has to get
            // through all three calls.
            if (auto* pHelper = dynamic_cast<GUIHelper*>(pObject))
            {
                pHelper->ResizeElementAreas(Context());
                pHelper->XDrawSelf(Context());
                pHelper->UpdateCalculation();
            }
        }
    }
    // Makes sure that there was enough text to cut; with an empty text the loop would not run and
    // the test would prove nothing.
    EXPECT_GT(nLines, 50u);
}
} // namespace
