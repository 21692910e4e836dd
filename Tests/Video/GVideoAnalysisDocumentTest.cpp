/*
 * Writes a video analysis out as tagged text and reads it back to check which elements are
 * written, in what order, and how intact, old or damaged ones are restored. MakeTrackedAnalysis
 * builds a fully populated analysis, and its column IDs come from the clicks made along the way,
 * so those precede the linkage. Text reaches a new analysis through OwnerElement, which passes the
 * child tags on and remembers the ones the analysis turns down. ReadBack does this for
 * hand-written text, while one test goes through a real file. The analysis being read needs its
 * states defined and its owner set before the first tag arrives.
 */
#include "FileFormat/GFileIO.h"
#include "Video/GGelAnalysisController.h"
#include "Video/VAPointSeriesLinkage.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// The owner's element around the analysis's elements, as the movie object writes and reads it.
class OwnerElement : public GFileIOObject
{
public:
    explicit OwnerElement(GVideoAnalysis* pAnalysis) : m_pAnalysis(pAnalysis) {}
    void WriteToVODEStream(std::wostream* pOut) override
    {
        GFileIO::WriteStartTag(pOut, kTagPageMovie, true);
        m_pAnalysis->WriteToVODEStream(pOut);
        GFileIO::WriteEndTag(pOut, kTagPageMovie, true);
    }
    // Asks the analysis first and returns its answer unchanged, so a refused tag is reported to
    // the caller and also stays in m_vDeclined for the test to check.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override
    {
        // A value of -1 stands for no tag here. It is accepted without reaching the analysis, and
        // so does not show up among the declined tags.
        if (eTag == static_cast<ETagType>(-1))
            return true;
        const bool bTaken = m_pAnalysis->ProcessTag(reader, eTag);
        if (!bTaken)
            m_vDeclined.push_back(eTag);
        return bTaken;
    }
    // Not owned: the analysis has to outlive this element. ReadBack destroys its element on return
    // but hands the analysis to the caller.
    GVideoAnalysis* m_pAnalysis;
    std::vector<ETagType> m_vDeclined;
};

// The top-level tags of the analysis's elements, in order.
std::vector<ETagType> WrittenTags(GVideoAnalysis& analysis)
{
    // The analysis writes straight to the stream without the PageMovie element around it, so the
    // first tag read back is already one of its own.
    std::wostringstream out;
    analysis.WriteToVODEStream(&out);
    std::wistringstream in(out.str());
    GFileIO reader(&in, 0, L"");
    std::vector<ETagType> vTags;
    for (ETagType eTag = reader.GetNextTag(); eTag >= 0; eTag = reader.GetNextTag())
    {
        vTags.push_back(eTag);
        // Consuming the content moves the reader past the whole element. Without this the tags
        // nested in a linkage, such as its input series, would be listed as if they were
        // top-level.
        reader.GetTagContent(eTag);
    }
    return vTags;
}

