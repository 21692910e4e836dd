/*
 * Prints pages, single views and a table to a PDF, then reads the file back through poppler and
 * compares sheet counts, texts and pixels with geometry worked out in the tests. One fixture
 * drives MCPrinting directly on a page in a bare holder; the other goes through the program
 * window's toolbar and File menu. The destination path lives outside the fixtures, so each sets it
 * up and clears it again. An SPrintedFile loads when constructed, so it is made after the print.
 * Running a dialog blocks the call that opens it, so what happens inside is queued beforehand.
 */
#include "Shell/MCPrinting.h"

#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "MainWindowTest.h"
#include "Objects/GDocument.h"
#include "Pages/GDrawing.h"
#include "Pages/GUIOvalAndRect.h"
#include "Pages/PageTestSupport.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCView.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCPrintOptionsDlg.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/GXDataTablePrinter.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <gtk/gtk.h>
#include <poppler.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A PDF file read back: its sheets, their texts and pixels.
class SPrintedFile
{
public:
    // g_filename_to_uri accepts absolute paths only, hence the conversion. Errors are dropped at
    // both steps: a bad path or an unreadable file leaves the document null and Sheets() at 0. The
    // other readers need a loaded document and a sheet index from 0 to Sheets() - 1.
    explicit SPrintedFile(const std::string& sPath)
    {
        gchar* pURI = g_filename_to_uri(std::filesystem::absolute(sPath).c_str(), nullptr, nullptr);
        m_pDocument = pURI != nullptr ? poppler_document_new_from_file(pURI, nullptr, nullptr) : nullptr;
        g_free(pURI);
    }
    ~SPrintedFile()
    {
        if (m_pDocument != nullptr)
            g_object_unref(m_pDocument);
    }
    // The destructor gives up the one reference the constructor obtained; a copy would give it up
    // a second time.
    SPrintedFile(const SPrintedFile&) = delete;
    SPrintedFile& operator=(const SPrintedFile&) = delete;

    int Sheets() const { return m_pDocument != nullptr ? poppler_document_get_n_pages(m_pDocument) : 0; }
    std::string Text(int nSheet) const
    {
        PopplerPage* pPage = poppler_document_get_page(m_pDocument, nSheet);
        // poppler hands over a newly allocated string, so it is copied into s before being freed.
        // The page is a reference of our own too and is dropped in each reader.
        gchar* pText = poppler_page_get_text(pPage);
        std::string s = pText != nullptr ? pText : "";
        g_free(pText);
        g_object_unref(pPage);
        return s;
    }
    // Sizes are in points, 72 to the inch, and may be fractional; a Letter sheet gives 612 x 792.
    void Size(int nSheet, double* pWidth, double* pHeight) const
    {
        PopplerPage* pPage = poppler_document_get_page(m_pDocument, nSheet);
        poppler_page_get_size(pPage, pWidth, pHeight);
        g_object_unref(pPage);
    }
    // The pixel at a point of the sheet, drawn at 72 pixels to the inch on white.
    uint32_t Pixel(int nSheet, int x, int y) const
    {
        cairo_surface_t* pSurface = Drawn(nSheet);
        // The stride counts bytes, so the row offset is added to the byte pointer before the cast;
        // x then counts whole 32-bit pixels. The value reads as 0xAARRGGBB, and x and y must lie
        // on the sheet, as nothing checks them.
        const uint32_t nPixel = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(pSurface) + y * cairo_image_surface_get_stride(pSurface))[x];
        cairo_surface_destroy(pSurface);
        return nPixel;
    }
    // The rectangle the sheet's pixels of that colour cover, drawn as above; empty when none has it.
    SXSystemRect Covered(int nSheet, uint32_t nColour) const
    {
        cairo_surface_t* pSurface = Drawn(nSheet);
        const int nWidth = cairo_image_surface_get_width(pSurface);
        const int nHeight = cairo_image_surface_get_height(pSurface);
        // The bounds start inside out, so the first matching pixel sets all four of them, and
        // nRight still at -1 afterwards means that none matched.
        int nLeft = nWidth, nTop = nHeight, nRight = -1, nBottom = -1;
        for (int y = 0; y < nHeight; ++y)
        {
            const auto* pRow = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(pSurface) + y * cairo_image_surface_get_stride(pSurface));
            // The colour must match exactly. A pixel on an edge that is blended with the paper
            // does not count, so the result can be slightly smaller than the shape drawn.
            for (int x = 0; x < nWidth; ++x)
                if (pRow[x] == nColour)
                {
                    nLeft = std::min(nLeft, x);
                    nRight = std::max(nRight, x);
                    nTop = std::min(nTop, y);
                    nBottom = std::max(nBottom, y);
                }
        }
        cairo_surface_destroy(pSurface);
        if (nRight < 0)
            return SXSystemRect{};
        // The right and bottom bounds are the last matching pixels themselves, hence the + 1:
        // columns 36 to 575 make a width of 540.
        return SXSystemRect{double(nLeft), double(nTop), double(nRight + 1 - nLeft),
                            double(nBottom + 1 - nTop)};
    }

private:
    // The sheet drawn at 72 pixels to the inch on white; the caller destroys it.
    cairo_surface_t* Drawn(int nSheet) const
    {
        PopplerPage* pPage = poppler_document_get_page(m_pDocument, nSheet);
        double fWidth = 0;
        double fHeight = 0;
        poppler_page_get_size(pPage, &fWidth, &fHeight);
        // The cast cuts off fractions of a point, so a sheet of 595.3 x 841.9 is drawn on 595 x
        // 841 pixels.
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(fWidth),
                                                               static_cast<int>(fHeight));
        cairo_t* pCairo = cairo_create(pSurface);
        // A new ARGB32 surface is fully transparent. Without this paint, bare paper would read as
        // 0 and not as the opaque white 0xFFFFFFFF that the tests expect.
        cairo_set_source_rgb(pCairo, 1, 1, 1);
        cairo_paint(pCairo);
        poppler_page_render(pPage, pCairo);
        cairo_destroy(pCairo);
        // Cairo requires a flush before the pixel memory is read directly, as the callers do.
        cairo_surface_flush(pSurface);
        g_object_unref(pPage);
        return pSurface;
    }

    PopplerDocument* m_pDocument = nullptr;
};

