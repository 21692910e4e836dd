/*
 * Checks a page text box and the field editor it opens while being edited. Most tests take a box
 * holding "Hello" from the fixture, open its editor by a mouse-up, Activate or a paste, and then
 * drive it through Message or the editor itself. Closing the edit writes the result back to
 * m_styledText, so the tests compare that text, its style runs, the undo stack and the document's
 * dirty flag afterwards. Other groups cover shrinking fonts to a box, drawing, writing and reading
 * the element, and the bare edit control with its keys, selection and frames.
 */
#include "Pages/GUIText.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "PageTestSupport.h"
#include "Pages/GDrawing.h"
#include "Pages/GUITextEdit.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStTextPen.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Views/GXFieldEditor.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Expected labels are looked up by key, so a change in the wording of a string does not break the
// tests.
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class GUITextTest : public PageObjectTest
{
protected:
    void SetUp() override
    {
        PageObjectTest::SetUp();
        // The clipboard is reached through static calls and can hold text from an earlier test.
        // CommandsAreEnabledByTheEditorsState needs it empty, since it expects paste to be
        // disabled.
        GPasteboard::Clear();
    }
    void TearDown() override
    {
        // Tests install lambdas that capture their own locals by reference. The handler is dropped
        // here so that no later test can call one whose locals are gone.
        GDialogResponder::SetColorPickerHandler(nullptr);
        GPasteboard::Clear();
        PageObjectTest::TearDown();
    }

    // Returns a box that is not yet being edited. Its text has five characters, so caret positions
    // in the tests run from 0 to 5, with 5 after the last letter.
    GUITextEdit* Text()
    {
        auto* pText = Create<GUITextEdit>(kStdObjectTypePageText);
        pText->SetXBounds(GRealRect(1, 1, 4, 2));
        pText->SetText(L"Hello");
        return pText;
    }

    // Gives null while the box is not being edited. Fetch the editor again after each Activate,
    // because the pointer from an earlier edit does not outlive its Deactivate.
    static GXFieldEditor* Editor(GUIText* pText) { return pText->m_edit.GetEditor(); }

    // Labels come in stack order, so the newest step is last.
    std::vector<cppstring> UndoLabels() const
    {
        std::vector<cppstring> vLabels;
        for (const SUndo& step : Brain()->m_UndoStack)
            vLabels.push_back(step.m_sLabel);
        return vLabels;
    }
};
} // namespace

TEST_F(GUITextTest, NewTextBoxPlacesItselfTwiceAndStartsWithTheDefaultText)
{
    auto* pText = Create<GUITextEdit>(kStdObjectTypePageText);
    // The base places a 2 x 1 object at (1, 1); the text kind places itself again at the next point.
    ExpectRect(pText->GetXBounds(), GRealRect(1.3, 1.3, 2.8, 3.3));
    // Each placement moves the next point by 0.3: from 1.0 to 1.3 by the base, then to 1.6 by the
    // text kind. A single placement would leave 1.3 here.
    EXPECT_DOUBLE_EQ(Page()->m_NextObjectPoint.x, 1.6);
    EXPECT_EQ(pText->m_styledText.m_sText, Key(L"IDSX_DEFAULT_TEXT"));
    ASSERT_EQ(pText->m_styledText.m_StyleRuns.size(), 1u);
    EXPECT_TRUE(pText->m_bMakeAllTextVisible);
    EXPECT_FALSE(pText->IsBackgroundTransparent());
    EXPECT_EQ(pText->m_backgroundColor, GXColor::GetStandardColor(kColorWhite));
    EXPECT_EQ(pText->m_nBroadcastEnabled, 1);
    EXPECT_EQ(pText->GetContextualMenuString(), Key(L"IDSX_RMB_TEXT"));
    GRealRect expected = pText->GetXInteriorBounds();
    // The editor sits inside the box by the text margin, measured from the interior bounds and not
    // from the outer ones.
    expected.IndentByMargin(kfTextMargin);
    ExpectRect(pText->GetEditorBounds(), expected);
    EXPECT_EQ(pText->m_ElementAreas[kGXE_TextDisplay].m_eAction, kActionHandledByElement);
}

// One edit from opening to closing: the state before it, what is typed, how it ends, and the undo
// steps, text and dirty flag expected once the editor is gone.
struct SEditCase
{
    const char* m_pName;
    // Both starting values are needed: an edit without a change must leave a clean document clean
    // and a dirty one dirty.
    bool m_bDirtyBefore;
    const wchar_t* m_pTyped; // null: nothing typed
    bool m_bCancel;
    bool m_bAutoCreated;
    size_t m_nSteps;
    const wchar_t* m_pTextAfter;
    bool m_bDirtyAfter;
};

// Adds a parameter to the text fixture, so each case runs as a test of its own with a new page and
// an empty undo stack.
class GUITextEditCase : public GUITextTest, public testing::WithParamInterface<SEditCase>
{
};

