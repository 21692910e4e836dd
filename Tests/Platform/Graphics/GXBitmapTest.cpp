/*
 * Checks how GXBitmap loads, caches and draws pictures: image files are written to a temporary
 * folder, drawn on a recording target of 200 x 200 pixels, and the pixels or recorded primitives
 * are read back. The base fixture points the resources at that folder and clears the shared image
 * cache before and after each test, so named images come from files the test wrote. Parameterized
 * fixtures built on it repeat one check over file formats, source rectangles and damaged files.
 * Test images are described as 0xRRGGBBAA, while the target gives pixels as premultiplied
 * 0xAARRGGBB.
 */
#include "Pages/GXBitmap.h"

#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Pages/GXStPen.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/DrawingTest.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Alpha comes first here, as GetPixel returns it; the colours passed to WriteImage have it last.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// A 2 x 2 picture: a red row above a blue one.
const unsigned char kRedOverBlueGIF[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02,
                                         0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                         0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02,
                                         0x00, 0x00, 0x02, 0x03, 0x04, 0x12, 0x05, 0x00, 0x3B};

std::string GIFBytes()
{
    // The length is given explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(kRedOverBlueGIF), sizeof kRedOverBlueGIF);
}

class GXBitmapTest : public DrawingTest
{
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        m_pTarget = GXDrawingTarget::MakeRecording(200, 200);
        // Named images come from the temporary folder.
        if (const char* pResources = std::getenv("TALLYSCOPE_RESOURCES"))
            m_sSavedResources = pResources;
        // The folder path ends in a slash, so a name can be appended to it directly. The cache is
        // cleared after the switch, since an image cached under the same name would hide the
        // test's file.
        setenv("TALLYSCOPE_RESOURCES", TempFolder().c_str(), 1);
        GXBitmap::OSClearCache();
    }
    void TearDown() override
    {
        // Images loaded from this test's folder must not answer lookups in a later test.
        GXBitmap::OSClearCache();
        // An empty string here means that no value was saved, so the variable is removed again
        // rather than set to nothing.
        if (m_sSavedResources.empty())
            unsetenv("TALLYSCOPE_RESOURCES");
        else
            setenv("TALLYSCOPE_RESOURCES", m_sSavedResources.c_str(), 1);
        DrawingTest::TearDown();
    }

    GXDrawingContext* Context() { return m_pTarget->GetContext(); }
    uint32_t Pixel(int x, int y) { return m_pTarget->GetPixel(x, y); }

    // An image file of the format ("png", "jpeg", "tiff" or "bmp") whose pixel colour (0xRRGGBBAA) the
    // function gives.
    std::string WriteImage(const std::string& sName, const char* pFormat, int nWidth, int nHeight,
                           const std::function<uint32_t(int x, int y)>& colourAt)
    {
        // JPEG and BMP files are written without alpha. Their pixels then have three channels, and
        // the last byte of the colour is ignored.
        const bool bAlpha = std::string(pFormat) == "png" || std::string(pFormat) == "tiff";
        GdkPixbuf* pPixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, bAlpha, 8, nWidth, nHeight);
        guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
        // Rows may be padded, so the row stride has to be asked for and not computed as width
        // times channels.
        const int nStride = gdk_pixbuf_get_rowstride(pPixbuf);
        const int nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
        for (int y = 0; y < nHeight; ++y)
        {
            for (int x = 0; x < nWidth; ++x)
            {
                const uint32_t c = colourAt(x, y);
                // With three channels, pixel (2, 1) starts at one row stride plus 6 bytes.
                guchar* p = pPixels + y * nStride + x * nChannels;
                p[0] = c >> 24;
                p[1] = (c >> 16) & 0xFF;
                p[2] = (c >> 8) & 0xFF;
                if (bAlpha)
                    p[3] = c & 0xFF;
            }
        }
        const std::string sPath = TempFile(sName);
        GError* pError = nullptr;
        // Uses EXPECT so that a failed save is reported but the clean-up below still runs.
        EXPECT_TRUE(gdk_pixbuf_save(pPixbuf, sPath.c_str(), pFormat, &pError, nullptr)) << sName;
        // Does nothing when the save succeeded and pError is still null.
        g_clear_error(&pError);
        g_object_unref(pPixbuf);
        return sPath;
    }

    // 144 x 72: red on the left, blue on the right, a green square of 36 in the top-left corner.
    std::string WriteQuarters(const std::string& sName)
    {
        // The corner is tested first, since it lies within the left half: (10, 10) is green, (50,
        // 10) and (10, 50) are red, (72, 0) is blue.
        return WriteImage(sName, "png", 144, 72,
                          [](int x, int y) -> uint32_t {
                              return x < 36 && y < 36 ? 0x00FF00FF : x < 72 ? 0xFF0000FF : 0x0000FFFF;
                          });
    }

    // Widens each char separately, which keeps a path intact as long as it is ASCII.
    static cppstring Wide(const std::string& sPath) { return cppstring(sPath.begin(), sPath.end()); }

    std::unique_ptr<GXDrawingTarget> m_pTarget;
    // The value found in SetUp, put back by TearDown.
    std::string m_sSavedResources;
};

