// The interpolation calculator's dialog in its real window (under Xvfb), over a graph with the line
// y = 2 x + 1 fitted on x 0 to 10: a typed value that is no number gives no result and keeps OK disabled,
// and OK stores only what a number gave.
#include "Dialogs/Framework/GDialogs.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Graphs/GraphTestSupport.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Gives the tests a line with known answers, a record that names the graph and the fit, and Run to
// drive the dialog over them.
class MCHelperInterpCalcOptionsDlgTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // The three points lie exactly on the line: 2 * 0 + 1 = 1, 2 * 5 + 1 = 11 and 2 * 10 + 1 =
        // 21.
        GColumn* pY = ShowTrace({0, 5, 10}, {1, 11, 21});
        for (GColumn* pColumn : {m_pX, pY})
        {
            // The precision is fixed so that the texts compared below are predictable: with 2
            // decimals here, the results read "4.000" and "7.000".
            pColumn->m_nPrecision = 2;
            pColumn->m_bPrecisionIsDecimal = true;
            pColumn->m_bAutomaticDecimal = false;
        }
        m_pLine = AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, pY, 0, 10);
        m_pLine->InitializeLinearFit();
        // Slope first, then intercept. Setting them directly makes the expected results exact
        // instead of dependent on a computed fit.
        m_pLine->GetModel()->m_vCoefficients = {2, 1};
        m_Record.m_nGraphID = m_pGraph->GetID();
        m_Record.m_nCurveFitHelperID = m_pLine->GetID();
        // The starting pair lies on the line, 2 * 2 + 1 = 5, and differs from the results typed
        // later, so a value stored by mistake shows up.
        m_Record.m_fYValue = 5;
        m_Record.m_fXValue = 2;
        m_Record.m_fRangeStart = 0;
        m_Record.m_fRangeEnd = 10;
    }

    // The dialog function on the record, the script playing its window once the modal run has started; the
    // function's answer.
    bool Run(const std::function<void(GtkWidget*)>& script)
    {
        // The dialog function blocks in its modal run, so the script has to be registered before
        // the call. The script must end by pressing OK or Cancel, or the run does not return; bRan
        // catches a dialog that never opened.
        bool bRan = false;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                bRan = true;
                GtkWidget* pWindow = ModalDriver::ModalWindow();
                ASSERT_NE(pWindow, nullptr);
                script(pWindow);
            });
        const bool bOK = GDialogs::OSHelperDataInterpCalcOptionsDialog(&m_Record);
        EXPECT_TRUE(bRan);
        return bOK;
    }
    // Reports a missing outlet without stopping, since googletest's ASSERT macros cannot be used
    // in a function that returns a value.
    static GtkWidget* Find(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pWidget = ModalDriver::FindOutlet(pWindow, pOutlet);
        EXPECT_NE(pWidget, nullptr) << pOutlet;
        return pWidget;
    }
    static std::string TextOf(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pField = Find(pWindow, pOutlet);
        return pField != nullptr ? gtk_entry_get_text(GTK_ENTRY(pField)) : std::string();
    }

    GUIHelperDataCurveFit* m_pLine = nullptr;
    SGUIHelperDataInterpCalcDlgOptions m_Record;
};

struct STyped
{
    const char* m_pField;
    const char* m_pText;
    // What the other field then shows, and whether OK may be pressed.
    const char* m_pOther;
    bool m_bOK;
};

TEST_F(MCHelperInterpCalcOptionsDlgTest, AValueThatIsNoNumberGivesNoResultAndOKStaysDisabledEvenWhenPressed)
{
    // Good and bad texts alternate so that an old result has to be cleared and OK has to come
    // back: 9 gives (9 - 1) / 2 = 4, and "abc" must then empty that field. 3 gives 2 * 3 + 1 = 7.
    // "9 m" has text after its number, and 1e999 is beyond the range of a double.
    const STyped kTyped[] = {
        {"mInterpcalcValueY", "NaN", "", false},   {"mInterpcalcValueY", "9", "4.000", true},
        {"mInterpcalcValueY", "abc", "", false},   {"mInterpcalcValueY", "9 m", "", false},
        {"mInterpcalcValueX", "nan", "", false},   {"mInterpcalcValueX", "3", "7.000", true},
        {"mInterpcalcValueX", "1e999", "", false}, {"mInterpcalcValueY", "-", "", false},
    };
    EXPECT_FALSE(Run(
        [&](GtkWidget* pWindow)
        {
            GtkWidget* pOK = Find(pWindow, "mOKButton");
            ASSERT_NE(pOK, nullptr);
            for (const STyped& typed : kTyped)
            {
                SCOPED_TRACE(std::string(typed.m_pField) + " " + typed.m_pText);
                // Setting the text emits the entry's change signal within the call, so the other
                // field and OK can be read at once without running the main loop.
                gtk_entry_set_text(GTK_ENTRY(Find(pWindow, typed.m_pField)), typed.m_pText);
                const char* pOther = std::string(typed.m_pField) == "mInterpcalcValueY" ? "mInterpcalcValueX"
                                                                                        : "mInterpcalcValueY";
                EXPECT_EQ(TextOf(pWindow, pOther), typed.m_pOther);
                EXPECT_EQ(gtk_widget_get_sensitive(pOK), typed.m_bOK);
                if (typed.m_bOK)
                    continue;
                // A press that reaches the disabled button anyway stores nothing and keeps the window.
                gtk_button_clicked(GTK_BUTTON(pOK));
                EXPECT_TRUE(TallyscopeAppController::appController().isInADialog());
                EXPECT_TRUE(gtk_widget_get_visible(pWindow));
            }
            gtk_button_clicked(GTK_BUTTON(Find(pWindow, "mCancelButton")));
        }));
    // The record still holds its starting pair after the valid entries, the refused presses and
    // Cancel.
    EXPECT_DOUBLE_EQ(m_Record.m_fYValue, 5);
    EXPECT_DOUBLE_EQ(m_Record.m_fXValue, 2);
}

TEST_F(MCHelperInterpCalcOptionsDlgTest, OKStoresTheTypedNumberAndTheValueItGives)
{
    EXPECT_TRUE(Run(
        [&](GtkWidget* pWindow)
        {
            // Starts from a refused text, so OK has to recover when 15 replaces it: (15 - 1) / 2 =
            // 7.
            gtk_entry_set_text(GTK_ENTRY(Find(pWindow, "mInterpcalcValueY")), "NaN");
            gtk_entry_set_text(GTK_ENTRY(Find(pWindow, "mInterpcalcValueY")), "15");
            EXPECT_EQ(TextOf(pWindow, "mInterpcalcValueX"), "7.000");
            gtk_button_clicked(GTK_BUTTON(Find(pWindow, "mOKButton")));
        }));
    // Y was typed, so X is marked as the calculated value. It is compared with a tolerance, while
    // the typed 15 must come back exactly.
    EXPECT_TRUE(m_Record.m_bCalculateX);
    EXPECT_DOUBLE_EQ(m_Record.m_fYValue, 15);
    EXPECT_NEAR(m_Record.m_fXValue, 7, 1e-9);
    EXPECT_EQ(m_Record.m_nCurveFitHelperID, m_pLine->GetID());
}
} // namespace
