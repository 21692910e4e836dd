/*
 * Builds event markers on a fixture graph and checks their text, drawing, deletion, file form and
 * options dialog. A marker is tied to its row by a metadata key: the element with row, text and
 * column goes into the data set first, the marker is given the returned key, and only then is it
 * attached to the graph. Label changes made through one marker's options land in the shared
 * element, while the two show flags belong to the marker. The drawing tests lay out first, then
 * clear the recorder and draw, so that only the marker's own primitives are counted.
 */
#include "GraphHelpers/GUIHelperDataEventMarker.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GMetadataElement.h"
#include "Data/GMetadataObject.h"
#include "GraphHelpers/GHelperOptionsDlgs.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"
#include "Platform/Controls/GHeadlessControlStore.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class GUIHelperDataEventMarkerTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_pY = ShowTrace({0, 1, 2, 3}, {10, 11, 12, 13});
        m_pY->SetUnits(L"m");
        m_pX->SetUnits(L"s");
    }
    // A marker for the row, made as the graph makes one: on the page, given the key, attached for its column.
    GUIHelperDataEventMarker* Marker(uint64_t nRow, const cppstring& sText, bool bMark = true)
    {
        // The element names the y column by ID, and bMark decides between a data mark and a data
        // tag. The key returned for it is the marker's only link to the row and the text.
        GMetadataElement element(nRow, sText, {GMetadataColumnInfo(m_pY->GetID())}, bMark);
        const uint64_t nKey = m_pSet->GetMetadata().AddMetadataElement(element);
        auto* pMarker = Create<GUIHelperDataEventMarker>(kStdObjectTypePageHelperDataEventMarker);
        pMarker->m_nMetadataElementKey = nKey;
        m_pGraph->AddHelperDataObjectWithOffset(pMarker, m_pY);
        return pMarker;
    }
    cppstring ValueLine(GColumn* pColumn, const cppstring& sValue)
    {
        // The space text follows the units as well as the value, so an expected line has a
        // trailing space that a comparison must include.
        const cppstring S = Text(L"IDSX_SPACE");
        return pColumn->GetNameForHelperDisplay() + L": " + sValue + S + pColumn->GetUnits() + S;
    }
    GColumn* m_pY = nullptr;
};

TEST_F(GUIHelperDataEventMarkerTest, AMarkerShowsItsTextAndThePointsValues)
{
    GUIHelperDataEventMarker* pMarker = Marker(3, L"Added salt");
    // Rows count from 0, so row 3 of these columns is the pair 3, 13. A marker stands at one
    // place, so both ends of its range are that x.
    EXPECT_EQ(pMarker->GetEventMarkerPoint(), (SRealPoint{3, 13}));
    EXPECT_EQ(pMarker->m_fRangeStart, 3);
    EXPECT_EQ(pMarker->m_fRangeEnd, 3);
    cppstring sY;
    cppstring sX;
    // The expected values come from the columns' own formatting, so the test holds whatever
    // precision the columns start with.
    m_pY->GenerateFormattedTextForValue(13, &sY);
    m_pX->GenerateFormattedTextForValue(3, &sX);
    struct SShowCase
    {
        bool m_bX;
        bool m_bY;
        cppstring m_sText;
        std::vector<cppstring> m_vLines;
    };
    // The cases run on one marker, and each sets both flags and the label, so nothing carries over
    // from the case before. The y line comes before the x line, and a marker without a label has
    // no label line at all instead of a blank one.
    for (const SShowCase& c : {SShowCase{true, true, L"Added salt", {L"Added salt", ValueLine(m_pY, sY), ValueLine(m_pX, sX)}},
                               SShowCase{true, false, L"Added salt", {L"Added salt", ValueLine(m_pX, sX)}},
                               SShowCase{false, true, L"", {ValueLine(m_pY, sY)}}})
    {
        SGUIHelperDataEventMarkerDlgOptions options = pMarker->GetSGUIHelperDataEventMarkerDlgOptions();
        options.m_bDisplayX = c.m_bX;
        options.m_bDisplayY = c.m_bY;
        options.m_sLabel = c.m_sText;
        pMarker->SetSGUIHelperDataEventMarkerDlgOptions(options);
        EXPECT_EQ(pMarker->GetDisplayStrings(), c.m_vLines);
    }
    // The text lives in the data set: another marker of the same key on a second trace shows it.
    SGUIHelperDataEventMarkerDlgOptions options = pMarker->GetSGUIHelperDataEventMarkerDlgOptions();
    options.m_sLabel = L"Stirred";
    pMarker->SetSGUIHelperDataEventMarkerDlgOptions(options);
    GColumn* pZ = ShowTrace({0, 1, 2, 3}, {20, 21, 22, 23});
    auto* pTwin = Create<GUIHelperDataEventMarker>(kStdObjectTypePageHelperDataEventMarker);
    pTwin->m_nMetadataElementKey = pMarker->m_nMetadataElementKey;
    m_pGraph->AddHelperDataObjectWithOffset(pTwin, pZ);
    EXPECT_EQ(pTwin->GetEventMarkerText(), L"Stirred");
}

