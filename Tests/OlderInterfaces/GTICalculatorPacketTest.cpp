/*
 * Checks the calculator packet protocol byte by byte, without a calculator. A recording device
 * takes the place of the port: it serves reads from a prepared byte vector and keeps each write as
 * a separate entry, so both the bytes and their division into writes can be compared. The packet
 * tests call the static send and read functions on it directly. The handshake tests put it inside
 * a source whose model is set to 131, which fixes the machine ID expected on incoming packets and
 * the link code used on outgoing ones.
 */
#include "Collection/GDeviceIO.h"
#include "Collection/Types/GPortRef.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// A port that records every write as it was made and serves reads from bytes given in advance.
class RecordingDevice : public GDeviceIO
{
public:
    // Delegating gives the temporary port a name as the other constructor's parameter; the base
    // wants a pointer, and the address of a temporary cannot be taken.
    RecordingDevice() : RecordingDevice(GPortRef(kPortTypeSerial, L"rec", L"rec", 0, 0, nullptr, 0)) {}
    explicit RecordingDevice(GPortRef port) : GDeviceIO(kStdObjectTypeDeviceIOSerial, nullptr, &port)
    {
        Open(nullptr);
    }
    // Closes here and not in the base, because once this destructor has finished the overrides
    // below can no longer be reached. The check is needed since a test may have closed the device
    // already.
    ~RecordingDevice() override
    {
        if (IsOpen())
            Close();
    }

    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum) override
    {
        // Gives out the smallest of the count asked for, the caller's maximum and what is left.
        // Running dry is not an error: the result is still 0 and only the lowered count tells.
        // With 2 bytes left, a request for 9 returns 0 and a count of 2.
        const size_t n = std::min<size_t>({*pCount, nMaximum, m_vInput.size() - m_nReadAt});
        std::memcpy(pBuffer, m_vInput.data() + m_nReadAt, n);
        m_nReadAt += n;
        *pCount = n;
        return 0;
    }
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override
    {
        const auto* p = static_cast<const uint8_t*>(pBuffer);
        m_vWrites.emplace_back(p, p + *pCount);
        return 0;
    }
    int64_t OSClearIO() override { return 0; }

    // Shows how far a read went, so a test can tell whether bytes after a packet were left for the
    // next one.
    Bytes Unread() const { return Bytes(m_vInput.begin() + static_cast<std::ptrdiff_t>(m_nReadAt), m_vInput.end()); }

    Bytes m_vInput;
    size_t m_nReadAt = 0;
    std::vector<Bytes> m_vWrites;
};

TEST(TIPacketTest, AHeaderIsFourSingleByteWritesAndDataGoesInChunksOfFour)
{
    RecordingDevice device;
    const STIPacketHeader header{0x03, 0x56, 0x0000};
    EXPECT_NE(GTICalculatorSource::SendPacket(&device, &header), -1);
    EXPECT_EQ(device.m_vWrites, (std::vector<Bytes>{{0x03}, {0x56}, {0x00}, {0x00}}));

    device.m_vWrites.clear();
    const STIPacket packet = GTICalculatorSource::MakePacket(0x03, 0x15, {1, 2, 3, 4, 5, 6, 0xFF});
    EXPECT_NE(GTICalculatorSource::SendPacket(&device, &packet), -1);
    // The checksum is the 16-bit sum of the data: 1+2+3+4+5+6 is 21, plus 255 is 276, or 0x0114,
    // sent low byte first as 0x14, 0x01. Data and checksum form one run of nine bytes, cut into 4,
    // 4 and 1, so the checksum may straddle two writes.
    EXPECT_EQ(device.m_vWrites, (std::vector<Bytes>{{0x03}, {0x15}, {0x07}, {0x00}, {1, 2, 3, 4}, {5, 6, 0xFF, 0x14},
                                                    {0x01}}));
}

