/*
 * Tests the control that shows one of the document's constants and changes it by keys or by two
 * spin buttons. The control holds only the constant's name; value and increment live in the
 * document, so the tests change them through the control and read them back from there. Presses,
 * releases and timer ticks are sent directly. Further tests cover the choice of a constant, the
 * layout of the buttons, and saving.
 */
#include "TablesMeters/GUIConstant.h"

#include "Base/QBXResourceStrings.h"
#include "Pages/PageTestSupport.h"

#include <cmath>

// A parameter control of the default size on the page, over the document's constants.
class GUIConstantTest : public PageObjectTest
{
protected:
    void SetUp() override
    {
        PageObjectTest::SetUp();
        // The tests start from an empty list, so "the last constant" and "no constants" mean
        // exactly what a test adds.
        Document()->m_vMathConstants.clear();
        m_pControl = Create<GUIConstant>(kStdObjectTypePageConstant);
        ASSERT_NE(m_pControl, nullptr);
        m_pControl->SetXBounds(GRealRect(0, 0, 2.5, 1));
        m_pTarget = GXDrawingTarget::MakeRecording(180, 72);
    }

    // New constants go to the end of the list, which the choice of a constant depends on. Two
    // places make 1.5 appear as 1.50.
    void AddConstant(const cppstring& sName, double fValue, double fIncrement, const cppstring& sUnits = L"")
    {
        SMathConstant constant;
        constant.m_sName = sName;
        constant.m_fValue = fValue;
        constant.m_fIncrement = fIncrement;
        constant.m_sUnits = sUnits;
        constant.m_nPlaces = 2;
        Document()->m_vMathConstants.push_back(constant);
    }
    // Returns a copy of the document's current state, so call it again after each change. An
    // unknown name fails the test and yields a default constant.
    SMathConstant Constant(const cppstring& sName) const
    {
        SMathConstant constant;
        EXPECT_TRUE(Document()->GetMathConstant(sName, &constant));
        return constant;
    }
    // The button is chosen by its area key, not by a position, so pressing works without a layout.
    void Press(const wchar_t* pArea)
    {
        SXMouseState state;
        state.m_sAreaKey = pArea;
        m_pControl->XMouseDown(state);
    }
    void Release() { m_pControl->XMouseUp(SXMouseState(), SRealPoint(), SRealPoint()); }
    GRealRect Area(const wchar_t* pKey) { return m_pControl->GetElementAreaMap()[pKey].m_Rect; }

    GUIConstant* m_pControl = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

TEST_F(GUIConstantTest, KeysStepTheValueOrScaleTheIncrement)
{
    struct Case
    {
        EKeyboardEvent eKey;
        bool bChanged;
        double fValue;
        double fIncrement;
    };
    // Starting from value 0 and increment 0.5, the arrows up and down move by one increment and
    // the page keys by ten, giving 5 and -5. Left halves the increment and right doubles it,
    // without touching the value. Other keys report 0 for not handled.
    const Case cases[] = {{kKeyUp, true, 0.5, 0.5},    {kKeyDown, true, -0.5, 0.5},
                          {kKeyPageUp, true, 5, 0.5},  {kKeyPageDown, true, -5, 0.5},
                          {kKeyLeft, true, 0, 0.25},   {kKeyRight, true, 0, 1},
                          {kKeyReturn, false, 0, 0.5}, {kKeyHome, false, 0, 0.5}};
    for (const Case& c : cases)
    {
        Document()->m_vMathConstants.clear();
        AddConstant(L"k", 0, 0.5);
        m_pControl->m_sConstantName = L"k";
        // The message takes a pointer to a changeable key, and the case is const.
        EKeyboardEvent eKey = c.eKey;
        EXPECT_EQ(m_pControl->Message(GMsg::kKeyboardEvent, &eKey), c.bChanged ? 1 : 0) << c.eKey;
        EXPECT_DOUBLE_EQ(Constant(L"k").m_fValue, c.fValue) << c.eKey;
        EXPECT_DOUBLE_EQ(Constant(L"k").m_fIncrement, c.fIncrement) << c.eKey;
    }
    // Left three times divides the increment by 8 and keeps the value.
    for (int i = 0; i < 3; ++i)
        m_pControl->OnXKeyboardEvent(kKeyLeft);
    // The last case left the increment at 0.5, and 0.5 / 8 = 0.0625.
    EXPECT_DOUBLE_EQ(Constant(L"k").m_fIncrement, 0.0625);
    EXPECT_DOUBLE_EQ(Constant(L"k").m_fValue, 0);
    // A constant that may not be changed ignores keys.
    Document()->m_vMathConstants.back().m_bEditable = false;
    EXPECT_FALSE(m_pControl->OnXKeyboardEvent(kKeyUp));
}

TEST_F(GUIConstantTest, AHeldButtonIsOneUndoStepAndADirectionChangeStartsAnother)
{
    AddConstant(L"k", 1, 1);
    m_pControl->m_sConstantName = L"k";
    Document()->m_bDirty = true;
    const std::size_t nSteps = Brain()->m_UndoStack.size();
    Press(kGXE_ConstantSpinUp);
    EXPECT_EQ(m_pControl->m_nSpinState, GUIConstant::kSpinUp);
    EXPECT_TRUE(m_pControl->m_UpTimer.IsRunning());
    // The ticks are sent by hand instead of waiting for the running timer.
    for (int i = 0; i < 4; ++i)
        m_pControl->Message(GMsg::kConstantSpinUpTick, nullptr);
    Release();
    EXPECT_FALSE(m_pControl->m_UpTimer.IsRunning());
    EXPECT_EQ(m_pControl->m_nSpinState, GUIConstant::kSpinNone);
    // The press itself makes the first step: 1 + 1 + 4 ticks = 6. All five changes share one undo
    // step.
    EXPECT_DOUBLE_EQ(Constant(L"k").m_fValue, 6);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);