TEST_P(GUITextEditCase, AnEditRecordsOneStepWhenItChangedTheTextAndNoneOtherwise)
{
    const SEditCase& c = GetParam();
    GUITextEdit* pText = Text();
    pText->m_bAutoCreated = c.m_bAutoCreated;
    Document()->m_bDirty = c.m_bDirtyBefore;
    pText->SetSelected(true);
    pText->XMouseUp(SXMouseState(), SRealPoint{}, SRealPoint{});
    ASSERT_TRUE(pText->IsEditActive());
    // Valid only until the edit is closed below; from then on the box is asked for its editor
    // again, and must answer null.
    GXFieldEditor* pEditor = Editor(pText);
    EXPECT_EQ(pEditor->GetText(), L"Hello");
    EXPECT_EQ(pText->GetView()->m_pEditor, pEditor);
    EXPECT_TRUE(pText->GetView()->GetFirstResponder() == pEditor);
    if (c.m_pTyped != nullptr)
    {
        // The caret of this first edit is at 0, so "Hi " goes in front and gives "Hi Hello". An
        // empty string still counts as typing and sets the dirty flag.
        pEditor->Type(c.m_pTyped);
        EXPECT_TRUE(Document()->m_bDirty) << "typing changes the document";
    }
    // The two ways out differ: the cancel key throws the typed text away, while losing the
    // selection closes the edit and keeps it.
    if (c.m_bCancel)
        pEditor->EndEditing(kKeyCancel);
    else
        pText->SetSelected(false);
    EXPECT_FALSE(pText->IsEditActive());
    EXPECT_EQ(pText->m_edit.GetEditor(), nullptr);
    EXPECT_EQ(pText->m_styledText.m_sText, c.m_pTextAfter);
    ASSERT_EQ(Brain()->m_UndoStack.size(), c.m_nSteps);
    if (c.m_nSteps == 1)
    {
        // The step is recorded under the typing label and carries data, so undoing can restore the
        // object from the snapshot.
        EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Key(L"IDSX_TEXT_ACTION_TYPING"));
        EXPECT_TRUE(Brain()->m_UndoStack.back().m_bWithData);
        // The snapshot holds the text as it was before the edit.
        EXPECT_NE(Brain()->m_UndoStack.back().m_sSnapshot.find(L"<TextText>Hello</TextText>"),
                  cppstring::npos);
    }
    // Typing has already set the flag, even for the empty string. A clean result in "typedEmpty"
    // and "cancelled" therefore means that closing put back the value from before the edit.
    EXPECT_EQ(Document()->m_bDirty, c.m_bDirtyAfter);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUITextEditCase,
    testing::Values(SEditCase{"unchangedClean", false, nullptr, false, false, 0, L"Hello", false},
                    SEditCase{"unchangedDirty", true, nullptr, false, false, 0, L"Hello", true},
                    SEditCase{"typedEmpty", false, L"", false, false, 0, L"Hello", false},
                    SEditCase{"typed", false, L"Hi ", false, false, 1, L"Hi Hello", true},
                    SEditCase{"cancelled", false, L"Hi ", true, false, 0, L"Hello", false},
                    // Typing into a text the program made is kept, without an undo step of its own.
                    SEditCase{"autoCreated", false, L"Hi ", false, true, 0, L"Hi Hello", true}),
    [](const testing::TestParamInfo<SEditCase>& info) { return info.param.m_pName; });

TEST_F(GUITextTest, TypedTextLandsAtTheSelectionKeptFromTheLastEdit)
{
    GUITextEdit* pText = Text();
    pText->Activate(cppstring());
    EXPECT_EQ(Editor(pText)->GetSelectionStart(), 0);
    // Moves the caret from the start to behind the "o", so the next character is appended.
    pText->m_edit.OSSetSelection(5, 5);
    Editor(pText)->Type(L"!");
    pText->Deactivate(true);
    EXPECT_EQ(pText->m_styledText.m_sText, L"Hello!");
    // Closing stores the caret in the object: it stood at 5 and typing one character moved it to
    // 6. The next Activate starts from these stored values.
    EXPECT_EQ(pText->m_selectionStart, 6);
    // Selects "Hello" in "Hello!" before the editor exists. Activate must carry the range 0 to 5
    // into the editor, so that "Bye" replaces those five characters and the "!" stays.
    pText->m_selectionStart = 0;
    pText->m_selectionEnd = 5;
    pText->Activate(cppstring());
    Editor(pText)->Type(L"Bye");
    pText->Deactivate(true);
    EXPECT_EQ(pText->m_styledText.m_sText, L"Bye!");
    // One step for each edit that changed the text, however many characters it typed.
    EXPECT_EQ(UndoLabels().size(), 2u);
}

TEST_F(GUITextTest, LockedTextOpensNoEditorAndIgnoresItsCommands)
{
    GUITextEdit* pText = Text();
    pText->m_bLocked = true;
    pText->XMouseUp(SXMouseState(), SRealPoint{}, SRealPoint{});
    EXPECT_FALSE(pText->IsEditActive());
    EXPECT_EQ(Editor(pText), nullptr);
    cppstring sInserted = L"x";
    bool bPickerAsked = false;
    // The assignment both notes the call and returns true, as if a colour had been chosen. If the
    // lock were ignored, the colour command would go through and leave a step.
    GDialogResponder::SetColorPickerHandler([&](SColor*) { return bPickerAsked = true; });
    for (GMsg::EMessage eMessage : {GMsg::kEditBold, GMsg::kEditFontColor, GMsg::kEditInsertCharacter})
        EXPECT_EQ(pText->Message(eMessage, &sInserted), 0);
    // The lock has to be tested before the picker is opened; the return value 0 alone would not
    // show that the user was spared the dialog.
    EXPECT_FALSE(bPickerAsked);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}

