/*
 * Exercises a store of row annotations, where each element carries a key, a row, a text, a list of
 * column IDs and a flag that makes it a mark or a tag. The tests add, search, replace, delete,
 * renumber, write and read elements, then inspect one through a local element that a search fills
 * in. Keys tie the cases together: the first element gets 0, and the next key keeps growing past
 * deletion, clearing and file input. The reading tests put a fragment inside the Metadata tag and
 * consume that tag before the object takes over the reader.
 */
#include "Data/GMetadataObject.h"

#include "DataDocumentTestSupport.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
class GMetadataObjectTest : public DataDocumentTest
{
protected:
    // The iterator-range constructor turns each ID into a GMetadataColumnInfo, so the order and
    // the repeats in vColumns are passed on as given; {5, 6, 5} hands over both fives.
    static GMetadataElement Element(uint64_t nRow, const cppstring& sText, std::vector<uint64_t> vColumns,
                                    bool bMark)
    {
        return GMetadataElement(nRow, sText,
                                std::vector<GMetadataColumnInfo>(vColumns.begin(), vColumns.end()), bMark);
    }

    // Flattens the column infos to their IDs in stored order, so a comparison checks order and
    // repeats as well as membership.
    static std::vector<uint64_t> Columns(const GMetadataElement& element)
    {
        std::vector<uint64_t> v;
        for (const GMetadataColumnInfo& info : element.m_vColumnInfos)
            v.push_back(info.m_nColumnID);
        return v;
    }

    // ASSERT_EQ leaves only this helper when it fails, so after a wrong first tag the test is
    // marked failed but goes on with an object that has read nothing.
    static void Read(GMetadataObject& metadata, const std::wstring& sInner)
    {
        std::wistringstream in(L"<Metadata>\n" + sInner + L"\n</Metadata>\n");
        GFileIO reader(&in, 0, L"");
        // The opening tag has to be consumed here, because ReadFromFile is handed the reader just
        // behind it.
        ASSERT_EQ(reader.GetNextTag(), kTagMetadata);
        metadata.ReadFromFile(reader);
    }

    // An empty string means that nothing at all was written, as with m_bWriteFlag off. An object
    // without elements still gives its container tags.
    static std::wstring Written(GMetadataObject& metadata)
    {
        std::wostringstream out;
        metadata.WriteToVODEStream(&out);
        return out.str();
    }
};

TEST_F(GMetadataObjectTest, AddingForARowThatHasAnElementExtendsItOrRefuses)
{
    GMetadataObject metadata;
    const uint64_t nMark = metadata.AddMetadataElement(Element(4, L"kick", {11}, true));
    EXPECT_EQ(nMark, 0u);
    // Row 4 already has the mark, so a whole element for that row is refused, even though this one
    // is a tag with another column.
    EXPECT_EQ(metadata.AddMetadataElement(Element(4, L"", {12}, false)), GMetadataObject::kNoKey);

    // A tag for the marked row gives the mark the new columns, once each, and stays a mark.
    EXPECT_EQ(metadata.AddMetadataElement(4, {12, 11, 13}, false), nMark);
    GMetadataElement element;
    ASSERT_TRUE(metadata.FindMetadataElementByKey(nMark, &element, kMetadataTypeAny));
    EXPECT_TRUE(element.m_bIsMark);
    EXPECT_EQ(element.m_sText, L"kick");
    // The requested 11 is already stored and is not repeated: {11} extended by {12, 11, 13} ends
    // as {11, 12, 13}.
    EXPECT_EQ(Columns(element), (std::vector<uint64_t>{11, 12, 13}));

    const uint64_t nTag = metadata.AddMetadataElement(9, {11}, false);
    // Neither the refused element nor the extension of row 4 used up a key, so the second stored
    // element gets 1.
    EXPECT_EQ(nTag, 1u);
    ASSERT_TRUE(metadata.FindMetadataElementByRowIndex(9, &element, kMetadataTypeAny));
    EXPECT_FALSE(element.m_bIsMark);
    EXPECT_TRUE(element.m_sText.empty());
    // An element without columns is not created, and the count below stays at 2.
    EXPECT_EQ(metadata.AddMetadataElement(10, {}, true), GMetadataObject::kNoKey);
    EXPECT_EQ(metadata.GetNumberOfMetadataElements(), 2u);
    // The key exists, but with a null output pointer the search still returns false.
    EXPECT_FALSE(metadata.FindMetadataElementByKey(nTag, nullptr, kMetadataTypeAny));
}

