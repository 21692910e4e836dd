/*
 * Checks graphs that sort values into bins: where bins lie, how unusable sizes are handled, what a
 * file keeps, and which dropped columns an FFT graph accepts. A bin size and a dividing value fix
 * the grid, with boundaries at the dividing value plus whole multiples of the size. The histogram
 * tests set these two fields directly, while the FFT graph derives them from its frequency column.
 * The drop tests catch alerts through a handler that is installed before each test and removed
 * after it.
 */
#include "Base/SStdIDPair.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Graphs/GraphTestSupport.h"
#include "Platform/Base/GAlertResponder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An FFT graph whose traces are set by the test instead of computed by its source.
class GivenTracesFFT : public GUIGraphFFT
{
public:
    using GUIGraphFFT::GUIGraphFFT;
    // Returns the pairs last stored by SetTraceIDPairs, so the bins follow the columns a test has
    // chosen and no source graph is needed.
    std::vector<SStdIDPair> GetTraceIDPairs() const override { return m_vTraceIDPairs; }
};

class GUIGraphWithBinsTest : public GraphFixture
{
protected:
    GUIGraphHistogram* Histogram() { return Create<GUIGraphHistogram>(kStdObjectTypePageGraphHistogram); }
    GUIGraphFFT* FFT() { return Create<GUIGraphFFT>(kStdObjectTypePageGraphFFT); }
};

TEST_F(GUIGraphWithBinsTest, BinCentresBoundariesAndEqualEnds)
{
    GUIGraphHistogram* pGraph = Histogram();
    // Size 2 with a boundary at 0.5 puts boundaries at -1.5, 0.5, 2.5 and 4.5. The value 3.7 lies
    // between 2.5 and 4.5, so its centre is 3.5 and its lower boundary 2.5. The value 0.4 lies
    // just below 0.5 and belongs to the bin centred on -0.5, so rounding has to go down and not
    // toward zero.
    pGraph->m_fBinSize = 2.0;
    pGraph->m_fBinDivide = 0.5;
    EXPECT_DOUBLE_EQ(pGraph->FindBinCenter(3.7), 3.5);
    EXPECT_DOUBLE_EQ(pGraph->ConstrainHelperBaseValue(3.7), 2.5);
    EXPECT_DOUBLE_EQ(pGraph->FindBinCenter(0.4), -0.5);
    // Two ends count as equal when they are closer than about half a bin: 0.4 of a bin passes and
    // 0.6 does not.
    pGraph->m_fBinSize = 1.0;
    EXPECT_TRUE(pGraph->IsMinEssentiallyEqualToMax(10, 10.4));
    EXPECT_FALSE(pGraph->IsMinEssentiallyEqualToMax(10, 10.6));
    pGraph->SetBaseMin(0, false);
    pGraph->SetBaseMax(10, false);
    pGraph->m_fBinSize = 3.0;
    // A range of 10 holds 3.33 bins of size 3, and whole bins are counted.
    EXPECT_EQ(pGraph->GetNumVisibleBins(), 3);
}

// A bin size of 0 would divide by zero in every one of these; the size stands for 1 instead.
TEST_F(GUIGraphWithBinsTest, BinsOfNoWidthAreOneWide)
{
    GUIGraphHistogram* pGraph = Histogram();
    for (double fSize : {0.0, -2.0, kNaN, kInf})
    {
        pGraph->m_fBinSize = fSize;
        pGraph->m_fBinDivide = 0.5;
        // With a width of 1 and a boundary at 0.5, the value 3.7 falls between 3.5 and 4.5.
        // Negative, infinite and not-a-number sizes must give the same bins as 0.
        EXPECT_DOUBLE_EQ(pGraph->FindBinCenter(3.7), 4.0) << fSize;
        EXPECT_DOUBLE_EQ(pGraph->ConstrainHelperBaseValue(3.7), 3.5) << fSize;
        EXPECT_TRUE(pGraph->IsMinEssentiallyEqualToMax(10, 10.4)) << fSize;
        EXPECT_FALSE(pGraph->IsMinEssentiallyEqualToMax(10, 10.6)) << fSize;
    }
    // More bins than an int holds, and a range that is no number.
    pGraph->m_fBinSize = 1e-300;
    // 1e10 / 1e-300 is 1e310, more than a double can hold. The count has to be limited before it
    // is converted to an int, since converting a value out of range is undefined.
    pGraph->SetBaseMin(0, false);
    pGraph->SetBaseMax(1e10, false);
    EXPECT_EQ(pGraph->GetNumVisibleBins(), std::numeric_limits<int>::max());
    // A size of 0 makes one bin of the whole range here, not the 1e10 bins that a width of 1 would
    // give.
    pGraph->m_fBinSize = 0.0;
    EXPECT_EQ(pGraph->GetNumVisibleBins(), 1);
}

