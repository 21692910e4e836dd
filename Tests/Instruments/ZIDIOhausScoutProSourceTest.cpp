// Ohaus balances on a pseudo-terminal, a simulated balance of each kind at the far end: identification,
// readings, zeroing, unit changes and a collection.
#include "Instruments/Balance/ZIDIOhausScoutProSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Instruments/Balance/ZIDICollectHandlerOhausScoutPro.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Serial/UTermios.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Support/GPtyPeer.h"
#include "Support/Simulated/GSimulatedOhaus.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"
#include "Transports/GSerialDevice.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

using namespace std::chrono_literals;

namespace
{
using EKind = GSimulatedOhaus::EKind;

// Joins a real serial device to a simulated balance through a pseudo-terminal and collects the
// alerts instead of showing them. A test first calls Attach, or Identified when it needs the kind
// to be known, and then WithSensor if it works with a sensor or its calibration. The source is
// registered with the source server, so the fixture only keeps a plain pointer to it.
class OhausSourceTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
    }
    void TearDown() override
    {
        // The collect handler goes first, while its source still exists. The sources go before the
        // balance, so that no device is left talking to a far end that has gone.
        if (m_pSource != nullptr)
            m_pSource->RUDDestroyCollectHandler();
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        // The handler captures this fixture, so it must not outlive it.
        GAlertResponder::SetAlertHandler(nullptr);
        m_pBalance.reset();
        m_Clock.reset();
        TallyscopeTest::TearDown();
    }
    // A source whose serial device is open on the pty, the balance of the kind at its far end. The
    // adapter's USB product ID is carried by the port as the FTDI listing gives it.
    ZIDIOhausScoutProSource* Attach(EKind eKind, uint32_t nProductID = 0)
    {
        // The balance is put at the far end before the device opens, so it is there for whatever
        // the source sends first.
        m_pBalance = std::make_unique<GSimulatedOhaus>(m_Peer, eKind);
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDIOhausScoutProSource(pServer);
        pServer->AddNewSource(m_pSource);
        GPortRef port(kPortTypeSerial, L"balance", L"balance", 0, nProductID, nullptr, 0);
        // The port's location is only a label. InitDevice makes the serial device from it, and the
        // pty's path is attached afterwards.
        EXPECT_EQ(m_pSource->InitDevice(&port), 0);
        auto* pSerial = dynamic_cast<GSerialDevice*>(m_pSource->GetDevice());
        EXPECT_NE(pSerial, nullptr);
        // The expectation above does not end the function, so a missing device has to be caught
        // here before it is used.
        if (pSerial == nullptr)
            return m_pSource;
        pSerial->AttachPort(UTermios_MakePort(m_Peer.SlavePath().c_str()));
        EXPECT_EQ(pSerial->Open(nullptr), 0);
        m_pSource->ConfigureSerialDevice(pSerial);
        return m_pSource;
    }
    // Runs the connection test on top of Attach, which is what sets the source's kind and firmware
    // version.
    ZIDIOhausScoutProSource* Identified(EKind eKind, uint32_t nProductID = 0)
    {
        Attach(eKind, nProductID);
        EXPECT_EQ(m_pSource->RUDTestConnection(), 0);
        return m_pSource;
    }
    // Connects the OHAUS sensor to channel 1 and returns it. The result can be null, so callers
    // assert it before use. The source must have been attached before.
    ZIDISensor* WithSensor()
    {
        ZIDIBrain* pManager = DevUZABrain(true);
        EXPECT_TRUE(pManager->ConnectSensorToChannel(m_pSource->GetID(), 1, L"OHAUS", 0, false));
        pManager->HandlePrimaryColumns(false, false);
        return pManager->GetSensorForChannelIndex(m_pSource->GetID(), 1);
    }
    // Print requests, "P", are sent for readings and can fall between other commands. Leaving them
    // out lets a test compare the remaining commands exactly.
    std::vector<std::string> CommandsOtherThanPrint() const
    {
        std::vector<std::string> v;
        for (const std::string& s : m_pBalance->Commands())
            if (s != "P")
                v.push_back(s);
        return v;
    }

    // Declared before the balance, which is built on it: members are destroyed in reverse order,
    // so the peer lasts longer.
    GPtyPeer m_Peer;
    std::unique_ptr<GSimulatedOhaus> m_pBalance;
    ZIDIOhausScoutProSource* m_pSource = nullptr;
    std::vector<cppstring> m_vAlerts;
    // Empty until a test starts it, so the other tests run on real time.
    std::optional<StVirtualClock> m_Clock;
};