TEST_F(GUITextTest, PasteOpensTheEditorWithTheClipboardTextAndPastesInsideIt)
{
    GUITextEdit* pText = Text();
    GTextUtils::OSTextDataToClipboard(L"Pasted", true);
    EXPECT_TRUE(pText->IsEnabledForMessage(GMsg::kEditPaste));
    EXPECT_EQ(pText->Message(GMsg::kEditPaste, nullptr), 1);
    ASSERT_TRUE(pText->IsEditActive());
    // With no edit open the clipboard text replaces the whole text; inserting it would have left
    // "Hello" in the result.
    EXPECT_EQ(Editor(pText)->GetText(), L"Pasted");
    // The paste records its step at once, while the edit is still open.
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Key(L"IDSX_TEXT_ACTION_PASTE")}));

    // While editing the editor pastes at its selection.
    pText->m_edit.OSSetSelection(0, 0);
    EXPECT_EQ(pText->Message(GMsg::kEditPaste, nullptr), 1);
    EXPECT_EQ(Editor(pText)->GetText(), L"PastedPasted");
    // Selects the first of the two copies, six characters long, so the cut leaves one copy in the
    // editor and puts the other on the clipboard.
    pText->m_edit.OSSetSelection(0, 6);
    EXPECT_EQ(pText->Message(GMsg::kEditCut, nullptr), 1);
    cppstring sClip;
    EXPECT_TRUE(GTextUtils::OSGetTextClipData(&sClip));
    EXPECT_EQ(sClip, L"Pasted");
    pText->Deactivate(true);
    EXPECT_EQ(pText->m_styledText.m_sText, L"Pasted");
    EXPECT_EQ(UndoLabels().size(), 4u) << "paste, paste, cut, and the edit itself";
}

TEST_F(GUITextTest, StyleAndColourCommandsRecordAStepOnlyForASelection)
{
    GUITextEdit* pText = Text();
    pText->Activate(cppstring());
    pText->m_edit.OSSetSelection(5, 5);
    // With only a caret there is no text to restyle, so the command sets the style for the next
    // typed character and records nothing.
    pText->Message(GMsg::kEditBold, nullptr);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    EXPECT_EQ(pText->GetSelectionStyleState(kStyleBold, 0), 1) << "what is typed next is bold";

    pText->m_edit.OSSetSelection(0, 2);
    pText->Message(GMsg::kEditBold, nullptr);
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Key(L"IDSX_TEXT_ACTION_FONT_FEATURE")}));
    EXPECT_EQ(pText->GetSelectionStyleState(kStyleBold, 0), 1);
    // The state is 1 when the selection has the style and 2 when it does not, so a test for
    // nonzero would take italic as set.
    EXPECT_EQ(pText->GetSelectionStyleState(kStyleItalic, 0), 2);
    // For the font size the second argument is the size to compare with; bold and italic are asked
    // for with 0.
    EXPECT_EQ(pText->GetSelectionStyleState(kStyleFontSize, pText->m_fontSpec.m_nFontSize), 1);

    const SColor blue = GXColor::GetStandardColor(kColorBlue);
    // Returning false stands for a cancelled dialog. The command must look at this result before
    // it records a step or touches the colour.
    GDialogResponder::SetColorPickerHandler([](SColor*) { return false; });
    pText->Message(GMsg::kEditFontColor, nullptr);
    EXPECT_EQ(UndoLabels().size(), 1u) << "a cancelled picker changes nothing";
    GDialogResponder::SetColorPickerHandler(
        [&](SColor* pColor)
        {
            *pColor = blue;
            return true;
        });
    pText->Message(GMsg::kEditFontColor, nullptr);
    EXPECT_EQ(UndoLabels().back(), Key(L"IDSX_TEXT_ACTION_CHANGE_COLOR"));
    EXPECT_EQ(pText->m_edit.OSGetSelectionFontColor(), blue);

    pText->Deactivate(true);
    // Bold and blue on characters 0 to 2 split the text into two runs. The bold set earlier at
    // caret 5 was never typed with, so it leaves no third run.
    ASSERT_EQ(pText->m_styledText.m_StyleRuns.size(), 2u);
    EXPECT_TRUE(pText->m_styledText.m_StyleRuns[0].m_FontSpec.m_Styles.m_bBold);
    EXPECT_EQ(pText->m_styledText.m_StyleRuns[0].m_FontSpec.m_Color, blue);
    // The end of a run is exclusive: this one covers characters 0 and 1.
    EXPECT_EQ(pText->m_styledText.m_StyleRuns[0].m_nEnd, 2u);
    EXPECT_FALSE(pText->m_styledText.m_StyleRuns[1].m_FontSpec.m_Styles.m_bBold);
}

TEST_F(GUITextTest, InsertedCharacterIsTypedWithAStepAndDirtiesTheDocument)
{
    GUITextEdit* pText = Text();
    pText->Activate(cppstring());
    // An end of -1 means the end of the text, so this is the caret position 5 to 5, behind the
    // last letter.
    pText->m_edit.OSSetSelection(5, -1);
    // Cleared after the editor is open, so that a dirty document below can only come from the
    // inserted character.
    Document()->m_bDirty = false;
    cppstring sCharacter = L"\u00B0";
    pText->Message(GMsg::kEditInsertCharacter, &sCharacter);
    EXPECT_EQ(Editor(pText)->GetText(), L"Hello\u00B0");
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Key(L"IDSX_TEXT_ACTION_TYPING")}));
}