class VideoAnalysisDocumentTest : public VideoAnalysisTest
{
protected:
    // A movie analysis with two series of points, a scale, and one linkage of both.
    GVideoAnalysis* MakeTrackedAnalysis()
    {
        GVideoAnalysis* p = MakeAnalysis();
        // The two scale points lie 2 apart horizontally (2.5 - 0.5) at equal height, and that
        // stretch stands for a real distance of 4. The round-trip test expects exactly these two
        // numbers.
        p->SetUpVAPageToDistanceScale(SRealPoint{0.5, 0.25}, SRealPoint{2.5, 0.25}, 4);
        p->m_Origin = SRealPoint{1, 2};
        p->m_sScaleUnits = L"m";
        // The first click on an analysis without series makes the first series as well as its
        // point. The second series is added explicitly, so that the next click goes there and not
        // into the first.
        ClickAt(1.0, 1, 1);
        p->AddVAPointSeries();
        ClickAt(1.0, 3, 1);
        auto* pLinkage = new VAPointSeriesLinkage(p);
        // Inputs name their series by column IDs and not by index, so both series must have their
        // columns by now. The weights 2.0 and 0.5 differ so that swapped inputs would be noticed.
        pLinkage->AddInputSeries(StdIDXYPair{Series(0).m_nXColumnID, Series(0).m_nYColumnID}, 2.0);
        pLinkage->AddInputSeries(StdIDXYPair{Series(1).m_nXColumnID, Series(1).m_nYColumnID}, 0.5);
        pLinkage->m_sName = L"Pair";
        pLinkage->m_sShortName = L"P";
        pLinkage->m_nNumPlaces = 3;
        pLinkage->m_sMassUnits = L"kg";
        // Gives the linkage its result columns. Their IDs are what the round-trip and renumbering
        // tests compare, so this has to happen before either test looks at them.
        pLinkage->UpdateOrCreateResultSeries();
        p->m_vLinkages.push_back(pLinkage);
        return p;
    }
    // Reads the text as the owner's element into a new analysis of the kind on a second movie.
    std::unique_ptr<GVideoAnalysis> ReadBack(const cppstring& sText, EVideoAnalysisType eType = kVideoAnalysisStandard)
    {
        // The analysis read back gets a movie of its own, so it does not share an owner with one
        // the test made earlier.
        auto* pMovie = new TestQuickTime(kStdObjectTypePageQTMovie, Page());
        Page()->InsertObject(pMovie, 0, false);
        std::unique_ptr<GVideoAnalysis> pRead(GVideoAnalysis::CreateInstanceOfType(eType));
        // Both calls come before the reading because the mode and state elements act on the state
        // machine: a mode is accepted or refused according to the state the analysis is in at that
        // moment.
        pRead->DefineStates();
        pRead->Reset();
        pRead->SetOwner(pMovie);
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"");
        // Takes the opening PageMovie tag off the stream. ReadFromFile then starts inside the
        // element and meets the analysis's tags as its children.
        EXPECT_EQ(reader.GetNextTag(), kTagPageMovie);
        OwnerElement element(pRead.get());
        element.ReadFromFile(reader);
        // Copied out because the element is gone after the return. Each call replaces the list of
        // the one before, so a test sees the refusals of its latest read.
        m_vDeclined = element.m_vDeclined;
        return pRead;
    }
    static cppstring Element(const cppstring& sInner)
    {
        return L"<PageMovie>\n" + sInner + L"</PageMovie>\n";
    }
    std::vector<ETagType> m_vDeclined;
};

TEST_F(VideoAnalysisDocumentTest, TwentyFourElementsInTheirOrder)
{
    GVideoAnalysis* p = MakeTrackedAnalysis();
    // The order matters to the reader as well as the count. The series list precedes the three
    // legacy elements, which are passed over once the list has been read, and the mode precedes
    // the state. The linkage tag appears once because the fixture has one linkage.
    EXPECT_EQ(WrittenTags(*p),
              (std::vector<ETagType>{kTagVAMovieStartScalePoint, kTagVAMovieEndScalePoint, kTagVAMovieActualDistance,
                                     kTagVAMoviePixelDistance, kTagVAMovieOrigin, kTagVAMovieDataSetInfo,
                                     kTagVAMovieDataSetID, kTagVAMovieBaseColumnID, kTagVAMovieIDXYPairs,
                                     kTagVAMovieGraphID, kTagVAMovieMode, kTagVAMovieState, kTagVAMovieToggleTrails,
                                     kTagVAMovieShowAxis, kTagVAMovieShowScale, kTagVAMovieScaleUnits,
                                     kTagVAMovieSynchWithMovieOffset, kTagVAMovieOffsetTime,
                                     kTagVAMovieMultiplePointsPerFrame, kTagVAMovieRotationAngle,
                                     kTagVAMovieRotationAngleParamterName, kTagVALinkage,
                                     kTagVAFirstPointDefinesTimeZero, kTagVAFirstPointOffsetSeconds}));
}

