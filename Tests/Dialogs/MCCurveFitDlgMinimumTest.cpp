// The curve fit window (under Xvfb) on data whose coefficients differ by many orders of magnitude: a
// cooling curve logged late, peaks of tiny amplitude, and start values typed in the manual rows. Try Fit
// shows the least-squares minimum (worked out independently, Support/Base/LeastSquaresReference), again
// on a second Try Fit, and OK puts it on the graph; a fit with no minimum to reach says so.
#include "Graphs/GraphTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "CurveFitWindowScripts.h"
#include "Dialogs/GCurveFitDlg.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GPreviewGraphs.h"
#include "Objects/GTemporaryObjects.h"
#include "Platform/Base/GAlertResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/Base/LeastSquaresReference.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{

using LeastSquaresReference::CLD;
using LeastSquaresReference::LD;

// The helper's natural exponent A·e^(−C·x) + B, its coefficients in the order A, C, B.
CLD Exponent(CLD x, const CLD* c)
{
    // For the curve logged late, c[0] is about 3.94e9 and the exponential at x = 3600 is e^−18, so
    // their product is 60 and the value there is 80.
    return c[0] * std::exp(-c[1] * x) + c[2];
}

// Coefficients in the order height, centre, width, offset. The exponent has no factor 2, so a
// width of 20 means the peak has fallen to 1/e of its height 20 away from the centre.
CLD Gaussian(CLD x, const CLD* c)
{
    return c[0] * std::exp(-(x - c[1]) * (x - c[1]) / (c[2] * c[2])) + c[3];
}

// Makes the data of the refused case: slope 2 and intercept 1 give y from 1 to 21 over x from 0 to
// 10.
CLD Line(CLD x, const CLD* c)
{
    return c[0] * x + c[1];
}

struct SMinimumCase
{
    // Also the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* m_pName;
    EFunctionType m_eType;
    LeastSquaresReference::Model m_pModel; // of the data, and of the fit when it is reached
    std::vector<double> m_vTruth;          // in the helper's coefficient order
    double m_fFirstX;
    double m_fLastX;
    // Must be above 1 and above the number of coefficients: the spacing divides by count − 1 and
    // the RMSE by count − coefficients.
    int m_nCount;
    // Standard deviation of the normal noise added to y; 0 leaves the points on the curve.
    double m_fNoise;
    std::vector<const char*> m_vTyped = {}; // typed into the manual rows before Automatic and Try Fit
    bool m_bReached = true;                 // false: no minimum to reach, so refused
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const SMinimumCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class MCCurveFitDlgMinimumTest : public GraphFixture,
                                 public testing::WithParamInterface<SMinimumCase>,
                                 protected CurveFitWindowScripts
{
protected:
    void SetUp() override
    {
        // A skip below leaves SetUp at once, but TearDown still runs, so the base fixture has to
        // be set up first.
        GraphFixture::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // These are statics that outlive a test; without the reset, one case's choice would carry
        // over into the next.
        GCurveFitDlg::knInitialSelection = 0;
        GCurveFitDlg::kfInitialPower = 2.0;
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 1; });
    }
    void TearDown() override
    {
        // Covers a run that ended early with its preview left over, and comes before the base
        // fixture is torn down.
        GPreviewGraphs::DestroyPreviewGraph();
        GAlertResponder::SetAlertHandler(nullptr);
        GraphFixture::TearDown();
    }

    // The fit the open window works on, found among the temporary objects; null when there is
    // none. The caller doesn't own it.
    GUIHelperDataCurveFit* Helper()
    {
        for (GStdObject* p : Brain()->GetTemporaryObjects()->GetChildPtrList())
            if (auto* pHelper = dynamic_cast<GUIHelperDataCurveFit*>(p))
                return pHelper;
        return nullptr;
    }
    // The fits on the graph itself, as opposed to the window's temporary one.
    std::vector<GUIHelperDataCurveFit*> Fits()
    {
        std::vector<GUIHelperDataCurveFit*> vFits;
        for (GStdObject* p : m_pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit))
            vFits.push_back(dynamic_cast<GUIHelperDataCurveFit*>(p));
        return vFits;
    }
};

