/*
 * Exercises the reader that walks a wide stream tag by tag and the static functions that write the
 * same format. A reader hands out tags through GetNextTag; after a start tag, the caller takes the
 * element's text with GetTagContent, drops it with FlushTag, or goes on to the child tags. The
 * writing functions share the static nesting level nTab, which constructing a reader sets back to
 * 0. Round trips tie both halves together, and the closing tests cut the input at awkward places
 * to show that results don't depend on how the stream buffers it.
 */
#include "FileFormat/GFileIO.h"

#include "Base/GQBXStream.h"
#include "Base/GUtils.h"
#include "FileFormat/FileIOTestSupport.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Collects the trace lines written while it lives.
class TraceCapture
{
public:
    // The previous destination is kept and put back by the destructor, so captures can nest and
    // nothing is left pointing to m_Lines after it is gone.
    TraceCapture() : m_pPrevious(GUtils::m_pAltTraceDest) { GUtils::m_pAltTraceDest = &m_Lines; }
    ~TraceCapture() { GUtils::m_pAltTraceDest = m_pPrevious; }
    std::wstring Text() const { return m_Lines.str(); }

private:
    std::wostringstream m_Lines;
    std::wostringstream* m_pPrevious;
};

// A reader over a text, as undo snapshots and markup are read.
struct TextReader
{
    // The stream is declared before the reader because members are built in that order and the
    // reader is given the stream's address. Swapping the two declarations would hand over a stream
    // that isn't constructed yet.
    explicit TextReader(const std::wstring& sText) : in(sText), reader(&in, 0, L"") {}
    std::wistringstream in;
    GFileIO reader;
};

class FileIOTest : public BaseTest
{
protected:
    // nTab is static, so a test that stops partway through a container would leave its level to
    // the next one and shift that test's indentation.
    void SetUp() override
    {
        BaseTest::SetUp();
        GFileIO::InitTagTypes();
        GFileIO::nTab = 0;
    }
};

using ReaderTest = FileIOTest;
using WriterTest = FileIOTest;
} // namespace

TEST_F(ReaderTest, NestedElementsGiveStartTagsValuesAndEndTags)
{
    TextReader r(
        L"<DataWorld>\n  <ID>6 </ID>\n  <DataSet>\n    <DataSetName>Run 1</DataSetName>\n  </DataSet>\n"
        L"</DataWorld>\n");
    EXPECT_EQ(r.reader.GetNextTag(), kTagDataWorld);
    EXPECT_EQ(r.reader.GetCurrentTagName(), L"DataWorld");
    EXPECT_EQ(r.reader.GetNextTag(), kTagID);
    // Taking the content also consumes the element's end tag, so no end tag is reported for ID.
    // DataSet is entered without taking its content, and its end tag does appear later.
    EXPECT_EQ(r.reader.GetTagContent(kTagID), L"6 ");
    EXPECT_EQ(r.reader.GetNextTag(), kTagDataSet);
    EXPECT_EQ(r.reader.GetNextTag(), kTagDataSetName);
    EXPECT_EQ(r.reader.GetTagContent(kTagDataSetName), L"Run 1");
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadEndTag);
    EXPECT_EQ(r.reader.GetCurrentTagName(), L"/DataSet");
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadEndTag);
    EXPECT_EQ(r.reader.GetCurrentTagName(), L"/DataWorld");
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadEndOfStream);
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadEndOfStream);
}

TEST_F(ReaderTest, DeclarationAndTextBetweenElementsAreSkipped)
{
    // Both the full declaration and the short element that opens with a question mark are passed
    // over without being returned. The lone closing bracket in the stray words is plain text.
    TextReader r(
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\nstray words > here\n\n<Document>junk<?x?><ID>");
    EXPECT_EQ(r.reader.GetNextTag(), kTagDocument);
    EXPECT_EQ(r.reader.GetNextTag(), kTagID);
}

TEST_F(ReaderTest, AnyEndTagReadsAsEndTagWhateverItsName)
{
    TextReader r(L"</DataSet></></NoSuchThing></datacolumn>");
    for (const wchar_t* pName : {L"/DataSet", L"/", L"/NoSuchThing", L"/datacolumn"})
    {
        EXPECT_EQ(r.reader.GetNextTag(), kTagReadEndTag);
        EXPECT_EQ(r.reader.GetCurrentTagName(), pName);
    }
}

TEST_F(ReaderTest, NamesOutsideTheTableReadAsUnknownOrAsTheHandheldSource)
{
    TextReader r(L"<DataSet ><><datacolumn><RUDHopperSource><RUDNewGadgetSource><rudNewGadgetSource>");
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadUnknown);
    EXPECT_EQ(r.reader.GetCurrentTagName(), L"DataSet ");
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadUnknown);
    EXPECT_EQ(r.reader.GetCurrentTagName(), L"");
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadUnknown);
    EXPECT_EQ(r.reader.GetNextTag(), kTagRUDHopperSource);
    EXPECT_EQ(r.reader.GetNextTag(), kTagRUDTrekpadSource);
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadUnknown);
}

