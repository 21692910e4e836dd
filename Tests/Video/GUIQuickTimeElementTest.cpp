// The movie and picture base: its document elements field by field with their reading quirks, its
// messages, its sizes, and the analysis it owns.
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"
#include "Pages/GUIArrowhead.h"
#include "Video/GGelAnalysisController.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{
// A movie-like object whose time, offset and relayouts the test sees.
class TimedQuickTime : public TestQuickTime
{
public:
    // Built as a movie object, so it writes and reads the PageMovie element, while MakePicture()
    // gives objects for PagePicture. The tag passed to the helpers has to match.
    explicit TimedQuickTime(GStdObject* pParent) : TestQuickTime(kStdObjectTypePageQTMovie, pParent) {}
    // The two time hooks store and return the value as it is. When a test sees a negative time
    // turn into 0, the base did that while writing or reading.
    double GetMovieTimeInTimeValueForFile() override { return m_fTimeValue; }
    void SetMovieTimeInTimeValueFromFile(double f) override { m_fTimeValue = f; }
    double GetMovieStartOffset() const override { return m_fOffset; }
    void SetMovieStartOffset(double f) override { m_fOffset = f; }
    // The smallest content size is a plain field here, so the size tests can choose it without a
    // real bar or image.
    double GetMinPixelWidthLogical() override { return m_fMinWidth; }
    double GetMinPixelHeightLogical() override { return m_fMinHeight; }
    // Counts the call and lays nothing out, which lets a test tell a posted relayout from one done
    // at once.
    void ForceRelayout() override { ++m_nRelayouts; }

    double m_fTimeValue = 0.0;
    double m_fOffset = 0.0;
    double m_fMinWidth = 0.0;
    double m_fMinHeight = 0.0;
    int m_nRelayouts = 0;
};

// Most tests here write an object into a string and take the element apart, or read an element
// typed into the test. The helpers work in memory; RoundTripThroughFile() is used where one object
// has to be read back into another.
class GUIQuickTimeElementTest : public VideoAnalysisTest
{
protected:
    GUIQuickTimePicture* MakePicture() { return Create<GUIQuickTimePicture>(kStdObjectTypePageQTPicture); }
    // The object goes into the page at once, and the tests keep a plain pointer to it that they do
    // not delete.
    TimedQuickTime* MakeTimed()
    {
        auto* p = new TimedQuickTime(Page());
        Page()->InsertObject(p, 0, false);
        return p;
    }

    static cppstring Write(GUIQuickTime& object)
    {
        std::wostringstream out;
        object.WriteToVODEStream(&out);
        return out.str();
    }
    // The element's top-level tags and their contents, in order.
    static std::vector<std::pair<ETagType, cppstring>> Elements(const cppstring& sText, ETagType eElement)
    {
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"");
        // An EXPECT and not an ASSERT, because a fatal assertion needs a function that returns
        // void.
        EXPECT_EQ(reader.GetNextTag(), eElement);
        std::vector<std::pair<ETagType, cppstring>> v;
        // A negative tag marks the end of the element. The content is fetched before the next tag
        // is asked for, because both calls move the same reader forward.
        for (ETagType eTag = reader.GetNextTag(); eTag >= 0; eTag = reader.GetNextTag())
            v.emplace_back(eTag, reader.GetTagContent(eTag));
        return v;
    }
    // Returns the first element with this tag. If there is none, the test fails here by name, so
    // an absent element cannot pass for one with empty content.
    static cppstring Content(const cppstring& sText, ETagType eElement, ETagType eTag)
    {
        for (const auto& [e, s] : Elements(sText, eElement))
            if (e == eTag)
                return s;
        ADD_FAILURE() << "no element " << eTag;
        return cppstring();
    }
    // ReadFromFile() expects the opening tag to be consumed already, which the check does on the
    // way. If the tag is wrong, the assertion leaves this helper only, and the calling test goes
    // on.
    static void Read(GUIQuickTime& object, const cppstring& sText, ETagType eElement)
    {
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"");
        ASSERT_EQ(reader.GetNextTag(), eElement);
        object.ReadFromFile(reader);
    }
    static cppstring Picture(const cppstring& sInner) { return L"<PagePicture>\n" + sInner + L"</PagePicture>\n"; }
};