// The expected answer for one command in three states: no editor open, an editor with only a
// caret, and an editor with characters selected.
struct SEnableCase
{
    GMsg::EMessage m_eMessage;
    bool m_bIdle;
    bool m_bEditingNoSelection;
    bool m_bEditingSelection;
};

TEST_F(GUITextTest, CommandsAreEnabledByTheEditorsState)
{
    // The page answers no, so what the base leaves to the page is disabled.
    Page()->m_bEnabled = false;
    // Paste is false in all three columns because the clipboard is empty. Copy is available with
    // no editor open, yet not with a bare caret, since an open editor can copy only a selection.
    const SEnableCase kCases[] = {
        {GMsg::kEditCut, false, false, true},      {GMsg::kEditCopy, true, false, true},
        {GMsg::kEditPaste, false, false, false},   {GMsg::kEditDelete, false, false, true},
        {GMsg::kEditSelectAll, true, true, true},  {GMsg::kEditBold, false, true, true},
        {GMsg::kEditFontColor, false, true, true}, {GMsg::kEditInsertCharacter, false, true, true},
        {GMsg::kKeyboardEvent, false, true, true}, {GMsg::kStartLocalEditing, false, false, false},
    };
    GUITextEdit* pText = Text();
    for (const SEnableCase& c : kCases)
        EXPECT_EQ(pText->IsEnabledForMessage(c.m_eMessage), c.m_bIdle) << c.m_eMessage;
    pText->Activate(cppstring());
    // The caret is put at the end on purpose: there is nothing behind it to remove, which is why
    // delete is expected to be disabled in this state.
    pText->m_edit.OSSetSelection(5, 5);
    for (const SEnableCase& c : kCases)
        EXPECT_EQ(pText->IsEnabledForMessage(c.m_eMessage), c.m_bEditingNoSelection) << c.m_eMessage;
    pText->m_edit.OSSetSelection(1, 3);
    for (const SEnableCase& c : kCases)
        EXPECT_EQ(pText->IsEnabledForMessage(c.m_eMessage), c.m_bEditingSelection) << c.m_eMessage;
    // Delete is enabled with the caret at the start, or anywhere but the end.
    pText->m_edit.OSSetSelection(0, 0);
    EXPECT_TRUE(pText->IsEnabledForMessage(GMsg::kEditDelete));
    pText->m_edit.OSSetSelection(2, 2);
    EXPECT_TRUE(pText->IsEnabledForMessage(GMsg::kEditDelete));
    // The editor and its caret stay as they were, so only the clipboard can turn paste from
    // disabled to enabled.
    GTextUtils::OSTextDataToClipboard(L"x", true);
    EXPECT_TRUE(pText->IsEnabledForMessage(GMsg::kEditPaste));
}

TEST_F(GUITextTest, OtherObjectsEditingOrDeletionEndTheEditButNotItsOwnStart)
{
    GUITextEdit* pText = Text();
    pText->Activate(cppstring());
    // The message carries the id of the object that starts editing. A box that reacted to its own
    // id would close the edit it had just opened.
    uint64_t nOwn = pText->GetID();
    pText->Message(GMsg::kEndLocalEditing, &nOwn);
    EXPECT_TRUE(pText->IsEditActive());
    uint64_t nOther = nOwn + 1000;
    pText->Message(GMsg::kAboutToBeDeleted, &nOther);
    EXPECT_FALSE(pText->IsEditActive());

    // Starts a second edit, because the message above ended the first. Deselecting must then clear
    // both the selection and the edit.
    pText->SetSelected(true);
    pText->Activate(cppstring());
    pText->Message(GMsg::kDeselect, nullptr);
    EXPECT_FALSE(pText->m_bSelected || pText->IsEditActive());
}

TEST_F(GUITextTest, LargeTextEnlargesWhileDrawingAndEditingAndComesBack)
{
    GUITextEdit* pText = Text();
    pText->m_styledText.m_StyleRuns[0].m_FontSpec.m_nFontSize = 12;
    Prefs()->m_bLargeText = true;
    // Enlarges the sizes in the text itself and keeps the original in m_savedTexts. Each call
    // needs its ResetFontSizeAfterDrawing, or the object would keep the larger size.
    pText->SetFontSizeForDrawing();
    EXPECT_EQ(pText->m_styledText.m_StyleRuns[0].m_FontSpec.m_nFontSize, 15);
    pText->ResetFontSizeAfterDrawing();
    EXPECT_EQ(pText->m_styledText.m_StyleRuns[0].m_FontSpec.m_nFontSize, 12);
    EXPECT_TRUE(pText->m_savedTexts.empty());

    pText->Activate(cppstring());
    // The editor works on the enlarged text, while the size that belongs to the object is still
    // 12.
    EXPECT_EQ(Editor(pText)->GetStyledText().m_StyleRuns[0].m_FontSpec.m_nFontSize, 15);
    Editor(pText)->Type(L"!");
    pText->Deactivate(true);
    // Closing must take the enlargement back while keeping the typed character. Otherwise 15 would
    // be stored, and the next edit would enlarge it again.
    EXPECT_EQ(pText->m_styledText.m_StyleRuns[0].m_FontSpec.m_nFontSize, 12);
    EXPECT_TRUE(pText->m_savedTexts.empty());
    Prefs()->m_bLargeText = false;
}

