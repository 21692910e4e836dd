// The property tree as GLib variants and back, and the data property's bytes.
#include "Platform/Property/QBXGVariant.h"

#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDataProperty.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Gives a std::unique_ptr the means to drop a GVariant reference, so a test that leaves early
// through an ASSERT_ macro still releases it. The pointer takes over the reference it is handed
// and adds none of its own.
struct SVariantUnref
{
    void operator()(GVariant* pVariant) const
    {
        if (pVariant != nullptr)
            g_variant_unref(pVariant);
    }
};
using Variant = std::unique_ptr<GVariant, SVariantUnref>;

std::string Printed(GVariant* pVariant)
{
    // TRUE asks for type annotations, which keep apart values that would otherwise print alike: an
    // unsigned 7 gives "uint32 7", a signed one plain "7". The text is allocated by GLib, so it is
    // copied before g_free.
    gchar* pText = g_variant_print(pVariant, TRUE);
    std::string sText = pText;
    g_free(pText);
    return sText;
}

// A sunk variant parsed from GLib's text form.
Variant Parsed(const char* pText)
{
    GError* pError = nullptr;
    // With no type given, the text alone decides the type, so callers write "int64 5" or "byte
    // 0x07" where GLib would otherwise take a plain number as int32.
    GVariant* pVariant = g_variant_parse(nullptr, pText, nullptr, nullptr, &pError);
    // EXPECT rather than ASSERT, because the fatal macros return without a value and this function
    // has one to return. After a failed parse the caller gets an empty Variant.
    EXPECT_EQ(pError, nullptr) << pText;
    if (pError != nullptr)
        g_error_free(pError);
    return Variant(pVariant != nullptr ? g_variant_ref_sink(pVariant) : nullptr);
}

TEST(QBXGVariantTest, EachValueKindHasItsVariantAndComesBack)
{
    struct SCase
    {
        std::unique_ptr<QBXProperty> m_pProperty;
        const char* m_pPrinted;
    };
    // 4000000000 lies above the int32 maximum of 2147483647, so a conversion through a signed
    // number would print -294967296 instead. The last case, a value built without an argument, is
    // the null one and takes the other branch below.
    SCase cases[] = {
        {std::make_unique<QBXValue>(L"Zeit"), "'Zeit'"},
        {std::make_unique<QBXValue>(true), "true"},
        {std::make_unique<QBXValue>(int32_t{-7}), "-7"},
        {std::make_unique<QBXValue>(uint32_t{4000000000U}), "uint32 4000000000"},
        {std::make_unique<QBXValue>(2.5), "2.5"},
        {std::make_unique<QBXValue>(), "@mv nothing"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pPrinted);
        const Variant pVariant(QBXGVariant::ObjectWithProperty(c.m_pProperty.get()));
        ASSERT_NE(pVariant, nullptr);
        // A floating result could be claimed by the next container it is put in, and the deleter
        // would then drop a reference that is no longer its own.
        EXPECT_FALSE(g_variant_is_floating(pVariant.get()));
        EXPECT_EQ(Printed(pVariant.get()), c.m_pPrinted);
        const std::unique_ptr<QBXProperty> pBack(QBXGVariant::PropertyFromObject(pVariant.get()));
        if (c.m_pProperty->GetNumericType() == QBXProperty::kNumericNull)
            EXPECT_EQ(pBack, nullptr) << "a null has no property to come back as";
        else
        {
            ASSERT_NE(pBack, nullptr);
            EXPECT_TRUE(pBack->Equals(*c.m_pProperty));
        }
    }
}

TEST(QBXGVariantTest, ADictionaryWithTextAndTwoRealsGoesThereAndBack)
{
    QBXDictionary dictionary;
    dictionary.SetPropForKey(L"name", new QBXValue(L"Run 1"));
    auto* pPair = new QBXArray();
    pPair->PushBack(new QBXValue(0.25));
    pPair->PushBack(new QBXValue(1.5));
    dictionary.SetPropForKey(L"range", pPair);
    const Variant pVariant(QBXGVariant::DictionaryWithQBXProperty(&dictionary));
    ASSERT_NE(pVariant, nullptr);
    EXPECT_TRUE(g_variant_is_of_type(pVariant.get(), G_VARIANT_TYPE_VARDICT));
    // The lookup unwraps the boxed value and gives null if its type differs from the one asked
    // for, so this checks key and type together. It returns a new reference, and the string read
    // from it is valid only until that is released.
    GVariant* pName = g_variant_lookup_value(pVariant.get(), "name", G_VARIANT_TYPE_STRING);
    ASSERT_NE(pName, nullptr);
    EXPECT_STREQ(g_variant_get_string(pName, nullptr), "Run 1");
    g_variant_unref(pName);
    GVariant* pRange = g_variant_lookup_value(pVariant.get(), "range", G_VARIANT_TYPE("av"));
    ASSERT_NE(pRange, nullptr);
    EXPECT_EQ(Printed(pRange), "[<0.25>, <1.5>]");
    g_variant_unref(pRange);

    const std::unique_ptr<QBXDictionary> pBack(QBXGVariant::PropertyFromDictionary(pVariant.get()));
    ASSERT_NE(pBack, nullptr);
    EXPECT_TRUE(pBack->Equals(dictionary));
    EXPECT_EQ(pBack->GetPropForKey(L"range")->GetType(), QBXProperty::kTypeArray);
}

