// A column's point style chosen by its name in the column options window of the running program: the
// name, its icon in the pop-up, the style the column keeps and the document file stores, the marker the
// page's graph draws on screen and the column's image in the data browser all show one shape, also once
// the document has been saved to disk and opened again.
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "FileFormat/GFileRef.h"
#include "GGtkMainWindowTest.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Data/MCDataBrowserItem.h"
#include "Platform/Views/GGtkControl.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Support/ElementContent.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
enum class EShape
{
    kNothing,
    kCircle,
    kSquare,
    kTriangleUp,
    kDiamond,
    kVerticalBar,
    kHorizontalBar,
    kTriangleDown,
    kPlus,
    kUnknown,
};

const char* Named(EShape eShape)
{
    static const char* const kNames[] = {"nothing", "circle",       "square",         "triangle up",
                                         "diamond", "vertical bar", "horizontal bar", "triangle down",
                                         "plus",    "unknown"};
    return kNames[static_cast<int>(eShape)];
}

// What a marker looks like: its shape, and whether its inside is painted or shows through.
struct SLook
{
    EShape m_eShape = EShape::kNothing;
    bool m_bFilled = false;
    bool operator==(const SLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SLook& look)
{
    if (look.m_eShape == EShape::kNothing)
        return out << "nothing";
    return out << (look.m_bFilled ? "filled " : "outlined ") << Named(look.m_eShape);
}

// The shape of the inked pixels of a picture, told from the figure they enclose: outside what is reached
// from the picture's edge without crossing ink. The figure is laid on each ideal shape stretched over its
// bounds; the one they cover most alike wins. Bars are told by their proportions.
SLook LookOf(int nWidth, int nHeight, const std::function<bool(int, int)>& inked)
{
    int x0 = nWidth, y0 = nHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if (inked(x, y))
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // A point without a marker shows as a cross of a pixel each way.
    if (x1 - x0 < 3 && y1 - y0 < 3)
        return SLook{};
    // Outside: flooded from a frame one pixel around the bounds.
    const int w = x1 - x0 + 3;
    const int h = y1 - y0 + 3;
    std::vector<char> vOutside(static_cast<std::size_t>(w * h), 0);
    const auto Ink = [&](int i, int j)
    {
        const int x = x0 - 1 + i;
        const int y = y0 - 1 + j;
        return x >= 0 && y >= 0 && x < nWidth && y < nHeight && inked(x, y);
    };
    std::vector<std::pair<int, int>> vTodo{{0, 0}};
    vOutside[0] = 1;
    while (!vTodo.empty())
    {
        const auto [i, j] = vTodo.back();
        vTodo.pop_back();
        for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        {
            const int a = i + di;
            const int b = j + dj;
            if (a < 0 || b < 0 || a >= w || b >= h || vOutside[static_cast<std::size_t>(b * w + a)] != 0 ||
                Ink(a, b))
                continue;
            vOutside[static_cast<std::size_t>(b * w + a)] = 1;
            vTodo.emplace_back(a, b);
        }
    }
    const auto Inside = [&](int i, int j) { return vOutside[static_cast<std::size_t>(j * w + i)] == 0; };
    SLook look;
    look.m_bFilled = true;
    for (int j = 1; j < h - 1; ++j)
        for (int i = 1; i < w - 1; ++i)
            if (Inside(i, j) && !Ink(i, j))
                look.m_bFilled = false;
    const double fWidth = x1 - x0 + 1;
    const double fHeight = y1 - y0 + 1;
    if (fWidth < 0.75 * fHeight)
        look.m_eShape = EShape::kVerticalBar;
    else if (fHeight < 0.75 * fWidth)
        look.m_eShape = EShape::kHorizontalBar;
    if (look.m_eShape != EShape::kNothing)
        return look;
    const struct
    {
        EShape m_eShape;
        std::function<bool(double, double)> m_Covers;
    } ideals[] = {
        {EShape::kCircle, [](double u, double v) { return u * u + v * v <= 0.25; }},
        {EShape::kSquare, [](double, double) { return true; }},
        {EShape::kTriangleUp, [](double u, double v) { return std::fabs(u) <= (v + 0.5) / 2; }},
        {EShape::kTriangleDown, [](double u, double v) { return std::fabs(u) <= (0.5 - v) / 2; }},
        {EShape::kDiamond, [](double u, double v) { return std::fabs(u) + std::fabs(v) <= 0.5; }},
        {EShape::kPlus, [](double u, double v) { return std::fabs(u) <= 0.15 || std::fabs(v) <= 0.15; }},
    };
    double fBest = 0;
    look.m_eShape = EShape::kUnknown;
    for (const auto& ideal : ideals)
    {
        int nBoth = 0;
        int nEither = 0;
        for (int j = 1; j < h - 1; ++j)
            for (int i = 1; i < w - 1; ++i)
            {
                const bool bIdeal = ideal.m_Covers((i - 0.5) / fWidth - 0.5, (j - 0.5) / fHeight - 0.5);
                nBoth += bIdeal && Inside(i, j) ? 1 : 0;
                nEither += bIdeal || Inside(i, j) ? 1 : 0;
            }
        const double fAlike = nEither > 0 ? double(nBoth) / nEither : 0;
        if (fAlike > fBest)
        {
            fBest = fAlike;
            look.m_eShape = ideal.m_eShape;
        }
    }
    // Small circles differ from squares only at their corners.
    if (look.m_eShape == EShape::kCircle || look.m_eShape == EShape::kSquare)
        look.m_eShape = Inside(1, 1) && Inside(w - 2, 1) && Inside(1, h - 2) && Inside(w - 2, h - 2)
                            ? EShape::kSquare
                            : EShape::kCircle;
    return look;
}

// A pop-up's image: ink where it is mostly opaque.
SLook LookOf(GdkPixbuf* pImage)
{
    if (pImage == nullptr)
        return SLook{};
    const int nChannels = gdk_pixbuf_get_n_channels(pImage);
    const int nStride = gdk_pixbuf_get_rowstride(pImage);
    const guchar* pPixels = gdk_pixbuf_get_pixels(pImage);
    return LookOf(gdk_pixbuf_get_width(pImage), gdk_pixbuf_get_height(pImage),
                  [&](int x, int y)
                  { return nChannels == 4 && pPixels[y * nStride + x * nChannels + 3] >= 0x80; });
}

// What the style pop-up of the options page lists: each item's title and the look of its image, and the
// title of the item that is chosen.
struct SListed
{
    std::vector<std::string> m_vTitles;
    std::vector<SLook> m_vLooks;
    std::string m_sChosen;
};

SListed Listed(GtkComboBox* pPopup)
{
    SListed listed;
    GtkTreeModel* pModel = gtk_combo_box_get_model(pPopup);
    GtkTreeIter iter;
    for (gboolean bMore = gtk_tree_model_get_iter_first(pModel, &iter); bMore;
         bMore = gtk_tree_model_iter_next(pModel, &iter))
    {
        gchar* pTitle = nullptr;
        GdkPixbuf* pImage = nullptr;
        gtk_tree_model_get(pModel, &iter, GGtkControl::kPopUpTitle, &pTitle, GGtkControl::kPopUpImage,
                           &pImage, -1);
        listed.m_vTitles.emplace_back(pTitle != nullptr ? pTitle : "");
        listed.m_vLooks.push_back(LookOf(pImage));
        g_free(pTitle);
        if (pImage != nullptr)
            g_object_unref(pImage);
    }
    const int nChosen = gtk_combo_box_get_active(pPopup);
    if (nChosen >= 0 && nChosen < static_cast<int>(listed.m_vTitles.size()))
        listed.m_sChosen = listed.m_vTitles[static_cast<std::size_t>(nChosen)];
    return listed;
}

struct SStyleCase
{
    int32_t m_nStyle;
    const char* m_pName;
    SLook m_Look;
};

std::ostream& operator<<(std::ostream& out, const SStyleCase& c)
{
    return out << c.m_nStyle << " " << c.m_pName;
}

// The program's start-up puts a graph of its data set's two columns on the first page; the second column
// gets one point in the middle of the graph, in a colour nothing else on the graph has.
class ColumnPointStyleTest : public GGtkMainWindowTest, public testing::WithParamInterface<SStyleCase>
{
protected:
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GUIGraph2D* pGraph = Graph();
        ASSERT_NE(pGraph, nullptr);
        GColumn* pX = ColumnOf(pGraph->GetBaseColumnID());
        GColumn* pY = Trace();
        ASSERT_NE(pX, nullptr);
        ASSERT_NE(pY, nullptr);
        pX->AddValueCell(5);
        pY->AddValueCell(5);
        pY->m_Color = MarkerColor();
        pY->m_nDisplayPPInterval = 1;
        pY->m_bDisplayPPIntervalAuto = false;
        pGraph->SetBaseMin(0, true);
        pGraph->SetBaseMax(10, true);
        pGraph->SetTraceMin(0, true, true);
        pGraph->SetTraceMax(10, true, true);
        ASSERT_TRUE(pGraph->m_bShowPointProtectors);
    }

