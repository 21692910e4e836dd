#pragma once

#include "DataServer/Property/QBXProperty.h"

#include <cstddef>
#include <cstdint>

// A block of bytes of the property tree, written to JSON as grouped hexadecimal digits.
class QBXDataProperty : public QBXProperty
{
public:
    enum Ownership : int32_t
    {
        kBorrowed = 0, // never freed here
        kAdopted = 1,  // allocated with new[], freed here
        kCopied = 2,   // copied when assigned, freed here
    };

    QBXDataProperty() = default;
    // The bytes are copied.
    QBXDataProperty(const uint8_t* pBytes, size_t nLength) { AssignData(pBytes, nLength, kCopied); }
    ~QBXDataProperty() override;

    void AssignData(const uint8_t* pBytes, size_t nLength, Ownership eOwnership);
    void ClearData();

    // A copy owns its own bytes; two data properties are equal when their bytes are.
    QBXProperty* Copy() const override { return new QBXDataProperty(m_pBytes, m_nLength); }
    bool Equals(const QBXProperty& other) const override;
    EType GetType() const override { return kTypeData; }
    void StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const override;
    const uint8_t* Data() const { return m_pBytes; }
    size_t Length() const { return m_nLength; }
    Ownership GetOwnership() const { return m_eOwnership; }

private:
    uint8_t* m_pBytes = nullptr;
    size_t m_nLength = 0;
    Ownership m_eOwnership = kBorrowed;
};
