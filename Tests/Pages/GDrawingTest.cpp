/*
 * Checks the drawing helpers that turn page units into client or printer pixels and back, set up
 * the printer and client areas, fit and scale rectangles, and choose font sizes. The conversions
 * read static converters and offsets of GDrawing, so tests set these first and the fixture puts
 * the common ones back before each test. Initializing the printer or client rewrites several of
 * these statics together. Failed assertions end the process, so they are checked in child
 * processes by their exit code, which also keeps a deleted main window out of the other tests.
 */
#include "Pages/GDrawing.h"
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/TestRecorders.h"
#include "Pages/GFontSpec.h"
#include "Support/DrawingTest.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test 72 pixels to the unit and no page offset, so that one unit is 72 pixels on
// client and printer alike. gPrinterDPI is not among the values set here, so a test that depends
// on it sets it first.
class GDrawingTest : public DrawingTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the values below are the ones the test sees.
        DrawingTest::SetUp();
        GDrawing::gMonitorDPI = 72.0;
        GDrawing::gClientConverter = 72.0;
        GDrawing::gPrinterConverter = 72.0;
        GDrawing::gClientPageXOffset = 0;
        GDrawing::gClientPageYOffset = 0;
        GDrawing::gPrinterPageXOffset = 0;
        GDrawing::gPrinterPageYOffset = 0;
    }
};

// Rectangle and point have separate expectations because the same coordinate can land on different
// pixels in the two.
struct SToDeviceCase
{
    int nXOffset, nYOffset;
    GRealRect rect;
    GDeviceRect expectedRect;
    SRealPoint point;
    SDevicePoint expectedPoint;
};

class GDrawingToClient : public GDrawingTest, public ::testing::WithParamInterface<SToDeviceCase>
{
};

// The device forms with false must agree with the client forms. The single positions follow the
// rule for points, not that for rectangle edges; their flag is true for x and false for y.
TEST_P(GDrawingToClient, RectanglesAndPointsRoundWithTheirOwnRule)
{
    const SToDeviceCase& c = GetParam();
    GDrawing::gClientPageXOffset = c.nXOffset;
    GDrawing::gClientPageYOffset = c.nYOffset;
    EXPECT_EQ(GDrawing::ConvertRealPageRectToClient(c.rect), c.expectedRect);
    EXPECT_EQ(GDrawing::ConvertRealPagePointToClient(c.point), c.expectedPoint);
    EXPECT_EQ(GDrawing::ConvertRealPageRectToDevice(c.rect, false), c.expectedRect);
    EXPECT_EQ(GDrawing::ConvertRealPagePointToDevice(c.point, false), c.expectedPoint);
    EXPECT_EQ(GDrawing::ConvertRealPagePositionToClient(c.point.x, true), c.expectedPoint.x);
    EXPECT_EQ(GDrawing::ConvertRealPagePositionToClient(c.point.y, false), c.expectedPoint.y);
}

// With offsets of 100 and 50 the point (0.5, 0.25) becomes 36 + 100 = 136 and 18 + 50 = 68. Whole
// positive results do not tell the two rounding rules apart, so the last case uses a negative
// fraction.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDrawingToClient,
    ::testing::Values(SToDeviceCase{0, 0, {1, 1, 2, 1.5}, {72, 72, 144, 108}, {0.5, 0.25}, {36, 18}},
                      SToDeviceCase{100, 50, {1, 1, 2, 1.5}, {172, 122, 244, 158}, {0.5, 0.25}, {136, 68}},
                      // -1.7 pixels: an edge rounds (int)(-1.2) = -1 before the offset, a point
                      // (int)(98.8) = 98 after it.
                      SToDeviceCase{
                          100, 100, {-1.7 / 72, 0, 0, 0}, {99, 100, 100, 100}, {-1.7 / 72, 0}, {98, 100}}));