    Press(kGXE_ConstantSpinDown);
    m_pControl->Message(GMsg::kConstantSpinDownTick, nullptr);
    Release();
    // Press and tick take 6 down to 4, and the new direction opens a second undo step.
    EXPECT_DOUBLE_EQ(Constant(L"k").m_fValue, 4);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 2);
    // Any undo snapshot ends the grouping.
    m_pControl->Message(GMsg::kUndoHistoryChanged, nullptr);
    // The key goes down like the button before it, so the third step comes from the message and
    // not from a change of direction.
    m_pControl->OnXKeyboardEvent(kKeyDown);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 3);
}

TEST_F(GUIConstantTest, ANewControlShowsTheLastConstantNobodyShows)
{
    AddConstant(L"k", 1, 1);
    AddConstant(L"m", 2, 1);
    m_pControl->Message(GMsg::kSetUpNewObject, nullptr);
    EXPECT_EQ(m_pControl->m_sConstantName, L"m");
    auto* pSecond = Create<GUIConstant>(kStdObjectTypePageConstant);
    pSecond->Message(GMsg::kSetUpNewObject, nullptr);
    EXPECT_EQ(pSecond->m_sConstantName, L"k");
    // The page then copies the newest control's options, the constant included.
    pSecond->CopyFromMostRecentlyCreated(m_pControl);
    // The second control now shows m as well, which leaves k shown by nobody, so the third control
    // gets k.
    EXPECT_EQ(pSecond->m_sConstantName, L"m");
    auto* pThird = Create<GUIConstant>(kStdObjectTypePageConstant);
    pThird->Message(GMsg::kSetUpNewObject, nullptr);
    EXPECT_EQ(pThird->m_sConstantName, L"k");
    // Now the first control shows k and the second shows m, so no constant is free, and the third
    // keeps the one it has.
    m_pControl->m_sConstantName = L"k";
    pThird->Message(GMsg::kSetUpNewObject, nullptr);
    EXPECT_EQ(pThird->m_sConstantName, L"k");
}

