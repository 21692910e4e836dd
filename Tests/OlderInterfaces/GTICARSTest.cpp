/*
 * Checks the packet codec, the fragment layer and the calculator source from the bytes up to the
 * catalogue and its variables. The first tests encode or decode packets in memory; the fixture
 * tests plug a fake USB device into a backend, let a simulated calculator answer at the same
 * location, and drive either the source, through messages, or the fragment layer directly. A
 * source must be connected and its catalogue updated before variables are read by name. Faults are
 * queued on the simulated calculator just before the call they should affect, and the tests then
 * check both the result code and what data was kept.
 */
#include "OlderInterfaces/Calculators/GTICARS.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GSourceServer.h"
#include "Collection/Types/GPortRef.h"
#include "OlderInterfaces/Calculators/GTICARSSource.h"
#include "OlderInterfaces/Calculators/GTIUSBGraphLinkDevice.h"
#include "Platform/USB/MUSBX.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedCARSCalculator.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes Of(const GTICARSPacket& packet)
{
    return Bytes(packet.GetBytes(), packet.GetBytes() + packet.GetSize());
}

TEST(CARSPacketTest, RequestsHaveTheirFixedLayouts)
{
    std::unique_ptr<GTICARSPacket> pDirectory(GTICARSPacket::NewGetDirectoryPacket());
    // The first four bytes are a big-endian size that leaves out itself and the two command bytes:
    // 0x0F announces 15 payload bytes, and 4 + 2 + 15 gives the 21 listed here.
    EXPECT_EQ(Of(*pDirectory), (Bytes{0x00, 0x00, 0x00, 0x0F, 0x00, 0x09, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00,
                                      0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x01}));
    std::unique_ptr<GTICARSPacket> pGreet(GTICARSPacket::NewGreetPacket(3, 1, 0, 2000));
    ASSERT_EQ(pGreet->GetSize(), 20u);
    uint16_t nMode = 0, nMajor = 0, nMinor = 0;
    uint32_t nValue = 0;
    EXPECT_TRUE(pGreet->DecodeGreetPacket(&nMode, &nMajor, &nMinor, &nValue));
    EXPECT_EQ((std::vector<uint32_t>{nMode, nMajor, nMinor, nValue}), (std::vector<uint32_t>{3, 1, 0, 2000}));
    std::unique_ptr<GTICARSPacket> pQuery(GTICARSPacket::NewQueryPacket());
    // The payload is a count and then that many attribute numbers, two bytes each: five attributes
    // make 2 + 5 * 2 = 12, the size in the fourth byte.
    EXPECT_EQ(Of(*pQuery), (Bytes{0, 0, 0, 12, 0, 7, 0, 5, 0, 1, 0, 2, 0, 3, 0, 4, 0, 11}));
    std::unique_ptr<GTICARSPacket> pAck(GTICARSPacket::NewAckPacket(true));
    EXPECT_TRUE(pAck->DecodeAckPacket());
    const uint8_t data[] = {7, 8};
    std::unique_ptr<GTICARSPacket> pError(GTICARSPacket::NewErrorPacket(9, data, 2));
    uint16_t nCode = 0;
    EXPECT_TRUE(pError->DecodeErrorPacket(&nCode));
    EXPECT_EQ(nCode, 9);
    size_t nLength = 0;
    ASSERT_NE(pError->GetErrorData(&nLength), nullptr);
    EXPECT_EQ(nLength, 2u);
}

