/*
 * Checks that a wide-character file stream encodes text to bytes and decodes it back without loss,
 * for plain and gzip files, and that it reports bad bytes, damaged files and failed writes. Most
 * tests write a temporary file, close it, and read it through a fresh stream or compare its raw
 * bytes. Decoding works in blocks of 255 bytes, so many inputs are sized to put a character, a bad
 * byte or an encoding change right at a block's edge. Larger sets of inputs are tables of case
 * structs, each run by one parameterised test.
 */
#include "FileFormat/GQBXStreambuf.h"
#include "Base/GQBXStream.h"
#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Support/Base/BaseTest.h"

#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <zlib.h>

namespace
{
// The fixture keeps no state between the helpers: they meet only through the temporary files, so a
// file has to be written and closed before it is read. WriteText returns void because the ASSERT
// macros need that; ReadText returns a value and has to make do with EXPECT.
class GQBXStreambufTest : public BaseTest
{
protected:
    // Writes the text through a file reference; the reference's destruction closes the file.
    void WriteText(const cppstring& sPath, const std::wstring& sText, bool bCompress)
    {
        GFileRef ref(sPath);
        // A failed ASSERT returns from this helper only. The calling test goes on and then fails
        // on the contents of the file.
        ASSERT_TRUE(
            ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress, kFileTypeDocument));
        *ref.GetOStream() << sText;
        EXPECT_TRUE(ref.GetOStream()->good());
    }

    // Reads the whole file back as wide text.
    std::wstring ReadText(const cppstring& sPath, int32_t nEncoding = kEncodingUTF8,
                          bool* pHadProblem = nullptr, bool bCheckMark = false)
    {
        GFileRef ref(sPath);
        // Set before the open, so that the encoding is in force when the first block is decoded.
        ref.SetEncoding(nEncoding);
        // Compression is passed as false even for gzip files, because the reader is expected to
        // recognise them by their contents.
        EXPECT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        if (!ref.IsOpen())
            return L"<not open>";
        // State 0 asks the reader to look for a byte order mark. It has to be set before the first
        // character is read, since the mark can only stand at the start.
        if (bCheckMark)
            ref.GetStream()->rdbuf()->SetMarkState(0);
        std::wistream& in = *ref.GetIStream();
        // Stream buffer iterators keep white space, which the formatted operators would skip. The
        // extra parentheses stop the line from being parsed as a function declaration.
        std::wstring sText((std::istreambuf_iterator<wchar_t>(in)), std::istreambuf_iterator<wchar_t>());
        // Asked only after the last character, because a problem may lie in the final bytes, and
        // while the reference still holds the stream.
        if (pHadProblem)
            *pHadProblem = ref.GetStream()->rdbuf()->HadDecodingProblem();
        return sText;
    }

    // Each call overwrites the same file, so a test may call this several times in a row. The
    // bytes go to disk as given, which allows input that the stream itself would never write.
    std::wstring ReadBytesAsText(const std::string& sBytes, int32_t nEncoding = kEncodingUTF8,
                                 bool* pHadProblem = nullptr, bool bCheckMark = false)
    {
        WriteFileBytes(TempFile("bytes.txt"), sBytes);
        return ReadText(TempPath(L"bytes.txt"), nEncoding, pHadProblem, bCheckMark);
    }
};

// A text long enough for many 255-byte blocks, with characters of every UTF-8 length.
std::wstring MixedText(size_t nRepeats)
{
    // One unit is 21 characters and 27 bytes in UTF-8. As 255 is no multiple of 27, blocks end at
    // different places in it: the second block ends at byte 510, which is 18 units and 24 bytes,
    // between the second and third byte of the four-byte character.
    std::wstring sUnit = L"Temp\u00E9rature \u20AC 12.5\t";
    sUnit += wchar_t(0x1F600);
    sUnit += L"\n";
    std::wstring sText;
    for (size_t i = 0; i < nRepeats; ++i)
        sText += sUnit;
    return sText;
}