TEST_F(ReaderTest, StreamEndingInsideANameGivesTheUnknownResultThenEndOfStream)
{
    struct SCase
    {
        const wchar_t* pText;
        ETagType eFirst;
        const wchar_t* pName;
    };
    // A name cut off by the end goes only through the source rule, not the table, so RUDXSource
    // still gives kTagRUDTrekpadSource. The unfinished name stays available, and only the next
    // call reports the end of the stream.
    const SCase kCases[] = {
        {L"<DataSe", kTagReadUnknown, L"DataSe"},
        {L"<DataSet", kTagReadUnknown, L"DataSet"}, // a complete name without ">" is not looked up
        {L"<RUDXSource", kTagRUDTrekpadSource, L"RUDXSource"},
        {L"text <", kTagReadUnknown, L""},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pText)));
        TextReader r(c.pText);
        EXPECT_EQ(r.reader.GetNextTag(), c.eFirst);
        EXPECT_EQ(r.reader.GetCurrentTagName(), c.pName);
        EXPECT_EQ(r.reader.GetNextTag(), kTagReadEndOfStream);
    }
}

TEST_F(ReaderTest, EmptyOrTaglessStreamGivesEndOfStream)
{
    for (const wchar_t* pText : {L"", L"no tags at all", L"<?xml version=\"1.0\"?>", L">>>"})
    {
        TextReader r(pText);
        EXPECT_EQ(r.reader.GetNextTag(), kTagReadEndOfStream) << testing::PrintToString(std::wstring(pText));
    }
}

TEST_F(ReaderTest, ContentIsVerbatimAndEndsAtTheElementsOwnEndTag)
{
    struct SCase
    {
        const wchar_t* pText;
        const wchar_t* pContent;
        const wchar_t* pAfter; // the name of the tag that follows
    };
    // The search is for the end tag that bears the element's own name, so other tags inside are
    // plain text. In the nested case the content stops at the inner end tag; the word "out" is
    // then skipped as stray text, and the outer end tag is the next one read.
    const SCase kCases[] = {
        {L"<Comment>plain</Comment><ID>", L"plain", L"ID"},
        {L"<Comment></Comment><ID>", L"", L"ID"},
        {L"<Comment>a < b <c> d</Comment><ID>", L"a < b <c> d", L"ID"},
        {L"<Comment>x</Other>y</Comment><ID>", L"x</Other>y", L"ID"},
        {L"<Comment>\n  <ID>1</ID>\n</Comment><ID>", L"\n  <ID>1</ID>\n", L"ID"},
        // nesting is not counted: the inner end tag of the same name ends the content
        {L"<Comment><Comment>in</Comment>out</Comment><ID>", L"<Comment>in", L"/Comment"},
        {L"<Comment>\t \x00e9\x4e2d\U0001F600</Comment><ID>", L"\t \x00e9\x4e2d\U0001F600", L"ID"},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pText)));
        TextReader r(c.pText);
        ETagType eTag = r.reader.GetNextTag();
        ASSERT_EQ(eTag, kTagComment);
        EXPECT_EQ(r.reader.GetTagContent(eTag), c.pContent);
        r.reader.GetNextTag();
        EXPECT_EQ(r.reader.GetCurrentTagName(), c.pAfter);
    }
}