    static GColumn* ColumnOf(uint64_t nID)
    {
        return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }
    // The graph's one trace.
    GColumn* Trace() const
    {
        const GUIGraph2D* pGraph = Graph();
        if (pGraph == nullptr || pGraph->GetTraceIDPairs().size() != 1)
            return nullptr;
        return ColumnOf(pGraph->GetTraceIDPairs()[0].m_nNewID);
    }

    // Column Options for the trace, as its Data menu entry asks for it. In the window the script runs; the
    // window closes with OK when it answers true, else with Cancel.
    void EditTrace(const std::function<bool(GtkWidget*)>& script) const
    {
        bool bShown = false;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pWindow = ModalDriver::ModalWindow();
                bShown = pWindow != nullptr;
                if (!bShown)
                    return;
                const bool bOK = script(pWindow);
                gtk_button_clicked(
                    GTK_BUTTON(ModalDriver::FindOutlet(pWindow, bOK ? "mOKButton" : "mCancelButton")));
            });
        std::vector<uint64_t> vColumns{Trace()->GetID()};
        GMessenger::AppMessage(GMsg::kEditColumns, &vColumns);
        EXPECT_TRUE(bShown);
    }
    static GtkComboBox* StylePopup(GtkWidget* pWindow)
    {
        return GTK_COMBO_BOX(ModalDriver::FindOutlet(pWindow, "mColumnOptionsPPStylePopup"));
    }
    // The options window's style list as it opens, cancelled.
    SListed ListedOnOpening() const
    {
        SListed listed;
        EditTrace(
            [&listed](GtkWidget* pWindow)
            {
                listed = Listed(StylePopup(pWindow));
                return false;
            });
        return listed;
    }

    // The look of the marker the page shows on screen for the trace's point.
    SLook GraphMarker()
    {
        GUIGraph2D* pGraph = Graph();
        pGraph->Refresh();
        GtkTest::SWidgetShot shot;
        SRealPoint centre;
        constexpr int kReach = 20;
        const auto Ink = [&](int x, int y)
        { return IsMarkerInk(shot.At(int(centre.x) - kReach + x, int(centre.y) - kReach + y)); };
        // The widget paints what its page last drew; a busy machine may not have drawn the point yet. The
        // point is drawn, with a marker or without, when some ink shows.
        GtkTest::RunLoopUntil(
            [&]
            {
                shot = Shoot();
                const SRealPoint point = pGraph->XConvertObjectToPagePoint(
                    pGraph->XConvertDataToLogicalPoint(SRealPoint{5, 5}, false));
                centre = WidgetPoint(point.x, point.y);
                for (int y = 0; y < 2 * kReach; ++y)
                    for (int x = 0; x < 2 * kReach; ++x)
                        if (Ink(x, y))
                            return true;
                return false;
            });
        return LookOf(2 * kReach, 2 * kReach, Ink);
    }
    // Nearer the marker's colour than the plot's white.
    static bool IsMarkerInk(uint32_t nPixel)
    {
        const int r = (nPixel >> 16) & 0xFF;
        const int g = (nPixel >> 8) & 0xFF;
        const int b = nPixel & 0xFF;
        const SColor marker = MarkerColor();
        const int mr = marker.red >> 8;
        const int mg = marker.green >> 8;
        const int mb = marker.blue >> 8;
        const auto Square = [](int n) { return n * n; };
        return Square(r - mr) + Square(g - mg) + Square(b - mb) <
               Square(r - 0xFF) + Square(g - 0xFF) + Square(b - 0xFF);
    }
    SLook BrowserImage() const
    {
        const std::unique_ptr<MCDataBrowserItem> pItem = MCDataBrowserItem::initWithStdID(Trace()->GetID());
        GdkPixbuf* pImage = pItem != nullptr ? pItem->image() : nullptr;
        const SLook look = LookOf(pImage);
        if (pImage != nullptr)
            g_object_unref(pImage);
        return look;
    }

    // The style the document file holds for the column of that name.
    static std::string StoredStyle(const cppstring& sPath, const cppstring& sColumn)
    {
        std::ifstream in(GtkTest::Narrow(sPath), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string sText = text.str();
        const std::size_t nColumn =
            sText.find("<DataObjectName>" + GtkTest::Narrow(sColumn) + "</DataObjectName>");
        const auto [nStart, nEnd] = ElementContentSpan(sText, std::string("ColumnPPStyle"), nColumn);
        return nColumn == std::string::npos || nStart == std::string::npos
                   ? "(missing)"
                   : sText.substr(nStart, nEnd - nStart);
    }
    static SColor MarkerColor() { return GXColor::GetStandardColor(kColorBlue); }
};