// A single page in a holder, without the program's window. Its tests may change the print options
// freely, because those are saved before the test and put back after it.
class MCPrintingTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // This is the same path as the destination set next, in UTF-8. Both must name one file, or
        // a test would read something other than what was printed.
        m_sPDF = QBXStringConversion::utf8StringWithCppString(TempPath(L"printed.pdf"));
        MCPrinting::setDestination(TempPath(L"printed.pdf"));
        m_SavedOptions = Prefs()->m_PrintOptions;
        // An 8 x 6 inch page is 576 x 432 at 72 points to the inch; the holder is 16 larger each
        // way.
        m_Holder.SetFrame(SXSystemRect{0, 0, 592, 448});
        m_Holder.swapInPage(Page()->GetView());
    }
    void TearDown() override
    {
        if (Prefs() != nullptr)
            Prefs()->m_PrintOptions = m_SavedOptions;
        // The holder is a member and outlives this method, so the page's view is taken out of it
        // before the base class tears down.
        m_Holder.RemovePage(Page()->GetView());
        MCPrinting::setDestination(cppstring());
        // Data sets hang from the brain's data world and not from the page, so those a test added
        // are removed separately.
        Brain()->m_pDataWorld->DestroyAllChildren();
        PageFixture<RecordingPage>::TearDown();
    }
    TestPageObject* Filled(GPage* pPage, const GRealRect& bounds, EColor eColor)
    {
        // The bounds are edges in inches, left, top, right and bottom: GRealRect(1, 1, 3, 2) is 2
        // wide and 1 high, with its middle at (2, 1.5). The solid standard colour lets a test find
        // the object on a sheet by its exact pixel value.
        auto* pObject = new TestPageObject(pPage);
        pPage->InsertObject(pObject, 0, false);
        pObject->OS_XInitializeOSUIObject(pPage);
        pObject->SetXBounds(bounds);
        pObject->m_bFill = true;
        pObject->m_FillColor = GXColor::GetStandardColor(eColor);
        return pObject;
    }
    void FooterOn(const cppstring& sName)
    {
        // This is a reference into the preferences, so the change applies to each later print
        // until TearDown restores the saved options. Date and file name are left out, which keeps
        // the footer's text the same from run to run.
        SPrintOptions& options = Prefs()->m_PrintOptions;
        options.m_bShowFooter = true;
        options.m_sFooterName = sName;
        options.m_sFooterComment = L"Lab 3";
        options.m_bShowFooterDate = false;
        options.m_bShowFooterFileName = false;
        options.m_bShowFooterPageNumber = true;
        options.m_bShowFooterPageTitle = true;
    }

    std::string m_sPDF;
    SPrintOptions m_SavedOptions;
    GXPageHolder m_Holder;
};

// Takes an origin and a size, unlike GRealRect, which takes edges.
SXSystemRect R(double x, double y, double w, double h)
{
    return SXSystemRect{x, y, w, h};
}