TEST_F(ReaderTest, ContentOfAnEmptyNamedElementEndsAtAnEmptyEndTag)
{
    TextReader r(L"<>abc</x>d</><ID>");
    EXPECT_EQ(r.reader.GetNextTag(), kTagReadUnknown);
    // kTagReadUnknown stands for no single name, so the end tag to look for comes from the name
    // last read. Here that is empty: the end tag named x is content, and the one with no name
    // closes the element.
    EXPECT_EQ(r.reader.GetTagContent(kTagReadUnknown), L"abc</x>d");
    EXPECT_EQ(r.reader.GetNextTag(), kTagID);
}

TEST_F(ReaderTest, ContentCutOffByTheEndOfStreamKeepsWhatWasRead)
{
    struct SCase
    {
        const wchar_t* pText;
        const wchar_t* pContent;
    };
    const SCase kCases[] = {
        {L"<Comment>half a val", L"half a val"},
        {L"<Comment>abc<", L"abc<"},
        {L"<Comment>abc</Comm", L"abc</Comm"},
        {L"<Comment>abc</Other>", L"abc</Other>"},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pText)));
        TextReader r(c.pText);
        ASSERT_EQ(r.reader.GetNextTag(), kTagComment);
        EXPECT_EQ(r.reader.GetTagContent(kTagComment), c.pContent);
        // Reaching the end inside content counts once, and the text read so far is returned,
        // including a partly read end tag. The count, not the returned text, tells a cut value
        // from a complete one.
        EXPECT_EQ(r.reader.GetEndOfStreamCount(), 1u);
        EXPECT_EQ(r.reader.GetNextTag(), kTagReadEndOfStream);
    }
}

TEST_F(ReaderTest, CharactersReadCountTagsAndContent)
{
    TextReader r(L"  <ID>6 </ID>");
    EXPECT_EQ(r.reader.GetNextTag(), kTagID);
    // Two spaces and the four characters of the start tag make 6. The content adds two and its end
    // tag five, which gives 13.
    EXPECT_EQ(r.reader.GetCharactersRead(), 6u);
    r.reader.GetTagContent(kTagID);
    EXPECT_EQ(r.reader.GetCharactersRead(), 13u);
}

TEST_F(ReaderTest, FlushTagSkipsNestedContentAndTracesIt)
{
    TextReader r(L"<Comment>\n  <DataSet>\n    <ID>1</ID>\n  </DataSet>\n</Comment>\n<ID>2</ID>");
    ASSERT_EQ(r.reader.GetNextTag(), kTagComment);
    TraceCapture trace;
    // The whole subtree goes in one call. If the flush stopped at the first end tag inside, the
    // next tag would not be the ID that holds 2.
    r.reader.FlushTag(kTagComment);
    EXPECT_NE(trace.Text().find(
                  L"Ignoring tag 4 <Comment> contents: \n  <DataSet>\n    <ID>1</ID>\n  </DataSet>\n"),
              std::wstring::npos)
        << trace.Text();
    EXPECT_EQ(r.reader.GetNextTag(), kTagID);
    EXPECT_EQ(r.reader.GetTagContent(kTagID), L"2");
}

TEST_F(ReaderTest, FlushingAnUnknownElementTracesItsNumberAndName)
{
    TextReader r(L"<FutureThing><ID>5</ID></FutureThing><ID>7</ID>");
    ASSERT_EQ(r.reader.GetNextTag(), kTagReadUnknown);
    TraceCapture trace;
    r.reader.FlushTag(kTagReadUnknown);
    // The number -2 is shared by all unknown names and says little alone, so the name from the
    // text is traced with it.
    EXPECT_NE(trace.Text().find(L"Ignoring tag -2 <FutureThing> contents: <ID>5</ID>"), std::wstring::npos)
        << trace.Text();
    EXPECT_EQ(r.reader.GetNextTag(), kTagID);
}

TEST_F(ReaderTest, FlushAtEndOfStreamIsSilent)
{
    TextReader r(L"");
    ASSERT_EQ(r.reader.GetNextTag(), kTagReadEndOfStream);
    TraceCapture trace;
    r.reader.FlushTag(kTagReadEndOfStream);
    EXPECT_EQ(trace.Text(), L"");
    EXPECT_EQ(r.reader.GetEndOfStreamCount(), 1u);
}

