#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class GControlHost;
class GHeadlessControlStore;
class MCDlg;

// The controls' two backends: the headless store, and a real GTK dialog under Xvfb.
enum class EControlBackend
{
    kHeadless,
    kGtk,
};
std::string ControlBackendName(const ::testing::TestParamInfo<EControlBackend>& info);

// A dialog holding one control of each kind under the same outlet names on either backend (the GTK one
// loaded from Support/Interface/ControlsFixture.ui): mPopup, mPushButton, mCheckBox, mRadio, mTextField,
// mOtherField, mLabel, mTextView, mTable (five rows), mDataBrowser, mColorWell, mSlider (0 to 100),
// mStepper, mScroller, mLevel (0 to 100), mBox, mPageView, tabView (pages tabA and tabB holding mValueA and
// mValueB), mOKButton, mCancelButton, mHelpButton. The user's actions are played through each toolkit's
// own path.
class ControlsFixtureDialog
{
public:
    // The GTK one needs the display open.
    explicit ControlsFixtureDialog(EControlBackend eBackend);
    ~ControlsFixtureDialog();

    static std::string FixturePath();
    static GControlID ID(const char* pOutletName) { return ControlIDForOutlet(pOutletName); }

    GControlHost* Host() const;
    EControlBackend Backend() const { return m_eBackend; }
    GHeadlessControlStore* Headless() const { return m_pHeadless.get(); }
    MCDlg* Gtk() const { return m_pGtk.get(); }
    // The GTK widget of an outlet; null on the headless backend.
    void* Widget(const std::string& sOutletName) const;

    void Click(const std::string& sOutletName);
    void StepUp(const std::string& sStepper);
    void MoveSlider(const std::string& sSlider, int nValue);
    void Type(const std::string& sField, const cppstring& sText);
    void EndEditing(const std::string& sField);

private:
    EControlBackend m_eBackend;
    std::unique_ptr<GHeadlessControlStore> m_pHeadless;
    std::unique_ptr<MCDlg> m_pGtk;
};

// A test over both backends, in the small application environment, with the fixture dialog in D; the
// GTK run skips itself without a display.
class ControlBackendTest : public TallyscopeTest, public ::testing::WithParamInterface<EControlBackend>
{
protected:
    void SetUp() override;
    void TearDown() override;
    bool IsGtk() const { return GetParam() == EControlBackend::kGtk; }
    static GControlID ID(const char* pOutletName) { return ControlIDForOutlet(pOutletName); }

    std::unique_ptr<ControlsFixtureDialog> m_pDialog;
    GControlHost* D = nullptr;
};

#define TALLYSCOPE_INSTANTIATE_BACKENDS(Suite)                                                               \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                                \
                             ::testing::Values(EControlBackend::kHeadless, EControlBackend::kGtk),           \
                             ControlBackendName)