TEST_F(GUIQuickTimeElementTest, TheBaseElementsFollowThePageObjectsInTheirOrder)
{
    GUIQuickTimePicture* p = MakePicture();
    const auto v = Elements(Write(*p), kTagPagePicture);
    std::vector<ETagType> vTags;
    bool bOwn = false;
    for (const auto& [eTag, sContent] : v)
    {
        // Elements before the absolute path belong to the page object and are skipped. From there
        // on, tags numbered below kTagVAMovieData + 2 are kept, which takes in kTagVAType; the
        // meter links and the frame interval are let through by name, as they follow the
        // analysis's own elements.
        bOwn = bOwn || eTag == kTagQTAbsolutePath;
        // The analysis's own elements lie between the kind and the links.
        if (bOwn && (eTag < kTagVAMovieData + 2 || eTag == kTagAnimateMeterLinkIDs || eTag == kTagVAFrameAdvanceInterval))
            vTags.push_back(eTag);
    }
    // A fresh picture has no analysis kind yet, so the analysis block is written.
    EXPECT_EQ(vTags, (std::vector<ETagType>{kTagQTAbsolutePath, kTagQTRelativePath, kTagQTDeinterlaceMovie,
                                            kTagQTCorrectForAspectRatio, kTagQTMovieDataSet, kTagQTMovieTimeOffset,
                                            kTagQTMovieReplaySpeed, kTagQTMovieControllerVisible,
                                            kTagQTTopMovieControllerVisible, kTagQTTopMovieControllerVisible_3_5,
                                            kTagQTMovieControlOffsets, kTagQTMovieVAEnabled,
                                            kTagQTMovieCurrentMovieTime, kTagVAMovieData, kTagVAType,
                                            kTagAnimateMeterLinkIDs, kTagVAFrameAdvanceInterval}));
}

TEST_F(GUIQuickTimeElementTest, EveryFieldRoundTripsThroughAFile)
{
    // The values below differ from those of an object that read nothing, for example statuses 1
    // and 0 where an empty element leaves 2, so a field dropped on the way shows up.
    TimedQuickTime* p = MakeTimed();
    p->ReplaceVAWithType(kVideoAnalysisStandard);
    p->m_sFilePath = TempPath(L"media/clip.png");
    p->m_bDeinterlace = true;
    p->m_bCorrectForAspectRatio = true;
    p->m_nReplayDataSetID = 42;
    p->m_fOffset = 1.25;
    p->m_fPlaybackRate = 0.5;
    p->m_nMovieControllerStatus = 1;
    p->m_nTopControllerStatus = 0;
    p->m_fTimeValue = 600;
    p->m_nFrameAdvanceInterval = 3;
    // The larger ID goes in first, so a list that came back sorted would fail.
    p->AddLinkedAnimatedMeterID(9);
    p->AddLinkedAnimatedMeterID(7);
    p->m_nVAStatus = 1;

    const cppstring sText = Write(*p);
    EXPECT_EQ(Content(sText, kTagPageMovie, kTagVAMovieData), L"1");
    EXPECT_EQ(Content(sText, kTagPageMovie, kTagVAType), L"0");
    EXPECT_EQ(Content(sText, kTagPageMovie, kTagQTMovieControlOffsets), L"0 0 0 0 ");
    // The list begins with its count: 2 entries, then 9 and 7, with a blank after each number.
    EXPECT_EQ(Content(sText, kTagPageMovie, kTagAnimateMeterLinkIDs), L"2 9 7 ");

    TimedQuickTime* pRead = MakeTimed();
    RoundTripThroughFile(*p, *pRead, kTagPageMovie);
    EXPECT_EQ(pRead->m_sFilePath, p->m_sFilePath);
    EXPECT_TRUE(pRead->m_sRelativePath.empty());
    EXPECT_TRUE(pRead->m_bDeinterlace);
    EXPECT_TRUE(pRead->m_bCorrectForAspectRatio);
    EXPECT_EQ(pRead->m_nReplayDataSetID, 42u);
    // 1.25 and 0.5 have exact binary values, so the trip through text can be checked without a
    // tolerance.
    EXPECT_EQ(pRead->m_fOffset, 1.25);
    EXPECT_EQ(pRead->m_fPlaybackRate, 0.5);
    EXPECT_EQ(pRead->m_nMovieControllerStatus, 1);
    EXPECT_EQ(pRead->m_nTopControllerStatus, 0);
    EXPECT_EQ(pRead->m_fTimeValue, 600);
    EXPECT_EQ(pRead->m_nFrameAdvanceInterval, 3);
    EXPECT_EQ(pRead->m_vLinkedAnimatedMeterIDs, (std::vector<uint64_t>{9, 7}));
    EXPECT_EQ(pRead->GetVideoAnalysisKind(), kVideoAnalysisStandard);
    // The element named its kind, so nothing is left to set up. An element without VAType gives
    // the opposite result in a later test.
    EXPECT_FALSE(pRead->m_bVANeedsSetup);
    // The status follows the analysis bar, which a read object does not have yet.
    EXPECT_EQ(pRead->m_nVAStatus, 2);
}

