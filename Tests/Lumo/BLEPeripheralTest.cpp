// The peripheral's connect, disconnect and characteristic requests, and the characteristic's untagged
// completions, against a platform half that records what it is asked.
#include "Lumo/BLEPeripheral.h"

#include "Lumo/BLECentral.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using Lumo::BLECharacteristic;
using Lumo::BLECharacteristicKey;
using Lumo::BLEPeripheral;
using State = BLEPeripheral::State;

// Records what it is asked and never answers, so each test plays the radio itself by calling
// ConnectionSucceeded, CharacteristicDiscovered or DidSurpriseDisconnect.
class RecordingPeripheral : public BLEPeripheral
{
public:
    // Tests look this object up in the central under p-1 and compare its name with Probe, so both
    // values are fixed here.
    RecordingPeripheral() : BLEPeripheral(L"p-1", L"Probe") {}
    void PlatformConnect() override { m_vCalls.push_back(L"connect"); }
    void PlatformDisconnect() override { m_vCalls.push_back(L"disconnect"); }
    // Each call adds one entry, even for an empty set, so how often discovery was asked can be
    // checked apart from what was asked for.
    void PlatformBeginDiscovery(std::set<BLECharacteristicKey> keys) override { m_vDiscoveries.push_back(keys); }
    std::vector<std::wstring> m_vCalls;
    std::vector<std::set<BLECharacteristicKey>> m_vDiscoveries;
};

// A read or write started here stays pending until the test calls ReadDidComplete or
// WriteDidComplete, which lets a case choose the order of requests and answers freely.
class RecordingCharacteristic : public BLECharacteristic
{
public:
    RecordingCharacteristic() : BLECharacteristic(L"aaaa", L"bbbb") {}
    void PlatformStartRead() override { ++m_nReads; }
    // Keeps the length alone and never looks through the pointer, so a write of a null buffer with
    // length 0 is fine here.
    void PlatformStartWrite(const uint8_t*, size_t nLength) override { m_vWrites.push_back(nLength); }
    void PlatformSetNotify(bool bOn) override { m_vNotify.push_back(bOn); }
    int m_nReads = 0;
    std::vector<size_t> m_vWrites;
    std::vector<bool> m_vNotify;
};

// The peripheral is declared last and so released first, while the clock and the radio still
// exist. Results gather in m_vResults in the order they arrive, and an empty vector means that no
// completion made by Record has run.
class BLEPeripheralTest : public TallyscopeTest
{
protected:
    std::vector<LumoResult> m_vResults;
    // The returned function holds this fixture by pointer, so it may be called only while the
    // fixture lives. Several requests may share it, since each call simply appends.
    std::function<void(LumoResult)> Record()
    {
        return [this](LumoResult result) { m_vResults.push_back(result); };
    }

    StVirtualClock m_Clock;
    StSimulatedBLERadio m_Radio;
    std::shared_ptr<RecordingPeripheral> m_pPeripheral = std::make_shared<RecordingPeripheral>();
};

TEST_F(BLEPeripheralTest, AConnectTimesOutAfterItsTimeOnceAndStaysConnecting)
{
    // Connect takes seconds while the clock counts milliseconds: 2.5 is due at 2500, hence the
    // steps of 2499 and 1 below.
    m_pPeripheral->Connect(2.5, Record());
    EXPECT_EQ(m_pPeripheral->GetState(), State::Connecting);
    // Had this call armed a time-out of its own, it would have answered at 1000 ms, long before
    // the check at 2499.
    m_pPeripheral->Connect(1.0, Record());
    m_Clock.AdvanceBy(2499);
    EXPECT_TRUE(m_vResults.empty()) << "the second connect armed nothing";
    m_Clock.AdvanceBy(1);
    ASSERT_EQ(m_vResults.size(), 1u);
    EXPECT_EQ(m_vResults[0].code, 2);
    EXPECT_EQ(m_vResults[0].message, L"Peripheral failed to connect.");
    // The time-out answers the caller and asks the platform to disconnect, but leaves the state
    // alone; only the Disconnect at the end moves it on.
    EXPECT_EQ(m_pPeripheral->GetState(), State::Connecting) << "the owner ends the attempt";
    EXPECT_EQ(m_pPeripheral->m_vCalls, (std::vector<std::wstring>{L"connect", L"disconnect"}));
    // A further ten seconds show that the time-out does not repeat.
    m_Clock.AdvanceBy(10000);
    EXPECT_EQ(m_vResults.size(), 1u);
    m_pPeripheral->Disconnect();
}

