/*
 * Offers the same dialog on a headless store or on real GTK widgets, so one test body can run
 * against both. The constructor fills exactly one of the two owning pointers, and each user action
 * branches on which one is set. The headless side calls the control's simulated user methods,
 * while the GTK side emits the signals or calls the functions that lead to the widget's handlers.
 * The test fixture builds the dialog after the application environment and destroys it before.
 */
#include "Support/ControlsFixture.h"

#include "Support/GtkTest.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCDlg.h"

#include <gtk/gtk.h>

#include <filesystem>
#include <utility>
#include <vector>

std::string ControlBackendName(const ::testing::TestParamInfo<EControlBackend>& info)
{
    return info.param == EControlBackend::kHeadless ? "Headless" : "Gtk";
}

std::string ControlsFixtureDialog::FixturePath()
{
    // Resolved from this source file's path as compiled, so the source tree must be present when
    // the tests run.
    return (std::filesystem::path(__FILE__).parent_path() / "Interface" / "ControlsFixture.ui").string();
}

ControlsFixtureDialog::ControlsFixtureDialog(EControlBackend eBackend) : m_eBackend(eBackend)
{
    if (eBackend == EControlBackend::kGtk)
    {
        m_pGtk = std::make_unique<MCDlg>(MCNibLoader::loadFile(FixturePath()));
        return;
    }
    m_pHeadless = std::make_unique<GHeadlessControlStore>();
    // These names must match the outlets in the interface file, since tests address both backends
    // by the same name.
    const std::vector<std::pair<const char*, EControlKind>> vControls = {
        {"mPopup", EControlKind::kPopUpButton},
        {"mPushButton", EControlKind::kPushButton},
        {"mCheckBox", EControlKind::kCheckBox},
        {"mRadio", EControlKind::kRadioButton},
        {"mTextField", EControlKind::kTextField},
        {"mOtherField", EControlKind::kTextField},
        {"mLabel", EControlKind::kLabel},
        {"mTextView", EControlKind::kTextView},
        {"mTable", EControlKind::kTable},
        {"mDataBrowser", EControlKind::kDataBrowser},
        {"mColorWell", EControlKind::kColorWell},
        {"mSlider", EControlKind::kSlider},
        {"mStepper", EControlKind::kStepper},
        {"mScroller", EControlKind::kScroller},
        {"mLevel", EControlKind::kLevelIndicator},
        {"mBox", EControlKind::kBox},
        {"mPageView", EControlKind::kPageView},
        {"mValueA", EControlKind::kTextField},
        {"mValueB", EControlKind::kTextField},
        {"mOKButton", EControlKind::kPushButton},
        {"mCancelButton", EControlKind::kPushButton},
        {"mHelpButton", EControlKind::kPushButton},
    };
    for (const auto& [pName, eKind] : vControls)
        m_pHeadless->Add(pName, eKind);
    // Starting values beyond a new control's defaults.
    m_pHeadless->Control("mPushButton")->m_sText = L"Push";
    m_pHeadless->Control("mLabel")->m_sText = L"Label";
    m_pHeadless->Control("mBox")->m_sText = L"Box";
    m_pHeadless->Control("mStepper")->m_fMax = 100.0;
}

// Defined here, where both owned classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
ControlsFixtureDialog::~ControlsFixtureDialog() = default;

// The dialog keeps ownership; the pointer is good only while it lives.
GControlHost* ControlsFixtureDialog::Host() const
{
    if (m_pGtk != nullptr)
        return m_pGtk.get();
    return m_pHeadless.get();
}

void* ControlsFixtureDialog::Widget(const std::string& sOutletName) const
{
    if (m_pGtk == nullptr)
        return nullptr;
    GControlPeer* pPeer = m_pGtk->ValueForKey(sOutletName);
    // An unknown outlet gives null. The cast is needed because Identity returns a pointer to
    // const.
    return pPeer != nullptr ? const_cast<void*>(pPeer->Identity()) : nullptr;
}

void ControlsFixtureDialog::Click(const std::string& sOutletName)
{
    if (m_pHeadless != nullptr)
        m_pHeadless->Control(sOutletName)->Click();
    else
        gtk_button_clicked(GTK_BUTTON(Widget(sOutletName)));
}

void ControlsFixtureDialog::StepUp(const std::string& sStepper)
{
    if (m_pHeadless != nullptr)
    {
        // Headless, a step is the current value plus one, so 4 asks for 5. In GTK the stepper's up
        // button is an outlet of its own: "mStepper" leads to "mStepperUp".
        GHeadlessControl* pStepper = m_pHeadless->Control(sStepper);
        pStepper->UserSetIntValue(pStepper->IntValue() + 1);
    }
    else
        gtk_button_clicked(GTK_BUTTON(Widget(sStepper + "Up")));
}

void ControlsFixtureDialog::MoveSlider(const std::string& sSlider, int nValue)
{
    if (m_pHeadless != nullptr)
        m_pHeadless->Control(sSlider)->UserSetIntValue(nValue);
    else
    {
        // The signal returns a boolean, so the emission needs somewhere to put it. "change-value"
        // is what GtkRange emits for a user's scroll, and its default handler then sets the value;
        // setting the value directly would bypass handlers of this signal.
        gboolean bHandled = FALSE;
        g_signal_emit_by_name(Widget(sSlider), "change-value", GTK_SCROLL_JUMP, static_cast<double>(nValue),
                              &bHandled);
    }
}

void ControlsFixtureDialog::Type(const std::string& sField, const cppstring& sText)
{
    if (m_pHeadless != nullptr)
        m_pHeadless->Control(sField)->UserType(sText);
    else
        gtk_entry_set_text(GTK_ENTRY(Widget(sField)), GtkTest::Narrow(sText).c_str());
}

void ControlsFixtureDialog::EndEditing(const std::string& sField)
{
    if (m_pHeadless != nullptr)
        m_pHeadless->Control(sField)->UserEndEditing();
    else
        g_signal_emit_by_name(Widget(sField), "activate");
}

void ControlBackendTest::SetUp()
{
    TallyscopeTest::SetUp();
    // The skip returns at once, leaving m_pDialog and D null. TearDown still runs, and resetting
    // the empty pointer does nothing.
    if (IsGtk() && !GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    m_pDialog = std::make_unique<ControlsFixtureDialog>(GetParam());
    D = m_pDialog->Host();
}

void ControlBackendTest::TearDown()
{
    m_pDialog.reset();
    TallyscopeTest::TearDown();
}