TEST_F(GUIQuickTimeElementTest, APictureSavesItsInteriorsSizeAndTheReloadGivesTheHandleBack)
{
    GUIQuickTimePicture* p = MakePicture();
    p->SetXBounds(GRealRect(1, 5, 5, 8));
    const double rhw = p->GetResizeHandleWidth();
    // Not laid out yet: the bounds as they are.
    ExpectRect(p->GetAdjustedXBoundsForFileSave(), GRealRect(1, 5, 5, 8));
    // Once the areas are laid out, the saved bounds leave out one handle width at the right and
    // one at the bottom. Before that the object has no interior to measure, and its bounds are
    // saved unchanged.
    p->ResizeElementAreas(nullptr);
    ExpectRect(p->GetAdjustedXBoundsForFileSave(), GRealRect(1, 5, 5 - rhw, 8 - rhw));

    GUIQuickTimePicture* pRead = MakePicture();
    RoundTripThroughFile(*p, *pRead, kTagPagePicture);
    ExpectRect(pRead->GetXBounds(), GRealRect(1, 5, 5 - rhw, 8 - rhw));
    // Reading leaves the smaller saved bounds in place, and the document-opened message adds the
    // handle width back. Code that looks at the bounds between the two steps sees the interior's
    // size.
    pRead->Message(GMsg::kDocumentOpened, nullptr);
    ExpectRect(pRead->GetXBounds(), GRealRect(1, 5, 5, 8));
}

TEST_F(GUIQuickTimeElementTest, ANegativeMovieTimeIsWrittenAndReadAsZero)
{
    // Both directions are checked on their own: -5 in the object must be written as 0, and -3 in
    // an element must be read as 0.
    TimedQuickTime* p = MakeTimed();
    p->m_fTimeValue = -5;
    EXPECT_EQ(Content(Write(*p), kTagPageMovie, kTagQTMovieCurrentMovieTime), L"0");
    TimedQuickTime* pRead = MakeTimed();
    // Starts at 7, so the 0 at the end must come from the read and not from the field's initial
    // value.
    pRead->m_fTimeValue = 7;
    Read(*pRead, L"<PageMovie>\n<QTMovieCurrentMovieTime>-3</QTMovieCurrentMovieTime>\n</PageMovie>\n",
         kTagPageMovie);
    EXPECT_EQ(pRead->m_fTimeValue, 0.0);
}

// One element's inner text and what the picture should hold after reading it. A status of 0 means
// unknown, and 2 is what stays when the element says nothing.
struct SReadCase
{
    const char* m_pName;
    const wchar_t* m_pInner;
    int32_t m_nMovieStatus;
    int32_t m_nTopStatus;
    bool m_bDeinterlace;
    bool m_bCorrect;
    // The height the margins take from bounds that are 4 high, so it equals the top plus the
    // bottom margin unless they are cut.
    double m_fHeightLost;
};

// Derives from the element fixture too, so the parameterised test can use MakePicture(), Read()
// and Picture().
class GUIQuickTimeReadTest : public GUIQuickTimeElementTest, public testing::WithParamInterface<SReadCase>
{
};

