/*
 * Pins down how GXMLUtils reads XML from wide streams into trees of GXMLElement, and how those
 * elements look up, convert and store their values. Most tests go through Read, which returns the
 * outcome together with the top-level elements in a holder that deletes them. Others call ReadTag,
 * ExtractElementParts and PeekForClosingTag directly and check where the stream stands afterwards.
 * The reader has rules of its own, for instance on comments, slashes and entities, and the
 * expectations here fix them.
 */
#include "Base/GXMLUtils.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/TestRecorders.h"

#include "Support/Base/BaseTest.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// The elements of one read document, deleted with the holder.
struct SDocument
{
    // Holds the top-level elements only. Children belong to their parents and go with them.
    GXMLElementList elements;
    bool bRead = false;

    SDocument() = default;
    // A copy would hold the same pointers, and both holders would delete them.
    SDocument(const SDocument&) = delete;
    SDocument& operator=(const SDocument&) = delete;
    ~SDocument()
    {
        for (GXMLElement* p : elements)
            delete p;
    }
    // at() throws for a missing element, so a wrong index fails the test instead of reading stray
    // memory.
    const GXMLElement& operator[](size_t i) const { return *elements.at(i); }
};

// Returns a holder after a failed read too, because elements finished before the failure stay in
// the list. Callers therefore check bRead and the elements separately.
std::unique_ptr<SDocument> Read(const std::wstring& sText)
{
    auto pDoc = std::make_unique<SDocument>();
    std::wistringstream in(sText);
    pDoc->bRead = GXMLUtils::ReadDocument(&in, &pDoc->elements);
    return pDoc;
}

cppstring Attribute(const GXMLElement& e, const wchar_t* pName)
{
    // The getter leaves its target alone when the attribute is missing, so this preset tells an
    // absent attribute from one with an empty value.
    cppstring sValue(L"<absent>");
    e.GetAttributeValue(pName, &sValue);
    return sValue;
}

TEST(GXMLUtils, DeclarationAndRootGiveTwoTopLevelElements)
{
    auto doc = Read(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SensorMap Version=\"1.0\">\n"
                    L"  <Sensor id=\"1\"/>\n  <Sensor id=\"2\">Data</Sensor>\n</SensorMap>\n");
    ASSERT_TRUE(doc->bRead);
    ASSERT_EQ(doc->elements.size(), 2u);
    const GXMLElement& decl = (*doc)[0];
    // The declaration is an ordinary top-level element whose name keeps the question mark, so the
    // root is at index 1.
    EXPECT_TRUE(decl.IsNamed(L"?xml"));
    EXPECT_EQ(Attribute(decl, L"version"), L"1.0");
    EXPECT_EQ(Attribute(decl, L"encoding"), L"UTF-8");
    EXPECT_TRUE(decl.GetChildren().empty());

    const GXMLElement& root = (*doc)[1];
    EXPECT_TRUE(root.IsNamed(L"SensorMap"));
    EXPECT_FALSE(root.IsNamed(L"sensormap"));
    ASSERT_EQ(root.GetChildren().size(), 2u);
    EXPECT_EQ(root.GetChildren()[1]->GetDataString(), L"Data");
    EXPECT_EQ(GXMLUtils::GetEncoding(doc->elements), L"");
}

TEST(GXMLUtils, ReadDocumentEmptiesTheListFirst)
{
    GXMLElementList list{new GXMLElement(L"old"), new GXMLElement(L"older")};
    std::wistringstream in(L"<a />");
    EXPECT_TRUE(GXMLUtils::ReadDocument(&in, &list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0]->IsNamed(L"a"));
    // No SDocument holds this list, so the test has to delete the element itself.
    delete list[0];
}

struct SDocCase
{
    const char* name;
    const wchar_t* text;
    bool bRead;
    // Counts the elements left in the list, also when the read fails.
    size_t topLevel;
};

// GoogleTest prints a parameter through this operator when a test fails; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const SDocCase& c)
{
    return out << c.name;
}

class GXMLDocument : public BaseTest, public ::testing::WithParamInterface<SDocCase>
{
};