TEST_F(GDrawingTest, ClientPixelsConvertBackWithTheOffsets)
{
    EXPECT_EQ(GDrawing::ConvertClientRectToReal(GDeviceRect(72, 72, 144, 108)), GRealRect(1, 1, 2, 1.5));
    GDrawing::gClientPageXOffset = 100;
    GDrawing::gClientPageYOffset = 50;
    // The offset comes off before the division: (136 - 100) / 72 = 0.5 and (68 - 50) / 72 = 0.25.
    const SRealPoint back = GDrawing::ConvertClientPointToReal(SDevicePoint{136, 68});
    EXPECT_DOUBLE_EQ(back.x, 0.5);
    EXPECT_DOUBLE_EQ(back.y, 0.25);
    EXPECT_EQ(GDrawing::ConvertDevicePointToPage(SDevicePoint{136, 68}, false), back);
    EXPECT_EQ(GDrawing::ConvertClientRectToReal(GDeviceRect(172, 122, 244, 158)), GRealRect(1, 1, 2, 1.5));
    EXPECT_DOUBLE_EQ(GDrawing::ConvertClientPositionToReal(136, true), 0.5);
    EXPECT_DOUBLE_EQ(GDrawing::ConvertClientPositionToReal(68, false), 0.25);
    // Dimensions take no offset, and one factor serves both axes.
    EXPECT_DOUBLE_EQ(GDrawing::ConvertClientDimensionToReal(36, true), 0.5);
    EXPECT_DOUBLE_EQ(GDrawing::ConvertDimensionToReal(36, false, false), 0.5);
    EXPECT_EQ(GDrawing::ConvertRealPageDimensionToClient(0.5, true), 36);
    EXPECT_EQ(GDrawing::ConvertRealPageDimension(0.5, false, false), 36);
}

// Only the horizontal offset is set, so x and y differ: one unit is 300 + 10 = 310 across but 300
// down. In the device forms the last flag picks the printer.
TEST_F(GDrawingTest, PrinterFormsUseThePrinterConverterAndOffsets)
{
    GDrawing::gPrinterConverter = 300.0;
    GDrawing::gPrinterPageXOffset = 10;
    EXPECT_EQ(GDrawing::ConvertRealPageRectToPrinter(GRealRect(1, 1, 2, 2)), GDeviceRect(310, 300, 610, 600));
    EXPECT_EQ(GDrawing::ConvertRealPageRectToDevice(GRealRect(1, 1, 2, 2), true),
              GDeviceRect(310, 300, 610, 600));
    EXPECT_EQ(GDrawing::ConvertRealPagePointToDevice(SRealPoint{1, 1}, true), (SDevicePoint{310, 300}));
    // A dimension is a length and takes no offset, so it is 300 where the position below is 310.
    EXPECT_EQ(GDrawing::ConvertRealPageDimensionToDevice(1.0, true, true), 300);
    EXPECT_EQ(GDrawing::ConvertRealPagePosition(1.0, true, true), 310);
    EXPECT_EQ(GDrawing::ConvertRealPagePositionToDevice(1.0, false, true), 300);
    EXPECT_EQ(GDrawing::ConvertDeviceRectToReal(GDeviceRect(310, 300, 610, 600), true),
              GRealRect(1, 1, 2, 2));
    EXPECT_DOUBLE_EQ(GDrawing::ConvertPrinterPositionToReal(310, true), 1.0);
    EXPECT_DOUBLE_EQ(GDrawing::ConvertDimensionToReal(300, true, true), 1.0);
}

// The printable area is 720 / 72 = 10 by 540 / 72 = 7.5 units, and the paper reaches 36 pixels,
// half a unit, beyond it on every side. The margins are the gaps between the two rectangles.
TEST_F(GDrawingTest, PrinterDefaultsGiveHalfUnitMarginsOfThirtySixPixels)
{
    GDrawing::SetPrinterDefaults();
    EXPECT_EQ(GDrawing::gPixelPrinterRect, GDeviceRect(0, 0, 720, 540));
    EXPECT_EQ(GDrawing::gPixelPaperRect, GDeviceRect(-36, -36, 756, 576));
    EXPECT_EQ(GDrawing::gRealPrinterRect, GRealRect(0, 0, 10.0, 7.5));
    EXPECT_EQ(GDrawing::gRealPaperRect, GRealRect(-0.5, -0.5, 10.5, 8.0));
    for (ESide eSide : {kSideLeft, kSideTop, kSideRight, kSideBottom})
        EXPECT_EQ(GDrawing::GetPixelMargin(eSide), 36) << eSide;
    // A value outside the four sides gives a margin of 0.
    EXPECT_EQ(GDrawing::GetPixelMargin(ESide(4)), 0);
    EXPECT_EQ(GDrawing::GetRealMargins(), (std::array<double, 4>{0.5, 0.5, 0.5, 0.5}));
}

