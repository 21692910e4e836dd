// The handheld's port device: kinds by port name, searches, the open and close orders and child handles.
#include "Handheld/GTrekpadDevice.h"

#include "Handheld/ZIDITrekpadMiniSource.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "HandheldFixture.h"
#include "Support/StTraceCapture.h"

namespace
{
class GTrekpadDeviceTest : public HandheldFixture
{
};

TEST_F(GTrekpadDeviceTest, KindsComeFromThePortNameAndTheSearchesMade)
{
    Plug(12, "both", kTrekpadDeviceMini);
    Plug(12, "mini", kTrekpadDeviceMini);
    m_Backend.Plug(14, "both");
    GTrekpadDevice::GetAllPhysicallyConnectedDevices(kTrekpadDeviceSecondGeneration);
    Plug(17, "stream", kTrekpadDeviceStream);
    // "both" was found by searches for two kinds, and the second generation wins over the mini.
    // The Bluetooth name was not plugged in at all and is known by its text. A name in no set
    // counts as the first model.
    const struct
    {
        const wchar_t* pName;
        ETrekpadDeviceType eKind;
    } cases[] = {
        {L"Bluetooth-stream", kTrekpadDeviceStreamBluetooth},
        {L"both", kTrekpadDeviceSecondGeneration},
        {L"mini", kTrekpadDeviceMini},
        {L"stream", kTrekpadDeviceStream},
        {L"never seen", kTrekpadDeviceOriginal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTrekpadDevice::GetDeviceTypeForPortName(c.pName), c.eKind) << c.pName;

    // A search for the first model leaves every set as it was; one for the mini starts its set afresh.
    m_Backend.Plug(5, "first");
    EXPECT_EQ(GTrekpadDevice::GetAllPhysicallyConnectedDevices(kTrekpadDeviceOriginal),
              (std::vector<cppstring>{L"first"}));
    EXPECT_EQ(GTrekpadDevice::GetDeviceTypeForPortName(L"mini"), kTrekpadDeviceMini);
    // Unplugging alone does not change the set; the name drops out with the next search for minis
    // and then falls back to the first model.
    m_Backend.Unplug("mini");
    EXPECT_EQ(GTrekpadDevice::GetAllPhysicallyConnectedDevices(kTrekpadDeviceMini), (std::vector<cppstring>{L"both"}));
    EXPECT_EQ(GTrekpadDevice::GetDeviceTypeForPortName(L"mini"), kTrekpadDeviceOriginal);
}

TEST_F(GTrekpadDeviceTest, SnapshotsAreKeptPerKind)
{
    GTrekpadDevice::StoreSnapshotOfAvailableDevices({L"a", L"b"}, kTrekpadDeviceMini);
    EXPECT_EQ(GTrekpadDevice::GetSnapshotOfAvailableDevices(kTrekpadDeviceMini), (std::vector<cppstring>{L"a", L"b"}));
    // A kind with no snapshot stored gives an empty list, not the names of another kind.
    EXPECT_TRUE(GTrekpadDevice::GetSnapshotOfAvailableDevices(kTrekpadDeviceStream).empty());
}

TEST_F(GTrekpadDeviceTest, AFullSizeUnitOpensOwnedWithItsFileTransferChildAndClosesEveryHandle)
{
    auto pUnit = m_Backend.Plug(5, "first");
    auto* pSource = AddSource<ZIDITrekpadOneSource>("first");
    GTrekpadDevice* pDevice = pSource->GetTrekpadDevice();
    ASSERT_NE(pDevice, nullptr);
    ASSERT_TRUE(pDevice->IsOpen());
    EXPECT_TRUE(pUnit->IsOwned());
    EXPECT_NE(pDevice->GetHBIOFTLDeviceHandle(), nullptr);
    // With false the call reports a handle that is already open, and with true it opens the child.
    // The file-transfer child above is there without being asked for.
    EXPECT_EQ(pDevice->GetHBIOAudioDeviceHandle(false), nullptr);
    EXPECT_NE(pDevice->GetHBIOAudioDeviceHandle(true), nullptr);
    // The opening thread keeps one hold of the unit's lock, which it gives back.
    EXPECT_TRUE(pDevice->UnlockDevice());
    // The first call gave back the single hold, so a second one has nothing to release and fails.
    EXPECT_FALSE(pDevice->UnlockDevice());
    // Taken again so that Close meets the lock held, as it is right after opening.
    EXPECT_TRUE(pDevice->LockDevice(1));

    EXPECT_EQ(pDevice->Close(), 0);
    EXPECT_FALSE(pDevice->IsOpen());
    EXPECT_EQ(pDevice->GetHBIODeviceHandle(), nullptr);
    EXPECT_EQ(pDevice->GetHBIOFTLDeviceHandle(), nullptr);
    EXPECT_FALSE(pUnit->IsOwned());
}

TEST_F(GTrekpadDeviceTest, AMissingFunctionGeneratorIsSearchedForAndTracedOnEveryRequest)
{
    auto pUnit = m_Backend.Plug(14, "second");
    // Removed before the source is added, so the device opens without this child and must still
    // open.
    pUnit->RemoveChild(11);
    auto* pSource = AddSource<ZIDITrekpadOneSource>("second");
    GTrekpadDevice* pDevice = pSource->GetTrekpadDevice();
    StTraceCapture traces;
    EXPECT_EQ(pDevice->GetHBIOFuncGenDeviceHandle(true), nullptr);
    // The failure is not remembered: the second request searches and traces again, which gives the
    // count of 2. Passing false below does not search, so the count stays there.
    EXPECT_EQ(pDevice->GetHBIOFuncGenDeviceHandle(true), nullptr);
    EXPECT_EQ(traces.Count(L"No Function Generator service found"), 2u);
    EXPECT_EQ(pDevice->GetHBIOFuncGenDeviceHandle(false), nullptr);
    EXPECT_EQ(traces.Count(L"No Function Generator service found"), 2u);
}

struct SRefusalCase
{
    const char* pName;
    bool bCollecting;
    // The button pressed in the alert about a running collection: 0 interrupts it and the unit
    // opens, 1 leaves it alone.
    int32_t nAnswer;
    bool bOwnedElsewhere;
    // Expected for three things at once: that opening succeeds, that the source may be tried again
    // and that a handle exists.
    bool bOpens;
};

class GTrekpadDeviceRefusalTest : public HandheldFixture, public ::testing::WithParamInterface<SRefusalCase>
{
};

TEST_P(GTrekpadDeviceRefusalTest, AUnitCollectingOnItsOwnOrOwnedElsewhereIsNotTriedAgain)
{
    const SRefusalCase& c = GetParam();
    auto pUnit = m_Backend.Plug(5, "first");
    pUnit->SetRemoteCollectionActive(c.bCollecting);
    pUnit->SetOwnedElsewhere(c.bOwnedElsewhere);
    AnswerAlerts(c.nAnswer);
    // Added without opening, because the settings above are to be met by the OpenDevice call
    // below, whose result the test needs.
    auto* pSource = AddSource<ZIDITrekpadOneSource>("first", false);
    GPortRef port = PortOf("first");
    EXPECT_EQ(pSource->OpenDevice(&port) == 0, c.bOpens);
    // The user is asked just about a running collection; a unit owned elsewhere is refused without
    // an alert.
    EXPECT_EQ(m_vAlerts.size(), c.bCollecting ? 1u : 0u);
    // A refused source must not be tried again, or the user would face the same question or
    // refusal repeatedly.
    EXPECT_EQ(pSource->IsTryCreationAgain(), c.bOpens);
    EXPECT_EQ(pSource->GetHBIODeviceHandle() != nullptr, c.bOpens);
}

INSTANTIATE_TEST_SUITE_P(Cases, GTrekpadDeviceRefusalTest,
                         ::testing::Values(SRefusalCase{"Idle", false, 0, false, true},
                                           SRefusalCase{"CollectingInterrupted", true, 0, false, true},
                                           SRefusalCase{"CollectingLeftAlone", true, 1, false, false},
                                           SRefusalCase{"OwnedElsewhere", false, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GTrekpadDeviceTest, AMiniOpensWithoutOwnershipOrChildrenAndAnUnknownNameFailsToOpen)
{
    Plug(12, "mini", kTrekpadDeviceMini);
    auto* pMini = AddSource<ZIDITrekpadMiniSource>("mini");
    ASSERT_TRUE(pMini->IsDeviceOpen());
    // A mini has no child for file transfer, so a null handle here goes with a device that is
    // open.
    EXPECT_EQ(pMini->GetTrekpadDevice()->GetHBIOFTLDeviceHandle(), nullptr);

    auto* pNone = AddSource<ZIDITrekpadMiniSource>("absent", false);
    // No unit of this name is plugged in, so the port exists in name alone and opening has to
    // fail.
    GPortRef port = PortOf("absent");
    StTraceCapture traces;
    EXPECT_NE(pNone->OpenDevice(&port), 0);
    EXPECT_NE(traces.Text().find(L"Error opening device"), cppstring::npos);
    // Unlike a refusal, a plain failure to open leaves the source free to be tried again, since
    // the unit may be plugged in later.
    EXPECT_TRUE(pNone->IsTryCreationAgain());
}
} // namespace