TEST_P(GXMLDocument, ReadsOrFailsWithoutCrashing)
{
    const SDocCase& c = GetParam();
    auto doc = Read(c.text);
    EXPECT_EQ(doc->bRead, c.bRead);
    EXPECT_EQ(doc->elements.size(), c.topLevel);
}

// A failure keeps the top-level elements completed before it: "<a></a> junk" fails with one
// element, and the declaration survives a broken root. The element being read at the failure is
// not added, so "<a><b></c></a>" leaves none. The names become parts of test names, so they have
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Documents, GXMLDocument,
    ::testing::Values(
        SDocCase{"CommentsBeforeAndBetweenElements", L"<!-- a -->\n<a/>\n<!-- b --><b></b>", true, 2},
        SDocCase{"CommentAfterLastElementFails", L"<a/>\n<!-- trailing -->\n", false, 1},
        SDocCase{"TrailingTextFails", L"<a></a> junk", false, 1}, SDocCase{"EmptyStreamFails", L"", false, 0},
        SDocCase{"OnlyBlanksFails", L"   \n\t ", false, 0},
        SDocCase{"TextWithoutTagsFails", L"hello world", false, 0},
        SDocCase{"MissingClosingTagAtEndIsTolerated", L"<a><b>x</b>", true, 1},
        SDocCase{"UnterminatedTagFails", L"<a attr=\"1\"", false, 0},
        SDocCase{"UnterminatedQuoteFails", L"<a attr=\"1>\n<b/>", false, 0},
        SDocCase{"UnterminatedCommentFails", L"<!-- never ends", false, 0},
        SDocCase{"LoneAngleBracketFails", L"<", false, 0}, SDocCase{"EmptyTagFails", L"<>", false, 0},
        SDocCase{"MismatchedClosingTagFails", L"<a><b></c></a>", false, 0},
        SDocCase{"MismatchedRootClosingTagFails", L"<?xml version=\"1.0\"?><a></b>", false, 1},
        SDocCase{"BinaryNoiseFails", L"\x01\x02<\x7f\x80\xff", false, 0}),
    [](const ::testing::TestParamInfo<SDocCase>& info) { return std::string(info.param.name); });

TEST(GXMLUtils, FailedTagReadsTraceTheEndOfInputAndTheNextWord)
{
    {
        // Each block has its own recorder, so lines of the first read can't satisfy the checks of
        // the second.
        StSystemLogRecorder log;
        EXPECT_TRUE(Read(L"<a><b>x</b>")->bRead) << "a missing closing tag at the end is tolerated";
        EXPECT_TRUE(log.Contains("end of file detected"));
        EXPECT_TRUE(log.Contains("ReadTag() failed!  Next string:"));
    }
    {
        StSystemLogRecorder log;
        EXPECT_FALSE(Read(L"<a></a> junk more")->bRead);
        EXPECT_TRUE(log.Contains("ReadTag() failed!  Next string:junk"));
        EXPECT_FALSE(log.Contains("more")) << "only the first word is traced";
    }
}

TEST(GXMLUtils, CommentBeforeChildIsSkippedButInsideDataIsKept)
{
    // A comment is skipped only where a child could begin. Once data has started, it is part of
    // the data like any other text.
    auto doc = Read(L"<a><!-- skip --><b /></a><c>one <!-- kept --> two<d /></c>");
    ASSERT_TRUE(doc->bRead);
    ASSERT_EQ(doc->elements.size(), 2u);
    ASSERT_EQ((*doc)[0].GetChildren().size(), 1u);
    EXPECT_TRUE((*doc)[0].GetChildren()[0]->IsNamed(L"b"));
    EXPECT_EQ((*doc)[1].GetDataString(), L"one <!-- kept --> two");
    EXPECT_EQ((*doc)[1].GetChildren().size(), 1u);
}

TEST(GXMLUtils, CommentBeforeClosingTagTurnsTheClosingTagIntoAChild)
{
    auto doc = Read(L"<a><!-- c --></a>");
    ASSERT_TRUE(doc->bRead);
    ASSERT_EQ(doc->elements.size(), 1u);
    ASSERT_EQ((*doc)[0].GetChildren().size(), 1u);
    // After skipping the comment, the reader takes the next tag as a child, slash included.
    EXPECT_TRUE((*doc)[0].GetChildren()[0]->IsNamed(L"/a"));
}

