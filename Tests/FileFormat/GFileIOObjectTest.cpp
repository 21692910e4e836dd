/*
 * Takes object trees through being written as tagged text and read back, with two small sample
 * classes standing for stored data. A caller takes the start tag from GFileIO and hands the reader
 * to ReadFromFile, which passes tags to the object's ProcessTag until its end tag, a stop element
 * or the end of the text. The container starts the same process for a column inside it. One group
 * of tests works on strings in memory, the other on plain and gzip files opened through GFileRef;
 * both include text that is cut short or damaged.
 */
#include "FileFormat/GFileIOObject.h"

#include "Base/GUtils.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
double ReadNumber(const cppstring& sText)
{
    std::wistringstream in(sText);
    // Empty text makes the extraction fail before it stores anything, so this 0 is then the
    // result.
    double value = 0;
    in >> value;
    return value;
}

// A stored value object: a name and a number.
class SampleColumn : public GFileIOObject
{
public:
    // A null stream or a cleared write flag leaves no trace of the column, not even empty tags.
    // The start and end tags must stay paired, because the nesting depth is shared through
    // GFileIO::nTab.
    void WriteToVODEStream(std::wostream* pOut) override
    {
        if (pOut == nullptr || !m_bWriteFlag)
            return;
        GFileIO::WriteStartTag(pOut, kTagDataColumn, true);
        GFileIO::WriteValueElement(pOut, kTagDataObjectName, m_sName);
        GFileIO::WriteValueElement(pOut, kTagColumnStart, m_fStart);
        GFileIO::WriteEndTag(pOut, kTagDataColumn, true);
    }

    // True means the tag was dealt with, and for an element that its content was consumed as well.
    // Tags without a case go to the base class, which accepts the end tag and refuses unknown
    // ones.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override
    {
        switch (eTag)
        {
        case kTagDataObjectName:
            m_sName = reader.GetTagContent(eTag);
            return true;
        case kTagColumnStart:
            m_fStart = ReadNumber(reader.GetTagContent(eTag));
            return true;
        default:
            return GFileIOObject::ProcessTag(reader, eTag);
        }
    }

    cppstring m_sName;
    double m_fStart = 0;
};

// A stored container: a name, its columns, and the handheld-source elements it met.
class SampleDataSet : public GFileIOObject
{
public:
    void WriteToVODEStream(std::wostream* pOut) override
    {
        if (pOut == nullptr || !m_bWriteFlag)
            return;
        GFileIO::WriteStartTag(pOut, kTagDataSet, true);
        GFileIO::WriteValueElement(pOut, kTagDataSetName, m_sName);
        // Each column checks its own write flag, so one that is switched off is left out while its
        // neighbours are still written.
        for (const auto& pColumn : m_Columns)
            pColumn->WriteToVODEStream(pOut);
        GFileIO::WriteEndTag(pOut, kTagDataSet, true);
    }

    bool ProcessTag(GFileIO& reader, ETagType eTag) override
    {
        switch (eTag)
        {
        case kTagDataSetName:
            m_sName = reader.GetTagContent(eTag);
            return true;
        case kTagDataColumn:
        {
            // The reader has already taken the column's start tag. ReadFromFile goes on from there
            // to the column's end tag, so the data set next sees whatever follows the column.
            auto pColumn = std::make_unique<SampleColumn>();
            pColumn->ReadFromFile(reader);
            m_Columns.push_back(std::move(pColumn));
            return true;
        }
        case kTagRUDTrekpadSource:
            // The name is noted before the flush, which moves the reader past the element and
            // everything nested in it.
            m_HandheldSources.push_back(reader.GetCurrentTagName());
            reader.FlushTag(eTag);
            return true;
        default:
            return GFileIOObject::ProcessTag(reader, eTag);
        }
    }

    // Counts the calls so that a test can check that one ReadFromFile announces itself exactly
    // once.
    void StartRead() override { ++m_nStartReads; }

