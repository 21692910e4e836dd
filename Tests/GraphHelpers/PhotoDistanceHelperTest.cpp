/*
 * Checks how a distance line laid over a picture is measured, shown as text, saved and read back.
 * The helper keeps its two ends as shares of the image, so resizing the picture moves the ends
 * without changing the ratios. The distance comes from the page length between the ends and the
 * scale in the picture's video analysis, which the tests change directly. They call RebuildContent
 * before reading the text, because a changed scale reaches the strings through it.
 */
#include "GraphHelpers/GUIHelperPhotoDistance.h"

#include "FileFormat/GFileIO.h"
#include "Graphs/GraphTestSupport.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
// A picture of 4 x 3 page units with a scale of 2 page units to 1 m, and a photo distance across it.
class PhotoDistanceHelperTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_pPicture = Create<GUIQuickTime>(kStdObjectTypePageQTPicture);
        m_pPicture->SetXBounds(GRealRect(1, 1, 5, 4));
        m_pPicture->SetVideoAnalysisType(kVideoAnalysisStandard);
        Analysis()->m_fPixelDistance = 2;
        Analysis()->m_fActualDistance = 1;
        Analysis()->m_sScaleUnits = L"m";
        // The points count from the picture's own top left corner: {4, 3} on a 4 x 3 picture is
        // its bottom right corner and becomes the ratio (1, 1).
        const uint64_t nID = m_pPicture->AddPhotoDistance(SRealPoint{0, 0}, SRealPoint{4, 3});
        m_pHelper = dynamic_cast<GUIHelperPhotoDistance*>(GStdObject::GetStdObjectPtr(nID));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null helper.
        ASSERT_NE(m_pHelper, nullptr);
    }
    GVideoAnalysis* Analysis() const { return m_pPicture->GetVideoAnalysis(); }
    GUIQuickTime* m_pPicture = nullptr;
    GUIHelperPhotoDistance* m_pHelper = nullptr;
};

TEST_F(PhotoDistanceHelperTest, TheDiagonalOfTheImageIsMeasuredInTheScalesUnits)
{
    EXPECT_EQ(m_pHelper->GetSubordinateToPtr(), m_pPicture);
    EXPECT_EQ(m_pHelper->GetRatio(1).x, 1);
    EXPECT_EQ(m_pHelper->GetRatio(1).y, 1);
    // The diagonal of 4 x 3 is 5 page units, and 2 page units stand for 1 m, which gives 2.5 m.
    EXPECT_DOUBLE_EQ(m_pHelper->ComputeDistance(), 2.5);
    m_pHelper->RebuildContent(false);
    EXPECT_EQ(m_pHelper->GetDisplayStrings(), std::vector<cppstring>{L"Distance: 2.500 m"});
    // The ends follow the image when it is resized; the ratios stay.
    m_pPicture->SetXBounds(GRealRect(1, 1, 9, 7));
    EXPECT_EQ(m_pHelper->GetRatio(1).x, 1);
    // The picture is now 8 x 6, so the diagonal is 10 page units and 10 / 2 * 1 = 5.
    EXPECT_DOUBLE_EQ(m_pHelper->ComputeDistance(), 5.0);
    // A new scale or units of the analysis change the distance shown.
    Analysis()->m_fActualDistance = 2;
    Analysis()->m_sScaleUnits = L"cm";
    m_pHelper->RebuildContent(false);
    // 10 page units / 2 * 2 = 10. Both texts, 2.500 and 10.00, show four significant digits.
    EXPECT_EQ(m_pHelper->GetDisplayStrings(), std::vector<cppstring>{L"Distance: 10.00 cm"});
}

struct SNoTextCase
{
    const char* m_pName;
    bool m_bAnalysis;
    double m_fPixelDistance;
    bool m_bSamePoints;
};

class PhotoDistanceNoTextTest : public PhotoDistanceHelperTest, public testing::WithParamInterface<SNoTextCase>
{
};

TEST_P(PhotoDistanceNoTextTest, TheBoxStaysEmptyWithoutAFiniteDistance)
{
    const SNoTextCase& c = GetParam();
    // The next line still writes to the analysis, so the picture has to keep an analysis object
    // even when the type is none.
    m_pPicture->SetVideoAnalysisType(c.m_bAnalysis ? kVideoAnalysisStandard : kVideoAnalysisNone);
    Analysis()->m_fPixelDistance = c.m_fPixelDistance;
    if (c.m_bSamePoints)
        m_pHelper->SetRatio(1, m_pHelper->GetRatio(0));
    m_pHelper->RebuildContent(false);
    EXPECT_TRUE(m_pHelper->GetDisplayStrings().empty());
    EXPECT_EQ(m_pHelper->XComputeNewExtents(Context()).second, 0.0);
    if (!c.m_bAnalysis)
    {
        EXPECT_TRUE(std::isnan(m_pHelper->ComputeDistance()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhotoDistanceNoTextTest,
                         testing::Values(SNoTextCase{"noAnalysis", false, 2, false},
                                         SNoTextCase{"pixelDistanceZero", true, 0, false},
                                         SNoTextCase{"samePoints", true, 2, true}),
                         [](const testing::TestParamInfo<SNoTextCase>& info) { return info.param.m_pName; });

TEST_F(PhotoDistanceHelperTest, ARatioElementPlacesTheEndAsAShareOfTheImage)
{
    m_pHelper->SetRatio(0, SRealPoint{0.5, 0.5});
    m_pHelper->m_nPrecision = 3;
    m_pHelper->m_bPrecisionDecimal = true;
    std::wostringstream out;
    m_pHelper->WriteToVODEStream(&out);
    auto* pRead = Create<GUIHelperPhotoDistance>(kStdObjectTypePageHelperPhotoDistance);
    // The ratios become page points only through the picture the helper is subordinate to, which
    // GetPoint needs below.
    m_pPicture->AddSubordinateObject(pRead);
    std::wistringstream in(out.str());
    GFileIO reader(&in, 0, L"photo");
    // GetNextTag takes the opening tag, and ReadFromFile then carries on inside the element.
    ASSERT_EQ(reader.GetNextTag(), kTagPageHelperPhotoDistance);
    pRead->ReadFromFile(reader);
    EXPECT_EQ(pRead->GetRatio(0).x, 0.5);
    EXPECT_EQ(pRead->GetRatio(1).y, 1);
    EXPECT_EQ(pRead->m_nPrecision, 3);
    EXPECT_TRUE(pRead->m_bPrecisionDecimal);
    // "0.25 0.5": a quarter of the width from the left, half the height from the top; a missing number is 0.
    const cppstring sElement = L"<PageHelperPhotoDistance>\n<PageHelperPhotoDistanceRatio0>0.25 0.5</PageHelperPhotoDistanceRatio0>\n"
                               L"<PageHelperPhotoDistanceRatio1>0.75</PageHelperPhotoDistanceRatio1>\n</PageHelperPhotoDistance>\n";
    std::wistringstream in2(sElement);
    GFileIO reader2(&in2, 0, L"photo");
    ASSERT_EQ(reader2.GetNextTag(), kTagPageHelperPhotoDistance);
    pRead->ReadFromFile(reader2);
    const GRealRect r = m_pPicture->GetMovieRect();
    EXPECT_DOUBLE_EQ(pRead->GetPoint(0).x, r.left + r.Width() / 4);
    EXPECT_DOUBLE_EQ(pRead->GetPoint(0).y, r.top + r.Height() / 2);
    // The first read left 1 here, so the 0 shows that a missing number overwrites the old value.
    EXPECT_EQ(pRead->GetRatio(1).y, 0);
}
} // namespace