namespace
{
// A text box whose measurer is a sum: a run of size s measures s hundredths of a page unit.
class MeasuredText : public GUITextEdit
{
public:
    using GUITextEdit::GUITextEdit;
    // Sizes 24 and 12 measure 0.36. The context and the rectangle are not used, so callers may
    // pass a null context and the box's width has no effect.
    double MeasureTextHeight(GStyledText* pText, GXDrawingContext*, const GRealRect&) override
    {
        std::vector<int32_t> vSizes;
        double fHeight = 0;
        for (const GStyleRun& run : pText->m_StyleRuns)
        {
            vSizes.push_back(run.m_FontSpec.m_nFontSize);
            fHeight += run.m_FontSpec.m_nFontSize / 100.0;
        }
        m_vMeasured.push_back(vSizes);
        return fHeight;
    }
    // One entry per measurement, with the sizes in run order. It shows the steps of the search and
    // not only its outcome.
    std::vector<std::vector<int32_t>> m_vMeasured;
};

// The box height is in page units, the same scale as the measured sum; the expected sizes stand in
// the order of the runs.
struct SFitCase
{
    const char* m_pName;
    double m_fBoxHeight;
    std::vector<int32_t> m_vSizes;
    std::vector<int32_t> m_vExpected;
};

class GUITextFitTest : public GUITextTest, public testing::WithParamInterface<SFitCase>
{
};
} // namespace

TEST_P(GUITextFitTest, FontsShrinkInProportionUntilTheTextFits)
{
    const SFitCase& c = GetParam();
    auto* pText = new MeasuredText(Page());
    Page()->InsertObject(pText, 0, false);
    GStyledText text;
    text.m_sText = L"abcdef";
    for (std::size_t i = 0; i < c.m_vSizes.size(); ++i)
    {
        GFontSpec font;
        font.m_nFontSize = c.m_vSizes[i];
        // Each run covers three characters, 0 to 3 and 3 to 6. With a single size the second half
        // of the text has no run, which does no harm as the measurer looks only at runs.
        text.m_StyleRuns.emplace_back(i * 3, i * 3 + 3, font);
    }
    // Changes the sizes in the text passed in, not in the object's own text.
    pText->MakeAllTextVisible(&text, nullptr, GRealRect(0, 0, 1, c.m_fBoxHeight));
    std::vector<int32_t> vFinal;
    for (const GStyleRun& run : text.m_StyleRuns)
        vFinal.push_back(run.m_FontSpec.m_nFontSize);
    EXPECT_EQ(vFinal, c.m_vExpected);
    // While the search runs, the larger run stays twice the smaller one until the smaller reaches 1.
    for (const std::vector<int32_t>& vSizes : pText->m_vMeasured)
    {
        // Only the cases starting from 24 and 12 have this ratio. Entries with the smaller run at
        // 1 are left out, because it cannot shrink further and 2 + 1 becomes 1 + 1.
        if (vSizes.size() == 2 && vSizes[1] > 1 && c.m_vSizes == std::vector<int32_t>{24, 12})
        {
            EXPECT_EQ(vSizes[0], 2 * vSizes[1]);
        }
    }
}

// In "proportional", 13 + 6 would also fit at 0.19 but would break the ratio, so 12 and 6 are
// expected. In "stepsDown", 1 + 1 measures 0.02, just the height of the box. In "onePoint" the
// text needs 0.01 and gets 0.001, and the size still never drops below 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUITextFitTest,
    testing::Values(SFitCase{"fitsAlready", 1.0, {24, 12}, {24, 12}},
                    // 12 + 6 fits a box of 0.20; 18 + 9 does not.
                    SFitCase{"proportional", 0.20, {24, 12}, {12, 6}},
                    // At the smallest step 2 + 1 still does not fit: both lose a point while they can.
                    SFitCase{"stepsDown", 0.02, {24, 12}, {1, 1}},
                    // All at one point and still too high: drawn as it is.
                    SFitCase{"cannotFit", 0.005, {24, 12}, {1, 1}}, SFitCase{"onePoint", 0.001, {1}, {1}}),
    [](const testing::TestParamInfo<SFitCase>& info) { return info.param.m_pName; });

// Uses the real measurer, so it depends on the font being installed. It expects no fixed size,
// only that the chosen one fits and the next larger one does not.
TEST_F(GUITextTest, LongTextIsShrunkToFitItsBoxWhenMeasuredWithDejaVu)
{
    GUITextEdit* pText = Text();
    GFontSpec font = pText->m_fontSpec;
    font.m_sFontName = L"DejaVu Sans";
    font.m_nFontSize = 24;
    pText->m_fontSpec = font;
    GStyledText text;
    // A single run keeps the check simple: adding one point to it gives the next larger candidate.
    text.SetSingleRun(L"The quick brown fox jumps over the lazy dog, again and again and again.", font);
    const GRealRect box(0, 0, 1.5, 0.5);
    // Supplies only a context to measure with; the test draws nothing into it.
    auto pTarget = GXDrawingTarget::MakeImage(200, 100);
    pText->MakeAllTextVisible(&text, pTarget->GetContext(), box);
    const int32_t nSize = text.m_StyleRuns[0].m_FontSpec.m_nFontSize;
    EXPECT_LT(nSize, 24);
    GXStTextPen pen(pTarget->GetContext(), &font);
    EXPECT_LE(pen.OSGetStyledTextInRectExtent(&text, box).y, box.Height());
    // One point larger would not fit: the search went as far as it could.
    text.m_StyleRuns[0].m_FontSpec.m_nFontSize = nSize + 1;
    EXPECT_GT(pen.OSGetStyledTextInRectExtent(&text, box).y, box.Height());
}

