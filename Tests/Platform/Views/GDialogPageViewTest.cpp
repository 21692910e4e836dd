/*
 * Checks on the headless and the GTK backend that a page element given to a dialog's page view is
 * held there, marked changed by an update and let go when null is set. The test works through the
 * control's peer, which both backends supply. What only the GTK widget can show, its current page
 * and its redraw requests, is checked when that widget exists.
 */
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Views/GGtkControl.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A dialog's page view showing an element of the fixture's page, on either backend.
class GDialogPageViewTest : public PageFixture<GPage>, public testing::WithParamInterface<EControlBackend>
{
protected:
    void SetUp() override
    {
        PageFixture<GPage>::SetUp();
        // The headless backend runs without a display. A skip here leaves m_pDialog null, which
        // the reset in TearDown accepts.
        if (GetParam() == EControlBackend::kGtk && !GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        m_pDialog = std::make_unique<ControlsFixtureDialog>(GetParam());
    }
    void TearDown() override
    {
        // The dialog goes before the page, since its view may still refer to an element of that
        // page.
        m_pDialog.reset();
        PageFixture<GPage>::TearDown();
    }
    std::unique_ptr<ControlsFixtureDialog> m_pDialog;
};
} // namespace

TEST_P(GDialogPageViewTest, TheElementSetIntoAPageViewIsShownAndAnUpdateRedrawsItFromScratch)
{
    TestPageObject* pObject = AddObject(Rect(72, 72, 144, 144));
    GControlHost* D = m_pDialog->Host();
    GControlPeer* pPeer = D->ValueForKey("mPageView");
    ASSERT_NE(pPeer, nullptr);
    EXPECT_EQ(pPeer->Kind(), EControlKind::kPageView);
    pPeer->SetPageElement(pObject);
    EXPECT_EQ(D->ValueForKey("mPageView")->PageElement(), pObject);

    GGtkPageWidget* pWidget = nullptr;
    if (GetParam() == EControlBackend::kGtk)
    {
        pWidget = dynamic_cast<GGtkControl*>(pPeer)->PageWidget();
        ASSERT_NE(pWidget, nullptr);
        EXPECT_EQ(gtk_widget_get_parent(pWidget->GetWidget()), m_pDialog->Widget("mPageView"));
        EXPECT_EQ(pWidget->currentPage(), Page()->GetView()) << "the element's page is shown";
        // Setting the element may already have asked for a redraw; with the list emptied, a
        // request found later comes from the update.
        pWidget->m_vDisplayRequests.clear();
    }
    // Cleared for the same reason: a true value afterwards can only have been set by OSUpdate.
    pObject->m_bStateChanged = false;
    GDialogs::OSUpdate(D, ControlsFixtureDialog::ID("mPageView"));
    EXPECT_TRUE(pObject->m_bStateChanged);
    if (pWidget != nullptr)
    {
        EXPECT_FALSE(pWidget->m_vDisplayRequests.empty()) << "the element's area is asked to redraw";
    }

    pPeer->SetPageElement(nullptr);
    EXPECT_EQ(pPeer->PageElement(), nullptr);
    if (pWidget != nullptr)
    {
        EXPECT_EQ(pWidget->currentPage(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, GDialogPageViewTest,
                         testing::Values(EControlBackend::kHeadless, EControlBackend::kGtk),
                         ControlBackendName);
