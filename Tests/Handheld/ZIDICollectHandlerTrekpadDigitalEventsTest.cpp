// Digital events of drop counters and of digital sensors that are neither gates nor counters, pass by pass.
#include "Handheld/ZIDICollectHandlerTrekpadDigitalEvents.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "HandheldFixture.h"
#include "Support/StTraceCapture.h"

namespace
{
class ZIDICollectHandlerTrekpadDigitalEventsTest : public HandheldFixture
{
protected:
    void SetUp() override
    {
        HandheldFixture::SetUp();
        m_pUnit = Plug(12, "mini", kTrekpadDeviceMini);
        m_pUnit->SetTick(0.0001);
        m_pUnit->SetPeriodLimits(0.0001, 100.0);
        m_pSource = AddSource<ZIDITrekpadMiniSource>("mini");
        Manager()->m_bUserLiveReadouts = false;
        Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    }
    ZIDISensor* Connected(const wchar_t* pIDName, uint64_t nChannel)
    {
        EXPECT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), nChannel, pIDName, 0, false));
        return Manager()->GetSensorForChannelIndex(m_pSource->GetID(), nChannel);
    }
    ZIDICollectHandlerTrekpadDigitalEvents* Prepared()
    {
        m_pSource->RUDCreateCollectHandler();
        auto* pHandler =
            dynamic_cast<ZIDICollectHandlerTrekpadDigitalEvents*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        EXPECT_NE(pHandler, nullptr);
        if (pHandler == nullptr)
            return nullptr;
        EXPECT_EQ(pHandler->PrepareForStart(), 0);
        pHandler->StartCollection();
        return pHandler;
    }
    static std::vector<double> Shared(ZIDICollectHandler* pHandler, int64_t nChannel)
    {
        StLockSharedData lock(pHandler, 1000);
        for (const SSharedData& data : pHandler->SharedData())
            if (data.m_nChannelIndex == nChannel)
                return data.m_vValues;
        return {};
    }

    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    ZIDITrekpadMiniSource* m_pSource = nullptr;
};
} // namespace

TEST_F(ZIDICollectHandlerTrekpadDigitalEventsTest, EachDropIsCountedOnFromTheLastEvenWithinOnePass)
{
    ZIDISensor* pDrops = Connected(L"QDC", 5);
    ZIDISensor* pProbe = Connected(L"VP", 1);
    auto* pHandler = Prepared();
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->m_vDigitalSensors, std::vector<ZIDISensor*>{pDrops});
    EXPECT_EQ(pHandler->m_vAnalogAndMDSensors, std::vector<ZIDISensor*>{pProbe});
    // The unit counts on; the source reads each step from the first reading, so 1 is a drop and 0 the
    // other edge. Two drops in one pass are the first and the second.
    m_pUnit->Inject(5, {7, 8, 8, 9}, {50, 100, 150, 200});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_EQ(Shared(pHandler, 5), (std::vector<double>{pDrops->CalibrateData(1), pDrops->CalibrateData(2)}));
    // Before the main thread has moved them into the column, the next pass goes on counting.
    m_pUnit->Inject(5, {10}, {300});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_EQ(Shared(pHandler, 5), (std::vector<double>{pDrops->CalibrateData(1), pDrops->CalibrateData(2),
                                                        pDrops->CalibrateData(3)}));
    // Drops carry no times: a probe that has not read yet counts 0 in each point.
    EXPECT_EQ(Shared(pHandler, 1), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(ZIDICollectHandlerTrekpadDigitalEventsTest, AnEventOfAnotherDigitalSensorMakesNoPointAndIsTraced)
{
    ZIDISensor* pOther = Connected(L"QPG", 5);
    // A digital input of the catalogue that is neither a gate nor a drop counter.
    pOther->m_SensorRecord.IDName = L"QXX";
    auto* pHandler = Prepared();
    ASSERT_NE(pHandler, nullptr);
    ASSERT_EQ(pHandler->m_vDigitalSensors, std::vector<ZIDISensor*>{pOther});
    m_pUnit->Inject(5, {1, 1}, {100, 200});
    StTraceCapture traces;
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_EQ(traces.Count(L"Dig Events with a dig sensor that's not a potogate or Drop Counter"), 2u);
    EXPECT_TRUE(Shared(pHandler, 5).empty());
    EXPECT_TRUE(Shared(pHandler, 0).empty());
}
