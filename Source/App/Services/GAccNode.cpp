/*
 * Gives an accessible node its value, either its own text or one fetched at each call from a
 * provider object found by ID. Reading, writing and the writable test choose the provider call by
 * the node's value kind and go through one lookup, which reports a missing provider. Equality and
 * hashing rest on bounds, provider and item alone.
 */
#include "App/Services/GAccNode.h"

#include "App/Services/GAccessibleMixin.h"
#include "Base/GUtils.h"
#include "Objects/GStdObject.h"

#include <cmath>

namespace
{
// The provider of a node of kind 1 or 2; a missing one is an internal error.
GAccValueProviderMixin* Provider(unsigned long nProviderID, const char* pFunction)
{
    // The cast gives null both for an ID without an object and for an object that is no value
    // provider.
    auto* pProvider = dynamic_cast<GAccValueProviderMixin*>(GStdObject::GetStdObjectPtr(nProviderID));
    GUtils::AssertPreamble(pProvider != nullptr, __FILE__, pFunction, __LINE__, cppstring());
    return pProvider;
}
} // namespace

cppstring GAccNode::GetValue() const
{
    switch (m_nValueKind)
    {
    case kAccValueOwn:
        return m_Value;
    case kAccValueProvider:
        if (GAccValueProviderMixin* pProvider = Provider(m_ProviderID, __func__))
            return pProvider->AccGetValue();
        return cppstring();
    case kAccValueProviderItem:
        if (GAccValueProviderMixin* pProvider = Provider(m_ProviderID, __func__))
            return pProvider->AccGetItemValue(m_nItemIndex);
        return cppstring();
    default:
        return cppstring();
    }
}

void GAccNode::SetValue(const cppstring& sValue)
{
    if (m_nValueKind != kAccValueProvider && m_nValueKind != kAccValueProviderItem)
        return;
    GAccValueProviderMixin* pProvider = Provider(m_ProviderID, __func__);
    if (pProvider == nullptr)
        return;
    // A whole value is asked about as item -1, while an item is asked about by its own index.
    if (m_nValueKind == kAccValueProvider)
    {
        if (pProvider->AccIsValueReadWritable(-1))
            pProvider->AccSetValue(sValue);
    }
    else if (pProvider->AccIsValueReadWritable(m_nItemIndex))
        pProvider->AccSetItemValue(sValue, m_nItemIndex);
}

bool GAccNode::IsValueReadWritable() const
{
    if (m_nValueKind != kAccValueProvider && m_nValueKind != kAccValueProviderItem)
        return false;
    GAccValueProviderMixin* pProvider = Provider(m_ProviderID, __func__);
    return pProvider != nullptr &&
           pProvider->AccIsValueReadWritable(m_nValueKind == kAccValueProvider ? -1 : m_nItemIndex);
}

// Texts, role and state do not count. GetHashValue may use no field beyond those compared here, or
// equal nodes could hash differently.
bool GAccNode::IsEqualTo(const GAccNode& other) const
{
    return m_Bounds == other.m_Bounds && m_ProviderID == other.m_ProviderID &&
           m_nItemIndex == other.m_nItemIndex;
}

uint32_t GAccNode::GetHashValue() const
{
    // The shifted index is taken as an unsigned 64-bit number, so -1 gives a sum past the integer range;
    // the sum is wrapped into that range instead, which keeps equal nodes hashing alike.
    constexpr double kTwoTo64 = 18446744073709551616.0;
    // Left 1, top 2, right 3, bottom 4, provider 5 and item 1 give 4 + 1 + 12 + 32 + 80 + 32 =
    // 161.
    const double fSum = m_Bounds.top * 2.0 + m_Bounds.left + m_Bounds.right * 4.0 + m_Bounds.bottom * 8.0 +
                        static_cast<double>(static_cast<uint64_t>(m_ProviderID) << 4) +
                        static_cast<double>(static_cast<uint64_t>(m_nItemIndex) << 5);
    double fWrapped = std::fmod(fSum, kTwoTo64);
    if (fWrapped < 0.0)
        fWrapped += kTwoTo64;
    // The negated test also catches NaN, as well as a tiny negative sum that rounds up to 2^64
    // when 2^64 is added; neither can be converted to uint64_t.
    if (!(fWrapped < kTwoTo64))
        fWrapped = 0.0;
    return static_cast<uint32_t>(static_cast<uint64_t>(fWrapped) & 0xFFFFFFFFu);
}

// The caller owns the copy. Clearing its list drops the shared child pointers without freeing the
// children.
GAccNode* GAccNode::ShallowCopy() const
{
    auto* pCopy = new GAccNode(*this);
    pCopy->m_Children.clear();
    return pCopy;
}
