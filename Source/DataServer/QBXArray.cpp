/*
 * Appends properties to a vector of owning pointers and lends them out by bounds-checked index.
 */
#include "DataServer/QBXArray.h"

QBXArray::QBXArray() = default;

QBXArray::~QBXArray() = default;

void QBXArray::PushBack(QBXProperty* pProperty)
{
    m_vElements.emplace_back(pProperty);
}

QBXProperty* QBXArray::GetPropAtIndex(std::size_t nIndex) const
{
    return m_vElements.at(nIndex).get();
}
