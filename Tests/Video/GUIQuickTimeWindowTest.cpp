// Movies and pictures in the program's window, as the user meets them: a marked point or a gel band
// selected and deleted, the origin a new analysis starts with, the image's scale across and down, and the
// text shown in place of a file that is missing. The movie is a generated clip and the picture a PNG, each
// 640 by 480 pixels with a black square 300 pixels a side.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/SMathConstant.h"
#include "Pages/GPage.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Shell/GGtkMainWindowTest.h"
#include "Support/GtkTest.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Video/GGelAnalysisController.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GXMovieController.h"
#include "Video/GXVAController.h"
#include "Video/SGUIQTPictureDlgOptions.h"
#include "Video/SVAScale.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <numbers>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kImageWidth = 640;
constexpr int kImageHeight = 480;
constexpr int kSquareLeft = 170;
constexpr int kSquareTop = 90;
constexpr int kSquare = 300;
constexpr int kFrames = 30;

// Black or nearly, as the square and the text are drawn, their edges blended.
bool IsDark(uint32_t nPixel)
{
    return ((nPixel >> 16) & 0xFF) < 0x60 && ((nPixel >> 8) & 0xFF) < 0x60 && (nPixel & 0xFF) < 0x60;
}

enum class EKind
{
    kMovie,
    kPicture,
    kPhoto, // a picture with the standard analysis
    kGel
};

void PrintTo(EKind eKind, std::ostream* pOut)
{
    constexpr const char* kNames[] = {"Movie", "Picture", "Photo", "Gel"};
    *pOut << kNames[static_cast<int>(eKind)];
}

