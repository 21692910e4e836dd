// The run headers a wireless dynamics sensor unit keeps: their text and bytes, what does not fit, the
// version, and a damaged or unwritable area, on the simulated unit's memory.
#include "Instruments/StuntmanFixture.h"
#include "Platform/Base/GAlertResponder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Writes and reads run headers through a source and looks at the same bytes directly in the
// simulated unit's memory. Alerts are collected, so a test can tell a silent fallback from one the
// user is told about.
class StuntmanHeadersTest : public StuntmanFixture
{
protected:
    void SetUp() override
    {
        StuntmanFixture::SetUp();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        StuntmanFixture::TearDown();
    }
    // The default header with ID 0, and a copy with ID 1 cut to three columns. The copy's second
    // name has a character beyond 16 bits, to show what storing does to it.
    static std::vector<SRemoteColumnInfoWithID> TwoHeaders()
    {
        SRemoteColumnInfoWithID second = ZIDIStuntmanSource::DefaultHeader();
        second.m_nHeaderID = 1;
        second.m_vColumns.resize(3);
        second.m_vColumns[1].m_sName = L"Höhe \U0001F600";
        return {ZIDIStuntmanSource::DefaultHeader(), second};
    }
    // The header area alone, taken from the start of the unit's memory, so that bytes behind it
    // don't enter a comparison.
    std::vector<uint8_t> Area() const
    {
        const std::vector<uint8_t> vMemory = m_pUnit->Memory(-1);
        return std::vector<uint8_t>(vMemory.begin(), vMemory.begin() + ZIDIStuntmanSource::kHeaderAreaSize);
    }
    std::vector<cppstring> m_vAlerts;
};

TEST_F(StuntmanHeadersTest, HeadersWrittenAreReadBackAndTheMaskByteStays)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // Byte 24575 belongs to something else. It is given a known value first, so that a header
    // write reaching too far would show.
    m_pUnit->SetMemory(-1, 0x5FFF, {0x28});
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(TwoHeaders()));
    std::vector<SRemoteColumnInfoWithID> vRead;
    pSource->GetRemoteControlHeaders(&vRead);
    ASSERT_EQ(vRead.size(), 2u);
    EXPECT_EQ(vRead[0].m_nHeaderID, 0u);
    EXPECT_EQ(vRead[0].m_vColumns.size(), 6u);
    EXPECT_TRUE(vRead[0].m_vColumns[0].m_bTime);
    EXPECT_EQ(vRead[1].m_nHeaderID, 1u);
    ASSERT_EQ(vRead[1].m_vColumns.size(), 3u);
    // Each character keeps its low 16 bits.
    EXPECT_EQ(vRead[1].m_vColumns[1].m_sName, L"Höhe \xF600");
    EXPECT_EQ(m_pUnit->Memory(-1)[0x5FFF], 0x28);
    EXPECT_TRUE(m_vAlerts.empty());
}

// Takes the encoded area apart from both ends: the text at the front, and in the last four bytes a
// zero character and the checksum.
TEST_F(StuntmanHeadersTest, AreaHoldsTheTextATerminatorAndItsChecksum)
{
    const std::vector<uint8_t> vArea = ZIDIStuntmanSource::EncodeHeaderArea({ZIDIStuntmanSource::DefaultHeader()}, nullptr);
    ASSERT_GT(vArea.size(), 8u);
    // "1.1\n1\n0\n6\n" in 16-bit characters.
    const std::vector<uint8_t> vStart{'1', 0, '.', 0, '1', 0, '\n', 0, '1', 0, '\n', 0, '0', 0, '\n', 0, '6', 0};
    EXPECT_EQ(std::vector<uint8_t>(vArea.begin(), vArea.begin() + 18), vStart);
    const size_t nText = vArea.size() - 4;
    EXPECT_EQ(vArea[nText], 0);
    EXPECT_EQ(vArea[nText + 1], 0);
    uint16_t nSum = 0;
    // The checksum covers the text and its terminator but not itself. It is kept to 16 bits, so a
    // larger sum wraps round, and it is stored low byte first.
    for (size_t i = 0; i < nText + 2; ++i)
        nSum = static_cast<uint16_t>(nSum + vArea[i]);
    EXPECT_EQ(vArea[nText + 2], static_cast<uint8_t>(nSum));
    EXPECT_EQ(vArea[nText + 3], static_cast<uint8_t>(nSum >> 8));
}

