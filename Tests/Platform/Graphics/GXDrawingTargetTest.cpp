/*
 * Draws one small page through GXDrawingContext and checks what two kinds of target make of it.
 * DrawPage() is given just the context, so the same calls serve the PDF and the image. The PDF
 * test finishes the target and then searches the file's bytes, while the image test compares
 * single pixels both in the target and in the PNG read back with Cairo. Context flags are checked
 * before drawing, as the PDF counts as printing and the image does not.
 */
#include "Platform/Graphics/GXDrawingTarget.h"

#include "Pages/GStyledText.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"
#include "Support/DrawingTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
class GXDrawingTargetTest : public DrawingTest
{
};

// A small page: a framed box, a marker and a line of text.
void DrawPage(GXDrawingContext* pContext)
{
    const SColor blue = GXColor::GetStandardColor(kColorBlue);
    {
        // The pen lives for the box alone and is gone before the marker and the text are drawn on
        // the same context.
        GXStPen pen(pContext, blue, 0, kTickStyleSolid, GXColor::GetStandardColor(kColorLemon),
                    kFillStyleFilled);
        pen.OSRectangle(GRealRect(1, 1, 7.5, 4));
    }
    GXDrawing::XDrawPointProtector(pContext, SRealPoint{2, 2}, kPointProtectorCircle, blue, 0.2, 0);
    GStyledText text;
    text.SetSingleRun(L"Distance versus time", GFontSpec());
    const GFontSpec font;
    GXStTextPen(pContext, &font).OSDrawStyledTextInRect(&text, GRealRect(1.5, 3, 7, 3.5), GRealRect());
}

TEST_F(GXDrawingTargetTest, OnePageRendersToALetterSizedPDFDrawnAsForAPrinter)
{
    const std::string sPath = TempFile("page.pdf");
    {
        auto pTarget = GXDrawingTarget::MakePDF(sPath);
        GXDrawingContext* pContext = pTarget->GetContext();
        EXPECT_EQ(pContext->m_nPrinting, 1);
        // 612 by 792 device units over 8.5 by 11 logical ones is 72 to the unit both ways.
        EXPECT_EQ(pContext->m_DeviceRect, GRealRect(0, 0, 612, 792));
        EXPECT_EQ(pContext->m_LogicalRect, GRealRect(0, 0, 8.5, 11));
        DrawPage(pContext);
        EXPECT_TRUE(pTarget->IsValid());
        pTarget->ShowPage();
        pTarget->Finish();
    }
    const std::string sBytes = ReadFileBytes(sPath);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests the file's first bytes.
    EXPECT_EQ(sBytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(sBytes.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
    EXPECT_NE(sBytes.find("/Count 1"), std::string::npos) << "one page";
    EXPECT_NE(sBytes.find("DejaVuSans"), std::string::npos) << "the font is embedded";
}

TEST_F(GXDrawingTargetTest, ImageIsWrittenAsPNGAndReadsBackThePixels)
{
    const std::string sPath = TempFile("page.png");
    auto pTarget = GXDrawingTarget::MakeImage(612, 400);
    EXPECT_EQ(pTarget->GetContext()->m_nPrinting, 0);
    EXPECT_EQ(pTarget->GetContext()->m_nViewFlags, GXDrawingContext::kViewFlipped);
    EXPECT_EQ(pTarget->GetRecorder(), nullptr);
    DrawPage(pTarget->GetContext());
    ASSERT_TRUE(pTarget->WritePNG(sPath));
    // At 72 pixels to the unit the box spans 72 to 540 across and 72 to 288 down, so this point is
    // in its fill, clear of the marker around (144, 144) and of the text from y 216.
    EXPECT_EQ(pTarget->GetPixel(300, 150), 0xFFFFFF99u); // lemon inside the box
    EXPECT_EQ(pTarget->GetPixel(10, 10), 0u);
    EXPECT_EQ(pTarget->GetPixel(-1, 10), 0u);
    // Columns run from 0 to 611, so 612 is the first one outside and reads as 0, like an unpainted
    // pixel.
    EXPECT_EQ(pTarget->GetPixel(612, 10), 0u);

    cairo_surface_t* pRead = cairo_image_surface_create_from_png(sPath.c_str());
    ASSERT_EQ(cairo_surface_status(pRead), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(pRead), 612);
    EXPECT_EQ(cairo_image_surface_get_height(pRead), 400);
    const unsigned char* pData = cairo_image_surface_get_data(pRead);
    uint32_t nPixel = 0;
    // Rows are found by the stride, which Cairo may make longer than 612 * 4 bytes. Copying the
    // four bytes gives the pixel as a native 32-bit number, the form GetPixel() is compared in
    // above.
    std::memcpy(&nPixel, pData + 150 * cairo_image_surface_get_stride(pRead) + 300 * 4, 4);
    EXPECT_EQ(nPixel, 0xFFFFFF99u);
    cairo_surface_destroy(pRead);
}
} // namespace
