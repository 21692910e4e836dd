/*
 * Keeps an ordered list of owned properties and writes it as a JSON array. Copying goes through
 * each element's virtual Copy, so nested containers are duplicated in depth; the copy constructor
 * gets there through AssignFromArray and Append. Comparison and JSON output recurse in the same
 * way, through the elements' own Equals and StreamJSON.
 */
#include "DataServer/Property/QBXArray.h"

#include "Base/GUtils.h"

namespace
{
// In pretty form a line break and the tabs come before the text; a null text leaves just that
// indent, and the compact form just the text. Elements a and b at level 0 come out as "[", a and b
// on lines of one tab, then "]"; compact gives [a,b].
void Layout(cppstring& sOut, const wchar_t* pText, uint32_t nTabs, bool bPretty)
{
    if (bPretty)
    {
        sOut.push_back(L'\n');
        sOut.append(nTabs, L'\t');
    }
    if (pText != nullptr)
        sOut.append(pText);
}
} // namespace

QBXArray::QBXArray() = default;

QBXArray::QBXArray(const QBXArray& other) : QBXProperty()
{
    AssignFromArray(other);
}

QBXArray::~QBXArray()
{
    Clear();
}

void QBXArray::PushBack(QBXProperty* pProperty)
{
    m_vElements.emplace_back(pProperty);
}

QBXProperty* QBXArray::GetPropAtIndex(std::size_t nIndex) const
{
    return m_vElements.at(nIndex).get();
}

void QBXArray::Clear()
{
    m_vElements.clear();
}

void QBXArray::AssignFromArray(const QBXArray& other)
{
    if (&other == this)
        return;
    Clear();
    Append(&other);
}

void QBXArray::AssignFromArray(QBXArray&& other)
{
    if (&other == this)
        return;
    Clear();
    m_vElements = std::move(other.m_vElements);
    other.m_vElements.clear();
}

void QBXArray::Append(const QBXArray* pOther)
{
    if (pOther == nullptr)
        return;
    // The count is taken before the array grows and elements are reached by index, so an array can
    // be appended to itself: [a,b] becomes [a,b,a,b].
    const std::size_t nCount = pOther->m_vElements.size();
    for (std::size_t i = 0; i < nCount; ++i)
        m_vElements.emplace_back(pOther->m_vElements[i]->Copy());
}

void QBXArray::InsertAtIndex(const QBXArray* pOther, std::size_t nIndex)
{
    if (!GUtils::AssertPreamble(nIndex <= m_vElements.size(), __FILE__, __func__, __LINE__,
                                L"Insertion index past the end") ||
        pOther == nullptr)
        return;
    const std::size_t nCount = pOther->m_vElements.size();
    for (std::size_t k = 0; k < nCount; ++k)
    {
        std::unique_ptr<QBXProperty> pCopy(pOther->m_vElements[k]->Copy());
        // With [a,b,c], index 2 and incoming x and y, x replaces c and y is pushed, giving
        // [a,b,x,y]. An index equal to the size appends.
        if (nIndex + k < m_vElements.size())
            m_vElements[nIndex + k] = std::move(pCopy);
        else
            m_vElements.push_back(std::move(pCopy));
    }
}

bool QBXArray::Equals(const QBXProperty& other) const
{
    if (other.GetType() != kTypeArray)
        return false;
    const auto& otherArray = static_cast<const QBXArray&>(other);
    if (otherArray.m_vElements.size() != m_vElements.size())
        return false;
    for (std::size_t i = 0; i < m_vElements.size(); ++i)
        if (!m_vElements[i]->Equals(*otherArray.m_vElements[i]))
            return false;
    return true;
}

void QBXArray::StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const
{
    Layout(sOut, L"[", nLevel, bPretty);
    bool bFirst = true;
    for (const auto& pElement : m_vElements)
    {
        if (!bFirst)
            sOut.push_back(L',');
        bFirst = false;
        Layout(sOut, nullptr, nLevel + 1, bPretty);
        pElement->StreamJSON(sOut, nLevel + 1, bPretty);
    }
    Layout(sOut, L"]", nLevel, bPretty);
}