TEST_P(ColumnPointStyleTest, TheNameChosenItsIconTheColumnTheGraphAndTheBrowserShowOneShapeAlsoReopened)
{
    const SStyleCase& c = GetParam();
    SListed listed;
    EditTrace(
        [&](GtkWidget* pWindow)
        {
            GtkComboBox* pPopup = StylePopup(pWindow);
            listed = Listed(pPopup);
            const auto it = std::find(listed.m_vTitles.begin(), listed.m_vTitles.end(), c.m_pName);
            if (it == listed.m_vTitles.end())
                return false;
            gtk_combo_box_set_active(pPopup, static_cast<int>(it - listed.m_vTitles.begin()));
            // The largest markers show their shapes best.
            gtk_combo_box_set_active(
                GTK_COMBO_BOX(ModalDriver::FindOutlet(pWindow, "mColumnOptionsPPSizePopup")), 4);
            return true;
        });
    ASSERT_EQ(listed.m_vTitles.size(), 17u);
    EXPECT_EQ(listed.m_vTitles[static_cast<std::size_t>(c.m_nStyle)], c.m_pName);
    EXPECT_EQ(listed.m_vLooks[static_cast<std::size_t>(c.m_nStyle)], c.m_Look) << "icon of " << c.m_pName;
    EXPECT_EQ(Trace()->m_ePPStyle, c.m_nStyle);
    EXPECT_EQ(GraphMarker(), c.m_Look) << "graph";
    EXPECT_EQ(BrowserImage(), c.m_Look) << "data browser";

    // Saved as File > Save As saves it once its panel is answered (plain, to be read here), and opened
    // again as File > Open does.
    const cppstring sPath = TempPath(L"Styles.vavu");
    {
        const StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        GFileRef target(sPath);
        ASSERT_TRUE(Brain()->m_pDocument->SaveFileAs(GDocument::kSaveContextSave, kFileTypeDocument, &target,
                                                     cppstring(), false));
    }
    EXPECT_EQ(StoredStyle(sPath, Trace()->GetName()), std::to_string(c.m_nStyle));
    GFileRef file;
    file.Assign(sPath);
    ASSERT_EQ(GMessenger::AppMessage(GMsg::kOpenFile, &file), 0);
    ASSERT_NE(Trace(), nullptr);
    EXPECT_EQ(Trace()->m_ePPStyle, c.m_nStyle);
    EXPECT_EQ(ListedOnOpening().m_sChosen, c.m_pName);
    EXPECT_EQ(GraphMarker(), c.m_Look) << "graph, reopened";
    EXPECT_EQ(BrowserImage(), c.m_Look) << "data browser, reopened";
}