TEST_F(ReaderTest, FlushAfterAnEndTagLeavesTheRestOfTheText)
{
    TextReader r(L"</DataSet><ID>3</ID>");
    ASSERT_EQ(r.reader.GetNextTag(), kTagReadEndTag);
    // An end tag has no content. Were the flush to look for some, it would run through the ID
    // element that follows and lose it.
    r.reader.FlushTag(kTagReadEndTag);
    EXPECT_EQ(r.reader.GetNextTag(), kTagID);
}

TEST_F(ReaderTest, RepeatedEndOfStreamInContentIsCounted)
{
    TextReader r(L"<Comment>cut");
    ASSERT_EQ(r.reader.GetNextTag(), kTagComment);
    for (uint64_t n = 1; n <= 3; ++n)
    {
        r.reader.GetTagContent(kTagComment);
        EXPECT_EQ(r.reader.GetEndOfStreamCount(), n);
    }
}

TEST_F(ReaderTest, ReaderResetsTheWritersNestingLevel)
{
    GFileIO::nTab = 3;
    std::wistringstream in(L"");
    // Constructing a reader, with or without a stream, sets the level to 0. A reader created while
    // a container is still being written would make the lines after it lose their indentation.
    GFileIO reader(&in, 0, L"");
    EXPECT_EQ(GFileIO::nTab, 0);
    GFileIO::nTab = 2;
    GFileIO streamless;
    EXPECT_EQ(GFileIO::nTab, 0);
    EXPECT_EQ(streamless.GetInStream(), nullptr);
}

TEST_F(WriterTest, ValueElementAtLevelTwoIsOneIndentedLineAndKeepsTheLevel)
{
    std::wostringstream out;
    GFileIO::nTab = 2;
    // False marks a value element: the start tag is indented but ends without a line break, and
    // the end tag follows the value directly and closes the line. Level 2 gives four spaces, and
    // the level stays put.
    GFileIO::WriteStartTag(&out, kTagID, false);
    out << 6 << L" ";
    GFileIO::WriteEndTag(&out, kTagID, false);
    EXPECT_EQ(out.str(), L"    <ID>6 </ID>\n");
    EXPECT_EQ(GFileIO::nTab, 2);
}

TEST_F(WriterTest, ContainersIndentTheirChildrenTwoSpacesPerLevel)
{
    std::wostringstream out;
    // True marks a container. Its start tag raises the level after it is written, and its end tag
    // lowers the level before writing, so both line up: DataSet opens at level 1, its children
    // stand at level 2 with four spaces, and it closes at two spaces again.
    GFileIO::WriteStartTag(&out, kTagDataWorld, true);
    EXPECT_EQ(GFileIO::nTab, 1);
    GFileIO::WriteValueElement(&out, kTagID, 6);
    GFileIO::WriteStartTag(&out, kTagDataSet, true);
    GFileIO::WriteValueElement(&out, kTagDataSetName, cppstring(L"Run 1"));
    GFileIO::WriteValueElement(&out, kTagDataSetPosition, 2.5);
    GFileIO::WriteValueElement(&out, kTagDataSetComments, L"a < b");
    GFileIO::WriteEndTag(&out, kTagDataSet, true);
    GFileIO::WriteEndTag(&out, kTagDataWorld, true);
    EXPECT_EQ(GFileIO::nTab, 0);
    EXPECT_EQ(out.str(), L"<DataWorld>\n"
                         L"  <ID>6</ID>\n"
                         L"  <DataSet>\n"
                         L"    <DataSetName>Run 1</DataSetName>\n"
                         L"    <DataSetPosition>2.5</DataSetPosition>\n"
                         L"    <DataSetComments>a &#60; b</DataSetComments>\n"
                         L"  </DataSet>\n"
                         L"</DataWorld>\n");
}

TEST_F(WriterTest, WrittenTextReadsBackValueByValue)
{
    std::wstringstream io;
    GFileIO::WriteStartTag(&io, kTagDataSet, true);
    // The value holds text that looks like tags. It survives because it is escaped on writing and
    // decoded on reading. The value after it shows that an empty element gives an empty string and
    // not the end of the stream.
    GFileIO::WriteValueElement(&io, kTagDataSetName, L"x <y> </z> \x00e9");
    GFileIO::WriteValueElement(&io, kTagDataSetComments, L"");
    GFileIO::WriteEndTag(&io, kTagDataSet, true);

    GFileIO reader(&io, 0, L"");
    EXPECT_EQ(reader.GetNextTag(), kTagDataSet);
    EXPECT_EQ(reader.GetNextTag(), kTagDataSetName);
    EXPECT_EQ(reader.GetTagContent(kTagDataSetName), L"x <y> </z> \x00e9");
    EXPECT_EQ(reader.GetNextTag(), kTagDataSetComments);
    EXPECT_EQ(reader.GetTagContent(kTagDataSetComments), L"");
    EXPECT_EQ(reader.GetNextTag(), kTagReadEndTag);
    EXPECT_EQ(reader.GetNextTag(), kTagReadEndOfStream);
}