TEST(TIPacketTest, SendingFailsWithoutAnOpenDeviceOrWithABufferShorterThanItsLength)
{
    RecordingDevice device;
    STIPacket packet = GTICalculatorSource::MakePacket(0x03, 0x15, {1, 2, 3});
    EXPECT_EQ(GTICalculatorSource::SendPacket(nullptr, &packet), -1);
    // The cast picks the overload, since a bare nullptr would fit both the packet and the header
    // pointer.
    EXPECT_EQ(GTICalculatorSource::SendPacket(&device, static_cast<const STIPacket*>(nullptr)), -1);
    // The packet holds three data bytes and a checksum but now claims 40. The length is checked
    // against the buffer after the header has gone out, so the four header writes are still made
    // and no data follows.
    packet.m_Header.m_nLength = 40;
    EXPECT_EQ(GTICalculatorSource::SendPacket(&device, &packet), -1);
    EXPECT_EQ(device.m_vWrites.size(), 4u); // the header only
    device.Close();
    EXPECT_EQ(GTICalculatorSource::SendPacket(&device, &packet.m_Header), -1);
}

// The bytes on the line and what reading them must give. The length and data are compared only
// when the read succeeds; the number of bytes left unread is compared in both cases.
struct SReadCase
{
    const char* pName;
    Bytes vInput;
    bool bSucceeds;
    uint16_t nLength;
    Bytes vData;
    size_t nLeftUnread;
};

class TIReadPacketTest : public ::testing::TestWithParam<SReadCase>
{
};

TEST_P(TIReadPacketTest, ReadsTheHeaderDataAndChecksum)
{
    RecordingDevice device;
    device.m_vInput = GetParam().vInput;
    STIPacket packet;
    const int64_t nResult = GTICalculatorSource::ReadPacket(&device, &packet, 16);
    EXPECT_EQ(nResult != -1, GetParam().bSucceeds);
    if (GetParam().bSucceeds)
    {
        EXPECT_EQ(packet.m_Header.m_nLength, GetParam().nLength);
        // Compares just the first DataLength() bytes, as the buffer may be longer than the
        // packet's data.
        EXPECT_EQ(Bytes(packet.m_vData.begin(), packet.m_vData.begin() + packet.DataLength()), GetParam().vData);
    }
    EXPECT_EQ(device.Unread().size(), GetParam().nLeftUnread);
}

