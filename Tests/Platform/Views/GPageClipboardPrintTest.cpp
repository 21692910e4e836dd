/*
 * Checks that page objects leave the program as pictures, markup and printed sheets. The tests put
 * filled objects on a test page, send them through the picture maker, the clipboard calls or the
 * print call, then read the result back from outside: TIFFs are decoded with libtiff, the PDF is
 * searched as bytes, and the desktop clipboard is asked through GTK. The pasteboard outlives a
 * single test, so the fixture empties it after each one.
 */
#include "Base/GCodecvtUTF8.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/Views/GXClipboardPicture.h"
#include "Shell/MCPrinting.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace
{
class GPageClipboardPrintTest : public PageFixture<GPage>
{
protected:
    // The fill gives the object a solid colour, so a single pixel is enough to tell whether and
    // where it was drawn.
    TestPageObject* Filled(const GRealRect& bounds)
    {
        TestPageObject* pObject = AddObject(bounds);
        pObject->m_bFill = true;
        return pObject;
    }
    // TempPath gives a wide string, while libtiff and the file streams here take a narrow file
    // name.
    std::string Path(const wchar_t* pName) { return GCodecvtUTF8::WideToFileName(TempPath(pName)); }
    // The pasteboard is emptied while the page still exists; markup left on it would otherwise be
    // there for the next test to find.
    void TearDown() override
    {
        GPasteboard::Clear();
        PageFixture<GPage>::TearDown();
    }
};

// What another program gets from the desktop's clipboard under the target; nothing when not offered.
std::string FromDesktop(const char* pTarget)
{
    // The wait runs the main loop until the answer comes, so this process can answer its own
    // request when it owns the clipboard.
    GtkSelectionData* pData = gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                                                              gdk_atom_intern(pTarget, FALSE));
    if (pData == nullptr)
        return {};
    // GTK reports a negative length when the data could not be fetched; the test below keeps that
    // from becoming a huge size_t.
    const gint nLength = gtk_selection_data_get_length(pData);
    std::string sBytes;
    if (nLength > 0)
        sBytes.assign(reinterpret_cast<const char*>(gtk_selection_data_get_data(pData)),
                      static_cast<std::size_t>(nLength));
    gtk_selection_data_free(pData);
    return sBytes;
}

// A decoded TIFF: its size, compression and pixels (ABGR as libtiff reads them, bottom row first).
struct SDecoded
{
    // The zeros remain when a file cannot be opened, so a failed decode shows as a 0 x 0 picture.
    uint32_t m_nWidth = 0, m_nHeight = 0;
    uint16_t m_nCompression = 0, m_nSamples = 0, m_nBits = 0;
    std::vector<uint32_t> m_vPixels;
    // Takes y from the top and flips it, since the bottom row is stored first: in a picture 864
    // high, y = 0 reads row 863. There is no range check, so the size must be known before a pixel
    // is asked for.
    uint32_t At(uint32_t x, uint32_t y) const { return m_vPixels[(m_nHeight - 1 - y) * m_nWidth + x]; }
};

SDecoded Decode(const std::string& sPath)
{
    SDecoded d;
    TIFF* pTIFF = TIFFOpen(sPath.c_str(), "r");
    if (pTIFF == nullptr)
        return d;
    TIFFGetField(pTIFF, TIFFTAG_IMAGEWIDTH, &d.m_nWidth);
    TIFFGetField(pTIFF, TIFFTAG_IMAGELENGTH, &d.m_nHeight);
    TIFFGetField(pTIFF, TIFFTAG_COMPRESSION, &d.m_nCompression);
    TIFFGetField(pTIFF, TIFFTAG_SAMPLESPERPIXEL, &d.m_nSamples);
    TIFFGetField(pTIFF, TIFFTAG_BITSPERSAMPLE, &d.m_nBits);
    // One factor is widened first so that the product is not computed in 32 bits. The buffer must
    // have its full size before libtiff writes into it.
    d.m_vPixels.resize(static_cast<std::size_t>(d.m_nWidth) * d.m_nHeight);
    TIFFReadRGBAImage(pTIFF, d.m_nWidth, d.m_nHeight, d.m_vPixels.data(), 0);
    TIFFClose(pTIFF);
    return d;
}
} // namespace