TEST_F(GMetadataObjectTest, SearchesReplacementAndRemovalKeepKeysGrowing)
{
    GMetadataObject metadata;
    metadata.AddMetadataElement(Element(1, L"a", {5, 6, 5}, true));
    metadata.AddMetadataElement(Element(2, L"b", {6}, false));
    std::vector<uint64_t> vKeys{99};
    metadata.FindAllMetadataElementsForColumnID(5, &vKeys, kMetadataTypeAny);
    // Keys are listed once per matching column, not once per element, so columns {5, 6, 5} give
    // key 0 twice. The 99 put in beforehand is gone because the search starts with a fresh list.
    EXPECT_EQ(vKeys, (std::vector<uint64_t>{0, 0}));
    EXPECT_FALSE(metadata.FindAllMetadataElementsForColumnID(6, &vKeys, kMetadataTypeAny));
    EXPECT_EQ(vKeys, (std::vector<uint64_t>{0, 1}));
    metadata.FindAllMetadataElementsForColumnID(7, &vKeys, kMetadataTypeAny);
    EXPECT_TRUE(vKeys.empty());

    GMetadataElement element;
    ASSERT_TRUE(metadata.FindMetadataElementByKey(1, &element, kMetadataTypeAny));
    // This edits the test's own element; the stored one changes only through the replace call that
    // follows.
    element.m_sText = L"edited";
    EXPECT_TRUE(metadata.ReplaceMetadataElementbyKey(1, element));
    // Key 5 was never handed out, and replacing does not add an element under it.
    EXPECT_FALSE(metadata.ReplaceMetadataElementbyKey(5, element));
    ASSERT_TRUE(metadata.FindMetadataElementByRowIndex(2, &element, kMetadataTypeAny));
    EXPECT_EQ(element.m_sText, L"edited");

    EXPECT_TRUE(metadata.DeleteMetadataElement(1));
    EXPECT_FALSE(metadata.DeleteMetadataElement(1));
    EXPECT_EQ(metadata.AddMetadataElement(Element(3, L"", {5}, true)), 2u)
        << "removing does not lower the next key";
    metadata.ClearMetadata();
    EXPECT_EQ(metadata.GetNumberOfMetadataElements(), 0u);
    // Clearing drops the elements but leaves the counter alone: 0, 1 and 2 were handed out before,
    // so 3 comes next.
    EXPECT_EQ(metadata.AddMetadataElement(Element(3, L"", {5}, true)), 3u);

    GMetadataObject copy;
    copy.ReplaceMetadata(metadata);
    EXPECT_EQ(copy.GetNumberOfMetadataElements(), 1u);
    // The copied element has key 3, so the copy must go on at 4 or its next element would collide
    // with it.
    EXPECT_EQ(copy.GetNextKey(), 4u);
}

TEST_F(GMetadataObjectTest, RenumberingFollowsThePairsAndZeroesTheRest)
{
    GMetadataObject metadata;
    metadata.AddMetadataElement(Element(1, L"", {5, 6, 7}, true));
    // Column 5 has two pairs and the later one wins, giving 55. Column 7 has no pair and becomes
    // 0, but its entry stays, so the list keeps its length.
    metadata.UpdateMetadataWithNewColumnIDs({{5, 50}, {6, 60}, {5, 55}});
    GMetadataElement element;
    ASSERT_TRUE(metadata.FindMetadataElementByKey(0, &element, kMetadataTypeAny));
    EXPECT_EQ(Columns(element), (std::vector<uint64_t>{55, 60, 0}));
}

