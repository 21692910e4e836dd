// Turning the analysis's axes from a position on the image: whole half degrees toward zero, published as
// the document's rotation parameter (the negated angle in degrees), the marked points kept in place on the
// page; a position at the origin changes nothing.
#include "Base/QBXResourceStrings.h"
#include "Objects/GDocument.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr double kHalfDegree = std::numbers::pi / 360.0;

class RotationTest : public VideoAnalysisTest
{
protected:
    GVideoAnalysis* MakeRotatable()
    {
        GVideoAnalysis* p = MakeAnalysis();
        p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 1);
        p->m_Origin = SRealPoint{1, 2};
        ClickAt(1.0, 0.5, 0.25);
        ClickAt(2.0, 1.0, -1.0);
        m_vPages = {p->ConvertVAPointToPagePoint({0.5, 0.25}), p->ConvertVAPointToPagePoint({1.0, -1.0})};
        return p;
    }
    SMathConstant Parameter() const
    {
        SMathConstant constant;
        EXPECT_TRUE(Document()->GetMathConstant(m_pAnalysis->m_sRotationParameterName, &constant));
        return constant;
    }
    // Every marked point is still where it was on the page.
    void ExpectPointsKept() const
    {
        const uint64_t nX = Series().m_nXColumnID;
        const uint64_t nY = Series().m_nYColumnID;
        for (uint64_t n = 0; n < m_vPages.size(); ++n)
        {
            const SRealPoint page = m_pAnalysis->ConvertVAPointToPagePoint({Cell(nX, n), Cell(nY, n)});
            EXPECT_NEAR(page.x, m_vPages[n].x, 1e-9);
            EXPECT_NEAR(page.y, m_vPages[n].y, 1e-9);
        }
    }
    std::vector<SRealPoint> m_vPages;
};

TEST_F(RotationTest, APositionTurnsTheAxesInHalfDegreesTowardZeroAndMakesTheParameter)
{
    const struct
    {
        SRealPoint m_Scaled;
        double m_fHalfDegrees; // of the angle taken off the rotation
    } cases[] = {
        {{1.0, 0.5}, 53},   // 26.57 degrees
        {{1.0, -0.5}, -53}, // toward zero on both sides
        {{-1.0, 0.5}, -53}, // the slope alone counts
        {{2.0, 0.01}, 0},   // below half a degree
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Scaled.x << ", " << c.m_Scaled.y);
        GVideoAnalysis* p = MakeRotatable();
        const int nRefreshes = m_pMovie->m_nRefreshes;
        m_pMovie->SetVARotation(p->ConvertVAPointToPagePoint(c.m_Scaled));
        const double r = -c.m_fHalfDegrees * kHalfDegree;
        EXPECT_NEAR(p->m_fRotationAngle, r, 1e-12);
        const SMathConstant parameter = Parameter();
        EXPECT_EQ(parameter.m_sName.rfind(QBXResourceStrings::StringValueForKey(L"IDSX_VA_ROTATION_ANGLE_NAME"), 0),
                  0u);
        EXPECT_NEAR(parameter.m_fValue, c.m_fHalfDegrees / 2.0, 1e-9);
        EXPECT_EQ(parameter.m_fIncrement, 2.0);
        EXPECT_EQ(parameter.m_sUnits, QBXResourceStrings::StringValueForKey(L"IDSX_INSERT_SYMBOL01"));
        EXPECT_GT(m_pMovie->m_nRefreshes, nRefreshes);
        ExpectPointsKept();
    }
}

TEST_F(RotationTest, AnExistingParameterTakesTheTurnAndItsEditsTurnThePoints)
{
    GVideoAnalysis* p = MakeRotatable();
    m_pMovie->SetVARotation(p->ConvertVAPointToPagePoint({1.0, 0.5}));
    const cppstring sName = p->m_sRotationParameterName;
    const std::size_t nConstants = Document()->m_vMathConstants.size();

    // The second turn adds to the first through the same parameter.
    m_pMovie->SetVARotation(p->ConvertVAPointToPagePoint({1.0, 0.5}));
    EXPECT_EQ(p->m_sRotationParameterName, sName);
    EXPECT_EQ(Document()->m_vMathConstants.size(), nConstants);
    EXPECT_NEAR(p->m_fRotationAngle, -106 * kHalfDegree, 1e-12);
    EXPECT_NEAR(Parameter().m_fValue, 53.0, 1e-9);
    ExpectPointsKept();

    // The user sets the parameter: the axes follow it.
    Document()->SetMathConstant(sName, -90.0, 2.0, Parameter().m_sUnits);
    EXPECT_NEAR(p->m_fRotationAngle, std::numbers::pi / 2, 1e-12);
    ExpectPointsKept();
}

TEST_F(RotationTest, APositionAtTheOriginChangesNothing)
{
    GVideoAnalysis* p = MakeRotatable();
    m_pMovie->SetVARotation(p->ConvertVAPointToPagePoint({1.0, -0.5}));
    const double fAngle = p->m_fRotationAngle;
    const double fValue = Parameter().m_fValue;
    const std::vector<double> vX = Cells(Series().m_nXColumnID);
    const std::vector<double> vY = Cells(Series().m_nYColumnID);

    m_pMovie->SetVARotation(p->ConvertVAPointToPagePoint({0.0, 0.0}));
    EXPECT_EQ(p->m_fRotationAngle, fAngle);
    EXPECT_EQ(Parameter().m_fValue, fValue);
    EXPECT_EQ(Cells(Series().m_nXColumnID), vX);
    EXPECT_EQ(Cells(Series().m_nYColumnID), vY);
}
} // namespace
