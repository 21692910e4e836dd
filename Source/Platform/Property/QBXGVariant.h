#pragma once

class QBXArray;
class QBXDataProperty;
class QBXDictionary;
class QBXProperty;
typedef struct _GVariant GVariant;

// The property tree as GLib variants and back: a text is "s", a boolean "b", integers "i" and "u", a real
// "d", null an empty "mv", an array "av", a dictionary "a{sv}" and bytes "ay". The GVariant functions give a
// full reference (never floating) for the caller to unref, or null; the property functions a new property
// the caller owns, or null. What has no counterpart is left out of its container.
namespace QBXGVariant
{
GVariant* ObjectWithProperty(const QBXProperty* pProperty);
// Variants "y", "n", "q" become integers too; "x" and "t" (64 bits) and kinds without a counterpart give
// null.
QBXProperty* PropertyFromObject(GVariant* pObject);
GVariant* DictionaryWithQBXProperty(const QBXProperty* pProperty);
QBXDictionary* PropertyFromDictionary(GVariant* pDictionary);
GVariant* ArrayWithQBXProperty(const QBXProperty* pProperty);
QBXArray* PropertyFromArray(GVariant* pArray);
GVariant* DataWithQBXDataProperty(const QBXProperty* pProperty);
QBXDataProperty* PropertyFromData(GVariant* pData);
} // namespace QBXGVariant
