#pragma once

#include "DataServer/Property/QBXProperty.h"

#include <cstddef>
#include <memory>
#include <vector>

// An array of the property tree; it owns its elements.
class QBXArray : public QBXProperty
{
public:
    QBXArray();
    QBXArray(const QBXArray& other);
    ~QBXArray() override;

    QBXProperty* Copy() const override { return new QBXArray(*this); }
    bool Equals(const QBXProperty& other) const override;
    EType GetType() const override { return kTypeArray; }
    void StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const override;

    // The array owns the property from then on.
    void PushBack(QBXProperty* pProperty);
    // An out-of-range error beyond the end; the array keeps ownership.
    QBXProperty* GetPropAtIndex(std::size_t nIndex) const;
    std::size_t GetCount() const { return m_vElements.size(); }
    std::size_t GetSize() const { return m_vElements.size(); }
    void Clear();
    void AssignFromArray(const QBXArray& other);
    // Takes the other's elements; the other is left empty.
    void AssignFromArray(QBXArray&& other);
    // Appends copies of the other's elements.
    void Append(const QBXArray* pOther);
    // Copies of the other's elements overwrite from the index on and extend the array past its end.
    void InsertAtIndex(const QBXArray* pOther, std::size_t nIndex);

private:
    std::vector<std::unique_ptr<QBXProperty>> m_vElements;
};