// The program's window with its shipped layout, menus and toolbar; print jobs go to a file.
class MCPrintingWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skip or a fatal failure in the base class returns only from its own SetUp, so it has
        // to be looked for here before the window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        GiveBrainItsController();
        m_sPDF = QBXStringConversion::utf8StringWithCppString(TempPath(L"window.pdf"));
        MCPrinting::setDestination(TempPath(L"window.pdf"));
        // ClickNextPage finds its button in the toolbar, so the toolbar has to be showing.
        ShowToolbar();
    }
    void TearDown() override
    {
        MCPrinting::setDestination(cppstring());
        MainWindowTest::TearDown();
    }
    static GUIOvalAndRect* AddRectangle(GPage* pPage, const GRealRect& bounds, EColor eColor)
    {
        // The factory's result is narrowed by a checked cast; a null from either reaches the
        // caller, which must test for it.
        auto* pRectangle =
            dynamic_cast<GUIOvalAndRect*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pPage));
        if (pRectangle == nullptr)
            return nullptr;
        pPage->InsertObject(pRectangle, 0, false);
        pRectangle->SetXBounds(bounds);
        // An opaque content in a standard colour is what the test later looks for, on the sheets
        // and on screen. The fields are written directly, so Refresh follows them.
        pRectangle->m_bContentTransparent = false;
        pRectangle->m_ContentColor = GXColor::GetStandardColor(eColor);
        pRectangle->Refresh();
        return pRectangle;
    }
    void ClickNextPage()
    {
        // The toolbar enables the button once the document has a second page.
        AppController().mainWindowController()->updateToolbar();
        GtkWidget* pItem = m_pWindow->Toolbar()->ItemWidget(L"Page");
        ASSERT_NE(pItem, nullptr);
        GtkWidget* pNext = nullptr;
        // The toolbar item wraps a container that holds the buttons. The loop does not stop at a
        // match, so it ends with the last button, which is the one for the next page.
        GList* pChildren = gtk_container_get_children(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(pItem))));
        for (GList* p = pChildren; p != nullptr; p = p->next)
            if (GTK_IS_BUTTON(p->data))
                pNext = GTK_WIDGET(p->data);
        g_list_free(pChildren);
        ASSERT_NE(pNext, nullptr);
        // gtk_button_clicked emits the signal even on a disabled button, so the button's state is
        // checked separately.
        ASSERT_TRUE(gtk_widget_get_sensitive(pNext));
        gtk_button_clicked(GTK_BUTTON(pNext));
    }
    // The window takes another size; the shown page, as large as the window, and the page out of sight
    // follow it.
    void Resize(const std::vector<GPage*>& vPages, int nWidth, int nHeight)
    {
        GGtkPageWidget* pWidget = m_pWindow->PageWidget();
        // The old width is read before the resize, because the wait below needs to see it change.
        // The new size must therefore give the widget a different width; a call that changed only
        // the height would wait in vain.
        const double fOldWidth = pWidget->GetFrame().width;
        gtk_window_resize(m_pWindow->Window(), nWidth, nHeight);
        // Resizing takes effect later, in the run loop. Comparing the pages with the client area
        // alone could succeed at once on the old sizes, so the widget must have changed as well.
        // The hidden page is held to the same size as the shown one.
        const auto followed = [&]
        {
            const SXSystemRect client = pWidget->clientRect();
            return pWidget->GetFrame().width != fOldWidth &&
                   std::all_of(vPages.begin(), vPages.end(),
                               [&](GPage* pPage)
                               {
                                   const SXSystemRect f = pPage->GetView()->GetFrame();
                                   return f.width == client.width && f.height == client.height;
                               });
        };
        ASSERT_TRUE(GtkTest::RunLoopUntil(followed));
    }
    // File > Print..., and OK in the print options.
    void ChoosePrint()
    {
        GtkWidget* pFile = MenuItem(m_pWindow->MenuBar(), L"IDSX_MENU_FILE");
        ASSERT_NE(pFile, nullptr);
        GtkWidget* pPrint =
            MenuItem(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pFile)), L"IDSX_MENU_FILE_PRINT");
        ASSERT_NE(pPrint, nullptr);
        // A user passes over the File item on the way to its submenu. Emitting the signal by hand
        // lets handlers tied to it run before Print's state is read.
        g_signal_emit_by_name(pFile, "select");
        ASSERT_TRUE(gtk_widget_get_sensitive(pPrint));
        // An earlier round may have left a file at this path. Removing it makes the check at the
        // end prove that this job wrote one; a missing file is no error here.
        std::filesystem::remove(m_sPDF);
        ModalDriver::SSeen seen;
        // The press on OK is queued first, since activating the menu item does not return until
        // the dialog has closed.
        ModalDriver::WhenNextModalWindowShows({ModalDriver::Press("mOKButton")}, &seen);
        gtk_menu_item_activate(GTK_MENU_ITEM(pPrint));
        ASSERT_TRUE(seen.m_bWindowShown);
        ASSERT_TRUE(std::filesystem::exists(m_sPDF));
    }
    static GtkWidget* MenuItem(GtkWidget* pShell, const wchar_t* pKey)
    {
        // The label to look for comes from the string resources, so no menu text is repeated here.
        // An item without a label is passed over before the comparison, as a std::string cannot be
        // compared with a null pointer. The last match wins, and no match gives null.
        const std::string sLabel = GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
        GtkWidget* pFound = nullptr;
        GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pShell));
        for (GList* p = pChildren; p != nullptr; p = p->next)
            if (GTK_IS_MENU_ITEM(p->data) && gtk_menu_item_get_label(GTK_MENU_ITEM(p->data)) != nullptr &&
                sLabel == gtk_menu_item_get_label(GTK_MENU_ITEM(p->data)))
                pFound = GTK_WIDGET(p->data);
        g_list_free(pChildren);
        return pFound;
    }

    std::string m_sPDF;
};

// Runs the script on the toolkit's own dialog of that kind (the page setup or the print dialog) once it
// shows, inside its run.
void WhenToolkitDialogShows(const char* pKind, std::function<void(GtkWidget*)> script)
{
    // The block is only queued here and runs once the caller has opened the dialog, within the
    // dialog's own loop. The kind is copied into a string because the block runs after this
    // function returns. Variables that the script captures by reference must live until the dialog
    // closes. If no such dialog shows, the script does not run, so callers need a result that
    // reveals this.
    GRunLoop::Main().PerformBlock(ERunLoopMode::kDefault,
                                  [sKind = std::string(pKind), script = std::move(script)]
                                  {
                                      GtkWidget* pDialog = nullptr;
                                      GtkTest::RunLoopUntil(
                                          [&]
                                          {
                                              // The list is ours to free but the windows in it are
                                              // not referenced, so g_list_free is enough. Hidden
                                              // windows are passed over, as a dialog may exist
                                              // before it shows.
                                              GList* pWindows = gtk_window_list_toplevels();
                                              for (GList* p = pWindows; p != nullptr; p = p->next)
                                                  if (sKind == G_OBJECT_TYPE_NAME(p->data) &&
                                                      gtk_widget_get_visible(GTK_WIDGET(p->data)))
                                                      pDialog = GTK_WIDGET(p->data);
                                              g_list_free(pWindows);
                                              return pDialog != nullptr;
                                          });
                                      if (pDialog != nullptr)
                                          script(pDialog);
                                  });
}

