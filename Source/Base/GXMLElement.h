#pragma once

#include "Base/QBXTypes.h"
#include "Base/SKeyValue.h"

#include <cstdint>
#include <vector>

class GXMLElement;
using GXMLElementList = std::vector<GXMLElement*>;

// One element of a configuration file read by GXMLUtils. It owns its children.
class GXMLElement
{
public:
    GXMLElement() = default;
    explicit GXMLElement(const cppstring& sName);
    GXMLElement(const GXMLElement&) = delete;
    GXMLElement& operator=(const GXMLElement&) = delete;
    virtual ~GXMLElement();

    // The getters leave the value untouched and answer false when there is no such attribute.
    bool GetAttributeValue(const cppstring& sName, cppstring* pValue) const;
    bool GetAttributeIntValue(const cppstring& sName, int32_t* pValue) const;
    bool GetAttributeRealValue(const cppstring& sName, double* pValue) const;
    // Only a non-zero number is true; a word such as "true" reads as false.
    bool GetAttributeBoolValue(const cppstring& sName, bool* pValue) const;

    const cppstring& GetDataString() const { return m_sData; }
    int32_t GetDataAsInteger() const;
    double GetDataAsReal() const;
    bool GetDataAsBool() const;

    // The n-th (from 0) child of that name, or null.
    GXMLElement* GetNamedChildElementPtr(const cppstring& sName, int32_t n) const;
    bool IsNamed(const cppstring& sName) const { return m_sName == sName; }

    void SetAttributeValue(const cppstring& sName, const cppstring& sValue);
    void SetAttributeValue(const cppstring& sName, const wchar_t* pValue);
    void SetAttributeValue(const cppstring& sName, int32_t nValue);
    void SetAttributeValue(const cppstring& sName, double fValue);
    void SetAttributeValue(const cppstring& sName, bool bValue);

    void SetData(const cppstring& sData) { m_sData = sData; }
    void SetData(const wchar_t* pData);
    void SetData(int32_t nValue);
    void SetData(double fValue);
    void SetData(bool bValue);

    // Takes ownership; null is ignored.
    void AddChildElementPtr(GXMLElement* pChild);

    const cppstring& GetName() const { return m_sName; }
    void SetName(const cppstring& sName) { m_sName = sName; }
    const std::vector<SKeyValue>& GetAttributes() const { return m_attributes; }
    std::vector<SKeyValue>& GetAttributes() { return m_attributes; }
    const GXMLElementList& GetChildren() const { return m_children; }
    cppstring& GetData() { return m_sData; }

private:
    const SKeyValue* FindAttribute(const cppstring& sName) const;

    cppstring m_sName;
    std::vector<SKeyValue> m_attributes; // in document order; a repeated name is kept twice
    GXMLElementList m_children;          // owned
    cppstring m_sData;                   // the character data before the first child
};