TEST_F(GMetadataObjectTest, WritesBothContainersKeyFirstAndTextOnlyWhenThere)
{
    GMetadataObject metadata;
    EXPECT_EQ(Written(metadata),
              L"<Metadata>\n  <DataMark>\n  </DataMark>\n  <DataTag>\n  </DataTag>\n</Metadata>\n");
    metadata.AddMetadataElement(Element(3, L"", {42}, false));
    const std::wstring sText = Written(metadata);
    // The space before 42 belongs to the written form. The reading test uses the same form with 9
    // and gets the plain number back.
    EXPECT_NE(sText.find(L"<DataTag>\n    <DataTagElement>\n      <ElementKey>0</ElementKey>\n"
                         L"      <ElementRowIndex>3</ElementRowIndex>\n      <ElementColumnInfo>\n"
                         L"        <ElementColumnID> 42</ElementColumnID>\n"),
              std::wstring::npos)
        << sText;
    EXPECT_EQ(sText.find(L"ElementText"), std::wstring::npos);
    metadata.m_bWriteFlag = false;
    EXPECT_EQ(Written(metadata), L"");
}

TEST_F(GMetadataObjectTest, ReadingKeepsKeysTakesTheKindFromTheElementAndKeysElementsWithout)
{
    GMetadataObject metadata;
    StTraceCapture trace;
    // The keys arrive as 1, 7, 0 and none. The input also holds an unknown tag, a tag element
    // among the marks and an element without a row, and none of these may cost an element.
    Read(metadata,
         L"<DataMark>\n<DataMarkElement><ElementKey>1</ElementKey><ElementRowIndex>4</ElementRowIndex>"
         L"<ElementText>a</ElementText><ElementColumnInfo><ElementColumnID> 9</ElementColumnID>"
         L"</ElementColumnInfo><Unknown>x</Unknown></DataMarkElement>\n"
         L"<DataTagElement><ElementKey>7</ElementKey><ElementRowIndex>5</ElementRowIndex></DataTagElement>\n"
         L"</DataMark>\n<DataTag>\n<DataTagElement><ElementKey>0</ElementKey></DataTagElement>\n"
         L"<DataTagElement><ElementRowIndex>6</ElementRowIndex></DataTagElement>\n</DataTag>");
    EXPECT_EQ(metadata.GetNumberOfMetadataElements(), 4u);
    GMetadataElement element;
    ASSERT_TRUE(metadata.FindMetadataElementByKey(1, &element, kMetadataTypeAny));
    EXPECT_TRUE(element.m_bIsMark);
    EXPECT_EQ(element.m_sText, L"a");
    EXPECT_EQ(Columns(element), (std::vector<uint64_t>{9}));
    ASSERT_TRUE(metadata.FindMetadataElementByKey(7, &element, kMetadataTypeAny));
    EXPECT_FALSE(element.m_bIsMark) << "a tag's element inside the marks stays a tag";
    ASSERT_TRUE(metadata.FindMetadataElementByKey(0, &element, kMetadataTypeAny));
    // A missing row tag leaves kNoRow rather than 0, which could be taken for a real row.
    EXPECT_EQ(element.m_nRowIndex, GMetadataElement::kNoRow);
    // The element without a key took the next free one rather than wrapping the next key to 0.
    ASSERT_TRUE(metadata.FindMetadataElementByKey(8, &element, kMetadataTypeAny));
    EXPECT_EQ(element.m_nRowIndex, 6u);
    EXPECT_EQ(trace.Count(L"without a key takes key 8"), 1u);
    // The largest key read was 7 and the keyless element took 8, so adding continues at 9. Key 0
    // must still be found afterwards.
    EXPECT_EQ(metadata.AddMetadataElement(Element(20, L"", {9}, true)), 9u);
    EXPECT_TRUE(metadata.FindMetadataElementByKey(0, &element, kMetadataTypeAny));
}

TEST_F(GMetadataObjectTest, NextKeyFollowsTheKeysRead)
{
    GMetadataObject metadata;
    Read(
        metadata,
        L"<DataMark>\n<DataMarkElement><ElementKey>7</ElementKey><ElementRowIndex>1</ElementRowIndex>"
        L"</DataMarkElement>\n<DataMarkElement><ElementKey>0</ElementKey><ElementRowIndex>2</ElementRowIndex>"
        L"</DataMarkElement>\n<DataMarkElement><ElementKey>1</ElementKey><ElementRowIndex>3</ElementRowIndex>"
        L"</DataMarkElement>\n</DataMark>");
    // The keys come as 7, 0, 1, so the largest decides and 8 follows. Going by the last key read
    // would give 2, and going by the number of elements would give 3, both on course to meet 7
    // again.
    EXPECT_EQ(metadata.AddMetadataElement(Element(4, L"", {1}, true)), 8u);
}
} // namespace