TEST_F(GQBXStreambufTest, PlainFileIsUTF8WithoutMarkAndReadsBack)
{
    // The last character lies above 0xFFFF and is held in a single wchar_t, so these tests rely on
    // a 32-bit wchar_t.
    const std::wstring sText = std::wstring(L"a\u00E9\u20AC") + wchar_t(0x1F600);
    WriteText(TempPath(L"plain.txt"), sText, false);
    EXPECT_EQ(ReadFileBytes(TempFile("plain.txt")), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(ReadText(TempPath(L"plain.txt")), sText);
}

TEST_F(GQBXStreambufTest, CompressedFileIsGzipAndReadsBackWithoutBeingTold)
{
    const std::wstring sText = MixedText(500);
    WriteText(TempPath(L"packed.gz"), sText, true);
    const std::string sBytes = ReadFileBytes(TempFile("packed.gz"));
    ASSERT_GE(sBytes.size(), 2u);
    // 0x1F 0x8B are the two bytes that open each gzip file. They prove that the file was really
    // packed, which reading it back would not show, as plain files are read by the same call.
    EXPECT_EQ(static_cast<unsigned char>(sBytes[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(sBytes[1]), 0x8B);
    // Starts as the opposite of what is expected. If ReadText gives up early and never sets the
    // flag, the check below fails instead of passing by luck.
    bool bProblem = true;
    EXPECT_EQ(ReadText(TempPath(L"packed.gz"), kEncodingUTF8, &bProblem), sText);
    EXPECT_FALSE(bProblem);
}

// Documents flush after every line; only a stream set to flush to the file hands its bytes on at once.
TEST_F(GQBXStreambufTest, FlushReachesTheFileOnlyWhenTheStreamIsSetToIt)
{
    const std::wstring sLine = L"Temp\u00E9rature 12.5\n";
    for (const bool bCompress : {false, true})
    {
        const std::wstring sFlushed = bCompress ? L"flushed.gz" : L"flushed.txt";
        const std::wstring sWhole = bCompress ? L"whole.gz" : L"whole.txt";
        // Copying wchar_t to char one by one is enough here because the file names are plain
        // ASCII.
        const auto Bytes = [&](const std::wstring& sName)
        { return ReadFileBytes(TempFile(std::string(sName.begin(), sName.end()))); };
        {
            // Both streams live in this block, so that they are closed, and their files complete,
            // before the comparison after it.
            GQBXStream flushed;
            flushed.rdbuf()->SetCompression(bCompress);
            ASSERT_TRUE(flushed.rdbuf()->open(TempPath(sFlushed), std::ios_base::out));
            // Each line is 17 characters and 18 bytes, 1800 bytes in all, few enough to stay in
            // the buffers. With far more lines the buffers would spill into the file by themselves
            // and the check for an empty file would fail.
            for (int i = 0; i < 100; ++i)
                flushed << sLine << std::flush;
            // Still in the buffers: a gzip file gets no sync marker per line.
            EXPECT_EQ(Bytes(sFlushed), "");
            GQBXStream whole;
            whole.rdbuf()->SetCompression(bCompress);
            ASSERT_TRUE(whole.rdbuf()->open(TempPath(sWhole), std::ios_base::out));
            for (int i = 0; i < 100; ++i)
                whole << sLine;
        }
        // The files must match byte for byte, so the flushes may leave no trace in the output.
        // This works for gzip too, because zlib's default header carries no time stamp.
        EXPECT_EQ(Bytes(sFlushed), Bytes(sWhole)) << bCompress;
    }

    // The log's form: plain, each flush in the file at once.
    GQBXStream log;
    log.rdbuf()->SetFlushToFile(true);
    ASSERT_TRUE(log.rdbuf()->open(TempPath(L"log.txt"), std::ios_base::out));
    log << L"first\r" << std::flush;
    // Read while the log is still open, so the bytes can only have got there through the flush and
    // not through closing.
    EXPECT_EQ(ReadFileBytes(TempFile("log.txt")), "first\r");
    log << L"\u00E9\r" << std::flush;
    EXPECT_EQ(ReadFileBytes(TempFile("log.txt")), "first\r\xC3\xA9\r");
    EXPECT_TRUE(log.good());
}

TEST_F(GQBXStreambufTest, LongPlainTextReadsBackUnchanged)
{
    const std::wstring sText = MixedText(2000);
    WriteText(TempPath(L"long.txt"), sText, false);
    bool bProblem = true;
    EXPECT_EQ(ReadText(TempPath(L"long.txt"), kEncodingUTF8, &bProblem), sText);
    EXPECT_FALSE(bProblem);
}

TEST_F(GQBXStreambufTest, MultiByteCharacterAcrossTheBlockBoundaryIsOneCharacter)
{
    // In UTF-8 these take 2, 3, 4, 5 and 6 bytes. The last two are the smallest values of the old
    // five-byte and six-byte forms, beyond the range of Unicode.
    const wchar_t chars[] = {0xE9, 0x20AC, 0x1F600, 0x200000, 0x4000000};
    for (bool bCompress : {false, true})
    {
        for (wchar_t c : chars)
        {
            // Put the character at every position around the 255-byte block boundary, and twice around
            // the second one.
            for (size_t nPrefix = 248; nPrefix <= 256; ++nPrefix)
            {
                // With the six-byte character, a prefix of 249 fills the first block exactly, 250
                // leaves one byte for the second block, 254 leaves five, and 255 starts the second
                // block with the whole character.
                std::wstring sText(nPrefix, L'x');
                sText += c;
                sText += std::wstring(250, L'y');
                sText += c;
                sText += L"end";
                WriteText(TempPath(L"straddle.txt"), sText, bCompress);
                bool bProblem = true;
                EXPECT_EQ(ReadText(TempPath(L"straddle.txt"), kEncodingUTF8, &bProblem), sText)
                    << "character " << static_cast<long>(c) << " after " << nPrefix
                    << (bCompress ? " compressed" : " plain");
                EXPECT_FALSE(bProblem);
            }
        }
    }
}

// One malformed input and the text it must give. A byte that cannot be part of a character gives
// one U+FFFD, and a sequence that breaks off gives one U+FFFD for the bytes it has, so
// "abc\xE2\x82" reads as "abc" and a single replacement.
struct SBadBytesCase
{
    // Becomes part of the test's name, so it has to be unique within its table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* pName;
    std::string sBytes;
    std::wstring sExpected;
};

class GQBXStreambufBadBytesTest : public GQBXStreambufTest,
                                  public ::testing::WithParamInterface<SBadBytesCase>
{
};

TEST_P(GQBXStreambufBadBytesTest, UndecodableBytesReadAsReplacementAndReadingGoesOn)
{
    const SBadBytesCase& c = GetParam();
    // Starts as false because a reported problem is expected here.
    bool bProblem = false;
    EXPECT_EQ(ReadBytesAsText(c.sBytes, kEncodingUTF8, &bProblem), c.sExpected);
    EXPECT_TRUE(bProblem);
}

// Longer than two blocks, so that a bad byte before it also has to leave the following blocks in
// step.
const std::string kTail(600, 'z');
const std::wstring kWideTail(600, L'z');

// Literals are split after an escape where a hex digit follows, as "\xA9def" would be read as one
// long escape. The lengths aim at block edges: 254 letters make the next byte the last of the
// first block, 510 the first of the third, 764 the last of the third, and 16319 the last of the
// 64th (64 * 255 = 16320). In "LeadCutByBoundaryThenAscii" the lead byte ends one block and "b"
// starts the next; the lead becomes U+FFFD and "b" must survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, GQBXStreambufBadBytesTest,
    ::testing::Values(SBadBytesCase{"LoneContinuationMidBlock",
                                    "abc\xA9"
                                    "def" +
                                        kTail,
                                    L"abc\uFFFD"
                                    L"def" +
                                        kWideTail},
                      SBadBytesCase{"InvalidByteFirst",
                                    "\xFF"
                                    "abc" +
                                        kTail,
                                    L"\uFFFD"
                                    L"abc" +
                                        kWideTail},
                      SBadBytesCase{"LeadFollowedByAscii",
                                    "x\xC3"
                                    "A" +
                                        kTail,
                                    L"x\uFFFD"
                                    L"A" +
                                        kWideTail},
                      SBadBytesCase{"InvalidByteAtBlockBoundary", std::string(254, 'a') + "\xA9\xA9" + kTail,
                                    std::wstring(254, L'a') + L"\uFFFD\uFFFD" + kWideTail},
                      SBadBytesCase{"LeadCutByBoundaryThenAscii",
                                    std::string(254, 'a') +
                                        "\xE2"
                                        "b" +
                                        kTail,
                                    std::wstring(254, L'a') +
                                        L"\uFFFD"
                                        L"b" +
                                        kWideTail},
                      SBadBytesCase{"InvalidByteAfterAsciiBlocks", std::string(510, 'a') + "\xA9" + kTail,
                                    std::wstring(510, L'a') + L"\uFFFD" + kWideTail},
                      SBadBytesCase{"InvalidByteEndingALaterBlock", std::string(764, 'a') + "\xFF" + kTail,
                                    std::wstring(764, L'a') + L"\uFFFD" + kWideTail},
                      SBadBytesCase{"LeadCutByALaterBoundaryThenAscii",
                                    std::string(16319, 'a') +
                                        "\xF0"
                                        "b" +
                                        kTail,
                                    std::wstring(16319, L'a') +
                                        L"\uFFFD"
                                        L"b" +
                                        kWideTail},
                      // Six bytes that the Part's five-continuation form would make the end-of-file value:
                      // inside a buffer, and at the start of a refill after a plain block.
                      SBadBytesCase{"EndOfFileValueBytesInsideABuffer",
                                    "abc\xFF\xBF\xBF\xBF\xBF\xBF"
                                    "def" +
                                        kTail,
                                    L"abc" + std::wstring(6, L'\uFFFD') + L"def" + kWideTail},
                      SBadBytesCase{"EndOfFileValueBytesStartingARefill",
                                    std::string(255, 'a') + "\xFF\xBF\xBF\xBF\xBF\xBF" + kTail,
                                    std::wstring(255, L'a') + std::wstring(6, L'\uFFFD') + kWideTail},
                      SBadBytesCase{"IncompleteSequenceAtEnd", "abc\xE2\x82", L"abc\uFFFD"},
                      SBadBytesCase{"IncompleteSequenceAtEndAfterAsciiBlocks",
                                    std::string(600, 'a') + "\xE2\x82", std::wstring(600, L'a') + L"\uFFFD"},
                      SBadBytesCase{"OnlyAnIncompleteSequence", "\xF0\x9F", L"\uFFFD"}),
    [](const ::testing::TestParamInfo<SBadBytesCase>& info) { return std::string(info.param.pName); });

TEST_F(GQBXStreambufTest, SingleByteModesDecodeHighBytesByTheirTables)
{
    const std::string sBytes = "\x80\x93Hi\x94\xE9";
    // In Windows-1252 the bytes 0x80, 0x93 and 0x94 are the euro sign and the curly quotes. The
    // one-byte mode below gives each byte the character of the same number instead.
    EXPECT_EQ(ReadBytesAsText(sBytes, kEncodingWindows1252), L"\u20AC\u201CHi\u201D\u00E9");
    EXPECT_EQ(ReadBytesAsText(sBytes, kEncodingOneByte), L"\u0080\u0093Hi\u0094\u00E9");

    // Across many blocks, every byte is one character.
    std::string sLong;
    std::wstring sExpected;
    for (int i = 0; i < 1000; ++i)
    {
        // Runs through 0xA0 to 0xFF, 96 values, over and over. The 1000 bytes reach into a fourth
        // block, and as 255 is no multiple of 96 the blocks start at different values.
        sLong += static_cast<char>(0xA0 + i % 0x60);
        sExpected += static_cast<wchar_t>(0xA0 + i % 0x60);
    }
    EXPECT_EQ(ReadBytesAsText(sLong, kEncodingOneByte), sExpected);
}

TEST_F(GQBXStreambufTest, EncodingChangeAppliesFromTheNextBlock)
{
    // The first block (255 bytes) is read as UTF-8, the rest with the new encoding.
    const std::string sBytes = std::string(255, 'a') + "\xE9\x80";
    WriteFileBytes(TempFile("switch.txt"), sBytes);
    GFileRef ref(TempPath(L"switch.txt"));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText));
    std::wistream& in = *ref.GetIStream();
    // Taking one character loads and decodes the first block, so the change that follows comes
    // while that block is in use.
    EXPECT_EQ(in.get(), L'a');
    ref.GetStream()->rdbuf()->SetEncoding(kEncodingWindows1252);
    std::wstring sRest((std::istreambuf_iterator<wchar_t>(in)), std::istreambuf_iterator<wchar_t>());
    // The letters read the same in both encodings; the last two bytes tell them apart. 0xE9 0x80
    // is an unfinished three-byte sequence in UTF-8 but two characters in Windows-1252.
    EXPECT_EQ(sRest, std::wstring(254, L'a') + L"\u00E9\u20AC");
}