TEST_F(VideoAnalysisDocumentTest, AnAnalysisIsSavedAndReadBackThroughAFile)
{
    GVideoAnalysis* p = MakeTrackedAnalysis();
    p->m_bShowTrails = false;
    p->m_bShowAxes = true;
    p->m_bSynchWithMovieOffset = false;
    p->m_fOffsetTime = 1.25;
    p->m_bMultiplePointsPerFrame = true;
    p->m_fRotationAngle = 0.5;
    // The angle brackets would break the surrounding tags if they were written raw, so this name
    // shows that text is escaped on writing and restored on reading.
    p->m_sRotationParameterName = L"angle <a>";
    p->m_bFirstPointDefinesTimeZero = true;
    p->m_fFirstPointOffset = -0.75;
    p->SetVAMode(kVAModeSelectPoint);
    // Gives the second series a nonzero extra column and a set flag. The comparison of whole
    // series then covers these two fields with values unlike 0 and false.
    p->m_vPointSeries[1].m_nExtraColumnID = 77;
    p->m_vPointSeries[1].m_bStandard = true;

    auto* pMovie = new TestQuickTime(kStdObjectTypePageQTMovie, Page());
    Page()->InsertObject(pMovie, 0, false);
    GVideoAnalysis read;
    read.DefineStates();
    // The owner is needed before reading because the data set element also sets a flag on the
    // movie, checked below as m_bReadVADataSetInfo.
    read.SetOwner(pMovie);
    OwnerElement written(p);
    OwnerElement into(&read);
    RoundTripThroughFile(written, into, kTagPageMovie);

    // An empty list means that the reading side takes every element the writing side produced.
    EXPECT_TRUE(into.m_vDeclined.empty());
    EXPECT_TRUE(pMovie->m_bReadVADataSetInfo);
    EXPECT_EQ(read.m_vPointSeries, p->m_vPointSeries);
    EXPECT_EQ(read.m_ScaleStart.x, 0.5);
    EXPECT_EQ(read.m_ScaleDragEnd.x, 2.5);
    EXPECT_EQ(read.m_fActualDistance, 4);
    EXPECT_EQ(read.m_fPixelDistance, 2);
    EXPECT_EQ(read.m_Origin.y, 2);
    EXPECT_EQ(read.m_nGraphID, p->m_nGraphID);
    EXPECT_EQ(read.m_eMode, kVAModeSelectPoint);
    EXPECT_EQ(read.m_AnalysisState.m_eCurrentState, kVAState9);
    EXPECT_FALSE(read.m_bShowTrails);
    EXPECT_TRUE(read.m_bShowAxes);
    EXPECT_FALSE(read.m_bShowScale);
    EXPECT_EQ(read.m_sScaleUnits, L"m");
    EXPECT_FALSE(read.m_bSynchWithMovieOffset);
    EXPECT_EQ(read.m_fOffsetTime, 1.25);
    EXPECT_TRUE(read.m_bMultiplePointsPerFrame);
    EXPECT_EQ(read.m_fRotationAngle, 0.5);
    EXPECT_EQ(read.m_sRotationParameterName, L"angle <a>");
    EXPECT_TRUE(read.m_bFirstPointDefinesTimeZero);
    EXPECT_EQ(read.m_fFirstPointOffset, -0.75);
    ASSERT_EQ(read.m_vLinkages.size(), 1u);
    const VAPointSeriesLinkage& l = *read.m_vLinkages[0];
    const VAPointSeriesLinkage& w = *p->m_vLinkages[0];
    // The linkage must point to the analysis that read it. Keeping the writer's pointer would tie
    // it to a different object.
    EXPECT_EQ(l.m_pOwner, &read);
    EXPECT_EQ(l.m_nResultXColumnID, w.m_nResultXColumnID);
    EXPECT_EQ(l.m_nResultDerivativeYColumnID, w.m_nResultDerivativeYColumnID);
    EXPECT_EQ(l.m_sName, L"Pair");
    EXPECT_EQ(l.m_sShortName, L"P");
    EXPECT_EQ(l.m_nNumPlaces, 3u);
    EXPECT_EQ(l.m_sMassUnits, L"kg");
    // The fixture does not set a type, so this is the type a newly constructed linkage has,
    // carried through the file.
    EXPECT_EQ(l.m_eType, kVALinkageCenterOfMass);
    ASSERT_EQ(l.m_vInputs.size(), 2u);
    EXPECT_EQ(l.m_vInputs[1].m_Pair, w.m_vInputs[1].m_Pair);
    EXPECT_EQ(l.m_vInputs[1].m_vCoefficients, std::vector<double>{0.5});
}