    cppstring m_sName;
    std::vector<std::unique_ptr<SampleColumn>> m_Columns;
    // Holds names rather than tags, because differently named source elements arrive under the
    // same tag value.
    std::vector<cppstring> m_HandheldSources;
    int m_nStartReads = 0;
};

// Sends trace output to a string for the lifetime of the object and then puts the earlier
// destination back, so captures can nest. It has to be created before the reading whose messages
// are wanted. The destructor resets the shared pointer before m_Lines is destroyed, so the pointer
// is not left dangling.
class TraceCapture
{
public:
    TraceCapture() : m_pPrevious(GUtils::m_pAltTraceDest) { GUtils::m_pAltTraceDest = &m_Lines; }
    ~TraceCapture() { GUtils::m_pAltTraceDest = m_pPrevious; }
    std::wstring Text() const { return m_Lines.str(); }

private:
    std::wostringstream m_Lines;
    std::wostringstream* m_pPrevious;
};

class FileIOObjectTest : public BaseTest
{
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        GFileIO::InitTagTypes();
        // The depth is static and outlives a test, so a write that stopped halfway could otherwise
        // indent the text of the next test.
        GFileIO::nTab = 0;
    }

    // Reads a data set element from the text; the reader is left after it.
    static void ReadDataSet(std::wistream& in, SampleDataSet& dataSet)
    {
        GFileIO reader(&in, 0, L"");
        // ReadFromFile expects the start tag to be consumed already. A failed assertion leaves
        // only this helper, and the calling test runs on.
        ASSERT_EQ(reader.GetNextTag(), kTagDataSet);
        dataSet.ReadFromFile(reader);
    }

    // Gives the text of a data set with two columns, Time at 0 and Position at -2.25. Other tests
    // insert into it, cut it and damage it, so their search strings depend on these names and on
    // the indentation.
    static std::wstring SampleText()
    {
        SampleDataSet dataSet;
        dataSet.m_sName = L"Run 1";
        for (auto [pName, fStart] : {std::pair{L"Time", 0.0}, std::pair{L"Position", -2.25}})
        {
            auto pColumn = std::make_unique<SampleColumn>();
            pColumn->m_sName = pName;
            pColumn->m_fStart = fStart;
            dataSet.m_Columns.push_back(std::move(pColumn));
        }
        std::wostringstream out;
        dataSet.WriteToVODEStream(&out);
        return out.str();
    }
};
} // namespace

TEST_F(FileIOObjectTest, ObjectTreeRoundTripsThroughAStringStream)
{
    SampleDataSet original;
    // Angle brackets and a non-ASCII letter in the name would break the markup or get lost if
    // writing and reading did not treat them alike.
    original.m_sName = L"Run <1> \x00e9";
    for (int i = 0; i < 3; ++i)
    {
        auto pColumn = std::make_unique<SampleColumn>();
        pColumn->m_sName = L"Column " + std::to_wstring(i);
        // Gives -1, -0.5 and 0, which binary floating point holds exactly, so the values can be
        // compared without a tolerance.
        pColumn->m_fStart = 0.5 * i - 1;
        original.m_Columns.push_back(std::move(pColumn));
    }
    original.m_Columns[1]->m_bWriteFlag = false; // written by nobody, so not read back

    std::wstringstream io;
    original.WriteToVODEStream(&io);
    // An element after the data set shows whether reading goes too far: it must still be there for
    // the last check.
    io << L"<ID>99</ID>\n";
    // Every start tag written was matched by an end tag, so the depth is back where it began.
    EXPECT_EQ(GFileIO::nTab, 0);

    SampleDataSet copy;
    GFileIO reader(&io, 0, L"");
    ASSERT_EQ(reader.GetNextTag(), kTagDataSet);
    copy.ReadFromFile(reader);

    EXPECT_EQ(copy.m_nStartReads, 1);
    EXPECT_EQ(copy.m_sName, original.m_sName);
    ASSERT_EQ(copy.m_Columns.size(), 2u);
    EXPECT_EQ(copy.m_Columns[0]->m_sName, L"Column 0");
    EXPECT_EQ(copy.m_Columns[0]->m_fStart, -1.0);
    // The second column read is the third one written, since the one between them was switched
    // off; its start is 0.5 * 2 - 1 = 0.
    EXPECT_EQ(copy.m_Columns[1]->m_sName, L"Column 2");
    EXPECT_EQ(copy.m_Columns[1]->m_fStart, 0.0);
    // Reading stopped at the data set's own end tag.
    EXPECT_EQ(reader.GetNextTag(), kTagID);
}