TEST(CARSPacketTest, NamesTravelAsLengthPrefixedSegments)
{
    // Each part between backslashes becomes a length byte and its characters, and a zero length
    // ends the name. An empty name is therefore just the terminator.
    EXPECT_EQ(GTICARSPacket::CStringToPNBuffer("main"), (Bytes{4, 'm', 'a', 'i', 'n', 0}));
    EXPECT_EQ(GTICARSPacket::CStringToPNBuffer("l1"), (Bytes{2, 'l', '1', 0}));
    EXPECT_EQ(GTICARSPacket::CStringToPNBuffer("a\\b"), (Bytes{1, 'a', 1, 'b', 0}));
    EXPECT_EQ(GTICARSPacket::CStringToPNBuffer(""), (Bytes{0}));
    const Bytes v{1, 'a', 1, 'b', 0, 9};
    size_t nAt = 0;
    std::string sName;
    EXPECT_TRUE(GTICARSPacket::PNToCString(v.data(), v.size(), &nAt, &sName));
    EXPECT_EQ(sName, "a\\b");
    // The position ends up behind the terminator, on the byte 9 that belongs to whatever follows,
    // so fields can be decoded one after another.
    EXPECT_EQ(nAt, 5u);
    nAt = 0;
    // Three bytes end right after the second length byte, which promises a character that is not
    // there.
    EXPECT_FALSE(GTICARSPacket::PNToCString(v.data(), 3, &nAt, &sName));
    GTIFileObject file;
    file.m_sName = "l1";
    std::string sPath;
    file.GetPathName(&sPath);
    // With no folder the path is the bare name, without a leading backslash.
    EXPECT_EQ(sPath, "l1");
    file.m_sFolder = "main";
    sPath.clear();
    file.GetPathName(&sPath);
    EXPECT_EQ(sPath, "main\\l1");
}

// Wraps a payload in a packet for the decoders. A nonzero nSizeChange makes the announced size
// differ from the bytes present, while the bytes themselves stay unchanged.
GTICARSPacket Packet(uint16_t nCommand, const Bytes& vPayload, int nSizeChange = 0)
{
    Bytes v = GSimulatedCARSCalculator::MakePacket(nCommand, vPayload);
    // Byte 3 is the low byte of the big-endian size, and the sum wraps at 256 without carrying
    // into byte 2, so payload and change must stay small together.
    v[3] = static_cast<uint8_t>(v[3] + nSizeChange);
    GTICARSPacket packet;
    packet.Assign(v.data(), v.size());
    return packet;
}

TEST(CARSPacketTest, AQueryResponseSkipsFlaggedAndUnrequestedEntriesAndStopsAtItsBytes)
{
    // Attribute 3 flagged (3 bytes); attribute 9 unrequested with 4 bytes; attribute 1 after them.
    const Bytes vPayload{0, 3, 0, 3, 1, 0, 9, 0, 0, 4, 1, 2, 3, 4, 0, 1, 0, 0, 4, 0, 0, 1, 0x73};
    GTIQueryObject query;
    EXPECT_TRUE(Packet(0x0008, vPayload).DecodeQueryResponse(&query));
    EXPECT_EQ(query.m_nAttribute1, 0x173u);

    GTIQueryObject cut;
    // Dropping two bytes leaves attribute 1 with half of its four-byte value. The decode fails and
    // the field keeps its zero instead of taking a partial number.
    EXPECT_FALSE(Packet(0x0008, Bytes(vPayload.begin(), vPayload.end() - 2)).DecodeQueryResponse(&cut));
    EXPECT_EQ(cut.m_nAttribute1, 0u);
    GTIQueryObject lying;
    // Attribute 2 claims 0xFFFF bytes of value where one is present.
    EXPECT_FALSE(Packet(0x0008, {0, 1, 0, 2, 0, 0xFF, 0xFF, 'x'}).DecodeQueryResponse(&lying));
}

// One pair of type words and the variable type it should give; type 0 stands for a file that the
// catalogue does not take.
struct STypeCase
{
    uint16_t nWord1;
    uint16_t nWord2;
    int32_t nVarType;
};

class CARSTypeTest : public ::testing::TestWithParam<STypeCase>
{
};