TEST_F(VideoAnalysisDocumentTest, OlderDocumentsRebuildTheSeriesFromTheLegacyElements)
{
    // Only the older elements: one series from the data set, its time column, one series per pair.
    std::unique_ptr<GVideoAnalysis> pOld = ReadBack(Element(L"<VAMovieDataSetID>5</VAMovieDataSetID>\n"
                                                            L"<VAMovieBaseColumnID>6</VAMovieBaseColumnID>\n"
                                                            L"<VAMovieIDXYPairs>2 7 8 9 10</VAMovieIDXYPairs>\n"));
    // In "2 7 8 9 10" the 2 counts the pairs, (7, 8) and (9, 10). Both series take data set 5 and
    // time column 6 from the other two elements, with no extra column and the flag off.
    EXPECT_EQ(pOld->m_vPointSeries,
              (std::vector<VAPointSeries>{VAPointSeries{5, 6, 7, 8, 0, false}, VAPointSeries{5, 6, 9, 10, 0, false}}));
    // After the series list they are passed over, though still taken.
    std::unique_ptr<GVideoAnalysis> pNew = ReadBack(Element(L"<VAMovieDataSetInfo>1 5 6 7 8 0 1</VAMovieDataSetInfo>\n"
                                                            L"<VAMovieDataSetID>50</VAMovieDataSetID>\n"
                                                            L"<VAMovieBaseColumnID>60</VAMovieBaseColumnID>\n"
                                                            L"<VAMovieIDXYPairs>2 70 80 90 100</VAMovieIDXYPairs>\n"));
    // In "1 5 6 7 8 0 1" the first 1 is the count, followed by six numbers for the series: data
    // set, time column, x, y, extra column and flag. The legacy values 50 to 100 leave no trace.
    EXPECT_EQ(pNew->m_vPointSeries, (std::vector<VAPointSeries>{VAPointSeries{5, 6, 7, 8, 0, true}}));
    EXPECT_TRUE(m_vDeclined.empty());
    // Elements the analysis does not handle go back to the owner.
    ReadBack(Element(L"<VAMovieData>1</VAMovieData>\n<VAFrameAdvanceInterval>2</VAFrameAdvanceInterval>\n"));
    EXPECT_EQ(m_vDeclined, (std::vector<ETagType>{kTagVAMovieData, kTagVAFrameAdvanceInterval}));
}

TEST_F(VideoAnalysisDocumentTest, OnlyOneIsTrueAndTheGraphIDIsA32BitNumber)
{
    struct SCase
    {
        const wchar_t* m_pText;
        bool m_bTrue;
    };
    // The texts "2" and "yes" are there to show that a flag is not true for just any nonzero or
    // affirmative content.
    for (const SCase& c : {SCase{L"1", true}, SCase{L"2", false}, SCase{L"0", false}, SCase{L"yes", false}})
    {
        const cppstring s = c.m_pText;
        std::unique_ptr<GVideoAnalysis> p =
            ReadBack(Element(L"<VAMovieToggleTrails>" + s + L"</VAMovieToggleTrails>\n<VAMovieShowScale>" + s +
                             L"</VAMovieShowScale>\n<VAFirstPointDefinesTimeZero>" + s +
                             L"</VAFirstPointDefinesTimeZero>\n"));
        EXPECT_EQ(p->m_bShowTrails, c.m_bTrue) << c.m_pText;
        EXPECT_EQ(p->m_bShowScale, c.m_bTrue) << c.m_pText;
        EXPECT_EQ(p->m_bFirstPointDefinesTimeZero, c.m_bTrue) << c.m_pText;
    }
    GVideoAnalysis* p = MakeAnalysis();
    // This is 2^32 + 7, or 4294967303. Writing keeps the low 32 bits, so 7 is what reaches the
    // text and the upper part is lost.
    p->m_nGraphID = 0x1'0000'0007ull;
    std::wostringstream out;
    p->WriteToVODEStream(&out);
    EXPECT_NE(out.str().find(L"<VAMovieGraphID>7</VAMovieGraphID>"), std::wstring::npos);
}

TEST_F(VideoAnalysisDocumentTest, AModeTheStateRefusesIsNotRestored)
{
    // A gel analysis saved at rest in 9 in the add-point mode: the mode comes before the state.
    const cppstring sText = Element(L"<VAMovieMode>9</VAMovieMode>\n<VAMovieState>9</VAMovieState>\n");
    std::unique_ptr<GVideoAnalysis> pGel = ReadBack(sText, kVideoAnalysisGel);
    // When the mode element arrives the gel analysis is still in its state after Reset, which
    // refuses the mode. The later state element does not bring the mode back.
    EXPECT_EQ(pGel->m_eMode, kVAModeNone);
    EXPECT_EQ(pGel->m_AnalysisState.m_eCurrentState, kVAState9);
    // The standard kind takes a mode it allows.
    std::unique_ptr<GVideoAnalysis> pStandard = ReadBack(Element(L"<VAMovieMode>4</VAMovieMode>\n"));
    EXPECT_EQ(pStandard->m_eMode, kVAModeSetScale);
    // The text has no VAMovieShowScale element, yet the scale is visible after the set-scale mode
    // has been restored.
    EXPECT_TRUE(pStandard->m_bShowScale);
}

