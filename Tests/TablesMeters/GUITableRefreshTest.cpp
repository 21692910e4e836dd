/*
 * Checks when a change of column data redraws the table, with a virtual clock in place of real
 * waiting. While collecting by time, changes that touch no shown cell redraw at most once in 500
 * ms; in the other modes, when idle, or when a shown cell is touched, the redraw comes at once.
 * Each case clears the table's refresh stamp, sets the brain's state, and then alternates between
 * advancing the clock and sending the change.
 */
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "GUITableTestSupport.h"
#include "Support/StVirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class GUITableRefreshTest : public TableFixture
{
protected:
    // Undoes the collecting flag and the collect mode set on the brain, so that neither carries
    // over as if a collection were still running.
    void TearDown() override
    {
        if (ZIDIBrain* pBrain = DevUZABrain(false); pBrain != nullptr)
        {
            pBrain->m_bCollecting = false;
            if (GCollectionRecord* pRecord = pBrain->GetCollectionRecord(false); pRecord != nullptr)
                pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
        }
        TableFixture::TearDown();
    }
    // Whether the change redrew the table.
    bool Redraws(const SColumnDataChange& change)
    {
        // Cleared first, so that a true afterwards comes from this change alone.
        m_pTable->m_bStateChanged = false;
        m_pTable->OSDataObjectChangedDataRefresh(change);
        return m_pTable->m_bStateChanged;
    }
};

struct SStep
{
    // The clock moves by this much before the change is sent.
    int64_t m_nAdvanceMs;
    bool m_bRedraws;
};
} // namespace

TEST_F(GUITableRefreshTest, ChangesOutOfViewRedrawAtMostTwiceASecondWhileCollectingByTimeAndOthersAtOnce)
{
    StVirtualClock clock;
    ZIDIBrain* pBrain = DevUZABrain(true);
    ASSERT_NE(pBrain, nullptr);
    // The loop below uses the record without a null check, so one has to exist.
    if (pBrain->GetCollectionRecord(false) == nullptr)
        pBrain->CreateDefaultCollectionRecord();
    const uint64_t nShown = m_pTable->GetNumDisplayedRows();
    ASSERT_GT(nShown, 1u) << "the layout shows rows";
    // The column joins the run but not the table, so no change to it can touch a shown cell.
    GColumn* pOff = AddColumn(m_pRun, L"D", {7});

    const SColumnDataChange inView{m_pA->GetID(), 1, 1, true};
    // With the table at its top, the rows shown are 0 to nShown - 1, which puts both ends of this
    // range below the window. The spanning range starts at row 0 and so still covers shown rows.
    const SColumnDataChange below{m_pA->GetID(), nShown + 5, nShown + 6, true};
    const SColumnDataChange spanning{m_pB->GetID(), 0, nShown + 50, true};
    const SColumnDataChange wholeColumn{m_pC->GetID(), 0, 0, false};
    const SColumnDataChange notInTable{pOff->GetID(), 0, 0, true};
    // Counted from the first change, the times are 0, 200, 400, 500, 999 and 1000 ms. The redraws
    // fall at 0, 500 and 1000; the 999 shows that the interval runs from the last redraw and is
    // not cut short by a millisecond.
    const std::vector<SStep> throttled = {{0, true},   {200, false}, {200, false},
                                          {100, true}, {499, false}, {1, true}};
    const std::vector<SStep> atOnce = {{0, true}, {10, true}, {10, true}};
    const struct
    {
        const char* m_pName;
        bool m_bCollecting;
        EUserCollectMode m_eMode;
        SColumnDataChange m_Change;
        const std::vector<SStep>& m_vSteps;
    } cases[] = {
        {"idle, rows below", false, kUserCollectModeTimeBased, below, atOnce},
        {"time based, a shown cell", true, kUserCollectModeTimeBased, inView, atOnce},
        {"time based, rows across the window", true, kUserCollectModeTimeBased, spanning, atOnce},
        {"time based, a whole shown column", true, kUserCollectModeTimeBased, wholeColumn, atOnce},
        {"time based, rows below", true, kUserCollectModeTimeBased, below, throttled},
        {"time based, a column the table lacks", true, kUserCollectModeTimeBased, notInTable, throttled},
        {"events with entry, rows below", true, kUserCollectModeEventsWithEntry, below, atOnce},
        {"selected events, rows below", true, kUserCollectModeSelectedEvents, below, atOnce},
    };
    for (const auto& c : cases)
    {
        // With -1 there is no earlier refresh to wait for. Without the reset the second throttled
        // case would start 0 ms after the last redraw of the first and fail its first step.
        m_pTable->m_nLastThrottledRefreshUs = -1;
        pBrain->m_bCollecting = c.m_bCollecting;
        pBrain->GetCollectionRecord(false)->m_eUserCollectMode = c.m_eMode;
        for (size_t i = 0; i < c.m_vSteps.size(); ++i)
        {
            clock.AdvanceBy(c.m_vSteps[i].m_nAdvanceMs);
            EXPECT_EQ(Redraws(c.m_Change), c.m_vSteps[i].m_bRedraws) << c.m_pName << ", step " << i;
        }
    }

    // Scrolled down, the rows above the window are out of view too.
    pBrain->m_bCollecting = true;
    pBrain->GetCollectionRecord(false)->m_eUserCollectMode = kUserCollectModeTimeBased;
    m_pTable->m_nLastThrottledRefreshUs = -1;
    // Rows 0 and 1 now lie above the window. The clock stands still for the three changes: the
    // first uses up the interval, the second is held back, and the third redraws regardless
    // because row 2 is shown.
    m_pTable->m_nStartIndex = 2;
    EXPECT_TRUE(Redraws(SColumnDataChange{m_pA->GetID(), 0, 1, true}));
    EXPECT_FALSE(Redraws(SColumnDataChange{m_pA->GetID(), 0, 1, true}));
    EXPECT_TRUE(Redraws(SColumnDataChange{m_pA->GetID(), 2, 2, true})) << "the first row shown";
    m_pTable->m_nStartIndex = 0;
}