TEST_F(FileIOObjectTest, WrittenFormIsIndentedByNesting)
{
    EXPECT_EQ(SampleText(), L"<DataSet>\n"
                            L"  <DataSetName>Run 1</DataSetName>\n"
                            L"  <DataColumn>\n"
                            L"    <DataObjectName>Time</DataObjectName>\n"
                            L"    <ColumnStart>0</ColumnStart>\n"
                            L"  </DataColumn>\n"
                            L"  <DataColumn>\n"
                            L"    <DataObjectName>Position</DataObjectName>\n"
                            L"    <ColumnStart>-2.25</ColumnStart>\n"
                            L"  </DataColumn>\n"
                            L"</DataSet>\n");
}

TEST_F(FileIOObjectTest, UnknownAndUnhandledElementsAreSkippedWholeAndTraced)
{
    std::wstring sText = SampleText();
    // The unknown element wraps a DataColumn. If only its own tags were skipped and not its
    // content, the data set would end up with three columns instead of two.
    sText.insert(sText.find(L"  <DataColumn>"),
                 L"  <FutureThing>\n    <DataColumn>\n      <ID>1</ID>\n    </DataColumn>\n  </FutureThing>\n"
                 L"  <Comment>not for data sets</Comment>\n");
    std::wistringstream in(sText);
    SampleDataSet dataSet;
    TraceCapture trace;
    ReadDataSet(in, dataSet);

    EXPECT_EQ(dataSet.m_sName, L"Run 1");
    ASSERT_EQ(dataSet.m_Columns.size(), 2u);
    EXPECT_EQ(dataSet.m_Columns[1]->m_sName, L"Position");
    // An element with an unknown name is traced as tag -2, while a known one that the data set has
    // no case for keeps its own number, here 4.
    EXPECT_NE(trace.Text().find(L"Ignoring tag -2 <FutureThing>"), std::wstring::npos) << trace.Text();
    EXPECT_NE(trace.Text().find(L"Ignoring tag 4 <Comment> contents: not for data sets"), std::wstring::npos);
}

TEST_F(FileIOObjectTest, SourceElementsOfOtherProgramsReachTheHandheldSourceCase)
{
    std::wistringstream in(L"<DataSet><RUDGadgetXSource><ID>3</ID></RUDGadgetXSource>"
                           L"<DataSetName>A</DataSetName></DataSet>");
    SampleDataSet dataSet;
    ReadDataSet(in, dataSet);
    ASSERT_EQ(dataSet.m_HandheldSources.size(), 1u);
    // The element came in through the kTagRUDTrekpadSource case although its name is different,
    // and its nested ID was flushed with it.
    EXPECT_EQ(dataSet.m_HandheldSources[0], L"RUDGadgetXSource");
    EXPECT_EQ(dataSet.m_sName, L"A");
}

TEST_F(FileIOObjectTest, ReadingEndsAfterAStopElement)
{
    std::wistringstream in(L"<DataSet><DataSetName>A</DataSetName><Stop>End of DataSets and Columns</Stop>"
                           L"<DataSetName>B</DataSetName></DataSet>");
    GFileIO reader(&in, 0, L"");
    ASSERT_EQ(reader.GetNextTag(), kTagDataSet);
    SampleDataSet dataSet;
    dataSet.ReadFromFile(reader);
    EXPECT_EQ(dataSet.m_sName, L"A");
    // The stop element is consumed together with its content, and the second name is left for the
    // caller. That is why the data set is still called A.
    EXPECT_EQ(reader.GetNextTag(), kTagDataSetName);
}