TEST_F(GUITextTest, DrawsItsTextOnlyWhileNotEditing)
{
    GUITextEdit* pText = Text();
    // Draws the box again on a new recording target at each call and counts the text primitives
    // that are exactly "Hello".
    auto countTexts = [&]
    {
        auto pTarget = GXDrawingTarget::MakeRecording(300, 100);
        pText->XDrawSelf(pTarget->GetContext());
        int n = 0;
        for (const SXRecordedPrimitive& p : pTarget->GetRecorder()->GetPrimitives())
            n += p.m_eKind == EXRecordedKind::kText && p.m_sText == L"Hello" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(countTexts(), 1);
    pText->Activate(cppstring());
    // While the edit is open the editor shows the text; drawing it here as well would put it on
    // the screen twice.
    EXPECT_EQ(countTexts(), 0);
}

TEST_F(GUITextTest, TextElementRoundTripsThroughAFile)
{
    GUITextEdit* pWritten = Text();
    // The brackets, the ampersand and the quotes have a meaning in the file format, so they must
    // come back as plain text.
    pWritten->SetText(L"Line <one> & \"two\"");
    pWritten->m_fontSpec.m_nJustification = 2;
    // Differs from the object's justification of 2, so that the values read back show which font
    // each of them came from.
    pWritten->m_styledText.m_StyleRuns[0].m_FontSpec.m_nJustification = 0;
    pWritten->m_styledText.m_StyleRuns[0].m_FontSpec.m_nFontSize = 20;
    pWritten->m_bMakeAllTextVisible = false;
    std::wostringstream text;
    pWritten->WriteToVODEStream(&text);
    // The object's font, the run's font with the object's justification, and the style run's own.
    EXPECT_EQ(GTextUtils::StringReplace(text.str(), L"<Font>", L"").size(),
              text.str().size() - 3 * std::wstring(L"<Font>").size());
    EXPECT_NE(text.str().find(L"<TextMakeAllTextVisible> 0 </TextMakeAllTextVisible>"), std::wstring::npos);

    auto* pRead = Create<GUITextEdit>(kStdObjectTypePageText);
    RoundTripThroughFile(*pWritten, *pRead, kTagPageText);
    // Has to follow the reading and precede the checks, as it completes the object once all its
    // elements are in.
    pRead->PostFileReadFix();
    EXPECT_EQ(pRead->m_styledText.m_sText, L"Line <one> & \"two\"");
    ASSERT_EQ(pRead->m_styledText.m_StyleRuns.size(), 1u);
    EXPECT_EQ(pRead->m_styledText.m_StyleRuns[0].m_FontSpec.m_nFontSize, 20);
    EXPECT_EQ(pRead->m_styledText.m_StyleRuns[0].m_FontSpec.m_nJustification, 0);
    // Both "Font" elements are read into the object's font: the second, the run's, wins.
    EXPECT_EQ(pRead->m_fontSpec.m_nFontSize, 20);
    EXPECT_EQ(pRead->m_fontSpec.m_nJustification, 2);
    // A new box starts with this flag on, so false can only have come from the file.
    EXPECT_FALSE(pRead->m_bMakeAllTextVisible);
}

TEST_F(GUITextTest, SavingWhileEditingWritesTheEditorsRunsOnce)
{
    GUITextEdit* pText = Text();
    pText->Activate(cppstring());
    pText->m_edit.OSSetSelection(0, 2);
    // Leaves the change in the open editor: italic on "He" makes two runs there, and no Deactivate
    // has stored them yet.
    pText->Message(GMsg::kEditItalic, nullptr);
    std::wostringstream first;
    pText->WriteToVODEStream(&first);
    std::wostringstream second;
    // The second save goes through the message. Equal output shows that both paths write the same
    // and that the first save did not add its runs to the object.
    pText->Message(GMsg::kWriteYourself, &second);
    EXPECT_EQ(first.str(), second.str());
    const std::wstring s = second.str();
    // The length difference again counts the tags: one for each of the two runs.
    EXPECT_EQ(s.size() - GTextUtils::StringReplace(s, L"<StyleRun>", L"").size(),
              2 * std::wstring(L"<StyleRun>").size());

    auto* pRead = Create<GUITextEdit>(kStdObjectTypePageText);
    RoundTripThroughFile(*pText, *pRead, kTagPageText);
    ASSERT_EQ(pRead->m_styledText.m_StyleRuns.size(), 2u);
    EXPECT_TRUE(pRead->m_styledText.m_StyleRuns[0].m_FontSpec.m_Styles.m_bItalic);
    EXPECT_EQ(pRead->m_styledText.m_StyleRuns[1].m_nEnd, 5u);
}

TEST_F(GUITextTest, DefaultTextReachesOnlyTextsTheProgramMade)
{
    GUITextEdit* pUser = Text();
    GUITextEdit* pMade = Text();
    pMade->m_bAutoCreated = true;
    cppstring sText = L"Made";
    // Both boxes get the same message; the box itself decides by m_bAutoCreated, so a text typed
    // by the user is not overwritten.
    pUser->Message(GMsg::kAutoCreatedDefaultText, &sText);
    pMade->Message(GMsg::kAutoCreatedDefaultText, &sText);
    EXPECT_EQ(pUser->m_styledText.m_sText, L"Hello");
    EXPECT_EQ(pMade->m_styledText.m_sText, L"Made");
    EXPECT_EQ(pMade->m_styledText.m_StyleRuns[0].m_FontSpec.m_nJustification, 1);
}

TEST_F(GUITextTest, FontNameOptionReachesOnlyRunsInTheObjectsFont)
{
    GUITextEdit* pText = Text();
    pText->m_fontSpec.m_sFontName = L"DejaVu Sans";
    GFontSpec objectFont = pText->m_fontSpec;
    GFontSpec otherFont = objectFont;
    otherFont.m_sFontName = L"DejaVu Serif";
    // Only the first run has the object's font name. The two runs meet at 2 and together cover all
    // five characters.
    pText->m_styledText.m_StyleRuns = {GStyleRun(0, 2, objectFont), GStyleRun(2, 5, otherFont)};
    SGUITextDlgOptions options = pText->GetSGUITextDlgOptions();
    options.m_sFontName = L"DejaVu Sans Mono";
    // Unlike the font name, the justification applies to the runs in other fonts too.
    options.m_nJustification = 1;
    pText->SetSGUITextDlgOptions(options);
    EXPECT_EQ(pText->m_styledText.m_StyleRuns[0].m_FontSpec.m_sFontName, L"DejaVu Sans Mono");
    EXPECT_EQ(pText->m_styledText.m_StyleRuns[1].m_FontSpec.m_sFontName, L"DejaVu Serif");
    EXPECT_EQ(pText->m_styledText.m_StyleRuns[1].m_FontSpec.m_nJustification, 1);
    EXPECT_EQ(pText->m_fontSpec.m_sFontName, L"DejaVu Sans Mono");

    // A name the machine does not know falls back to the default font.
    options.m_sFontName = L"No Such Font Anywhere";
    pText->SetSGUITextDlgOptions(options);
    EXPECT_EQ(pText->m_fontSpec.m_sFontName, GDrawing::OSDefaultFontName(false));

    options.m_bBackgroundKnown = true;
    options.m_bBackgroundTransparent = true;
    options.m_bMakeAllTextVisible = false;
    // Created before the options are set, so it can get them only through the copy below.
    GUITextEdit* pNext = Text();
    pText->SetSGUITextDlgOptions(options);
    pNext->CopyFromMostRecentlyCreated(pText);
    EXPECT_TRUE(pNext->IsBackgroundTransparent());
    EXPECT_FALSE(pNext->m_bMakeAllTextVisible);
}

TEST_F(GUITextTest, ScreenReaderTextAndTraceCarryTheText)
{
    GUITextEdit* pText = Text();
    // Cuts off the part the base class supplies, by its length, and leaves what the text box adds.
    EXPECT_EQ(pText->GetJAWSText().substr(pText->GUIObject::GetJAWSText().size()), L"Hello|");
    StTraceCapture trace;
    pText->Message(GMsg::kDebugTrace, nullptr);
    EXPECT_EQ(trace.Count(L"    TextEdit: \r"), 1u);
    trace.Clear();
    // The qualified call skips the override, so only the trace of the text class is captured.
    pText->GUIText::DebugTrace();
    EXPECT_EQ(trace.Count(L"    Text: Hello\r"), 1u);
    EXPECT_EQ(trace.Count(L"    VisibleFlag: 1\r"), 1u);
}

// ---- The editor itself

struct SSelectionCase
{
    long m_nStart;
    long m_nEnd;
    long m_nExpectedStart;
    long m_nExpectedEnd;
};

// An end of -1 means the end of the text, and positions beyond it are pulled back: 20 to 30 in ten
// characters becomes a caret at 10, and 3 to 99 becomes 3 to 10.
TEST_F(GUITextTest, SelectionIsClampedToTheText)
{
    GUITextEdit* pText = Text();
    pText->SetText(L"0123456789");
    pText->Activate(cppstring());
    const SSelectionCase kCases[] = {
        {0, -1, 0, 10}, {20, 30, 10, 10}, {2, 5, 2, 5}, {3, 99, 3, 10}, {0, 10, 0, 10}};
    for (const SSelectionCase& c : kCases)
    {
        pText->m_edit.OSSetSelection(c.m_nStart, c.m_nEnd);
        // No case expects -7, so a value the call fails to write is noticed.
        long nStart = -7;
        long nEnd = -7;
        pText->m_edit.OSGetSelection(&nStart, &nEnd);
        EXPECT_EQ(nStart, c.m_nExpectedStart) << c.m_nStart << "," << c.m_nEnd;
        EXPECT_EQ(nEnd, c.m_nExpectedEnd) << c.m_nStart << "," << c.m_nEnd;
    }
}

namespace
{
// One command sent to an editor with a given text and selection. Where m_bConsumed is false,
// m_eReported is kKeyNone: a key is either passed to the object or left to the editor.
struct SKeyCase
{
    const char* m_pName;
    const wchar_t* m_pText;
    long m_nStart;
    long m_nEnd;
    EEditorCommand m_eCommand;
    bool m_bConsumed;
    EKeyboardEvent m_eReported;
};

// A table cell stand-in: it records the keys its editor reports.
class KeyedObject : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    void OnXSpecialEdit(EKeyboardEvent eEvent) override { m_vKeys.push_back(eEvent); }
    std::vector<EKeyboardEvent> m_vKeys;
};

// Stands on the base fixture, as the edit control is attached to a bare object and no text box is
// involved.
class GXFieldEditorKeyTest : public PageObjectTest, public testing::WithParamInterface<SKeyCase>
{
};
} // namespace