// The good checksum is 1+2+255 = 258 = 0x0102, which arrives as 02 01; the same two bytes swapped
// must be refused. A DONE (0x92) that states a length of 0x1234 is reported with length 0 and
// takes no data, so the two bytes after it stay unread. A failed read has still consumed what was
// there.
INSTANTIATE_TEST_SUITE_P(
    Packets, TIReadPacketTest,
    ::testing::Values(SReadCase{"DoneIsLengthZeroWhateverArrived", {0x83, 0x92, 0x34, 0x12, 9, 9}, true, 0, {}, 2},
                      SReadCase{"ChecksumLowByteFirst", {0x83, 0x15, 3, 0, 0x01, 0x02, 0xFF, 0x02, 0x01}, true, 3,
                                {0x01, 0x02, 0xFF}, 0},
                      SReadCase{"WrongChecksum", {0x83, 0x15, 3, 0, 0x01, 0x02, 0xFF, 0x01, 0x02}, false, 0, {}, 0},
                      SReadCase{"ChecksumOfOneByte", {0x83, 0x15, 3, 0, 0x01, 0x02, 0xFF, 0x02}, false, 0, {}, 0},
                      SReadCase{"DataShortOfItsLength", {0x83, 0x15, 9, 0, 0x01, 0x02}, false, 0, {}, 0},
                      SReadCase{"ShortHeader", {0x83, 0x56, 0}, false, 0, {}, 0},
                      SReadCase{"HeaderOnly", {0x83, 0x56, 0, 0}, true, 0, {}, 0}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(TIPacketTest, APacketLongerThanASigned16BitCapacityIsReadWhole)
{
    RecordingDevice device;
    // 40000 is above 32767, so a length or capacity held in a signed 16-bit value would turn
    // negative.
    Bytes vData(40000);
    for (size_t i = 0; i < vData.size(); ++i)
        vData[i] = static_cast<uint8_t>(i * 7);
    const STIPacket sent = GTICalculatorSource::MakePacket(0x98, 0x15, vData);
    // The length goes low byte first: 40000 is 0x9C40, sent as 0x40, 0x9C. The sent packet's
    // buffer follows the header because it carries the checksum as well as the data.
    device.m_vInput = {0x98, 0x15, static_cast<uint8_t>(40000 & 0xFF), static_cast<uint8_t>(40000 >> 8)};
    device.m_vInput.insert(device.m_vInput.end(), sent.m_vData.begin(), sent.m_vData.end());
    STIPacket packet;
    ASSERT_NE(GTICalculatorSource::ReadPacket(&device, &packet, 1030), -1);
    // The capacity asked for was 1030, so the read has to enlarge the buffer to the length found
    // in the header.
    EXPECT_EQ(packet.m_nCapacity, 40000u);
    EXPECT_EQ(Bytes(packet.m_vData.begin(), packet.m_vData.begin() + packet.DataLength()), vData);
}

TEST(TIPacketTest, AFailedHeaderReadLeavesLengthZero)
{
    RecordingDevice device;
    device.m_vInput = {0x83, 0x15};
    // Starts with a length of 77, so the 0 expected below must have been written by the failed
    // read and not left over from before.
    STIPacketHeader header{1, 2, 77};
    EXPECT_EQ(GTICalculatorSource::ReadPacket(&device, &header), -1);
    EXPECT_EQ(header.m_nLength, 0);
}

// A model code, the link code used when talking to that model, and the display name. The link code
// is often different, as with 131 and 3, and two models may share one: 136 and 152 both give 8.
struct SModelCase
{
    uint8_t nCode;
    uint8_t nLinkCode;
    const wchar_t* pName;
};

class TIModelTableTest : public ::testing::TestWithParam<SModelCase>
{
};

TEST_P(TIModelTableTest, EachCodeHasItsLinkCodeAndName)
{
    EXPECT_EQ(GTICalculatorSource::FindLinkCode(GetParam().nCode), GetParam().nLinkCode);
    EXPECT_EQ(GTICalculatorSource::GetCalculatorName(GetParam().nCode), GetParam().pName);
}

INSTANTIATE_TEST_SUITE_P(Models, TIModelTableTest,
                         ::testing::Values(SModelCase{0, 0, L"Unknown"}, SModelCase{16, 16, L"CBL"},
                                           SModelCase{66, 50, L"Benchlink"}, SModelCase{115, 35, L"TI-83/84 Plus"},
                                           SModelCase{116, 7, L"TI-73"}, SModelCase{130, 2, L"TI-82"},
                                           SModelCase{131, 3, L"TI-83"}, SModelCase{133, 5, L"TI-85"},
                                           SModelCase{134, 6, L"TI-86"}, SModelCase{136, 8, L"TI-92 Plus"},
                                           SModelCase{137, 9, L"TI-92"}, SModelCase{152, 8, L"TI-89"},
                                           SModelCase{254, 254, L"Benchlink"}));

TEST(TIModelTableTest, LinkCodesAreNamedAndAnUnknownCodeIsItsOwnLinkCode)
{
    // Names can be looked up by link code too. Since 8 stands for two models, its name mentions
    // both.
    EXPECT_EQ(GTICalculatorSource::GetCalculatorName(8), L"TI-89Link or TI-92PlusLink");
    EXPECT_EQ(GTICalculatorSource::GetCalculatorName(35), L"TI-83PlusLink");
    EXPECT_EQ(GTICalculatorSource::GetCalculatorName(25), L"CBLLink");
    EXPECT_EQ(GTICalculatorSource::GetCalculatorName(0x99), L"");
    StTraceCapture trace;
    // An unlisted code comes back unchanged, and the assumption made about it is traced.
    EXPECT_EQ(GTICalculatorSource::FindLinkCode(0x99), 0x99);
    EXPECT_EQ(trace.Count(L"Will assume this is a USB Direct device"), 1u);
    // The text is hexadecimal and padded to two characters: 0x31 gives "31", not its decimal 49.
    EXPECT_EQ(GTICalculatorSource::ConvertShortTo2CharString(5), "05");
    EXPECT_EQ(GTICalculatorSource::ConvertShortTo2CharString(0x31), "31");
}

// Opens up the device pointer so that a test can put its own device into a source without
// connecting to a port.
class HandshakeSource : public GTICalculatorSource
{
public:
    HandshakeSource() : GTICalculatorSource(nullptr) {}
    void TakeDevice(GDeviceIO* pDevice) { m_pDevice = pDevice; }
};

class TIHandshakeTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pSource = std::make_unique<HandshakeSource>();
        m_pDevice = new RecordingDevice;
        // Model 131 is 0x83, the ID incoming packets must carry; outgoing packets use its link
        // code, 3.
        m_pSource->SetModelCode(131);
        m_pSource->TakeDevice(m_pDevice);
    }
    std::unique_ptr<HandshakeSource> m_pSource;
    RecordingDevice* m_pDevice = nullptr;
};