// Red top half, blue bottom half; JPEG blurs the colours a little.
bool IsNear(uint32_t nPixel, uint32_t nExpected)
{
    // Compares alpha, red, green and blue separately, so one channel that is off by more than 12
    // fails. 0xFFF80805 is near kRed with differences of 0, 7, 8 and 5.
    for (int nShift : {0, 8, 16, 24})
    {
        const int a = static_cast<int>((nPixel >> nShift) & 0xFF);
        const int b = static_cast<int>((nExpected >> nShift) & 0xFF);
        if (std::abs(a - b) > 12)
            return false;
    }
    return true;
}

class GXBitmapFormats : public GXBitmapTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(GXBitmapFormats, PictureFilesLoadWithTheirSizeAndDrawUpright)
{
    const std::string sFormat = GetParam();
    std::string sPath;
    int nWidth = 40;
    int nHeight = 30;
    if (sFormat == "gif")
    {
        // GDK-PixBuf has no GIF writer, so this format uses the fixed bytes above and their size
        // of 2 x 2.
        sPath = TempFile("picture.gif");
        WriteFileBytes(sPath, GIFBytes());
        nWidth = nHeight = 2;
    }
    else
        sPath = WriteImage("picture." + sFormat, GetParam(), 40, 30,
                           [](int, int y) -> uint32_t { return y < 15 ? 0xFF0000FF : 0x0000FFFF; });
    GXBitmap bitmap{GFileRef(Wide(sPath))};
    EXPECT_EQ(bitmap.m_nWidth, nWidth);
    EXPECT_EQ(bitmap.m_nHeight, nHeight);
    // The destination is 40 x 30 pixels, with the colours meeting at y = 25. The written files
    // draw one to one, and each GIF row is stretched over 15 pixels. Rows 13 and 36 lie well away
    // from the seam, where scaling or JPEG may mix the colours.
    bitmap.OSDrawBitmap(Context(), Rect(10, 10, 50, 40), 0);
    EXPECT_PRED2(IsNear, Pixel(30, 13), kRed);
    EXPECT_PRED2(IsNear, Pixel(30, 36), kBlue);
    // One pixel above the destination, then the first one past its right edge: right and bottom
    // are exclusive.
    EXPECT_EQ(Pixel(30, 9), 0u);
    EXPECT_EQ(Pixel(50, 20), 0u);
}

// Each value serves both as the file suffix and, except for gif, as the format name given to
// GDK-PixBuf.
INSTANTIATE_TEST_SUITE_P(Formats, GXBitmapFormats, ::testing::Values("png", "jpeg", "tiff", "bmp", "gif"));

TEST_F(GXBitmapTest, SizeInPageUnitsIsThePointsOverSeventyTwo)
{
    GXBitmap bitmap{GFileRef(Wide(WriteQuarters("quarters.png")))};
    EXPECT_EQ(bitmap.m_nWidth, 144);
    EXPECT_EQ(bitmap.m_nHeight, 72);
    // 144 / 72 = 2 and 72 / 72 = 1.
    EXPECT_EQ(bitmap.OSGetLogicalSize(Context()), (SRealPoint{2, 1}));
    // A bitmap without an image answers 0 x 0 even when no context is given.
    GXBitmap none{GFileRef(TempPath(L"nothing.png"))};
    EXPECT_EQ(none.OSGetLogicalSize(nullptr), (SRealPoint{0, 0}));
}