TEST_F(WriterTest, ColoursConvertToTheirStoredTextAndBack)
{
    // Each field has its own value, so two fields swapped on the way out or back would show. The
    // stored text must equal what the stream operator writes, which keeps the two ways of writing
    // a colour alike.
    SColor color(0x1234, 0xABCD, 0x0001, 0x8000, kColorBlue);
    cppstring sText = GFileIO::ConvertSColorToString(color);
    std::wostringstream direct;
    direct << color;
    EXPECT_EQ(sText, direct.str());
    SColor back = GFileIO::ConvertStringToSColor(sText);
    EXPECT_EQ(back.red, 0x1234);
    EXPECT_EQ(back.green, 0xABCD);
    EXPECT_EQ(back.blue, 0x0001);
    EXPECT_EQ(back.alpha, 0x8000);
    EXPECT_EQ(back.colorIndex, kColorBlue);
}

TEST_F(ReaderTest, CharsetElementSwitchesTheDocumentStreamsDecoding)
{
    GQBXStream stream;
    GFileIO reader(&stream, 0, L"");
    struct SCase
    {
        const wchar_t* pName;
        int32_t nEncoding;
    };
    // The name only has to contain UTF-8 in upper case; the lower-case spelling ends up as the
    // one-byte encoding, as x-mac-roman does. One stream takes all the cases in turn, so a call
    // must replace the encoding set before.
    const SCase kCases[] = {
        {L"ISO-8859-1", kEncodingWindows1252},  {L"UTF-8", kEncodingUTF8},
        {L"charset UTF-8 here", kEncodingUTF8}, {L"x-mac-roman", kEncodingOneByte},
        {L"utf-8", kEncodingOneByte},
    };
    for (const SCase& c : kCases)
    {
        reader.OSEnableCharacterEncoding(c.pName);
        EXPECT_EQ(stream.rdbuf()->GetEncoding(), c.nEncoding)
            << testing::PrintToString(std::wstring(c.pName));
    }
}

TEST_F(ReaderTest, CharsetLeavesOtherStreamsAlone)
{
    std::wistringstream in(L"<ID>1</ID>");
    GFileIO reader(&in, 0, L"");
    reader.OSEnableCharacterEncoding(L"UTF-8");
    EXPECT_EQ(reader.GetNextTag(), kTagID);
}

TEST_F(ReaderTest, SecondEndOfStreamInContentIsLoggedOnce)
{
    const char* pOldState = std::getenv("XDG_STATE_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned. After
    // that the pointer only tells whether the variable was set at all, so an unset one is removed
    // again and not left empty.
    std::string sOldState = pOldState ? pOldState : "";
    setenv("XDG_STATE_HOME", TempFolder().c_str(), 1);
    // The log lands under the folder named by XDG_STATE_HOME, so the variable has to be set before
    // the log opens.
    GUtils::OpenLog();
    ASSERT_TRUE(GUtils::IsLogOpen());
    {
        TextReader r(L"<Comment>cut");
        ASSERT_EQ(r.reader.GetNextTag(), kTagComment);
        for (int i = 0; i < 3; ++i)
            r.reader.GetTagContent(kTagComment);
    }
    GUtils::CloseLog();
    if (pOldState)
        setenv("XDG_STATE_HOME", sOldState.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");

    std::string sLog;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TempFolder()))
        if (entry.is_regular_file() && entry.path().extension() == ".log")
            sLog += ReadFileBytes(entry.path().string());
    const std::string sLine = "Unexpected eof in GFileIO::GetTagContent";
    std::size_t nFirst = sLog.find(sLine);
    ASSERT_NE(nFirst, std::string::npos) << sLog;
    // All three content reads met the end of the stream, yet the line may appear only once. The
    // search resumes one character after the first hit, so it would find a second.
    EXPECT_EQ(sLog.find(sLine, nFirst + 1), std::string::npos) << sLog;
}

