#pragma once

#include <cstddef>
#include <typeinfo>

// dynamic_cast for the objects that the collection tick and the toolbar look at every 5 ms. Each thread
// keeps the answer for the last dynamic type and place it was asked about, so that asking again costs a
// comparison instead of a walk through the class graph. The same dynamic type and the same place of the
// given subobject in it mean the same layout, so the kept answer is the cast's own.
template <class T, class From> T* StdObjectCast(From* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    struct SKept
    {
        const std::type_info* m_pType = nullptr;
        std::ptrdiff_t m_nPlace = 0;
        std::ptrdiff_t m_nOffset = 0;
        bool m_bIsT = false;
    };
    thread_local SKept kept;
    const auto* pFrom = reinterpret_cast<const char*>(pObject);
    const std::type_info* pType = &typeid(*pObject);
    const std::ptrdiff_t nPlace = pFrom - static_cast<const char*>(dynamic_cast<const void*>(pObject));
    if (kept.m_pType != pType || kept.m_nPlace != nPlace)
    {
        T* pCast = dynamic_cast<T*>(pObject);
        kept = SKept{pType, nPlace, pCast != nullptr ? reinterpret_cast<const char*>(pCast) - pFrom : 0,
                     pCast != nullptr};
        return pCast;
    }
    if (!kept.m_bIsT)
        return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(pFrom) + kept.m_nOffset);
}
