// The pages' objects in the program's window, with the simulated temperature probe plugged in: objects
// that keep their aspect (a gauge, a picture, a movie) stay as large as they were, graphs' axes as they
// were, and annotations' arrowheads where and as large as they were, inside what they point at, when a
// document is opened in the window it was saved in, and when the page area changes and comes back.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GGtkMainWindowUnitsTest.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUIObject.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Window/GGtkLiveReadoutBar.h"
#include "Shell/MCWindowController.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Support/ModalDriver.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/GVideoAnalysis.h"
#include "Video/SVAScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Every number of the elements that place objects, anchor arrowheads, scale the photo and the movie and
// give the graphs' axes, in the file's order; an arrowhead's elements are named "PageArrowhead/…", a text
// annotation's "PageTextAnnotation/…".
std::vector<std::pair<std::string, double>> Placements(const std::string& sFile)
{
    std::vector<std::pair<std::string, double>> vNumbers;
    const std::regex element(
        "<(/?Page(?:Arrowhead|TextAnnotation))>|<(PageBounds|Bounds|VAMoviePixelDistance|"
        "ArrowAnchorPoint|GraphPlot[XY]M(?:in|ax))>([^<]*)</");
    std::string sIn;
    for (auto it = std::sregex_iterator(sFile.begin(), sFile.end(), element); it != std::sregex_iterator();
         ++it)
    {
        if ((*it)[1].matched)
        {
            sIn = (*it)[1].str().front() == '/' ? std::string() : (*it)[1].str() + "/";
            continue;
        }
        std::istringstream in((*it)[3].str());
        for (double f = 0; in >> f;)
            vNumbers.emplace_back(sIn + (*it)[2].str(), f);
    }
    return vNumbers;
}

// How far a number read back may be from the first save. An arrowhead's place is worked out again from its
// anchor in its graph, laid out from bounds read back at six digits, and a text annotation's box is sized
// again to its text from its corner read back at six digits: they come back within the last digit written.
// Everything else comes back as written.
double Tolerance(const std::pair<std::string, double>& number)
{
    return number.first == "PageArrowhead/Bounds" || number.first == "PageTextAnnotation/Bounds"
               ? 1.5e-5 * std::max(1.0, std::fabs(number.second))
               : 1e-9;
}

enum class EAreaChange
{
    kNarrower,
    kShorter,
    kLargeReadoutBar,
    kLargeTextPreference
};

class PageFittingInTheWindowTest : public GGtkMainWindowUnitsTest
{
protected:
    // The program's own movie framework, which its start-up puts in place.
    PageFittingInTheWindowTest() : m_pPreviousMovies(GMovieBackend::Get()) { GMovieBackend::Set(&m_Movies); }
    ~PageFittingInTheWindowTest() override { GMovieBackend::Set(m_pPreviousMovies); }
    void SetUp() override { SetUpWithUnits("temperature"); }
    void TearDown() override
    {
        GPanelResponder::SetPanelHandler(nullptr);
        GGtkMainWindowUnitsTest::TearDown();
    }