TEST_P(CARSTypeTest, TheTypeWordsOfADirectoryEntryPickItsVariableType)
{
    // The entry is folder, name, attribute count 2 and then the attributes. Attribute 2 holds the
    // two type words in four bytes, and attribute 1 holds the file size, 42.
    Bytes v{4, 'm', 'a', 'i', 'n', 0, 1, 'T', 0, 0, 2, 0, 2, 0, 0, 4};
    v.insert(v.end(), {static_cast<uint8_t>(GetParam().nWord1 >> 8), static_cast<uint8_t>(GetParam().nWord1),
                       static_cast<uint8_t>(GetParam().nWord2 >> 8), static_cast<uint8_t>(GetParam().nWord2)});
    v.insert(v.end(), {0, 1, 0, 0, 4, 0, 0, 0, 42});
    GTIFileObject file;
    ASSERT_TRUE(Packet(0x000A, v).DecodeDirectoryData(&file));
    EXPECT_EQ(file.m_sFolder, "main");
    EXPECT_EQ(file.m_nSize, 42u);
    EXPECT_EQ(GTICARS::GetVarTypeForFile(file), GetParam().nVarType);
    std::vector<GTIFileObject> vFiles{file};
    GTICARS::FilterDirectory(&vFiles, GTICARS::GetSupportedTypes());
    // Filtering works in place and follows the same mapping: an entry of type 0 is removed, the
    // others stay.
    EXPECT_EQ(vFiles.size(), GetParam().nVarType == 0 ? 0u : 1u);
}

// The second word is read in the light of the first: 4 means a list under 0xF004 but nothing
// supported under 0xF007, where 1 is the list.
INSTANTIATE_TEST_SUITE_P(Types, CARSTypeTest,
                         ::testing::Values(STypeCase{0xF004, 10, 4}, STypeCase{0xF004, 4, 2}, STypeCase{0xF007, 1, 2},
                                           STypeCase{0xF007, 4, 0}, STypeCase{0x1234, 1, 0}));

TEST(CARSPacketTest, ADirectoryEntryRunningPastItsBytesIsRefused)
{
    GTIFileObject file;
    EXPECT_FALSE(Packet(0x000A, {9, 'm', 'a'}).DecodeDirectoryData(&file));
    // Here the names are complete, but the one attribute claims 0x1000 bytes and the payload ends
    // at its length.
    EXPECT_FALSE(Packet(0x000A, {0, 1, 'T', 0, 0, 1, 0, 1, 0, 0x10, 0}).DecodeDirectoryData(&file));
    // The entry itself is complete, with two empty names and no attributes. Only the announced
    // size is false, 54 against 4 bytes present, so this exercises the size check alone.
    EXPECT_FALSE(Packet(0x000A, {0, 0, 0, 0}, 50).DecodeDirectoryData(&file));
}

// Builds a nine-byte real: sign byte, exponent offset by 0x80, then packed decimal digits with the
// point after the first. Real9(0x15, 0) is 1.5.
Bytes Real9(uint8_t nDigits, int nExponent)
{
    return {0x00, static_cast<uint8_t>(0x80 + nExponent), nDigits, 0, 0, 0, 0, 0, 0};
}