TEST_F(StuntmanHeadersTest, TooLongATextReportsItsShortfallAndWritesNothing)
{
    ZIDIStuntmanSource* pSource = NewSource();
    std::vector<SRemoteColumnInfoWithID> vHeaders = TwoHeaders();
    // 13000 characters take 26000 bytes, more than the area holds by themselves.
    vHeaders[1].m_vColumns[1].m_sName = cppstring(13000, L'x');
    std::wostringstream text;
    text << vHeaders;
    uint64_t nShortfall = 0;
    EXPECT_FALSE(pSource->SetRemoteControlHeaders(vHeaders, &nShortfall));
    // Two bytes for each character plus four for terminator and checksum, less the room there is.
    // The expected figure is worked out from the text itself, so it holds if the text's layout
    // changes.
    EXPECT_EQ(nShortfall, 2 * text.str().size() + 4 - ZIDIStuntmanSource::kHeaderAreaSize);
    // 0xFF throughout is the erased state, so not even the part that would have fitted was
    // written.
    EXPECT_EQ(Area(), std::vector<uint8_t>(ZIDIStuntmanSource::kHeaderAreaSize, 0xFF));
}

TEST_F(StuntmanHeadersTest, AWriteTheUnitRefusesIsAFailure)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // Refused only after the source is connected, so that the write is what fails.
    m_pUnit->m_nRefusedCommand = 0x21;
    EXPECT_FALSE(pSource->SetRemoteControlHeaders(TwoHeaders()));
    EXPECT_EQ(Area(), std::vector<uint8_t>(ZIDIStuntmanSource::kHeaderAreaSize, 0xFF));
}

struct SDamageCase
{
    const char* pName;
    // Applied to a good area.
    std::function<void(std::vector<uint8_t>&)> damage;
};

// Runs each kind of damage on an area that was valid before, so the damage is the only thing wrong
// with it.
class StuntmanDamagedHeadersTest : public StuntmanHeadersTest, public testing::WithParamInterface<SDamageCase>
{
};

// Both reads must fall back to the default header, but only the first may raise an alert. The area
// must keep its damaged bytes: reading does not repair or erase it.
TEST_P(StuntmanDamagedHeadersTest, GivesTheDefaultHeaderTellsOnceAndLeavesTheArea)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(TwoHeaders()));
    std::vector<uint8_t> vArea = Area();
    GetParam().damage(vArea);
    m_pUnit->SetMemory(-1, 0, vArea);
    for (int i = 0; i < 2; ++i)
    {
        std::vector<SRemoteColumnInfoWithID> vRead;
        pSource->GetRemoteControlHeaders(&vRead);
        ASSERT_EQ(vRead.size(), 1u);
        EXPECT_EQ(vRead[0].m_nHeaderID, 0u);
    }
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_EQ(Area(), vArea);
}

// The first case turns the '.' of the version, 0x2E, into 0x2F. The sum of the bytes grows by one
// and no longer matches the stored checksum.
INSTANTIATE_TEST_SUITE_P(
    Cases, StuntmanDamagedHeadersTest,
    testing::Values(SDamageCase{"ChecksumWrong", [](std::vector<uint8_t>& v) { v[2] ^= 0x01; }},
                    // The first zero word leaves no room for its checksum.
                    SDamageCase{"TerminatorAtTheEnd",
                                [](std::vector<uint8_t>& v)
                                {
                                    // Filled with a nonzero byte, so that no zero word comes
                                    // earlier and the search for the terminator runs on to byte
                                    // 24572.
                                    std::fill(v.begin(), v.end(), 0x31);
                                    v[24572] = 0;
                                    v[24573] = 0;
                                }}),
    [](const testing::TestParamInfo<SDamageCase>& info) { return info.param.pName; });