TEST(GXMLUtils, SlashPlacementDecidesTheEmptyElementsName)
{
    auto doc = Read(L"<root><plain /><tight/><after>text</after></root>");
    ASSERT_TRUE(doc->bRead);
    const GXMLElement& root = (*doc)[0];
    ASSERT_EQ(root.GetChildren().size(), 3u);
    EXPECT_TRUE(root.GetChildren()[0]->IsNamed(L"plain"));
    // Only a slash set off by a blank is removed from the name. Both forms end the element, since
    // the next tag becomes a sibling, but looking up "tight" would not find this one.
    EXPECT_TRUE(root.GetChildren()[1]->IsNamed(L"tight/"));
    EXPECT_EQ(root.GetChildren()[2]->GetDataString(), L"text");
}

TEST(GXMLUtils, AttributeValuesDecodeNumericReferencesButNotNamedEntities)
{
    auto doc = Read(L"<a name=\"x &amp; y &#65;&#x42;\">p &amp; q &#65;</a>");
    ASSERT_TRUE(doc->bRead);
    // &#65; is decimal for "A" and &#x42; is hexadecimal 66, "B". Element data is left as written,
    // numeric references included.
    EXPECT_EQ(Attribute((*doc)[0], L"name"), L"x &amp; y AB");
    EXPECT_EQ((*doc)[0].GetDataString(), L"p &amp; q &#65;");
}

TEST(GXMLUtils, QuotedValuesMayHoldAngleBracketAndEscapedQuote)
{
    auto doc = Read(L"<a cmp=\"x > y\" say=\"he said \\\"hi\\\"\" last='z'/>");
    ASSERT_TRUE(doc->bRead);
    const GXMLElement& a = (*doc)[0];
    EXPECT_EQ(Attribute(a, L"cmp"), L"x > y");
    // The backslash keeps the quote from ending the value, and it stays in the value itself.
    EXPECT_EQ(Attribute(a, L"say"), L"he said \\\"hi\\\"");
    // The attribute exists with an empty value; a missing one would have given the preset of the
    // helper.
    EXPECT_EQ(Attribute(a, L"last"), L"") << "only double quotes delimit values";
}

TEST(GXMLUtils, DataKeepsTrailingBlanksAndDropsLeadingOnes)
{
    auto doc = Read(L"<a>\n   some data  <b/></a><c>1 < 2</c>");
    ASSERT_TRUE(doc->bRead);
    EXPECT_EQ((*doc)[0].GetDataString(), L"some data  ");
    // A "<" followed by a blank doesn't open a tag here and remains part of the data.
    EXPECT_EQ((*doc)[1].GetDataString(), L"1 < 2");
}

TEST(GXMLUtils, DataAfterAChildEndsTheChildrenButTheParentSucceeds)
{
    auto doc = Read(L"<a><b/>stray words<c/></a>");
    ASSERT_FALSE(doc->elements.empty());
    EXPECT_TRUE(doc->elements[0]->IsNamed(L"a"));
    // Only b is counted, because the stray words end the list of children before c is reached. The
    // outcome of the whole read is not asserted.
    EXPECT_EQ(doc->elements[0]->GetChildren().size(), 1u);
}

TEST(GXMLUtils, RepeatedAttributeIsKeptTwiceAndTheFirstAnswers)
{
    auto doc = Read(L"<a k=\"1\" k=\"2\" flag other = \"3\"/>");
    ASSERT_TRUE(doc->bRead);
    const auto& attributes = (*doc)[0].GetAttributes();
    // Only the two k entries are fixed, in source order. How many entries the bare "flag" and the
    // spaced "other" give is left open.
    ASSERT_GE(attributes.size(), 2u);
    EXPECT_EQ(attributes[0], (SKeyValue{L"k", L"1"}));
    EXPECT_EQ(attributes[1], (SKeyValue{L"k", L"2"}));
    EXPECT_EQ(Attribute((*doc)[0], L"k"), L"1");
}