TEST_F(GUIGraphWithBinsTest, FFTBinsAreCentredOnTheFrequencies)
{
    auto* pGraph = new GivenTracesFFT(Page());
    Page()->InsertObject(pGraph, 0, false);
    // Without traces there are no frequencies to derive from, and the bins fall back to size 1 and
    // boundary 0.
    EXPECT_EQ(pGraph->GetBinSize(), 1.0);
    EXPECT_EQ(pGraph->GetBinDivide(), 0.0);
    GDataSet* pSet = AddSet(L"Spectrum");
    GColumn* pFrequency = AddColumn(pSet, L"F", {0.0, 0.5, 1.0});
    GColumn* pAmplitude = AddColumn(pSet, L"A", {1, 2, 3});
    pGraph->SetTraceIDPairs({{pFrequency->GetID(), pAmplitude->GetID()}}, false);
    // The size is the distance between the first two frequencies, 0.5. The boundary lies half a
    // bin below the first one, 0 - 0.25, which puts each evenly spaced frequency in the middle of
    // its bin.
    EXPECT_DOUBLE_EQ(pGraph->GetBinSize(), 0.5);
    EXPECT_DOUBLE_EQ(pGraph->GetBinDivide(), -0.25);
    // Equal first frequencies: one wide, so the bins never divide by zero.
    GColumn* pSame = AddColumn(pSet, L"G", {2.0, 2.0, 3.0});
    pGraph->SetTraceIDPairs({{pSame->GetID(), pAmplitude->GetID()}}, false);
    EXPECT_EQ(pGraph->GetBinSize(), 1.0);
    EXPECT_DOUBLE_EQ(pGraph->GetBinDivide(), 1.5);
    EXPECT_DOUBLE_EQ(pGraph->FindBinCenter(2.2), 2.0);
    // A single frequency has no distance to a second one. The size is 1 again, and the boundary is
    // 7 - 0.5 = 6.5.
    GColumn* pSingle = AddColumn(pSet, L"H", {7.0});
    pGraph->SetTraceIDPairs({{pSingle->GetID(), pAmplitude->GetID()}}, false);
    EXPECT_EQ(pGraph->GetBinSize(), 1.0);
    EXPECT_DOUBLE_EQ(pGraph->GetBinDivide(), 6.5);
}

// The fields are given values other than their defaults, so a field that was not stored would show
// up after reading into a new graph. The numbers are exact in binary, which lets them be compared
// without a tolerance.
TEST_F(GUIGraphWithBinsTest, ElementsRoundTripAndBadSizesKeepTheirDefault)
{
    GUIGraphFFT* pWritten = FFT();
    pWritten->m_nSourceID = 4242;
    pWritten->m_sBaseColumnName = L"Time (s)";
    pWritten->m_bShowPeakFrequency = true;
    pWritten->m_bWindow = false;
    pWritten->m_bSelectedRegion = true;
    pWritten->m_fSelectedRegionFrom = 1.5;
    pWritten->m_fSelectedRegionTo = 3.25;
    GUIGraphFFT* pRead = FFT();
    RoundTripThroughFile(*pWritten, *pRead, kTagPageGraphFFT);
    EXPECT_EQ(pRead->m_nSourceID, 4242u);
    EXPECT_EQ(pRead->m_sBaseColumnName, L"Time (s)");
    EXPECT_TRUE(pRead->m_bShowPeakFrequency);
    // Not set on the written graph, so this is the default, which has to come through the file
    // unchanged.
    EXPECT_TRUE(pRead->m_bHighPassFilter);
    EXPECT_FALSE(pRead->m_bWindow);
    EXPECT_TRUE(pRead->m_bSelectedRegion);
    EXPECT_EQ(pRead->m_fSelectedRegionFrom, 1.5);
    EXPECT_EQ(pRead->m_fSelectedRegionTo, 3.25);

    GUIGraphHistogram* pHistogram = Histogram();
    pHistogram->m_fBinSize = 2.5;
    pHistogram->m_fBinDivide = 0.25;
    GUIGraphHistogram* pBack = Histogram();
    RoundTripThroughFile(*pHistogram, *pBack, kTagPageGraphHistogram);
    EXPECT_EQ(pBack->m_fBinSize, 2.5);
    EXPECT_EQ(pBack->m_fBinDivide, 0.25);

    // A size of 0 written by hand stays the graph's own size.
    pHistogram->m_fBinSize = 0.0;
    GUIGraphHistogram* pZero = Histogram();
    RoundTripThroughFile(*pHistogram, *pZero, kTagPageGraphHistogram);
    EXPECT_EQ(pZero->m_fBinSize, 1.0);
}

