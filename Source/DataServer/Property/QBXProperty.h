#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <string>

// The base of the property tree, the data server's typed model of what it publishes as JSON. A container
// owns what it holds; Copy always makes a deep copy for the caller.
class QBXProperty
{
public:
    enum EType : int32_t
    {
        kTypeValue = 1,
        kTypeArray = 2,
        kTypeDictionary = 3,
        kTypeRealArray = 4,
        kTypeData = 5,
    };
    enum ENumericType : int32_t
    {
        kNumericText = 0,
        kNumericBool = 1,
        kNumericInt = 2,
        kNumericUInt = 3,
        kNumericReal = 4,
        kNumericNull = 5,
    };

    QBXProperty() = default;
    virtual ~QBXProperty();
    QBXProperty(const QBXProperty&) = delete;
    QBXProperty& operator=(const QBXProperty&) = delete;

    // A programming error on a kind that cannot be copied or compared.
    virtual QBXProperty* Copy() const;
    virtual bool Equals(const QBXProperty& other) const;
    virtual EType GetType() const = 0;
    // Of a value; 0 for the other kinds.
    virtual ENumericType GetNumericType() const { return kNumericText; }
    bool IsNumber() const { return GetNumericType() != kNumericText; }
    // Meaningful on values only; a programming error on a container.
    virtual cppstring GetString() const;
    virtual bool GetBool() const;
    virtual int32_t GetInt() const;
    virtual uint32_t GetUInt() const;
    virtual double GetDouble() const;
    // Appends the JSON text; the pretty form breaks lines and indents by tabs from the level.
    virtual void StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const = 0;
    // The pretty JSON text in UTF-8.
    std::string GetDescription() const;

    // The pretty JSON text of the property; empty for null.
    static cppstring GenerateJSONText(const QBXProperty* pProperty);
    // The first property read from the text, owned by the caller, or null.
    static QBXProperty* ParseJSONText(const cppstring& sText);

    // -- JSON writing helpers shared by the kinds.
    // A text in quotation marks, with quotation marks, backslashes and control characters escaped.
    static void StreamQuoted(cppstring& sOut, const cppstring& sText);
    // A real in the general floating style with that many significant digits; a non-finite one is null.
    static void StreamReal(cppstring& sOut, double fValue, int nDigits);
};

bool operator!=(const QBXProperty& a, const QBXProperty& b);