TEST_F(GPageClipboardPrintTest, APictureOfOneObjectIsAWhiteBackedLZWTIFFAtFourTimesItsSize)
{
    // A graph of 288 x 216 points.
    TestPageObject* pGraph = Filled(Rect(72, 72, 360, 288));
    const std::optional<std::string> sTIFF = GXClipboardPicture::MakeTIFF({pGraph});
    ASSERT_TRUE(sTIFF);
    const std::string sPath = Path(L"picture.tif");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Decode opens it.
    std::ofstream(sPath, std::ios::binary) << *sTIFF;
    const SDecoded d = Decode(sPath);
    // Four pixels to the point: 288 x 4 = 1152 and 216 x 4 = 864.
    EXPECT_EQ(std::make_pair(d.m_nWidth, d.m_nHeight), std::make_pair(1152u, 864u));
    EXPECT_EQ(d.m_nCompression, COMPRESSION_LZW);
    EXPECT_EQ(std::make_pair(d.m_nSamples, d.m_nBits), std::make_pair(uint16_t(4), uint16_t(8)));
    const SColor& red = pGraph->m_FillColor;
    // Builds the expected pixel in libtiff's order, alpha in the top byte, then blue, green and
    // red. The colour's channels have 16 bits, so the shift by 8 keeps the high byte: 0xFFFF
    // becomes 0xFF.
    const uint32_t nRed = 0xFF000000u | (uint32_t(red.blue >> 8) << 16) | (uint32_t(red.green >> 8) << 8) |
                          uint32_t(red.red >> 8);
    EXPECT_EQ(d.At(576, 432), nRed);
    EXPECT_EQ(d.At(0, 0), nRed) << "drawn unrounded to the edge";
}

TEST_F(GPageClipboardPrintTest, ObjectsKeepTheirPlacesInThePictureAndHiddenOnesAreLeftOut)
{
    TestPageObject* pLeft = Filled(Rect(0, 0, 72, 72));
    TestPageObject* pRight = Filled(Rect(144, 0, 216, 72));
    pRight->m_FillColor = GXColor::GetStandardColor(kColorBlue);
    // The union runs from the left edge of one object to the right edge of the other, so the gap
    // of 72 points counts towards the width.
    const SXSystemRect u = GXClipboardPicture::Bounds({pLeft, pRight});
    EXPECT_EQ(std::make_pair(u.width, u.height), std::make_pair(216.0, 72.0));
    const std::string sPath = Path(L"two.tif");
    std::ofstream(sPath, std::ios::binary) << *GXClipboardPicture::MakeTIFF({pLeft, pRight});
    const SDecoded d = Decode(sPath);
    ASSERT_EQ(d.m_nWidth, 864u);
    // Pixel 700 is point 175, inside the right object's 144 to 216. The mask drops alpha, and blue
    // sits in the third byte.
    EXPECT_EQ(d.At(700, 150) & 0xFFFFFF, 0xFF0000u) << "the right object, blue, at four times its offset";
    // Pixel 400 is point 100, in the gap between 72 and 144.
    EXPECT_EQ(d.At(400, 150), 0xFFFFFFFFu) << "white between them";

    pLeft->SetVisible(false);
    pRight->SetVisible(false);
    StTraceCapture trace;
    EXPECT_FALSE(GXClipboardPicture::MakeTIFF({pLeft, pRight})) << "no visible object, no picture";
    EXPECT_NE(trace.Text().find(L"No visible page object"), cppstring::npos);
}