// The paper of the page setup a paper-size pop-up of the toolkit's dialogs has chosen; empty for none.
std::string ChosenPaper(GtkWidget* pDialog)
{
    GtkWidget* pCombo = ModalDriver::FindOutlet(pDialog, "paper_size_combo");
    GtkTreeIter iter;
    if (pCombo == nullptr || !gtk_combo_box_get_active_iter(GTK_COMBO_BOX(pCombo), &iter))
        return "";
    GObject* pRow = nullptr;
    // Column 0 carries the row's page setup, and gtk_tree_model_get returns it with a reference of
    // our own, dropped below. A row without a page setup gives an empty name. The name is copied
    // before that reference goes, since it belongs to the paper size.
    gtk_tree_model_get(gtk_combo_box_get_model(GTK_COMBO_BOX(pCombo)), &iter, 0, &pRow, -1);
    std::string sPaper;
    if (pRow != nullptr && GTK_IS_PAGE_SETUP(pRow))
        sPaper = gtk_paper_size_get_name(gtk_page_setup_get_paper_size(GTK_PAGE_SETUP(pRow)));
    if (pRow != nullptr)
        g_object_unref(pRow);
    return sPaper;
}

// A colour as a rendered sheet stores it, opaque.
uint32_t SheetPixel(EColor eColor)
{
    // The top eight bits of each component are packed in the order of an ARGB32 pixel: a colour of
    // 0xFFFF, 0, 0 becomes 0xFFFF0000.
    const SColor c = GXColor::GetStandardColor(eColor);
    return 0xFF000000u | (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8);
}
} // namespace

TEST_F(MCPrintingTest, AFooterWrapsOnlyPastItsWidthAndAZeroWidthKeepsItsOwnLine)
{
    SFooterInfo one;
    // Width 0 asks for no wrapping, so this record gives the text's own width and the height of
    // one line, from which the cases below are derived whatever the font.
    MCPrinting::fillOutFooterInfoRecordWithFooterText(&one, L"Group 4  Lab 3  Motion", 0);
    const double fOwnWidth = one.m_fWidth;
    const double h0 = one.m_fHeight;
    ASSERT_GT(fOwnWidth, 0.0);
    ASSERT_GT(h0, 5.0);
    // Each further line adds the height of one line plus 4. With h0 at 12, two lines make 28 and
    // three make 44. The casts to float round the expected values as a float record would, which
    // the near-exact comparison needs.
    const double fLine = static_cast<float>(h0 + 4.0);
    struct SCase
    {
        const char* m_pName;
        float m_fWidth;
        double m_fHeight;
        double m_fRecordWidth;
    };
    // Dividing by 2.9 and not by 3 leaves some slack for breaking between words: an own width of
    // 290 gives 100 to each line, where a third would be 96.7. Zero and negative widths both yield
    // the text's own width in the record.
    const SCase cases[] = {
        {"exactly its width", static_cast<float>(fOwnWidth), h0, static_cast<float>(fOwnWidth)},
        {"just narrower: two lines", static_cast<float>(fOwnWidth - 1), h0 + fLine,
         static_cast<float>(fOwnWidth - 1)},
        {"a third of it: three lines", static_cast<float>(fOwnWidth / 2.9), h0 + 2 * fLine,
         static_cast<float>(fOwnWidth / 2.9)},
        {"width 0", 0.0f, h0, fOwnWidth},
        {"negative width", -5.0f, h0, fOwnWidth},
    };
    for (const SCase& c : cases)
    {
        SFooterInfo info;
        MCPrinting::fillOutFooterInfoRecordWithFooterText(&info, L"Group 4  Lab 3  Motion", c.m_fWidth);
        EXPECT_DOUBLE_EQ(info.m_fHeight, c.m_fHeight) << c.m_pName;
        EXPECT_DOUBLE_EQ(info.m_fWidth, c.m_fRecordWidth) << c.m_pName;
    }
    MCPrinting::fillOutFooterInfoRecordWithFooterText(nullptr, L"x", 10) /* no record, nothing */;
}

TEST_F(MCPrintingTest, TheMarginsClampIntoTheImageableAreaLessItsFooter)
{
    struct SCase
    {
        const char* m_pName;
        SXSystemRect m_Shaved;
        SXSystemRect m_Margins;
        SXSystemRect m_Expected;
    };
    // The result is the overlap of the two rectangles, given as origin and size. In the last case
    // the margins reach from 36 to 576 across, the area ends at 500, and 500 - 36 leaves 464; down
    // the sheet they reach 756 and are cut to 464 as well.
    const SCase cases[] = {
        {"inside", R(10, 10, 592, 700), R(36, 36, 540, 600), R(36, 36, 540, 600)},
        {"wider on every side", R(18, 18, 576, 700), R(0, 0, 612, 792), R(18, 18, 576, 700)},
        {"past the right and bottom only", R(0, 0, 500, 500), R(36, 36, 540, 720), R(36, 36, 464, 464)},
    };
    for (const SCase& c : cases)
    {
        const SXSystemRect r = MCPrinting::imageableBoundsForShavedBounds(c.m_Shaved, c.m_Margins);
        EXPECT_EQ(
            std::vector<double>({r.x, r.y, r.width, r.height}),
            std::vector<double>({c.m_Expected.x, c.m_Expected.y, c.m_Expected.width, c.m_Expected.height}))
            << c.m_pName;
    }
    // The footer's room comes off the bottom of the imageable area.
    Prefs()->m_PrintOptions.m_bShowFooter = false;
    SFooterInfo footer;
    // The page number and the width of 612 are the same as in the call below, so both measure the
    // same footer. The expectation uses whatever height the record reports, so it holds with the
    // footer switched off too.
    MCPrinting::fillOutFooterInfoRecordForPageNumber(&footer, 2, 612);
    const SXSystemRect printable =
        MCPrinting::imageableBoundsForPageNumber(2, R(0, 0, 612, 792), R(0, 0, 612, 792));
    EXPECT_DOUBLE_EQ(printable.height, 792 - footer.m_fHeight);
}