    // With the probe set up and a run of readings: on page 1 the new experiment's table and graph, a
    // gauge, a picture with photo analysis, a histogram, an FFT graph and a movie with video analysis, an
    // annotation on each graph and on the picture; on page 2 a table and a graph of a new data set.
    void MakeDocument()
    {
        ASSERT_TRUE(GRunLoop::Main().RunUntil(
            [] { return !DevUZABrain(false)->GetSensorPtrVector(cppstring(L"USB_TMP"), 0).empty(); }, 30000));
        ASSERT_NO_FATAL_FAILURE(FillTheRun());
        ASSERT_NO_FATAL_FAILURE(InsertPicture());
        AppController().performMenuCommand(GDynamicMenus::ksInsertMeterGauge, nullptr);
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageQTPicture).size(), 1u);
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageGauge).size(), 1u);
        Annotate(kStdObjectTypePageGraphCartesian);
        ASSERT_NO_FATAL_FAILURE(DragGraphsArrowheadNearItsLeftEdge());
        Annotate(kStdObjectTypePageQTPicture);
        // Each new binned graph is made small by its bottom-right handle, drawn, annotated so, and then made
        // larger by the handle.
        AppController().performMenuCommand(GDynamicMenus::ksInsertOtherGraphHistogram, nullptr);
        ASSERT_NO_FATAL_FAILURE(ShrinkByBottomRightHandle(kStdObjectTypePageGraphHistogram));
        Settle();
        Annotate(kStdObjectTypePageGraphHistogram);
        ASSERT_NO_FATAL_FAILURE(DragBottomRightHandle(kStdObjectTypePageGraphHistogram, SRealPoint{11, 9}));
        AppController().performMenuCommand(GDynamicMenus::ksInsertOtherGraphFFT, nullptr);
        ASSERT_NO_FATAL_FAILURE(ShrinkByBottomRightHandle(kStdObjectTypePageGraphFFT));
        Settle();
        Annotate(kStdObjectTypePageGraphFFT);
        ASSERT_NO_FATAL_FAILURE(DragBottomRightHandle(kStdObjectTypePageGraphFFT, SRealPoint{16, 12.5}));
        InsertAnalysedMovie();
        AddStandardPage();
        ASSERT_EQ(Document()->GetNumChildren(), 2u);
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageTable).size(), 1u);
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian).size(), 1u);
        Document()->SetCurrentPageIndex(0, true);
        Settle();
    }
    // A page added with the standard kind chosen in the New Page dialog.
    void AddStandardPage()
    {
        GDialogResponder::SetModalDialogHandler(
            [](const SModalDialogRequest& request) -> long
            {
                static_cast<SAddNewPage*>(request.m_pRecord)->m_nKind = SAddNewPage::kStandardDefault;
                return 1;
            });
        Document()->AddNewPage();
        GDialogResponder::SetModalDialogHandler(nullptr);
    }
    // A pale photo of 216 x 144 pixels inserted on the current page by Insert > Picture with photo analysis.
    void InsertPicture()
    {
        const std::string sImage = TempFile("picture.png");
        {
            const SColor pale{0xF000, 0xF000, 0xC000, 0xFFFF, EColor(-1)};
            auto pImage = GXDrawingTarget::MakeImage(216, 144);
            GXStPen pen(pImage->GetContext(), pale, 0.0, kTickStyleSolid, pale, kFillStyleFilled);
            pen.OSRectangle(GRealRect(0, 0, 3, 2));
            ASSERT_TRUE(pImage->WritePNG(sImage));
        }
        GPanelResponder::SetPanelHandler(
            [&](const SPanelRequest&)
            { return std::optional<cppstring>(GCodecvtUTF8::FileNameToWide(sImage)); });
        AppController().performMenuCommand(GDynamicMenus::ksInsertPictureStdAnalysis, nullptr);
    }
    // Readings of the probe's run, a few degrees about 23 °C, so that the histogram has three bins and the
    // FFT graph a spectrum.
    void FillTheRun()
    {
        GDataWorld* pWorld = GetAppBrain()->m_pDataWorld;
        GDataSet* pRun = pWorld->GetDataSet(pWorld->GetLatestDataSetID());
        ASSERT_NE(pRun, nullptr);
        const std::vector<uint64_t> vColumns = pRun->GetColumnIDs(false);
        ASSERT_EQ(vColumns.size(), 2u);
        for (int i = 0; i < 64; ++i)
        {
            pRun->GetColumn(vColumns[0])->AddValueCell(0.5 * i);
            pRun->GetColumn(vColumns[1])->AddValueCell(23 + 1.1 * std::sin(0.7 * i) + 0.05 * (i % 5));
        }
    }
    // A press at one page point, a drag to another and a release there, as the user does it; a click first
    // selects what lies under the pointer.
    void Drag(const SRealPoint& from, const SRealPoint& to)
    {
        Shoot();
        Send(GDK_BUTTON_PRESS, WidgetPoint(from.x, from.y), 1);
        Send(GDK_BUTTON_RELEASE, WidgetPoint(from.x, from.y), 1);
        Send(GDK_BUTTON_PRESS, WidgetPoint(from.x, from.y), 1);
        for (double t : {0.25, 0.5, 0.75, 1.0})
            Send(GDK_MOTION_NOTIFY, WidgetPoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t),
                 0, GDK_BUTTON1_MASK);
        Send(GDK_BUTTON_RELEASE, WidgetPoint(to.x, to.y), 1, GDK_BUTTON1_MASK);
        Shoot();
    }
    // The page's one object of the type, selected alone and drawn so, its bottom-right handle dragged to
    // the page point given its bounds; its bounds after, or none when the page has not one such object.
    std::optional<GRealRect> DragBottomRightHandle(EStdObjectType eType,
                                                   const std::function<SRealPoint(const GRealRect&)>& to)
    {
        const std::vector<uint64_t> vIDs = Page()->GetChildIDVectorByType(eType);
        EXPECT_EQ(vIDs.size(), 1u);
        auto* pObject =
            vIDs.size() == 1 ? dynamic_cast<GUIObject*>(Page()->GetChildPtrByID(vIDs[0])) : nullptr;
        if (pObject == nullptr)
            return std::nullopt;
        Page()->SelectAll(false);
        pObject->SetSelected(true);
        Shoot();
        const GRealRect handle = pObject->GetElementAreaMap()[kGXE_ResizeBottomRight].m_Rect;
        Drag(pObject->XConvertObjectToPagePoint(handle.Center()), to(pObject->GetXBounds()));
        Page()->SelectAll(false);
        return pObject->GetXBounds();
    }
    // The object made as small as it goes by its handle dragged to an inch from its top-left corner.
    void ShrinkByBottomRightHandle(EStdObjectType eType)
    {
        const std::optional<GRealRect> after =
            DragBottomRightHandle(eType,
                                  [](const GRealRect& before) {
                                      return SRealPoint{before.left + 1, before.top + 1};
                                  });
        ASSERT_TRUE(after);
        EXPECT_NEAR(after->Width(), 2.0, 0.05) << "a graph's minimum width";
        EXPECT_NEAR(after->Height(), 1.2, 0.05) << "a graph's minimum height";
    }
    // The object made larger by its handle dragged to the page point.
    void DragBottomRightHandle(EStdObjectType eType, const SRealPoint& to)
    {
        GRealRect before;
        const std::optional<GRealRect> after = DragBottomRightHandle(eType,
                                                                     [&](const GRealRect& bounds)
                                                                     {
                                                                         before = bounds;
                                                                         return to;
                                                                     });
        ASSERT_TRUE(after);
        ASSERT_GT(after->Width(), before.Width() + 1);
        ASSERT_GT(after->Height(), before.Height() + 1);
    }
    // Insert > Text Annotation on the page's one object of the type, selected alone, and its text edit
    // ended: a call-out with its arrowhead in the object.
    void Annotate(EStdObjectType eType)
    {
        const std::vector<uint64_t> vIDs = Page()->GetChildIDVectorByType(eType);
        ASSERT_EQ(vIDs.size(), 1u);
        const std::size_t nArrowheads = Page()->GetChildIDVectorByType(kStdObjectTypePageArrowhead).size();
        Page()->SelectAll(false);
        dynamic_cast<GUIObject*>(Page()->GetChildPtrByID(vIDs[0]))->SetSelected(true);
        AppController().performMenuCommand(GDynamicMenus::ksInsertAnnotation, nullptr);
        GMessenger::DeliverAllPendingMessages();
        GMessenger::AppMessage(GMsg::kEndLocalEdits, nullptr);
        Page()->SelectAll(false);
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageArrowhead).size(), nArrowheads + 1);
        Shoot();
        ExpectEveryArrowheadInsideWhatItPointsAt();
    }
    // The graph's arrowhead dragged by the user to 0.2 in inside the plot area's left edge, half way down,
    // and anchored at the data point there.
    void DragGraphsArrowheadNearItsLeftEdge()
    {
        const std::vector<uint64_t> vGraphs =
            Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian);
        const std::vector<uint64_t> vArrowheads = Page()->GetChildIDVectorByType(kStdObjectTypePageArrowhead);
        ASSERT_EQ(vGraphs.size(), 1u);
        ASSERT_EQ(vArrowheads.size(), 1u);
        auto* pGraph = dynamic_cast<GUIGraph2D*>(Page()->GetChildPtrByID(vGraphs[0]));
        auto* pArrowhead = dynamic_cast<GUIArrowhead*>(Page()->GetChildPtrByID(vArrowheads[0]));
        Shoot();
        const GRealRect plot = pGraph->XConvertObjectToPageRect(pGraph->GetXDataBounds());
        const SRealPoint to{plot.left + 0.2, plot.Center().y};
        Drag(pArrowhead->GetXBounds().Center(), to);
        const SRealPoint at = pArrowhead->GetXBounds().Center();
        ASSERT_NEAR(at.x, to.x, 0.03);
        ASSERT_NEAR(at.y, to.y, 0.03);
        const SRealPoint anchored = pGraph->XConvertObjectToPagePoint(
            pGraph->XConvertDataToLogicalPoint(pArrowhead->m_anchor, false));
        ASSERT_NEAR(anchored.x, at.x, 1e-9);
        ASSERT_NEAR(anchored.y, at.y, 1e-9);
        Page()->SelectAll(false);
    }
    // A generated clip inserted as Insert > Movie does it, with video analysis on and its scale set along
    // most of the image's width as the scale tool's drag and its dialog set it.
    void InsertAnalysedMovie()
    {
        STestMovie clip;
        clip.m_sPath = TempFile("clip.mov");
        clip.m_nWidth = 320;
        clip.m_nHeight = 240;
        ASSERT_TRUE(WriteTestMovie(clip).m_bWritten);
        GPanelResponder::SetPanelHandler([&](const SPanelRequest&)
                                         { return std::optional<cppstring>(TempPath(L"clip.mov")); });
        AppController().performMenuCommand(GDynamicMenus::ksInsertMovie, nullptr);
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageQTMovie).size(), 1u);
        GUIQuickTimeMovie* pMovie = Movie();
        ASSERT_NE(pMovie, nullptr);
        ASSERT_TRUE(pMovie->IsMoviePlayerValid());
        pMovie->VAEnable();
        GVideoAnalysis* pAnalysis = pMovie->GetVideoAnalysis();
        ASSERT_NE(pAnalysis, nullptr);
        GDialogResponder::SetModalDialogHandler(
            [](const SModalDialogRequest& request) -> long
            {
                auto* pScale = static_cast<SVAScale*>(request.m_pRecord);
                pScale->m_fDistance = 2.0;
                pScale->m_sUnits = L"m";
                return 1;
            });
        pAnalysis->SetVAMode(kVAModeSetScale);
        const GRealRect image = pMovie->GetImageRect();
        const double y = image.Center().y;
        pMovie->XSetVAScale(SRealPoint{image.left + image.Width() / 10, y});
        pMovie->XSetVAScale(SRealPoint{image.right - image.Width() / 10, y});
        pMovie->XEndScaleOp();
        GDialogResponder::SetModalDialogHandler(nullptr);
        ASSERT_FALSE(pAnalysis->m_bPixelUnits);
    }
    GUIQuickTimeMovie* Movie() const
    {
        const std::vector<uint64_t> vMovies = Page()->GetChildIDVectorByType(kStdObjectTypePageQTMovie);
        return vMovies.empty() ? nullptr
                               : dynamic_cast<GUIQuickTimeMovie*>(Page()->GetChildPtrByID(vMovies[0]));
    }
    // Queued messages delivered and the page drawn at the size the window gives it, so that the photo
    // analysis has followed its picture.
    void Settle()
    {
        GMessenger::DeliverAllPendingMessages();
        EXPECT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                const SXSystemRect client = Widget()->clientRect();
                const GRealRect page = Page()->GetXBounds();
                return std::fabs(page.Width() - client.width / 72) < 1e-9 &&
                       std::fabs(page.Height() - client.height / 72) < 1e-9;
            }));
        Shoot();
    }
    // The document saved uncompressed by its own save, as the file reads.
    std::string Save(const wchar_t* pName)
    {
        StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        GFileRef target(TempPath(pName));
        EXPECT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
        return ReadFileBytes(GCodecvtUTF8::WideToFileName(TempPath(pName)));
    }
    void Write(const wchar_t* pName, const std::string& sText)
    {
        std::ofstream out(GCodecvtUTF8::WideToFileName(TempPath(pName)), std::ios::binary);
        out << sText;
    }
    void Open(const wchar_t* pName)
    {
        GFileRef source(TempPath(pName));
        ASSERT_TRUE(Document()->OpenFile(&source, false, cppstring(pName), false));
        Settle();
    }

    GVideoAnalysis* PhotoAnalysis() const
    {
        const std::vector<uint64_t> vPictures = Page()->GetChildIDVectorByType(kStdObjectTypePageQTPicture);
        auto* pPicture = vPictures.empty()
                             ? nullptr
                             : dynamic_cast<GUIQuickTimePicture*>(Page()->GetChildPtrByID(vPictures[0]));
        return pPicture != nullptr ? pPicture->GetVideoAnalysis() : nullptr;
    }
    // Every page object of every page by its ID.
    std::map<uint64_t, GRealRect> ObjectBounds() const
    {
        std::map<uint64_t, GRealRect> mBounds;
        for (const uint64_t nID : Document()->GetDeepChildIDVector())
            if (const auto* pObject = dynamic_cast<const GUIObject*>(GStdObject::GetStdObjectPtr(nID)))
                mBounds[nID] = pObject->GetXBounds();
        return mBounds;
    }

    // Every arrowhead, in the document's order.
    std::vector<GUIArrowhead*> Arrowheads() const
    {
        std::vector<GUIArrowhead*> vArrowheads;
        for (const uint64_t nID : Document()->GetDeepChildIDVector())
            if (auto* pArrowhead = dynamic_cast<GUIArrowhead*>(GStdObject::GetStdObjectPtr(nID)))
                vArrowheads.push_back(pArrowhead);
        return vArrowheads;
    }
    std::vector<SRealPoint> Anchors() const
    {
        std::vector<SRealPoint> vAnchors;
        for (const GUIArrowhead* pArrowhead : Arrowheads())
            vAnchors.push_back(pArrowhead->m_anchor);
        return vAnchors;
    }
    // Each arrowhead stands inside what it points at: a graph's on a data point within its axes' ranges,
    // a picture's in its image.
    void ExpectEveryArrowheadInsideWhatItPointsAt() const
    {
        const auto between = [](double a, double f, double b)
        { return std::min(a, b) <= f && f <= std::max(a, b); };
        for (GUIArrowhead* pArrowhead : Arrowheads())
        {
            GUIObject* pTarget = pArrowhead->GetGrandParent(false);
            ASSERT_NE(pTarget, nullptr);
            SCOPED_TRACE(pTarget->m_eStdType);
            const SRealPoint at = pArrowhead->GetXBounds().Center();
            auto* pGraph = dynamic_cast<GUIGraph2D*>(pTarget);
            if (pGraph == nullptr)
            {
                EXPECT_TRUE(pTarget->XGetLegalRectForArrowheads().IsInside(at)) << at.x << ", " << at.y;
                continue;
            }
            const SRealPoint anchor = pArrowhead->m_anchor;
            EXPECT_TRUE(between(pGraph->GetBaseMin(), anchor.x, pGraph->GetBaseMax()) &&
                        between(pGraph->m_fLeftMin, anchor.y, pGraph->m_fLeftMax))
                << "anchor " << anchor.x << ", " << anchor.y << " on " << pGraph->GetBaseMin() << " to "
                << pGraph->GetBaseMax() << " and " << pGraph->m_fLeftMin << " to " << pGraph->m_fLeftMax;
            const SRealPoint anchored =
                pGraph->XConvertObjectToPagePoint(pGraph->XConvertDataToLogicalPoint(anchor, false));
            EXPECT_NEAR(anchored.x, at.x, 1e-4);
            EXPECT_NEAR(anchored.y, at.y, 1e-4);
        }
    }

    // The page area made other than it was in one direction, or back as it was.
    void ChangePageArea(EAreaChange eChange, bool bBack)
    {
        switch (eChange)
        {
        case EAreaChange::kNarrower:
        case EAreaChange::kShorter:
        {
            if (!bBack)
                gtk_window_get_size(m_pWindow->Window(), &m_nWidth, &m_nHeight);
            const bool bNarrower = eChange == EAreaChange::kNarrower && !bBack;
            const bool bShorter = eChange == EAreaChange::kShorter && !bBack;
            gtk_window_resize(m_pWindow->Window(), m_nWidth - (bNarrower ? 300 : 0),
                              m_nHeight - (bShorter ? 200 : 0));
            break;
        }
        case EAreaChange::kLargeReadoutBar:
            Brain()->m_pPreferences->m_bLargeText = !bBack;
            Brain()->m_pMainWindow->OSUpdateToolbar(kToolbarLiveReadouts);
            break;
        case EAreaChange::kLargeTextPreference:
        {
            ModalDriver::SSeen seen;
            ModalDriver::WhenNextModalWindowShows(
                {ModalDriver::Check("mPrefsLargeText", !bBack), ModalDriver::Press("mOKButton")}, &seen);
            ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_FILE", Text(L"IDSX_MENU_FILE_PREFERENCES")));
            ASSERT_TRUE(seen.m_bWindowShown);
            ASSERT_TRUE(seen.m_vMissing.empty());
            ASSERT_EQ(Brain()->m_pPreferences->m_bLargeText, !bBack);
            break;
        }
        }
    }

    // The program ended and started again in the same user folders, with the units named plugged in
    // (none: no unit); it has its window and, with a unit, the unit's button in the readout bar.
    void Restart(const char* pUnits)
    {
        if (ZIDIBrain* pManager = DevUZABrain(false))
            pManager->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        EndProgram();
        m_Units.reset();
        if (pUnits != nullptr)
            m_Units.emplace("TALLYSCOPE_SIMULATED_UNITS", pUnits);
        // As the program's entry runs it: its controller makes the application object.
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        if (pUnits != nullptr)
        {
            MCWindowController& controller = *AppController().mainWindowController();
            ASSERT_TRUE(GtkTest::RunLoopUntil(
                [&]
                {
                    if (controller.liveReadoutButtons().empty())
                        return false;
                    GtkWidget* pButton =
                        m_pWindow->LiveReadoutBar()->Button(controller.liveReadoutButtons()[0]->sourceID());
                    return pButton != nullptr && gtk_widget_get_mapped(pButton);
                }));
        }
        ASSERT_NO_FATAL_FAILURE(SizeWindow());
    }
    // Both machines show the window at the same size.
    void SizeWindow()
    {
        constexpr int kWidth = 1200;
        constexpr int kHeight = 860;
        gtk_window_resize(m_pWindow->Window(), kWidth, kHeight);
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                GtkWidget* pWindow = GTK_WIDGET(m_pWindow->Window());
                return gtk_widget_get_allocated_width(pWindow) == kWidth &&
                       gtk_widget_get_allocated_height(pWindow) == kHeight;
            }));
        Settle();
    }

    GFFmpegMovieBackend m_Movies;
    GMovieBackend* m_pPreviousMovies = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