TEST_F(GDrawingTest, InitializingThePrinterTakesTheFixedLetterSheet)
{
    int nNotPrintInfo = 0;
    // Set to another value first, so that the 72 below shows that the initialization overwrites
    // it.
    GDrawing::gPrinterDPI = 300.0;
    GDrawing::InitializePrinter(&nNotPrintInfo);
    EXPECT_EQ(GDrawing::gPixelPaperRect, GDeviceRect(0, 0, 612, 792));
    EXPECT_EQ(GDrawing::gPixelPrinterRect, GDeviceRect(0, 0, 540, 720));
    EXPECT_EQ(GDrawing::gRealPaperRect, GRealRect(0, 0, 8, 11));
    EXPECT_EQ(GDrawing::gPrinterDPI, 72.0);
    EXPECT_EQ(GDrawing::gMonitorDPI, 72.0);
    EXPECT_EQ(GDrawing::gPrinterConverter, 72.0);
    // The conversion replaces the platform's 7 x 10 with the printable area in units.
    EXPECT_EQ(GDrawing::gRealPrinterRect, GRealRect(0, 0, 7.5, 10));
    // These margins follow the pixel rectangles: (612 - 540) / 72 = 1 on the right and (792 - 720)
    // / 72 = 1 at the bottom. The real rectangles would give 8 - 7.5 = 0.5 on the right. Left and
    // top are 0 because both pixel rectangles start at the origin.
    EXPECT_EQ(GDrawing::GetRealMargins(), (std::array<double, 4>{0.0, 0.0, 1.0, 1.0}));
}

TEST_F(GDrawingTest, ThicknessCountsScreenPixelsAndScalesForThePrinter)
{
    GDrawing::gPrinterDPI = 300.0;
    // Changing the resolution alone does not reach the converter; this call carries it over before
    // the thickness is converted.
    GDrawing::UpdatePrinterConversion();
    // One screen pixel is 300 / 72 = 4.17 printer pixels, truncated to 4. A hairline stays 0 on
    // both devices and is never scaled up.
    EXPECT_EQ(GDrawing::ConvertEThicknessToPixels(EThickness(1), true), 4);
    EXPECT_EQ(GDrawing::ConvertEThicknessToPixels(EThickness(1), false), 1);
    EXPECT_EQ(GDrawing::ConvertEThicknessToPixels(EThickness(3), false), 3);
    EXPECT_EQ(GDrawing::ConvertEThicknessToPixels(kThicknessHairline, true), 0);
    EXPECT_EQ(GDrawing::ConvertEThicknessToPixels(kThicknessHairline, false), 0);
    EXPECT_DOUBLE_EQ(GDrawing::GetPrinterPixelSize(), 1.0 / 300.0);
    EXPECT_DOUBLE_EQ(GDrawing::GetMonitorPixelSize(), 1.0 / 72.0);
}

struct SFitCase
{
    GDeviceRect rect, frame, expected;
};

class GDrawingFit : public ::testing::TestWithParam<SFitCase>
{
};

