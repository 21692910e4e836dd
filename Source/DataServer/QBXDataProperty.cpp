/*
 * Fills the buffer once, at construction; a null pointer gives an empty one, whatever nLength
 * says.
 */
#include "DataServer/QBXDataProperty.h"

QBXDataProperty::QBXDataProperty(const uint8_t* pBytes, size_t nLength)
    : m_vBytes(pBytes != nullptr ? std::vector<uint8_t>(pBytes, pBytes + nLength) : std::vector<uint8_t>())
{
}

QBXDataProperty::~QBXDataProperty() = default;