// An encoding change made after some characters were taken: the bytes of the block being read keep the
// old decoding, every later block gets the new one, however far the buffer has decoded plain ASCII ahead.
struct SSwitchCase
{
    const char* pName;
    std::string sBytes;
    // Characters taken before the change of encoding. What they leave unread, in the old and the
    // new decoding, is sExpectedRest.
    size_t nTakenBefore;
    std::wstring sExpectedRest;
};

class GQBXStreambufSwitchTest : public GQBXStreambufTest, public ::testing::WithParamInterface<SSwitchCase>
{
};

TEST_P(GQBXStreambufSwitchTest, EncodingChangeAppliesFromTheBlockAfterTheOneBeingRead)
{
    const SSwitchCase& c = GetParam();
    for (bool bCompress : {false, true})
    {
        const cppstring sPath = TempPath(L"switch.txt");
        {
            // The bytes are written with zlib directly, since the stream would encode them. Mode
            // "T" makes zlib write them without a gzip wrapper, so one path produces both kinds of
            // file.
            gzFile pFile = gzopen(TempFile("switch.txt").c_str(), bCompress ? "wb" : "wbT");
            ASSERT_NE(pFile, nullptr);
            ASSERT_EQ(gzwrite(pFile, c.sBytes.data(), static_cast<unsigned>(c.sBytes.size())),
                      static_cast<int>(c.sBytes.size()));
            // Closing writes out what zlib still holds; the file is complete only after this.
            gzclose(pFile);
        }
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText));
        std::wistream& in = *ref.GetIStream();
        for (size_t i = 0; i < c.nTakenBefore; ++i)
            in.get();
        ref.GetStream()->rdbuf()->SetEncoding(kEncodingWindows1252);
        std::wstring sRest((std::istreambuf_iterator<wchar_t>(in)), std::istreambuf_iterator<wchar_t>());
        EXPECT_EQ(sRest, c.sExpectedRest) << (bCompress ? "compressed" : "plain");
        // Decoding ahead must not have tried the later bytes as UTF-8: an unfinished 0xE9 0x80 or
        // a lone 0x93 would have set this flag even if the text came out right.
        EXPECT_FALSE(ref.GetStream()->rdbuf()->HadDecodingProblem());
    }
}