TEST_F(GPageClipboardPrintTest, PrintingGraphsSkipsStaleIDsAndPutsEachOnASheetOfItsOwn)
{
    TestPageObject* pFirst = Filled(Rect(0, 0, 288, 216));
    TestPageObject* pSecond = Filled(Rect(0, 300, 288, 516));
    const std::string sPath = Path(L"graphs.pdf");
    MCPrinting::setDestination(TempPath(L"graphs.pdf"));
    // The middle ID belongs to no object on the page; the objects before and after it must still
    // print.
    Page()->OS_XPrintGraphs({pFirst->GetID(), 999999, pSecond->GetID()});
    MCPrinting::setDestination(cppstring());
    std::ifstream in(sPath, std::ios::binary);
    // Braces keep this from being parsed as a function declaration; the iterators do not convert
    // to char, so the range constructor is chosen.
    const std::string sPDF{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Counts page entries without the page tree's own "/Type /Pages" entry.
    const std::regex page("/Type /Page\\b(?!s)");
    EXPECT_EQ(std::distance(std::sregex_iterator(sPDF.begin(), sPDF.end(), page), std::sregex_iterator()), 2);
    EXPECT_GE(pFirst->m_nDrawSelf, 1);
}

TEST_F(GPageClipboardPrintTest, ACopyReachesTheDesktopClipboardAsMarkupAndATIFFThatReadBack)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    TestPageObject* pObject = Filled(Rect(0, 0, 72, 36));
    // The accented and Greek letters and the line breaks would show a loss in the conversion to
    // bytes and back.
    const cppstring sMarkup = L"<PageRectangle>\n\u00e9 \u03c0\n</PageRectangle>\n";
    Page()->OSPageObjectsToClipboard({pObject}, sMarkup, true);

    EXPECT_EQ(GtkTest::Wide(FromDesktop("QBX_pboardType_PageObjectsMarkup")), sMarkup);
    const std::string sTIFF = FromDesktop("image/tiff");
    ASSERT_FALSE(sTIFF.empty());
    const std::string sPath = Path(L"desktop.tif");
    std::ofstream(sPath, std::ios::binary) << sTIFF;
    const SDecoded d = Decode(sPath);
    // 72 x 36 points at four pixels to the point.
    EXPECT_EQ(std::make_pair(d.m_nWidth, d.m_nHeight), std::make_pair(288u, 144u));
    cppstring sRead;
    EXPECT_TRUE(GPage::OSPageObjectsMarkupFromClipboard(&sRead));
    EXPECT_EQ(sRead, sMarkup);
    // The markup is still on the clipboard here, so the refusal comes from the null pointer alone.
    EXPECT_FALSE(GPage::OSPageObjectsMarkupFromClipboard(nullptr));
}

TEST_F(GPageClipboardPrintTest, WithoutAPictureOnlyTheMarkupIsOfferedAndPastingNothingLeavesTheText)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    TestPageObject* pObject = Filled(Rect(0, 0, 72, 36));
    Page()->OSPageObjectsToClipboard({pObject}, L"<PageText/>", false);
    EXPECT_TRUE(GPage::OSPageObjectsAvailableInClipboard());
    EXPECT_TRUE(FromDesktop("image/tiff").empty());

    // Replaces the markup with plain text, so the read below finds nothing it can paste.
    GPasteboard::SetOnly(GPasteboard::ksPlainTextType, L"plain");
    // Filled beforehand to show that a failed read leaves the caller's string as it was.
    cppstring sRead = L"kept";
    EXPECT_FALSE(GPage::OSPageObjectsMarkupFromClipboard(&sRead));
    EXPECT_EQ(sRead, L"kept");
    StTraceCapture trace;
    EXPECT_FALSE(GPage::OSPageObjectsBitmapToClipboard({}));
    // With its one object hidden no picture can be made, although the next call asks for one.
    pObject->SetVisible(false);
    Page()->OSPageObjectsToClipboard({pObject}, L"<PageText/>", true);
    EXPECT_NE(trace.Text().find(L"Failed to copy page object bitmap to clipboard"), cppstring::npos);
    EXPECT_TRUE(GPage::OSPageObjectsAvailableInClipboard()) << "the markup still goes";
}