void ExpectSameAnchors(const std::vector<SRealPoint>& vBefore, const std::vector<SRealPoint>& vAfter)
{
    ASSERT_EQ(vAfter.size(), vBefore.size());
    for (std::size_t i = 0; i < vBefore.size(); ++i)
    {
        EXPECT_NEAR(vAfter[i].x, vBefore[i].x, 1e-9 * std::max(1.0, std::fabs(vBefore[i].x))) << i;
        EXPECT_NEAR(vAfter[i].y, vBefore[i].y, 1e-9 * std::max(1.0, std::fabs(vBefore[i].y))) << i;
    }
}

void ExpectSamePlacements(const std::vector<std::pair<std::string, double>>& vSaved,
                          const std::vector<std::pair<std::string, double>>& vAgain)
{
    ASSERT_EQ(vAgain.size(), vSaved.size());
    for (std::size_t i = 0; i < vSaved.size(); ++i)
    {
        EXPECT_EQ(vAgain[i].first, vSaved[i].first) << i;
        EXPECT_NEAR(vAgain[i].second, vSaved[i].second, Tolerance(vSaved[i])) << vSaved[i].first << " " << i;
    }
}

void ExpectSameBounds(const std::map<uint64_t, GRealRect>& mBefore,
                      const std::map<uint64_t, GRealRect>& mAfter)
{
    ASSERT_EQ(mAfter.size(), mBefore.size());
    for (const auto& [nID, before] : mBefore)
    {
        const GRealRect after = mAfter.at(nID);
        EXPECT_NEAR(after.left, before.left, 1e-9) << GStdObject::GetStdObjectPtr(nID)->m_eStdType;
        EXPECT_NEAR(after.top, before.top, 1e-9) << GStdObject::GetStdObjectPtr(nID)->m_eStdType;
        EXPECT_NEAR(after.right, before.right, 1e-9) << GStdObject::GetStdObjectPtr(nID)->m_eStdType;
        EXPECT_NEAR(after.bottom, before.bottom, 1e-9) << GStdObject::GetStdObjectPtr(nID)->m_eStdType;
    }
}
} // namespace