TEST_F(GXBitmapTest, DrawingCopiesThePixelsTransparencyIncludedScaledToTheDestination)
{
    {
        // Fills the whole target first, so that copying and blending give different results. The
        // inner block ends the pen before the bitmap is drawn.
        const SColor red = GXColor::GetStandardColor(kColorRed);
        GXStPen ground(Context(), red, 0, kTickStyleSolid, red, kFillStyleFilled);
        ground.OSRectangle(Rect(0, 0, 200, 200));
    }
    // Clear on the left, half-opaque green on the right.
    const std::string sPath = WriteImage(
        "glass.png", "png", 4, 2, [](int x, int) -> uint32_t { return x < 2 ? 0x00000000 : 0x00FF0080; });
    GXBitmap bitmap{GFileRef(Wide(sPath))};
    // Four image pixels across 80 target pixels make 20 each, so the clear half covers x from 20
    // to 59 and the green half 60 to 99.
    bitmap.OSDrawBitmap(Context(), Rect(20, 20, 100, 60), 0);
    EXPECT_EQ(Pixel(30, 40), 0u) << "the clear pixels replace the red";
    // Premultiplied: alpha 0x80 scales green 0xFF down to 0x80. Blending over the opaque red would
    // have left alpha at 0xFF.
    EXPECT_EQ(Pixel(90, 40), 0x80008000u) << "half-opaque green, not blended with the red";
    EXPECT_EQ(Pixel(19, 40), 0xFFFF0033u) << "nothing outside the destination changes";
    EXPECT_EQ(Pixel(100, 40), 0xFFFF0033u);
    // y = 60 is the first row below the destination.
    EXPECT_EQ(Pixel(60, 60), 0xFFFF0033u);
}

struct SPartCase
{
    const char* pName;
    // In page units of 72 image pixels, so 0.5 means 36 pixels. The destination is given in target
    // pixels through Rect.
    GRealRect source;
    GRealRect destination;
    uint32_t nInside;                             // at the destination's centre
    int nInkLeft, nInkTop, nInkRight, nInkBottom; // the pixels drawn, right and bottom out
};

class GXBitmapParts : public GXBitmapTest, public ::testing::WithParamInterface<SPartCase>
{
};

TEST_P(GXBitmapParts, SourceRectanglesTakeThatPartOfTheImage)
{
    GXBitmap bitmap{GFileRef(Wide(WriteQuarters("quarters.png")))};
    bitmap.OSDrawBitmap(Context(), GetParam().source, GetParam().destination, 0);
    const SPartCase& c = GetParam();
    // The midpoint of the drawn area, not of the whole destination: for the part reaching past the
    // image that is (18, 18), not (36, 36).
    EXPECT_EQ(Pixel((c.nInkLeft + c.nInkRight) / 2, (c.nInkTop + c.nInkBottom) / 2), c.nInside);
    // Starts with an inside-out box, so the first drawn pixel sets all four edges. If nothing is
    // drawn, the values stay at 200 and -1 and the checks fail.
    int nLeft = 200, nTop = 200, nRight = -1, nBottom = -1;
    for (int y = 0; y < 200; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            // The target starts clear and the test image is opaque, so 0 means untouched.
            if (Pixel(x, y) == 0)
                continue;
            nLeft = std::min(nLeft, x);
            nTop = std::min(nTop, y);
            // One past the pixel, to match the exclusive right and bottom edges in the table.
            nRight = std::max(nRight, x + 1);
            nBottom = std::max(nBottom, y + 1);
        }
    }
    EXPECT_EQ(nLeft, c.nInkLeft);
    EXPECT_EQ(nTop, c.nInkTop);
    EXPECT_EQ(nRight, c.nInkRight);
    EXPECT_EQ(nBottom, c.nInkBottom);
}