TEST_F(WriterTest, TextValuesEscapeMarkupAndSpecialCharactersAndReadBackUnchanged)
{
    struct SCase
    {
        const wchar_t* pValue;
        const wchar_t* pWritten;
    };
    // Angle brackets, the ampersand, the degree sign and the plus-minus sign become numeric
    // references; quotes, accented letters and the euro sign stay as they are. The ampersand has
    // to be escaped too, or a reference typed by the user would be read back as the character it
    // names.
    const SCase kCases[] = {
        {L"Run 1", L"Run 1"}, // plain values are written as before
        {L"", L""},
        {L"Temperature (C) 12.5", L"Temperature (C) 12.5"},
        {L"a</DataSetName>b", L"a&#60;/DataSetName&#62;b"},
        {L"x < y && y > z", L"x &#60; y &#38;&#38; y &#62; z"},
        {L"\"Run 1|Time\"*2", L"\"Run 1|Time\"*2"},
        {L"20\u00B0C \u00B1 1", L"20&#176;C &#177; 1"},
        {L"&#60; typed by the user", L"&#38;#60; typed by the user"},
        {L"/home/u/My <Movies>/m&m.mov", L"/home/u/My &#60;Movies&#62;/m&#38;m.mov"},
        {L"caf\u00E9 \u20AC", L"caf\u00E9 \u20AC"},
    };
    for (const SCase& c : kCases)
    {
        const std::wstring sValue = c.pValue;
        std::wstringstream io;
        GFileIO::WriteValueElement(&io, kTagDataSetName, cppstring(sValue));
        EXPECT_EQ(io.str(), L"<DataSetName>" + std::wstring(c.pWritten) + L"</DataSetName>\n")
            << testing::PrintToString(sValue);
        GFileIO reader(&io, 0, L"");
        ASSERT_EQ(reader.GetNextTag(), kTagDataSetName);
        EXPECT_EQ(std::wstring(reader.GetTagContent(kTagDataSetName)), sValue)
            << testing::PrintToString(sValue);
        EXPECT_EQ(reader.GetNextTag(), kTagReadEndOfStream);
    }
}

TEST_F(ReaderTest, ContainerContentAndUnescapedOlderValuesStayVerbatim)
{
    // A container's content keeps its children's escapes, so it can be read again as elements.
    TextReader r(L"<DataSet>\n  <DataSetName>a&#60;b</DataSetName>\n</DataSet>\n"
                 L"<Comment>1 < 2 &#176;</Comment>");
    ASSERT_EQ(r.reader.GetNextTag(), kTagDataSet);
    // Content that contains an opening angle bracket comes back undecoded, in both elements here.
    // Decoding a container would turn the escaped bracket in a child's value into what looks like
    // markup. The inner reader gets the single value, which has no bare bracket, and decodes it.
    const cppstring sContent = r.reader.GetTagContent(kTagDataSet);
    EXPECT_EQ(sContent, L"\n  <DataSetName>a&#60;b</DataSetName>\n");
    std::wistringstream again(sContent);
    GFileIO inner(&again, 0, L"");
    ASSERT_EQ(inner.GetNextTag(), kTagDataSetName);
    EXPECT_EQ(inner.GetTagContent(kTagDataSetName), L"a<b");
    // A value from before escaping, holding a bare "<", is returned as it was stored.
    ASSERT_EQ(r.reader.GetNextTag(), kTagComment);
    EXPECT_EQ(r.reader.GetTagContent(kTagComment), L"1 < 2 &#176;");
}

TEST_F(ReaderTest, EscapedValuesOfExistingFilesDecode)
{
    TextReader r(L"<DataObjectName>Temp &#176;C</DataObjectName><Comment>A&#38;B</Comment>");
    ASSERT_EQ(r.reader.GetNextTag(), kTagDataObjectName);
    EXPECT_EQ(r.reader.GetTagContent(kTagDataObjectName), L"Temp \u00B0C");
    ASSERT_EQ(r.reader.GetNextTag(), kTagComment);
    EXPECT_EQ(r.reader.GetTagContent(kTagComment), L"A&B");
}

