/*
 * Stores numbers directly in a vector, without a property object for each, which makes copying a
 * plain vector copy.
 */
#pragma once

#include "DataServer/Property/QBXProperty.h"

#include <vector>

// A list of reals of the property tree, written with 18 significant digits.
class QBXRealArray : public QBXProperty
{
public:
    QBXRealArray() = default;
    explicit QBXRealArray(std::vector<double> vValues) : m_vValues(std::move(vValues)) {}
    // The base forbids copying, so it is built afresh and just the values are copied.
    QBXRealArray(const QBXRealArray& other) : QBXProperty(), m_vValues(other.m_vValues) {}
    ~QBXRealArray() override;

    void AssignFromRealArray(const QBXRealArray& other);
    QBXProperty* Copy() const override { return new QBXRealArray(*this); }
    bool Equals(const QBXProperty& other) const override;
    EType GetType() const override { return kTypeRealArray; }
    void StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const override;

    // Open to direct change; NaN and infinities may be stored and are written as null.
    std::vector<double> m_vValues;
};