// The first open reads pages made at the size the page area had at start-up: the gauge and the picture
// went through it and came back smaller, and the photo's scale with them, at every open. The movie's
// analysis graph stands against the page's right edge, which its bounds pass once written to six digits:
// fitted by the objects' extent, every object of the page came back a little narrower at every open. The
// picture's arrowhead was placed by its anchor while the picture was read without its bars, and stayed
// there when they came back; the anchors were written to six digits. A new arrowhead on a small binned
// graph was pulled into the graph's bounds instead of its plot area, its anchor out of the axes' ranges;
// the binned graphs announced no change of their layout or axes, so their arrowheads stayed behind when
// the graph was made larger, and each open sent them to their anchors' points off the page. The
// histogram's bin axis, scaled to its data at every open, went past the end on a tick every other time.
TEST_F(PageFittingInTheWindowTest, OpeningAndSavingTwiceKeepsEveryObjectsBoundsAndTheAnalysesScales)
{
    ASSERT_NO_FATAL_FAILURE(MakeDocument());
    ExpectEveryArrowheadInsideWhatItPointsAt();
    const std::vector<SRealPoint> vAnchors = Anchors();
    const std::string sSaved = Save(L"first.vavu");
    const std::vector<std::pair<std::string, double>> vSaved = Placements(sSaved);
    const auto count = [&](const char* pName)
    {
        return std::count_if(vSaved.begin(), vSaved.end(),
                             [&](const auto& number) { return number.first == pName; });
    };
    ASSERT_EQ(count("VAMoviePixelDistance"), 2);
    ASSERT_EQ(count("PageArrowhead/Bounds"), 4 * 4);
    const wchar_t* const pNames[] = {L"first.vavu", L"second.vavu", L"third.vavu"};
    for (int nOpen = 1; nOpen <= 2; ++nOpen)
    {
        SCOPED_TRACE(nOpen);
        Open(pNames[nOpen - 1]);
        ASSERT_EQ(Document()->GetNumChildren(), 2u);
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageGauge).size(), 1u);
        ASSERT_NE(PhotoAnalysis(), nullptr);
        ASSERT_NE(Movie(), nullptr);
        ExpectSameAnchors(vAnchors, Anchors());
        ExpectEveryArrowheadInsideWhatItPointsAt();
        ExpectSamePlacements(vSaved, Placements(Save(pNames[nOpen])));
    }
}

