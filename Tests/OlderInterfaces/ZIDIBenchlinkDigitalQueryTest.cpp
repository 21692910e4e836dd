// The digital channels' event queries, driven by hand: what each sends and how the replies move it on.
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkDigitalQuery.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <cmath>

namespace
{
using Query = ZIDIBenchlinkDigitalQuery;

// Drives the event queries without a device: a command is sent with a null source, its text is
// read back, and the reply is handed in as plain numbers. A query first asks for the event count,
// then fetches the new events, in two requests for a photogate and in one for a counter, and
// GetData takes them and frees the query for its next round. The meaning of a reply depends on the
// command before it, so SendCommand and ResponseReceived have to alternate. The group tests run
// the same exchange for several channels that share one turn.
std::vector<double> Values(std::size_t n, double fFirst = 1)
{
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = fFirst + static_cast<double>(i);
    return v;
}

TEST(BenchlinkDigitalQueryTest, APhotogateAsksForItsCountThenItsStatesThenTheirTimes)
{
    Query query(6, true);
    // Channel 6 goes out as 42 and channel 5 elsewhere as 41, so the number sent is the channel
    // plus 36. A last field of 0 asks for the count.
    ASSERT_TRUE(query.SendCommand(nullptr));
    EXPECT_EQ(query.GetLastCommand(), "s{12,42,0}\r");
    EXPECT_TRUE(query.WaitingForResponse());
    EXPECT_TRUE(query.ResponseReceived({5}));
    ASSERT_TRUE(query.SendCommand(nullptr));
    // The reply of 5 becomes the one-based, inclusive range 1 to 5. The -3 asks for states and the
    // -2 further down for times over the same range, so the two lists pair up by index.
    EXPECT_EQ(query.GetLastCommand(), "s{12,42,-3,1,5}\r");
    EXPECT_EQ(query.GetSizeOfLastRequest(), 5);
    EXPECT_TRUE(query.ResponseReceived(Values(5)));
    EXPECT_TRUE(query.NextCommandIsGetTimes());
    ASSERT_TRUE(query.SendCommand(nullptr));
    EXPECT_EQ(query.GetLastCommand(), "s{12,42,-2,1,5}\r");
    EXPECT_TRUE(query.ResponseReceived(Values(5, 0.5)));
    std::vector<double> vData;
    std::vector<double> vTimes;
    uint64_t nChannel = 0;
    EXPECT_TRUE(query.DataReady(&nChannel));
    EXPECT_EQ(nChannel, 6u);
    ASSERT_TRUE(query.GetData(&vData, &vTimes));
    EXPECT_EQ(vData, Values(5));
    EXPECT_EQ(vTimes, Values(5, 0.5));
    // Taking the data closes the round, and the next command asks for the count again.
    EXPECT_TRUE(query.NextCommandIsQuery());
}

struct SRequestCase
{
    const char* pName;
    int64_t nLiveSize;
    double fAvailable;
    const char* pRequest;
    int64_t nSize;
};

class BenchlinkDigitalRequestTest : public testing::TestWithParam<SRequestCase>
{
};

// Replies are bare lists of numbers, so a request whose answer would be as long as a live row, or
// 17 values long, is cut by one to keep the two kinds apart.
TEST_P(BenchlinkDigitalRequestTest, NeverAsksForARowsOrAStatusReplysNumberOfValues)
{
    Query query(5, true);
    query.SetLiveSize(GetParam().nLiveSize);
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived({GetParam().fAvailable}));
    ASSERT_TRUE(query.SendCommand(nullptr));
    EXPECT_EQ(query.GetLastCommand(), GetParam().pRequest);
    EXPECT_EQ(query.GetSizeOfLastRequest(), GetParam().nSize);
}

