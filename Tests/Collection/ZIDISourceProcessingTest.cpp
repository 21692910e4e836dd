// One tick's move of a handler's points into the latest data set's columns, with points put into the
// shared data by hand as a worker would.
#include "Collection/CollectionTestSupport.h"
#include "Support/StColumnRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
// Checks how one processing pass turns delivered points into rows of the time column and cells of
// the sensor columns. PlainSource makes a source with one sensor and readies the shared data,
// Deliver fills that data as a worker would, and RUDProcessCollectedData moves it; Cells and the
// column recorders then show what was stored and announced. The sources share one time column, so
// a pass by one can insert rows into the columns of another. Sources have to be made before points
// are delivered, because connecting a new one replaces the handlers of those already there.
class ZIDISourceProcessingTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        m_pTime->m_bSensorInputColumn = true;
        Manager()->m_bCollecting = true;
        // Points at or after this time end the run. Most tests keep their times below 1.0 so that
        // the rule does not come into play.
        Manager()->m_fCollectionEndTime = 1.0;
    }

    void TearDown() override
    {
        Manager()->m_bCollecting = false;
        CollectionTest::TearDown();
    }

    // A source with the base handler and one sensor, its shared data made as for a run.
    std::pair<ZIDISimulatedSource*, ZIDISensor*> PlainSource()
    {
        ZIDISimulatedSource* pSource = AddSource(0.01, 0, true);
        ZIDISensor* pSensor = AddSensor(pSource, 1);
        ColumnOf(pSensor)->m_nDataSourceID = pSource->GetID();
        // Connecting gave every source a fresh handler, so each makes its shared data again.
        for (ZIDISimulatedSource* pKnown : m_vSources)
        {
            ZIDICollectHandler* pHandler = pKnown->RUDGetFirstCollectHandlerPtr();
            pHandler->MakeSharedData();
            // A source completed by an earlier pass would otherwise still count as complete.
            pHandler->SetCollectionComplete(false);
        }
        return {pSource, pSensor};
    }

    // Times and values as the worker leaves them for the next tick.
    static void Deliver(ZIDISource* pSource, std::vector<double> vTimes, std::vector<double> vValues)
    {
        StLockSharedData lock(pSource->RUDGetFirstCollectHandlerPtr(), 1000);
        // Entry 0 holds the times and entry 1 the values of the single sensor; values at the same
        // index belong together.
        std::vector<SSharedData>& vShared = pSource->RUDGetFirstCollectHandlerPtr()->SharedData();
        // A failed ASSERT leaves just this function, not the test that called it, so the test goes
        // on without its points.
        ASSERT_EQ(vShared.size(), 2u);
        // Replaces what was there and does not append. Points delivered earlier are lost unless a
        // pass has moved them first.
        vShared[0].m_vValues = std::move(vTimes);
        vShared[1].m_vValues = std::move(vValues);
    }

    static std::vector<double> Cells(const GColumn* pColumn)
    {
        std::vector<double> v;
        // Takes the number in each cell whether or not it counts as a value, so blank cells come
        // out as NaN. Vectors with NaN in them never compare equal with ==.
        for (const GCell& cell : pColumn->GetCellVector())
            v.push_back(cell.m_fValue);
        return v;
    }
};

TEST_F(ZIDISourceProcessingTest, TheEndTimeRuleStoresAPointJustBeforeItAtItAndDropsOneAfterIt)
{
    struct SCase
    {
        double fLast;
        std::vector<double> vTimes;
    };
    // The end time is 1.0. A point 0.5e-7 before it is stored as exactly 1.0, which the plain
    // comparison of the times checks. A point 2e-7 after it is dropped. Both finish the
    // collection, while 0.95 is stored as it is and leaves the source running.
    const SCase vCases[] = {{1.0 - 0.5e-7, {0.9, 1.0}}, {1.0 + 2e-7, {0.9}}, {0.95, {0.9, 0.95}}};
    for (const SCase& c : vCases)
    {
        // The time column outlives each case, so rows left from the case before would be taken for
        // rows of this one.
        m_pTime->DeleteAllCells(true);
        auto [pSource, pSensor] = PlainSource();
        Deliver(pSource, {0.9, c.fLast}, {1, 2});
        pSource->RUDProcessCollectedData();
        EXPECT_EQ(Cells(m_pTime), c.vTimes) << c.fLast;
        EXPECT_EQ(ColumnOf(pSensor)->GetNumCells(), c.vTimes.size());
        EXPECT_EQ(pSource->IsCollectionComplete(), c.fLast > 0.99) << c.fLast;
        // PlainSource goes through this list to remake the shared data; emptying it keeps the next
        // case from touching the sources of this one.
        m_vSources.clear();
    }
}

