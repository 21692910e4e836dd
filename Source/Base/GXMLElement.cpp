#include "Base/GXMLElement.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

#include <sstream>

namespace
{
int32_t IntegerOf(const cppstring& sText)
{
    return static_cast<int32_t>(GTextUtils::Gstrtol(sText.c_str(), nullptr, 0));
}

double RealOf(const cppstring& sText)
{
    return sText.empty() ? 0.0 : GTextUtils::Gstrtod(sText, nullptr);
}

// As a standard wide stream writes the value.
template <typename T> cppstring StreamText(T value)
{
    std::wostringstream out;
    out << value;
    return cppstring(out.str());
}
// A missing attribute leaves the caller's value as it was.
template <typename T, typename Convert>
bool ConvertAttribute(const SKeyValue* pAttribute, T* pValue, Convert convert)
{
    if (pAttribute == nullptr)
        return false;
    *pValue = convert(pAttribute->value);
    return true;
}
} // namespace

GXMLElement::GXMLElement(const cppstring& sName) : m_sName(sName)
{
}

GXMLElement::~GXMLElement()
{
    for (GXMLElement* pChild : m_children)
        delete pChild;
}

const SKeyValue* GXMLElement::FindAttribute(const cppstring& sName) const
{
    for (const SKeyValue& attribute : m_attributes)
        if (attribute.key == sName)
            return &attribute;
    return nullptr;
}

bool GXMLElement::GetAttributeValue(const cppstring& sName, cppstring* pValue) const
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    return ConvertAttribute(FindAttribute(sName), pValue, [](const cppstring& sText) { return sText; });
}

bool GXMLElement::GetAttributeIntValue(const cppstring& sName, int32_t* pValue) const
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    return ConvertAttribute(FindAttribute(sName), pValue, IntegerOf);
}

bool GXMLElement::GetAttributeRealValue(const cppstring& sName, double* pValue) const
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    return ConvertAttribute(FindAttribute(sName), pValue, RealOf);
}

bool GXMLElement::GetAttributeBoolValue(const cppstring& sName, bool* pValue) const
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    return ConvertAttribute(FindAttribute(sName), pValue,
                            [](const cppstring& sText) { return IntegerOf(sText) != 0; });
}

int32_t GXMLElement::GetDataAsInteger() const
{
    return IntegerOf(m_sData);
}

double GXMLElement::GetDataAsReal() const
{
    return RealOf(m_sData);
}

bool GXMLElement::GetDataAsBool() const
{
    return IntegerOf(m_sData) != 0;
}

GXMLElement* GXMLElement::GetNamedChildElementPtr(const cppstring& sName, int32_t n) const
{
    if (n < 0)
        return nullptr;
    for (GXMLElement* pChild : m_children)
        if (pChild->IsNamed(sName) && n-- == 0)
            return pChild;
    return nullptr;
}

void GXMLElement::SetAttributeValue(const cppstring& sName, const cppstring& sValue)
{
    for (SKeyValue& attribute : m_attributes)
        if (attribute.key == sName)
        {
            attribute.value = sValue;
            return;
        }
    m_attributes.push_back(SKeyValue{sName, sValue});
}

void GXMLElement::SetAttributeValue(const cppstring& sName, const wchar_t* pValue)
{
    SetAttributeValue(sName, pValue != nullptr ? cppstring(pValue) : cppstring());
}

void GXMLElement::SetAttributeValue(const cppstring& sName, int32_t nValue)
{
    SetAttributeValue(sName, StreamText(nValue));
}

void GXMLElement::SetAttributeValue(const cppstring& sName, double fValue)
{
    SetAttributeValue(sName, StreamText(fValue));
}

void GXMLElement::SetAttributeValue(const cppstring& sName, bool bValue)
{
    SetAttributeValue(sName, StreamText(bValue));
}

void GXMLElement::SetData(const wchar_t* pData)
{
    m_sData = pData != nullptr ? cppstring(pData) : cppstring();
}

void GXMLElement::SetData(int32_t nValue)
{
    m_sData = StreamText(nValue);
}

void GXMLElement::SetData(double fValue)
{
    m_sData = StreamText(fValue);
}

void GXMLElement::SetData(bool bValue)
{
    m_sData = StreamText(bValue);
}

void GXMLElement::AddChildElementPtr(GXMLElement* pChild)
{
    if (pChild != nullptr)
        m_children.push_back(pChild);
}
