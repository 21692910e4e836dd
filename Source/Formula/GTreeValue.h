#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The value of a formula over columns: one number, a list of numbers (one per row) or a list of texts.
// The default value is the number 0.
class GTreeValue
{
public:
    GTreeValue() = default;
    explicit GTreeValue(double fNumber) : m_fNumber(fNumber) {}
    explicit GTreeValue(std::vector<double> vNumbers) : m_bIsNumber(false), m_vNumbers(std::move(vNumbers)) {}
    virtual ~GTreeValue() = default;

    GTreeValue(const GTreeValue&) = default;
    GTreeValue(GTreeValue&&) noexcept = default;
    GTreeValue& operator=(const GTreeValue&) = default;
    GTreeValue& operator=(GTreeValue&&) noexcept = default;

    // Element-wise arithmetic; a number pairs with every element of a list, two lists pair over the
    // shorter length. Two lists of texts add by joining texts. A divisor of exactly zero gives NaN.
    GTreeValue operator+(const GTreeValue& right) const&;
    GTreeValue operator-(const GTreeValue& right) const&;
    GTreeValue operator*(const GTreeValue& right) const&;
    GTreeValue operator/(const GTreeValue& right) const&;
    // The same results, computed in the storage of the operands that are about to go.
    GTreeValue operator+(GTreeValue&& right) &&;
    GTreeValue operator-(GTreeValue&& right) &&;
    GTreeValue operator*(GTreeValue&& right) &&;
    GTreeValue operator/(GTreeValue&& right) &&;

    bool IsList() const { return !m_bIsNumber; }
    bool IsTextList() const { return !m_bIsNumber && m_bIsText; }

    bool m_bIsNumber = true;
    double m_fNumber = 0.0;
    std::vector<double> m_vNumbers;
    // The column the numbers were taken from, when the value is a column reference's; 0 otherwise.
    uint64_t m_nSourceColumnID = 0;
    bool m_bIsText = false;
    std::vector<cppstring> m_vTexts;
};