TEST_F(GUIGraphWithBinsTest, APastedCopyTakesItsSourcesNewID)
{
    GUIGraphHistogram* pGraph = Histogram();
    pGraph->m_nSourceID = 77;
    // The pair holds an old ID and its new one. The first pair names an ID that is not the source
    // and must change nothing.
    SStdIDPair other{12, 13};
    pGraph->Message(GMsg::kReplaceOldID, &other);
    EXPECT_EQ(pGraph->m_nSourceID, 77u);
    SStdIDPair pair{77, 78};
    pGraph->Message(GMsg::kReplaceOldID, &pair);
    EXPECT_EQ(pGraph->m_nSourceID, 78u);
    // Tangent and interpolation are refused for a histogram, while an integral over its bins is
    // offered.
    EXPECT_FALSE(pGraph->IsEnabledForMessage(GMsg::kTangentOn));
    EXPECT_FALSE(pGraph->IsEnabledForMessage(GMsg::kInterpolateOn));
    EXPECT_TRUE(pGraph->IsEnabledForMessage(GMsg::kNewIntegral));
}
} // namespace

namespace
{
class GUIGraphFFTDropTest : public GUIGraphWithBinsTest
{
protected:
    void SetUp() override
    {
        GUIGraphWithBinsTest::SetUp();
        // The handler keeps the texts of an alert instead of showing it, so a test can count the
        // warnings and search their wording.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vMessages.push_back(request.m_sMessage + L" " + request.m_sInformation);
                return 0;
            });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture and has to go before the fixture does.
        GAlertResponder::SetAlertHandler(nullptr);
        GUIGraphWithBinsTest::TearDown();
    }
    std::vector<cppstring> m_vMessages;
};

TEST_F(GUIGraphFFTDropTest, DropsPairWithTheBaseOfTheirOwnRunOrAreRefused)
{
    GUIGraphFFT* pGraph = FFT();
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time", {0, 1});
    GColumn* pA = AddColumn(pRun, L"A", {1, 2});
    GColumn* pB = AddColumn(pRun, L"B", {3, 4});
    GDataSet* pOther = AddSet(L"Other");
    GColumn* pC = AddColumn(pOther, L"C", {5, 6});
    std::vector<uint64_t> vDropped{pA->GetID(), pB->GetID(), pTime->GetID()};
    // The result is a flat list that alternates base and trace. Time was dropped last but is the
    // base of its data set, so it is not paired with itself and appears before both A and B.
    EXPECT_EQ(pGraph->PreProcessDropppedColumns(&vDropped),
              (std::vector<uint64_t>{pTime->GetID(), pA->GetID(), pTime->GetID(), pB->GetID()}));
    EXPECT_EQ(pGraph->m_sBaseColumnName, pTime->GetNameWithUnits());
    EXPECT_TRUE(m_vMessages.empty());
    // A column whose data set has no such base: one warning naming it; the others still pair.
    std::vector<uint64_t> vMixed{pC->GetID(), pA->GetID()};
    // The base name Time stays from the first drop. Column C is left out because its data set has
    // no column of that name.
    EXPECT_EQ(pGraph->PreProcessDropppedColumns(&vMixed),
              (std::vector<uint64_t>{pTime->GetID(), pA->GetID()}));
    ASSERT_EQ(m_vMessages.size(), 1u);
    EXPECT_NE(m_vMessages[0].find(pC->GetFullName()), cppstring::npos);
}

// The first drop sets the base column name from its data set's first column; a data set without one used
// to stop the program. Now the drop is refused with its own message and nothing changes.
TEST_F(GUIGraphFFTDropTest, ADropWithoutABaseColumnIsRefused)
{
    GUIGraphFFT* pGraph = FFT();
    GDataSet* pRun = AddSet(L"Run");
    // The model is added ahead of A, so the data set does not begin with a column that could serve
    // as the base.
    pRun->AddNewFunctionModel(L"Model");
    GColumn* pA = AddColumn(pRun, L"A", {1, 2});
    std::vector<uint64_t> vDropped{pA->GetID()};
    EXPECT_TRUE(pGraph->PreProcessDropppedColumns(&vDropped).empty());
    // The name must stay empty, or a refused drop would decide the base of later ones.
    EXPECT_TRUE(pGraph->m_sBaseColumnName.empty());
    ASSERT_EQ(m_vMessages.size(), 1u);
    EXPECT_NE(m_vMessages[0].find(L"first column"), cppstring::npos);
}
} // namespace