TEST_F(ZIDISourceProcessingTest, TimesOutOfOrderOrWithinTheThresholdOfTheOneBeforeFindTheirRows)
{
    struct SCase
    {
        std::vector<double> vDelivered;
        std::vector<double> vTimes;
    };
    // A time smaller than the one before goes to its sorted place: 0.1 after 0.2 becomes row 1. A
    // time that is the same as the one before, or at most 1e-7 after it, adds no row, and the
    // earlier time is the one kept.
    const SCase vCases[] = {
        {{0.0, 0.2, 0.1}, {0.0, 0.1, 0.2}},
        {{0.0, 0.1, 0.1 + 0.5e-7}, {0.0, 0.1}},
        {{0.0, 0.1, 0.1}, {0.0, 0.1}},
        {{0.3, 0.2}, {0.2, 0.3}},
        // Times at the threshold after the one before: their difference from the bound is zero, then a
        // negative zero.
        {{0.0, 1e-7}, {0.0}},
        {{-1e-7, -0.0}, {-1e-7}},
    };
    for (const SCase& c : vCases)
    {
        m_pTime->DeleteAllCells(true);
        auto [pSource, pSensor] = PlainSource();
        // The values are all 1.0 because this test compares just the time column.
        Deliver(pSource, c.vDelivered, std::vector<double>(c.vDelivered.size(), 1.0));
        pSource->RUDProcessCollectedData();
        EXPECT_EQ(Cells(m_pTime), c.vTimes) << c.vDelivered.size() << " " << c.vDelivered.back();
        m_vSources.clear();
    }
}

TEST_F(ZIDISourceProcessingTest, SourcesShareTimeRowsAndAnInsertedRowBlanksTheOtherSourcesColumn)
{
    // Both sources are made before either gets points, since making the second remakes the shared
    // data of the first.
    auto [pFirst, pFirstSensor] = PlainSource();
    auto [pSecond, pSecondSensor] = PlainSource();
    Deliver(pFirst, {0.0, 0.2}, {10, 12});
    pFirst->RUDProcessCollectedData();
    // 0.2 within the tolerance is the existing row; 0.1 goes between the first source's rows.
    Deliver(pSecond, {0.1, 0.2 + 0.5e-7}, {21, 22});
    // The pass inserts 0.1 as row 1 and moves 0.2 to row 2. The first source's 12 has to move
    // along with it, leaving a blank at row 1, while 22 goes into the row of 0.2 without changing
    // that time.
    pSecond->RUDProcessCollectedData();
    EXPECT_EQ(Cells(m_pTime), (std::vector<double>{0.0, 0.1, 0.2}));
    const std::vector<double> vFirst = Cells(ColumnOf(pFirstSensor));
    ASSERT_EQ(vFirst.size(), 3u);
    EXPECT_EQ(vFirst[0], 10);
    EXPECT_TRUE(std::isnan(vFirst[1])) << "blanked where the other source's time went in";
    EXPECT_EQ(vFirst[2], 12);
    const std::vector<double> vSecond = Cells(ColumnOf(pSecondSensor));
    ASSERT_EQ(vSecond.size(), 3u);
    // The second source had no point at 0.0, so its column starts with a blank that keeps its
    // values level with their times.
    EXPECT_TRUE(std::isnan(vSecond[0]));
    EXPECT_EQ(vSecond[1], 21);
    EXPECT_EQ(vSecond[2], 22);
}