// Two full blocks with different letters, so that a lost or repeated block shows in the result.
const std::string kTwoAsciiBlocks = std::string(255, 'a') + std::string(255, 'b');
const std::wstring kWideBBlock(255, L'b');

// In "InsideALaterAsciiBlock" the 300 characters taken are 255 "a" and 45 "b", which leaves 210
// "b". In "FarIntoALongAsciiRun" 30 blocks and 7 letters of 40 blocks are taken, which leaves 10 *
// 255 - 7 letters before the curly quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, GQBXStreambufSwitchTest,
    ::testing::Values(SSwitchCase{"InFirstBlockBeforeAsciiBlocks", kTwoAsciiBlocks + "\xE9\x80", 1,
                                  std::wstring(254, L'a') + kWideBBlock + L"\u00E9\u20AC"},
                      SSwitchCase{"AtTheEndOfTheFirstBlock", kTwoAsciiBlocks + "\xE9\x80", 255,
                                  kWideBBlock + L"\u00E9\u20AC"},
                      SSwitchCase{"InsideALaterAsciiBlock", kTwoAsciiBlocks + "\xE9\x80", 300,
                                  std::wstring(210, L'b') + L"\u00E9\u20AC"},
                      SSwitchCase{"FarIntoALongAsciiRun", std::string(40 * 255, 'a') + "\x93Hi\x94",
                                  30 * 255 + 7, std::wstring(10 * 255 - 7, L'a') + L"\u201CHi\u201D"},
                      // The two bytes of "\u00E9" are cut by the first block's end; the next block starts
                      // with both and is read with the new encoding.
                      SSwitchCase{"AfterASequenceCutByTheBlockEnd",
                                  std::string(254, 'a') + "\xC3\xA9" + std::string(255, 'c') + "\xE9", 1,
                                  std::wstring(253, L'a') + L"\u00C3\u00A9" + std::wstring(255, L'c') +
                                      L"\u00E9"}),
    [](const ::testing::TestParamInfo<SSwitchCase>& info) { return std::string(info.param.pName); });