// In the Both case the two rules act in turn: 18 available equals the live size and drops to 17,
// which is the status size and drops to 16. Nine available with a live size of 2 meets neither
// rule and is asked for whole.
INSTANTIATE_TEST_SUITE_P(Requests, BenchlinkDigitalRequestTest,
                         testing::Values(SRequestCase{"LiveSize", 4, 4, "s{12,41,-3,1,3}\r", 3},
                                         SRequestCase{"StatusSize", 4, 17, "s{12,41,-3,1,16}\r", 16},
                                         SRequestCase{"Both", 18, 18, "s{12,41,-3,1,16}\r", 16},
                                         SRequestCase{"Plain", 2, 9, "s{12,41,-3,1,9}\r", 9}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST(BenchlinkDigitalQueryTest, TheHeldBackValueFollowsInTheNextRequest)
{
    // With false the query is a counter: it fetches its values with -1 and has no times, so
    // GetData is given no list for them.
    Query query(5, false);
    query.SetLiveSize(4);
    query.SetMaxIndexToRequest(100);
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived({4}));
    ASSERT_TRUE(query.SendCommand(nullptr));
    EXPECT_EQ(query.GetLastCommand(), "s{12,41,-1,1,3}\r");
    ASSERT_TRUE(query.ResponseReceived(Values(3)));
    std::vector<double> vData;
    ASSERT_TRUE(query.GetData(&vData, nullptr));
    EXPECT_EQ(query.GetState(), Query::kDataAvailable) << "no new availability query";
    // Four events were reported and three fetched, so one is still known to be there and the range
    // goes straight on at 4 to 4.
    ASSERT_TRUE(query.SendCommand(nullptr));
    EXPECT_EQ(query.GetLastCommand(), "s{12,41,-1,4,4}\r");
}

TEST(BenchlinkDigitalQueryTest, ACounterStopsAtItsMaximumIndex)
{
    Query query(5, false);
    // A maximum index of 0 leaves nothing to ask for, so the query is full before it has sent
    // anything.
    query.SetMaxIndexToRequest(0);
    EXPECT_TRUE(query.IsFull());
    EXPECT_FALSE(query.SendCommand(nullptr)) << "not even the availability query";
    query.SetMaxIndexToRequest(4);
    ASSERT_TRUE(query.SendCommand(nullptr));
    // The unit reports 20 events but the maximum index is 4, so the reply to the next request
    // holds four values.
    ASSERT_TRUE(query.ResponseReceived({20}));
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived(Values(4)));
    std::vector<double> vData;
    ASSERT_TRUE(query.GetData(&vData, nullptr));
    // Raising the maximum makes a full counter usable again. Events 1 to 4 are already taken, so
    // after a fresh count of 20 the request runs from 5 to the new limit of 10.
    query.SetMaxIndexToRequest(10);
    ASSERT_TRUE(query.SendCommand(nullptr));
    EXPECT_EQ(query.GetLastCommand(), "s{12,41,0}\r");
    ASSERT_TRUE(query.ResponseReceived({20}));
    ASSERT_TRUE(query.SendCommand(nullptr));
    EXPECT_EQ(query.GetLastCommand(), "s{12,41,-1,5,10}\r");
}

TEST(BenchlinkDigitalQueryTest, APhotogateIsFullOnlyAfterTheQueryThatFollowsTheStop)
{
    Query query(5, true);
    // Marking the stop twice must act like marking it once. Events may have come in since the last
    // count, so the stop alone does not make the query full: one more count has to be asked for
    // and whatever it reports fetched.
    query.MarkStop();
    query.MarkStop();
    EXPECT_FALSE(query.IsFull());
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived({2}));
    EXPECT_FALSE(query.IsFull()) << "two events still to fetch";
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived(Values(2)));
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived(Values(2, 0.1)));
    std::vector<double> vData;
    std::vector<double> vTimes;
    ASSERT_TRUE(query.GetData(&vData, &vTimes));
    EXPECT_TRUE(query.IsFull());
}