// The page's bounds are written to the file's digits, which differ from the page's own in the last: every
// open fitted the objects from the bounds read back, by way of the page's size as read, to the window's
// page area, which moved objects' bounds, annotations' and arrowheads' offsets and the movie's scale in
// their last digits; and the movie's analysis moved its scale's points by the difference between its image
// as read and as laid out again. Both grew at every trip. At the size it was saved at, a page leaves every
// such number as the file holds it, digit for digit; an arrowhead goes to its anchor's point once, at the
// first open, and stays there.
TEST_F(PageFittingInTheWindowTest, FiveOpensAndSavesAtTheSavedSizeLeaveEveryPlacementDigitForDigit)
{
    ASSERT_NO_FATAL_FAILURE(MakeDocument());
    // The texts of the elements that place objects and scale the analyses, in the file's order; an
    // arrowhead's named "PageArrowhead/…".
    const auto Texts = [](const std::string& sFile)
    {
        std::vector<std::pair<std::string, std::string>> vTexts;
        const std::regex element(
            "<(/?PageArrowhead)>|<([A-Za-z]*(?:Bounds|Offset|Point|Origin|PixelDistance))>"
            "([^<]*)</");
        std::string sIn;
        for (auto it = std::sregex_iterator(sFile.begin(), sFile.end(), element);
             it != std::sregex_iterator(); ++it)
        {
            if ((*it)[1].matched)
                sIn = (*it)[1].str().front() == '/' ? std::string() : (*it)[1].str() + "/";
            else
                vTexts.emplace_back(sIn + (*it)[2].str(), (*it)[3].str());
        }
        return vTexts;
    };
    const auto vSaved = Texts(Save(L"cycle0.vavu"));
    ASSERT_EQ(std::count_if(vSaved.begin(), vSaved.end(),
                            [](const auto& text) { return text.first == "VAMovieStartScalePoint"; }),
              2);
    std::vector<std::pair<std::string, std::string>> vFirstOpen;
    for (int nCycle = 1; nCycle <= 5; ++nCycle)
    {
        SCOPED_TRACE(nCycle);
        const std::wstring sOpened = L"cycle" + std::to_wstring(nCycle - 1) + L".vavu";
        const std::wstring sSaving = L"cycle" + std::to_wstring(nCycle) + L".vavu";
        ASSERT_NO_FATAL_FAILURE(Open(sOpened.c_str()));
        const auto vAgain = Texts(Save(sSaving.c_str()));
        if (nCycle == 1)
            vFirstOpen = vAgain;
        ASSERT_EQ(vAgain.size(), vSaved.size());
        for (std::size_t i = 0; i < vSaved.size(); ++i)
        {
            const auto& expected = vSaved[i].first == "PageArrowhead/Bounds" ? vFirstOpen[i] : vSaved[i];
            EXPECT_EQ(vAgain[i], expected) << i;
        }
    }
}