TEST_F(GUIConstantTest, WithoutConstantsTheControlShowsItsPlaceholdersWithoutButtons)
{
    // A new control of a document without constants takes no name.
    m_pControl->Message(GMsg::kSetUpNewObject, nullptr);
    EXPECT_TRUE(m_pControl->m_sConstantName.empty());
    AddConstant(L"k", 1.5, 1, L"m");
    m_pControl->m_sConstantName = L"k";
    m_pControl->ResizeElementAreas(m_pTarget->GetContext());
    EXPECT_FALSE(Area(kGXE_ConstantSpinUp).IsEmpty());
    const std::vector<cppstring> vShown = m_pControl->GetDisplayStrings();
    ASSERT_EQ(vShown.size(), 2u);
    EXPECT_EQ(vShown[0], L"k");
    EXPECT_NE(vShown[1].find(L"1.50"), cppstring::npos);
    EXPECT_NE(vShown[1].find(L"m"), cppstring::npos);
    // A percent sign would be a format placeholder left unfilled.
    EXPECT_EQ(vShown[1].find(L"%"), cppstring::npos);

    // The last constant deleted.
    Document()->m_vMathConstants.clear();
    m_pControl->Message(GMsg::kMathConstantsChanged, nullptr);
    m_pControl->ResizeElementAreas(m_pTarget->GetContext());
    EXPECT_TRUE(Area(kGXE_ConstantSpinUp).IsEmpty());
    EXPECT_TRUE(Area(kGXE_ConstantSpinDown).IsEmpty());
    EXPECT_EQ(m_pControl->GetDisplayStrings(),
              (std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_CONSTANT_CONSTANT"),
                                      QBXResourceStrings::StringValueForKey(L"IDSX_CONSTANT_VALUE")}));
    EXPECT_FALSE(m_pControl->OnXKeyboardEvent(kKeyUp));
    m_pTarget->GetRecorder()->Clear();
    // Nothing is compared here; drawing without a constant just has to complete.
    m_pControl->XDrawSelf(m_pTarget->GetContext());
    // Another constant comes: the control takes it.
    AddConstant(L"q", 3, 1);
    m_pControl->Message(GMsg::kMathConstantsChanged, nullptr);
    EXPECT_EQ(m_pControl->m_sConstantName, L"q");
}

TEST_F(GUIConstantTest, TheButtonsSitBesideTheCentreOnTheRight)
{
    AddConstant(L"k", 1, 1);
    m_pControl->m_sConstantName = L"k";
    // One point in page units.
    const double p = 1.0 / 72.0;
    for (double fHeight : {1.0, 0.5 + 2 * p, 0.4})
    {
        m_pControl->SetXBounds(GRealRect(0, 0, 2.5, fHeight));
        m_pControl->ResizeElementAreas(m_pTarget->GetContext());
        const GRealRect interior = m_pControl->GetXInteriorBounds();
        const GRealRect up = Area(kGXE_ConstantSpinUp);
        const GRealRect down = Area(kGXE_ConstantSpinDown);
        // The buttons are squares of at most 0.25. In a lower interior each gets half the height
        // less a point: at a height of 0.4 that is 0.2 - 1/72, about 0.186.
        const double s = std::min(0.25, interior.Height() * 0.5 - p);
        EXPECT_NEAR(up.Width(), s, 1e-9);
        EXPECT_NEAR(up.right, interior.right - 4 * p, 1e-9);
        EXPECT_NEAR(down.top, up.bottom, 1e-9);
        EXPECT_NEAR(down.bottom - up.top, 2 * s, 1e-9);
        // The pair is centred, one point low, only where both buttons have their full size. The
        // small tolerance lets the height of exactly 0.5 + 2p through despite rounding.
        if (interior.Height() >= 0.5 + 2 * p - 1e-12)
        {
            EXPECT_NEAR((up.top + down.bottom) / 2, interior.top + interior.Height() / 2 + p, 1e-9);
        }
    }
    // The pressed button is drawn pressed, and the text ends at the buttons.
    Press(kGXE_ConstantSpinUp);
    // The drawing has to come between press and release, as the release ends the pressed state.
    m_pTarget->GetRecorder()->Clear();
    m_pControl->XDrawSelf(m_pTarget->GetContext());
    Release();
    bool bText = false;
    for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
    {
        if (p.m_eKind != EXRecordedKind::kText)
            continue;
        bText = true;
        for (const SRealPoint& point : p.m_vPoints)
            EXPECT_LE(point.x, Area(kGXE_ConstantSpinUp).left * 72 + 1e-6);
    }
    // Makes sure that the loop above compared at least one text.
    EXPECT_TRUE(bText);
}

TEST_F(GUIConstantTest, TheElementRoundTripsThroughAFile)
{
    SGUIConstantDlgOptions options = m_pControl->GetSGUIConstantDlgOptions();
    // No such constant exists in the document; the name is kept and saved as it is. Its angle
    // brackets must survive the tagged file format.
    options.m_sConstantName = L"g <local>";
    options.m_BackgroundColor = GXColor::GetStandardColor(kColorLemon);
    m_pControl->SetSGUIConstantDlgOptions(options);
    auto* pRead = Create<GUIConstant>(kStdObjectTypePageConstant);
    RoundTripThroughFile(*m_pControl, *pRead, kTagPageConstant);
    EXPECT_EQ(pRead->m_sConstantName, L"g <local>");
    EXPECT_EQ(pRead->m_backgroundColor, GXColor::GetStandardColor(kColorLemon));
}