TEST_F(GUIHelperDataEventMarkerTest, AMarkerNeverWaitsDrawsNoBracketsAndClosesWithTheDataWorld)
{
    GUIHelperDataEventMarker* pMarker = Marker(1, L"Start");
    // The lines are copied before the trace ID is cleared. Getting the same lines afterwards shows
    // that a marker without a trace keeps its text and does not replace it with a waiting message.
    const std::vector<cppstring> vLines = pMarker->m_vDisplayStrings;
    pMarker->m_nTraceColumnID = 0;
    EXPECT_EQ(pMarker->GetDisplayStrings(), vLines);
    EXPECT_FALSE(pMarker->DrawBrackets(true));
    EXPECT_TRUE(pMarker->RecordUndoWithDataWorld());
    EXPECT_TRUE(pMarker->HasMetaData());
}

TEST_F(GUIHelperDataEventMarkerTest, TheMarkersPointIsDrawnEnlargedAndJoinedToTheBox)
{
    m_pY->m_ePPStyle = EPointProtectorStyle(2);
    GUIHelperDataEventMarker* pMarker = Marker(2, L"Mid");
    m_pGraph->ResizeElementAreas(Context());
    // Layout comes first and the recorder is cleared after it, so what is counted below was drawn
    // by the marker alone.
    m_pTarget->GetRecorder()->Clear();
    pMarker->XDrawSubordinateData(Context());
    const std::vector<SXRecordedPrimitive> vDrawn = m_pTarget->GetRecorder()->GetPrimitives();
    // The join to the box is recognised by the marker's font colour, the enlarged point by the
    // trace's colour. Text is left out of the second count, since a label in the trace's colour
    // would otherwise pass for a mark.
    EXPECT_EQ(Lines(vDrawn, pMarker->m_fontSpec.m_Color).size() >= 1, true);
    std::size_t nMarks = 0;
    for (const SXRecordedPrimitive& p : vDrawn)
        nMarks += p.m_LineColor == m_pY->m_Color && p.m_eKind != EXRecordedKind::kText ? 1 : 0;
    EXPECT_GE(nMarks, 2u);
    // Out of view: nothing.
    SetRanges(5, 10, 0, 10);
    // The point lies at x 2, y 12, outside both new ranges. Clearing again is needed because the
    // first drawing would still be in the recorder.
    m_pTarget->GetRecorder()->Clear();
    pMarker->XDrawSubordinateData(Context());
    EXPECT_TRUE(m_pTarget->GetRecorder()->GetPrimitives().empty());
}

TEST_F(GUIHelperDataEventMarkerTest, ADataMarkHasTheCornerTriangleAndADataTagNot)
{
    for (bool bMark : {true, false})
    {
        // Each pass takes its own row, so the second marker gets an element of its own. The first
        // marker stays on the graph, but clearing the recorder before the background is drawn
        // keeps it out of the count.
        GUIHelperDataEventMarker* pMarker = Marker(bMark ? 1 : 2, L"x", bMark);
        m_pGraph->ResizeElementAreas(Context());
        pMarker->ResizeElementAreas(Context());
        m_pTarget->GetRecorder()->Clear();
        pMarker->XDrawBackground(Context());
        EXPECT_EQ(Count(m_pTarget->GetRecorder()->GetPrimitives(), EXRecordedKind::kPolygon), bMark ? 1u : 0u);
    }
}