// A document taken between a machine with units plugged in and one without. The readout bar grew to its
// buttons' height with a unit, so that the page area was a little shorter there: each open fitted the
// pages to the other height, and the gauge and the picture, keeping their aspect by the smaller ratio,
// came back smaller from every trip.
TEST_F(PageFittingInTheWindowTest, ADocumentOpenedWithAndWithoutUnitsKeepsThePageAreaAndEveryObjectsBounds)
{
    // Both machines start the program as its entry does.
    ASSERT_NO_FATAL_FAILURE(Restart("temperature"));
    MakeDocument();
    const SXSystemRect area = Widget()->clientRect();
    const std::vector<std::pair<std::string, double>> vSaved = Placements(Save(L"with.vavu"));
    ASSERT_FALSE(vSaved.empty());
    struct SStep
    {
        const char* m_pUnits;
        const wchar_t* m_pOpen;
        const wchar_t* m_pSave;
    };
    for (const SStep& step : {SStep{nullptr, L"with.vavu", L"without.vavu"},
                              SStep{"temperature", L"without.vavu", L"with-again.vavu"}})
    {
        SCOPED_TRACE(step.m_pUnits != nullptr ? step.m_pUnits : "no unit");
        ASSERT_NO_FATAL_FAILURE(Restart(step.m_pUnits));
        ASSERT_NO_FATAL_FAILURE(Open(step.m_pOpen));
        const SXSystemRect areaNow = Widget()->clientRect();
        EXPECT_EQ(areaNow.width, area.width);
        EXPECT_EQ(areaNow.height, area.height);
        ExpectSamePlacements(vSaved, Placements(Save(step.m_pSave)));
    }
}

// An earlier version pulled a new arrowhead into its graph's whole bounds, so that its documents hold
// arrowheads beside a plot area whose anchors lie far out of the axes' ranges; and one beside a picture's
// image may point past its edges. Opened, each such arrowhead went to its anchor's point, off the page.
TEST_F(PageFittingInTheWindowTest, AnEarlierDocumentsArrowheadsWithAnchorsOutOfRangeStayWhereTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(MakeDocument());
    for (GUIArrowhead* pArrowhead : Arrowheads())
    {
        GUIObject* pTarget = pArrowhead->GetGrandParent(true);
        ASSERT_NE(pTarget, nullptr);
        const GRealRect b = pTarget->GetXBounds();
        const GRealRect legal = pTarget->XGetLegalRectForArrowheads();
        // Below a graph's plot area at its left, or right of a picture's image, on its bar.
        SRealPoint at{b.left + 0.15, b.bottom - 0.15};
        if (legal.IsInside(at))
            at = SRealPoint{b.right - 0.15, b.Center().y};
        ASSERT_FALSE(legal.IsInside(at)) << pTarget->m_eStdType;
        const GRealRect head = pArrowhead->GetXBounds();
        pArrowhead->GXPageElement::SetXBounds(GRealRect(at.x - head.Width() / 2, at.y - head.Height() / 2,
                                                        at.x + head.Width() / 2, at.y + head.Height() / 2));
        if (auto* pGraph = dynamic_cast<GUIGraph2D*>(pTarget))
            pArrowhead->m_anchor =
                SRealPoint{pGraph->GetBaseMin() - 3 * (pGraph->GetBaseMax() - pGraph->GetBaseMin()),
                           pGraph->m_fLeftMin - 3 * (pGraph->m_fLeftMax - pGraph->m_fLeftMin)};
        else
            pArrowhead->m_anchor = SRealPoint{1.8, 1.6};
    }
    const std::string sVersion =
        "<Version>" + GtkTest::Narrow(GetAppBrain()->m_pPreferences->m_sVersion) + "</Version>";
    std::string sEarlier = Save(L"current.vavu");
    ASSERT_NE(sEarlier.find(sVersion), std::string::npos);
    sEarlier.replace(sEarlier.find(sVersion), sVersion.size(), "<Version>1.0.0</Version>");
    Write(L"earlier.vavu", sEarlier);
    const std::vector<std::pair<std::string, double>> vEarlier = Placements(sEarlier);
    ASSERT_EQ(std::count_if(vEarlier.begin(), vEarlier.end(),
                            [](const auto& number) { return number.first == "PageArrowhead/Bounds"; }),
              4 * 4);
    Open(L"earlier.vavu");
    ExpectSamePlacements(vEarlier, Placements(Save(L"again.vavu")));
}

namespace
{
// An arrowhead's centre as fractions of its graph's bounds, across and down.
struct SPlaceInGraph
{
    double x;
    double y;
};

std::vector<SPlaceInGraph> PlacesInGraphs(const std::vector<GUIArrowhead*>& vArrowheads)
{
    std::vector<SPlaceInGraph> vPlaces;
    for (GUIArrowhead* pArrowhead : vArrowheads)
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pArrowhead->GetGrandParent(true));
        if (pGraph == nullptr)
            continue;
        const GRealRect g = pGraph->GetXBounds();
        const SRealPoint c = pArrowhead->GetXBounds().Center();
        EXPECT_TRUE(g.IsInside(c)) << pGraph->m_eStdType << ": " << c.x << ", " << c.y << " in " << g.left
                                   << ", " << g.top << ", " << g.right << ", " << g.bottom;
        vPlaces.push_back(SPlaceInGraph{(c.x - g.left) / g.Width(), (c.y - g.top) / g.Height()});
    }
    return vPlaces;
}

void ExpectSamePlacesInGraphs(const std::vector<SPlaceInGraph>& vBefore,
                              const std::vector<SPlaceInGraph>& vAfter, double fTolerance)
{
    ASSERT_EQ(vAfter.size(), vBefore.size());
    for (std::size_t i = 0; i < vBefore.size(); ++i)
    {
        EXPECT_NEAR(vAfter[i].x, vBefore[i].x, fTolerance) << i;
        EXPECT_NEAR(vAfter[i].y, vBefore[i].y, fTolerance) << i;
    }
}
} // namespace