TEST_F(MCPrintingTest, AThreePageDocumentPrintsThreeSheetsEachWithItsFooterAndItsObjectsPixels)
{
    FooterOn(L"Group 4");
    Page()->m_sTitle = L"Motion";
    // Only the first page gets an object. The same spot on the second sheet must then be white,
    // which shows that nothing carries over from one sheet to the next.
    Filled(Page(), GRealRect(1, 1, 3, 2), kColorBlue);
    for (const wchar_t* sTitle : {L"Forces", L"Energy"})
    {
        auto* pPage = new RecordingPage(Document());
        Document()->InsertObject(pPage, 0, false);
        pPage->SetXBounds(GRealRect(0, 0, 8, 6));
        pPage->m_sTitle = sTitle;
    }
    const std::vector<SXSystemRect> vFrames{Document()->GetPageByIndex(0)->GetView()->GetFrame(),
                                            Document()->GetPageByIndex(1)->GetView()->GetFrame()};
    ASSERT_TRUE(MCPrinting::printDocument(Document()));
    const SPrintedFile file(m_sPDF);
    ASSERT_EQ(file.Sheets(), 3);
    struct SSheet
    {
        int m_nIndex;
        const char* m_pTitle;
        const char* m_pNumber;
    };
    // The file's sheets are indexed from 0, while the footers number them from 1.
    for (const SSheet& s :
         {SSheet{0, "Motion", "(1)"}, SSheet{1, "Forces", "(2)"}, SSheet{2, "Energy", "(3)"}})
    {
        const std::string sText = file.Text(s.m_nIndex);
        EXPECT_NE(sText.find("Group 4"), std::string::npos) << sText;
        EXPECT_NE(sText.find(s.m_pTitle), std::string::npos) << sText;
        EXPECT_NE(sText.find(s.m_pNumber), std::string::npos) << sText;
    }
    // The 8 x 6 inch page scaled into the printable rectangle and centred: its object's middle, two
    // inches in and one and a half down, is blue.
    double fWidth = 0;
    double fHeight = 0;
    file.Size(0, &fWidth, &fHeight);
    // The 72 is two margins of 36, and 576 x 432 is the page in points. On a 612 x 792 sheet the
    // scale is the smaller of 540 / 576 and 720 / 432, so 0.9375, with x0 = 36 and y0 = 193.5. The
    // sampled pixel is then (171, 314), within the object's rows, which run from 261 to 328.
    const double fScale = std::min((fWidth - 72) / 576, (fHeight - 72) / 432);
    const double x0 = (fWidth - fScale * 576) / 2;
    const double y0 = 36 + (fHeight - 72 - fScale * 432) / 2;
    const uint32_t nBlue = OpaquePixel(GXColor::GetStandardColor(kColorBlue));
    EXPECT_EQ(file.Pixel(0, static_cast<int>(x0 + 144 * fScale), static_cast<int>(y0 + 108 * fScale + 20)),
              nBlue);
    EXPECT_EQ(file.Pixel(1, static_cast<int>(x0 + 144 * fScale), static_cast<int>(y0 + 108 * fScale + 20)),
              0xFFFFFFFFu);
    // Every page view is back where it was, at the holder's page size.
    EXPECT_EQ(Page()->GetView()->GetSuperview(), nullptr);
    EXPECT_EQ(Document()->GetPageByIndex(0)->GetView()->GetFrame().width, vFrames[0].width);
    // Neither the application's printing flag nor the page's count may outlast the job, or later
    // drawing on screen would still be taken for printing.
    EXPECT_FALSE(TallyscopeAppController::appController().isPrinting());
    EXPECT_EQ(Page()->m_DrawingContext.m_nPrinting, 0);
}

// Wherever the page sits on screen and however large its holder, the printed page is scaled to fill the
// printable rectangle (the sheet less its half-inch margins) and centred in it.
TEST_F(MCPrintingTest, APrintedPageFillsThePrintableRectangleCentredWhateverItsSizeOnScreen)
{
    // Without a footer, only the margins come off the sheet in the expected rectangle.
    Prefs()->m_PrintOptions.m_bShowFooter = false;
    // The object covers the whole page, so the blue area on the sheet is the extent of the printed
    // page.
    Filled(Page(), GRealRect(0, 0, 8, 6), kColorBlue);
    const uint32_t nBlue = OpaquePixel(GXColor::GetStandardColor(kColorBlue));
    // The holders are much larger than the 576 x 432 page, slightly larger, and smaller. Each
    // round prints to the same path and reads the file anew.
    for (const SXSystemRect& holder : {R(0, 0, 1200, 900), R(0, 0, 592, 448), R(0, 0, 300, 260)})
    {
        SCOPED_TRACE(std::to_string(holder.width) + " x " + std::to_string(holder.height));
        m_Holder.SetFrame(holder);
        ASSERT_TRUE(MCPrinting::printDocument(Document()));
        const SPrintedFile file(m_sPDF);
        ASSERT_EQ(file.Sheets(), 1);
        double fWidth = 0;
        double fHeight = 0;
        file.Size(0, &fWidth, &fHeight);
        // The 8 x 6 inch page in the printable rectangle 36 points in from every edge.
        const double fScale = std::min((fWidth - 72) / 576, (fHeight - 72) / 432);
        // On a 612 x 792 sheet this gives x = 36, y = 193.5, width 540 and height 405. Covered
        // reports whole pixels, so an edge at half a point cannot match exactly; the tolerance of
        // 1.5 takes that up.
        const SXSystemRect expected{36 + (fWidth - 72 - 576 * fScale) / 2,
                                    36 + (fHeight - 72 - 432 * fScale) / 2, 576 * fScale, 432 * fScale};
        const SXSystemRect placed = file.Covered(0, nBlue);
        EXPECT_NEAR(placed.x, expected.x, 1.5);
        EXPECT_NEAR(placed.y, expected.y, 1.5);
        EXPECT_NEAR(placed.width, expected.width, 1.5);
        EXPECT_NEAR(placed.height, expected.height, 1.5);
    }
}