TEST_F(GUIHelperDataEventMarkerTest, AMarkerWhoseRowGoesDeletesItself)
{
    GUIHelperDataEventMarker* pMarker = Marker(3, L"Late");
    // The ID is kept because the pointer may no longer be used once the marker is gone; looking up
    // the ID is how the end of the test tells.
    const uint64_t nID = pMarker->GetID();
    EXPECT_TRUE(pMarker->DoesDependentColumnDataStillExist());
    // Rows still there: it stays.
    pMarker->Message(GMsg::kColumnCellsChanged, m_pY);
    EXPECT_FALSE(pMarker->IsTagged());
    // The column's own notice reaches it through its graph; sent here when it did not.
    m_pY->DeleteCells(3, 3);
    if (GStdObject::GetStdObjectPtr(nID) != nullptr)
        pMarker->Message(GMsg::kColumnCellsChanged, m_pY);
    // A deletion may still be waiting in the message queue, so the queue is emptied before the ID
    // is looked up.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nID), nullptr);
}

TEST_F(GUIHelperDataEventMarkerTest, TheFileElementCarriesTheKeyAndTheFlagsNotTheText)
{
    GUIHelperDataEventMarker* pWritten = Marker(2, L"Secret text");
    SGUIHelperDataEventMarkerDlgOptions options = pWritten->GetSGUIHelperDataEventMarkerDlgOptions();
    // With x off and y left on, the two flags differ, so a reader that mixed them up would fail
    // the checks below.
    options.m_bDisplayX = false;
    pWritten->SetSGUIHelperDataEventMarkerDlgOptions(options);
    std::wostringstream out;
    pWritten->WriteToVODEStream(&out);
    // The text belongs to the data set's element. Writing it here too would give the file two
    // copies that could disagree.
    EXPECT_EQ(out.str().find(L"Secret text"), cppstring::npos);
    auto* pRead = Create<GUIHelperDataEventMarker>(kStdObjectTypePageHelperDataEventMarker);
    RoundTripThroughFile(*pWritten, *pRead, kTagPageHelperDataEventMarker);
    EXPECT_EQ(pRead->m_nMetadataElementKey, pWritten->m_nMetadataElementKey);
    EXPECT_FALSE(pRead->m_bShowXValue);
    EXPECT_TRUE(pRead->m_bShowYValue);
    EXPECT_EQ(pRead->m_nTraceColumnID, m_pY->GetID());
}

TEST_F(GUIHelperDataEventMarkerTest, TheOptionsDialogReadsItsTriStatesAndText)
{
    GHeadlessControlStore store;
    // The dialog finds its controls by these names, so they have to be in the store before
    // Initialize is called.
    for (const char* p : {"_showObject", "_displayXValue", "_displayYValue"})
        store.Add(p, EControlKind::kCheckBox);
    store.Add("_editText", EControlKind::kTextField);
    SGUIHelperDataEventMarkerDlgOptions record = GUIHelperDataEventMarker::GetDefaultSGUIHelperDataEventMarkerDlgOptions();
    // A value that is not known is the third state of a check box. The box is not touched in this
    // test, so OnOK must leave it unknown instead of settling on checked or unchecked.
    record.m_bDisplayXKnown = false;
    record.m_sLabel = L"Begin";
    GHelperEventMarkerOptionsDlg dialog;
    dialog.Initialize(&store, &record);
    EXPECT_EQ(store.Control("_editText")->StringValue(), L"Begin");
    store.Control("_editText")->SetStringValue(L"End");
    store.Control("_displayYValue")->SetState(0);
    // OnOK writes into the record whose address was given to Initialize, so the record has to live
    // at least until then.
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(record.m_sLabel, L"End");
    EXPECT_FALSE(record.m_bDisplayY);
    EXPECT_TRUE(record.m_bDisplayYKnown);
    EXPECT_FALSE(record.m_bDisplayXKnown);
}
} // namespace
