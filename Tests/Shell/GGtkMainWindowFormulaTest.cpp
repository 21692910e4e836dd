// In the running program's window, with real dialogs and alerts: a formula longer than a one-line entry
// holds is computed whole from New Calculated Column and through Column Options, or refused with the
// too-long message leaving the column as it was; Other Column… puts in the name chosen, not the first; and
// Define Function takes a flat sum as long as the calculated columns take, and answers a longer or broken
// one with a message that fits the screen.
#include "App/GDynamicMenus.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "DynamicSubmenu.h"
#include "GGtkMainWindowTest.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GDocument.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/GGtkAlert.h"
#include "Support/GtkTest.h"
#include "Support/HostileEquations.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using ModalDriver::FindOutlet;
using ModalDriver::ModalWindow;

// A sum of that many terms, each the term.
std::string FlatSum(const std::string& sTerm, std::size_t nTerms)
{
    return sTerm + Repeated("+" + sTerm, nTerms - 1);
}

// A window on the screen of the display: its frame within the work area of its monitor.
testing::AssertionResult FitsTheWorkArea(GtkWidget* pWindow)
{
    GdkWindow* pGdkWindow = gtk_widget_get_window(pWindow);
    if (pGdkWindow == nullptr)
        return testing::AssertionFailure() << "not shown";
    GdkRectangle frame;
    gdk_window_get_frame_extents(pGdkWindow, &frame);
    GdkRectangle area;
    gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gtk_widget_get_display(pWindow), pGdkWindow),
                             &area);
    if (frame.x < area.x || frame.y < area.y || frame.x + frame.width > area.x + area.width ||
        frame.y + frame.height > area.y + area.height)
        return testing::AssertionFailure() << frame.width << " x " << frame.height << " at (" << frame.x
                                           << ", " << frame.y << ") outside " << area.width << " x "
                                           << area.height << " at (" << area.x << ", " << area.y << ")";
    return testing::AssertionSuccess();
}

// The window shown and laid out, in the modal run that shows it.
bool Shown(GtkWidget* pWindow)
{
    return GtkTest::RunLoopUntil(
        [pWindow] { return gtk_widget_get_mapped(pWindow) && gtk_widget_get_allocated_width(pWindow) > 1; });
}

// What an alert showed, and where.
struct SAlertSeen
{
    bool m_bShown = false;
    std::string m_sText;
    bool m_bFits = false;
    std::string m_sWhere;
};

// The next alert is read and answered with its first button.
void AnswerTheNextAlert(SAlertSeen* pSeen)
{
    GtkTest::WhenModalRunStarts(
        [pSeen]
        {
            GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
            if (pAlert == nullptr)
                return;
            pSeen->m_bShown = true;
            Shown(pAlert);
            pSeen->m_sText = GtkTest::PrimaryText(pAlert);
            const testing::AssertionResult fits = FitsTheWorkArea(pAlert);
            pSeen->m_bFits = fits;
            pSeen->m_sWhere = fits.message();
            GtkTest::Click(pAlert, 0);
        });
}

