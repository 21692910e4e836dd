/*
 * Keeps dragged data behind untyped pointers, with the map key as the only record of the real
 * type. The setters delete the old entry and store a new copy, the getters lend a pointer that
 * stays owned here, and the destructor empties the map through Delete.
 */
#include "Pages/GDragInfo.h"

#include "Base/GUtils.h"

#include <algorithm>

GDragInfo::~GDragInfo()
{
    // Delete erases its entry, so each pass takes a fresh begin().
    while (!m_Data.empty())
        Delete(m_Data.begin()->first);
}

void GDragInfo::Delete(EDataType eType)
{
    const auto it = m_Data.find(eType);
    if (it == m_Data.end())
        return;
    switch (eType)
    {
    case kDataTypeText:
        delete static_cast<cppstring*>(it->second);
        break;
    case kDataTypeDataObjects:
        delete static_cast<std::vector<uint64_t>*>(it->second);
        break;
    default:
        GUtils::Trace(L"Trying to delete drag data of an unknown type", "GXDragAndDrop", __func__, __LINE__);
        GUtils::AssertPreamble(false, "GXDragAndDrop", __func__, __LINE__, L"Drag data of an unknown type");
        break;
    }
    m_Data.erase(it);
}

void GDragInfo::SetText(const cppstring& sText)
{
    // Assigning straight over the old pointer would leak it.
    Delete(kDataTypeText);
    m_Data[kDataTypeText] = new cppstring(sText);
}

void GDragInfo::SetObjectIDs(const std::vector<uint64_t>& vIDs)
{
    Delete(kDataTypeDataObjects);
    m_Data[kDataTypeDataObjects] = new std::vector<uint64_t>(vIDs);
}

// Null means no text entry; an empty string that was set still returns a pointer.
const cppstring* GDragInfo::GetText() const
{
    const auto it = m_Data.find(kDataTypeText);
    return it != m_Data.end() ? static_cast<const cppstring*>(it->second) : nullptr;
}

const std::vector<uint64_t>* GDragInfo::GetObjectIDs() const
{
    const auto it = m_Data.find(kDataTypeDataObjects);
    return it != m_Data.end() ? static_cast<const std::vector<uint64_t>*>(it->second) : nullptr;
}

bool GDragInfo::IsAllowed(int32_t nOperation) const
{
    // An empty list allows nothing.
    return std::find(m_vOperations.begin(), m_vOperations.end(),
                     static_cast<EDragSourceOperation>(nOperation)) != m_vOperations.end();
}