// Puts a simulated calculator on a fake USB bus and gives tests a source connected through the
// real server.
class CARSCalculatorTest : public TallyscopeTest
{
protected:
    static constexpr uint32_t kLocation = 0x01900000;
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Backend.Plug(GFakeUSBBackend::Device(GTIUSBGraphLinkDevice::kVendorID, 0xE004, kLocation));
        m_pCalculator = std::make_unique<GSimulatedCARSCalculator>(&m_Backend, kLocation, 0x173, "Bench 84");
    }
    void TearDown() override
    {
        // The sources go first, while the calculator and the backend they talk through still
        // exist; the base class is torn down last.
        Server()->DeleteAllNonRUDSources();
        m_pCalculator.reset();
        TallyscopeTest::TearDown();
    }
    static GSourceServer* Server()
    {
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }
    static GPortRef Port()
    {
        // Location and name are left blank, so the server has to find the calculator by vendor and
        // product. Tests that bypass the server fill them in themselves.
        GPortRef port(kPortTypeUSB, L"", L"", GTIUSBGraphLinkDevice::kVendorID, 0xE004, nullptr, 0);
        port.m_nCalculatorKind = kCalculatorLinkDirectUSB;
        return port;
    }
    // Runs the server's search and returns the source it made, or null when the resulting ID does
    // not lead to a source of this type. The server keeps ownership, and TearDown deletes it
    // there.
    GTICARSSource* Connect()
    {
        GPortRef port = Port();
        const uint64_t nID = Server()->FindAndCreateCalculator(&port);
        // The search writes the model it found back into the port, so it is kept for tests to
        // compare with the source's own model code.
        m_nPortModel = port.m_nCalculatorMachineID;
        return dynamic_cast<GTICARSSource*>(GStdObject::GetStdObjectPtr(nID));
    }
    // The fragments the program wrote, by type byte, after the first written index.
    std::vector<uint8_t> WrittenTypes(size_t nFrom) const
    {
        std::vector<uint8_t> v;
        const std::vector<std::string> vWritten = m_Backend.Written(kLocation);
        for (size_t i = nFrom; i < vWritten.size(); ++i)
            if (vWritten[i].size() >= 5)
                v.push_back(static_cast<uint8_t>(vWritten[i][4]));
        return v;
    }
    void AddFiles()
    {
        // Content of the first format: a little-endian count of 3, then nine-byte reals for 1.5, 2
        // and 3.
        m_pCalculator->AddFile({"main", "L1", 0xF007, 1, [] {
                                    Bytes v{3, 0};
                                    for (const uint8_t d : {0x15, 0x20, 0x30})
                                    {
                                        const Bytes r = Real9(d, 0);
                                        v.insert(v.end(), r.begin(), r.end());
                                    }
                                    return v;
                                }()});
        // A table: one column of the integers 8 and 9, titled "t".
        m_pCalculator->AddFile({"main", "T", 0xF004, 10,
                                Bytes{0, 23, 0, 1, 1, 0, 8, 0xE5, 9, 1, 0x1F, 8, 1, 0x1F, 0, 0xD9, 0, 1, 1, 0, 0, 0, 0,
                                      't', 0}});
        // These type words are not supported, so this file must be missing from the catalogue
        // though the calculator lists it.
        m_pCalculator->AddFile({"main", "P", 0x1234, 5, Bytes{1, 2, 3}});
        // The same kind of variable as L1 in the other format: five content bytes holding the
        // integer 6. Both must come out as lists.
        m_pCalculator->AddFile({"main", "L2", 0xF004, 4, Bytes{0, 5, 0xE5, 6, 1, 0x1F, 0}});
    }

    // Declared before the calculator, which holds a pointer to it, so it is destroyed after it.
    GFakeUSBBackend m_Backend;
    std::unique_ptr<GSimulatedCARSCalculator> m_pCalculator;
    uint8_t m_nPortModel = 0;
};