TEST_F(VideoAnalysisDocumentTest, ADamagedAnalysisReadsWhatItCan)
{
    // Each element here fails in its own way: no numbers, half a point, too few numbers for the
    // count, an unknown type, a bad ID and a bad coefficient.
    std::unique_ptr<GVideoAnalysis> p =
        ReadBack(Element(L"<VAMovieStartScalePoint>abc def</VAMovieStartScalePoint>\n"
                         L"<VAMovieOrigin>1.5 </VAMovieOrigin>\n"
                         L"<VAMovieActualDistance>2</VAMovieActualDistance>\n"
                         L"<VAMovieDataSetInfo>5 1 2 3 4 0 0 1 2 3</VAMovieDataSetInfo>\n"
                         L"<VALinkage>\n<VALinkageType>Sum of Things</VALinkageType>\n"
                         L"<VALinkageResultPair>x 9</VALinkageResultPair>\n"
                         L"<VALinkageInputSeries>\n<VALinkageInputSeriesPair>3 4</VALinkageInputSeriesPair>\n"
                         L"<VALinkageInputSeriesCoefficients>1 bad</VALinkageInputSeriesCoefficients>\n"
                         L"</VALinkageInputSeries>\n</VALinkage>\n"
                         L"<VAMovieScaleUnits>cm</VAMovieScaleUnits>\n"));
    EXPECT_EQ(p->m_ScaleStart.x, 0.0);
    // The text "1.5 " holds one coordinate of two. The point is taken whole or not at all, so x
    // stays 0 and does not become 1.5.
    EXPECT_EQ(p->m_Origin.x, 0.0);
    EXPECT_EQ(p->m_fActualDistance, 2.0);
    // The count promised five series; the numbers held one.
    EXPECT_EQ(p->m_vPointSeries, (std::vector<VAPointSeries>{VAPointSeries{1, 2, 3, 4, 0, false}}));
    ASSERT_EQ(p->m_vLinkages.size(), 1u);
    // A type name that is not recognised gives the type "other" rather than losing the linkage.
    // Such a linkage yields an empty equation.
    EXPECT_EQ(p->m_vLinkages[0]->m_eType, kVALinkageOther);
    EXPECT_EQ(p->m_vLinkages[0]->m_nResultXColumnID, 0u);
    EXPECT_EQ(p->m_vLinkages[0]->BuildEq(VAPointSeriesLinkage::kComponentX), L"");
    // The unreadable coefficient does not cost the input itself: its column pair (3, 4) is kept.
    ASSERT_EQ(p->m_vLinkages[0]->m_vInputs.size(), 1u);
    EXPECT_EQ(p->m_vLinkages[0]->m_vInputs[0].m_Pair, (StdIDXYPair{3, 4}));
    // Reading went on after the damage.
    EXPECT_EQ(p->m_sScaleUnits, L"cm");
}

TEST_F(VideoAnalysisDocumentTest, RenumberingTranslatesSeriesAndLinkageIDs)
{
    GVideoAnalysis* p = MakeTrackedAnalysis();
    // A reference to the linkage itself, so the checks below see the IDs after renumbering.
    const VAPointSeriesLinkage& l = *p->m_vLinkages[0];
    // Both old IDs are copied before the calls, since the first call changes the series that nX
    // was read from.
    const uint64_t nX = Series(1).m_nXColumnID;
    const uint64_t nResult = l.m_nResultYColumnID;
    // One call has to reach both places that hold this ID, the series and the linkage input built
    // from it. Missing one would leave the linkage pointing at a column number no longer in use.
    p->ChangeOldIDToNewID(SStdIDPair{nX, 9001});
    p->ChangeOldIDToNewID(SStdIDPair{nResult, 9002});
    EXPECT_EQ(Series(1).m_nXColumnID, 9001u);
    EXPECT_EQ(l.m_vInputs[1].m_Pair.m_nXColumnID, 9001u);
    EXPECT_EQ(l.m_nResultYColumnID, 9002u);
}
} // namespace