TEST(QBXGVariantTest, WhatHasNoCounterpartIsLeftOutOrGivesNull)
{
    // A text, a 64-bit number, a handle and a tuple: only the text and the small integers come over.
    const Variant pArray = Parsed("[<'ok'>, <int64 5>, <uint64 6>, <handle 1>, <(1, 2)>, <byte 0x07>, <int16 -3>, "
                                  "<uint16 9>, <@mv nothing>]");
    // What is left out leaves no gap: of the nine elements, those at 0, 5, 6 and 7 come back at 0,
    // 1, 2 and 3.
    const std::unique_ptr<QBXArray> pBack(QBXGVariant::PropertyFromArray(pArray.get()));
    ASSERT_NE(pBack, nullptr);
    ASSERT_EQ(pBack->GetCount(), 4U);
    EXPECT_EQ(pBack->GetPropAtIndex(0)->GetString(), L"ok");
    EXPECT_EQ(pBack->GetPropAtIndex(1)->GetInt(), 7);
    EXPECT_EQ(pBack->GetPropAtIndex(2)->GetInt(), -3);
    EXPECT_EQ(pBack->GetPropAtIndex(3)->GetInt(), 9);
    // Standing alone, the kinds an array skips give null.
    for (const char* pText : {"int64 5", "uint64 6", "(1, 2)"})
    {
        const Variant pOne = Parsed(pText);
        EXPECT_EQ(QBXGVariant::PropertyFromObject(pOne.get()), nullptr) << pText;
    }
    // A dictionary keyed by something other than text is none; a non-dictionary property gives no variant.
    const Variant pNumbers = Parsed("{1: 'a'}");
    EXPECT_EQ(QBXGVariant::PropertyFromDictionary(pNumbers.get()), nullptr);
    QBXValue text(L"x");
    EXPECT_EQ(QBXGVariant::DictionaryWithQBXProperty(&text), nullptr);
    EXPECT_EQ(QBXGVariant::ArrayWithQBXProperty(&text), nullptr);
    EXPECT_EQ(QBXGVariant::DataWithQBXDataProperty(&text), nullptr);
    EXPECT_EQ(QBXGVariant::ObjectWithProperty(nullptr), nullptr);
}

TEST(QBXGVariantTest, BytesCrossAsByteArraysAndTheDataPropertyOwnsOrBorrowsThem)
{
    // The leading zero shows that the length counts and not a terminator.
    const uint8_t bytes[] = {0x00, 0x01, 0xAB, 0xFF};
    QBXDictionary dictionary;
    dictionary.SetPropForKey(L"advert", new QBXDataProperty(bytes, sizeof bytes));
    const Variant pVariant(QBXGVariant::ObjectWithProperty(&dictionary));
    ASSERT_NE(pVariant, nullptr);
    EXPECT_EQ(Printed(pVariant.get()), "{'advert': <[byte 0x00, 0x01, 0xab, 0xff]>}");
    const std::unique_ptr<QBXProperty> pBack(QBXGVariant::PropertyFromObject(pVariant.get()));
    ASSERT_NE(pBack, nullptr);
    EXPECT_TRUE(pBack->Equals(dictionary));

    // A copy keeps working after the caller's bytes are gone; a borrowed block is the caller's.
    auto* pBuffer = new uint8_t[3]{1, 2, 3};
    QBXDataProperty copied;
    copied.AssignData(pBuffer, 3, QBXDataProperty::kCopied);
    QBXDataProperty borrowed;
    borrowed.AssignData(pBuffer, 3, QBXDataProperty::kBorrowed);
    // The address tells the two modes apart: a borrowed block is the caller's own pointer, a
    // copied one is not.
    EXPECT_EQ(borrowed.Data(), pBuffer);
    EXPECT_NE(copied.Data(), pBuffer);
    delete[] pBuffer;
    // The borrowed pointer dangles once the buffer is deleted, so it is cleared before the
    // property is used again below.
    borrowed.ClearData();
    const uint8_t expected[] = {1, 2, 3};
    ASSERT_EQ(copied.Length(), 3U);
    EXPECT_EQ(std::memcmp(copied.Data(), expected, 3), 0);
    const std::unique_ptr<QBXProperty> pCopy(copied.Copy());
    EXPECT_TRUE(pCopy->Equals(copied));
    // The first two bytes agree, so only the length, 2 against 3, makes these unequal.
    EXPECT_FALSE(pCopy->Equals(QBXDataProperty(expected, 2)));
    // A data property without bytes still gives a variant, an empty array; null is the answer for
    // a property of another kind.
    const Variant pEmpty(QBXGVariant::DataWithQBXDataProperty(&borrowed));
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(g_variant_n_children(pEmpty.get()), 0U);
}
} // namespace