TEST_F(CARSCalculatorTest, ACalculatorOnUSBIsFoundByQueryAndItsFilteredDirectoryIsTheCatalogue)
{
    AddFiles();
    GTICARSSource* pSource = Connect();
    ASSERT_NE(pSource, nullptr);
    // The calculator reports 0x173 and the model code is its low byte.
    EXPECT_EQ(pSource->GetModelCode(), 0x73);
    EXPECT_EQ(m_nPortModel, 0x73);
    cppstring sName;
    EXPECT_EQ(pSource->Message(GMsg::kTIGetCalculatorName, &sName), 0);
    EXPECT_EQ(sName, L"Bench 84");
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    // Four files were added and P was filtered out. The order of the calculator is kept, which is
    // why index 1 below is T.
    ASSERT_EQ(pSource->GetCatalog().size(), 3u);
    EXPECT_EQ(pSource->GetCatalogListNames(), (std::vector<std::string>{"main\\L1", "main\\L2"}));
    EXPECT_EQ(pSource->GetCatalogDataTableNames(), std::vector<std::string>{"main\\T"});
    EXPECT_EQ(pSource->GetCatalog()[1].m_sName, "main\\T");
    // The catalogue and the file list run in parallel: the same index gives the full path in one
    // and the bare name in the other.
    EXPECT_EQ(pSource->GetFiles()[1].m_sName, "T");

    STIVar_LIST list;
    list.m_sName = "main\\L1";
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &list), 0);
    EXPECT_EQ(list.m_vValues, (std::vector<double>{1.5, 2, 3}));
    STIVar_LIST list68k;
    list68k.m_sName = "main\\L2";
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &list68k), 0);
    EXPECT_EQ(list68k.m_vValues, std::vector<double>{6});
    STIVar_CBLDATA table;
    table.m_sName = "main\\T";
    EXPECT_EQ(pSource->Message(GMsg::kTIGetDataTable, &table), 0);
    EXPECT_EQ(table.m_vColumns, (std::vector<std::vector<double>>{{8, 9}}));
    EXPECT_EQ(table.m_vColumnTitles, std::vector<std::string>{"t"});
    STIVar_LIST missing;
    missing.m_sName = "main\\P";
    // P exists on the calculator but not in the catalogue. Asking for it succeeds with an empty
    // list rather than an error.
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &missing), 0);
    EXPECT_TRUE(missing.m_vValues.empty());
}

// Pins the boundary where a packet is split. Type 4 marks the last fragment and type 3 one with
// more to follow, so 64 bytes must go out as a single type 4, with no empty fragment after it.
TEST_F(CARSCalculatorTest, APacketOfTheFragmentSizeIsOneLastFragmentAndOneByteMoreIsTwo)
{
    GPortRef port = Port();
    port.m_sLocation = port.m_sDisplayName = [] {
        cppstring s;
        MUSBX::USBRefToString(kLocation, s);
        return s;
    }();
    GTIUSBGraphLinkDevice device(kStdObjectTypeDeviceIOUSBGraphLink, nullptr, &port);
    GTICARSFragment layer(&device);
    ASSERT_EQ(layer.BeginIO(), 0);
    EXPECT_EQ(layer.GetFragmentSize(), 64u);
    // Negotiation has already written to the bus, so the count taken here keeps its fragments out
    // of the comparison.
    const size_t nBefore = m_Backend.Written(kLocation).size();
    EXPECT_EQ(layer.WritePacket(GTICARSPacket(64, 0x4242)), 0);
    EXPECT_EQ(WrittenTypes(nBefore), std::vector<uint8_t>{4});
    const size_t nMiddle = m_Backend.Written(kLocation).size();
    EXPECT_EQ(layer.WritePacket(GTICARSPacket(65, 0x4242)), 0);
    EXPECT_EQ(WrittenTypes(nMiddle), (std::vector<uint8_t>{3, 4}));
    // Five header bytes and the one byte left over from 65 - 64.
    EXPECT_EQ(m_Backend.Written(kLocation).back().size(), 6u);
}

TEST_F(CARSCalculatorTest, AWaitExtendsTheReadAndAnErrorPacketIsTheAnswer)
{
    AddFiles();
    GTICARSSource* pSource = Connect();
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    // Set after the catalogue update so that the wait falls on the list read, which must still
    // deliver its three values.
    m_pCalculator->SetNextWait(5000);
    STIVar_LIST list;
    list.m_sName = "main\\L1";
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &list), 0);
    EXPECT_EQ(list.m_vValues.size(), 3u);
    m_pCalculator->SetFileError(9);
    // The calculator's own error code is the result. The same list object is used again, so this
    // also shows that a failed read clears the values of the one before.
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &list), 9);
    EXPECT_TRUE(list.m_vValues.empty());
}

