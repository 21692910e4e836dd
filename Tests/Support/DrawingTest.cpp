/*
 * Prepares drawing tests and undoes what they change: SetUp selects the test fonts, saves the
 * drawing units' globals and ensures that the brain has a main window, and TearDown reverses this.
 * The order matters, since the fonts must be chosen before anything uses one, and the units must
 * be saved before a window is made that could alter them. An existing main window is borrowed,
 * while one made here is also deleted here.
 */
#include "Support/DrawingTest.h"

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Base/StStateFolder.h"
#include "Pages/GDrawing.h"
#include "Pages/GXDrawing.h"

#include <cstdlib>
#include <string>

// Under the leak checker: Pango keeps the font patterns it has matched through fontconfig in caches of
// bounded size that live for the whole run and that the checker cannot see into. fontconfig is built
// without frame pointers, so its allocations are known only by their library.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so.1\n";
}

// Every global of the drawing units, as a test found them.
struct DrawingTest::SSavedUnits
{
    // These initialisers read the globals when the struct is constructed, so making one is the act
    // of saving.
    double fMonitorDPI = GDrawing::gMonitorDPI;
    double fPrinterDPI = GDrawing::gPrinterDPI;
    double fClientConverter = GDrawing::gClientConverter;
    double fPrinterConverter = GDrawing::gPrinterConverter;
    int32_t nClientX = GDrawing::gClientPageXOffset;
    int32_t nClientY = GDrawing::gClientPageYOffset;
    int32_t nPrinterX = GDrawing::gPrinterPageXOffset;
    int32_t nPrinterY = GDrawing::gPrinterPageYOffset;
    GDeviceRect monitor = GDrawing::gPixelMonitorRect;
    GDeviceRect screen = GDrawing::gPixelScreenRect;
    GDeviceRect maxClient = GDrawing::gPixelMaxClientRect;
    GRealRect realMaxClient = GDrawing::gRealMaxClientRect;
    GDeviceRect printer = GDrawing::gPixelPrinterRect;
    GDeviceRect paper = GDrawing::gPixelPaperRect;
    GRealRect realPrinter = GDrawing::gRealPrinterRect;
    GRealRect realPaper = GDrawing::gRealPaperRect;
    std::array<double, 4> margins = GDrawing::gRealMarginSizes;
    SRealPoint availablePageSize = GXDrawing::sAvailableSizeForPage;

    // Writes back each value captured above. A global added to the fields needs a line here too,
    // or its change leaks into the next test.
    void Restore() const
    {
        GDrawing::gMonitorDPI = fMonitorDPI;
        GDrawing::gPrinterDPI = fPrinterDPI;
        GDrawing::gClientConverter = fClientConverter;
        GDrawing::gPrinterConverter = fPrinterConverter;
        GDrawing::gClientPageXOffset = nClientX;
        GDrawing::gClientPageYOffset = nClientY;
        GDrawing::gPrinterPageXOffset = nPrinterX;
        GDrawing::gPrinterPageYOffset = nPrinterY;
        GDrawing::gPixelMonitorRect = monitor;
        GDrawing::gPixelScreenRect = screen;
        GDrawing::gPixelMaxClientRect = maxClient;
        GDrawing::gRealMaxClientRect = realMaxClient;
        GDrawing::gPixelPrinterRect = printer;
        GDrawing::gPixelPaperRect = paper;
        GDrawing::gRealPrinterRect = realPrinter;
        GDrawing::gRealPaperRect = realPaper;
        GDrawing::gRealMarginSizes = margins;
        GXDrawing::sAvailableSizeForPage = availablePageSize;
    }
};

// Defined here because the header only declares the types its unique_ptr members hold, and
// destroying them needs the full definitions.
DrawingTest::DrawingTest() = default;

DrawingTest::~DrawingTest() = default;

void DrawingTest::UseTestFonts()
{
    // The static makes this run once per process, replacing any FONTCONFIG_FILE already set.
    static const bool bDone = []
    {
        const std::string sPath = std::string(TALLYSCOPE_RESOURCES_DIR) + "../Tests/Support/TestFonts.conf";
        return setenv("FONTCONFIG_FILE", sPath.c_str(), 1) == 0;
    }();
    ASSERT_TRUE(bDone);
}

void DrawingTest::SetUp()
{
    UseTestFonts();
    TallyscopeTest::SetUp();
    m_pStateFolder = std::make_unique<StStateFolder>(TempFolder() + "state");
    m_pSavedUnits = std::make_unique<SSavedUnits>();
    m_pMainWindow = GMainWindow::GetMainWindowObject();
    if (m_pMainWindow == nullptr)
    {
        m_pMainWindow = new GMainWindow();
        Brain()->m_pMainWindow = m_pMainWindow;
        m_bOwnsMainWindow = true;
    }
}

void DrawingTest::TearDown()
{
    // The window is deleted only while the brain still points at it.
    if (m_bOwnsMainWindow && Brain() != nullptr && Brain()->m_pMainWindow == m_pMainWindow)
    {
        delete m_pMainWindow;
        Brain()->m_pMainWindow = nullptr;
    }
    m_pMainWindow = nullptr;
    m_bOwnsMainWindow = false;
    // Null when SetUp stopped before the units were saved.
    if (m_pSavedUnits)
        m_pSavedUnits->Restore();
    m_pSavedUnits.reset();
    // The state folder lies inside the temporary folder, so it goes before the base class tears
    // down.
    m_pStateFolder.reset();
    TallyscopeTest::TearDown();
}
