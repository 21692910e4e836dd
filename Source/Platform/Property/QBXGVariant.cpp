/*
 * Converts property trees to GVariants and back. ObjectWithProperty and PropertyFromObject choose
 * by type and hand containers to the array and dictionary functions, which call them again for
 * each element, so nesting is followed to its end. Null stands for "cannot be converted", and
 * containers leave such elements out instead of failing. A returned GVariant is a full reference
 * that the caller must unref; a returned property is newly allocated.
 */
#include "Platform/Property/QBXGVariant.h"

#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDataProperty.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "Platform/UI/QBXStringConversion.h"

#include <glib.h>

#include <optional>
#include <string>

namespace QBXGVariant
{
namespace
{
// Sinks a floating result, so that every public answer is a plain reference.
GVariant* Owned(GVariant* pVariant)
{
    // The g_variant_new functions and g_variant_builder_end return floating references; sinking
    // one turns it into an ordinary reference without raising the count.
    return pVariant != nullptr ? g_variant_ref_sink(pVariant) : nullptr;
}

// The variant inside a box ("v"), itself otherwise; a new reference.
GVariant* Unboxed(GVariant* pObject)
{
    // Takes off one box only: a box within a box still has type "v" afterwards, for which
    // PropertyFromObject has no branch. Both returns give a reference that the caller must drop.
    if (g_variant_is_of_type(pObject, G_VARIANT_TYPE_VARIANT))
        return g_variant_get_variant(pObject);
    return g_variant_ref(pObject);
}

// True for "a{sv}" and "a{si}", false for "a{uv}", whose keys are not strings. The order of the
// tests matters: the element type may be asked only of an array, and the key type only of a
// dictionary entry.
bool IsDictionary(GVariant* pObject)
{
    const GVariantType* pType = g_variant_get_type(pObject);
    return g_variant_type_is_array(pType) && g_variant_type_is_dict_entry(g_variant_type_element(pType)) &&
           g_variant_type_equal(g_variant_type_key(g_variant_type_element(pType)), G_VARIANT_TYPE_STRING);
}

// Looks at the type "ay" alone; the bytes need not end in a zero.
bool IsBytes(GVariant* pObject)
{
    return g_variant_is_of_type(pObject, G_VARIANT_TYPE_BYTESTRING);
}

// To GLib, dictionaries and byte strings are arrays as well, so both are ruled out: "av", "as" and
// "ai" pass, "ay" and "a{sv}" do not.
bool IsArray(GVariant* pObject)
{
    const GVariantType* pType = g_variant_get_type(pObject);
    return g_variant_type_is_array(pType) && !g_variant_type_is_dict_entry(g_variant_type_element(pType)) &&
           !IsBytes(pObject);
}
} // namespace

GVariant* ObjectWithProperty(const QBXProperty* pProperty)
{
    if (pProperty == nullptr)
        return nullptr;
    switch (pProperty->GetType())
    {
    case QBXProperty::kTypeValue:
    {
        switch (pProperty->GetNumericType())
        {
        case QBXProperty::kNumericText:
            return Owned(g_variant_new_string(QBXStringConversion::utf8StringWithCppString(pProperty->GetString()).c_str()));
        case QBXProperty::kNumericBool:
            return Owned(g_variant_new_boolean(pProperty->GetBool()));
        case QBXProperty::kNumericInt:
            return Owned(g_variant_new_int32(pProperty->GetInt()));
        case QBXProperty::kNumericUInt:
            return Owned(g_variant_new_uint32(pProperty->GetUInt()));
        case QBXProperty::kNumericReal:
            return Owned(g_variant_new_double(pProperty->GetDouble()));
        // A null value becomes an empty maybe of type "mv", which keeps it apart from the null
        // pointer that means no conversion.
        case QBXProperty::kNumericNull:
            return Owned(g_variant_new_maybe(G_VARIANT_TYPE_VARIANT, nullptr));
        }
        // Reached for a numeric type without a case above; a container then skips the element.
        return nullptr;
    }
    case QBXProperty::kTypeArray:
        return ArrayWithQBXProperty(pProperty);
    case QBXProperty::kTypeDictionary:
        return DictionaryWithQBXProperty(pProperty);
    case QBXProperty::kTypeData:
        return DataWithQBXDataProperty(pProperty);
    default:
        return nullptr;
    }
}

QBXProperty* PropertyFromObject(GVariant* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    GVariant* pInner = Unboxed(pObject);
    QBXProperty* pProperty = nullptr;
    // The three container tests exclude one another, so their order is free. Integers of 8 and 16
    // bits widen to int32_t, which holds even 65535, while 32-bit unsigned ones stay unsigned. A
    // type without a branch, such as a 64-bit integer, gives null.
    if (IsArray(pInner))
        pProperty = PropertyFromArray(pInner);
    else if (IsDictionary(pInner))
        pProperty = PropertyFromDictionary(pInner);
    else if (IsBytes(pInner))
        pProperty = PropertyFromData(pInner);
    else if (g_variant_is_of_type(pInner, G_VARIANT_TYPE_STRING))
        pProperty = new QBXValue(QBXStringConversion::cppString(g_variant_get_string(pInner, nullptr)));
    else if (g_variant_is_of_type(pInner, G_VARIANT_TYPE_INT32))
        pProperty = new QBXValue(g_variant_get_int32(pInner));
    else if (g_variant_is_of_type(pInner, G_VARIANT_TYPE_INT16))
        pProperty = new QBXValue(static_cast<int32_t>(g_variant_get_int16(pInner)));
    else if (g_variant_is_of_type(pInner, G_VARIANT_TYPE_UINT16))
        pProperty = new QBXValue(static_cast<int32_t>(g_variant_get_uint16(pInner)));
    else if (g_variant_is_of_type(pInner, G_VARIANT_TYPE_BYTE))
        pProperty = new QBXValue(static_cast<int32_t>(g_variant_get_byte(pInner)));
    else if (g_variant_is_of_type(pInner, G_VARIANT_TYPE_UINT32))
        pProperty = new QBXValue(g_variant_get_uint32(pInner));
    else if (g_variant_is_of_type(pInner, G_VARIANT_TYPE_DOUBLE))
        pProperty = new QBXValue(g_variant_get_double(pInner));
    else if (g_variant_is_of_type(pInner, G_VARIANT_TYPE_BOOLEAN))
        pProperty = new QBXValue(g_variant_get_boolean(pInner) != FALSE);
    // Released only now, because the text that g_variant_get_string returns belongs to the variant
    // and must live until it is converted.
    g_variant_unref(pInner);
    return pProperty;
}

GVariant* DictionaryWithQBXProperty(const QBXProperty* pProperty)
{
    // The cast gives null for a null property as well as for one of another kind, so both end
    // here.
    const auto* pDictionary = dynamic_cast<const QBXDictionary*>(pProperty);
    if (pDictionary == nullptr)
        return nullptr;
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    for (const cppstring& sKey : pDictionary->GetKeys())
    {
        GVariant* pValue = ObjectWithProperty(pDictionary->GetPropForKey(sKey));
        if (pValue == nullptr)
            continue;
        // The builder takes a reference of its own to the value, so the one from
        // ObjectWithProperty is dropped right after; without that each entry would leak.
        g_variant_builder_add(&builder, "{sv}", QBXStringConversion::utf8StringWithCppString(sKey).c_str(),
                              pValue);
        g_variant_unref(pValue);
    }
    return Owned(g_variant_builder_end(&builder));
}

QBXDictionary* PropertyFromDictionary(GVariant* pDictionary)
{
    // PropertyFromObject has checked the type already; the test is for direct callers, as the
    // child calls below rely on entries with a string key.
    if (pDictionary == nullptr || !IsDictionary(pDictionary))
        return nullptr;
    auto* pResult = new QBXDictionary();
    const gsize nCount = g_variant_n_children(pDictionary);
    for (gsize n = 0; n < nCount; ++n)
    {
        GVariant* pEntry = g_variant_get_child_value(pDictionary, n);
        GVariant* pKey = g_variant_get_child_value(pEntry, 0);
        GVariant* pValue = g_variant_get_child_value(pEntry, 1);
        // The value may come boxed (from "a{sv}") or plain (from "a{si}"), since
        // PropertyFromObject unboxes it. A value it cannot convert leaves its key out.
        if (QBXProperty* pProperty = PropertyFromObject(pValue))
            pResult->SetPropForKey(QBXStringConversion::cppString(g_variant_get_string(pKey, nullptr)), pProperty);
        g_variant_unref(pValue);
        g_variant_unref(pKey);
        g_variant_unref(pEntry);
    }
    return pResult;
}

GVariant* ArrayWithQBXProperty(const QBXProperty* pProperty)
{
    const auto* pArray = dynamic_cast<const QBXArray*>(pProperty);
    if (pArray == nullptr)
        return nullptr;
    GVariantBuilder builder;
    // Each element is boxed, so texts, numbers and containers can stand in one array, and an empty
    // one still has a definite type.
    g_variant_builder_init(&builder, G_VARIANT_TYPE("av"));
    for (std::size_t n = 0; n < pArray->GetCount(); ++n)
    {
        GVariant* pValue = ObjectWithProperty(pArray->GetPropAtIndex(n));
        // Skipping moves the later elements up: with the second of three not convertible, the
        // third lands at index 1.
        if (pValue == nullptr)
            continue;
        g_variant_builder_add(&builder, "v", pValue);
        g_variant_unref(pValue);
    }
    return Owned(g_variant_builder_end(&builder));
}

// Takes arrays of any element type that IsArray admits, not just the "av" written above; elements
// that cannot be converted are skipped here too.
QBXArray* PropertyFromArray(GVariant* pArray)
{
    if (pArray == nullptr || !IsArray(pArray))
        return nullptr;
    auto* pResult = new QBXArray();
    const gsize nCount = g_variant_n_children(pArray);
    for (gsize n = 0; n < nCount; ++n)
    {
        GVariant* pElement = g_variant_get_child_value(pArray, n);
        if (QBXProperty* pProperty = PropertyFromObject(pElement))
            pResult->PushBack(pProperty);
        g_variant_unref(pElement);
    }
    return pResult;
}

GVariant* DataWithQBXDataProperty(const QBXProperty* pProperty)
{
    const auto* pData = dynamic_cast<const QBXDataProperty*>(pProperty);
    if (pData == nullptr)
        return nullptr;
    // The element size is 1, so the count is in bytes, and the result has the type "ay" that
    // IsBytes looks for. GLib copies the bytes; a null pointer is allowed for a count of 0.
    return Owned(g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pData->Length() > 0 ? pData->Data() : nullptr,
                                           pData->Length(), 1));
}

QBXDataProperty* PropertyFromData(GVariant* pData)
{
    if (pData == nullptr || !IsBytes(pData))
        return nullptr;
    gsize nLength = 0;
    // The pointer leads into the variant's own memory and is valid only while pData lives. With an
    // element size of 1, nLength is the number of bytes.
    const auto* pBytes = static_cast<const uint8_t*>(g_variant_get_fixed_array(pData, &nLength, 1));
    return new QBXDataProperty(pBytes, nLength);
}
} // namespace QBXGVariant