class GGtkMainWindowFormulaTest : public GGtkMainWindowTest
{
protected:
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (IsSkipped())
            return;
        // The start-up's queued work done, a data set of its own with six rows.
        GiveBrainItsController();
        GMessenger::DeliverAllPendingMessages();
        m_pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Curve");
        m_pX = m_pSet->AddNewColumn(L"X");
        m_pY = m_pSet->AddNewColumn(L"Y");
        for (int i = 1; i <= 6; ++i)
        {
            m_pX->AddValueCell(i);
            m_pY->AddValueCell(2.0 * i + 1);
        }
    }
    // The calculated columns of the data set.
    std::vector<GColumn*> CalcColumns() const
    {
        std::vector<GColumn*> vColumns;
        for (uint64_t nID : m_pSet->GetColumnIDs(true))
            if (auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
                pColumn != nullptr && pColumn->IsCalculatedColumn())
                vColumns.push_back(pColumn);
        return vColumns;
    }
    // Data > Column Options > the column, as the menu bar chooses it.
    void ChooseColumnOptions(const GColumn* pColumn)
    {
        DynamicSubmenu submenu;
        MCMenu& menu = submenu.Open(GDynamicMenus::ksDataColumnOptions);
        const auto it = std::find_if(menu.m_vItems.begin(), menu.m_vItems.end(),
                                     [pColumn](const MCMenuItem& item)
                                     { return item.m_sTitle.find(pColumn->GetName()) != cppstring::npos; });
        ASSERT_NE(it, menu.m_vItems.end());
        AppController().menuItemChosen(menu, *it);
    }
    // The dialog's OK, the alert it shows read in its own run and answered, and Cancel when it stays open.
    static void PressOK(GtkWidget* pDialog, SAlertSeen* pAlert)
    {
        GAlertResponder::SetAlertHandler(
            [pAlert](const SAlertRequest& request)
            {
                AnswerTheNextAlert(pAlert);
                return GGtkAlert::Run(request);
            });
        gtk_button_clicked(GTK_BUTTON(FindOutlet(pDialog, "mOKButton")));
        GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
        if (gtk_widget_get_visible(pDialog))
            gtk_button_clicked(GTK_BUTTON(FindOutlet(pDialog, "mCancelButton")));
    }
    static GDocument* Document() { return GetAppBrain()->m_pDocument; }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
};

struct SLongFormulaCase
{
    const char* m_pName;
    std::size_t m_nTerms;
    bool m_bTaken;
};

class GGtkMainWindowLongFormulaTest : public GGtkMainWindowFormulaTest,
                                      public testing::WithParamInterface<SLongFormulaCase>
{
};
} // namespace

// A sum of 1.000000000001 is 149,999 characters long at 10,000 terms, more than a one-line entry holds,
// and within the limit: New Calculated Column computes it whole, and Column Options > OK gives it back
// whole. At 20,000 terms both refuse it as too long, and the column stays as it was.
TEST_P(GGtkMainWindowLongFormulaTest, ALongFormulaIsComputedWholeFromTheDialogAndColumnOptionsOrRefused)
{
    const SLongFormulaCase& c = GetParam();
    const std::string sFormula = FlatSum("1.000000000001", c.m_nTerms);
    SAlertSeen alert;
    std::size_t nShownLength = 0;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pDialog = ModalWindow();
            ASSERT_NE(pDialog, nullptr);
            GtkTest::SetFieldText(FindOutlet(pDialog, "mCalculatedColumnFormula"), sFormula);
            PressOK(pDialog, &alert);
        });
    ChooseCommand(L"IDSX_MENU_DATA", GDynamicMenus::ksDataAddCalculatedColumn);
    EXPECT_EQ(alert.m_bShown, !c.m_bTaken);
    std::vector<GColumn*> vCalculated = CalcColumns();
    if (c.m_bTaken)
    {
        ASSERT_EQ(vCalculated.size(), 1u);
    }
    else
    {
        EXPECT_EQ(alert.m_sText, Text(L"IDSX_PARSE_TOO_DEEP"));
        EXPECT_TRUE(alert.m_bFits) << alert.m_sWhere;
        EXPECT_TRUE(vCalculated.empty());
        // As a document holding it would have it.
        vCalculated = {m_pSet->AddNewCalcColumn(L"Long", L"", L"", GtkTest::Wide(sFormula))};
    }
    GColumn* pColumn = vCalculated.front();
    const std::vector<double> vBefore = Values(pColumn->GetID());
    if (c.m_bTaken)
    {
        ASSERT_FALSE(vBefore.empty());
        for (double fValue : vBefore)
            EXPECT_NEAR(fValue, 10000.00000001, 1e-6);
    }

    // Column Options > OK, the formula untouched.
    alert = SAlertSeen();
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pDialog = ModalWindow();
            ASSERT_NE(pDialog, nullptr);
            nShownLength = GtkTest::FieldText(FindOutlet(pDialog, "mCalculatedColumnFormula")).size();
            PressOK(pDialog, &alert);
        });
    ChooseColumnOptions(pColumn);
    EXPECT_EQ(nShownLength, sFormula.size()) << "the field shows the whole formula";
    EXPECT_EQ(alert.m_bShown, !c.m_bTaken);
    if (!c.m_bTaken)
    {
        EXPECT_EQ(alert.m_sText, Text(L"IDSX_PARSE_TOO_DEEP"));
    }
    EXPECT_TRUE(GtkTest::Narrow(pColumn->GetCalcColumnMultiDlgOptions().m_Definition.m_sEquation) ==
                sFormula);
    const std::vector<double> vAfter = Values(pColumn->GetID());
    EXPECT_EQ(vAfter.size(), vBefore.size());
    for (std::size_t i = 0; i < std::min(vAfter.size(), vBefore.size()); ++i)
        EXPECT_TRUE(vAfter[i] == vBefore[i] || (std::isnan(vAfter[i]) && std::isnan(vBefore[i]))) << i;
}