TEST_F(BLEPeripheralTest, ASecondConnectNeitherReplacesTheFirstCompletionNorIsCalled)
{
    int nSecond = 0;
    m_pPeripheral->Connect(0, Record());
    m_pPeripheral->Connect(0, [&nSecond](LumoResult) { ++nSecond; });
    m_pPeripheral->ConnectionSucceeded();
    // The peripheral is connected by now, and this request too is dropped without an answer and
    // without a second connect to the platform.
    m_pPeripheral->Connect(0, [&nSecond](LumoResult) { ++nSecond; });
    // The first success used up the completion, so a repeated one finds nothing to call and
    // m_vResults keeps its single entry.
    m_pPeripheral->ConnectionSucceeded();
    ASSERT_EQ(m_vResults.size(), 1u);
    EXPECT_EQ(m_vResults[0].code, 0);
    EXPECT_EQ(m_vResults[0].message, L"No error");
    EXPECT_EQ(nSecond, 0);
    EXPECT_EQ(m_pPeripheral->GetState(), State::Connected);
    EXPECT_EQ(m_pPeripheral->m_vCalls, std::vector<std::wstring>{L"connect"});
    m_pPeripheral->Disconnect();
}

TEST_F(BLEPeripheralTest, DisconnectActsOnlyInUseDropsThePendingCompletionAndForgetsThePeripheral)
{
    Lumo::BLECentral* pCentral = Lumo::BLECentral::SharedCentral();
    // Makes the central know the peripheral, so that the lookup by p-1 can tell whether a
    // disconnect removed it.
    pCentral->AdmitNewPeripheral(m_pPeripheral, {});
    m_pPeripheral->Disconnect();
    EXPECT_TRUE(m_pPeripheral->m_vCalls.empty()) << "advertising: nothing";
    EXPECT_EQ(pCentral->PeripheralWithUUID(L"p-1"), m_pPeripheral);
    m_pPeripheral->Connect(5, Record());
    // With a connect under way the state changes at once, without waiting for the platform to
    // report back. The central lets go of its entry, while the fixture's own pointer keeps the
    // object alive for the checks that follow.
    m_pPeripheral->Disconnect();
    EXPECT_EQ(m_pPeripheral->GetState(), State::Disconnected);
    EXPECT_EQ(pCentral->PeripheralWithUUID(L"p-1"), nullptr);
    // Well past the 5 s given to Connect, so a time-out left armed would have answered with code 2
    // by now.
    m_Clock.AdvanceBy(10000);
    EXPECT_TRUE(m_vResults.empty()) << "dropped, and no time-out left";
    m_Clock.RunDue();
}

TEST_F(BLEPeripheralTest, ALostLinkTellsTheSurpriseHandler)
{
    std::vector<LumoResult> vHeard;
    // The handler gets the result handed to DidSurpriseDisconnect, so code 7 must come through
    // unchanged.
    m_pPeripheral->m_surpriseDisconnectHandler = [&vHeard](LumoResult result) { vHeard.push_back(result); };
    // A null completion is allowed: ConnectionSucceeded has to pass over it and still set the
    // state.
    m_pPeripheral->Connect(0, nullptr);
    m_pPeripheral->ConnectionSucceeded();
    m_pPeripheral->DidSurpriseDisconnect({7, L"Surprise disconnect."});
    EXPECT_EQ(m_pPeripheral->GetState(), State::SurpriseDisconnected);
    ASSERT_EQ(vHeard.size(), 1u);
    EXPECT_EQ(vHeard[0].code, 7);
}