TEST_F(FileIOObjectTest, BaseObjectWritesNothingAndAcceptsOnlyTheEndTag)
{
    GFileIOObject object;
    EXPECT_TRUE(object.m_bWriteFlag);
    std::wostringstream out;
    object.WriteToVODEStream(&out);
    EXPECT_EQ(out.str(), L"");

    GFileIO reader;
    // Of these five values only the end tag is accepted, so the expected result is the comparison
    // itself. The reader has no stream, which does not matter as no content is asked for.
    for (ETagType eTag : {kTagReadEndTag, kTagReadUnknown, kTagReadEndOfStream, kTagStop, kTagDataSet})
        EXPECT_EQ(object.ProcessTag(reader, eTag), eTag == kTagReadEndTag) << eTag;
}

TEST_F(FileIOObjectTest, BaseObjectSkipsEverythingUpToItsEndTag)
{
    // The end tags inside the nested data set go with that element when it is skipped. The first
    // end tag at the object's own level ends the read, whatever its name, so Whatever closes it
    // and ID 2 remains.
    std::wistringstream in(L"<ID>1</ID><DataSet><DataSetName>x</DataSetName></DataSet></Whatever><ID>2</ID>");
    GFileIO reader(&in, 0, L"");
    GFileIOObject object;
    object.ReadFromFile(reader);
    EXPECT_EQ(reader.GetNextTag(), kTagID);
    EXPECT_EQ(reader.GetTagContent(kTagID), L"2");
}

namespace
{
// A faulty reader that hands its own end tag back.
class RefusesEndTag : public GFileIOObject
{
public:
    // Refusing every tag includes the end tag. ReadFromFile must still stop there; if it treated
    // the refused end tag as an element to skip, it would run on into the text that follows.
    bool ProcessTag(GFileIO&, ETagType) override { return false; }
};
} // namespace

TEST_F(FileIOObjectTest, EndTagHandedBackDoesNotSwallowTheRestOfTheText)
{
    std::wistringstream in(L"<Comment>c</Comment></DataSet><ID>2</ID>");
    GFileIO reader(&in, 0, L"");
    RefusesEndTag object;
    object.ReadFromFile(reader);
    EXPECT_EQ(reader.GetNextTag(), kTagID);
}

TEST_F(FileIOObjectTest, TextCutOffAnywhereReadsWhatItHoldsAndEnds)
{
    const std::wstring sText = SampleText();
    const wchar_t* kSecondName = L"Position</DataObjectName>";
    // Runs from the empty text to the whole text, both included, so the cut falls once at every
    // position.
    for (std::size_t nLength = 0; nLength <= sText.size(); ++nLength)
    {
        SCOPED_TRACE(nLength);
        std::wistringstream in(sText.substr(0, nLength));
        GFileIO reader(&in, 0, L"");
        SampleDataSet dataSet;
        // With fewer than the nine characters of the first tag there is no data set to read, and
        // the sample object stays empty.
        if (reader.GetNextTag() == kTagDataSet)
            dataSet.ReadFromFile(reader);
        EXPECT_LE(dataSet.m_Columns.size(), 2u);
        if (nLength == sText.size())
        {
            EXPECT_EQ(dataSet.m_Columns.size(), 2u);
            EXPECT_EQ(reader.GetEndOfStreamCount(), 0u);
        }
        else if (nLength >= sText.find(kSecondName) + std::wcslen(kSecondName))
        {
            // From the length at which the second name's end tag is complete, the column must be
            // kept even though its start value or end tag may be missing.
            ASSERT_EQ(dataSet.m_Columns.size(), 2u);
            EXPECT_EQ(dataSet.m_Columns[1]->m_sName, L"Position");
        }
        // A reader that ended inside the data set knows the text was cut off.
        if (nLength >= std::wstring(L"<DataSet>").size() && nLength < sText.size() - 1)
        {
            // The range begins when the start tag is complete. It leaves out the length one short
            // of the whole, where only the final line break is missing and the data set is
            // properly closed.
            EXPECT_GE(reader.GetEndOfStreamCount(), 1u);
        }
        // Asking again after the end was met gives the same answer and does not bring back an
        // earlier tag.
        EXPECT_EQ(reader.GetNextTag(), kTagReadEndOfStream);
    }
}