INSTANTIATE_TEST_SUITE_P(Formulas, GGtkMainWindowLongFormulaTest,
                         testing::Values(SLongFormulaCase{"TenThousandTerms", 10000, true},
                                         SLongFormulaCase{"TwentyThousandTerms", 20000, false}),
                         [](const testing::TestParamInfo<SLongFormulaCase>& info)
                         { return info.param.m_pName; });

// Other Column… opens the picker of every data set's columns; the chosen one goes into the formula at the
// caret, whichever row it is.
TEST_F(GGtkMainWindowFormulaTest, OtherColumnPutsTheChosenNameAtTheCaretWhicheverItIs)
{
    for (int nRow : {0, 1, 2})
    {
        SCOPED_TRACE(nRow);
        std::string sRow;
        std::string sFormula;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pDialog = ModalWindow();
                ASSERT_NE(pDialog, nullptr);
                GtkWidget* pField = FindOutlet(pDialog, "mCalculatedColumnFormula");
                GtkWidget* pColumns = FindOutlet(pDialog, "mCalculatedColumnColumns");
                auto cancel = [pDialog]
                { gtk_button_clicked(GTK_BUTTON(FindOutlet(pDialog, "mCancelButton"))); };
                if (!GtkTest::RunLoopUntil(
                        [&] {
                            return GtkTest::Activate(GTK_WINDOW(pDialog)) && gtk_widget_get_mapped(pColumns);
                        }))
                    return cancel();
                GtkTest::TypeInto(GTK_WINDOW(pDialog), pField, "2*", m_nTime += 1000);
                GtkWidget* pMenu = GTK_WIDGET(gtk_menu_button_get_popup(GTK_MENU_BUTTON(pColumns)));
                GtkTest::ClickOn(pColumns, m_nTime += 1000);
                if (!GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pMenu); }))
                    return cancel();
                const std::vector<GtkWidget*> vItems = GtkTest::Children(pMenu);
                if (vItems.empty() || Label(vItems.back()) != Text(L"IDSX_EXACT_COLUMN_NAMES"))
                    return cancel();
                // The picker is a modal window of its own.
                GtkTest::WhenModalRunStarts(
                    [&]
                    {
                        GtkWidget* pPicker = ModalWindow();
                        if (pPicker == nullptr || pPicker == pDialog)
                            return;
                        GtkWidget* pRow =
                            FindOutlet(pPicker, "mSelectNames" + std::to_string(nRow) + "Check");
                        sRow = pRow != nullptr ? gtk_button_get_label(GTK_BUTTON(pRow)) : "";
                        gtk_button_clicked(GTK_BUTTON(pRow));
                        gtk_button_clicked(GTK_BUTTON(FindOutlet(pPicker, "mOKButton")));
                    });
                gtk_menu_item_activate(GTK_MENU_ITEM(vItems.back()));
                gtk_menu_shell_deactivate(GTK_MENU_SHELL(pMenu));
                sFormula = GtkTest::FieldText(pField);
                cancel();
            });
        ChooseCommand(L"IDSX_MENU_DATA", GDynamicMenus::ksDataAddCalculatedColumn);
        EXPECT_FALSE(sRow.empty());
        EXPECT_EQ(sFormula, "2*\"" + sRow + "\"");
    }
}