constexpr SLook Filled(EShape eShape)
{
    return SLook{eShape, true};
}
constexpr SLook Outlined(EShape eShape)
{
    return SLook{eShape, false};
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ColumnPointStyleTest,
    testing::Values(SStyleCase{0, "None", SLook{}}, SStyleCase{1, "Filled Circle", Filled(EShape::kCircle)},
                    SStyleCase{2, "Filled Square", Filled(EShape::kSquare)},
                    SStyleCase{3, "Filled Triangle", Filled(EShape::kTriangleUp)},
                    SStyleCase{4, "Filled Diamond", Filled(EShape::kDiamond)},
                    SStyleCase{5, "Filled Vertical Bar", Filled(EShape::kVerticalBar)},
                    SStyleCase{6, "Filled Horizontal Bar", Filled(EShape::kHorizontalBar)},
                    SStyleCase{7, "Filled Down Triangle", Filled(EShape::kTriangleDown)},
                    SStyleCase{8, "Circle", Outlined(EShape::kCircle)},
                    SStyleCase{9, "Square", Outlined(EShape::kSquare)},
                    SStyleCase{10, "Triangle", Outlined(EShape::kTriangleUp)},
                    SStyleCase{11, "Diamond", Outlined(EShape::kDiamond)},
                    SStyleCase{12, "Vertical Bar", Outlined(EShape::kVerticalBar)},
                    SStyleCase{13, "Horizontal Bar", Outlined(EShape::kHorizontalBar)},
                    SStyleCase{14, "Down Triangle", Outlined(EShape::kTriangleDown)},
                    SStyleCase{15, "Plus", Outlined(EShape::kPlus)},
                    SStyleCase{16, "Filled Plus", Filled(EShape::kPlus)}),
    [](const testing::TestParamInfo<SStyleCase>& info)
    { return "Style" + std::to_string(info.param.m_nStyle); });
} // namespace