TEST_P(GUIQuickTimeReadTest, StatusesFlagsAndMarginsReadAsTheDocumentKeepsThem)
{
    const SReadCase& c = GetParam();
    GUIQuickTimePicture* p = MakePicture();
    // Set before the read, because the inner texts carry no bounds of their own: the margins are
    // taken from this 4 by 4 square.
    p->SetXBounds(GRealRect(1, 1, 5, 5));
    Read(*p, Picture(c.m_pInner), kTagPagePicture);
    EXPECT_EQ(p->m_nMovieControllerStatus, c.m_nMovieStatus);
    EXPECT_EQ(p->m_nTopControllerStatus, c.m_nTopStatus);
    EXPECT_EQ(p->m_bDeinterlace, c.m_bDeinterlace);
    EXPECT_EQ(p->m_bCorrectForAspectRatio, c.m_bCorrect);
    // The height alone is compared. A right margin, such as the 0.25 in one row, comes off the
    // width and does not show here.
    EXPECT_DOUBLE_EQ(p->GetXBounds().Height(), 4 - c.m_fHeightLost);
    // The bars make their margins again.
    EXPECT_EQ(p->m_BarMargins, GRealRect(0, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GUIQuickTimeReadTest,
    testing::Values(
        SReadCase{"nothing", L"", 2, 2, false, false, 0},
        SReadCase{"statusThreeIsUnknown",
                  L"<QTMovieControllerVisible>3</QTMovieControllerVisible>"
                  L"<QTTopMovieControllerVisible>7</QTTopMovieControllerVisible>",
                  0, 0, false, false, 0},
        SReadCase{"negativeStatusIsUnknown", L"<QTMovieControllerVisible>-1</QTMovieControllerVisible>", 0, 2,
                  false, false, 0},
        SReadCase{"newerTopElementWins",
                  L"<QTTopMovieControllerVisible>2</QTTopMovieControllerVisible>"
                  L"<QTTopMovieControllerVisible_3_5>1</QTTopMovieControllerVisible_3_5>",
                  2, 1, false, false, 0},
        SReadCase{"flagsOnlyByOne",
                  L"<QTDeinterlaceMovie>0</QTDeinterlaceMovie><QTCorrectForAspectRatio>2</QTCorrectForAspectRatio>",
                  2, 2, false, false, 0},
        SReadCase{"flagsSet",
                  L"<QTDeinterlaceMovie>1</QTDeinterlaceMovie><QTCorrectForAspectRatio>1</QTCorrectForAspectRatio>",
                  2, 2, true, true, 0},
        SReadCase{"marginsSetUnknownStatuses",
                  L"<QTMovieControllerVisible>0</QTMovieControllerVisible>"
                  L"<QTTopMovieControllerVisible>0</QTTopMovieControllerVisible>"
                  L"<QTMovieControlOffsets>0 0.5 0.25 0.75 </QTMovieControlOffsets>",
                  1, 1, false, false, 1.25},
        SReadCase{"marginsLeaveKnownStatuses",
                  L"<QTMovieControllerVisible>2</QTMovieControllerVisible>"
                  L"<QTTopMovieControllerVisible>0</QTTopMovieControllerVisible>"
                  L"<QTMovieControlOffsets>0 0.5 0 0.75 </QTMovieControlOffsets>",
                  2, 0, false, false, 1.25},
        SReadCase{"hugeMarginsAreCut",
                  L"<QTMovieControllerVisible>0</QTMovieControllerVisible>"
                  L"<QTMovieControlOffsets>0 -4 0 1e300 </QTMovieControlOffsets>",
                  1, 2, false, false, 4},
        SReadCase{"damagedMarginsReadAsZero",
                  L"<QTMovieControllerVisible>0</QTMovieControllerVisible>"
                  L"<QTMovieControlOffsets>nan x</QTMovieControlOffsets>",
                  0, 2, false, false, 0}),
    [](const testing::TestParamInfo<SReadCase>& info) { return info.param.m_pName; });

TEST_F(GUIQuickTimeElementTest, APlaybackRateThatIsNoPositiveNumberKeepsTheRate)
{
    // Zero and -2 are numbers but not positive, "nan" and "abc" are no usable numbers. The last
    // value is good and proves that the element is read at all.
    for (const wchar_t* pRate : {L"0", L"-2", L"nan", L"abc", L"0.25"})
    {
        // A new object for each text, so a rate accepted in one round cannot carry over into the
        // next.
        TimedQuickTime* p = MakeTimed();
        p->m_fPlaybackRate = 1.5;
        Read(*p, L"<PageMovie>\n<QTMovieReplaySpeed>" + cppstring(pRate) + L"</QTMovieReplaySpeed>\n</PageMovie>\n",
             kTagPageMovie);
        EXPECT_EQ(p->m_fPlaybackRate, cppstring(pRate) == L"0.25" ? 0.25 : 1.5) << pRate;
    }
}

TEST_F(GUIQuickTimeElementTest, TheExamineTextShowsTheExaminedPointInTheColumnsFormats)
{
    TimedQuickTime* p = MakeTimed();
    EXPECT_EQ(p->GetExamineText(), L"");
    // The analysis is made outside and handed over as a unique_ptr, so the object owns it from
    // here. It has no series yet, which is why one is added before the columns can be looked up.
    p->AdoptVideoAnalysis(std::unique_ptr<GVideoAnalysis>(GVideoAnalysis::CreateInstanceOfType(kVideoAnalysisStandard)));
    p->GetVideoAnalysis()->DefineStates();
    p->GetVideoAnalysis()->AddVAPointSeries();
    // A reference into the vector of series: it holds only as long as no series is added or
    // removed.
    const VAPointSeries& series = p->GetVideoAnalysis()->m_vPointSeries.at(0);
    // The two precisions differ, so mixing up the columns would change the text.
    Col(series.m_nXColumnID)->m_nPrecision = 2;
    Col(series.m_nYColumnID)->m_nPrecision = 3;
    p->GetVideoAnalysis()->m_MousePosition = SRealPoint{1.23456, -0.5};
    // The pattern comes from the resources and its two placeholders are replaced by the formatted
    // numbers, so the test does not depend on the wording of the pattern.
    cppstring sExpected = QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT");
    sExpected = GTextUtils::StringReplace(sExpected, QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT_SUB_X"),
                                          GTextUtils::RealToCPPString(1.23456, 2, false));
    sExpected = GTextUtils::StringReplace(sExpected, QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT_SUB_Y"),
                                          GTextUtils::RealToCPPString(-0.5, 3, false));
    EXPECT_EQ(p->GetExamineText(), sExpected);
    // Guards the expectation itself: if neither placeholder were found, the bare pattern would be
    // compared and the check above would say little.
    EXPECT_NE(sExpected, QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT"));
}

TEST_F(GUIQuickTimeElementTest, TheAnalysisKindAndLinksComeBackFromTheirElements)
{
    GUIQuickTimePicture* p = MakePicture();
    Read(*p,
         Picture(L"<VAMovieData>0</VAMovieData><VAType>1</VAType>"
                 L"<AnimateMeterLinkIDs>2 5 6 </AnimateMeterLinkIDs>"
                 L"<VAFrameAdvanceInterval>4</VAFrameAdvanceInterval>"),
         kTagPagePicture);
    // Type 1 makes the gel controller, while type 0 is the standard kind. The new analysis must
    // also point back to the picture that owns it.
    EXPECT_NE(dynamic_cast<GGelAnalysisController*>(p->GetVideoAnalysis()), nullptr);
    EXPECT_EQ(p->GetVideoAnalysis()->GetOwner(), p);
    EXPECT_EQ(p->m_nVAStatus, 1);
    EXPECT_FALSE(p->m_bVANeedsSetup);
    // The leading 2 is the count and not an ID, so 5 and 6 remain.
    EXPECT_EQ(p->m_vLinkedAnimatedMeterIDs, (std::vector<uint64_t>{5, 6}));
    EXPECT_EQ(p->m_nFrameAdvanceInterval, 4);

    // An element with VAMovieData but no VAType gets the standard kind and is marked as needing
    // set-up. The mark stays false when the type was given, as above.
    GUIQuickTimePicture* pOld = MakePicture();
    Read(*pOld, Picture(L"<VAMovieData>0</VAMovieData>"), kTagPagePicture);
    EXPECT_EQ(pOld->GetVideoAnalysisKind(), kVideoAnalysisStandard);
    EXPECT_TRUE(pOld->m_bVANeedsSetup);

    // An unset kind stays unset, so the object writes what it read; an unknown one reads as none.
    for (const wchar_t* pKind : {L"-1", L"7"})
    {
        GUIQuickTimePicture* pUnset = MakePicture();
        Read(*pUnset, Picture(L"<VAMovieData>0</VAMovieData><VAType>" + cppstring(pKind) + L"</VAType>"),
             kTagPagePicture);
        EXPECT_EQ(pUnset->GetVideoAnalysisKind(), kVideoAnalysisNone) << pKind;
        // Both texts end as -1 in the output: -1 comes back as it was read, and the unknown 7 is
        // not kept.
        EXPECT_EQ(Content(Write(*pUnset), kTagPagePicture, kTagVAType), L"-1");
    }
}

TEST_F(GUIQuickTimeElementTest, TheAnalysisBlockIsLeftOutOnlyForAnUnusedKnownKind)
{
    // The block disappears when two things hold together: the kind is known and the analysis is
    // not in use. A fresh picture, whose kind is unset, still writes it.
    GUIQuickTimePicture* p = MakePicture();
    p->ReplaceVAWithType(kVideoAnalysisStandard);
    const cppstring sText = Write(*p);
    for (const auto& [eTag, sContent] : Elements(sText, kTagPagePicture))
        EXPECT_NE(eTag, kTagVAType);
    // Same object and same kind; the status alone brings the block back.
    p->m_nVAStatus = 1;
    EXPECT_EQ(Content(Write(*p), kTagPagePicture, kTagVAType), L"0");
}

// ---- Messages

TEST_F(GUIQuickTimeElementTest, TheMessagesActOnTheObjectAndItsAnalysis)
{
    TimedQuickTime* p = MakeTimed();
    p->m_sFilePath = L"/media/a.png";
    std::vector<cppstring> vFiles{L"/other.png"};
    // The message carries a pointer to the caller's vector, and the path is appended behind what
    // is already there. A result of 0 leaves the message open to others, while 1, as for a delete,
    // says it was taken.
    EXPECT_EQ(p->Message(GUIQuickTime::kMsgCollectMediaFiles, &vFiles), 0);
    EXPECT_EQ(vFiles, (std::vector<cppstring>{L"/other.png", L"/media/a.png"}));

    EXPECT_EQ(p->Message(GMsg::kFileSettingsChanged, nullptr), 0);

    p->m_nReplayDataSetID = 5;
    // The pair holds the old ID and then the new one. Since 6 is not the replay data set, the 5
    // stays; the next pair starts with 5 and changes it to 50.
    SStdIDPair other{6, 60};
    p->Message(GMsg::kLatestRunStoredDataSet, &other);
    EXPECT_EQ(p->m_nReplayDataSetID, 5u);
    SStdIDPair pair{5, 50};
    EXPECT_EQ(p->Message(GMsg::kLatestRunStoredDataSet, &pair), 0);
    EXPECT_EQ(p->m_nReplayDataSetID, 50u);
    // A null pair must be accepted and answered with 0 like the others.
    EXPECT_EQ(p->Message(GMsg::kLatestRunStoredDataSet, nullptr), 0);

    // Set by hand first, so the test can see that the opening menu clears it.
    p->GetVideoAnalysis()->m_bPopUpMark = true;
    EXPECT_EQ(p->Message(GUIQuickTime::kMsgVAPopUpMenuOpening, nullptr), 0);
    EXPECT_FALSE(p->GetVideoAnalysis()->m_bPopUpMark);

    p->GetVideoAnalysis()->m_vPointSeries.push_back(VAPointSeries{});
    // The column need not exist: the object passes the message on to its analysis, which compares
    // IDs and swaps 8 for 80.
    p->GetVideoAnalysis()->m_vPointSeries.back().m_nXColumnID = 8;
    SStdIDPair column{8, 80};
    EXPECT_EQ(p->Message(GMsg::kReplaceOldID, &column), 0);
    EXPECT_EQ(p->GetVideoAnalysis()->m_vPointSeries.back().m_nXColumnID, 80u);

    // The relayout waits for its posted message.
    p->AsyncForceRelayout();
    EXPECT_EQ(p->m_nRelayouts, 0);
    // Delivery is started by hand, so the count goes from 0 to exactly 1 at a known moment.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(p->m_nRelayouts, 1);
}

TEST_F(GUIQuickTimeElementTest, ClearDeletesTheSelectedPointAsOneUndoStep)
{
    GVideoAnalysis* pAnalysis = MakeAnalysis();
    ClickAt(1.0, 0.5, 0.5);
    ClickAt(2.0, 1.0, 1.0);
    // Placing the two points may have left undo steps of its own, so the stack is emptied and the
    // later count of 1 belongs to the delete.
    Brain()->m_UndoStack.clear();
    // Nothing selected: nothing happens.
    EXPECT_EQ(m_pMovie->Message(GMsg::kEditDelete, nullptr), 0);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    // The selection works on page positions, so the second point's coordinates are converted
    // first. From here on the delete message has something to act on.
    ASSERT_TRUE(pAnalysis->TryVASelectPoint(pAnalysis->ConvertVAPointToPagePoint({1.0, 1.0})));
    // Taken: the page deletes nothing more.
    EXPECT_EQ(m_pMovie->Message(GMsg::kEditDelete, nullptr), 1);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, QBXResourceStrings::StringValueForKey(L"IDSX_VAMOVIEDELETEPOINT"));
    std::vector<double> vX = Cells(Series().m_nXColumnID);
    // Cells without a value come back as NaN. Dropping them leaves the marked points, 2 - 1 = 1,
    // whether the delete empties the cell or takes the row out.
    std::erase_if(vX, [](double f) { return std::isnan(f); });
    EXPECT_EQ(vX.size(), 1u);
}

// ---- The analysis it owns

TEST_F(GUIQuickTimeElementTest, ReplacingTheAnalysisKeepsTheSameKindsSettingsAndMakesAnotherKindNew)
{
    GUIQuickTimePicture* p = MakePicture();
    p->ReplaceVAWithType(kVideoAnalysisStandard);
    GVideoAnalysis* pFirst = p->GetVideoAnalysis();
    // The flag and the origin are moved off their usual values, so that what is kept and what is
    // reset can be told apart afterwards.
    pFirst->m_bFirstPointDefinesTimeZero = true;
    pFirst->m_Origin = SRealPoint{1, 1};
    p->m_nVAStatus = 1;
    p->m_nReplayDataSetID = 12;
    // Asking for the kind that is already there keeps the analysis object, its time-zero flag, the
    // status and the replay data set. The origin does go back to 0, 0.
    p->ReplaceVAWithType(kVideoAnalysisStandard);
    EXPECT_EQ(p->GetVideoAnalysis(), pFirst);
    EXPECT_TRUE(pFirst->m_bFirstPointDefinesTimeZero);
    EXPECT_TRUE(pFirst->m_bMultiplePointsPerFrame);
    EXPECT_EQ(pFirst->m_Origin, (SRealPoint{0, 0}));
    EXPECT_EQ(p->m_nVAStatus, 1);
    EXPECT_EQ(p->m_nReplayDataSetID, 12u);

    // Another kind means a new analysis object, so pFirst must not be used after this call. The
    // status stays 1, but the replay data set goes from 12 to 0.
    p->ReplaceVAWithType(kVideoAnalysisGel);
    EXPECT_NE(dynamic_cast<GGelAnalysisController*>(p->GetVideoAnalysis()), nullptr);
    EXPECT_EQ(p->GetVideoAnalysis()->GetOwner(), p);
    EXPECT_EQ(p->GetVideoAnalysisKind(), kVideoAnalysisGel);
    // The stored field and the kind reported by the method have to agree after the change.
    EXPECT_EQ(p->m_nVideoAnalysisKind, kVideoAnalysisGel);
    EXPECT_EQ(p->m_nVAStatus, 1);
    EXPECT_EQ(p->m_nReplayDataSetID, 0u);
    // A picture marks all its points on its one frame, after every reset too.
    EXPECT_TRUE(p->GetVideoAnalysis()->m_bMultiplePointsPerFrame);
}

TEST_F(GUIQuickTimeElementTest, SwitchingAnalysisOnASecondTimeOnlyShowsTheBar)
{
    GUIQuickTimePicture* p = MakePicture();
    p->SetXBounds(GRealRect(0, 0, 4, 3));
    // Emptied so that the one step counted below is the switching on.
    Brain()->m_UndoStack.clear();
    p->VAEnable();
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_VA_ENABLE_VIDEO_ANALYSIS"));
    EXPECT_EQ(p->m_nVAStatus, 1);
    EXPECT_TRUE(p->m_bVideoAnalysisUsed);
    EXPECT_EQ(p->GetVideoAnalysis()->m_vPointSeries.size(), 1u);
    // Counted after the first switching on, so the constant added by the set-up is included and
    // the second round has to add none.
    const std::size_t nConstants = Document()->m_vMathConstants.size();
    EXPECT_FALSE(p->GetVideoAnalysis()->m_sRotationParameterName.empty());

    // Hiding the bar keeps the analysis and its set-up, so the next call finds one series and
    // leaves the undo stack at 1.
    p->VADisable();
    p->VAEnable();
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(p->GetVideoAnalysis()->m_vPointSeries.size(), 1u);
    EXPECT_EQ(Document()->m_vMathConstants.size(), nConstants);
}

// ---- Sizes

struct SBoundsCase
{
    const char* m_pName;
    // The image's own size, then the smallest content the object may show. The expected size
    // follows from comparing the two.
    double m_fWidth, m_fHeight, m_fMinWidth, m_fMinHeight;
    double m_fExpectedWidth, m_fExpectedHeight; // less the handles
};

// Lets the bounds test take its rows while keeping MakeTimed() from the element fixture.
class GUIQuickTimeBoundsTest : public GUIQuickTimeElementTest, public testing::WithParamInterface<SBoundsCase>
{
};

TEST_P(GUIQuickTimeBoundsTest, InitialBoundsTakeTheImageOrEnlargeItToTheSmallestContent)
{
    const SBoundsCase& c = GetParam();
    TimedQuickTime* p = MakeTimed();
    // The corner at 1, 1 has to survive, while the 1 by 1 size is replaced.
    p->SetXBounds(GRealRect(1, 1, 2, 2));
    p->m_fNaturalWidth = c.m_fWidth;
    p->m_fNaturalHeight = c.m_fHeight;
    p->m_fMinWidth = c.m_fMinWidth;
    p->m_fMinHeight = c.m_fMinHeight;
    p->EstablishInitialBounds(c.m_fWidth, c.m_fHeight);
    const double rhw = p->GetResizeHandleWidth();
    EXPECT_DOUBLE_EQ(p->GetXBounds().left, 1);
    EXPECT_DOUBLE_EQ(p->GetXBounds().top, 1);
    // The bounds hold the content plus one handle width on either side, hence twice rhw in both
    // directions.
    EXPECT_NEAR(p->GetXBounds().Width(), c.m_fExpectedWidth + 2 * rhw, 1e-9);
    EXPECT_NEAR(p->GetXBounds().Height(), c.m_fExpectedHeight + 2 * rhw, 1e-9);
}

// For the image of 1 by 0.5 with a minimum of 2 by 2, the longer side needs a factor of 2 and the
// shorter one 4; the larger factor wins and gives 4 by 2. The 2 by 5 portrait passes, as 5 is at
// least 4 and 2 is at least 2. With a width of 0 the zero side is taken as 1, so the 0.1 side
// decides: factor 2 gives 0 by 0.2, and nothing is divided by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIQuickTimeBoundsTest,
    testing::Values(SBoundsCase{"largeEnough", 4, 3, 1, 1, 4, 3},
                    // The larger side is compared with the minimum width, the smaller with the height.
                    SBoundsCase{"portraitComparedTurned", 2, 5, 4, 2, 2, 5},
                    SBoundsCase{"tooSmallEnlarged", 1, 0.5, 2, 2, 4, 2},
                    SBoundsCase{"zeroSideCountsAsOne", 0, 0.1, 0.2, 0.2, 0, 0.2}),
    [](const testing::TestParamInfo<SBoundsCase>& info) { return info.param.m_pName; });

TEST_F(GUIQuickTimeElementTest, SizesCountTheBarMarginsAndTheHandles)
{
    TimedQuickTime* p = MakeTimed();
    p->SetXBounds(GRealRect(1, 1, 9, 9));
    p->m_fMinWidth = 0.5;
    p->m_fMinHeight = 0.25;
    p->m_BarMargins = GRealRect(0, 0.5, 0.75, 0.25);
    // Width is 0.5 + 0 + 0.75 = 1.25 and height is 0.25 + 0.5 + 0.25 = 1.0. The handles are not
    // part of the minimum size.
    EXPECT_EQ(p->GetMinimumSize(), (GXPageElement::Size{1.25, 1.0}));
    const double rhw = p->GetResizeHandleWidth();
    // What a constrained resize leaves out of the proportions: on each side that side's bar margin
    // plus half a handle width.
    ExpectRect(p->IgnoreInConstraint(), GRealRect(rhw / 2, 0.5 + rhw / 2, 0.75 + rhw / 2, 0.25 + rhw / 2));

    p->m_fNaturalWidth = 4;
    p->m_fNaturalHeight = 3;
    // The natural size of 4 by 3 already has the wanted ratio, so the content stays as it is, and
    // the margins add 0.75 across and 0.5 + 0.25 down.
    p->CorrectTo4_3AspectRatio();
    EXPECT_NEAR(p->GetXBounds().Width(), 4 + 0.75 + 2 * rhw, 1e-9);
    EXPECT_NEAR(p->GetXBounds().Height(), 3 + 0.75 + 2 * rhw, 1e-9);
    // The height of 3 decides: the corrected width is 3 * 4 / 3 = 4, although the natural width is
    // now 5. Undoing the correction goes back to that 5.
    p->m_fNaturalWidth = 5;
    p->CorrectTo4_3AspectRatio();
    EXPECT_NEAR(p->GetXBounds().Width(), 4 + 0.75 + 2 * rhw, 1e-9);
    p->Undo4_3AspectRatioCorrection();
    EXPECT_NEAR(p->GetXBounds().Width(), 5 + 0.75 + 2 * rhw, 1e-9);

    // The width decides: 720 counts even with a height of 1, while 704 and 640 do not in spite of
    // the usual 480 lines.
    for (const auto& [nWidth, nHeight, bDV] :
         std::vector<std::tuple<int32_t, int32_t, bool>>{{720, 480, true}, {720, 1, true}, {704, 480, false}, {640, 480, false}})
        EXPECT_EQ(GUIQuickTime::CheckForDVAspectRatio(nWidth, nHeight), bDV) << nWidth;
}

TEST_F(GUIQuickTimeElementTest, ArrowheadsArePinnedByFractionsOfTheBounds)
{
    TimedQuickTime* p = MakeTimed();
    p->SetXBounds(GRealRect(1, 1, 5, 3));
    GUIArrowhead head(nullptr);
    head.SetXBounds(GRealRect(0, 0, 0.2, 0.2));
    // The anchor is a fraction of the bounds: (2 - 1) / 4 = 0.25 across and (2.5 - 1) / 2 = 0.75
    // down.
    ASSERT_TRUE(p->XSetArrowheadAnchorFromLogicalPoint(&head, SRealPoint{2, 2.5}));
    EXPECT_NEAR(head.m_anchor.x, 0.25, 1e-12);
    EXPECT_NEAR(head.m_anchor.y, 0.75, 1e-12);
    // Moved and doubled in size, so the same fractions give new places: 2 + 0.25 * 8 = 4 and 2 +
    // 0.75 * 4 = 5. It is the centre of the arrowhead's box that lands there.
    p->SetXBounds(GRealRect(2, 2, 10, 6));
    p->XSetArrowheadPositionFromAnchor(&head);
    EXPECT_NEAR(head.GetXBounds().Center().x, 4, 1e-12);
    EXPECT_NEAR(head.GetXBounds().Center().y, 5, 1e-12);

    // Bounds without width allow no fraction across, so the call reports false and must leave the
    // earlier anchor as it was.
    p->SetXBounds(GRealRect(2, 2, 2, 6));
    head.m_anchor = SRealPoint{0.5, 0.5};
    EXPECT_FALSE(p->XSetArrowheadAnchorFromLogicalPoint(&head, SRealPoint{2, 2.5}));
    EXPECT_EQ(head.m_anchor, (SRealPoint{0.5, 0.5}));
}
} // namespace

// A movie's element carries its declared frame rate after the base's elements, and the base's time element
// holds the movie's own current time.
TEST_F(GUIQuickTimeElementTest, AMoviesElementEndsWithItsDeclaredRateAndKeepsItsTime)
{
    auto* p = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    p->SetEffectiveMovieFPS(240.0);
    p->SetMovieTimeInTimeValue(600.0);
    const cppstring sText = Write(*p);
    const auto v = Elements(sText, kTagPageMovie);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.back().first, kTagQTMovieOverrideRate);
    // Both values are compared as numbers, so the way the writer formats them does not matter.
    EXPECT_EQ(GTextUtils::CPPStringToReal(v.back().second), 240.0);
    EXPECT_EQ(GTextUtils::CPPStringToReal(Content(sText, kTagPageMovie, kTagQTMovieCurrentMovieTime)), 600.0);

    auto* pRead = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    // Reads the very text written above, so the rate and the time have to survive both directions.
    Read(*pRead, sText, kTagPageMovie);
    EXPECT_EQ(pRead->GetEffectiveMovieFPS(), 240.0);
    EXPECT_EQ(pRead->GetMovieTimeInTimeValue(), 600.0);
}