TEST_F(GQBXStreambufTest, MultiByteCharacterAfterLongAsciiRunsIsOneCharacter)
{
    // Plain ASCII is decoded many blocks at a time: put a character across the second block boundary and
    // across the ends of the first and second reads of many blocks.
    const wchar_t chars[] = {0xE9, 0x20AC, 0x1F600};
    for (bool bCompress : {false, true})
    {
        for (wchar_t c : chars)
        {
            for (size_t nAround : {2 * 255, 64 * 255, 128 * 255})
            {
                // A four-byte character that starts 3 before the edge has one byte beyond it, and
                // one that starts 1 before has three. The last two positions start on the edge and
                // just after it.
                for (size_t nPrefix = nAround - 3; nPrefix <= nAround + 1; ++nPrefix)
                {
                    std::wstring sText(nPrefix, L'x');
                    sText += c;
                    // More than 64 blocks of ASCII (16320 bytes), so the second character also
                    // comes after a long run, at another offset.
                    sText += std::wstring(17000, L'y');
                    sText += c;
                    sText += L"end";
                    WriteText(TempPath(L"ascii-runs.txt"), sText, bCompress);
                    bool bProblem = true;
                    EXPECT_EQ(ReadText(TempPath(L"ascii-runs.txt"), kEncodingUTF8, &bProblem), sText)
                        << "character " << static_cast<long>(c) << " after " << nPrefix
                        << (bCompress ? " compressed" : " plain");
                    EXPECT_FALSE(bProblem);
                }
            }
        }
    }
}