// The smaller of the two ratios decides: 100 x 50 in a frame of 300 x 100 could grow by 3 across
// but only by 2 down, so it becomes 200 x 100. The result starts at the frame's top left corner
// wherever the rectangle was before, and reversed input comes out normalised.
TEST_P(GDrawingFit, LargestRectangleOfTheSameProportionsAtTheFrameCorner)
{
    // A copy, because ScaleToFitFrame changes the rectangle it is given.
    GDeviceRect rect = GetParam().rect;
    GDrawing::ScaleToFitFrame(rect, GetParam().frame);
    EXPECT_EQ(rect, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GDrawingFit,
                         ::testing::Values(SFitCase{{0, 0, 100, 50}, {10, 10, 310, 110}, {10, 10, 210, 110}},
                                           SFitCase{{0, 0, 100, 50}, {0, 0, 200, 300}, {0, 0, 200, 100}},
                                           SFitCase{{5, 5, 105, 55}, {0, 0, 40, 20}, {0, 0, 40, 20}},
                                           SFitCase{{100, 50, 0, 0}, {310, 110, 10, 10}, {10, 10, 210, 110}},
                                           // Nothing happens for an empty frame or a rectangle without width.
                                           SFitCase{{0, 0, 100, 50}, {0, 0, 0, 300}, {0, 0, 100, 50}},
                                           SFitCase{{3, 0, 3, 50}, {0, 0, 10, 10}, {3, 0, 3, 50}}));

TEST(GDrawing, ScaleByProportionTruncatesAndKeepsTheAnchor)
{
    GDeviceRect r(0, 0, 15, 9);
    GDrawing::ScaleByProportion(r, 1.5, kAnchorTopLeft); // 22.5 x 13.5 truncated
    EXPECT_EQ(r, GDeviceRect(0, 0, 22, 13));
    GDeviceRect centred(0, 0, 100, 100);
    // Halving 100 takes away 50, shared as 25 at each edge, so the centre stays at (50, 50).
    GDrawing::ScaleByProportion(centred, 0.5, kAnchorCenter);
    EXPECT_EQ(centred, GDeviceRect(25, 25, 75, 75));
    EXPECT_EQ(GDrawing::GetFooterHeightInPixels(GDeviceRect(0, 0, 700, 1000)), 25);
}

// One input size with the results of the three scaling functions under a given pair of
// preferences. The input may be fractional but the results are whole sizes.
struct SLargeTextCase
{
    bool bLargeText, bLargeToolbars;
    double fSize;
    int nLarge, nStandard, nLargeOrIcons;
};

class GDrawingLargeText : public GDrawingTest, public ::testing::WithParamInterface<SLargeTextCase>
{
};

// With large text on, 10 gives 12.5, cut to 12, while the standard size divides by 1.25: 12 gives
// 9.6, cut to 9. With it off nothing is scaled, but 12.7 is still cut to 12. Large toolbars alone
// affect only the third function.
TEST_P(GDrawingLargeText, SizesScaleByOneAndAQuarterAndTruncate)
{
    const SLargeTextCase& c = GetParam();
    Prefs()->m_bLargeText = c.bLargeText;
    Prefs()->m_bLargeToolbars = c.bLargeToolbars;
    EXPECT_EQ(GDrawing::ScaleFontSizeForLargeText(c.fSize), c.nLarge);
    EXPECT_EQ(GDrawing::ScaleFontSizeForStandardText(c.fSize), c.nStandard);
    EXPECT_EQ(GDrawing::ScaleFontSizeForLargeTextOrLargeIcons(c.fSize), c.nLargeOrIcons);
    // EXPECT does not stop the test, so the preferences are switched off again even after a
    // mismatch.
    Prefs()->m_bLargeText = false;
    Prefs()->m_bLargeToolbars = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, GDrawingLargeText,
                         ::testing::Values(SLargeTextCase{true, false, 10, 12, 8, 12},
                                           SLargeTextCase{true, false, 12, 15, 9, 15},
                                           SLargeTextCase{false, false, 10, 10, 10, 10},
                                           SLargeTextCase{false, false, 12.7, 12, 12, 12},
                                           SLargeTextCase{false, true, 10, 10, 10, 12}));

// These two keep the fraction, 12.5, where the scaling functions above cut it off. The smallest
// helper size doubles for large text, from 8 to 16, and does not follow the factor of 1.25.
TEST_F(GDrawingTest, LargeAndStandardSizesAreUnscaledProducts)
{
    EXPECT_DOUBLE_EQ(GDrawing::GetLargeFontSizeFromStandardSize(10), 12.5);
    EXPECT_DOUBLE_EQ(GDrawing::GetStandardFontSizeFromLargeSize(12.5), 10);
    EXPECT_EQ(GDrawing::GetMinHelperFontSize(), 8);
    EXPECT_EQ(GDrawing::GetMinHelperFontSizeForLargeText(), 16);
}

TEST_F(GDrawingTest, DefaultFontsAreTwelvePointDejaVuSans)
{
    const GFontSpec plain = GDrawing::GetDefaultFontSpec(false);
    EXPECT_EQ(plain.m_nFontSize, 12);
    EXPECT_EQ(plain.m_nJustification, 0); // "left" in the strings
    EXPECT_EQ(plain.m_nVerticalJustification, 0);
    EXPECT_EQ(plain.m_nFontFamily, 3);
    EXPECT_EQ(plain.m_sFontName, L"DejaVu Sans");
    EXPECT_EQ(plain.m_Color, SColor());
    EXPECT_FALSE(plain.m_Styles.m_bBold || plain.m_Styles.m_bItalic || plain.m_Styles.m_bUnderline);
    EXPECT_EQ(plain.m_fRotation, 0.0);
    // The flag changes the font family, from 3 to 1.
    EXPECT_EQ(GDrawing::GetDefaultFontSpec(true).m_nFontFamily, 1);
    const GFontSpec control = GDrawing::GetDefaultControlFontSpec(true);
    EXPECT_EQ(control.m_nFontSize, 8);
    EXPECT_EQ(control.m_nFontFamily, 1);
    // The monitor scaler is 1, so a size passes through unchanged.
    EXPECT_EQ(GDrawing::GetFontScalerForMonitor(), 1.0);
    EXPECT_EQ(GDrawing::ScaleFontSizeForMonitor(13), 13);
}

TEST_F(GDrawingTest, ClientSetUpReadsThePageAreaAndTheHeadlessWindowsScreenWithoutADisplay)
{
    MainWindow()->m_PageHolderBounds = GRealRect(0, 0, 816.5, 616);
    MainWindow()->m_MonitorFrame = GDeviceRect(0, 0, 1440, 900);
    MainWindow()->m_VisibleScreenFrame = GDeviceRect(0, 25, 1440, 825);
    // The resolution, the offset and the monitor rectangle start from values that differ from the
    // expected results or defaults, so the checks show what InitializeClient writes.
    GDrawing::gMonitorDPI = 96.0;
    GDrawing::gClientPageXOffset = 7;
    GDrawing::gPixelMonitorRect = GDeviceRect(1, 2, 3, 4);
    GDrawing::InitializeClient();
    EXPECT_EQ(GDrawing::gPixelMonitorRect, GDeviceRect(0, 0, 1440, 900)) << "no display: the window's own";
    // The page holder less 8 points on every side, truncated.
    EXPECT_EQ(GDrawing::gPixelMaxClientRect, GDeviceRect(0, 0, 800, 600));
    EXPECT_EQ(GDrawing::gPixelScreenRect, GDeviceRect(0, 0, 800, 600));
    // The real size is 640 x 440 over 72, not the 800 x 600 pixels above divided by the 96 of the
    // monitor.
    EXPECT_EQ(GDrawing::gRealMaxClientRect, GRealRect(0, 0, 640.0 / 72, 440.0 / 72));
    EXPECT_EQ(GDrawing::gClientConverter, 96.0);
    EXPECT_EQ(GDrawing::gClientPageXOffset, 0);
    // This is the visible frame, which starts 25 pixels down, and not the whole monitor.
    EXPECT_EQ(GDrawing::OSGetPixelScreenRect(), GDeviceRect(0, 25, 1440, 825));

    // A headless window without a screen.
    MainWindow()->m_MonitorFrame = GDeviceRect();
    // A second set-up must replace the earlier monitor rectangle with an empty one. The page area
    // stays 800 x 600 because it comes from the page holder and not from the screen.
    GDrawing::InitializeClient();
    EXPECT_EQ(GDrawing::gPixelMonitorRect, GDeviceRect()) << "no main screen";
    EXPECT_EQ(GDrawing::gPixelMaxClientRect, GDeviceRect(0, 0, 800, 600));
    // The window's visible frame still holds its earlier value, yet the answer is empty because
    // the monitor frame is.
    EXPECT_EQ(GDrawing::OSGetPixelScreenRect(), GDeviceRect());
}

TEST_F(GDrawingTest, ClientSetUpWithoutAPageHolderOrMainWindowIsAFailedAssertion)
{
    MainWindow()->m_bHasPageHolder = false;
    EXPECT_EXIT(GDrawing::OSInitializeClient(), ::testing::ExitedWithCode(1), "");
    // The main window is deleted only in the child process, so this test's own window survives. If
    // the assertion did not fire, the block would end with code 0 and the test would fail.
    EXPECT_EXIT(
        {
            delete Brain()->m_pMainWindow;
            Brain()->m_pMainWindow = nullptr;
            GDrawing::OSInitializeClient();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(GDrawingTest, ScaleFactorIsTheMainWindowsAndOneWithoutIt)
{
    MainWindow()->m_fScaleFactor = 2.0;
    EXPECT_EQ(GDrawing::GetMainWindowScaleFactor(), 2.0);
    // The exit codes tell the outcomes apart: 2 means the scale factor was not 1, 0 that the
    // client conversion went through without a window, and 1 the expected failed assertion.
    EXPECT_EXIT(
        {
            delete Brain()->m_pMainWindow;
            Brain()->m_pMainWindow = nullptr;
            if (GDrawing::GetMainWindowScaleFactor() != 1.0)
                std::exit(2);
            GDrawing::UpdateClientConversion();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "")
        << "without the main window the scale factor is 1 and the client conversion a failed assertion";
}

TEST_F(GDrawingTest, DefaultFontNameIsTracedOnceARun)
{
    // A fresh process, so that this is the run's first question for the default font.
    const std::string sStyle = GTEST_FLAG_GET(death_test_style);
    // The threadsafe style starts the test program anew for the child. A plain fork would inherit
    // a default font already asked for, and its trace lines would be missing from the recorder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The recorder is in place before the first question. Three uses follow, two direct calls and
    // one through a default GFontSpec, and each trace line must still appear exactly once.
    EXPECT_EXIT(
        {
            StSystemLogRecorder log;
            const bool bNames = GDrawing::OSDefaultFontName(false) == L"DejaVu Sans" &&
                                GDrawing::OSDefaultFontName(true) == L"DejaVu Sans" &&
                                GFontSpec().m_sFontName == L"DejaVu Sans";
            const bool bOnce =
                log.Count("***** OSDefaultFontName -> DejaVu Sans *****") == 1 &&
                log.Count("[[[NSFont systemFontOfSize:12.0] fontName] cppString] DejaVuSans") == 1 &&
                log.Count("[[[NSFont systemFontOfSize:12.0] displayName] cppString] DejaVu Sans") == 1;
            std::exit(bNames && bOnce ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The style is a global flag of the test run, so it is put back for the death tests that
    // follow.
    GTEST_FLAG_SET(death_test_style, sStyle.c_str());
}

// A pixel's size is one over the resolution, so zero must be caught before the division. The value
// is set in the parent process and the child inherits it.
TEST_F(GDrawingTest, ZeroResolutionsAreFailedAssertions)
{
    GDrawing::gMonitorDPI = 0.0;
    EXPECT_EXIT(GDrawing::GetMonitorPixelSize(), ::testing::ExitedWithCode(1), "");
    GDrawing::gPrinterDPI = 0.0;
    EXPECT_EXIT(GDrawing::GetPrinterPixelSize(), ::testing::ExitedWithCode(1), "");
}
} // namespace