// Decided: the interface's count only grows; a smaller one is traced and read as nothing new.
TEST(BenchlinkDigitalQueryTest, AFallingEventCountIsNothingNew)
{
    Query query(5, true);
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived({3}));
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived(Values(3)));
    ASSERT_TRUE(query.SendCommand(nullptr));
    ASSERT_TRUE(query.ResponseReceived(Values(3)));
    std::vector<double> vData;
    std::vector<double> vTimes;
    ASSERT_TRUE(query.GetData(&vData, &vTimes));
    StTraceCapture trace;
    ASSERT_TRUE(query.SendCommand(nullptr));
    // The reply is still accepted as valid, but with 3 events already taken a count of 1 leaves no
    // range to request, so the query goes idle.
    EXPECT_TRUE(query.ResponseReceived({1}));
    EXPECT_EQ(query.GetState(), Query::kIdle);
    EXPECT_EQ(trace.Count(L"Digital event count fell from 3 to 1"), 1u);
}

class BenchlinkDigitalCountTest : public testing::TestWithParam<double>
{
};

TEST_P(BenchlinkDigitalCountTest, ACountThatIsNoCountIsRefusedAsTheUnitsAndAsksForNothing)
{
    ZIDIMultiChannelQuery group;
    group.Add(new Query(5, true));
    ASSERT_TRUE(group.SendCommand(nullptr));
    StTraceCapture trace;
    // The refusal is returned as false and also remembered by the group until Reset, so a caller
    // can ask later why the exchange failed.
    EXPECT_FALSE(group.ResponseReceived({GetParam()}));
    EXPECT_TRUE(group.HasRefusedCount());
    EXPECT_EQ(trace.Count(L"The interface sent no event count: "), 1u);
    // No request is sized by it: the next command asks for the count again.
    ASSERT_TRUE(group.SendCommand(nullptr));
    EXPECT_EQ(group.CurrentSequence()->GetLastCommand(), "s{12,41,0}\r");
    group.Reset();
    EXPECT_FALSE(group.HasRefusedCount());
}

// Converting NaN, an infinity or 1e30 to an integer is undefined in C++, so these have to be
// turned away before any cast. 4294967296 is one more than 32 unsigned bits can hold.
INSTANTIATE_TEST_SUITE_P(Counts, BenchlinkDigitalCountTest,
                         testing::Values(std::nan(""), HUGE_VAL, -HUGE_VAL, -1.0, 1e30, 4294967296.0, 1e11));

TEST(BenchlinkDigitalQueryTest, TwoChannelsTakeTurnsWhenOneIsLeftIdle)
{
    ZIDIMultiChannelQuery group;
    EXPECT_TRUE(group.IsFull()) << "an empty group";
    EXPECT_FALSE(group.SendCommand(nullptr));
    group.Add(new Query(5, true));
    group.Add(new Query(6, true));
    ASSERT_TRUE(group.SendCommand(nullptr));
    EXPECT_EQ(group.CurrentSequence()->GetChannelIndex(), 5u) << "waiting, it keeps the turn";
    ASSERT_TRUE(group.ResponseReceived({0}));
    EXPECT_EQ(group.CurrentSequence()->GetChannelIndex(), 6u) << "nothing new hands the turn over";
    ASSERT_TRUE(group.SendCommand(nullptr));
    EXPECT_EQ(group.CurrentSequence()->GetLastCommand(), "s{12,42,0}\r");
    // With one event reported, channel 6 keeps the turn through its states and its times. The turn
    // passes back to channel 5 when GetData has taken them.
    ASSERT_TRUE(group.ResponseReceived({1}));
    ASSERT_TRUE(group.SendCommand(nullptr));
    ASSERT_TRUE(group.ResponseReceived({1}));
    ASSERT_TRUE(group.SendCommand(nullptr));
    ASSERT_TRUE(group.ResponseReceived({0.25}));
    uint64_t nChannel = 0;
    std::vector<double> vData;
    std::vector<double> vTimes;
    ASSERT_TRUE(group.GetData(&nChannel, &vData, &vTimes));
    EXPECT_EQ(nChannel, 6u);
    EXPECT_EQ(vTimes, std::vector<double>{0.25});
    EXPECT_EQ(group.CurrentSequence()->GetChannelIndex(), 5u);
}
} // namespace