// Tests the byte buffer by itself, without any decoding. A large read must still leave its last
// byte within reach of backup(), and asking for more than is left must give a short count.
TEST_F(GQBXStreambufTest, ByteLayerReadsLargeCountsWholeAndStillStepsBack)
{
    std::string sBytes;
    for (int i = 0; i < 5000; ++i)
        sBytes += static_cast<char>('a' + i % 26);
    for (bool bCompress : {false, true})
    {
        {
            gzFile pFile = gzopen(TempFile("bytes.bin").c_str(), bCompress ? "wb" : "wbT");
            ASSERT_NE(pFile, nullptr);
            gzwrite(pFile, sBytes.data(), static_cast<unsigned>(sBytes.size()));
            gzclose(pFile);
        }
        gzstreambuf buf;
        ASSERT_NE(buf.open(TempFile("bytes.bin").c_str(), std::ios_base::in, false), nullptr);
        EXPECT_EQ(buf.sbumpc(), 'a');
        std::string sMiddle(3999, '\0');
        // With the single byte before it, this brings the position to exactly 4000.
        EXPECT_EQ(buf.sgetn(sMiddle.data(), 3999), 3999);
        EXPECT_EQ(sMiddle, sBytes.substr(1, 3999));
        // Steps back over the last byte of the large read, so that index 3999 is delivered a
        // second time and the position is 4000 again.
        EXPECT_TRUE(buf.backup());
        EXPECT_EQ(buf.sbumpc(), sBytes[3999]);
        std::string sRest(2000, '\0');
        // Only 1000 of the 5000 bytes are left, so the count falls short of the 2000 asked for,
        // and the next look at the buffer finds the end.
        EXPECT_EQ(buf.sgetn(sRest.data(), 2000), 1000);
        EXPECT_EQ(sRest.substr(0, 1000), sBytes.substr(4000));
        EXPECT_EQ(buf.sgetc(), std::char_traits<char>::eof());
    }
}

TEST_F(GQBXStreambufTest, ByteOrderMarkIsSkippedOnlyWhenTheReaderAsks)
{
    const std::string sBytes = "\xEF\xBB\xBF"
                               "caf\xC3\xA9";
    // The mark wins over the encoding that was set: the text is read as UTF-8 and the mark itself
    // is dropped. In Windows-1252 the last two bytes would have been two characters.
    EXPECT_EQ(ReadBytesAsText(sBytes, kEncodingWindows1252, nullptr, true), L"caf\u00E9");
    // Without the request the mark is decoded like any other character and arrives as U+FEFF.
    EXPECT_EQ(ReadBytesAsText(sBytes, kEncodingUTF8, nullptr, false), L"\uFEFF"
                                                                      L"caf\u00E9");
    // No mark: the encoding set is kept.
    EXPECT_EQ(ReadBytesAsText("\xE9", kEncodingWindows1252, nullptr, true), L"\u00E9");
}

TEST_F(GQBXStreambufTest, NulCharacterWritesNothing)
{
    // The length is given because the constructor would otherwise stop at the NUL and the test
    // would write only "a". WriteText also checks that the stream stays good, so dropping the
    // character is no error.
    WriteText(TempPath(L"nul.txt"), std::wstring(L"a\0b", 3), false);
    EXPECT_EQ(ReadFileBytes(TempFile("nul.txt")), "ab");
}

TEST_F(GQBXStreambufTest, EmptyFileIsAtEndAtOnce)
{
    WriteFileBytes(TempFile("empty.txt"), "");
    // An empty result also proves that the file was opened, as ReadText returns a marker text when
    // it was not.
    EXPECT_EQ(ReadText(TempPath(L"empty.txt")), L"");
}