// The coefficients and RMSE against the minimum: within 1e-4 and 0.1 % of it.
void ExpectTheMinimum(const std::vector<double>& vFitted, double fRMSE,
                      const LeastSquaresReference::Minimum& minimum, double fMinimumRMSE, const char* pWhen)
{
    SCOPED_TRACE(pWhen);
    // Guards the indexing below. A failure here leaves only this helper; the caller goes on.
    ASSERT_EQ(vFitted.size(), minimum.coefficients.size());
    // The tolerance is relative, so it suits 2e-12 (2e-16 allowed) as well as 550 (0.055 allowed).
    // A coefficient of exactly 0 would be allowed no difference at all.
    for (std::size_t n = 0; n < vFitted.size(); ++n)
        EXPECT_NEAR(vFitted[n], minimum.coefficients[n], 1e-4 * std::fabs(minimum.coefficients[n]))
            << "coefficient " << n;
    EXPECT_NEAR(fRMSE, fMinimumRMSE, 1e-3 * fMinimumRMSE);
}

TEST_P(MCCurveFitDlgMinimumTest, TryFitShowsTheLeastSquaresMinimumOrSaysItCouldNotFit)
{
    const SMinimumCase& c = GetParam();
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 generator(31);
    std::normal_distribution<double> normal(0.0, 1.0);
    const std::vector<LD> vTruth(c.m_vTruth.begin(), c.m_vTruth.end());
    std::vector<double> vX;
    std::vector<double> vY;
    double fLowY = INFINITY;
    double fHighY = -INFINITY;
    for (int i = 0; i < c.m_nCount; ++i)
    {
        // Dividing by count − 1 puts the last point on m_fLastX: 600 s over 121 points is one
        // every 5 s.
        vX.push_back(c.m_fFirstX + (c.m_fLastX - c.m_fFirstX) * i / (c.m_nCount - 1));
        vY.push_back(static_cast<double>(LeastSquaresReference::ValueAt(c.m_pModel, vX.back(), vTruth)) +
                     c.m_fNoise * normal(generator));
        fLowY = std::min(fLowY, vY.back());
        fHighY = std::max(fHighY, vY.back());
    }
    const LeastSquaresReference::Minimum minimum =
        LeastSquaresReference::ReferenceMinimum(c.m_pModel, vX, vY, c.m_vTruth);
    // A refused case compares nothing with the reference, so its run need not have reached a
    // minimum.
    ASSERT_TRUE(!c.m_bReached || minimum.reached) << "the reference run ended away from a minimum";
    // Divides by the degrees of freedom, not the number of points: 121 points less 3 coefficients
    // is 118.
    const double fMinimumRMSE =
        static_cast<double>(std::sqrt(minimum.ssr / static_cast<LD>(vX.size() - c.m_vTruth.size())));

    ShowTrace(vX, vY);
    // A twentieth of the span on each side: x from 380 to 750 is shown from 361.5 to 768.5.
    const double fMarginX = (c.m_fLastX - c.m_fFirstX) / 20;
    const double fMarginY = (fHighY - fLowY) / 20;
    SetRanges(c.m_fFirstX - fMarginX, c.m_fLastX + fMarginX, fLowY - fMarginY, fHighY + fMarginY);
    GCurveFitDlg::knInitialSelection = c.m_eType;
    std::vector<double> vShown;
    bool bRan = false;
    // Set up before DoCurveFit opens the window. The script captures locals by reference, which
    // works because they outlive that call.
    RunInTheWindow(
        [&](GtkWidget* pWindow)
        {
            // Set before the first assertion, since a failed ASSERT leaves only this lambda; the
            // check after the run is for a script that never started.
            bRan = true;
            ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
            // The typed width is 21 where the data has 20, so the fit still has to move away from
            // its start.
            if (!c.m_vTyped.empty())
            {
                GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mCurveFitManualRadio"), 300000);
                for (std::size_t r = 0; r < c.m_vTyped.size(); ++r)
                {
                    const std::string sField = "mCurveFitParameter" + std::to_string(r) + "Edit";
                    GtkTest::TypeInto(GTK_WINDOW(pWindow), ModalDriver::FindOutlet(pWindow, sField.c_str()),
                                      c.m_vTyped[r], 200000);
                }
                GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mCurveFitAutomaticRadio"), 300000);
            }
            GtkWidget* pOK = ModalDriver::FindOutlet(pWindow, "mOKButton");
            for (const char* pWhen : {"the first Try Fit", "Try Fit again"})
            {
                SCOPED_TRACE(pWhen);
                GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mCurveFitTryFitBt"), 300000);
                // The refusal is checked on both passes as well, hence continue and not return.
                if (!c.m_bReached)
                {
                    EXPECT_FALSE(gtk_widget_get_sensitive(pOK));
                    EXPECT_EQ(GtkTest::Wide(LabelIn(pWindow, "mCurveFitStatusTx")),
                              QBXResourceStrings::StringValueForKey(L"IDSX_CURVEFIT_ERROR_GENERIC"));
                    EXPECT_STREQ(LabelIn(pWindow, "mCurveFitRmseErrorValueTx").c_str(), "");
                    continue;
                }
                ASSERT_TRUE(gtk_widget_get_sensitive(pOK)) << LabelIn(pWindow, "mCurveFitStatusTx");
                // Looked up again on each pass, so no pointer is kept across a Try Fit.
                ASSERT_NE(Helper(), nullptr);
                const GFunctionModel* pModel =
                    GUIHelperDataCurveFit::GetFunctionModelPtrFromID(Helper()->m_nFitModelID);
                ASSERT_NE(pModel, nullptr);
                ExpectTheMinimum(pModel->m_vCoefficients, Helper()->m_fFitError, minimum, fMinimumRMSE,
                                 pWhen);
                // A copy, to compare after the window and its temporary fit are done with.
                vShown = pModel->m_vCoefficients;
            }
        },
        c.m_bReached ? "mOKButton" : "mCancelButton");
    // Runs the window with the script above and comes back once its end button has closed it.
    m_pGraph->DoCurveFit(true);
    ASSERT_TRUE(bRan);
    const std::vector<GUIHelperDataCurveFit*> vFits = Fits();
    if (!c.m_bReached)
    {
        EXPECT_TRUE(vFits.empty());
        return;
    }
    ASSERT_EQ(vFits.size(), 1u) << "OK put the fit on the graph";
    const GFunctionModel* pModel = GUIHelperDataCurveFit::GetFunctionModelPtrFromID(vFits[0]->m_nFitModelID);
    ASSERT_NE(pModel, nullptr);
    // Compared exactly: OK has to hand over the very numbers of the last Try Fit, neither fitted
    // again nor rounded through the fields' text.
    EXPECT_EQ(pModel->m_vCoefficients, vShown);
}

