/*
 * Checks SHA-1 digests of whole, split and file-fed messages, and the forms in which a digest is
 * reported. The order of calls is the same throughout: Update or HashFile feeds the message, Final
 * closes it, and then the digest can be read as often as needed. Reset must come before a second
 * message on the same object.
 */
#include "Base/CSHA1.h"
#include "Support/Base/BaseTest.h"

#include <cstring>
#include <string>

namespace
{
// Hashes a message in a single Update and gives uppercase hex without blanks. The tests for pieces
// and files use it as their reference.
std::string HexDigest(const std::string& message)
{
    CSHA1 sha;
    sha.Update(reinterpret_cast<const std::uint8_t*>(message.data()), std::uint32_t(message.size()));
    sha.Final();
    std::string report;
    EXPECT_TRUE(sha.ReportHashStl(report, CSHA1::REPORT_HEX_SHORT));
    return report;
}

TEST(CSHA1, DigestsMatchKnownVectors)
{
    struct
    {
        // A std::string and not a pointer, since some messages are built by repeating a character,
        // up to a million times.
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrs"
         "tnopqrstu",
         "A49B2446A02C645BF419F995B67091253A04A259"},
        {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
        {"The quick brown fox jumps over the lazy dog", "2FD4E1C67A2D28FCED849EE1BB76E7391B93EB12"},
        // Padding at the block edges: 55, 56 and 64 bytes.
        {std::string(55, 'a'), "C1C8BBDC22796E28C0E15163D20899B65621D65A"},
        {std::string(56, 'a'), "C2DB330F6083854C99D4B5BFB6E8F29F201BE699"},
        {std::string(64, 'a'), "0098BA824B5C16427BD7A1122A5A442A25EC644D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexDigest(c.message), c.digest) << "length " << c.message.size();
}

// The sizes lie around the 64-byte block, so input is left over in the object between updates in
// different ways: pieces of 63 and 65 shift against the block with each call, pieces of 64 fill it
// exactly.
TEST(CSHA1, PiecewiseUpdatesGiveTheSameDigest)
{
    std::string message;
    for (int i = 0; i < 1000; ++i)
        message += char(i * 7 + 3);
    const std::string whole = HexDigest(message);
    for (std::size_t piece : {1u, 3u, 63u, 64u, 65u, 200u})
    {
        CSHA1 sha;
        for (std::size_t at = 0; at < message.size(); at += piece)
        {
            // Shortens the last piece: with 65 bytes a piece, the sixteenth starts at 975 and has
            // 25 bytes left.
            const std::size_t n = std::min(piece, message.size() - at);
            sha.Update(reinterpret_cast<const std::uint8_t*>(message.data() + at), std::uint32_t(n));
        }
        sha.Final();
        std::string report;
        ASSERT_TRUE(sha.ReportHashStl(report, CSHA1::REPORT_HEX_SHORT));
        EXPECT_EQ(report, whole) << "pieces of " << piece;
    }
}

// "xyz" is finished first, so the digest of "abc" comes out right only if Reset clears the state,
// the bit count and any buffered bytes.
TEST(CSHA1, ResetStartsANewMessage)
{
    CSHA1 sha;
    sha.Update(reinterpret_cast<const std::uint8_t*>("xyz"), 3);
    sha.Final();
    sha.Reset();
    sha.Update(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    sha.Final();
    std::string report;
    ASSERT_TRUE(sha.ReportHashStl(report, CSHA1::REPORT_HEX_SHORT));
    EXPECT_EQ(report, "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

TEST(CSHA1, ReportFormsAndRawDigest)
{
    CSHA1 sha;
    sha.Update(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    sha.Final();

    std::uint8_t digest[20];
    // A null target is refused without harming the digest, which the next call still returns.
    EXPECT_FALSE(sha.GetHash(nullptr));
    ASSERT_TRUE(sha.GetHash(digest));
    EXPECT_EQ(digest[0], 0xA9);
    EXPECT_EQ(digest[19], 0x9D);

    // The longest form is the decimal one: at most 20 * 3 digits, 19 blanks and the terminator, 80
    // characters in all.
    char buffer[96];
    ASSERT_TRUE(sha.ReportHash(buffer, CSHA1::REPORT_HEX));
    // 20 * 2 digits and 19 blanks between them, with none at the end; the short form has the 40
    // digits alone.
    EXPECT_EQ(std::strlen(buffer), 59u);
    EXPECT_STREQ(buffer, "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
    ASSERT_TRUE(sha.ReportHash(buffer, CSHA1::REPORT_HEX_SHORT));
    EXPECT_EQ(std::strlen(buffer), 40u);
    ASSERT_TRUE(sha.ReportHash(buffer, CSHA1::REPORT_DIGIT));
    // The same bytes in decimal, without leading zeros: A9 is 169 and 06 is 6.
    EXPECT_STREQ(buffer, "169 153 62 54 71 6 129 106 186 62 37 113 120 80 194 108 156 208 216 157");

    // The filler shows that an unknown report type is refused before the first character is
    // written.
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_FALSE(sha.ReportHash(buffer, static_cast<CSHA1::REPORT_TYPE>(3)));
    EXPECT_EQ(buffer[0], 'Z');
    EXPECT_FALSE(sha.ReportHash(nullptr, CSHA1::REPORT_HEX));

    std::string kept = "kept";
    EXPECT_FALSE(sha.ReportHashStl(kept, static_cast<CSHA1::REPORT_TYPE>(3)));
    EXPECT_EQ(kept, "kept");
}

class CSHA1FileTest : public BaseTest
{
};

TEST_F(CSHA1FileTest, HashFileFeedsWholeFile)
{
    // Larger than one read block, so several reads are needed.
    std::string content(524800 * 2 + 17, '\0');
    // 251 does not divide the block size, so neighbouring blocks differ and a block skipped,
    // repeated or swapped would change the digest.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = char(i % 251);
    const std::string path = TempFile("data.bin");
    WriteFileBytes(path, content);

    CSHA1 sha;
    ASSERT_TRUE(sha.HashFile(path.c_str()));
    // HashFile feeds the bytes but does not close the message; that is left to the caller.
    sha.Final();
    std::string report;
    ASSERT_TRUE(sha.ReportHashStl(report, CSHA1::REPORT_HEX_SHORT));
    EXPECT_EQ(report, HexDigest(content));
}

TEST_F(CSHA1FileTest, HashFileOfEmptyFileAddsNothingAndMissingFileFails)
{
    // An empty file counts as success, and the result is the digest of the empty message.
    const std::string path = TempFile("empty.bin");
    WriteFileBytes(path, "");
    CSHA1 sha;
    EXPECT_TRUE(sha.HashFile(path.c_str()));
    sha.Final();
    std::string report;
    ASSERT_TRUE(sha.ReportHashStl(report, CSHA1::REPORT_HEX_SHORT));
    EXPECT_EQ(report, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");

    CSHA1 other;
    EXPECT_FALSE(other.HashFile(TempFile("missing.bin").c_str()));
    EXPECT_FALSE(other.HashFile(nullptr));
    // A folder must fail too. On Linux a folder can be opened for reading and the error comes with
    // the first read, so checking the open alone would not be enough.
    EXPECT_FALSE(other.HashFile(TempFolder().c_str()));
}
} // namespace