// Arrowheads that cannot follow their anchors: those whose anchors their graphs' axes no longer show (they
// were changed after the arrowheads were placed), which are not drawn, and one on a page not shown, whose
// graph has not been laid out since it was opened or refitted. A refit scaled the first about their own
// centres and left them there, so that a smaller page area left them beyond the graphs they annotate, and
// saved them so; the other went where its graph's old layout, or none, put its anchor, and so moved at
// the first open of the document in the window it was made in.
TEST_F(PageFittingInTheWindowTest, HiddenArrowheadsMoveWithTheirGraphsThroughAShrinkASaveAndAnOpenAtFullSize)
{
    ASSERT_NO_FATAL_FAILURE(MakeDocument());
    Document()->SetCurrentPageIndex(1, true);
    Settle();
    ASSERT_NO_FATAL_FAILURE(Annotate(kStdObjectTypePageGraphCartesian));
    Document()->SetCurrentPageIndex(0, true);
    // The first page's graphs' arrowheads hidden.
    for (GUIArrowhead* pArrowhead : Arrowheads())
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pArrowhead->GetGrandParent(true));
        if (pGraph == nullptr || pGraph->GetParent() != Page())
            continue;
        pArrowhead->m_anchor.x = pGraph->GetBaseMax() + 0.2 * (pGraph->GetBaseMax() - pGraph->GetBaseMin());
        const SRealPoint at = pGraph->XConvertObjectToPagePoint(
            pGraph->XConvertDataToLogicalPoint(pArrowhead->m_anchor, false));
        ASSERT_FALSE(pGraph->XGetLegalRectForArrowheads().IsInside(at)) << pGraph->m_eStdType;
    }
    Settle();
    // Only the arrowheads' bounds, which the other objects' last digits do not move.
    const auto arrowheadsOf = [](const std::string& sFile)
    {
        std::vector<std::pair<std::string, double>> vNumbers = Placements(sFile);
        std::erase_if(vNumbers, [](const auto& number) { return number.first != "PageArrowhead/Bounds"; });
        return vNumbers;
    };
    // Opened in the window it was made in, nothing is fitted and no arrowhead moves.
    const std::vector<std::pair<std::string, double>> vMade = arrowheadsOf(Save(L"made.vavu"));
    ASSERT_EQ(vMade.size(), 5u * 4u);
    ASSERT_NO_FATAL_FAILURE(Open(L"made.vavu"));
    ExpectSamePlacements(vMade, arrowheadsOf(Save(L"made-again.vavu")));
    // Page 2 shown and left again: its graph keeps the layout of this size through the shrink.
    Document()->SetCurrentPageIndex(1, true);
    Settle();
    Document()->SetCurrentPageIndex(0, true);
    Settle();
    const std::vector<SRealPoint> vAnchors = Anchors();
    const std::vector<SPlaceInGraph> vPlaces = PlacesInGraphs(Arrowheads());
    ASSERT_EQ(vPlaces.size(), 4u);

    int nWidth = 0;
    int nHeight = 0;
    gtk_window_get_size(m_pWindow->Window(), &nWidth, &nHeight);
    const GRealRect full = Page()->GetXBounds();
    gtk_window_resize(m_pWindow->Window(), 1000, 650);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Page()->GetXBounds().Width() < full.Width() - 1; }));
    Settle();
    ExpectSamePlacesInGraphs(vPlaces, PlacesInGraphs(Arrowheads()), 1e-9);
    Save(L"shrunk.vavu");

    gtk_window_resize(m_pWindow->Window(), nWidth, nHeight);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Page()->GetXBounds() == full; }));
    Settle();
    ASSERT_NO_FATAL_FAILURE(Open(L"shrunk.vavu"));
    ASSERT_EQ(Page()->GetXBounds(), full);
    ExpectSameAnchors(vAnchors, Anchors());
    ExpectSamePlacesInGraphs(vPlaces, PlacesInGraphs(Arrowheads()), 1e-5);

    // Opened again in the window it was saved in: nothing moves.
    const std::vector<std::pair<std::string, double>> vSaved = arrowheadsOf(Save(L"full.vavu"));
    ASSERT_NO_FATAL_FAILURE(Open(L"full.vavu"));
    ExpectSamePlacements(vSaved, arrowheadsOf(Save(L"again.vavu")));
}

class PageAreaChangeTest : public PageFittingInTheWindowTest, public testing::WithParamInterface<EAreaChange>
{
};

// Each change fits the pages to the new area; the gauge and the picture kept their aspect by the smaller
// ratio each time, so that coming back left them smaller. Large text in the preferences also takes the
// movie's and the picture's bars away until they are drawn again, which made the refit forget what it had
// held back. An arrowhead moved by the fit before or after its graph could be refused for leaving the
// graph, so that the fit back made it larger; one moved to its anchor before the picture had its new
// image area was refused and left behind. The binned graphs' arrowheads went to their anchors by the
// layout their graphs had before the fit, which announced neither its new layout nor its axes.
TEST_P(PageAreaChangeTest, APageAreaThatChangesAndComesBackLeavesEveryObjectWhereItWasAndAsLarge)
{
    ASSERT_NO_FATAL_FAILURE(MakeDocument());
    const std::map<uint64_t, GRealRect> mBefore = ObjectBounds();
    const std::vector<SRealPoint> vAnchors = Anchors();
    const GRealRect pageBefore = Page()->GetXBounds();
    ASSERT_NE(PhotoAnalysis(), nullptr);
    const double fScaleBefore = PhotoAnalysis()->m_fPixelDistance;
    const double fMovieScaleBefore = Movie()->GetVideoAnalysis()->m_fPixelDistance;

    ASSERT_NO_FATAL_FAILURE(ChangePageArea(GetParam(), false));
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !(Page()->GetXBounds() == pageBefore); }));
    Settle();
    const GRealRect pageChanged = Page()->GetXBounds();
    EXPECT_TRUE(GetParam() == EAreaChange::kNarrower ? pageChanged.Height() == pageBefore.Height()
                                                     : pageChanged.Width() == pageBefore.Width());
    EXPECT_NE(PhotoAnalysis()->m_fPixelDistance, fScaleBefore) << "the photo followed the page";

    ASSERT_NO_FATAL_FAILURE(ChangePageArea(GetParam(), true));
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Page()->GetXBounds() == pageBefore; }));
    Settle();
    ExpectSameBounds(mBefore, ObjectBounds());
    ExpectSameAnchors(vAnchors, Anchors());
    ExpectEveryArrowheadInsideWhatItPointsAt();
    EXPECT_NEAR(PhotoAnalysis()->m_fPixelDistance, fScaleBefore, 1e-12);
    EXPECT_NEAR(Movie()->GetVideoAnalysis()->m_fPixelDistance, fMovieScaleBefore, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Changes, PageAreaChangeTest,
                         testing::Values(EAreaChange::kNarrower, EAreaChange::kShorter,
                                         EAreaChange::kLargeReadoutBar, EAreaChange::kLargeTextPreference),
                         [](const auto& info)
                         {
                             switch (info.param)
                             {
                             case EAreaChange::kNarrower:
                                 return std::string("WindowNarrower");
                             case EAreaChange::kShorter:
                                 return std::string("WindowShorter");
                             case EAreaChange::kLargeReadoutBar:
                                 return std::string("LargeReadoutBar");
                             default:
                                 return std::string("LargeTextInThePreferences");
                             }
                         });