TEST_F(FileIOObjectTest, DamagedTextEndsReadingWithoutFault)
{
    const std::wstring sText = SampleText();
    const wchar_t kNoise[] = {L'<', L'>', L'/', L'?', L'\n', L'x', L'\0', L'\xFFFD'};
    // A fixed seed and the standard's defined mt19937 sequence make each run produce the same raw
    // numbers, so a failing trial can be repeated.
    std::mt19937 random(20240611);
    for (int nTrial = 0; nTrial < 500; ++nTrial)
    {
        std::wstring sDamaged = sText;
        int nEdits = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < nEdits; ++i)
        {
            // The position may equal the length: an insertion then appends, while erasing and
            // overwriting check for it and do nothing. The added 1 also keeps the divisor from
            // being zero if the text becomes empty.
            std::size_t nAt = random() % (sDamaged.size() + 1);
            switch (random() % 3)
            {
            case 0:
                sDamaged.insert(sDamaged.begin() + nAt, kNoise[random() % std::size(kNoise)]);
                break;
            case 1:
                // Erases one to eight characters; near the end the string stops at its last
                // character by itself.
                if (nAt < sDamaged.size())
                    sDamaged.erase(nAt, 1 + random() % 8);
                break;
            default:
                if (nAt < sDamaged.size())
                    sDamaged[nAt] = kNoise[random() % std::size(kNoise)];
                break;
            }
        }
        SCOPED_TRACE(testing::PrintToString(sDamaged));
        std::wistringstream in(sDamaged);
        GFileIO reader(&in, 0, L"");
        SampleDataSet dataSet;
        // Whatever the damage, each pass either meets an element or ends; none loops forever.
        int nPasses = 0;
        for (ETagType eTag = reader.GetNextTag(); eTag != kTagReadEndOfStream; eTag = reader.GetNextTag())
        {
            // A pass that makes progress uses up at least one character, so more passes than
            // characters would mean that the reader is stuck.
            ASSERT_LE(++nPasses, static_cast<int>(sDamaged.size()));
            // Outside a data set, other elements are flushed whole. A stray end tag has no content
            // to flush, so the loop simply asks for the next tag.
            if (eTag == kTagDataSet)
                dataSet.ReadFromFile(reader);
            else if (eTag != kTagReadEndTag)
                reader.FlushTag(eTag);
        }
        // The character after a final "<" is counted although the stream had none.
        EXPECT_LE(reader.GetCharactersRead(), sDamaged.size() + 1);
    }
}

namespace
{
// Documents on disk: written through a file reference, read back through a new one.
class FileIOObjectOnDiskTest : public FileIOObjectTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Builds 40 columns with starts from -3 to 6.75 in steps of a quarter, which are exact in
    // binary. The file is long enough that half of it still holds complete columns.
    static std::unique_ptr<SampleDataSet> MakeTree()
    {
        auto pDataSet = std::make_unique<SampleDataSet>();
        // The name contains its own end tag and an ampersand, which must not be taken for markup,
        // and characters that need two, three and four bytes in UTF-8.
        pDataSet->m_sName = L"Run </DataSetName> & \u00B0C \u20AC \U0001F600";
        for (int i = 0; i < 40; ++i)
        {
            auto pColumn = std::make_unique<SampleColumn>();
            pColumn->m_sName = L"Column \u00E9 " + std::to_wstring(i);
            pColumn->m_fStart = 0.25 * i - 3;
            pDataSet->m_Columns.push_back(std::move(pColumn));
        }
        return pDataSet;
    }

