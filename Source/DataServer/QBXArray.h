#pragma once

#include "DataServer/QBXProperty.h"

#include <cstddef>
#include <memory>
#include <vector>

// An array of the property tree; it owns its elements.
class QBXArray : public QBXProperty
{
public:
    QBXArray();
    ~QBXArray() override;

    EType GetType() const override { return kTypeArray; }
    // The array owns the property from then on.
    void PushBack(QBXProperty* pProperty);
    // An out-of-range error beyond the end; the array keeps ownership.
    QBXProperty* GetPropAtIndex(std::size_t nIndex) const;
    std::size_t GetSize() const { return m_vElements.size(); }

private:
    std::vector<std::unique_ptr<QBXProperty>> m_vElements;
};