TEST_F(ZIDISourceProcessingTest, ASecondSourceFillsTheRowsOfItsTimesAndAddsTheRestWithOneNoticeAPass)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct SCase
    {
        std::vector<double> vFirstTimes;
        std::vector<double> vSecondTimes;
        std::vector<double> vTimes;
        std::vector<double> vFirst;
        std::vector<double> vSecond;
        std::pair<uint64_t, uint64_t> secondRows;
        // The first source's column is announced only when one of its rows was blanked.
        std::vector<std::pair<uint64_t, uint64_t>> vFirstRows;
    };
    // A column is not lengthened for rows added after its last value: in the first case the first
    // source keeps two cells beside three times. In the second case its 11 moves from row 1 to row
    // 2, and the blank at row 1 is what gets announced.
    const SCase vCases[] = {
        // The second source's times are the first's, then one more.
        {{0.0, 0.1}, {0.0, 0.1 + 0.5e-7, 0.2}, {0.0, 0.1, 0.2}, {10, 11}, {20, 21, 22}, {0, 2}, {}},
        // One of its times falls between the first's rows, which are blanked there.
        {{0.0, 0.2}, {0.0, 0.1}, {0.0, 0.1, 0.2}, {10, kNaN, 11}, {20, 21}, {0, 1}, {{1, 1}}},
        // Its first time comes after all of them.
        {{0.0}, {0.5, 0.6}, {0.0, 0.5, 0.6}, {10}, {kNaN, 20, 21}, {1, 2}, {}},
    };
    auto same = [](const std::vector<double>& a, const std::vector<double>& b)
    {
        // NaN is not equal to itself, so blanks are matched separately; without this, the cases
        // with blank rows would fail even when right.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
    };
    for (const SCase& c : vCases)
    {
        m_pTime->DeleteAllCells(true);
        auto [pFirst, pFirstSensor] = PlainSource();
        auto [pSecond, pSecondSensor] = PlainSource();
        // Values count up from 10 for the first source and from 20 for the second, so a cell that
        // ends up in the wrong column or row shows at once.
        const auto values = [](std::size_t n, double fFirst)
        {
            std::vector<double> v(n);
            for (std::size_t i = 0; i < n; ++i)
                v[i] = fFirst + static_cast<double>(i);
            return v;
        };
        Deliver(pFirst, c.vFirstTimes, values(c.vFirstTimes.size(), 10));
        pFirst->RUDProcessCollectedData();
        // The recorders are made after the first source's pass, so they hold just the notices of
        // the second one.
        StColumnRecorder timeNotices(m_pTime);
        StColumnRecorder secondNotices(ColumnOf(pSecondSensor));
        StColumnRecorder firstNotices(ColumnOf(pFirstSensor));
        Deliver(pSecond, c.vSecondTimes, values(c.vSecondTimes.size(), 20));
        pSecond->RUDProcessCollectedData();
        EXPECT_EQ(Cells(m_pTime), c.vTimes);
        EXPECT_TRUE(same(Cells(ColumnOf(pFirstSensor)), c.vFirst)) << c.vSecondTimes.size();
        EXPECT_TRUE(same(Cells(ColumnOf(pSecondSensor)), c.vSecond)) << c.vSecondTimes.size();
        for (const StColumnRecorder* pNotices : {&timeNotices, &secondNotices})
        {
            ASSERT_EQ(pNotices->m_vNotices.size(), 1u) << "one notice a pass";
            // Time and sensor column announce the same span: the rows the pass touched, including
            // rows that were already there. In the first case rows 0 and 1 existed and row 2 is
            // new, giving 0 to 2. In the third case the blank at row 0 is left out, giving 1 to 2.
            EXPECT_EQ(pNotices->m_vNotices[0].m_nFirstRow, c.secondRows.first);
            EXPECT_EQ(pNotices->m_vNotices[0].m_nLastRow, c.secondRows.second);
        }
        EXPECT_EQ(ColumnOf(pSecondSensor)->m_fLiveValue, c.vSecond.back());
        std::vector<std::pair<uint64_t, uint64_t>> vFirstRows;
        for (const SColumnDataChange& notice : firstNotices.m_vNotices)
            vFirstRows.emplace_back(notice.m_nFirstRow, notice.m_nLastRow);
        EXPECT_EQ(vFirstRows, c.vFirstRows) << c.vSecondTimes.size();
        m_vSources.clear();
        Manager()->ClearSensors();
    }
}