TEST_F(CARSCalculatorTest, AFileClaimingMoreBytesThanArrivedIsRefused)
{
    AddFiles();
    GTICARSSource* pSource = Connect();
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    // Turned on after the catalogue update, which has to succeed for the list to be found by name.
    m_pCalculator->SetOverstatedFileSize(true);
    STIVar_LIST list;
    list.m_sName = "main\\L1";
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &list), -1);
    EXPECT_TRUE(list.m_vValues.empty());
}

// A calculator's reply to the buffer-size request, with the result and fragment size that should
// follow; the size is 0 when negotiation fails.
struct SNegotiationCase
{
    const char* pName;
    uint8_t nReplyType;
    uint32_t nSize;
    int64_t nResult;
    uint32_t nNegotiated;
};

class CARSNegotiationTest : public CARSCalculatorTest, public ::testing::WithParamInterface<SNegotiationCase>
{
};

TEST_P(CARSNegotiationTest, OnlyABufferSizeReplyWithAUsableSizeNegotiates)
{
    m_pCalculator->SetBufferSizeReplyType(GetParam().nReplyType);
    m_pCalculator->SetFragmentSize(GetParam().nSize);
    cppstring sName;
    MUSBX::USBRefToString(kLocation, sName);
    GPortRef port = Port();
    port.m_sLocation = port.m_sDisplayName = sName;
    GTIUSBGraphLinkDevice device(kStdObjectTypeDeviceIOUSBGraphLink, nullptr, &port);
    GTICARSFragment layer(&device);
    EXPECT_EQ(layer.BeginIO(), GetParam().nResult);
    EXPECT_EQ(layer.IsNegotiated(), GetParam().nResult == 0);
    EXPECT_EQ(layer.GetFragmentSize(), GetParam().nNegotiated);
    if (GetParam().nResult != 0)
    {
        // BeginIO has already sent one request. Counting from here shows that the write starts a
        // negotiation of its own, and that it fails again without sending the packet.
        const size_t nBefore = m_Backend.Written(kLocation).size();
        EXPECT_NE(layer.WritePacket(GTICARSPacket(10, 0x4242)), 0);
        // Only a new buffer-size request went out: no data with size 0.
        EXPECT_EQ(WrittenTypes(nBefore), std::vector<uint8_t>{1});
    }
}

// Type 2 is the expected reply. A size of 100000 is cut to 32768 and still succeeds, whereas 0 is
// refused, since no packet could be divided by it.
INSTANTIATE_TEST_SUITE_P(Negotiation, CARSNegotiationTest,
                         ::testing::Values(SNegotiationCase{"Announced", 2, 250, 0, 250},
                                           SNegotiationCase{"CappedAt32768", 2, 100000, 0, 32768},
                                           SNegotiationCase{"SizeZeroRefused", 2, 0, -1, 0},
                                           SNegotiationCase{"NotABufferSizeReply", 4, 250, -1, 0}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(CARSCalculatorTest, ADamagedDirectoryFailsTheCatalogueAndKeepsTheOldOne)
{
    AddFiles();
    GTICARSSource* pSource = Connect();
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    // Replaces the answer to the next directory request (0x0009) with an entry whose name claims
    // 40 bytes and has one. It is queued after a good update so that there is a catalogue to lose.
    m_pCalculator->SetNextRawReply(0x0009, GSimulatedCARSCalculator::MakePacket(0x000A, {40, 'x'}));
    StTraceCapture trace;
    EXPECT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), -1);
    EXPECT_EQ(trace.Count(L"Got error in ListDirectory"), 1u);
    // Both lists keep their three entries, so a failed update must not clear or partly fill them.
    EXPECT_EQ(pSource->GetCatalog().size(), 3u);
    EXPECT_EQ(pSource->GetFiles().size(), 3u);
}
} // namespace