TEST_F(GQBXStreambufTest, OpenRefusesAppendReadWriteAndSecondOpen)
{
    const cppstring sPath = TempPath(L"modes.txt");
    WriteFileBytes(TempFile("modes.txt"), "x");
    GQBXStreambuf buf;
    // One buffer is used throughout, so each refusal has to leave it closed and able to take the
    // valid open below.
    EXPECT_FALSE(buf.open(sPath, std::ios_base::in | std::ios_base::out));
    EXPECT_FALSE(buf.open(sPath, std::ios_base::out | std::ios_base::app));
    EXPECT_FALSE(buf.open(sPath, std::ios_base::out | std::ios_base::ate));
    EXPECT_FALSE(buf.is_open());
    EXPECT_TRUE(buf.open(sPath, std::ios_base::in | std::ios_base::binary));
    EXPECT_TRUE(buf.is_open());
    EXPECT_EQ(buf.close(), 0);
    EXPECT_FALSE(buf.is_open());
    // Closing a buffer that is already closed counts as success and returns 0.
    EXPECT_EQ(buf.close(), 0);

    // The buffer is closed at this point, so the refusal comes from the missing file and not from
    // an open one.
    EXPECT_FALSE(buf.open(TempPath(L"missing.txt"), std::ios_base::in));
}

TEST_F(GQBXStreambufTest, NarrowPathOpenWritesPlainText)
{
    {
        GQBXStream stream;
        ASSERT_TRUE(stream.rdbuf()->open(TempFile("narrow.txt").c_str(), std::ios_base::out));
        stream << L"\u00E9";
    }
    EXPECT_EQ(ReadFileBytes(TempFile("narrow.txt")), "\xC3\xA9");
}

TEST_F(GQBXStreambufTest, WritingFailsOnAStreamOpenedForReading)
{
    WriteFileBytes(TempFile("ro.txt"), "abc");
    GFileRef ref(TempPath(L"ro.txt"));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in, false, kFileTypeText));
    *ref.GetOStream() << L"x" << std::flush;
    ref.OSCloseFStream();
    // Compared after closing, when a write still held in a buffer would have reached the file.
    EXPECT_EQ(ReadFileBytes(TempFile("ro.txt")), "abc");
}

TEST_F(GQBXStreambufTest, WritingToAStreamOpenedForReadingFailsAndLeavesWhatIsReadIntact)
{
    WriteFileBytes(TempFile("ro.txt"), "abcdefghij");
    GFileRef ref(TempPath(L"ro.txt"));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in, false, kFileTypeText));
    std::wistream& in = *ref.GetIStream();
    // Loads the text into the buffer, so that the write below meets characters that have not been
    // read yet.
    EXPECT_EQ(in.get(), L'a');
    *ref.GetOStream() << L"XXXXXXXX";
    EXPECT_TRUE(ref.GetOStream()->fail());
    // std::getline takes nothing from a stream in a failed state, so the state is cleared before
    // reading on.
    in.clear();
    std::wstring sRest;
    std::getline(in, sRest);
    // Nine characters were unread. Had the eight "X" landed in the read buffer, they would show up
    // here.
    EXPECT_EQ(sRest, L"bcdefghij");
}

TEST_F(GQBXStreambufTest, DefaultBufferIsClosedUTF8AndUncompressed)
{
    GQBXStreambuf buf;
    EXPECT_FALSE(buf.is_open());
    EXPECT_EQ(buf.GetEncoding(), kEncodingUTF8);
    EXPECT_FALSE(buf.GetCompression());
    // Any state but 0 means that no mark is looked for; ReadText sets 0 to ask for it.
    EXPECT_NE(buf.GetMarkState(), 0u);
    EXPECT_FALSE(buf.HadDecodingProblem());
}

// Gzip files damaged on disk: what zlib delivers before the damage is read, and the stream then reports
// the damage instead of an ordinary end.
struct SDamageCase
{
    const char* pName;
    // A plain function pointer, to which the lambdas in the table convert because they capture
    // nothing. The file's bytes come by value, so a function may change its copy and return it.
    std::string (*Damage)(std::string sGzip);
    // When false, the test does not ask how much of the text arrived, only that there was some and
    // that it was right.
    bool bAllTextArrives;
};

class GQBXStreambufDamageTest : public GQBXStreambufTest, public ::testing::WithParamInterface<SDamageCase>
{
};