    // The reference lives only as long as this call, so a test can open the file again once it
    // returns.
    void Write(const cppstring& sPath, GFileIOObject& object, bool bCompress,
               const std::wstring& sExtra = std::wstring())
    {
        GFileRef ref(sPath);
        ASSERT_TRUE(
            ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress, kFileTypeDocument));
        object.WriteToVODEStream(ref.GetOStream());
        *ref.GetOStream() << sExtra;
        ASSERT_TRUE(ref.GetOStream()->good());
    }

    // Opens the file as a document is opened and reads its data set; reports whether the text had
    // undecodable bytes.
    static bool Read(const cppstring& sPath, SampleDataSet& dataSet)
    {
        GFileRef ref(sPath);
        // The compression argument is false for gzip files too, so the Gzip runs rely on opening
        // to recognise the format. EXPECT is used because ASSERT cannot return from a function
        // that gives back a bool.
        EXPECT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        EXPECT_EQ(reader.GetNextTag(), kTagDataSet);
        dataSet.ReadFromFile(reader);
        return reader.HadDecodingProblem();
    }
};
} // namespace

TEST_P(FileIOObjectOnDiskTest, ObjectTreeRoundTripsThroughAFile)
{
    const bool bCompress = GetParam();
    const cppstring sPath = TempPath(L"tree.vavu");
    auto pOriginal = MakeTree();
    Write(sPath, *pOriginal, bCompress);
    const std::string sBytes = ReadFileBytes(TempFile("tree.vavu"));
    // A gzip file starts with the bytes 1F 8B. The size is tested first so that a short file is
    // not indexed past its end.
    const bool bIsGzip = sBytes.size() > 2 && sBytes[0] == '\x1F' && sBytes[1] == '\x8B';
    // Checks both directions: a compressed document must have the signature and a plain one must
    // not.
    EXPECT_EQ(bIsGzip, bCompress);

    SampleDataSet copy;
    EXPECT_FALSE(Read(sPath, copy));
    EXPECT_EQ(copy.m_sName, pOriginal->m_sName);
    ASSERT_EQ(copy.m_Columns.size(), pOriginal->m_Columns.size());
    for (size_t i = 0; i < copy.m_Columns.size(); ++i)
    {
        EXPECT_EQ(copy.m_Columns[i]->m_sName, pOriginal->m_Columns[i]->m_sName);
        EXPECT_EQ(copy.m_Columns[i]->m_fStart, pOriginal->m_Columns[i]->m_fStart);
    }
}

TEST_P(FileIOObjectOnDiskTest, UnknownElementsInAFileAreSkippedAndTraced)
{
    std::wstring sText = SampleText();
    sText.insert(sText.find(L"  <DataColumn>"), L"  <NewerThing><ID>5</ID></NewerThing>\n");
    const cppstring sPath = TempPath(L"unknown.vavu");
    {
        // The inner block ends the reference, so the file is finished before Read opens it.
        GFileRef ref(sPath);
        ASSERT_TRUE(
            ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, GetParam(), kFileTypeDocument));
        *ref.GetOStream() << sText;
    }
    TraceCapture trace;
    SampleDataSet dataSet;
    Read(sPath, dataSet);
    EXPECT_EQ(dataSet.m_Columns.size(), 2u);
    EXPECT_NE(trace.Text().find(L"Ignoring tag -2 <NewerThing> contents: <ID>5</ID>"), std::wstring::npos)
        << trace.Text();
}