TEST_P(GXFieldEditorKeyTest, MonitoredKeysAreReportedAndConsumed)
{
    const SKeyCase& c = GetParam();
    auto* pCell = new KeyedObject(Page());
    Page()->InsertObject(pCell, 0, false);
    pCell->OS_XInitializeOSUIObject(Page());
    GXEdit edit(kEditControlSingleLine);
    edit.OSCreate(pCell, 7, &pCell->m_fontSpec, true, c.m_pText, SColor(), false);
    edit.OSSetSelection(c.m_nStart, c.m_nEnd);
    // True tells the caller that the object has received the key and the editor must not act on it
    // as well.
    EXPECT_EQ(edit.GetEditor()->ReportCommand(c.m_eCommand), c.m_bConsumed);
    if (c.m_eReported == kKeyNone)
        EXPECT_TRUE(pCell->m_vKeys.empty());
    else
        EXPECT_EQ(pCell->m_vKeys, std::vector<EKeyboardEvent>{c.m_eReported});
    EXPECT_EQ(edit.OSGetText(), c.m_pText) << "no key inserts anything";
    edit.OSDestroy();
}

// An arrow key is reported only when the editor has no use for it. At 2 in "12" the caret cannot
// go further right, but at 1 it can. With 0 to 2 selected, left still has a selection to collapse,
// so a start of 0 is not enough to report it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXFieldEditorKeyTest,
    testing::Values(SKeyCase{"rightInside", L"12", 1, 1, EEditorCommand::kMoveRight, false, kKeyNone},
                    SKeyCase{"rightAtEnd", L"12", 2, 2, EEditorCommand::kMoveRight, true, kKeyRight},
                    SKeyCase{"leftOverSelection", L"12", 0, 2, EEditorCommand::kMoveLeft, false, kKeyNone},
                    SKeyCase{"leftAtStart", L"12", 0, 0, EEditorCommand::kMoveLeft, true, kKeyLeft},
                    SKeyCase{"up", L"12", 1, 1, EEditorCommand::kMoveUp, true, kKeyUp},
                    SKeyCase{"escape", L"12", 1, 1, EEditorCommand::kCancel, true, kKeyCancel},
                    SKeyCase{"return", L"12", 1, 1, EEditorCommand::kInsertNewline, true, kKeyReturn},
                    SKeyCase{"tab", L"12", 1, 1, EEditorCommand::kInsertTab, true, kKeyTab},
                    SKeyCase{"other", L"12", 1, 1, EEditorCommand::kOther, false, kKeyNone}),
    [](const testing::TestParamInfo<SKeyCase>& info) { return info.param.m_pName; });

