/*
 * Pins down how the property classes convert, compare, own, write and read their data. Compact and
 * Parse wrap the writing and reading sides, and most tests run tables of inputs and expected
 * results through them. Containers are filled with raw pointers from new, which they take over,
 * while parsed and copied properties come back as pointers the test must own. Writing is checked
 * byte for byte and against a strict JSON parser, whereas reading is checked to be far more
 * lenient.
 */
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDataProperty.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXRealArray.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/StrictJSON.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{
// Appends the property's JSON at depth 0 without line breaks or indentation, the form that the
// expected texts in the tables use. GenerateJSONText gives the indented form instead.
cppstring Compact(const QBXProperty& property)
{
    cppstring sText;
    property.StreamJSON(sText, 0, false);
    return sText;
}

// ParseJSONText hands over a raw pointer, so it is wrapped at once. A failed parse gives null,
// which callers must check before dereferencing.
std::unique_ptr<QBXProperty> Parse(const cppstring& sText)
{
    return std::unique_ptr<QBXProperty>(QBXProperty::ParseJSONText(sText));
}

TEST(QBXValue, AssignmentsKeepTheInvariants)
{
    struct Case
    {
        QBXValue value;
        QBXProperty::ENumericType eType;
        const wchar_t* pString;
        bool bBool;
        int32_t nInt;
        uint32_t nUInt;
    };
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Text converts by its leading digits: "12abc" gives 12 and "true" gives 0, yet both are true
    // as bools. Signs depend on the stored type: the integer -7 is false and 0 as unsigned, while
    // the real -1.0 is true and 1. The real 0.5 is false, like its integer part 0. An unsigned
    // value keeps its low 32 bits, so 2^32 + 5 becomes 5.
    const Case cases[] = {
        {QBXValue(L"12abc"), QBXProperty::kNumericText, L"12abc", true, 12, 12},
        {QBXValue(L"true"), QBXProperty::kNumericText, L"true", true, 0, 0},
        {QBXValue(true), QBXProperty::kNumericBool, L"true", true, 0, 0},
        {QBXValue(int32_t{-7}), QBXProperty::kNumericInt, L"-7", false, -7, 0},
        {QBXValue(uint32_t{9}), QBXProperty::kNumericUInt, L"9", true, 9, 9},
        {QBXValue((uint64_t{1} << 32) + 5), QBXProperty::kNumericUInt, L"5", true, 5, 5},
        {QBXValue(3.14159265), QBXProperty::kNumericReal, L"3.14159", true, 3, 3},
        {QBXValue(2.0), QBXProperty::kNumericReal, L"2", true, 2, 2},
        {QBXValue(0.5), QBXProperty::kNumericReal, L"0.5", false, 0, 0},
        {QBXValue(-1.0), QBXProperty::kNumericReal, L"-1", true, -1, 1},
        {QBXValue(kNaN), QBXProperty::kNumericReal, L"nan", false, 0, 0},
        {QBXValue(), QBXProperty::kNumericNull, L"", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Narrowing character by character is enough here because the expected texts are plain
        // ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.pString, c.pString + std::wcslen(c.pString)));
        EXPECT_EQ(c.value.GetNumericType(), c.eType);
        EXPECT_EQ(c.value.GetString(), c.pString);
        EXPECT_EQ(c.value.GetBool(), c.bBool);
        EXPECT_EQ(c.value.GetInt(), c.nInt);
        EXPECT_EQ(c.value.GetUInt(), c.nUInt);
    }
    // A bool's real is NaN, and reading its text as a number gives 0.
    EXPECT_EQ(QBXValue(true).GetInt(), 0);
    // NaN compares unequal even to itself, so isnan is needed where EXPECT_EQ would fail.
    EXPECT_TRUE(std::isnan(QBXValue(kNaN).GetDouble()));
}

TEST(QBXValue, EqualityAndOrder)
{
    // Equality crosses numeric types, and a text can equal a bool, but a value does not equal a
    // container.
    EXPECT_TRUE(QBXValue(int32_t{1}).Equals(QBXValue(uint32_t{1})));
    EXPECT_TRUE(QBXValue(int32_t{1}).Equals(QBXValue(1.0)));
    EXPECT_TRUE(QBXValue(L"true").Equals(QBXValue(true)));
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(QBXValue(kNaN).Equals(QBXValue(kNaN)));
    EXPECT_FALSE(QBXValue(int32_t{1}).Equals(QBXArray()));

    // Text order goes by the first differing character and not by length, so "b" is above "abc".
    // When one text is a prefix of the other, the longer one is greater.
    EXPECT_TRUE(QBXValue(L"b") > QBXValue(L"abc"));
    EXPECT_TRUE(QBXValue(L"abc") > QBXValue(L"ab"));
    EXPECT_FALSE(QBXValue(L"ab") > QBXValue(L"ab"));
    EXPECT_FALSE(QBXValue(int32_t{-1}) > QBXValue(int32_t{1}));
    EXPECT_FALSE(QBXValue(uint32_t{1}) > QBXValue(uint32_t{2}));
    EXPECT_FALSE(QBXValue(kNaN) > QBXValue(kNaN));
    EXPECT_TRUE(QBXValue(true) > QBXValue(false));
}

TEST(QBXDictionary, OwnsWhatItHolds)
{
    QBXDictionary dictionary;
    auto* pValue = new QBXValue(int32_t{4});
    // The dictionary takes over the pointer, so the test does not delete it.
    dictionary.SetPropForKey(L"k", pValue);
    // The very pointer again changes nothing and destroys nothing.
    dictionary.SetPropForKey(L"k", pValue);
    EXPECT_EQ(dictionary.GetPropForKey(L"k"), pValue);
    EXPECT_EQ(pValue->GetInt(), 4);
    // Setting null removes the entry, so the count falls to 0 rather than a null being kept.
    // pValue must not be read after this.
    dictionary.SetPropForKey(L"k", nullptr);
    EXPECT_EQ(dictionary.GetPropForKey(L"k"), nullptr);
    EXPECT_EQ(dictionary.GetCount(), 0u);

    dictionary.SetPropForKey(L"b", new QBXValue(int32_t{2}));
    dictionary.SetPropForKey(L"a", new QBXValue(int32_t{1}));
    std::unique_ptr<QBXProperty> pCopy(dictionary.Copy());
    EXPECT_TRUE(pCopy->Equals(dictionary));
    // Only the original is changed here; the copy still holds the integer 1.
    dictionary.SetPropForKey(L"a", new QBXValue(1.0));
    EXPECT_TRUE(pCopy->Equals(dictionary)) << "the integer 1 equals the real 1.0";
    // Two empty containers are equal only if they are of the same kind.
    EXPECT_FALSE(QBXDictionary().Equals(QBXArray()));
    EXPECT_TRUE(QBXArray().Equals(QBXArray()));
}

TEST(QBXArray, InsertAtIndexOverwritesAndExtends)
{
    auto make = [](std::initializer_list<int32_t> values)
    {
        auto pArray = std::make_unique<QBXArray>();
        for (int32_t n : values)
            pArray->PushBack(new QBXValue(n));
        return pArray;
    };
    // The arrays behind these lists live as long as the cases table does. A Case copied out to
    // outlive the table would be left with dangling lists.
    struct Case
    {
        std::initializer_list<int32_t> base, other;
        std::size_t nIndex;
        const wchar_t* pExpected;
    };
    // Elements are overwritten from the index on, and the array grows only when the other one runs
    // past its end. Index 2 on two elements therefore appends, while {7} at index 1 of {1,2,3}
    // replaces just the 2.
    const Case cases[] = {
        {{1, 2}, {7, 8}, 2, L"[1,2,7,8]"},
        {{1, 2}, {7, 8, 9}, 0, L"[7,8,9]"},
        {{1, 2, 3}, {7}, 1, L"[1,7,3]"},
        {{}, {}, 0, L"[]"},
    };
    for (const Case& c : cases)
    {
        auto pBase = make(c.base);
        auto pOther = make(c.other);
        // pOther still owns its array and frees it at the end of the pass, so the call must not
        // take that pointer over.
        pBase->InsertAtIndex(pOther.get(), c.nIndex);
        EXPECT_EQ(Compact(*pBase), c.pExpected);
    }
    auto pArray = make({1});
    // The index equal to the count is already out of range, so reading is stricter than inserting,
    // which accepts it.
    EXPECT_THROW(pArray->GetPropAtIndex(1), std::out_of_range);
    QBXArray moved;
    moved.AssignFromArray(std::move(*pArray));
    EXPECT_EQ(moved.GetCount(), 1u);
    // The source is read after the move on purpose: it must be left empty, not merely valid.
    EXPECT_EQ(pArray->GetCount(), 0u);
}

TEST(QBXPropertyJSON, WritesByteForByte)
{
    QBXDictionary dictionary;
    // Inserted as b, then a, to show that keys are written in sorted order.
    dictionary.SetPropForKey(L"b", new QBXValue(int32_t{2}));
    dictionary.SetPropForKey(L"a", new QBXValue(int32_t{1}));
    EXPECT_EQ(Compact(dictionary), L"{\"a\": 1,\"b\": 2}");

    auto* pArray = new QBXArray();
    pArray->PushBack(new QBXValue(true));
    pArray->PushBack(new QBXDictionary());
    dictionary.SetPropForKey(L"c", pArray);
    // In the indented form a container opens on a new line at its own depth, even after a key, so
    // the text itself begins with a line break. An empty dictionary still puts its braces on
    // separate lines, unlike the compact {}.
    EXPECT_EQ(QBXProperty::GenerateJSONText(&dictionary),
              L"\n{\n\t\"a\": 1,\n\t\"b\": 2,\n\t\"c\": \n\t[\n\t\ttrue,\n\t\t\n\t\t{\n\t\t}\n\t]\n}");

    struct Case
    {
        QBXProperty* pProperty;
        const wchar_t* pJSON;
    };
    const uint8_t bytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto* pData = new QBXDataProperty(bytes, sizeof bytes);
    // A single real is written as 0.1, but a real array writes 18 significant digits, hence
    // 0.100000000000000006. The stored type decides the quoting: a NaN real becomes null, while
    // the text "nan" stays a quoted string.
    const Case cases[] = {
        {new QBXValue(3.14159265), L"3.14159265"},
        {new QBXValue(2.0), L"2"},
        {new QBXValue(0.1), L"0.1"},
        {new QBXValue(std::numeric_limits<double>::quiet_NaN()), L"null"},
        {new QBXValue(L"nan"), L"\"nan\""},
        {new QBXValue(false), L"false"},
        {new QBXValue(uint32_t{4000000000u}), L"4000000000"},
        {new QBXValue(L"say \"hi\" \\ there"), L"\"say \\\"hi\\\" \\\\ there\""},
        {new QBXRealArray({0.5, 2.0}), L"[0.5,2]"},
        {new QBXRealArray({0.1}), L"[0.100000000000000006]"},
        {pData, L"\"00 0102030405060708 09\""},
    };
    for (const Case& c : cases)
    {
        // EXPECT, not ASSERT, so that a mismatch still reaches the delete below.
        EXPECT_EQ(Compact(*c.pProperty), c.pJSON);
        delete c.pProperty;
    }
    EXPECT_EQ(QBXProperty::GenerateJSONText(nullptr), L"");
}

// Raw keys and control characters, and bare infinities, broke every client.
TEST(QBXPropertyJSON, EveryTextIsValidJSON)
{
    const double kInf = std::numeric_limits<double>::infinity();
    QBXDictionary dictionary;
    // The literal is split after \x07 because a hex escape takes in every hex digit that follows,
    // and the e of "end" is one.
    dictionary.SetPropForKey(L"quote\"key\\", new QBXValue(L"line\nreturn\rtab\tbell\x07"
                                                           L"end"));
    dictionary.SetPropForKey(L"inf", new QBXValue(kInf));
    dictionary.SetPropForKey(L"minusInf", new QBXValue(-kInf));
    dictionary.SetPropForKey(L"infText", new QBXValue(uint32_t{1}));
    dictionary.SetPropForKey(L"reals", new QBXRealArray({kInf, std::nan(""), 1.5}));
    const cppstring sJSON = QBXProperty::GenerateJSONText(&dictionary);
    EXPECT_NE(sJSON.find(L"\"quote\\\"key\\\\\""), cppstring::npos) << "keys are escaped like texts";
    EXPECT_NE(sJSON.find(L"line\\nreturn\\rtab\\tbell\\u0007end"), cppstring::npos);
    // A bare infinity before a comma would match this; the key "inf" does not, since a quote
    // follows it.
    EXPECT_EQ(sJSON.find(L"inf,"), cppstring::npos);

    Json::Value root;
    ASSERT_TRUE(ParsesStrictly(dictionary.GetDescription(), &root));
    EXPECT_EQ(root["quote\"key\\"].asString(), "line\nreturn\rtab\tbell\x07"
                                               "end");
    EXPECT_TRUE(root["inf"].isNull());
    EXPECT_TRUE(root["minusInf"].isNull());
    // Entries that are not finite become null instead of being dropped, so 1.5 keeps index 2.
    EXPECT_TRUE(root["reals"][0].isNull());
    EXPECT_TRUE(root["reals"][1].isNull());
    EXPECT_EQ(root["reals"][2].asDouble(), 1.5);

    // And the text reads back to the same dictionary.
    auto pBack = Parse(sJSON);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(static_cast<QBXDictionary*>(pBack.get())->GetPropForKey(L"quote\"key\\")->GetString(),
              L"line\nreturn\rtab\tbell\x07"
              L"end");
}

TEST(QBXPropertyJSON, ReadsWhatItAccepts)
{
    struct Case
    {
        const wchar_t* pText;
        const wchar_t* pCompact; // null: no property
        // Compared only when the result is a plain value; in rows for containers or failed parses
        // it is just a filler.
        QBXProperty::ENumericType eNumeric;
    };
    // Separators are optional, a repeated key keeps its last value, and text after a complete
    // value is ignored. Without a decimal point a number is read as an integer, so "1e5" stops at
    // the e and gives 1, while "1.5e2" gives 150. Integers too large are held at 2147483647. An
    // unknown escape such as \q vanishes, and a surrogate pair yields the one character U+1F600.
    const Case cases[] = {
        {L"3.25", L"3.25", QBXProperty::kNumericReal},
        {L"3", L"3", QBXProperty::kNumericInt},
        {L"-0", L"0", QBXProperty::kNumericInt},
        {L"-", L"0", QBXProperty::kNumericInt},
        {L"1e5", L"1", QBXProperty::kNumericInt},
        {L"1.5e2", L"150", QBXProperty::kNumericReal},
        {L"99999999999", L"2147483647", QBXProperty::kNumericInt},
        {L"[1, 2,]", L"[1,2]", QBXProperty::kNumericText},
        {L"[1 2 3]", L"[1,2,3]", QBXProperty::kNumericText},
        {L"{\"a\" 1 \"b\" 2}", L"{\"a\": 1,\"b\": 2}", QBXProperty::kNumericText},
        {L"{\"a\":1,\"a\":2}", L"{\"a\": 2}", QBXProperty::kNumericText},
        {L" nullx", L"null", QBXProperty::kNumericNull},
        {L"truex", L"true", QBXProperty::kNumericBool},
        {L"\"a\\/b\\q\"", L"\"a/b\"", QBXProperty::kNumericText},
        {L"\"\\u00e9\\b\\f\\ud83d\\ude00\"", L"\"\u00e9\b\f\U0001F600\"", QBXProperty::kNumericText},
        {L"{}", L"{}", QBXProperty::kNumericText},
        {L"[]", L"[]", QBXProperty::kNumericText},
        {L"", nullptr, QBXProperty::kNumericText},
        {L"x", nullptr, QBXProperty::kNumericText},
        {L"{", nullptr, QBXProperty::kNumericText},
        {L"\"open", nullptr, QBXProperty::kNumericText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::wstring(c.pText).size());
        auto pProperty = Parse(c.pText);
        if (c.pCompact == nullptr)
        {
            EXPECT_EQ(pProperty, nullptr);
            continue;
        }
        ASSERT_NE(pProperty, nullptr);
        cppstring sCompact = Compact(*pProperty);
        // A text value's control characters come back escaped: compare the text itself then.
        if (pProperty->GetType() == QBXProperty::kTypeValue &&
            pProperty->GetNumericType() == QBXProperty::kNumericText)
            sCompact = L"\"" + pProperty->GetString() + L"\"";
        EXPECT_EQ(sCompact, c.pCompact);
        if (pProperty->GetType() == QBXProperty::kTypeValue)
        {
            EXPECT_EQ(pProperty->GetNumericType(), c.eNumeric);
        }
    }
}

TEST(QBXPropertyJSON, MalformedContainersAreTracedAndNull)
{
    struct Case
    {
        cppstring sText;
        const wchar_t* pTrace;
    };
    // The last row is one level past the limit of 1000.
    const Case cases[] = {
        {L"[1, x]", L"*** Got parse exception Array: could not parse value property."},
        {L"{a: 1}", L"*** Got parse exception Dictionary: could not parse key."},
        {L"{\"a\": }", L"*** Got parse exception Dictionary: could not parse value property."},
        {cppstring(1001, L'[') + cppstring(1001, L']'), L"*** Got parse exception Nesting is too deep."},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, made before parsing, keeps the count to that case's own
        // messages. Exactly one is expected, even when the failure lies 1001 levels deep.
        StTraceCapture trace;
        EXPECT_EQ(Parse(c.sText), nullptr);
        EXPECT_EQ(trace.Count(c.pTrace), 1u) << std::string(trace.Text().begin(), trace.Text().end());
    }
    // A thousand levels still read.
    auto pDeep = Parse(cppstring(1000, L'[') + cppstring(1000, L']'));
    EXPECT_NE(pDeep, nullptr);
}
} // namespace
