#pragma once

#include "Base/QBXTypes.h"
#include "Pages/EDragSourceOperation.h"
#include "Pages/Types/EDataType.h"

#include <cstdint>
#include <map>
#include <vector>

class GXPageElement;

// The description of one drag: the dragged data by kind (kind 0 a wide string, kind 2 a vector of object
// IDs, both owned), the element the drag started on when it started on one of this program's, and the
// operations its source allows.
class GDragInfo
{
public:
    GDragInfo() = default;
    // Deletes each entry by its kind; an entry of another kind is a programming error.
    virtual ~GDragInfo();

    GDragInfo(const GDragInfo&) = delete;
    GDragInfo& operator=(const GDragInfo&) = delete;

    // Takes ownership; replaces an entry of the same kind.
    void SetText(const cppstring& sText);
    void SetObjectIDs(const std::vector<uint64_t>& vIDs);
    const cppstring* GetText() const;
    const std::vector<uint64_t>* GetObjectIDs() const;
    bool IsAllowed(int32_t nOperation) const;

    std::map<EDataType, void*> m_Data;
    GXPageElement* m_pSourceElement = nullptr; // not owned
    std::vector<EDragSourceOperation> m_vOperations;
    int32_t m_nFurther = 0;
    unsigned long m_nFurtherValue = ~0ul;

private:
    void Delete(EDataType eType);
};
