// The table's bands in the program's window under a light and a dark theme: each band takes the theme's
// window background, and every text drawn on it, as the screen shows it, stands at least 3 : 1 apart from
// it.
#include "GGtkMainWindowTest.h"
#include "Pages/GXDrawing.h"
#include "Pages/Types/GXColor.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct SThemeCase
{
    // Names the case in failure output and also becomes the last part of the test's name, so it
    // must be unique and made of letters and digits.
    const char* m_pName;
    bool m_bDark;
    // The expected background as 0xRRGGBB. It is compared for equality with a screen pixel, so the
    // bits above the red component must be zero.
    uint32_t m_nBand;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's own
// namespace.
void PrintTo(const SThemeCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

SColor ColorOfPixel(uint32_t nPixel)
{
    // Multiplying by 257 spreads 8 bits over the full 16-bit range: 0xFF becomes 65535 and 0xF6
    // (246) becomes 63222. The mask drops the higher components that the shifts leave in place.
    const auto Component = [](uint32_t n) { return static_cast<uint16_t>((n & 0xFF) * 257); };
    return SColor(Component(nPixel >> 16), Component(nPixel >> 8), Component(nPixel), 0xFFFF, EColor(0));
}

// The theme is the process's own, so the cases keep a process each (Tests/SerialTests.cmake).
class GGtkTableThemeTest : public GGtkMainWindowTest, public testing::WithParamInterface<SThemeCase>
{
protected:
    void SetUp() override
    {
        // The theme is set before the base SetUp, so whatever that builds starts under it. Without
        // a display there is no default settings object to set, hence the condition.
        if (GtkTest::OpenDisplay())
            g_object_set(gtk_settings_get_default(), "gtk-theme-name", "Adwaita",
                         "gtk-application-prefer-dark-theme", GetParam().m_bDark ? TRUE : FALSE, nullptr);
        GGtkMainWindowTest::SetUp();
    }
    void TearDown() override
    {
        GGtkMainWindowTest::TearDown();
        if (GtkTest::OpenDisplay())
            g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", FALSE, nullptr);
    }

    // What the screen shows in a rectangle of the page (inches), kept clear of its edges' lines.
    struct SRegion
    {
        std::string m_sWhat;
        // Stays 0, like the two counts of text below, when the rectangle is too small to hold any
        // pixel.
        uint32_t m_nBackground = 0;
        double m_fContrast = 0;
        // Counts every pixel that differs from the background, smoothed glyph edges included.
        int m_nTextPixels = 0;
    };
    // Reads the pixels in two passes: the first finds the background by counting, the second
    // measures the other pixels against it. The text's colour therefore need not be known
    // beforehand.
    SRegion Region(const GtkTest::SWidgetShot& shot, const std::string& sWhat, const GRealRect& r) const
    {
        const SRealPoint from = WidgetPoint(r.left, r.top);
        const SRealPoint to = WidgetPoint(r.right, r.bottom);
        std::map<uint32_t, int> counts;
        std::vector<uint32_t> vPixels;
        // Rounds inwards and then leaves out 3 more pixels on each side. With from.x = 10.2 and
        // to.x = 50.7, x runs from 14 to 46.
        for (int y = static_cast<int>(std::ceil(from.y)) + 3; y < static_cast<int>(to.y) - 3; ++y)
            for (int x = static_cast<int>(std::ceil(from.x)) + 3; x < static_cast<int>(to.x) - 3; ++x)
            {
                vPixels.push_back(shot.At(x, y));
                ++counts[vPixels.back()];
            }
        SRegion region{sWhat};
        // On an empty map max_element would return end(), which must not be dereferenced. The
        // zeros returned here fail the test's check for text.
        if (counts.empty())
            return region;
        // The band is what most of the rectangle shows; the text's colour is the pixel furthest from it.
        region.m_nBackground =
            std::max_element(counts.begin(), counts.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first;
        const SColor band = ColorOfPixel(region.m_nBackground);
        for (const uint32_t nPixel : vPixels)
            if (nPixel != region.m_nBackground)
            {
                ++region.m_nTextPixels;
                // Smoothed edges blend text and band and so have less contrast than the glyph's
                // core. The maximum keeps them from lowering the result.
                region.m_fContrast =
                    std::max(region.m_fContrast, GXColor::ContrastRatio(ColorOfPixel(nPixel), band));
            }
        return region;
    }
};

TEST_P(GGtkTableThemeTest, EveryHeaderAndRowNumberStandsAtLeastThreeToOneFromItsThemedBand)
{
    GUITable* pTable = Table();
    ASSERT_NE(pTable, nullptr);
    const std::vector<uint64_t> vColumns = pTable->GetColumnIDVector();
    ASSERT_EQ(vColumns.size(), 2u);
    ASSERT_TRUE(TableShows(vColumns[0], 0));
    // One shot serves all regions, so they are judged on the same frame.
    const GtkTest::SWidgetShot shot = Shoot();
    const GXPageElement::AreaMap areas = pTable->GetElementAreaMap();
    const GRealRect sets = areas.at(L"GXE_TableDataSetNames").m_Rect;
    const GRealRect names = areas.at(L"GXE_TableColumnNames").m_Rect;
    const GRealRect rows = areas.at(L"GXE_TableRowNumbers").m_Rect;
    // The column names' area holds two lines, the name above the units. Half its height also
    // serves as the height of a row below: if it is 0.5, row number 2 lies from 0.25 to 0.5 under
    // the top of the row numbers.
    const double h = names.Height() / 2;

    std::vector<SRegion> vRegions = {Region(shot, "the data set's name", sets)};
    // The map gives one area for all column names, so each column's left edge is found by adding
    // up the widths before it.
    double x = names.left;
    for (std::size_t n = 0; n < vColumns.size(); ++n)
    {
        const uint64_t nID = vColumns[n];
        const double w = pTable->GetColumnWidth(nID);
        const std::string sColumn = "column " + std::to_string(n + 1);
        vRegions.push_back(Region(shot, sColumn + "'s name", GRealRect(x, names.top, x + w, names.top + h)));
        auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
        ASSERT_NE(pColumn, nullptr);
        // A column without units draws nothing on its second line, and the check for text would
        // fail there.
        if (!pColumn->GetUnitsWithParen().empty())
            vRegions.push_back(
                Region(shot, sColumn + "'s units", GRealRect(x, names.top + h, x + w, names.bottom)));
        x += w;
    }
    for (int n = 0; n < 3; ++n)
        vRegions.push_back(Region(shot, "row number " + std::to_string(n + 1),
                                  GRealRect(rows.left, rows.top + n * h, rows.right, rows.top + (n + 1) * h)));

    for (const SRegion& region : vRegions)
    {
        // The checks below don't stop the loop, so the trace tells which region a failure belongs
        // to.
        SCOPED_TRACE(region.m_sWhat);
        EXPECT_EQ(region.m_nBackground, GetParam().m_nBand) << std::hex << region.m_nBackground;
        // Tells an empty region from a faint one: with no text the contrast stays 0 and would look
        // like a poor colour.
        EXPECT_GT(region.m_nTextPixels, 5) << "no text drawn";
        EXPECT_GE(region.m_fContrast, GXDrawing::kMinTextContrast);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, GGtkTableThemeTest,
                         testing::Values(SThemeCase{"Light", false, 0xF6F5F4},
                                         SThemeCase{"Dark", true, 0x353535}),
                         [](const testing::TestParamInfo<SThemeCase>& info) { return info.param.m_pName; });
} // namespace