TEST_F(ReaderTest, StreamWithoutBufferOrAlreadyFailedReadsAsEnded)
{
    // A stream built on a null buffer is in the bad state from the start, and the second stream
    // has text but its fail bit is set. Both must read as ended at once.
    std::wistream noBuffer(nullptr);
    GFileIO reader(&noBuffer, 0, L"");
    EXPECT_EQ(reader.GetNextTag(), kTagReadEndOfStream);
    EXPECT_EQ(reader.GetTagContent(kTagID), L"");

    std::wistringstream failed(L"<ID>1</ID>");
    failed.setstate(std::ios_base::failbit);
    GFileIO failedReader(&failed, 0, L"");
    EXPECT_EQ(failedReader.GetNextTag(), kTagReadEndOfStream);
}

TEST_F(ReaderTest, ElementsLongerThanAStreamBlockReadWhole)
{
    // Names, values and end tags cut by the document stream's block boundaries at every offset.
    for (size_t nPad = 240; nPad <= 260; ++nPad)
    {
        GQBXStream stream;
        const cppstring sPath = TempPath(L"blocks.vavu");
        const std::wstring sValue(300, L'v');
        {
            GQBXStream out;
            ASSERT_TRUE(out.rdbuf()->open(sPath, std::ios_base::out | std::ios_base::binary));
            out << std::wstring(nPad, L' ') << L"<DataSetName>" << sValue << L"</DataSetName>\n<ID>7</ID>";
        }
        ASSERT_TRUE(stream.rdbuf()->open(sPath, std::ios_base::in | std::ios_base::binary));
        GFileIO reader(&stream, 0, L"");
        ASSERT_EQ(reader.GetNextTag(), kTagDataSetName) << nPad;
        EXPECT_EQ(std::wstring(reader.GetTagContent(kTagDataSetName)), sValue) << nPad;
        ASSERT_EQ(reader.GetNextTag(), kTagID) << nPad;
        EXPECT_EQ(reader.GetTagContent(kTagID), L"7");
        EXPECT_EQ(reader.GetNextTag(), kTagReadEndOfStream);
        // 13 for the start tag, 300 for the value, 15 for the end tag with its line break and 10
        // for the ID element; a pad of 240 gives 578. A character lost or counted twice at a block
        // boundary would show here.
        EXPECT_EQ(reader.GetCharactersRead(), nPad + 13 + 300 + 15 + 10) << nPad;
    }
}

namespace
{
using FileIOTestSupport::ChunkedBuf;
using FileIOTestSupport::ReadAll;

const wchar_t* const kReaderTexts[] = {
    L"<?xml version=\"1.0\"?>\n<DataSet>\n  <ID>7 </ID>\n  <Comment>a&#60;b &amp; c</Comment>\n"
    L"  <Comment>x<b>y</b></i>z</Comment>\n  <Nope>skip <ID>1</ID> me</Nope>\n  <Comment></Comment>\n"
    L"  <Comment>tail <</Comment>\n  <DataColumn>\n    <ID>1</ID>\n    <ID>22</ID>\n    <ID>333</ID>\n"
    L"  </DataColumn>\n  <>\n</>\n  <RUDxSource>v</RUDxSource>\n  <ID><?x?></ID>\n</DataSet>\n",
    L"<DataSet>\n<Comm",
    L"<Comment>a</Comment",
    L"<Comment>cut off <i>inside",
    L"<ID>1</ID><ID>2</ID></ID><ID>3</ID><Stop></Stop>  <",
    L"<?<ID>1</ID><<ID>x</<ID>>",
};
} // namespace

TEST_F(ReaderTest, TextCutIntoBufferPiecesAnywhereReadsAsTheWholeText)
{
    for (const wchar_t* pText : kReaderTexts)
    {
        std::wistringstream whole(pText);
        // The expected result is what the same code gives for the text in one string buffer. So
        // this checks that buffering makes no difference, not that the result is right; the tests
        // above do that.
        const std::vector<std::wstring> expected = ReadAll(whole, 0);
        for (size_t nChunk : {1, 2, 3, 4, 5, 7, 11, 16})
        {
            ChunkedBuf buf(pText, nChunk);
            std::wistream in(&buf);
            EXPECT_EQ(ReadAll(in, 0), expected)
                << "pieces of " << nChunk << " of " << testing::PrintToString(std::wstring(pText));
        }
    }
}