namespace
{
struct SDefineFunctionCase
{
    const char* m_pName;
    std::string m_sEquation;
    // The message's key, or null when the equation is taken.
    const wchar_t* m_pMessage;
};

class GGtkMainWindowDefineFunctionTest : public GGtkMainWindowFormulaTest,
                                         public testing::WithParamInterface<SDefineFunctionCase>
{
};
} // namespace

// Analyze > Curve Fit > Define Function takes a flat sum of 10,000 terms, as a calculated column does, and
// the curve fit window showing it fits the screen; one longer is too long, and a long one that cannot go on
// is quoted by its beginning and end: each message fits the screen, and the function is not defined.
TEST_P(GGtkMainWindowDefineFunctionTest, ALongEquationIsTakenOrNamedTooLongInAMessageThatFitsTheScreen)
{
    const SDefineFunctionCase& c = GetParam();
    auto* pGraph =
        dynamic_cast<GUIGraphCartesian*>(GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, Page()));
    ASSERT_NE(pGraph, nullptr);
    Page()->InsertObject(pGraph, 0, false);
    pGraph->SetXBounds(GRealRect(1, 1, 7, 5));
    pGraph->AppendTraceID(static_cast<unsigned long>(m_pY->GetID()),
                          static_cast<unsigned long>(m_pX->GetID()));
    Page()->SelectAll(false);
    pGraph->SetSelected(true);

    SAlertSeen alert;
    bool bDefineShown = false;
    bool bDefineOpen = false;
    bool bFitWindowFits = false;
    std::string sFitWindowWhere;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pFit = ModalWindow();
            ASSERT_NE(pFit, nullptr);
            GtkTest::WhenModalRunStarts(
                [&]
                {
                    GtkWidget* pDefine = ModalWindow();
                    if (pDefine == nullptr || pDefine == pFit)
                        return;
                    bDefineShown = true;
                    GtkTest::SetFieldText(FindOutlet(pDefine, "mCurvefitCustomDefineEdit"), c.m_sEquation);
                    PressOK(pDefine, &alert);
                    bDefineOpen = alert.m_bShown;
                });
            gtk_button_clicked(GTK_BUTTON(FindOutlet(pFit, "mCurvefitDefineFunctionBt")));
            Shown(pFit);
            const testing::AssertionResult fits = FitsTheWorkArea(pFit);
            bFitWindowFits = fits;
            sFitWindowWhere = fits.message();
            gtk_button_clicked(GTK_BUTTON(FindOutlet(pFit, "mCancelButton")));
        });
    ChooseCommand(L"IDSX_MENU_ANALYZE", GDynamicMenus::ksAnalyzeCurveFit);
    ASSERT_TRUE(bDefineShown);
    EXPECT_TRUE(bFitWindowFits) << sFitWindowWhere;
    if (c.m_pMessage == nullptr)
    {
        EXPECT_FALSE(alert.m_bShown) << alert.m_sText.substr(0, 200);
        EXPECT_EQ(Document()->m_vCustomCurveFits.size(), 1u);
        return;
    }
    ASSERT_TRUE(alert.m_bShown);
    EXPECT_TRUE(bDefineOpen) << "the equation stays to be mended";
    EXPECT_TRUE(alert.m_bFits) << alert.m_sWhere;
    EXPECT_LT(alert.m_sText.size(), 1000u);
    const std::string sMessage = Text(c.m_pMessage);
    EXPECT_EQ(alert.m_sText.substr(0, std::min(alert.m_sText.size(), sMessage.find('%'))),
              sMessage.substr(0, sMessage.find('%')));
    EXPECT_TRUE(Document()->m_vCustomCurveFits.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Equations, GGtkMainWindowDefineFunctionTest,
    testing::Values(SDefineFunctionCase{"TenThousandTerms", "A" + Repeated("+X", 9999), nullptr},
                    SDefineFunctionCase{"TenThousandAndOneTerms", "A" + Repeated("+X", 10000),
                                        L"IDSX_PARSE_TOO_DEEP"},
                    SDefineFunctionCase{"FiveThousandTermsThatCannotGoOn", "A" + Repeated("+X", 4999) + "+)",
                                        L"IDSX_PARSE_TOKEN_ERROR"}),
    [](const testing::TestParamInfo<SDefineFunctionCase>& info) { return info.param.m_pName; });