TEST(GXMLUtils, DeepNestingIsAnErrorNotACrash)
{
    std::wstring sText;
    // No closing tags are needed, because a missing one at the end of the input is no error in
    // itself. The failure thus comes from the depth.
    for (int i = 0; i < GXMLUtils::kMaxNestingDepth + 10; ++i)
        sText += L"<n>";
    auto deep = Read(sText);
    EXPECT_FALSE(deep->bRead);

    std::wstring sFine;
    // Lowering kMaxNestingDepth under this properly closed depth of 100 would fail here.
    for (int i = 0; i < 100; ++i)
        sFine += L"<n>";
    for (int i = 0; i < 100; ++i)
        sFine += L"</n>";
    EXPECT_TRUE(Read(sFine)->bRead);
}

TEST(GXMLUtils, ReadTagReportsEndOfInputAndNonTags)
{
    cppstring sTag;
    std::wistringstream empty(L"");
    EXPECT_FALSE(GXMLUtils::ReadTag(empty, sTag));
    std::wistringstream text(L"  word<a>");
    EXPECT_FALSE(GXMLUtils::ReadTag(text, sTag));
    // The blanks before the word are used up, but its first letter is still in the stream for the
    // next reader.
    EXPECT_EQ(text.peek(), L'w') << "a non-tag is not consumed";
    std::wistringstream tag(L" <a b=\"c>d\">rest");
    EXPECT_TRUE(GXMLUtils::ReadTag(tag, sTag));
    // The tag text comes without its brackets, and the ">" inside the quotes doesn't end it. The
    // stream then stands on the first character behind the tag.
    EXPECT_EQ(sTag, L"a b=\"c>d\"");
    EXPECT_EQ(tag.peek(), L'r');
}

TEST(GXMLUtils, ExtractElementPartsRejectsEmptyInput)
{
    cppstring sName;
    std::vector<SKeyValue> attributes;
    bool bEmpty = false;
    EXPECT_FALSE(GXMLUtils::ExtractElementParts(L"", &sName, &attributes, &bEmpty));
    EXPECT_FALSE(GXMLUtils::ExtractElementParts(L"   ", &sName, &attributes, &bEmpty));
    // A null name pointer is refused with false and not written through.
    EXPECT_FALSE(GXMLUtils::ExtractElementParts(L"a", nullptr, &attributes, &bEmpty));
    EXPECT_FALSE(GXMLUtils::ExtractElementParts(L"a b=\"", &sName, &attributes, &bEmpty));
    // The lone slash at the end sets bEmpty and doesn't become part of the name.
    EXPECT_TRUE(GXMLUtils::ExtractElementParts(L"a b=\"1\" /", &sName, &attributes, &bEmpty));
    EXPECT_EQ(sName, L"a");
    EXPECT_TRUE(bEmpty);
}

TEST(GXMLUtils, PeekForClosingTagPutsBackAnOpeningTag)
{
    std::wistringstream in(L"  <b/>");
    EXPECT_FALSE(GXMLUtils::PeekForClosingTag(in, L"a"));
    // A tag that doesn't close "a" has to stay readable, since the caller will read it as a child.
    EXPECT_EQ(in.peek(), L'<');
    std::wistringstream closing(L"</a >tail");
    // A matching closing tag is used up whole, even with a blank before its bracket.
    EXPECT_TRUE(GXMLUtils::PeekForClosingTag(closing, L"a"));
    EXPECT_EQ(closing.peek(), L't');
}

TEST(GXMLElement, NamedChildCountsOnlyChildrenOfThatName)
{
    auto doc = Read(L"<r><x id=\"0\"/><y /><x id=\"1\"/><x id=\"2\"/></r>");
    ASSERT_TRUE(doc->bRead);
    const GXMLElement& r = (*doc)[0];
    ASSERT_NE(r.GetNamedChildElementPtr(L"x", 1), nullptr);
    // The index counts from zero among children of the same name, so the y in between doesn't
    // shift it. With x at 0 to 2, both 3 and -1 give null.
    EXPECT_EQ(Attribute(*r.GetNamedChildElementPtr(L"x", 1), L"id"), L"1");
    EXPECT_NE(r.GetNamedChildElementPtr(L"y", 0), nullptr);
    EXPECT_EQ(r.GetNamedChildElementPtr(L"y", 1), nullptr);
    EXPECT_EQ(r.GetNamedChildElementPtr(L"x", 3), nullptr);
    EXPECT_EQ(r.GetNamedChildElementPtr(L"x", -1), nullptr);
}