// In the last case the source spans 108 to 180 across and 36 to 108 down, while the image ends at
// 144 x 72. The 36 x 36 pixels that exist land one to one at 0 to 36, and the rest of the
// destination stays clear. The second case shrinks 72 x 72 pixels to 36 x 18, so the two
// directions scale independently.
INSTANTIATE_TEST_SUITE_P(Parts, GXBitmapParts,
                         ::testing::Values(
                             // The image's top-left 36 x 36 points.
                             SPartCase{"TopLeftCorner", GRealRect(0, 0, 0.5, 0.5),
                                       DrawingTest::Rect(10, 10, 46, 46), kGreen, 10, 10, 46, 46},
                             SPartCase{"RightHalfScaledDown", GRealRect(1, 0, 2, 1),
                                       DrawingTest::Rect(100, 100, 136, 118), kBlue, 100, 100, 136, 118},
                             SPartCase{"LeftHalfBelowTheCorner", GRealRect(0.5, 0.5, 1, 1),
                                       DrawingTest::Rect(0, 0, 72, 72), kRed, 0, 0, 72, 72},
                             // Only the part inside the image draws, where it falls in the destination.
                             SPartCase{"ReachingPastTheImage", GRealRect(1.5, 0.5, 2.5, 1.5),
                                       DrawingTest::Rect(0, 0, 72, 72), kBlue, 0, 0, 36, 36}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GXBitmapTest, SourceAndDestinationRoundOnlyOnScreen)
{
    GXBitmap bitmap{GFileRef(Wide(WriteQuarters("quarters.png")))};
    // 0 is drawing on screen; both other values must keep fractions.
    for (int nPrinting : {0, 1, 2})
    {
        // Drops the previous pass's primitive, so that exactly one is expected each time.
        m_pTarget->GetRecorder()->Clear();
        Context()->m_nPrinting = nPrinting;
        // One pixel to the right, written in page units.
        Context()->m_OriginOffset = SRealPoint{1.0 / 72, 0};
        // The left edge lands at 20.5 + 1 = 21.5 and is 22 on screen; the right edge lands at
        // 30.75 + 1 = 31.75 and is 32. The source runs from 0.5 to 10.25 and becomes 0 to 10 on
        // screen, without the added pixel.
        bitmap.OSDrawBitmap(Context(), GRealRect(0.5 / 72, 0, 10.25 / 72, 10.0 / 72),
                            Rect(20.5, 20, 30.75, 30), 0);
        ASSERT_EQ(m_pTarget->GetRecorder()->GetPrimitives().size(), 1u);
        const SXRecordedPrimitive& p = m_pTarget->GetRecorder()->GetPrimitives()[0];
        EXPECT_EQ(p.m_eKind, EXRecordedKind::kBitmap);
        // The first two points are the destination's corners and the last two the source's, in
        // pixels.
        ASSERT_EQ(p.m_vPoints.size(), 4u);
        const bool bScreen = nPrinting == 0;
        // The destination takes the page's origin offset; the source lies in the image and does not.
        EXPECT_NEAR(p.m_vPoints[0].x, bScreen ? 22 : 21.5, 1e-9) << nPrinting;
        EXPECT_NEAR(p.m_vPoints[1].x, bScreen ? 32 : 31.75, 1e-9) << nPrinting;
        EXPECT_NEAR(p.m_vPoints[2].x, bScreen ? 0 : 0.5, 1e-9) << nPrinting;
        EXPECT_NEAR(p.m_vPoints[3].x, bScreen ? 10 : 10.25, 1e-9) << nPrinting;
    }
    EXPECT_TRUE(m_pTarget->IsValid());
}

TEST_F(GXBitmapTest, NamedImagesComeFromTheResourcesOnceAndAreShared)
{
    WriteQuarters("arrow.png");
    // The name has no suffix; the file found for it is arrow.png. The second argument makes no
    // difference to the image.
    GXBitmap first(L"arrow", nullptr);
    GXBitmap second(L"arrow", L"unused");
    // Must hold first, because two null images would also compare equal below.
    ASSERT_NE(first.m_pImage.Get(), nullptr);
    EXPECT_EQ(first.m_pImage.Get(), second.m_pImage.Get()) << "one image for both";
    EXPECT_EQ(GXBitmap::LookupInCache(L"arrow").Get(), first.m_pImage.Get());
    EXPECT_EQ(second.m_nWidth, 144);

    // The cache answers while the file is gone, until it is cleared.
    ASSERT_EQ(std::remove(TempFile("arrow.png").c_str()), 0);
    EXPECT_EQ(GXBitmap(L"arrow", nullptr).m_pImage.Get(), first.m_pImage.Get());
    GXBitmap::OSClearCache();
    EXPECT_EQ(GXBitmap::LookupInCache(L"arrow").Get(), nullptr);
    // Neither cache nor file has the image now, and construction still succeeds with an empty
    // bitmap.
    const GXBitmap gone(L"arrow", nullptr);
    EXPECT_EQ(gone.m_pImage.Get(), nullptr);
    EXPECT_EQ(gone.m_nWidth, 0);
    EXPECT_EQ(GXBitmap::LookupInCache(L"arrow").Get(), nullptr) << "a missing image is not cached";
    // Clearing the cache drops the cache's reference alone; first holds its own. Drawn one to one,
    // (10, 10) falls in the green corner.
    first.OSDrawBitmap(Context(), Rect(0, 0, 144, 72), 0);
    EXPECT_EQ(Pixel(10, 10), kGreen) << "a bitmap keeps its image after the cache lets go";

    // An entry of the same name is replaced.
    GXBitmap::AddToCache(L"arrow", first.m_pImage);
    // The newer entry wins even when it holds no image, so the lookup gives null although a real
    // image was added just before.
    GXBitmap::AddToCache(L"arrow", GXPlatformImageRef());
    EXPECT_EQ(GXBitmap::LookupInCache(L"arrow").Get(), nullptr);
}

TEST_F(GXBitmapTest, NamedBitmapFilesAreTheNameAndSuffixInTheResourcesAndAMissingOneIsLogged)
{
    // Written without a suffix, because GetNamedGXBitmap uses the name exactly as given and adds
    // nothing when the suffix is null.
    WriteQuarters("handle");
    WriteQuarters("handle_down.png");
    const cppstring sSuffix = L"_down.png";
    // Has to exist before the loads, so that the count of 0 below covers them.
    StSystemLogRecorder log;
    // The returned bitmap belongs to the caller, even for a missing file, where it is empty and
    // not null.
    std::unique_ptr<GXBitmap> pBare(GXBitmap::GetNamedGXBitmap(L"handle", nullptr));
    std::unique_ptr<GXBitmap> pSuffixed(GXBitmap::GetNamedGXBitmap(L"handle", &sSuffix));
    EXPECT_EQ(pBare->m_nWidth, 144);
    EXPECT_EQ(pSuffixed->m_nWidth, 144);
    EXPECT_NE(pBare->m_pImage.Get(), pSuffixed->m_pImage.Get()) << "files are not cached";
    EXPECT_EQ(log.Count("Bitmap cannot be found"), 0u);

    const cppstring sMissing = L"_up.png";
    std::unique_ptr<GXBitmap> pMissing(GXBitmap::GetNamedGXBitmap(L"handle", &sMissing));
    EXPECT_TRUE(log.Contains("*** Bitmap cannot be found: " + TempFolder() + "handle_up.png"));
    EXPECT_EQ(pMissing->m_nWidth, 0);
    EXPECT_EQ(pMissing->m_nHeight, 0);
    // Both forms of drawing, without and with a source rectangle, must accept a bitmap that has no
    // image.
    pMissing->OSDrawBitmap(Context(), Rect(0, 0, 50, 50), 0);
    pMissing->OSDrawBitmap(Context(), Rect(0, 0, 1, 1), Rect(0, 0, 50, 50), 0);
    EXPECT_EQ(Pixel(25, 25), 0u);
    // Stronger than a clear pixel: the draw calls record nothing at all.
    EXPECT_TRUE(m_pTarget->GetRecorder()->GetPrimitives().empty());
}

// Bytes that hold no whole picture: each gives a bitmap of 0 x 0 that draws nothing.
struct SDamagedCase
{
    const char* pName;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing. The fixture is passed in so that a case can write another format.
    std::string (*make)(GXBitmapTest& test, const std::string& sWhole); // from the bytes of a whole PNG
};

std::string Cut(const std::string& sBytes, double fKept)
{
    // The count is rounded down: 36 bytes at 0.8 give 28.8, so 28 are kept.
    return sBytes.substr(0, static_cast<size_t>(sBytes.size() * fKept));
}

// Whole is public because the lambdas in the table call it from outside the class.
class GXBitmapDamaged : public GXBitmapTest, public ::testing::WithParamInterface<SDamagedCase>
{
public:
    std::string Whole(const char* pFormat)
    {
        // A gradient in steps of 4 that reaches 63 * 4 = 252, so each channel stays within a byte
        // and the file holds varied data.
        const std::string sPath =
            WriteImage(std::string("whole.") + pFormat, pFormat, 64, 64,
                       [](int x, int y) -> uint32_t { return (x * 4) << 24 | (y * 4) << 16 | 0xFF; });
        return ReadFileBytes(sPath);
    }
};

TEST_P(GXBitmapDamaged, DamagedOrCutOffFilesGiveAnEmptyBitmap)
{
    // The name has no suffix, so it gives no hint of the format and the bytes have to decide.
    const std::string sPath = TempFile("damaged");
    // The whole PNG is written for every case, including those that ignore it or ask for another
    // format.
    WriteFileBytes(sPath, GetParam().make(*this, Whole("png")));
    GXBitmap bitmap{GFileRef(Wide(sPath))};
    EXPECT_EQ(bitmap.m_nWidth, 0);
    EXPECT_EQ(bitmap.m_nHeight, 0);
    EXPECT_EQ(bitmap.m_pImage.Get(), nullptr);
    // Drawing the empty bitmap must leave both the pixels and the target's state intact.
    bitmap.OSDrawBitmap(Context(), Rect(0, 0, 100, 100), 0);
    EXPECT_EQ(Pixel(50, 50), 0u);
    EXPECT_TRUE(m_pTarget->IsValid());
}

// The cases cover content that is no picture, files that end early, a file of full length with
// wrong data, and a complete picture of a kind that is not accepted.
INSTANTIATE_TEST_SUITE_P(Files, GXBitmapDamaged,
                         ::testing::Values(SDamagedCase{"Empty", [](GXBitmapTest&, const std::string&)
                                                        { return std::string(); }},
                                           SDamagedCase{"NoPicture", [](GXBitmapTest&, const std::string&)
                                                        { return std::string("Time (s)\tPosition (m)\n"); }},
                                           SDamagedCase{"PNGCutInHalf",
                                                        [](GXBitmapTest&, const std::string& s)
                                                        { return Cut(s, 0.5); }},
                                           SDamagedCase{"PNGCutNearItsEnd",
                                                        [](GXBitmapTest&, const std::string& s)
                                                        { return Cut(s, 0.9); }},
                                           SDamagedCase{"PNGWithADamagedBlock",
                                                        [](GXBitmapTest&, const std::string& s)
                                                        {
                                                            std::string sBytes = s;
                                                            // The chunk's data follows its four-letter type, so
                                                            // offset 10 lies 6 bytes into the compressed data.
                                                            // The length stays the same, but the chunk no longer
                                                            // matches its checksum.
                                                            sBytes[sBytes.find("IDAT") + 10] ^= 0x55;
                                                            return sBytes;
                                                        }},
                                           SDamagedCase{"JPEGCutInItsScan",
                                                        [](GXBitmapTest& test, const std::string&) {
                                                            // The cast holds because
                                                            // DamagedOrCutOffFilesGiveAnEmptyBitmap passes its
                                                            // own GXBitmapDamaged fixture. The PNG argument is
                                                            // left unused.
                                                            return Cut(
                                                                static_cast<GXBitmapDamaged&>(test).Whole(
                                                                    "jpeg"),
                                                                0.9);
                                                        }},
                                           SDamagedCase{"TIFFCut",
                                                        [](GXBitmapTest& test, const std::string&) {
                                                            return Cut(
                                                                static_cast<GXBitmapDamaged&>(test).Whole(
                                                                    "tiff"),
                                                                0.9);
                                                        }},
                                           SDamagedCase{
                                               "BMPCut",
                                               [](GXBitmapTest& test, const std::string&) {
                                                   // BMP pixels are stored plainly, so a cut file can
                                                   // look usable from its header alone; it must still
                                                   // give no image.
                                                   return Cut(
                                                       static_cast<GXBitmapDamaged&>(test).Whole("bmp"), 0.7);
                                               }},
                                           SDamagedCase{"GIFCut", [](GXBitmapTest&, const std::string&)
                                                        { return Cut(GIFBytes(), 0.8); }},
                                           SDamagedCase{"OtherPictureKind",
                                                        [](GXBitmapTest&, const std::string&)
                                                        {
                                                            // This XPM picture is complete, so the empty bitmap
                                                            // comes from its kind and not from damage.
                                                            return std::string(
                                                                "/* XPM */\nstatic char* x[] = {\"1 1 1 1\", "
                                                                "\"a c #FF0000\", \"a\"};\n");
                                                        }}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GXBitmapTest, FolderOrMissingFileGivesAnEmptyBitmap)
{
    // A folder exists under a picture's name, so checking that the path exists is not enough to
    // accept it.
    ASSERT_EQ(mkdir(TempFile("folder.png").c_str(), 0700), 0);
    for (const char* pName : {"folder.png", "missing.png"})
    {
        GXBitmap bitmap{GFileRef(Wide(TempFile(pName)))};
        EXPECT_EQ(bitmap.m_nWidth, 0) << pName;
        EXPECT_EQ(bitmap.m_pImage.Get(), nullptr) << pName;
    }
}
} // namespace