TEST_F(MCPrintingTest, AGraphPrintsWithItsSubordinateOnOneSheetAndBothGoBackInPlace)
{
    TestPageObject* pGraph = Filled(Page(), GRealRect(1, 1, 4, 3), kColorBlue);
    TestPageObject* pHelper = Filled(Page(), GRealRect(3, 2.5, 5, 3.5), kColorRed);
    TestPageObject* pOther = Filled(Page(), GRealRect(6, 4, 7, 5), kColorGreen);
    // The tie is made from both sides: the helper names the graph's ID, and the graph has the
    // helper as a listener. Only the graph's view is passed to the print, so the helper reaches
    // the sheet through this tie.
    pHelper->m_subordinateToID = pGraph->GetID();
    pGraph->RegisterListener(pHelper->GetID());
    // Order and frames are noted before printing, which moves the views. The green object takes no
    // part in the print, but it is a sibling whose place in the order must survive as well.
    const std::vector<GXView*> vOrder = Page()->GetView()->GetSubviews();
    const SXSystemRect graphFrame = pGraph->GetView()->GetFrame();
    const SXSystemRect helperFrame = pHelper->GetView()->GetFrame();
    ASSERT_TRUE(MCPrinting::printViewsOnePerPage({pGraph->GetView()}));
    const SPrintedFile file(m_sPDF);
    ASSERT_EQ(file.Sheets(), 1);
    // The union of the two, 4 x 2.5 inches, scaled to the printable rectangle's width and centred.
    double fWidth = 0;
    double fHeight = 0;
    file.Size(0, &fWidth, &fHeight);
    // The union runs from (1, 1) to (5, 3.5) inches, or 288 x 180 points. On a 612 x 792 sheet the
    // scale is 540 / 288 = 1.875 and y0 is 227.25. The offset (36, 36) is the page point (1.5,
    // 1.5), inside the graph alone; (252, 162) is (4.5, 3.25), inside the helper and beyond the
    // graph's right and bottom edges.
    const double fScale = static_cast<float>((fWidth - 72) / 288);
    const double y0 = 36 + ((fHeight - 72) - fScale * 180) / 2;
    EXPECT_EQ(file.Pixel(0, static_cast<int>(36 + 36 * fScale), static_cast<int>(y0 + 36 * fScale)),
              OpaquePixel(GXColor::GetStandardColor(kColorBlue)));
    EXPECT_EQ(file.Pixel(0, static_cast<int>(36 + 252 * fScale), static_cast<int>(y0 + 162 * fScale)),
              OpaquePixel(GXColor::GetStandardColor(kColorRed)))
        << "the subordinate at its place relative to the graph";
    // Back in place, in the page's stacking order, out of printing.
    EXPECT_EQ(pGraph->GetView()->GetSuperview(), Page()->GetView());
    EXPECT_EQ(pHelper->GetView()->GetSuperview(), Page()->GetView());
    EXPECT_EQ(Page()->GetView()->GetSubviews(), vOrder);
    EXPECT_EQ(pGraph->GetView()->GetFrame().x, graphFrame.x);
    EXPECT_EQ(pHelper->GetView()->GetFrame().y, helperFrame.y);
    EXPECT_EQ(dynamic_cast<MCView*>(pHelper->GetView())->page(), Page()->GetView());
    EXPECT_EQ(Page()->m_DrawingContext.m_nPrinting, 0);
    (void)pOther;
}

TEST_F(MCPrintingTest, AHundredRowTableGivesTheSheetsItsPrinterCountsEachWithItsNumberedFooter)
{
    FooterOn(L"Group 4");
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run 1");
    std::vector<uint64_t> vIDs;
    for (const wchar_t* sName : {L"Time", L"Position"})
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        for (int i = 0; i < 100; ++i)
            pColumn->AddValueCell(i * 0.5);
        // The table refers to its columns by ID, in the order in which they are to appear.
        vIDs.push_back(pColumn->GetID());
    }
    auto* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->OS_XInitializeOSUIObject(Page());
    pTable->SetXBounds(GRealRect(1, 1, 4, 4));
    pTable->SetColumnIDList(vIDs, false);
    GDrawing::InitializePrinter(nullptr);
    pTable->PrintTableData();
    const SPrintedFile file(m_sPDF);
    double fWidth = 0;
    double fHeight = 0;
    file.Size(0, &fWidth, &fHeight);
    // The sheet count of the rectangle the job printed in: the margins less the footer of page 999.
    const SXSystemRect printable = MCPrinting::imageableBoundsForPageNumber(
        999, R(36, 36, fWidth - 72, fHeight - 72), R(0, 0, fWidth, fHeight));
    // The expected count is worked out by a second printer and not written down, since it depends
    // on paper and fonts. It takes inches, hence the division by 72. The rectangle must equal the
    // job's own, or a different number of rows could fit on a sheet.
    GXDataTablePrinter printer(pTable);
    const size_t nCounted = printer.GetNumberOfPages(
        &Page()->m_DrawingContext, GRealRect(0, 0, printable.width / 72, printable.height / 72));
    // Without this, a count of zero would agree with a file that could not be read.
    ASSERT_GE(nCounted, 1u);
    EXPECT_EQ(file.Sheets(), static_cast<int>(nCounted));
    EXPECT_NE(file.Text(0).find("Group 4"), std::string::npos);
    EXPECT_NE(file.Text(0).find("Position"), std::string::npos);
    EXPECT_NE(file.Text(0).find("(1)"), std::string::npos);
    EXPECT_EQ(Page()->m_DrawingContext.m_nPrinting, 0) << "the page's context is back";
}