TEST_P(FileIOObjectOnDiskTest, DamagedBytesReadAsReplacementAndTheReaderKnows)
{
    // Invalid bytes in the middle of a name and at 255-byte block starts must lose nothing after them.
    const std::string sHead = "<DataSet>\n  <DataSetName>Ru\xFFn</DataSetName>\n";
    std::string sBody;
    for (int i = 0; i < 30; ++i)
    {
        // Only column 1 gets the long name, C1 followed by 900 letters, so that a single name
        // spans several blocks.
        const std::string sName = "C" + std::to_string(i) + (i == 1 ? std::string(900, 'n') : std::string());
        sBody += "  <DataColumn>\n    <DataObjectName>" + sName + "</DataObjectName>\n    <ColumnStart>" +
                 std::to_string(i) + "</ColumnStart>\n  </DataColumn>\n";
    }
    std::string sBytes = sHead + sBody + "</DataSet>\n";
    // Only the long name matches, since C10 to C19 have a digit after the 1. It begins at byte 183
    // and runs past byte 1080, so the two assertions hold and every insertion below falls inside
    // the name.
    const size_t nLongName = sBytes.find("C1n");
    ASSERT_LT(nLongName, 255u * 2);
    ASSERT_GT(nLongName + 900, 255u * 3 + 10);
    // The insertions go from the highest offset down, so each offset counts in the text as it was
    // before any of them. The bytes 80, BF and A9 are UTF-8 continuation bytes with no lead byte
    // before them.
    sBytes.insert(255 * 3, "\x80\xBF");
    sBytes.insert(255 * 2 + 7, "\xC3"); // a lead byte followed by no continuation
    sBytes.insert(255 * 2, "\xA9");

    const std::string sFile = TempFile("damaged.vavu");
    if (GetParam())
    {
        // The gzip file itself is valid and only the text inside it is damaged, so unpacking
        // succeeds and the decoding of characters is what gets tested.
        gzFile pFile = gzopen(sFile.c_str(), "wb1");
        ASSERT_NE(pFile, nullptr);
        // gzwrite returns the number of uncompressed bytes it took, or 0 on error, so the result
        // is compared with the full length.
        ASSERT_EQ(gzwrite(pFile, sBytes.data(), static_cast<unsigned>(sBytes.size())),
                  static_cast<int>(sBytes.size()));
        gzclose(pFile);
    }
    else
        WriteFileBytes(sFile, sBytes);

    TraceCapture trace;
    SampleDataSet dataSet;
    EXPECT_TRUE(Read(TempPath(L"damaged.vavu"), dataSet));
    // The single byte FF, which never occurs in UTF-8, becomes one replacement character, and the
    // letter after it survives.
    EXPECT_EQ(dataSet.m_sName, L"Ru\uFFFDn");
    ASSERT_EQ(dataSet.m_Columns.size(), 30u);
    int nDamagedNames = 0;
    for (int i = 0; i < 30; ++i)
    {
        const std::wstring sName = dataSet.m_Columns[i]->m_sName;
        // Looks for the name's beginning instead of comparing it whole, because replacement
        // characters may stand in the long name.
        EXPECT_NE(sName.find(L"C" + std::to_wstring(i)), std::wstring::npos) << sName;
        nDamagedNames += sName.find(L'\uFFFD') != std::wstring::npos ? 1 : 0;
        EXPECT_EQ(dataSet.m_Columns[i]->m_fStart, i);
    }
    EXPECT_GE(nDamagedNames, 1);
    EXPECT_NE(trace.Text().find(L"BAD conversion"), std::wstring::npos);

    // An undamaged file read through the same path reports nothing.
    SampleDataSet clean;
    auto pTree = MakeTree();
    Write(TempPath(L"clean.vavu"), *pTree, GetParam());
    EXPECT_FALSE(Read(TempPath(L"clean.vavu"), clean));
}