TEST_F(BLEPeripheralTest, RequestsForKnownCharacteristicsAreAnsweredAtOnceAndOnlyTheRestAskThePlatform)
{
    const BLECharacteristicKey known{L"180f", L"2a19"};
    const BLECharacteristicKey other{L"180a", L"2a24"};
    auto pKnown = std::make_shared<RecordingCharacteristic>();
    // Stored before anybody asks, so the requests for this key can be met from what the peripheral
    // already holds.
    m_pPeripheral->CharacteristicDiscovered(known, pKnown, {0, L"No error"}, false);
    std::vector<std::wstring> vAnswers;
    // The next request for the same key takes this one's place, so "first" must never turn up
    // among the answers.
    m_pPeripheral->AddCharacteristicDiscoveryRequest(known, [&](auto, const LumoResult&) { vAnswers.push_back(L"first"); });
    m_pPeripheral->AddCharacteristicDiscoveryRequest(
        known, [&](std::shared_ptr<BLECharacteristic> p, const LumoResult& r)
        { vAnswers.push_back(p == pKnown && r.code == 0 && r.message == L"No error" ? L"known" : L"wrong"); });
    m_pPeripheral->AddCharacteristicDiscoveryRequest(other, [&](std::shared_ptr<BLECharacteristic> p, const LumoResult&)
                                                     { vAnswers.push_back(p != nullptr ? L"other" : L"none"); });
    // The stored key is answered inside this call, as no clock step comes before the check. What
    // remains goes to the platform as one set, here holding just the other key.
    m_pPeripheral->BeginResolvingCharacteristicDiscoveryRequests();
    EXPECT_EQ(vAnswers, std::vector<std::wstring>{L"known"}) << "only the second request of a key counts";
    ASSERT_EQ(m_pPeripheral->m_vDiscoveries.size(), 1u);
    EXPECT_EQ(m_pPeripheral->m_vDiscoveries[0], std::set<BLECharacteristicKey>{other});

    // The first object stored under a key stays.
    auto pOther = std::make_shared<RecordingCharacteristic>();
    // Answers the waiting request and removes it. The next discovery of the same key therefore
    // calls nobody, and the object it brings is not stored, so "other" appears once and pOther
    // stays.
    m_pPeripheral->CharacteristicDiscovered(other, pOther, {0, L"No error"}, true);
    m_pPeripheral->CharacteristicDiscovered(other, std::make_shared<RecordingCharacteristic>(), {0, L""}, true);
    EXPECT_EQ(vAnswers, (std::vector<std::wstring>{L"known", L"other"}));
    EXPECT_EQ(m_pPeripheral->GetDiscoveredCharacteristic(other), pOther);
    m_pPeripheral->BeginResolvingCharacteristicDiscoveryRequests();
    ASSERT_EQ(m_pPeripheral->m_vDiscoveries.size(), 2u);
    EXPECT_TRUE(m_pPeripheral->m_vDiscoveries[1].empty()) << "asked also with nothing left";
}

TEST_F(BLEPeripheralTest, ANameIsTakenOnlyWhenNewAndNotEmpty)
{
    EXPECT_FALSE(m_pPeripheral->SetName(L""));
    // Probe is the present name, so this counts as no change and returns false, just as the empty
    // name does.
    EXPECT_FALSE(m_pPeripheral->UserChangedName(L"Probe"));
    EXPECT_EQ(m_pPeripheral->Name(), L"Probe");
    EXPECT_TRUE(m_pPeripheral->UserChangedName(L"Bench 2"));
    EXPECT_EQ(m_pPeripheral->Name(), L"Bench 2");
}

// Each row: the requests and updates in order, and what the completions and the handler heard.
struct SMatchCase
{
    // Used unchanged as the test's name, where GoogleTest accepts letters, digits and underscores
    // only, and it must differ from row to row.
    const char* pName;
    // "r" a read with a completion, "-" a read without, "w" a write, "u" an update, "U" a failed update,
    // "k" a written answer, "K" a failed write answer.
    const char* pSteps;
    // An entry such as "read1:6" gives the request's number among those of its sort that have a
    // completion, then the result code. "handler" marks one call of the notification handler.
    std::vector<std::wstring> vHeard;
};

class CompletionMatchTest : public BLEPeripheralTest, public testing::WithParamInterface<SMatchCase>
{
};

