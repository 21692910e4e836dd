#pragma once

#include "DataServer/QBXProperty.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Binary data of the property tree, held in a buffer of its own.
class QBXDataProperty : public QBXProperty
{
public:
    // The bytes are copied.
    QBXDataProperty(const uint8_t* pBytes, size_t nLength);
    ~QBXDataProperty() override;

    EType GetType() const override { return kTypeData; }
    const uint8_t* Data() const { return m_vBytes.data(); }
    size_t Length() const { return m_vBytes.size(); }

private:
    std::vector<uint8_t> m_vBytes;
};