// 60·e^(−0.005·(t − 3600)) + 20 logged from t = 3600 s, as A·e^(−C·t) + B.
const double kLateA = 60 * std::exp(0.005 * 3600);

// The peaks have noise of 2e-14, 1 % of their height, and a point every 2 in x (370 over 185
// steps). The peak near zero is centred at 0.5, which leaves the relative tolerance something to
// work with.
INSTANTIATE_TEST_SUITE_P(
    Fits, MCCurveFitDlgMinimumTest,
    testing::Values(
        SMinimumCase{"CoolingCurveLoggedLate",
                     kFunctionTypeNaturalExponent,
                     Exponent,
                     {kLateA, 0.005, 20},
                     3600,
                     4200,
                     121,
                     0.3},
        SMinimumCase{
            "TinyPeakAt550", kFunctionTypeGaussian, Gaussian, {2e-12, 550, 20, 1e-13}, 380, 750, 186, 2e-14},
        SMinimumCase{"TinyPeakAtZero",
                     kFunctionTypeGaussian,
                     Gaussian,
                     {2e-12, 0.5, 20, 1e-13},
                     -185,
                     185,
                     186,
                     2e-14},
        SMinimumCase{"TinyPeakFromTypedStart",
                     kFunctionTypeGaussian,
                     Gaussian,
                     {2e-12, 550, 20, 1e-13},
                     380,
                     750,
                     186,
                     2e-14,
                     {"2E-12", "550", "21", "1E-13"}},
        // A·e^(−C·x) + B comes ever closer to a straight line as C goes to 0, never reaching it.
        SMinimumCase{
            "ExponentOfAStraightLine", kFunctionTypeNaturalExponent, Line, {2, 1}, 0, 10, 50, 0, {}, false}),
    [](const testing::TestParamInfo<SMinimumCase>& info) { return std::string(info.param.m_pName); });

} // namespace
