/*
 * Drives a GXControlBinding over a text field, a stepper and an optional slider, and checks that
 * the controls, the stored value and the target's notifications agree. Bind makes a fresh binding
 * with the fixture's recording target attached; a test then calls SetValue or plays a user action
 * on the dialog, and reads the controls back through GDialogs. Accepted user actions add an entry
 * to m_vChanges, while SetValue and text written by the program add none. The last test stands
 * apart from the backend suite and covers the static map that finds bindings by ID.
 */
#include "Dialogs/Framework/GXControlBinding.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
struct SChange
{
    double m_fValue;
    EValueChangeType m_eType;
};

class RecordingTarget : public GXControlBindingTarget
{
public:
    void OnValueChanged(GXControlBinding* /*pBinding*/, double fValue, EValueChangeType eType) override
    {
        m_vChanges.push_back({fValue, eType});
    }
    std::vector<SChange> m_vChanges;
};

class GXControlBindingTest : public ControlBackendTest
{
protected:
    void TearDown() override
    {
        // The binding works on controls the base fixture provides, so it is released before the
        // base class's TearDown runs.
        m_pBinding.reset();
        ControlBackendTest::TearDown();
    }
    GXControlBinding& Bind(double fMin, double fMax, double fStep, bool bSlider = true)
    {
        // The old binding has to go first: make_unique would otherwise build the new one under the
        // same ID 7 while the old one lives, and the old destructor, running last, could clear the
        // map entry the new one had just taken.
        m_pBinding.reset();
        m_pBinding = std::make_unique<GXControlBinding>(D, 7, ID("mTextField"), ID("mStepper"),
                                                        bSlider ? ID("mSlider") : 0);
        m_pBinding->m_pTarget = &m_Target;
        m_pBinding->SetMinMax(fMin, fMax, fStep);
        m_pBinding->SetNumberTextStyle(kFloatStyleGeneral, 3);
        return *m_pBinding;
    }
    int32_t Stepper()
    {
        // A value no test expects, so a getter that writes nothing fails the comparison instead of
        // passing as 0.
        int32_t n = -99;
        GDialogs::OSGetStepperValue(D, ID("mStepper"), &n);
        return n;
    }
    int32_t Slider()
    {
        int32_t n = -99;
        GDialogs::OSGetNewSliderValue(D, ID("mSlider"), &n);
        return n;
    }
    double StepperMax() { return D->ValueForKey("mStepper")->MaxValue(); }
    cppstring Text()
    {
        cppstring s;
        GDialogs::OSGetControlText(D, ID("mTextField"), &s);
        return s;
    }

    // Declared before m_pBinding and so destroyed after it, as the binding keeps a plain pointer
    // to this target.
    RecordingTarget m_Target;
    std::unique_ptr<GXControlBinding> m_pBinding;
};

TALLYSCOPE_INSTANTIATE_BACKENDS(GXControlBindingTest);

TEST_P(GXControlBindingTest, Range_StepperCountsStepsAndSliderHundredths)
{
    GXControlBinding& binding = Bind(-10, 10, 0.2);
    // The stepper counts steps from the minimum: (10 - -10) / 0.2 gives 100. The value 0 lies 10 /
    // 0.2 = 50 steps up, and halfway along the range, which is 50 on the slider.
    EXPECT_EQ(StepperMax(), 100.0);
    binding.SetValue(0);
    EXPECT_EQ(Stepper(), 50);
    EXPECT_EQ(Slider(), 50);
    EXPECT_EQ(Text(), L"0");
    // Out of range: nothing changes, nobody is told.
    binding.SetValue(11);
    EXPECT_EQ(binding.GetValue(), 0.0);
    EXPECT_EQ(Text(), L"0");
    EXPECT_TRUE(m_Target.m_vChanges.empty());
    // A range that leaves the value out moves it to the nearer bound.
    binding.SetMinMax(2, 8, 1);
    EXPECT_EQ(binding.GetValue(), 2.0);
    EXPECT_EQ(Text(), L"2");
    EXPECT_EQ(Stepper(), 0);
}

TEST_P(GXControlBindingTest, Stepper_MovesTheValueByStepsAndTellsTheTarget)
{
    GXControlBinding& binding = Bind(0, 10, 0.1);
    EXPECT_EQ(StepperMax(), 100.0);
    // Writing the stepper directly is not reported; the click after it goes from 36 to 37 and is
    // the one change counted below.
    GDialogs::OSSetStepperValue(D, ID("mStepper"), 36);
    m_pDialog->StepUp("mStepper");
    // Spelled as steps times step plus minimum, so the exact comparison does not hang on how 37 *
    // 0.1 rounds against the literal 3.7.
    EXPECT_EQ(binding.GetValue(), 37 * 0.1 + 0);
    EXPECT_EQ(Text(), L"3.7");
    EXPECT_EQ(Slider(), 37);
    ASSERT_EQ(m_Target.m_vChanges.size(), 1U);
    EXPECT_EQ(m_Target.m_vChanges[0].m_eType, kValueChangeStepper);

    // At the top the stepper stays, and the target is told all the same.
    binding.SetValue(10);
    m_pDialog->StepUp("mStepper");
    EXPECT_EQ(binding.GetValue(), 10.0);
    ASSERT_EQ(m_Target.m_vChanges.size(), 2U);
    EXPECT_EQ(m_Target.m_vChanges[1].m_fValue, 10.0);
}