struct SValueCase
{
    const wchar_t* text;
    int32_t asInt;
    bool asBool;
    double asReal;
};

class GXMLElementValues : public BaseTest, public ::testing::WithParamInterface<SValueCase>
{
};

TEST_P(GXMLElementValues, AttributeAndDataConvertAlike)
{
    const SValueCase& c = GetParam();
    GXMLElement e(L"e");
    e.SetAttributeValue(L"v", cppstring(c.text));
    e.SetData(cppstring(c.text));

    // The starting values differ from the expected ones, so a getter that reports success without
    // writing is caught.
    int32_t n = -999;
    bool b = !c.asBool;
    double r = -999;
    ASSERT_TRUE(e.GetAttributeIntValue(L"v", &n));
    ASSERT_TRUE(e.GetAttributeBoolValue(L"v", &b));
    ASSERT_TRUE(e.GetAttributeRealValue(L"v", &r));
    EXPECT_EQ(n, c.asInt);
    EXPECT_EQ(b, c.asBool);
    EXPECT_DOUBLE_EQ(r, c.asReal);
    EXPECT_EQ(e.GetDataAsInteger(), c.asInt);
    EXPECT_EQ(e.GetDataAsBool(), c.asBool);
    EXPECT_DOUBLE_EQ(e.GetDataAsReal(), c.asReal);
}

// A leading zero makes the integer octal, so "010" is 8 as an integer but 10 as a real number.
// Booleans follow the numeric value, which makes the word "true" false. "-12.5" loses its fraction
// as an integer, and text behind a number is ignored.
INSTANTIATE_TEST_SUITE_P(Texts, GXMLElementValues,
                         ::testing::Values(SValueCase{L"1", 1, true, 1}, SValueCase{L"0", 0, false, 0},
                                           SValueCase{L"", 0, false, 0}, SValueCase{L"true", 0, false, 0},
                                           SValueCase{L"010", 8, true, 10},
                                           SValueCase{L"-12.5", -12, true, -12.5},
                                           SValueCase{L" 7 apples", 7, true, 7}));

TEST(GXMLElement, IntegerConversionReadsHexadecimal)
{
    GXMLElement e(L"e");
    e.SetAttributeValue(L"v", L"0x1F");
    e.SetData(L"-0x10");
    int32_t n = 0;
    EXPECT_TRUE(e.GetAttributeIntValue(L"v", &n));
    // 0x1F is 1 * 16 + 15 = 31. The data below shows that a sign may stand before the prefix.
    EXPECT_EQ(n, 31);
    EXPECT_EQ(e.GetDataAsInteger(), -16);
}

TEST(GXMLElement, GettersLeaveTheValueAloneForAMissingAttribute)
{
    GXMLElement e(L"e");
    // Callers can preset a default and ignore the result, because a missing attribute changes
    // nothing.
    cppstring s(L"keep");
    int32_t n = 5;
    double r = 2.5;
    bool b = true;
    EXPECT_FALSE(e.GetAttributeValue(L"none", &s));
    EXPECT_FALSE(e.GetAttributeIntValue(L"none", &n));
    EXPECT_FALSE(e.GetAttributeRealValue(L"none", &r));
    EXPECT_FALSE(e.GetAttributeBoolValue(L"none", &b));
    EXPECT_EQ(s, L"keep");
    EXPECT_EQ(n, 5);
    EXPECT_EQ(r, 2.5);
    EXPECT_TRUE(b);
}