// The bounds come to 60 by 18 in view units. The single-line kind is inset by 4 on both sides and
// 2 at the top, giving 52 by 16. The multi-line kind grows by 1 at each side and 2 above and
// below, giving 62 by 22. The floating kind keeps the rectangle.
TEST_F(GUITextTest, EditorFramesFollowTheirKindAndOnlyTextKindsDirtyTheDocument)
{
    TestPageObject* pCell = AddObject(GRealRect(1, 1, 2, 2));
    const std::tuple<EEditControlType, SXSystemRect, bool> kCases[] = {
        {kEditControlSingleLine, {4, 2, 52, 16}, false},
        {kEditControlMultiLine, {-1, -2, 62, 22}, true},
        {kEditControlFloating, {0, 0, 60, 18}, true},
    };
    for (const auto& [eType, expected, bDirties] : kCases)
    {
        GXEdit edit(eType);
        edit.OSCreate(pCell, 1, &pCell->m_fontSpec, false, L"", SColor(), true);
        edit.OSSetBounds(&Page()->m_DrawingContext, GRealRect(0, 0, 60.0 / 72, 18.0 / 72));
        const SXSystemRect frame = pCell->GetView()->m_EditFieldFrame;
        EXPECT_EQ(frame.x, expected.x) << eType;
        EXPECT_EQ(frame.y, expected.y) << eType;
        EXPECT_EQ(frame.width, expected.width) << eType;
        EXPECT_EQ(frame.height, expected.height) << eType;
        EXPECT_FALSE(edit.GetEditor()->m_bDrawsBackground);
        // Cleared after the editor is set up, so that the flag below reflects the typing alone.
        Document()->m_bDirty = false;
        edit.GetEditor()->Type(L"1");
        EXPECT_EQ(Document()->m_bDirty, bDirties) << eType;
        // The next kind uses the same object and view, so the editor must be detached and the
        // field frame emptied before the loop goes on.
        edit.OSDestroy();
        EXPECT_EQ(pCell->GetView()->m_EditFieldFrame.width, 0);
        EXPECT_EQ(pCell->GetView()->m_pEditor, nullptr);
    }
}