TEST_F(ZIDISourceProcessingTest, APassRunFromAReceiverOfTheNoticesKeepsEachPassToItsOwnNotices)
{
    // Hears the time column and, at its next notice, moves the points of the source it was given in.
    struct StDrainOnNotice : StColumnRecorder
    {
        using StColumnRecorder::StColumnRecorder;
        int64_t Message(GMsg::EMessage eMessage, void* pData) override
        {
            StColumnRecorder::Message(eMessage, pData);
            // The pointer is set to null before the pass starts, because that pass sends a time
            // notice of its own to this same receiver. Were it still set, the receiver would start
            // the pass again from within itself.
            if (eMessage == GMsg::kColumnRangeChanged)
                if (ZIDISource* pSource = std::exchange(m_pToDrain, nullptr))
                    pSource->RUDProcessCollectedData();
            return 0;
        }
        ZIDISource* m_pToDrain = nullptr;
    };
    auto [pFirst, pFirstSensor] = PlainSource();
    auto [pSecond, pSecondSensor] = PlainSource();
    StColumnRecorder firstNotices(ColumnOf(pFirstSensor));
    StColumnRecorder secondNotices(ColumnOf(pSecondSensor));
    StDrainOnNotice timeNotices(m_pTime);
    // Ticks before this one left their room for it; each tick's notices cover its own rows only.
    for (int nTick = 0; nTick < 2; ++nTick)
    {
        Deliver(pFirst, {0.0}, {1});
        pFirst->RUDProcessCollectedData();
    }
    timeNotices.m_vNotices.clear();
    firstNotices.m_vNotices.clear();
    timeNotices.m_pToDrain = pSecond;
    Deliver(pFirst, {0.1, 0.2}, {10, 11});
    Deliver(pSecond, {0.1, 0.2, 0.3}, {20, 21, 22});
    // The first pass adds rows 1 and 2 and announces them on the time column. Inside that notice
    // the second pass fills the same rows, adds 0.3 as row 3 and announces 1 to 3. The first pass
    // then goes on to its sensor notice, which must still say 1 to 2 although the time column has
    // grown.
    pFirst->RUDProcessCollectedData();
    EXPECT_EQ(Cells(m_pTime), (std::vector<double>{0.0, 0.1, 0.2, 0.3}));
    const auto rows = [](const StColumnRecorder& recorder)
    {
        std::vector<std::pair<uint64_t, uint64_t>> v;
        for (const SColumnDataChange& change : recorder.m_vNotices)
            v.emplace_back(change.m_nFirstRow, change.m_nLastRow);
        return v;
    };
    using Rows = std::vector<std::pair<uint64_t, uint64_t>>;
    // The first pass's time notice, during which the second pass gives its own; then the first pass's
    // sensor notice.
    EXPECT_EQ(rows(timeNotices), (Rows{{1, 2}, {1, 3}}));
    EXPECT_EQ(rows(firstNotices), (Rows{{1, 2}}));
    EXPECT_EQ(rows(secondNotices), (Rows{{1, 3}}));
}

TEST_F(ZIDISourceProcessingTest, DigitalEventsStopAtTheNumberAsked)
{
    Record()->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    Record()->m_bEndDigitalAfterNum = true;
    Record()->m_nNumDigitalEvents = 10;
    auto [pSource, pSensor] = PlainSource();
    std::vector<double> vTimes;
    std::vector<double> vCounts;
    // Eleven events at 0, 0.5 and so on up to 5.0, counted 1 to 11. The tenth lies at 4.5, far
    // past the end time of 1.0 from SetUp, so storing it also shows that in this mode the number
    // of events ends the run and not the time.
    for (int i = 0; i < 11; ++i)
    {
        vTimes.push_back(0.5 * i);
        vCounts.push_back(i + 1);
    }
    Deliver(pSource, vTimes, vCounts);
    pSource->RUDProcessCollectedData();
    EXPECT_EQ(ColumnOf(pSensor)->GetNumCells(), 10u) << "the tenth event is stored, the eleventh is not";
    EXPECT_EQ(m_pTime->GetNumCells(), 10u);
    EXPECT_TRUE(pSource->IsCollectionComplete());
}