// The port's product ID and the simulated kind go in; the kind number and firmware version are
// what the source must report.
struct SKindCase
{
    const char* pName;
    EKind eKind;
    uint32_t nProductID;
    int32_t nKind;
    double fFirmware;
};

class OhausIdentifyTest : public OhausSourceTest, public ::testing::WithParamInterface<SKindCase>
{
};

// The version text must be present for every kind, even for those whose numeric version is 0.
TEST_P(OhausIdentifyTest, EachKindIsIdentifiedByItsVersionReply)
{
    Identified(GetParam().eKind, GetParam().nProductID);
    EXPECT_EQ(m_pSource->GetKind(), GetParam().nKind);
    EXPECT_DOUBLE_EQ(m_pSource->m_fFirmwareVersion, GetParam().fFirmware);
    EXPECT_FALSE(m_pSource->m_sFirmwareVersion.empty());
    EXPECT_EQ(m_pSource->GetFixedSensorID(), L"OHAUS");
}

// The product ID alone does not settle the kind: the first two cases share 0 and the last two
// share 24597, yet all four must come out different.
INSTANTIATE_TEST_SUITE_P(Kinds, OhausIdentifyTest,
                         ::testing::Values(SKindCase{"ScoutPro", EKind::kScoutPro, 0, 0, 1.23},
                                           SKindCase{"AdventurerPro", EKind::kAdventurerPro, 0, 1, 2.10},
                                           SKindCase{"ScoutSKX", EKind::kScoutSKX, 24597, 2, 0},
                                           SKindCase{"OtherFTX", EKind::kFTXOther, 24597, 3, 0}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(OhausSourceTest, ABalanceThatDoesNotAnswerFailsTheConnectionTest)
{
    Attach(EKind::kScoutPro);
    // Silenced only after the device is open, so that the missing reply is what fails the test and
    // not the opening.
    m_pBalance->SetSilent(true);
    EXPECT_EQ(m_pSource->RUDTestConnection(), -1);
}

TEST_F(OhausSourceTest, AnAcknowledgementBeforeTheReadingIsSkipped)
{
    Identified(EKind::kScoutPro);
    // One print request is answered with two lines. The first holds no weight, and the 100.00 has
    // to be taken from the second.
    m_pBalance->QueueReplies({"OK!\r\n   100.00 g\r\n"});
    double fWeight = 0;
    EXPECT_TRUE(m_pSource->QueryForLiveData(1, &fWeight));
    EXPECT_DOUBLE_EQ(fWeight, 100.0);
}

// A reply that must not be taken for a reading, with the balance that sends it.
struct SFailedCase
{
    const char* pName;
    EKind eKind;
    uint32_t nProductID;
    std::string sReply;
};

class OhausFailedReadingTest : public OhausSourceTest, public ::testing::WithParamInterface<SFailedCase>
{
};

TEST_P(OhausFailedReadingTest, AReplyThatHoldsNoReadingFailsTheLiveReading)
{
    Identified(GetParam().eKind, GetParam().nProductID);
    m_pBalance->SetWeight(55);
    // The reply is sent twice in one go, so that reading on to a further line finds no weight
    // either.
    m_pBalance->QueueReplies({GetParam().sReply + GetParam().sReply});
    // Starts at -1 to show that a failed query sets the output to 0 and does not just leave it.
    double fWeight = -1;
    EXPECT_FALSE(m_pSource->QueryForLiveData(1, &fWeight));
    EXPECT_EQ(fWeight, 0);
    // The queued reply is used up, so the balance answers with its real weight. This shows that
    // nothing of the bad reply is left to spoil the next reading.
    EXPECT_TRUE(m_pSource->QueryForLiveData(1, &fWeight)) << "the next print answers again";
    EXPECT_DOUBLE_EQ(fWeight, 55);
}

// "TooShort" does contain a number, 55.0, but its line is shorter than a proper reading and must
// be refused rather than parsed.
INSTANTIATE_TEST_SUITE_P(Replies, OhausFailedReadingTest,
                         ::testing::Values(SFailedCase{"Error", EKind::kScoutPro, 0, "ES\r\n"},
                                           SFailedCase{"TextWithoutANumber", EKind::kScoutPro, 0,
                                                       "  Unstable  g\r\n"},
                                           SFailedCase{"TooShort", EKind::kScoutPro, 0, "  55.0 g\r\n"},
                                           SFailedCase{"EmptyOnAScoutPro", EKind::kScoutPro, 0, "\r\n"},
                                           SFailedCase{"Garbled", EKind::kAdventurerPro, 0, "#!?\r\n"}),
                         [](const auto& info) { return std::string(info.param.pName); });

// The counterpart of the EmptyOnAScoutPro case: there an empty line is a failure, here it is
// passed over and the 12.5 behind it is read.
TEST_F(OhausSourceTest, OnAnFTXBalanceAnEmptyLineBeforeTheReadingIsSkipped)
{
    Identified(EKind::kScoutSKX, 24597);
    m_pBalance->SetWeight(12.5);
    double fWeight = 0;
    EXPECT_TRUE(m_pSource->QueryForLiveData(1, &fWeight));
    EXPECT_DOUBLE_EQ(fWeight, 12.5);
}

struct SZeroCase
{
    EKind eKind;
    const char* pCommand;
};

class OhausZeroTest : public OhausSourceTest, public ::testing::WithParamInterface<SZeroCase>
{
};

TEST_P(OhausZeroTest, ZeroingSendsTheKindsCommand)
{
    // Set to 50 ms here, so that the wait belonging to the zeroing stays short.
    StResourceText wait(L"IDSX_OHAUS_ZERO_TIMEOUT_MS", L"50");
    Identified(GetParam().eKind);
    m_pBalance->SetWeight(20);
    m_pSource->RUDZeroSensor(1);
    // The command passes through the pty and takes effect at the far end, so the weight may reach
    // 0 some time after the call returns.
    ASSERT_TRUE(WaitUntil([&] { return m_pBalance->Weight() == 0; }, 5s));
    EXPECT_EQ(CommandsOtherThanPrint().back(), GetParam().pCommand);
}

// The two kinds use different letters, which is why the balance has to be identified before it can
// be zeroed.
INSTANTIATE_TEST_SUITE_P(Kinds, OhausZeroTest,
                         ::testing::Values(SZeroCase{EKind::kScoutPro, "T"},
                                           SZeroCase{EKind::kAdventurerPro, "Z"}));

TEST_F(OhausSourceTest, AUnitChangeStepsTheBalanceToTheSensorsUnits)
{
    Identified(EKind::kScoutPro);
    ZIDISensor* pSensor = WithSensor();
    ASSERT_NE(pSensor, nullptr);
    ASSERT_EQ(pSensor->GetPrettyUnits(), L"g");
    // The balance starts on the first unit, kg. The sensor's g is two places further on, and oz
    // behind it must not be where the balance ends.
    m_pBalance->SetUnits({"kg", "ct", "g", "oz"});
    // Drops alerts from the set-up, so that the check at the end sees only those of the unit
    // change.
    m_vAlerts.clear();
    m_pSource->CalibrationChanged(pSensor);
    EXPECT_EQ(m_pBalance->Unit(), "g");
    const std::vector<std::string> vCommands = CommandsOtherThanPrint();
    // Identification has already sent commands of its own, so only the last two are compared.
    EXPECT_EQ(std::vector<std::string>(vCommands.end() - 2, vCommands.end()),
              (std::vector<std::string>{"0M", "1M"}));
    EXPECT_TRUE(m_vAlerts.empty());
}

// The unit the balance shows first, and the number of decimal places the calibration must have
// afterwards.
struct SPlacesCase
{
    const char* pSensorUnits;
    int64_t nPlaces;
};

class OhausPlacesTest : public OhausSourceTest, public ::testing::WithParamInterface<SPlacesCase>
{
};

TEST_P(OhausPlacesTest, AUnitChangeGivesTheCalibrationTheBalancesDecimalPlaces)
{
    Identified(EKind::kScoutPro);
    ZIDISensor* pSensor = WithSensor();
    ASSERT_NE(pSensor, nullptr);
    ASSERT_NE(pSensor->GetCalibration(), nullptr);
    // The balance ends in the first unit it shows unless that is the sensor's.
    m_pBalance->SetUnits({GetParam().pSensorUnits, "g"});
    // None of the cases expects 7, so the number found at the end must have been set by the unit
    // change.
    pSensor->GetCalibration()->GetCalibrationRecord().DecimalPlaces = 7;
    // With a limit of 0 no unit is tried, so the balance stays on the first unit of its list. For
    // "kg" the calibration therefore gets the 4 places of a kilogram reading, although the sensor
    // is in grams.
    StResourceText units(L"IDSX_OHAUS_MAX_NUM_UNITS", L"0");
    m_pSource->CalibrationChanged(pSensor);
    ZUZECalibrationRecord current;
    ASSERT_TRUE(pSensor->GetCurrentCalibrationRecord(&current));
    EXPECT_EQ(current.DecimalPlaces, GetParam().nPlaces);
}

INSTANTIATE_TEST_SUITE_P(Units, OhausPlacesTest,
                         ::testing::Values(SPlacesCase{"g", 2}, SPlacesCase{"kg", 4}, SPlacesCase{"ct", 1}),
                         [](const auto& info) { return std::string(info.param.pSensorUnits); });

// The wanted g is in the balance's list, but this kind is sent no unit commands. The search runs
// out after the two tries allowed, the balance stays on kg and one alert tells the user.
TEST_F(OhausSourceTest, AnFTXBalanceWithoutUnitCommandsEndsWithTheNotFoundMessage)
{
    StResourceText units(L"IDSX_OHAUS_MAX_NUM_UNITS", L"2");
    Identified(EKind::kFTXOther, 24597);
    m_pBalance->SetUnits({"kg", "g"});
    ZIDISensor* pSensor = WithSensor();
    ASSERT_NE(pSensor, nullptr);
    // Counted after identification, so that only commands sent by the unit change would make a
    // difference.
    const size_t nBefore = CommandsOtherThanPrint().size();
    m_vAlerts.clear();
    m_pSource->CalibrationChanged(pSensor);
    EXPECT_EQ(CommandsOtherThanPrint().size(), nBefore) << "only prints";
    EXPECT_EQ(m_pBalance->Unit(), "kg");
    ASSERT_EQ(m_vAlerts.size(), 1u);
    // The alert shows the text's first sentence as its message.
    EXPECT_EQ(
        QBXResourceStrings::StringValueForKey(L"IDSX_OHAUS_UNIT_NOT_FOUND_MESSAGE").find(m_vAlerts.front()),
        0u);
}

// Here the limit's text is absent rather than 0. The balance stays on kg, and the user gets a
// single alert.
TEST_F(OhausSourceTest, WithoutAUnitLimitNothingIsTriedUnlessTheUnitsMatch)
{
    StResourceText units(L"IDSX_OHAUS_MAX_NUM_UNITS", std::nullopt);
    Identified(EKind::kScoutPro);
    m_pBalance->SetUnits({"kg", "g"});
    ZIDISensor* pSensor = WithSensor();
    ASSERT_NE(pSensor, nullptr);
    m_vAlerts.clear();
    m_pSource->CalibrationChanged(pSensor);
    EXPECT_EQ(m_pBalance->Unit(), "kg");
    EXPECT_EQ(m_vAlerts.size(), 1u);
}

// Drives a collection one point at a time under a virtual clock. A reply without a weight must
// still give a point, so that the values stay one second apart.
TEST_F(OhausSourceTest, ABalanceCollectsAPointASecondAndRepeatsTheLastValueForANonReading)
{
    Identified(EKind::kScoutPro);
    ZIDISensor* pSensor = WithSensor();
    ASSERT_NE(pSensor, nullptr);
    // Started after identification and sensor set-up, so those still run on real time.
    m_Clock.emplace();
    m_pBalance->SetWeight(10);
    // The interval is set before the handler is made and prepared, so that it is in force from the
    // start.
    DevUZABrain(true)->GetCollectionRecord(true)->SetDeltaT(1.0);
    m_pSource->RUDCreateCollectHandler();
    auto* pHandler =
        dynamic_cast<ZIDICollectHandlerOhausScoutPro*>(m_pSource->RUDGetFirstCollectHandlerPtr());
    ASSERT_NE(pHandler, nullptr);
    ASSERT_EQ(pHandler->PrepareForStart(), 0);
    pHandler->StartCollection();
    // Copies the values while the shared data is locked. Callers can then compare the copy without
    // holding up the collection.
    auto Values = [&]
    {
        SSharedData* pBlock = nullptr;
        StLockSharedData lock(pHandler, 1000);
        return pHandler->GetSharedDataForSensor(pSensor, &pBlock) ? pBlock->m_vValues : std::vector<double>();
    };
    // -1 is no weight but marks the point at which the balance sends a text without a number.
    const std::vector<double> vWeights = {10, 11, -1, 13, 14};
    for (size_t i = 0; i < vWeights.size(); ++i)
    {
        if (vWeights[i] < 0)
            m_pBalance->QueueReplies({"  Unstable  g\r\n  Unstable  g\r\n"});
        else
            m_pBalance->SetWeight(vWeights[i]);
        // Each point must have arrived before the clock moves on. Otherwise the next weight could
        // be set while the present one is still to be read. The first point comes without any
        // advance.
        ASSERT_TRUE(WaitUntil([&] { return Values().size() > i; }, 10s)) << i;
        m_Clock->AdvanceBy(1000);
    }
    // The third point repeats the 11 before it, in place of the reading that failed.
    EXPECT_EQ(Values(), (std::vector<double>{10, 11, 11, 13, 14}));
    pHandler->StopCollection();
}
} // namespace