TEST(GXMLElement, SettersReplaceTheFirstAttributeOrAppendAndWriteAsAStream)
{
    GXMLElement e(L"e");
    e.SetAttributeValue(L"a", L"text");
    e.SetAttributeValue(L"n", int32_t(42));
    e.SetAttributeValue(L"r", 3.14159265);
    e.SetAttributeValue(L"b", true);
    // Setting an existing name replaces the value in place, so there are still four attributes and
    // "a" remains first.
    e.SetAttributeValue(L"a", L"again");
    ASSERT_EQ(e.GetAttributes().size(), 4u);
    EXPECT_EQ(e.GetAttributes()[0], (SKeyValue{L"a", L"again"}));
    EXPECT_EQ(e.GetAttributes()[1].value, L"42");
    // Real numbers are written with six significant digits, so 3.14159265 loses its last three.
    EXPECT_EQ(e.GetAttributes()[2].value, L"3.14159");
    EXPECT_EQ(e.GetAttributes()[3].value, L"1");

    e.SetData(false);
    EXPECT_EQ(e.GetDataString(), L"0");
    e.SetData(1e-7);
    // Small numbers switch to exponent form, with at least two digits in the exponent.
    EXPECT_EQ(e.GetDataString(), L"1e-07");
    e.SetData(int32_t(-3));
    EXPECT_EQ(e.GetDataString(), L"-3");
    // A pointer converts to bool by itself, so without an overload for wide literals this would
    // store "1".
    e.SetData(L"plain");
    EXPECT_EQ(e.GetDataString(), L"plain");
}

TEST(GXMLElement, OwnsAddedChildrenAndIgnoresNull)
{
    auto pRoot = std::make_unique<GXMLElement>(L"root");
    pRoot->AddChildElementPtr(nullptr);
    auto* pChild = new GXMLElement(L"child");
    // Each add hands the child to its parent, so the test deletes nothing and releasing pRoot
    // takes the whole tree with it.
    pChild->AddChildElementPtr(new GXMLElement(L"grandchild"));
    pRoot->AddChildElementPtr(pChild);
    ASSERT_EQ(pRoot->GetChildren().size(), 1u);
    EXPECT_EQ(pRoot->GetNamedChildElementPtr(L"child", 0), pChild);
}

TEST(GXMLElementDeathTest, GetterWithoutAValuePointerFailsItsAssertion)
{
    GXMLElement e(L"e");
    // The attribute has to exist, so that the null pointer is what ends the process and not a
    // failed lookup.
    e.SetAttributeValue(L"a", L"1");
    EXPECT_EXIT(e.GetAttributeValue(L"a", nullptr), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(e.GetAttributeIntValue(L"a", nullptr), ::testing::ExitedWithCode(1), "");
}

class GXMLFile : public BaseTest
{
};

TEST_F(GXMLFile, ReadsAUTF8FileWrittenToDisk)
{
    const std::string sPath = TempFile("units.xml");
    // C2 B0 is the degree sign in UTF-8. The "C" after it is written as \x43 because a plain C is
    // a hexadecimal digit and would be drawn into the escape before it.
    WriteFileBytes(sPath,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<UnitConversions>\n  <Unit name=\"\xC2\xB0\x43\" factor=\"1.5\"/>\n</UnitConversions>\n");
    std::wifstream in;
    auto* pConversion = new GCodecvtUTF8;
    pConversion->SetMode(GCodecvtUTF8::kModeUTF8);
    // The locale takes over the facet, so there is no delete for it here. It has to be in place
    // before the first read, which is when bytes are converted.
    in.imbue(std::locale(std::locale::classic(), pConversion));
    in.open(sPath);
    GXMLElementList list;
    ASSERT_TRUE(GXMLUtils::ReadDocument(&in, &list));
    ASSERT_EQ(list.size(), 2u);
    const GXMLElement* pUnit = list[1]->GetNamedChildElementPtr(L"Unit", 0);
    ASSERT_NE(pUnit, nullptr);
    EXPECT_EQ(Attribute(*pUnit, L"name"), L"\u00B0C");
    double factor = 0;
    EXPECT_TRUE(pUnit->GetAttributeRealValue(L"factor", &factor));
    EXPECT_EQ(factor, 1.5);
    // Deletes the declaration and the root. The Unit element goes with the root, so pUnit must not
    // be used after this loop.
    for (GXMLElement* p : list)
        delete p;
}
} // namespace