TEST_P(GXControlBindingTest, Slider_CoversTheRangeInHundredths)
{
    GXControlBinding& binding = Bind(0, 10, 0.1);
    // 25 hundredths of the range 0 to 10 is 2.5, which is 25 steps of 0.1.
    m_pDialog->MoveSlider("mSlider", 25);
    EXPECT_EQ(binding.GetValue(), 2.5);
    EXPECT_EQ(Stepper(), 25);
    EXPECT_EQ(Text(), L"2.5");
    ASSERT_EQ(m_Target.m_vChanges.size(), 1U);
    EXPECT_EQ(m_Target.m_vChanges[0].m_eType, kValueChangeSlider);
}

TEST_P(GXControlBindingTest, Typing_InRangeFollowsOutOfRangeWaitsAndEndingReshows)
{
    GXControlBinding& binding = Bind(0, 10, 0.5);
    binding.SetValue(4);
    m_pDialog->Type("mTextField", L"6");
    EXPECT_EQ(binding.GetValue(), 6.0);
    // 6 / 0.5 gives 12 steps, and 6 out of 10 gives 60 hundredths.
    EXPECT_EQ(Stepper(), 12);
    EXPECT_EQ(Slider(), 60);
    EXPECT_EQ(Text(), L"6");
    ASSERT_EQ(m_Target.m_vChanges.size(), 1U);
    EXPECT_EQ(m_Target.m_vChanges[0].m_eType, kValueChangeTextChanged);

    // 60 lies above the maximum of 10, so the typed text stays in the field while value, stepper
    // and target keep what the 6 gave them.
    m_pDialog->Type("mTextField", L"60");
    EXPECT_EQ(binding.GetValue(), 6.0);
    EXPECT_EQ(Stepper(), 12);
    EXPECT_EQ(m_Target.m_vChanges.size(), 1U);
    EXPECT_EQ(Text(), L"60");

    // Ending the edit puts the stored 6 back over the rejected 60, and is reported with its own
    // type although the value did not change.
    m_pDialog->EndEditing("mTextField");
    EXPECT_EQ(Text(), L"6");
    ASSERT_EQ(m_Target.m_vChanges.size(), 2U);
    EXPECT_EQ(m_Target.m_vChanges[1].m_eType, kValueChangeTextEditEnded);
    EXPECT_EQ(m_Target.m_vChanges[1].m_fValue, 6.0);

    // What the program writes into the field is no edit.
    GDialogs::OSSetControlText(D, ID("mTextField"), L"3");
    EXPECT_EQ(binding.GetValue(), 6.0);
    EXPECT_EQ(m_Target.m_vChanges.size(), 2U);
}

TEST_P(GXControlBindingTest, WithoutSlider_EnablingTouchesFieldAndStepperOnly)
{
    GXControlBinding& binding = Bind(0, 10, 1, false);
    binding.SetValue(5);
    // The dialog still has a slider, but the binding was given control ID 0 for it, so the value 5
    // does not move it.
    EXPECT_EQ(Slider(), 0);
    binding.SetEnabledState(false);
    for (const auto& [pName, bExpected] :
         {std::pair{"mTextField", false}, {"mStepper", false}, {"mSlider", true}})
    {
        // Starts as the opposite of the expected answer, so a getter that leaves it alone is
        // noticed.
        bool bEnabled = !bExpected;
        GDialogs::OSIsControlEnabled(D, ID(pName), &bEnabled);
        EXPECT_EQ(bEnabled, bExpected) << pName;
    }
    m_pDialog->MoveSlider("mSlider", 80);
    EXPECT_EQ(binding.GetValue(), 5.0);
    EXPECT_TRUE(m_Target.m_vChanges.empty());
}

TEST_P(GXControlBindingTest, StepThatCannotDivide_LeavesTheStepperAtZero)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const struct
    {
        // Zero, negative, NaN and infinite steps, then an empty range, then a range whose division
        // 1e300 / 1e-300 overflows a double to infinity.
        double m_fMin, m_fMax, m_fStep;
    } cases[] = {{0, 10, 0}, {0, 10, -1}, {0, 10, kNaN}, {0, 10, kInf}, {5, 5, 1}, {0, 1e300, 1e-300}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_fStep);
        m_Target.m_vChanges.clear();
        GXControlBinding& binding = Bind(c.m_fMin, c.m_fMax, c.m_fStep);
        binding.SetValue(c.m_fMax);
        // For the overflowing range the stepper's own numbers are left unchecked; the value and
        // the notification are checked for all cases.
        if (c.m_fMax != 1e300)
        {
            EXPECT_EQ(StepperMax(), 0.0);
            EXPECT_EQ(Stepper(), 0);
        }
        // The value rules stay: in range it is kept and shown.
        EXPECT_EQ(binding.GetValue(), c.m_fMax);
        m_pDialog->StepUp("mStepper");
        EXPECT_EQ(m_Target.m_vChanges.size(), 1U);
    }
}

TEST(GXControlBindingMapTest, BindingsAreFoundByIDUntilDestroyed)
{
    ControlsFixtureDialog dialog(EControlBackend::kHeadless);
    EXPECT_EQ(GXControlBinding::GetBindingWithUID(991), nullptr);
    {
        GXControlBinding binding(dialog.Host(), 990, ControlIDForOutlet("mTextField"), 0, 0);
        EXPECT_EQ(GXControlBinding::GetBindingWithUID(990), &binding);
    }
    EXPECT_EQ(GXControlBinding::GetBindingWithUID(990), nullptr);
    // Destroying a binding nulls its entry but leaves the key in the map, so finding a key does
    // not prove the binding is alive; the pointer has to be tested too.
    const auto it = GXControlBinding::sCurrentBindingsMap.find(990);
    ASSERT_NE(it, GXControlBinding::sCurrentBindingsMap.end());
    EXPECT_EQ(it->second, nullptr);
}
} // namespace