TEST_P(GQBXStreambufDamageTest, DamagedGzipFileIsReportedAndWhatCameBeforeIsKept)
{
    // Long enough that zlib hands out text before it reaches the damage.
    const std::wstring sText = MixedText(3000);
    WriteText(TempPath(L"whole.gz"), sText, true);
    WriteFileBytes(TempFile("damaged.gz"), GetParam().Damage(ReadFileBytes(TempFile("whole.gz"))));

    // Created before the file is read, so that it is there when the message is logged.
    StSystemLogRecorder log;
    GFileRef ref(TempPath(L"damaged.gz"));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
    std::wistream& in = *ref.GetIStream();
    const std::wstring sRead((std::istreambuf_iterator<wchar_t>(in)), std::istreambuf_iterator<wchar_t>());
    EXPECT_TRUE(ref.GetStream()->rdbuf()->HadReadError());
    // Stream buffer iterators do not set any stream state themselves, so an ordinary end would
    // leave the stream good here. Only the reading side can have marked it bad.
    EXPECT_TRUE(in.bad());
    // Needed for the next check, which would hold for an empty text as well.
    EXPECT_FALSE(sRead.empty());
    // What arrives has to be an exact beginning of the original, with nothing garbled or added
    // near the damage.
    EXPECT_EQ(sRead, sText.substr(0, sRead.size()));
    if (GetParam().bAllTextArrives)
    {
        EXPECT_EQ(sRead.size(), sText.size());
    }
    EXPECT_TRUE(log.Contains("*** Reading stopped at damage in the file: "));
    EXPECT_FALSE(ref.OSCloseFStream());
    EXPECT_TRUE(in.bad());

    // The undamaged file reads whole and closes cleanly.
    GFileRef whole(TempPath(L"whole.gz"));
    ASSERT_TRUE(whole.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
    const std::wstring sWhole((std::istreambuf_iterator<wchar_t>(*whole.GetIStream())),
                              std::istreambuf_iterator<wchar_t>());
    EXPECT_EQ(sWhole, sText);
    EXPECT_FALSE(whole.GetStream()->rdbuf()->HadReadError());
    EXPECT_FALSE(whole.GetIStream()->bad());
    EXPECT_TRUE(whole.OSCloseFStream());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, GQBXStreambufDamageTest,
    ::testing::Values(
        SDamageCase{"CutInHalf", [](std::string s) { return s.substr(0, s.size() / 2); }, false},
        // The check value and the length of the text, the last eight bytes, are missing.
        SDamageCase{"WithoutTrailer", [](std::string s) { return s.substr(0, s.size() - 8); }, true},
        SDamageCase{"FlippedCheckBit",
                    [](std::string s)
                    {
                        // This is the lowest byte of the CRC-32 in the gzip trailer. The packed
                        // data stays whole, so the error can be noticed only at the end, when zlib
                        // compares the check value.
                        s[s.size() - 8] ^= 0x01;
                        return s;
                    },
                    false}),
    [](const ::testing::TestParamInfo<SDamageCase>& info) { return std::string(info.param.pName); });

// A full disk: the stream is bad once a write fails, and closing says so.
struct SFullDiskCase
{
    const char* pName;
    bool bCompress;
    size_t nChars;
};

class GQBXStreambufFullDiskTest : public GQBXStreambufTest,
                                  public ::testing::WithParamInterface<SFullDiskCase>
{
};

TEST_P(GQBXStreambufFullDiskTest, WriteToAFullDiskIsReportedBeforeAndAtClosing)
{
    // On Linux, writing to this device fails as if the disk had no space left. Systems without it
    // skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const SFullDiskCase& c = GetParam();
    // Letters zlib cannot shrink much, so that a large text reaches the disk before closing.
    std::mt19937 random(4202);
    // The generator's fixed seed gives the same text on each run. A random choice of 26 letters
    // holds about 4.7 bits, so 300000 of them cannot shrink below roughly 176000 bytes.
    std::wstring sText(c.nChars, L'a');
    for (wchar_t& ch : sText)
        ch = static_cast<wchar_t>(L'a' + random() % 26);

    GFileRef ref(L"/dev/full");
    ASSERT_TRUE(
        ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, c.bCompress, kFileTypeDocument));
    *ref.GetOStream() << sText;
    ref.GetOStream()->flush();
    // A small text is still in zlib's buffer: the disk refuses it when closing writes it out.
    if (c.nChars > 100000)
    {
        // The limit only separates the two sizes in the table, 10 and 300000 characters. For the
        // large ones the error must be visible before closing.
        EXPECT_TRUE(ref.GetOStream()->bad());
    }
    // Closing must report the failure for both sizes, whether it happened earlier or only now, and
    // the stream must be bad afterwards.
    EXPECT_FALSE(ref.OSCloseFStream());
    EXPECT_TRUE(ref.GetOStream()->bad());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GQBXStreambufFullDiskTest,
    ::testing::Values(SFullDiskCase{"SmallPlain", false, 10}, SFullDiskCase{"SmallGzip", true, 10},
                      SFullDiskCase{"LargePlain", false, 300000}, SFullDiskCase{"LargeGzip", true, 300000}),
    [](const ::testing::TestParamInfo<SFullDiskCase>& info) { return std::string(info.param.pName); });
} // namespace