// Plays the letters of a row one by one against a fresh characteristic and writes down who was
// called. Reads and writes are numbered and queued apart, so an answer to a write never completes
// a read.
TEST_P(CompletionMatchTest, EachUpdateCompletesTheOldestPendingRequestWhateverCausedIt)
{
    const SMatchCase& c = GetParam();
    RecordingCharacteristic characteristic;
    std::vector<std::wstring> vHeard;
    int nRead = 0;
    int nWrite = 0;
    characteristic.m_notificationHandler = [&vHeard] { vHeard.push_back(L"handler"); };
    for (const char* p = c.pSteps; *p != '\0'; ++p)
    {
        switch (*p)
        {
        case 'r':
        {
            // Copied into the completion, because nRead goes on counting: with a reference, both
            // reads of "rru" would call themselves read2.
            const int n = ++nRead;
            characteristic.Read([&vHeard, n](LumoResult r)
                                { vHeard.push_back(L"read" + std::to_wstring(n) + L":" + std::to_wstring(r.code)); });
            break;
        }
        case '-':
            // Still asks the platform for a read but leaves nothing in the queue, so in "-ru" the
            // update goes to the read that came second.
            characteristic.Read(nullptr);
            break;
        case 'w':
        {
            const int n = ++nWrite;
            const uint8_t bytes[2] = {1, 2};
            characteristic.Write(bytes, 2, [&vHeard, n](LumoResult r)
                                 { vHeard.push_back(L"write" + std::to_wstring(n) + L":" + std::to_wstring(r.code)); });
            break;
        }
        case 'u':
            // An answer to a read and a notification both come in through this call. It completes
            // the oldest waiting read, if there is one, and then calls the handler in either case.
            characteristic.ReadDidComplete(BLECharacteristic::kResultSuccess);
            break;
        case 'U':
            characteristic.ReadDidComplete(BLECharacteristic::kResultReadFailed);
            break;
        case 'k':
            characteristic.WriteDidComplete(BLECharacteristic::kResultSuccess);
            break;
        case 'K':
            characteristic.WriteDidComplete(BLECharacteristic::kResultWriteFailed);
            break;
        }
    }
    EXPECT_EQ(vHeard, c.vHeard) << c.pName;
    const std::string sSteps = c.pSteps;
    // Counts both letters for a read: "-ru" must have reached the platform twice, though only one
    // completion was waiting.
    EXPECT_EQ(characteristic.m_nReads, std::count(sSteps.begin(), sSteps.end(), 'r') +
                                           std::count(sSteps.begin(), sSteps.end(), '-'))
        << c.pName << ": the platform is asked for every read";
}

// In "rru" the single update gives read1 code 0 and then calls the handler, while read2 goes on
// waiting. In "rUu" the failed update gives read1 code 6 and still calls the handler, and the
// second update finds no read and calls the handler alone. In "wwKk" the failure goes to write1
// and the success to write2.
INSTANTIATE_TEST_SUITE_P(
    Matching, CompletionMatchTest,
    testing::Values(
        SMatchCase{"two_reads_then_a_notification", "rru", {L"read1:0", L"handler"}},
        SMatchCase{"a_read_without_completion_takes_no_place", "-ru", {L"read1:0", L"handler"}},
        SMatchCase{"a_failed_read", "rUu", {L"read1:6", L"handler", L"handler"}},
        SMatchCase{"writes_in_order_a_failure_is_five", "wwKk", {L"write1:5", L"write2:0"}},
        SMatchCase{"an_answer_with_nothing_pending", "ku", {L"handler"}}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(BLEPeripheralTest, ClearingTheQueuesDropsThePendingCompletionsAndStoppingNotificationsClearsTheHandler)
{
    RecordingCharacteristic characteristic;
    int nCalled = 0;
    characteristic.Read([&nCalled](LumoResult) { ++nCalled; });
    characteristic.Write(nullptr, 0, [&nCalled](LumoResult) { ++nCalled; });
    // Empties both queues without calling anyone, so the two DidComplete calls below find nobody
    // waiting.
    characteristic.ClearIO();
    // Set after ClearIO, so that its silence at the end is owed to StopReceivingNotifications
    // alone.
    characteristic.m_notificationHandler = [&nCalled] { ++nCalled; };
    characteristic.StopReceivingNotifications();
    // One counter serves both completions and the handler, so a single call from any of them would
    // make it differ from 0.
    characteristic.ReadDidComplete(BLECharacteristic::kResultSuccess);
    characteristic.WriteDidComplete(BLECharacteristic::kResultSuccess);
    EXPECT_EQ(nCalled, 0);
    EXPECT_EQ(characteristic.m_vNotify, std::vector<bool>{false});
    // No value was ever stored, and a read reported as successful does not make one up: the
    // pointer stays null and the length 0.
    EXPECT_EQ(characteristic.ValuePtr(), nullptr);
    EXPECT_EQ(characteristic.ValueLength(), 0u);
    EXPECT_FALSE(characteristic.AllowsNotifications());
    EXPECT_FALSE(characteristic.AllowsWriting());
}
} // namespace
