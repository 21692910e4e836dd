/*
 * Checks dialog control handles that find their control by name or by ID, and pins down where the
 * two kinds differ. The fixture ties an owner to the host of a test dialog; the tests act through
 * a handle and read the result from that handle, the host or the platform control. The tests are
 * parameterised by control backend and branch on GTK where a widget has to be asked directly. The
 * differences shown are the scale of a level bar and whether editable is separate from enabled.
 */
#include "Dialogs/Framework/QBXSimpleControl.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtk/gtk.h>

#include <memory>

namespace
{
// The handles get only this owner, so the host set here is their way to the controls.
class Owner : public GXPlatformDlg
{
public:
    explicit Owner(GControlHost* pHost) { m_pDialogController = pHost; }
};

class QBXSimpleControlTest : public ControlBackendTest
{
protected:
    void SetUp() override
    {
        ControlBackendTest::SetUp();
        m_pOwner = std::make_unique<Owner>(D);
    }
    void TearDown() override
    {
        // The owner still refers to the fixture's host, so it goes before the base class takes its
        // own things down.
        m_pOwner.reset();
        ControlBackendTest::TearDown();
    }
    // The handle the factory makes, which finds its control by name.
    std::unique_ptr<QBXSimpleControl> Named(const wchar_t* pName)
    {
        // The ID is 0 for every name, so only the name can tell the controls apart.
        return std::unique_ptr<QBXSimpleControl>(QBXSimpleControl::MakeControl(m_pOwner.get(), 0, pName));
    }
    // A handle of the base class, which works by control ID.
    std::unique_ptr<QBXSimpleControl> ByID(const char* pName)
    {
        return std::make_unique<QBXSimpleControl>(m_pOwner.get(), ID(pName), cppstring());
    }

    std::unique_ptr<Owner> m_pOwner;
};

TALLYSCOPE_INSTANTIATE_BACKENDS(QBXSimpleControlTest);

TEST_P(QBXSimpleControlTest, LevelBar_TakesTheValueAsAPercentageOfItsRange)
{
    GControlPeer* pLevel = m_pDialog->Host()->ValueForKey("mLevel");
    pLevel->SetMinMaxValue(0, 10);
    // 50 percent of the range 0 to 10 is 5, which is what the peer and the widget must hold.
    Named(L"mLevel")->SetValue(50);
    EXPECT_EQ(pLevel->IntValue(), 5);
    if (IsGtk())
    {
        EXPECT_EQ(gtk_level_bar_get_value(GTK_LEVEL_BAR(m_pDialog->Widget("mLevel"))), 5.0);
    }
    // Through the base class the value goes in as it is.
    ByID("mLevel")->SetValue(8);
    EXPECT_EQ(pLevel->IntValue(), 8);
}

TEST_P(QBXSimpleControlTest, SelectionStrings_MakeASeparatorOfAMinusInBothClasses)
{
    std::unique_ptr<QBXSimpleControl> handles[] = {Named(L"mPopup"), ByID("mPopup")};
    for (const auto& pHandle : handles)
    {
        pHandle->SetSelectionStrings({L"one", L"-", L"two"});
        GControlPeer* pPopup = m_pDialog->Host()->ValueForKey("mPopup");
        // Both handles fill the same popup in turn. A count of 3 on the second pass shows that new
        // strings replace the old ones, and that the separator counts as an item.
        EXPECT_EQ(pPopup->NumberOfItems(), 3);
        pHandle->SetSelectionIndex(1);
        EXPECT_EQ(pHandle->SelectionIndex(), 1);
        pHandle->SetSelectionIndex(2);
        EXPECT_EQ(pHandle->Title(), L"two");
        // Index 9 lies past the last item, 2, so the selection is cleared and reads back as -1.
        pHandle->SetSelectionIndex(9);
        EXPECT_EQ(pHandle->SelectionIndex(), -1);
    }
}

TEST_P(QBXSimpleControlTest, Handles_ReadAndSetTitleStateAndValue)
{
    std::unique_ptr<QBXSimpleControl> handles[] = {Named(L"mCheckBox"), ByID("mCheckBox")};
    for (const auto& pHandle : handles)
    {
        pHandle->SetTitle(L"Show all");
        EXPECT_EQ(pHandle->Title(), L"Show all");
        pHandle->SetBoolValue(true);
        EXPECT_TRUE(pHandle->BoolValue());
        pHandle->SetBoolValue(false);
        EXPECT_FALSE(pHandle->BoolValue());
        pHandle->SetEnabled(false);
        EXPECT_FALSE(pHandle->Enabled());
        pHandle->SetEnabled(true);
        EXPECT_TRUE(pHandle->Enabled());
    }
    auto pField = Named(L"mTextField");
    pField->SetTitle(L"12");
    EXPECT_EQ(pField->Title(), L"12");
    EXPECT_EQ(pField->Value(), 12);
    pField->SetEditable(false);
    EXPECT_FALSE(pField->Editable());
    // For a handle found by name, editable and enabled are separate: the field is locked but stays
    // enabled. BaseClass_EditableIsEnabled shows the other behaviour.
    EXPECT_TRUE(pField->Enabled());
    auto pSlider = ByID("mSlider");
    pSlider->SetValue(30);
    EXPECT_EQ(pSlider->Value(), 30);
    pSlider->Show(false);
    // GTK is asked for the widget's visible flag, while the headless control stores the opposite,
    // a hidden flag.
    const bool bVisible = IsGtk() ? gtk_widget_get_visible(GTK_WIDGET(m_pDialog->Widget("mSlider")))
                                  : !m_pDialog->Headless()->Control("mSlider")->m_bHidden;
    EXPECT_FALSE(bVisible);
}

TEST_P(QBXSimpleControlTest, BaseClass_EditableIsEnabled)
{
    auto pHandle = ByID("mTextField");
    pHandle->SetEditable(false);
    EXPECT_FALSE(pHandle->Editable());
    // Starts as true so that the check fails if the call leaves the variable untouched.
    bool bEnabled = true;
    GDialogs::OSIsControlEnabled(m_pDialog->Host(), ID("mTextField"), &bEnabled);
    EXPECT_FALSE(bEnabled);
    pHandle->SetEditable(true);
    EXPECT_TRUE(pHandle->Enabled());
}

TEST_P(QBXSimpleControlTest, UnknownName_AnswersDefaultsWithoutALogLine)
{
    // Recording starts before the handle is made, so a line logged while looking up the name would
    // be caught too.
    StSystemLogRecorder log;
    auto pHandle = Named(L"_noSuchOutlet");
    pHandle->SetTitle(L"x");
    pHandle->SetValue(3);
    pHandle->SetSelectionStrings({L"a"});
    EXPECT_EQ(pHandle->Title(), L"");
    EXPECT_FALSE(pHandle->BoolValue());
    EXPECT_FALSE(pHandle->Enabled());
    EXPECT_EQ(pHandle->Value(), 0);
    // A missing control answers 0, unlike a popup without a selection, which answers -1.
    EXPECT_EQ(pHandle->SelectionIndex(), 0);
    EXPECT_TRUE(log.Lines().empty());
}
} // namespace