TEST_F(ZIDISourceProcessingTest, WhileWaitingForTheTriggerTheColumnsShowTheLatestReadings)
{
    // After connecting: a trigger without a trigger sensor does not outlive a change of sensors.
    auto [pSource, pSensor] = PlainSource();
    Record()->m_bTriggerEnabled = true;
    const double vReadings[] = {3.25, std::numeric_limits<double>::quiet_NaN()};
    for (double fReading : vReadings)
    {
        {
            StLockSharedData lock(pSource->RUDGetFirstCollectHandlerPtr(), 1000);
            // Sets the latest reading alone and delivers no times or values, so the live value
            // cannot come from a stored point.
            pSource->RUDGetFirstCollectHandlerPtr()->SharedData()[1].m_fLastRawValue = fReading;
        }
        pSource->RUDProcessCollectedData();
        // A reading of NaN must replace the 3.25 shown before; keeping the old number would
        // present a lost reading as a current one.
        const double fLive = ColumnOf(pSensor)->m_fLiveValue;
        if (std::isnan(fReading))
            EXPECT_TRUE(std::isnan(fLive));
        else
            EXPECT_EQ(fLive, fReading);
        EXPECT_EQ(ColumnOf(pSensor)->GetNumCells(), 0u);
    }
}

TEST_F(ZIDISourceProcessingTest, TheFirstPointsOfARepeatReplaceTheLastRepeat)
{
    auto [pSource, pSensor] = PlainSource();
    Deliver(pSource, {0.0, 0.1, 0.2}, {1, 2, 3});
    pSource->RUDProcessCollectedData();
    // The flag makes the next pass with points clear the old rows before it stores its own, so
    // three rows become the single row 0.0 with value 7. The pass also resets the flag; left set,
    // it would make later deliveries of the same repeat wipe the earlier ones.
    Manager()->m_bRepeat = true;
    Deliver(pSource, {0.0}, {7});
    pSource->RUDProcessCollectedData();
    EXPECT_FALSE(Manager()->m_bRepeat);
    EXPECT_EQ(Cells(m_pTime), std::vector<double>{0.0});
    EXPECT_EQ(Cells(ColumnOf(pSensor)), std::vector<double>{7});
}

TEST_F(ZIDISourceProcessingTest, TicksBetweenDeliveriesStoreNothingAndEachDeliveryArrivesWhole)
{
    auto [pSource, pSensor] = PlainSource();
    StColumnRecorder notices(ColumnOf(pSensor));
    Deliver(pSource, {0.0, 0.1}, {1, 2});
    pSource->RUDProcessCollectedData();
    pSource->RUDProcessCollectedData();
    pSource->RUDProcessCollectedData();
    EXPECT_EQ(notices.m_vNotices.size(), 1u) << "the ticks that found nothing announced nothing";
    Deliver(pSource, {0.2}, {3});
    pSource->RUDProcessCollectedData();
    pSource->RUDProcessCollectedData();
    Deliver(pSource, {0.3, 0.4}, {4, 5});
    pSource->RUDProcessCollectedData();
    EXPECT_EQ(Cells(m_pTime), (std::vector<double>{0.0, 0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(Cells(ColumnOf(pSensor)), (std::vector<double>{1, 2, 3, 4, 5}));
    // Six passes ran but just three had points, and each of those gave one notice.
    EXPECT_EQ(notices.m_vNotices.size(), 3u);
}

TEST_F(ZIDISourceProcessingTest, DiscardedDataNeverReachesTheColumns)
{
    auto [pSource, pSensor] = PlainSource();
    pSource->m_bDiscardCollectedData = true;
    Deliver(pSource, {0.0, 0.1}, {1, 2});
    pSource->RUDProcessCollectedData();
    EXPECT_EQ(ColumnOf(pSensor)->GetNumCells(), 0u);
    // The points are used up as well as left out of the columns; if they stayed available, the
    // source would look as if it still had data to move.
    EXPECT_FALSE(pSource->RUDIsCollectedDataAvailable());
}
} // namespace