class GUIQuickTimeWindowTest : public GGtkMainWindowTest
{
protected:
    // The program's own movie framework, which its start-up puts in place.
    GUIQuickTimeWindowTest() : m_pPrevious(GMovieBackend::Get()) { GMovieBackend::Set(&m_Backend); }
    ~GUIQuickTimeWindowTest() override { GMovieBackend::Set(m_pPrevious); }
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The menus see the window.
        GiveBrainItsController();
        // Room for the image at its own size with its bars.
        gtk_window_resize(m_pWindow->Window(), 1200, 900);
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&] { return gtk_widget_get_allocated_width(GTK_WIDGET(m_pWindow->Window())) == 1200; }));
        // The page fitted to the window's new size, so that nothing refits what the test places.
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                GMessenger::DeliverAllPendingMessages();
                const GRealRect page = Page()->GetXBounds();
                const GRealRect client = HolderClientInInches();
                Shoot();
                return std::fabs(page.Width() - client.Width()) < 1e-9 &&
                       std::fabs(page.Height() - client.Height()) < 1e-9;
            }));
        if (!m_bKeepTheNewExperimentsPage)
            ClearNewExperimentsPage();
    }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        GGtkMainWindowTest::TearDown();
    }

    // -- The media.
    // The file of the kind written to the test's folder: a clip of kFrames frames or a white PNG.
    cppstring WriteMedia(EKind eKind)
    {
        if (eKind == EKind::kMovie)
        {
            STestMovie clip;
            clip.m_sPath = TempFile("clip.mov");
            clip.m_nWidth = kImageWidth;
            clip.m_nHeight = kImageHeight;
            clip.m_nFrames = kFrames;
            clip.m_nFrameRate = 30;
            clip.m_vMarks = {{kSquareLeft, kSquareTop, kSquare, kSquare, 0, 0}};
            EXPECT_TRUE(WriteTestMovie(clip).m_bWritten);
            return TempPath(L"clip.mov");
        }
        auto pImage = GXDrawingTarget::MakeImage(kImageWidth, kImageHeight);
        const SColor white = GXColor::GetStandardColor(kColorWhite);
        const SColor black = GXColor::GetStandardColor(kColorBlack);
        {
            GXStPen pen(pImage->GetContext(), white, 0.0, kTickStyleSolid, white, kFillStyleFilled);
            pen.OSRectangle(GRealRect(0, 0, kImageWidth / 72.0, kImageHeight / 72.0));
        }
        {
            GXStPen pen(pImage->GetContext(), black, 0.0, kTickStyleSolid, black, kFillStyleFilled);
            pen.OSRectangle(GRealRect(kSquareLeft / 72.0, kSquareTop / 72.0, (kSquareLeft + kSquare) / 72.0,
                                      (kSquareTop + kSquare) / 72.0));
        }
        EXPECT_TRUE(pImage->WritePNG(TempFile("picture.png")));
        return TempPath(L"picture.png");
    }
    // The media inserted by its Insert command, and drawn with its bars.
    GUIQuickTime* Insert(EKind eKind)
    {
        const cppstring sPath = WriteMedia(eKind);
        GPanelResponder::SetPanelHandler([&](const SPanelRequest&)
                                         { return std::optional<cppstring>(sPath); });
        const cppstring* pCommand = eKind == EKind::kMovie     ? &GDynamicMenus::ksInsertMovie
                                    : eKind == EKind::kPicture ? &GDynamicMenus::ksInsertPicture
                                    : eKind == EKind::kPhoto   ? &GDynamicMenus::ksInsertPictureStdAnalysis
                                                               : &GDynamicMenus::ksInsertPictureGelAnalysis;
        AppController().performMenuCommand(*pCommand, nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        m_pObject = Shown(eKind == EKind::kMovie);
        return m_pObject;
    }
    // The page's one movie or picture once drawn with its bars; null when there is none.
    GUIQuickTime* Shown(bool bMovie)
    {
        const std::vector<uint64_t> vIDs =
            Page()->GetChildIDVectorByType(bMovie ? kStdObjectTypePageQTMovie : kStdObjectTypePageQTPicture);
        EXPECT_EQ(vIDs.size(), 1u);
        if (vIDs.size() != 1)
            return nullptr;
        auto* pObject = dynamic_cast<GUIQuickTime*>(Page()->GetChildPtrByID(vIDs.front()));
        EXPECT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                if (auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(pObject))
                    return !pMovie->m_bFileFound || (pMovie->m_pMovieController != nullptr &&
                                                     pMovie->m_pMovieController->GetControlByID(
                                                         GXMovieController::kPlayID) != nullptr);
                return pObject->m_nVAStatus != 1 ||
                       (pObject->m_pVAController != nullptr &&
                        pObject->m_pVAController->GetControlByID(GXVAController::kSelectID) != nullptr);
            }));
        return pObject;
    }

    // -- The screen.
    // The widget's point of a point of the object (element coordinates).
    SRealPoint OnScreen(const SRealPoint& p) const
    {
        const SRealPoint page = m_pObject->XConvertObjectToPagePoint(p);
        return WidgetPoint(page.x, page.y);
    }
    // The object's point of a pixel of the image where it is drawn.
    SRealPoint AtPixel(double x, double y) const
    {
        const GRealRect r = m_pObject->GetImageRect();
        return SRealPoint{r.left + x / kImageWidth * r.Width(), r.top + y / kImageHeight * r.Height()};
    }
    // A click on a bar's button, placed where the bar's last drawing put it.
    void ClickButton(const GXController* pBar, int32_t nID)
    {
        Shoot();
        ASSERT_NE(pBar, nullptr);
        const GXControl* pButton = pBar->GetControlByID(nID);
        ASSERT_NE(pButton, nullptr) << nID;
        ClickAtPixel(OnScreen(pButton->m_Bounds.Center()));
    }
    // The screen's pixels of the square along its middle row and column, as its width and height.
    struct SSquare
    {
        int m_nWidth = 0;
        int m_nHeight = 0;
    };
    SSquare SquareOnScreen() const
    {
        const GtkTest::SWidgetShot shot = Shoot();
        const SRealPoint c = OnScreen(AtPixel(kSquareLeft + kSquare / 2.0, kSquareTop + kSquare / 2.0));
        const auto Black = [&](int x, int y) { return IsDark(shot.At(x, y)); };
        SSquare square;
        for (int x = int(c.x); Black(x, int(c.y)); --x)
            ++square.m_nWidth;
        for (int x = int(c.x) + 1; Black(x, int(c.y)); ++x)
            ++square.m_nWidth;
        for (int y = int(c.y); Black(int(c.x), y); --y)
            ++square.m_nHeight;
        for (int y = int(c.y) + 1; Black(int(c.x), y); ++y)
            ++square.m_nHeight;
        return square;
    }

    // -- The analysis.
    GVideoAnalysis* Analysis() const { return m_pObject->GetVideoAnalysis(); }
    // The stored values of the first series, x and y.
    std::vector<SRealPoint> Points() const
    {
        std::vector<SRealPoint> vPoints;
        if (Analysis()->m_vPointSeries.empty())
            return vPoints;
        const VAPointSeries& s = Analysis()->m_vPointSeries.front();
        const GColumn* pX = Brain()->m_pDataWorld->GetColumn(s.m_nXColumnID);
        const GColumn* pY = Brain()->m_pDataWorld->GetColumn(s.m_nYColumnID);
        for (uint64_t i = 0; pX != nullptr && pY != nullptr && i < pX->GetNumCells(); ++i)
        {
            SRealPoint p;
            if (pX->GetValidCellValue(i, &p.x, true) && pY->GetValidCellValue(i, &p.y, true))
                vPoints.push_back(p);
        }
        return vPoints;
    }
    // The analysis switched on as its object's bar or command does it, ready to mark points.
    void StartMarking(EKind eKind)
    {
        if (eKind == EKind::kMovie)
        {
            ClickButton(dynamic_cast<GUIQuickTimeMovie*>(m_pObject)->m_pMovieController.get(),
                        GXMovieController::kVideoAnalysisID);
            ASSERT_TRUE(GtkTest::RunLoopUntil(
                [&]
                {
                    Shoot();
                    return m_pObject->m_pVAController != nullptr &&
                           m_pObject->m_pVAController->GetControlByID(GXVAController::kAddPointID) != nullptr;
                }));
        }
        if (eKind != EKind::kGel)
        {
            ClickButton(m_pObject->m_pVAController.get(), GXVAController::kAddPointID);
            ASSERT_EQ(Analysis()->m_eMode, kVAModeAddPoint);
            return;
        }
        // The gel's origin and scale come first, the origin near the top where the wells are and the scale
        // along the bottom; its first bands are the standard's, each with its size typed.
        ASSERT_NE(dynamic_cast<GGelAnalysisController*>(Analysis()), nullptr);
        ClickButton(m_pObject->m_pVAController.get(), GXVAController::kSetOriginID);
        ClickAtPixel(OnScreen(AtPixel(20, 20)));
        GDialogResponder::SetModalDialogHandler(
            [](const SModalDialogRequest& request) -> long
            {
                auto* pScale = static_cast<SVAScale*>(request.m_pRecord);
                pScale->m_fDistance = 4;
                pScale->m_sUnits = L"cm";
                return 1;
            });
        ClickButton(m_pObject->m_pVAController.get(), GXVAController::kSetScaleID);
        DragBetweenPixels(OnScreen(AtPixel(100, 460)), OnScreen(AtPixel(500, 460)));
        GDialogResponder::SetModalDialogHandler(nullptr);
        ClickButton(m_pObject->m_pVAController.get(), GXVAController::kGelAddPointID);
        ASSERT_EQ(Analysis()->m_eMode, kVAModeGelAddPoint);
        GDialogResponder::SetModalDialogHandler(
            [](const SModalDialogRequest& request) -> long
            {
                static_cast<SEventEntryOptions*>(request.m_pRecord)->m_vValues[0] = L"1000";
                return 1;
            });
    }

    // The numbers of the first bounds written inside the document's first element of that name.
    static std::vector<double> BoundsSaved(const std::string& sPath, const std::string& sElement)
    {
        std::ifstream in(sPath, std::ios::binary);
        const std::string sFile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t nElement = sFile.find("<" + sElement + ">");
        const std::size_t nStart =
            nElement == std::string::npos ? nElement : sFile.find("<Bounds>", nElement);
        const std::size_t nEnd = nStart == std::string::npos ? nStart : sFile.find("</Bounds>", nStart);
        std::vector<double> vNumbers;
        if (nEnd == std::string::npos)
            return vNumbers;
        std::istringstream numbers(sFile.substr(nStart + 8, nEnd - nStart - 8));
        numbers.imbue(std::locale::classic());
        for (double f = 0; numbers >> f;)
            vNumbers.push_back(f);
        return vNumbers;
    }

    GFFmpegMovieBackend m_Backend;
    GMovieBackend* m_pPrevious = nullptr;
    GUIQuickTime* m_pObject = nullptr;
    // The new experiment's table and graph stay on the page.
    bool m_bKeepTheNewExperimentsPage = false;
};