TEST_F(TIHandshakeTest, AcknowledgementsMustComeFromTheModelAndARefusalIsTraced)
{
    // Five packets, read in order by the calls below: a good ACK, an ACK from another machine
    // (0x73), a refusal (0x5A), a ready (0x09) and a DONE (0x92). Adding, removing or reordering a
    // call shifts the packet that each later one sees.
    m_pDevice->m_vInput = {0x83, 0x56, 0, 0, 0x73, 0x56, 0, 0, 0x83, 0x5A, 0, 0, 0x83, 0x09, 0, 0, 0x83, 0x92, 0, 0};
    StTraceCapture trace;
    EXPECT_NE(m_pSource->GetACK(), -1);
    EXPECT_EQ(m_pSource->GetACK(), -1);
    EXPECT_EQ(trace.Count(L"CHK received!!!"), 0u);
    EXPECT_EQ(m_pSource->GetACK(), -1);
    EXPECT_EQ(trace.Count(L"CHK received!!!"), 1u);
    // Both failures leave this trace, the wrong machine and the refusal; the refusal adds its own
    // as well.
    EXPECT_EQ(trace.Count(L"Error getting ACK."), 2u);
    EXPECT_NE(m_pSource->GetRDY(), -1);
    EXPECT_NE(m_pSource->GetDONE(), -1);
    // All 20 bytes have been used by now, so this read finds an empty line.
    EXPECT_EQ(m_pSource->GetRTC(), -1);
}

TEST_F(TIHandshakeTest, HandshakesAreSentWithTheLinkCode)
{
    EXPECT_NE(m_pSource->SendACK(), -1);
    EXPECT_NE(m_pSource->SendRDY(), -1);
    EXPECT_NE(m_pSource->SendDONE(), -1);
    EXPECT_NE(m_pSource->SendCHK(), -1);
    Bytes vAll;
    // Joins the writes, because a header goes out as four writes of one byte each.
    for (const Bytes& v : m_pDevice->m_vWrites)
        vAll.insert(vAll.end(), v.begin(), v.end());
    EXPECT_EQ(vAll, (Bytes{3, 0x56, 0, 0, 3, 0x09, 0, 0, 3, 0x92, 0, 0, 3, 0x5A, 0, 0}));
}

TEST_F(TIHandshakeTest, TheCatalogueNamesGoOutByKindAndANullRecordIsRefused)
{
    EXPECT_EQ(m_pSource->Message(GMsg::kTIGetCatalogNames, nullptr), -1);
    STIUserCatalog catalog;
    // Filled beforehand to prove that the message replaces the old names and does not add to them.
    catalog.m_vListNames = {"stale"};
    EXPECT_EQ(m_pSource->Message(GMsg::kTIGetCatalogNames, &catalog), 0);
    EXPECT_TRUE(catalog.m_vListNames.empty());
    EXPECT_EQ(catalog.m_nObjectID, static_cast<int64_t>(m_pSource->GetID()));
    // The base has no catalogue of its own to update.
    EXPECT_EQ(m_pSource->Message(GMsg::kTIUpdateCatalog, nullptr), -1);
}
} // namespace