// The numbers of the first element named sInner inside the document's first element named sElement, such
// as a page object's bounds (left, top, right and bottom); empty without one.
std::vector<double> FirstNumbers(const std::string& sFile, const std::string& sElement,
                                 const std::string& sInner = "Bounds")
{
    std::vector<double> v;
    const std::size_t nElement = sFile.find("<" + sElement + ">");
    if (nElement == std::string::npos)
        return v;
    const std::size_t nStart = sFile.find("<" + sInner + ">", nElement);
    const std::size_t nEnd = sFile.find("</" + sInner + ">", nStart);
    if (nStart == std::string::npos || nEnd == std::string::npos)
        return v;
    const std::size_t nFrom = nStart + sInner.size() + 2;
    std::istringstream in(sFile.substr(nFrom, nEnd - nFrom));
    for (double f = 0; in >> f;)
        v.push_back(f);
    return v;
}

// A page that is not shown is fitted to a smaller window as the page shown is, but its picture was saved
// with the size it was last drawn at while its place was fitted, and its annotation at a box scaled down
// with the page rather than the one its text takes; opened at full size the picture came back much larger
// than the one saved from the page seen, over the page's other objects.
TEST_F(PageFittingInTheWindowTest, APictureOnAPageNotShownIsSavedAndOpenedAtItsFittedSize)
{
    // Page 2 holds a picture with photo analysis and an annotation on it; page 1 is shown.
    AddStandardPage();
    ASSERT_EQ(Document()->GetNumChildren(), 2u);
    ASSERT_NO_FATAL_FAILURE(InsertPicture());
    ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageQTPicture).size(), 1u);
    Settle();
    Annotate(kStdObjectTypePageQTPicture);
    Document()->SetCurrentPageIndex(0, true);
    Settle();

    int nWidth = 0, nHeight = 0;
    gtk_window_get_size(m_pWindow->Window(), &nWidth, &nHeight);
    const GRealRect pageBefore = Page()->GetXBounds();
    gtk_window_resize(m_pWindow->Window(), nWidth - 300, nHeight - 200);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !(Page()->GetXBounds() == pageBefore); }));
    Settle();
    const std::string sUnseen = Save(L"unseen.vavu");
    // Saved again once the user has looked at the page: what the page holds at that window's size.
    Document()->SetCurrentPageIndex(1, true);
    Settle();
    const std::string sSeen = Save(L"seen.vavu");
    const auto ExpectSame = [](const std::vector<double>& vUnseen, const std::vector<double>& vSeen,
                               bool bSizeAlone, const char* pWhat)
    {
        ASSERT_EQ(vUnseen.size(), 4u) << pWhat;
        ASSERT_EQ(vSeen.size(), 4u) << pWhat;
        if (!bSizeAlone)
        {
            EXPECT_NEAR(vUnseen[0], vSeen[0], 1e-4) << pWhat << " left";
            EXPECT_NEAR(vUnseen[1], vSeen[1], 1e-4) << pWhat << " top";
        }
        EXPECT_NEAR(vUnseen[2] - vUnseen[0], vSeen[2] - vSeen[0], 1e-4) << pWhat << " width";
        EXPECT_NEAR(vUnseen[3] - vUnseen[1], vSeen[3] - vSeen[1], 1e-4) << pWhat << " height";
    };
    ExpectSame(FirstNumbers(sUnseen, "PagePicture"), FirstNumbers(sSeen, "PagePicture"), false, "picture");
    ExpectSame(FirstNumbers(sUnseen, "PageTextAnnotation"), FirstNumbers(sSeen, "PageTextAnnotation"), true,
               "annotation");
    // The photo's analysis is saved as it stands on the image at the size saved.
    for (const char* pElement : {"VAMovieOrigin", "VAMoviePixelDistance"})
    {
        const std::vector<double> vUnseen = FirstNumbers(sUnseen, "PagePicture", pElement);
        const std::vector<double> vSeen = FirstNumbers(sSeen, "PagePicture", pElement);
        ASSERT_FALSE(vSeen.empty()) << pElement;
        ASSERT_EQ(vUnseen.size(), vSeen.size()) << pElement;
        for (std::size_t i = 0; i < vSeen.size(); ++i)
            EXPECT_NEAR(vUnseen[i], vSeen[i], 1e-6 * std::max(1.0, std::fabs(vSeen[i])))
                << pElement << " " << i;
    }

    // Each opened in the full window, page 2's picture comes back at the same size.
    gtk_window_resize(m_pWindow->Window(), nWidth, nHeight);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Page()->GetXBounds() == pageBefore; }));
    Settle();
    std::vector<GRealRect> vOpened;
    for (const wchar_t* pName : {L"unseen.vavu", L"seen.vavu"})
    {
        ASSERT_NO_FATAL_FAILURE(Open(pName));
        Document()->SetCurrentPageIndex(1, true);
        Settle();
        const std::vector<uint64_t> vPictures = Page()->GetChildIDVectorByType(kStdObjectTypePageQTPicture);
        ASSERT_EQ(vPictures.size(), 1u);
        vOpened.push_back(dynamic_cast<GUIObject*>(Page()->GetChildPtrByID(vPictures[0]))->GetXBounds());
    }
    EXPECT_NEAR(vOpened[0].Width(), vOpened[1].Width(), 1e-4);
    EXPECT_NEAR(vOpened[0].Height(), vOpened[1].Height(), 1e-4);
}