// -- Deleting a selected point.

struct SDeleteCase
{
    const char* m_pName;
    EKind m_eKind;
    bool m_bByTheKey; // the Delete key, else Edit > Delete
};

void PrintTo(const SDeleteCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeDeleteTest : public GUIQuickTimeWindowTest, public testing::WithParamInterface<SDeleteCase>
{
};

// A click in select mode selects the point and, with it, its object; Delete then takes the point alone, in
// one step that the Edit menu names and that Undo takes back.
TEST_P(GUIQuickTimeDeleteTest, DeletingASelectedPointTakesThePointAloneInOneUndoStep)
{
    const SDeleteCase& c = GetParam();
    ASSERT_NE(Insert(c.m_eKind), nullptr);
    ASSERT_NO_FATAL_FAILURE(StartMarking(c.m_eKind));
    const SRealPoint mark = AtPixel(kSquareLeft + 50, kSquareTop + 50);
    ClickAtPixel(OnScreen(mark));
    GDialogResponder::SetModalDialogHandler(nullptr);
    ASSERT_EQ(Points().size(), 1u);
    ClickButton(m_pObject->m_pVAController.get(), GXVAController::kSelectID);
    ClickAtPixel(OnScreen(mark));
    ASSERT_TRUE(Analysis()->m_bPointSelected);
    ASSERT_TRUE(m_pObject->m_bSelected);
    const uint64_t nID = m_pObject->GetID();
    ASSERT_FALSE(Brain()->m_UndoStack.empty());
    const cppstring sStepBefore = Brain()->m_UndoStack.back().m_sLabel;

    if (c.m_bByTheKey)
        GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_Delete, 0);
    else
        ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditDelete);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(Page()->GetChildPtrByID(nID), m_pObject) << "the object went with its point";
    EXPECT_TRUE(Points().empty());
    EXPECT_FALSE(Analysis()->m_bPointSelected);
    // One step on the one before.
    ASSERT_GE(Brain()->m_UndoStack.size(), 2u);
    EXPECT_EQ(Brain()->m_UndoStack[Brain()->m_UndoStack.size() - 2].m_sLabel, sStepBefore);
    EXPECT_EQ(CommandTitle(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo),
              Text(L"IDSX_MENU_EDIT_UNDO") + " " + Text(L"IDSX_VAMOVIEDELETEPOINT"));

    ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo);
    m_pObject = Shown(c.m_eKind == EKind::kMovie);
    ASSERT_NE(m_pObject, nullptr);
    EXPECT_EQ(Points().size(), 1u);
}