struct SVersionCase
{
    const wchar_t* pVersion;
    size_t nHeaders;
};

class StuntmanHeaderVersionTest : public testing::TestWithParam<SVersionCase>
{
};

// Replaces the version at the start of a good text, so the version alone decides whether the
// header is read. The text is parsed directly, without a unit.
TEST_P(StuntmanHeaderVersionTest, OnlyVersionOnePointOneIsRead)
{
    std::wostringstream text;
    text << std::vector<SRemoteColumnInfoWithID>{SRemoteColumnInfoWithID{3, {SRemoteColumnInfo()}}};
    cppstring sText = text.str();
    // The version takes up the first three characters, so each version in the cases has to be
    // three characters long to leave the rest in place.
    sText.replace(0, 3, GetParam().pVersion);
    std::wistringstream in(sText);
    std::vector<SRemoteColumnInfoWithID> vHeaders;
    in >> vHeaders;
    ASSERT_EQ(vHeaders.size(), GetParam().nHeaders);
    if (!vHeaders.empty())
    {
        EXPECT_EQ(vHeaders[0].m_nHeaderID, 3u);
    }
}

// "1,1" is accepted as well, with a decimal comma in place of the point. Any other version gives
// an empty list, older and newer ones alike.
INSTANTIATE_TEST_SUITE_P(Cases, StuntmanHeaderVersionTest,
                         testing::Values(SVersionCase{L"1.1", 1}, SVersionCase{L"1,1", 1}, SVersionCase{L"1.2", 0},
                                         SVersionCase{L"1.0", 0}, SVersionCase{L"x.y", 0}));

TEST_F(StuntmanHeadersTest, AnErasedAreaReadsAsTheDefaultHeader)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // Filled with a header of ID 9, which must be gone afterwards: reading replaces the list and
    // does not add to it.
    std::vector<SRemoteColumnInfoWithID> vRead{SRemoteColumnInfoWithID{9, {}}};
    pSource->GetRemoteControlHeaders(&vRead);
    ASSERT_EQ(vRead.size(), 1u);
    EXPECT_EQ(vRead[0].m_nHeaderID, 0u);
    EXPECT_EQ(vRead[0].m_vColumns.size(), 6u);
    // An erased area is no damage, so the user is not told anything.
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST(StuntmanHeaderIDsTest, UniqueIDsAndDeletion)
{
    std::vector<SRemoteColumnInfoWithID> vHeaders;
    // Even for an empty list the first ID is 1; 0 is the default header's.
    EXPECT_EQ(ZIDIStuntmanSource::GetUniqueRemoteControlHeaderID(vHeaders), 1u);
    vHeaders = {{0, {}}, {1, {}}, {3, {}}, {1, {}}};
    // With 0, 1 and 3 in use, 2 is the lowest free ID. The gap is filled before a number above 3
    // is taken.
    EXPECT_EQ(ZIDIStuntmanSource::GetUniqueRemoteControlHeaderID(vHeaders), 2u);
    ZIDIStuntmanSource::DeleteHeader(&vHeaders, 1);
    // Of the two headers with ID 1 only the first is removed, which leaves 0, 3 and 1 in their old
    // order.
    ASSERT_EQ(vHeaders.size(), 3u);
    EXPECT_EQ(vHeaders[1].m_nHeaderID, 3u);
    EXPECT_EQ(vHeaders[2].m_nHeaderID, 1u);
    // An ID that is not in the list changes nothing.
    ZIDIStuntmanSource::DeleteHeader(&vHeaders, 7);
    EXPECT_EQ(vHeaders.size(), 3u);
}
} // namespace
