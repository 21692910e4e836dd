#pragma once

#include "DataServer/Property/QBXProperty.h"

#include <cstdint>

// A value of the property tree: a text, a bool, a signed or unsigned integer, a real or null.
class QBXValue : public QBXProperty
{
public:
    QBXValue() { SetNULL(); }
    explicit QBXValue(const cppstring& sText) { AssignFromString(sText); }
    explicit QBXValue(const wchar_t* pText) { AssignFromString(cppstring(pText)); }
    explicit QBXValue(bool bValue) { AssignFromBool(bValue); }
    explicit QBXValue(int32_t nValue) { AssignFromInt(nValue); }
    explicit QBXValue(uint32_t nValue) { AssignFromUInt(nValue); }
    // Only the low 32 bits are kept, as an unsigned 32-bit value.
    explicit QBXValue(uint64_t nValue) { AssignFromUInt(static_cast<uint32_t>(nValue)); }
    // A value that is not a number stays a real, with the text "nan".
    explicit QBXValue(double fValue) { AssignFromDouble(fValue); }
    QBXValue(const QBXValue& other);
    ~QBXValue() override;

    void AssignFromString(const cppstring& sText);
    void AssignFromBool(bool bValue);
    void AssignFromInt(int32_t nValue);
    void AssignFromUInt(uint32_t nValue);
    void AssignFromDouble(double fValue);
    void SetNULL();
    void AssignFromValue(const QBXValue& other);

    QBXProperty* Copy() const override { return new QBXValue(*this); }
    bool Equals(const QBXProperty& other) const override;
    EType GetType() const override { return kTypeValue; }
    ENumericType GetNumericType() const override { return m_eNumericType; }
    cppstring GetString() const override;
    bool GetBool() const override;
    int32_t GetInt() const override;
    uint32_t GetUInt() const override;
    double GetDouble() const override;
    void StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const override;

    bool operator>(const QBXValue& other) const;

private:
    cppstring m_sText;
    ENumericType m_eNumericType = kNumericText;
    double m_fReal = 0.0;
};