// Named by their names (PrintTo), as CTest lists them and the serial list names them.
INSTANTIATE_TEST_SUITE_P(Points, GUIQuickTimeDeleteTest,
                         testing::Values(SDeleteCase{"MoviePointByTheKey", EKind::kMovie, true},
                                         SDeleteCase{"MoviePointFromTheMenu", EKind::kMovie, false},
                                         SDeleteCase{"GelBandByTheKey", EKind::kGel, true},
                                         SDeleteCase{"GelBandFromTheMenu", EKind::kGel, false}));

// -- The origin of a new analysis.

class GUIQuickTimeOriginTest : public GUIQuickTimeWindowTest, public testing::WithParamInterface<EKind>
{
};

// Video analysis switched on for a movie by its bar's button, and a picture inserted with photo analysis:
// the origin is the image's bottom-left corner, so that a click 40 screen pixels right of it and above it
// reads 40 and 40 (pixels, until a scale is set).
TEST_P(GUIQuickTimeOriginTest, ANewAnalysisHasItsOriginAtTheImagesBottomLeftCorner)
{
    ASSERT_NE(Insert(GetParam()), nullptr);
    ASSERT_NO_FATAL_FAILURE(StartMarking(GetParam()));
    Shoot();
    const GRealRect image = m_pObject->GetImageRect();
    const SRealPoint origin = Analysis()->ConvertVAPointToPagePoint(SRealPoint{0, 0});
    EXPECT_NEAR(origin.x, image.left, 1e-9);
    EXPECT_NEAR(origin.y, image.bottom, 1e-9);
    const SRealPoint corner = OnScreen(SRealPoint{image.left, image.bottom});
    ClickAtPixel(SRealPoint{corner.x + 40, corner.y - 40});
    const std::vector<SRealPoint> vPoints = Points();
    ASSERT_EQ(vPoints.size(), 1u);
    const double fPixels = 40 / Widget()->GetScale();
    EXPECT_NEAR(vPoints[0].x, fPixels, 1.0);
    EXPECT_NEAR(vPoints[0].y, fPixels, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Objects, GUIQuickTimeOriginTest, testing::Values(EKind::kMovie, EKind::kPhoto),
                         [](const auto& info)
                         { return std::string(info.param == EKind::kMovie ? "Movie" : "Picture"); });

// -- The image's scale.

struct SScaleCase
{
    const char* m_pName;
    EKind m_eKind;
    bool m_bResized;
};

void PrintTo(const SScaleCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeScaleTest : public GUIQuickTimeWindowTest, public testing::WithParamInterface<SScaleCase>
{
};

// The square is as wide as it is high on the screen, to a pixel: the image is drawn at one scale across and
// down. A picture as inserted shows it at its own size.
TEST_P(GUIQuickTimeScaleTest, TheImageIsDrawnAtOneScaleAcrossAndDown)
{
    const SScaleCase& c = GetParam();
    ASSERT_NE(Insert(c.m_eKind), nullptr);
    if (auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(m_pObject))
    {
        // A light frame, against which the square shows.
        ASSERT_TRUE(pMovie->AdvanceMovieToTimeInSeconds((kFrames - 1) / 30.0));
        pMovie->Refresh();
    }
    if (c.m_bResized)
    {
        ClickAtPixel(OnScreen(AtPixel(20, 20)));
        ASSERT_TRUE(m_pObject->m_bSelected);
        const GRealRect before = m_pObject->GetImageRect();
        const SRealPoint handle =
            OnScreen(m_pObject->GetElementAreaMap()[kGXE_ResizeBottomRight].m_Rect.Center());
        DragBetweenPixels(handle, SRealPoint{handle.x + 150, handle.y + 60});
        ASSERT_GT(m_pObject->GetImageRect().Width(), before.Width() + 0.5);
    }
    const SSquare square = SquareOnScreen();
    EXPECT_NEAR(square.m_nWidth, square.m_nHeight, 1);
    if (c.m_eKind == EKind::kPicture && !c.m_bResized)
    {
        EXPECT_NEAR(square.m_nWidth, kSquare * Widget()->GetScale(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Images, GUIQuickTimeScaleTest,
                         testing::Values(SScaleCase{"PictureAsInserted", EKind::kPicture, false},
                                         SScaleCase{"PictureResizedByItsHandle", EKind::kPicture, true},
                                         SScaleCase{"MovieAsInserted", EKind::kMovie, false},
                                         SScaleCase{"MovieResizedByItsHandle", EKind::kMovie, true}),
                         [](const auto& info) { return std::string(info.param.m_pName); });

// -- A missing file.

class GUIQuickTimeMissingFileTest : public GUIQuickTimeWindowTest, public testing::WithParamInterface<EKind>
{
};

// A document opened without its movie or picture shows the text that says so in the middle of the
// object, across and down, and saves the object at the size it was saved at.
TEST_P(GUIQuickTimeMissingFileTest, TheMissingFilesTextIsCentredInTheObjectWhichKeepsItsSize)
{
    ASSERT_NE(Insert(GetParam()), nullptr);
    // Saved beside the media, so that no copy is made, and opened without it; the files as they read.
    StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
    GFileRef document(TempPath(L"missing.vavu"));
    ASSERT_TRUE(Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &document,
                                                        cppstring(), false, true));
    std::filesystem::remove(TempFile(GetParam() == EKind::kMovie ? "clip.mov" : "picture.png"));
    ASSERT_TRUE(Brain()->m_pDocument->OpenFile(&document, false, cppstring(L"missing.vavu"), false));
    m_pObject = Shown(GetParam() == EKind::kMovie);
    ASSERT_NE(m_pObject, nullptr);
    ASSERT_FALSE(m_pObject->m_bFileFound);

    const GtkTest::SWidgetShot shot = Shoot();
    // Inside the box and its frame, the text's black.
    GRealRect inside = m_pObject->GetXInteriorBounds();
    inside.IndentByMargin(m_pObject->GetResizeHandleWidth());
    const SRealPoint from = OnScreen(SRealPoint{inside.left, inside.top});
    const SRealPoint to = OnScreen(SRealPoint{inside.right, inside.bottom});
    int nLeft = shot.m_nWidth, nTop = shot.m_nHeight, nRight = -1, nBottom = -1;
    for (int y = int(from.y); y < int(to.y); ++y)
        for (int x = int(from.x); x < int(to.x); ++x)
        {
            if (!IsDark(shot.At(x, y)))
                continue;
            nLeft = std::min(nLeft, x);
            nRight = std::max(nRight, x);
            nTop = std::min(nTop, y);
            nBottom = std::max(nBottom, y);
        }
    ASSERT_GE(nRight, nLeft) << "no text";
    const GRealRect interior = m_pObject->GetXInteriorBounds();
    const SRealPoint centre = OnScreen(interior.Center());
    EXPECT_NEAR((nLeft + nRight) / 2.0, centre.x, 4);
    EXPECT_NEAR((nTop + nBottom) / 2.0, centre.y, 4);

    const std::string sElement = GetParam() == EKind::kMovie ? "PageMovie" : "PagePicture";
    const std::vector<double> vFirst = BoundsSaved(TempFile("missing.vavu"), sElement);
    GFileRef again(TempPath(L"again.vavu"));
    ASSERT_TRUE(Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &again,
                                                        cppstring(), false, true));
    ASSERT_EQ(vFirst.size(), 4u);
    const std::vector<double> vAgain = BoundsSaved(TempFile("again.vavu"), sElement);
    ASSERT_EQ(vAgain.size(), 4u);
    // To the rounding of the page's fits while the document opens, which a save's twelve digits show.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(vAgain[i], vFirst[i], 1e-9) << "bound " << i;
}

INSTANTIATE_TEST_SUITE_P(Objects, GUIQuickTimeMissingFileTest,
                         testing::Values(EKind::kMovie, EKind::kPicture),
                         [](const auto& info)
                         { return std::string(info.param == EKind::kMovie ? "Movie" : "Picture"); });
// -- A movie that does not load.

struct SUnloadableCase
{
    const char* m_pName;
    bool m_bFileExists; // a file that is no movie, else a path where there is no file
    const wchar_t* m_pSaysKey;
    const wchar_t* m_pNotKey;
};

void PrintTo(const SUnloadableCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeUnloadableTest : public GUIQuickTimeWindowTest,
                                   public testing::WithParamInterface<SUnloadableCase>
{
};

// Every failed load gave the same code, so a file that is not there was said to have a format this computer
// does not support.
TEST_P(GUIQuickTimeUnloadableTest, InsertingAMovieThatDoesNotLoadSaysWhy)
{
    const SUnloadableCase& c = GetParam();
    const cppstring sPath = TempPath(L"clip.mov");
    if (c.m_bFileExists)
    {
        std::ofstream(TempFile("clip.mov")) << "no movie";
    }
    std::vector<SAlertRequest> vAlerts;
    GAlertResponder::SetAlertHandler(
        [&](const SAlertRequest& request)
        {
            vAlerts.push_back(request);
            return 0;
        });
    GPanelResponder::SetPanelHandler([&](const SPanelRequest&) { return std::optional<cppstring>(sPath); });
    AppController().performMenuCommand(GDynamicMenus::ksInsertMovie, nullptr);
    GPanelResponder::SetPanelHandler(nullptr);
    GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
    ASSERT_EQ(vAlerts.size(), 1u);
    const cppstring sShown = vAlerts[0].m_sMessage + L" " + vAlerts[0].m_sInformation;
    EXPECT_NE(sShown.find(QBXResourceStrings::StringValueForKey(c.m_pSaysKey)), cppstring::npos)
        << GtkTest::Narrow(sShown);
    EXPECT_EQ(sShown.find(QBXResourceStrings::StringValueForKey(c.m_pNotKey)), cppstring::npos)
        << GtkTest::Narrow(sShown);
    EXPECT_TRUE(Page()->GetChildIDVectorByType(kStdObjectTypePageQTMovie).empty());
}

INSTANTIATE_TEST_SUITE_P(Movies, GUIQuickTimeUnloadableTest,
                         testing::Values(SUnloadableCase{"NotThere", false, L"IDSX_IMAGE_FILENOTFOUND",
                                                         L"IDSX_MOVIE_FORMAT_UNSUPPORTED"},
                                         SUnloadableCase{"NoMovie", true, L"IDSX_MOVIE_FORMAT_UNSUPPORTED",
                                                         L"IDSX_IMAGE_FILENOTFOUND"}),
                         [](const auto& info) { return std::string(info.param.m_pName); });

// -- Restoring the vertical orientation.

// The picture's options restored the axes' angle and left the document's rotation parameter at its 30
// degrees: Data > User Parameters still read 30, and its OK with nothing changed turned the axes back and
// wrote every point again.
TEST_F(GUIQuickTimeWindowTest, ARestoredOrientationSurvivesAnUntouchedUserParametersOK)
{
    ASSERT_NE(Insert(EKind::kPhoto), nullptr);
    ASSERT_NO_FATAL_FAILURE(StartMarking(EKind::kPhoto));
    for (const SRealPoint& at :
         {AtPixel(kSquareLeft + 50, kSquareTop + 50), AtPixel(kSquareLeft + 250, kSquareTop + 200)})
        ClickAtPixel(OnScreen(at));
    const std::vector<SRealPoint> vLevel = Points();
    ASSERT_EQ(vLevel.size(), 2u);
    const auto RotationParameter = [&](std::vector<SMathConstant>* pConstants) -> SMathConstant*
    {
        for (SMathConstant& constant : *pConstants)
            if (constant.m_sName == Analysis()->m_sRotationParameterName)
                return &constant;
        return nullptr;
    };
    // Data > User Parameters, the rotation parameter set to 30 degrees and OK; or nothing changed and OK.
    const auto UserParametersOK = [&](std::optional<double> fDegrees)
    {
        bool bShown = false;
        GDialogResponder::SetModalDialogHandler(
            [&](const SModalDialogRequest& request) -> long
            {
                bShown = true;
                SMathConstant* pRotation =
                    RotationParameter(static_cast<std::vector<SMathConstant>*>(request.m_pRecord));
                EXPECT_NE(pRotation, nullptr) << "no rotation parameter";
                if (pRotation != nullptr && fDegrees)
                    pRotation->m_fValue = *fDegrees;
                return 1;
            });
        AppController().performMenuCommand(GDynamicMenus::ksDataEditMathConstants, nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
        GMessenger::DeliverAllPendingMessages();
        EXPECT_TRUE(bShown);
    };
    const auto ParameterValue = [&]
    {
        std::vector<SMathConstant> vConstants = Brain()->m_pDocument->m_vMathConstants;
        const SMathConstant* pRotation = RotationParameter(&vConstants);
        return pRotation != nullptr ? pRotation->m_fValue : std::nan("");
    };
    // The axes turned about 30 degrees by their handle, in the origin's mode.
    ClickButton(m_pObject->m_pVAController.get(), GXVAController::kSetOriginID);
    const double a = std::numbers::pi / 6;
    DragBetweenPixels(
        OnScreen(m_pObject->GetVARotationHotSpot().Center()),
        OnScreen(Analysis()->ConvertVAPointToPagePoint(SRealPoint{200 * std::cos(a), 200 * std::sin(a)})));
    ASSERT_NEAR(std::fabs(Analysis()->m_fRotationAngle), a, 0.02);
    ASSERT_NEAR(std::fabs(ParameterValue()), 30, 1.0);
    ASSERT_GT(std::fabs(Points()[0].y - vLevel[0].y), 1.0) << "the points are expressed on the turned axes";

    // The picture's options with Restore vertical orientation ticked, and OK.
    Page()->SelectObjectsByID({m_pObject->GetID()});
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request) -> long
        {
            static_cast<SGUIQTPictureDlgOptions*>(request.m_pRecord)->m_bRestoreVertical = true;
            return 1;
        });
    AppController().performMenuCommand(GDynamicMenus::ksOptionsPicture, nullptr);
    GDialogResponder::SetModalDialogHandler(nullptr);
    GMessenger::DeliverAllPendingMessages();
    const std::vector<SRealPoint> vRestored = Points();
    ASSERT_EQ(vRestored.size(), vLevel.size());
    EXPECT_EQ(Analysis()->m_fRotationAngle, 0.0);
    EXPECT_EQ(ParameterValue(), 0.0);
    for (std::size_t i = 0; i < vRestored.size(); ++i)
    {
        EXPECT_NEAR(vRestored[i].x, vLevel[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(vRestored[i].y, vLevel[i].y, 1e-9) << "point " << i;
    }

    ASSERT_NO_FATAL_FAILURE(UserParametersOK(std::nullopt));
    EXPECT_EQ(Analysis()->m_fRotationAngle, 0.0);
    const std::vector<SRealPoint> vAfter = Points();
    ASSERT_EQ(vAfter.size(), vRestored.size());
    for (std::size_t i = 0; i < vAfter.size(); ++i)
    {
        EXPECT_EQ(vAfter[i].x, vRestored[i].x) << "point " << i;
        EXPECT_EQ(vAfter[i].y, vRestored[i].y) << "point " << i;
    }
}
// -- Typing after a picture came.

struct STypingCase
{
    const char* m_pName;
    bool m_bClickTheCellsOldPlace; // a click on the picture where the table's first cell stood, first
};

void PrintTo(const STypingCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeTypingTest : public GUIQuickTimeWindowTest, public testing::WithParamInterface<STypingCase>
{
protected:
    GUIQuickTimeTypingTest() { m_bKeepTheNewExperimentsPage = true; }
};

// The launch delay ran out while the file panel was up, with nothing selected: its table activation came
// after the gel picture, and opened the table's first cell for typing under the new picture. The page was
// arranged for the gel and the cell moved down, but its editor stayed over the gel and kept the keys:
// "77" typed there, or after a click on the picture where the cell had been, went into X.
TEST_P(GUIQuickTimeTypingTest, TypingAfterInsertingAGelPictureChangesNoCell)
{
    GUITable* pTable = Table();
    ASSERT_NE(pTable, nullptr);
    const uint64_t nX = pTable->GetColumnIDByIndex(0);
    const uint64_t nY = pTable->GetColumnIDByIndex(1);
    ASSERT_TRUE(TableShows(nX, 0));
    const SRealPoint cellsPlace = pTable->XConvertObjectToPagePoint(pTable->GetCellBounds(nX, 0).Center());
    const cppstring sPath = WriteMedia(EKind::kGel);
    GPanelResponder::SetPanelHandler(
        [&](const SPanelRequest&)
        {
            // Five seconds in the panel: the launch delay's tick.
            DevUZABrain(true)->Message(GMsg::kLaunchTimerTick, nullptr);
            return std::optional<cppstring>(sPath);
        });
    AppController().performMenuCommand(GDynamicMenus::ksInsertPictureGelAnalysis, nullptr);
    GPanelResponder::SetPanelHandler(nullptr);
    m_pObject = Shown(false);
    ASSERT_NE(m_pObject, nullptr);
    GMessenger::DeliverAllPendingMessages();
    Shoot();
    ASSERT_GT(pTable->GetXBounds().top, 1.0) << "the page was arranged for the gel";
    ASSERT_TRUE(m_pObject->GetXBounds().IsInside(cellsPlace)) << "the gel stands where the cell stood";

    if (GetParam().m_bClickTheCellsOldPlace)
    {
        // Through the server, so that the widget on top at that place takes the click.
        const SRealPoint at = WidgetPoint(cellsPlace.x, cellsPlace.y);
        GtkWidget* pTop = GTK_WIDGET(m_pWindow->Window());
        gint x = 0;
        gint y = 0;
        ASSERT_TRUE(
            gtk_widget_translate_coordinates(Widget()->GetArea(), pTop, int(at.x), int(at.y), &x, &y));
        for (GdkEventType eType : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE})
            gdk_test_simulate_button(gtk_widget_get_window(pTop), x, y, 1, static_cast<GdkModifierType>(0),
                                     eType);
        gdk_display_sync(gtk_widget_get_display(pTop));
        GtkTest::RunLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(m_pObject->m_bSelected);
    for (const char c : std::string("77"))
        GtkTest::PressKey(m_pWindow->Window(), gdk_unicode_to_keyval(static_cast<guint32>(c)), 0);
    GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_Return, 0);
    GMessenger::DeliverAllPendingMessages();
    Shoot();
    EXPECT_TRUE(Values(nX).empty());
    EXPECT_TRUE(Values(nY).empty());
    EXPECT_FALSE(pTable->IsEditActive());
}

INSTANTIATE_TEST_SUITE_P(Keys, GUIQuickTimeTypingTest,
                         testing::Values(STypingCase{"RightAway", false},
                                         STypingCase{"AfterAClickWhereTheCellStood", true}),
                         [](const auto& info) { return std::string(info.param.m_pName); });
} // namespace