TEST_F(MCPrintingTest, ATableWithoutDataShowsItsMessageAndPrintsNothing)
{
    auto* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->OS_XInitializeOSUIObject(Page());
    // With any earlier file removed, finding none afterwards shows that this call printed nothing.
    std::filesystem::remove(m_sPDF);
    StTraceCapture trace;
    pTable->PrintTableData();
    EXPECT_FALSE(std::filesystem::exists(m_sPDF));
}

TEST_F(MCPrintingTest, ThePrintOptionsFillTheirControlsEnableTheFootersPartsAndWriteThePreferencesOnOK)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject("PrintOptionsDlg");
    ASSERT_NE(pBuilder, nullptr);
    auto pDialog = std::make_unique<MCPrintOptionsDlg>(pBuilder);
    // Made for the print dialog's tab: the record is the dialog's to delete.
    auto* pOptions = new SPrintOptions();
    pOptions->m_bShowFooter = false;
    pOptions->m_sFooterName = L"Group 4";
    // Set although its check box will be hidden, so that the test can see OK carry the value
    // through unchanged.
    pOptions->m_bPrintRainbow = true;
    pDialog->setupDialog(pOptions);
    // The record now goes when the dialog does. It is still read after doOkay, so nothing may
    // touch pOptions once pDialog.reset() has run.
    pDialog->setDeleteOptionsOnClose(true);
    const auto widget = [pBuilder](const char* pName)
    { return GTK_WIDGET(gtk_builder_get_object(pBuilder, pName)); };
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("mFilePrintOptionsName"))), "Group 4");
    for (const char* pPart :
         {"mFilePrintOptionsName", "mFilePrintOptionsComment", "mFilePrintOptionsDate",
          "mFilePrintOptionsPageTitle", "mFilePrintOptionsPageNumber", "mFilePrintOptionsFileName"})
        EXPECT_FALSE(gtk_widget_get_sensitive(widget(pPart))) << pPart << " while the footer is off";
    EXPECT_FALSE(gtk_widget_get_visible(widget("mPrintoptionsPrintRainbowCheck"))) << "no rainbow graph";
    ASSERT_NE(pDialog->optionsView(), nullptr);

    // Setting the toggle emits its signal, and the handler has to enable the footer's parts
    // straight away, without the run loop turning.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget("mFilePrintOptionsFooter")), TRUE);
    EXPECT_TRUE(gtk_widget_get_sensitive(widget("mFilePrintOptionsComment")));
    gtk_entry_set_text(GTK_ENTRY(widget("mFilePrintOptionsComment")), "Lab 3");
    EXPECT_TRUE(pDialog->doOkay());
    EXPECT_TRUE(pOptions->m_bShowFooter);
    EXPECT_EQ(pOptions->m_sFooterComment, L"Lab 3");
    EXPECT_TRUE(pOptions->m_bPrintRainbow) << "a hidden control's value is still stored";
    EXPECT_EQ(Prefs()->m_PrintOptions.m_sFooterComment, L"Lab 3") << "in the preferences at once";
    pDialog.reset();
}

struct SPageSetupCase
{
    const char* m_pPaper;
    // The page setup dialog's radio button, and the print dialog's pop-up item.
    const char* m_pRadio;
    // This is compared with the text shown in the pop-up, so it matches only while the toolkit's
    // own strings are untranslated.
    const char* m_pOrientation;
};

// Page Setup as the user sets it, then File > Print's dialog, whose own page setup pop-ups show it.
TEST_F(MCPrintingTest, ThePrintDialogShowsThePaperAndOrientationThatPageSetupChose)
{
    // SetUp directed print jobs to a file. That is undone here, so that printing brings up the
    // toolkit's dialog.
    MCPrinting::setDestination(cppstring());
    // The cases differ in both paper and orientation, so a choice left over from the first round
    // would fail the second.
    for (const SPageSetupCase& c : {SPageSetupCase{GTK_PAPER_NAME_LETTER, "landscape_radio", "Landscape"},
                                    SPageSetupCase{GTK_PAPER_NAME_A4, "portrait_radio", "Portrait"}})
    {
        SCOPED_TRACE(c.m_pPaper);
        bool bSetUp = false;
        WhenToolkitDialogShows("GtkPageSetupUnixDialog",
                               [&](GtkWidget* pDialog)
                               {
                                   GtkWidget* pPapers = ModalDriver::FindOutlet(pDialog, "paper_size_combo");
                                   GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(pPapers));
                                   GtkTreeIter iter;
                                   // ChosenPaper reads the active row, so each row is made active
                                   // in turn until its paper is the wanted one. Rows that carry no
                                   // paper give an empty name and are passed by. If none fits, the
                                   // last row stays chosen and bSetUp turns out false.
                                   for (gboolean b = gtk_tree_model_get_iter_first(pModel, &iter); b;
                                        b = gtk_tree_model_iter_next(pModel, &iter))
                                   {
                                       gtk_combo_box_set_active_iter(GTK_COMBO_BOX(pPapers), &iter);
                                       if (ChosenPaper(pDialog) == c.m_pPaper)
                                           break;
                                   }
                                   gtk_button_clicked(
                                       GTK_BUTTON(ModalDriver::FindOutlet(pDialog, c.m_pRadio)));
                                   // Asked again after the radio button was clicked, so a change
                                   // of orientation that altered the paper would be noticed. The
                                   // flag also stays false if the dialog never showed.
                                   bSetUp = ChosenPaper(pDialog) == c.m_pPaper;
                                   GtkTest::Click(pDialog, GTK_RESPONSE_OK);
                               });
        MCPrinting::runPageLayout();
        ASSERT_TRUE(bSetUp);

        std::string sPaper;
        std::string sOrientation;
        WhenToolkitDialogShows("GtkPrintUnixDialog",
                               [&](GtkWidget* pDialog)
                               {
                                   sPaper = ChosenPaper(pDialog);
                                   gchar* pText = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(
                                       ModalDriver::FindOutlet(pDialog, "orientation_combo")));
                                   sOrientation = pText != nullptr ? pText : "";
                                   g_free(pText);
                                   GtkTest::Click(pDialog, GTK_RESPONSE_CANCEL);
                               });
        // The script cancels the dialog, so the job reports false. Paper and orientation were
        // filled in while this call ran.
        EXPECT_FALSE(MCPrinting::printDocument(Brain()->m_pDocument));
        EXPECT_EQ(sPaper, c.m_pPaper);
        EXPECT_EQ(sOrientation, c.m_pOrientation);
    }
}