TEST_P(FileIOObjectOnDiskTest, BytesThatWouldEndTheStreamReadAsReplacementAndReadingGoesOn)
{
    // A plain document with a long name across several 255-byte blocks.
    std::string sBytes = "<DataSet>\n  <DataSetName>Run</DataSetName>\n";
    for (int i = 0; i < 30; ++i)
    {
        const std::string sName = "C" + std::to_string(i) + (i == 1 ? std::string(900, 'n') : std::string());
        sBytes += "  <DataColumn>\n    <DataObjectName>" + sName + "</DataObjectName>\n    <ColumnStart>" +
                  std::to_string(i) + "</ColumnStart>\n  </DataColumn>\n";
    }
    sBytes += "</DataSet>\n";
    const size_t nLongName = sBytes.find("C1n");
    // Inside the characters of a block being read, and at the start of the block a refill begins with
    // (the blocks before it are plain ASCII).
    for (const size_t nAt : {255u * 2 + 100, 255u * 3})
    {
        // The offsets are 610 and 765, and both must lie within the 900 letters. Damage in the
        // markup would change the elements and not just the name.
        ASSERT_GT(nAt, nLongName);
        ASSERT_LT(nAt, nLongName + 900);
        std::string sDamaged = sBytes;
        sDamaged.insert(nAt, "\xFF\xBF\xBF\xBF\xBF\xBF");
        const std::string sFile = TempFile("eof-bytes.vavu");
        if (GetParam())
        {
            gzFile pFile = gzopen(sFile.c_str(), "wb1");
            ASSERT_NE(pFile, nullptr);
            gzwrite(pFile, sDamaged.data(), static_cast<unsigned>(sDamaged.size()));
            // gzclose writes out what is still buffered, so the file is complete only after it
            // succeeds.
            ASSERT_EQ(gzclose(pFile), Z_OK);
        }
        else
            WriteFileBytes(sFile, sDamaged);

        SampleDataSet dataSet;
        EXPECT_TRUE(Read(TempPath(L"eof-bytes.vavu"), dataSet)) << nAt;
        ASSERT_EQ(dataSet.m_Columns.size(), 30u) << nAt;
        // Each of the six bytes gives its own replacement character, and they stand together as
        // nothing was inserted between them.
        EXPECT_NE(dataSet.m_Columns[1]->m_sName.find(std::wstring(6, L'\uFFFD')), std::wstring::npos) << nAt;
        // Column 1 holds the damage, so correct starts in columns 2 to 29 show that reading did
        // not end there.
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(dataSet.m_Columns[i]->m_fStart, i) << nAt;
    }
}

TEST_P(FileIOObjectOnDiskTest, DocumentCutShortIsKnownToTheReader)
{
    auto pOriginal = MakeTree();
    Write(TempPath(L"whole.vavu"), *pOriginal, GetParam());
    const std::string sWhole = ReadFileBytes(TempFile("whole.vavu"));
    // Half of the bytes leaves a plain file that ends inside the data set and a gzip file without
    // the end of its compressed data.
    WriteFileBytes(TempFile("cut.vavu"), sWhole.substr(0, sWhole.size() / 2));

    // The reference stays in the test instead of going through Read, because the reader's state
    // and the result of closing are both checked after reading.
    GFileRef ref(TempPath(L"cut.vavu"));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
    GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
    ASSERT_EQ(reader.GetNextTag(), kTagDataSet);
    SampleDataSet dataSet;
    dataSet.ReadFromFile(reader);
    // What was read before the cut is kept.
    EXPECT_EQ(dataSet.m_sName, pOriginal->m_sName);
    EXPECT_GE(dataSet.m_Columns.size(), 1u);
    EXPECT_LT(dataSet.m_Columns.size(), pOriginal->m_Columns.size());
    // Only the first nine characters, "Column é " with its final space, are compared, because the
    // cut may have taken the number from the last name.
    for (size_t i = 0; i < dataSet.m_Columns.size(); ++i)
        EXPECT_EQ(dataSet.m_Columns[i]->m_sName.substr(0, 9), pOriginal->m_Columns[i]->m_sName.substr(0, 9));
    // A gzip document knows it is damaged; a plain one only that the text ended inside an element.
    EXPECT_EQ(reader.HadReadError(), GetParam());
    EXPECT_GE(reader.GetEndOfStreamCount(), 1u);
    // Closing also reports the damage: it fails for the cut gzip file and succeeds for the plain
    // one, which has no structure of its own to violate.
    EXPECT_EQ(ref.OSCloseFStream(), !GetParam());
}

// Runs each on-disk test twice, with false as Plain and true as Gzip, so a failure names the
// format.
INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, FileIOObjectOnDiskTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? std::string("Gzip") : std::string("Plain"); });

// A wide string stream already holds characters, so there are no bytes to decode and the reader
// must answer false.
TEST_F(FileIOObjectTest, ReaderOverAStringStreamReportsNoDecodingProblem)
{
    std::wistringstream in(L"<DataSet></DataSet>");
    GFileIO reader(&in, 0, L"");
    EXPECT_FALSE(reader.HadDecodingProblem());
}