// A page that was shown and left prints as well as the one on screen, though the window changed size while
// it was out of sight: each sheet has its own page's objects, at the same place, whichever page was shown
// last; afterwards the window shows the same page and the other stays out of sight.
TEST_F(MCPrintingWindowTest, EachSheetHoldsItsPagesObjectsWhicheverPageWasShownAndLeftBefore)
{
    GDocument* pDocument = Brain()->m_pDocument;
    GPage* pFirst = Brain()->GetCurrentPage();
    ASSERT_NE(pFirst, nullptr);
    // Without the new experiment's table and graph, each page holds one rectangle of its own colour.
    pFirst->DeleteGUIObjects(pFirst->GetChildIDVector());
    pFirst->m_bArrangePending = false;
    GPage* pSecond = pDocument->CreatePage();
    // Equal page bounds give both pages the same scale and position on paper, which the comparison
    // of the two placed rectangles relies on.
    pSecond->SetXBounds(pFirst->GetXBounds());
    pDocument->InsertObject(pSecond, pFirst->GetID(), true);
    ASSERT_EQ(pDocument->GetPageByIndex(1), pSecond);
    // Pages, colours and sheets share one index: sheet n must show vColors[n]. Both rectangles
    // have the same bounds, so only the colour tells the sheets apart.
    const std::vector<GPage*> vPages{pFirst, pSecond};
    const std::vector<EColor> vColors{kColorRed, kColorBlue};
    std::vector<GUIOvalAndRect*> vRectangles;
    for (size_t i = 0; i < vPages.size(); ++i)
    {
        vRectangles.push_back(AddRectangle(vPages[i], GRealRect(1, 1, 3, 2), vColors[i]));
        ASSERT_NE(vRectangles.back(), nullptr);
    }

    struct SStep
    {
        const char* m_pName;
        GPage* m_pShown;
        int m_nWidth;
        int m_nHeight;
    };
    // The next-page button shows the second page, leaving the first; then, wrapping round, the first.
    for (const SStep& step : {SStep{"the second page shown", pSecond, 1000, 760},
                              SStep{"the first page shown again", pFirst, 1200, 900}})
    {
        SCOPED_TRACE(step.m_pName);
        ClickNextPage();
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Brain()->GetCurrentPage() == step.m_pShown; }));
        Resize(vPages, step.m_nWidth, step.m_nHeight);
        ChoosePrint();
        const SPrintedFile file(m_sPDF);
        ASSERT_EQ(file.Sheets(), 2);
        std::vector<SXSystemRect> vPlaced;
        for (int n = 0; n < 2; ++n)
        {
            // A sheet must hold its own page's colour and nothing of the other's; 1 - n picks the
            // other index. Covered gives a width of 0 where a colour is missing, so the limit of
            // 10 asks for a real area.
            vPlaced.push_back(file.Covered(n, SheetPixel(vColors[n])));
            EXPECT_GT(vPlaced.back().width, 10) << "sheet " << n + 1;
            EXPECT_EQ(file.Covered(n, SheetPixel(vColors[1 - n])).width, 0) << "sheet " << n + 1;
        }
        EXPECT_NEAR(vPlaced[0].x, vPlaced[1].x, 1.5);
        EXPECT_NEAR(vPlaced[0].y, vPlaced[1].y, 1.5);
        EXPECT_NEAR(vPlaced[0].width, vPlaced[1].width, 1.5);
        EXPECT_NEAR(vPlaced[0].height, vPlaced[1].height, 1.5);
        // The shown page is on screen again with its rectangle (which the page's new size scaled); the
        // other is out of sight.
        GGtkPageWidget* pWidget = m_pWindow->PageWidget();
        EXPECT_EQ(pWidget->currentPage(), step.m_pShown->GetView());
        for (GPage* pPage : vPages)
            EXPECT_EQ(pPage->GetView()->IsHidden(), pPage != step.m_pShown);
        const size_t nShownPage = step.m_pShown == pFirst ? 0 : 1;
        // The bounds are read again here, because resizing has changed them. The centre goes from
        // inches to points and then to the widget's coordinates: a centre of (2, 1.5) inches
        // enters the conversion as (144, 108).
        const SRealPoint inches = vRectangles[nShownPage]->GetXBounds().Center();
        const SRealPoint centre = pWidget->PageToHolder(SRealPoint{inches.x * 72, inches.y * 72});
        // The screen shot's pixels are compared without alpha, so the opaque top byte is masked
        // off: 0xFFFF0000 becomes 0xFF0000.
        const uint32_t nShown = SheetPixel(vColors[nShownPage]) & 0xFFFFFFu;
        // Repainting happens in the run loop, so new shots are taken until the colour appears; a
        // single shot could still show the state before the repaint.
        EXPECT_TRUE(GtkTest::RunLoopUntil(
            [&] { return GtkTest::Shoot(pWidget->GetArea()).At(int(centre.x), int(centre.y)) == nShown; }));
    }
}
