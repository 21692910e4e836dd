/*
 * Fills the registry of unit conversion families from an XML file and translates unit names
 * through it. Initialize first reads the whole document into elements, then turns each child of
 * the root into a family, whose conversions hold parsed equation trees and whose unit names go
 * into two parallel lists. The name lookups scan those lists and fall back to the name they were
 * given. Family names and displayed names are stored localized, so lookups must pass them in that
 * form, while real names stay as the file has them.
 */
#include "Sensors/GUnitConversions.h"

#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/GXMLElement.h"
#include "Base/GXMLUtils.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "FileFormat/GFileRef.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Objects/GApplicationServices.h"

#include <memory>
#include <optional>

std::vector<SUnitConversionFamily> GUnitConversions::gvUnitConversions;

namespace
{
// The XML declaration and the root element.
constexpr std::size_t kTopLevelItems = 2;

// The line comes in as a parameter because __LINE__ in here would give this helper's own line for
// every problem.
void TraceProblem(const cppstring& sText, int32_t nLine)
{
    GUtils::Trace(sText, __FILE__, "GUnitConversions::Initialize", nLine);
}

// Every copy of a conversion shares its tree; the last holder deletes it.
std::shared_ptr<GTreeNode> ParseEquation(const cppstring& sEquation)
{
    GTreeNode* pTree = GParser::ParseString(sEquation);
    // A shared_ptr made from null with a custom deleter still runs that deleter, so a failed parse
    // has to return an empty pointer instead.
    if (pTree == nullptr)
        return nullptr;
    return std::shared_ptr<GTreeNode>(pTree, [](GTreeNode* pRoot) { GTreeNode::DeleteTree(pRoot); });
}

// True for an empty text too. Only the space character counts, so a tab makes a text non-blank.
bool IsBlank(const cppstring& sText)
{
    return sText.find_first_not_of(L' ') == cppstring::npos;
}

bool ReadConversion(const GXMLElement& element, SUnitConversionFamily* pFamily)
{
    SUnitConversion conversion;
    if (!element.GetAttributeValue(L"From", &conversion.m_sFrom) ||
        !element.GetAttributeValue(L"To", &conversion.m_sTo) ||
        !element.GetAttributeValue(L"Equation", &conversion.m_sEquation))
    {
        TraceProblem(L"Problem with Unit Conversion", __LINE__);
        return false;
    }
    conversion.m_sFrom = QBXLocalizableSensorStrings::GetLocalizedSensorString(conversion.m_sFrom);
    conversion.m_sTo = QBXLocalizableSensorStrings::GetLocalizedSensorString(conversion.m_sTo);
    conversion.m_pTree = ParseEquation(conversion.m_sEquation);
    if (!conversion.m_pTree)
    {
        TraceProblem(L"Problem with parsing Unit Conversion " + conversion.m_sFrom + L" to " +
                         conversion.m_sTo,
                     __LINE__);
        return false;
    }
    // Copied from the family, so ReadFamily has to settle the family's flag before it reads the
    // children.
    conversion.m_bUseForAxisConversion = pFamily->m_bUseForAxisConversion;
    pFamily->m_vConversions.push_back(std::move(conversion));
    return true;
}

bool ReadUnitName(const GXMLElement& element, SUnitConversionFamily* pFamily)
{
    cppstring sRealName;
    cppstring sDisplayedName;
    // A blank displayed name could never be looked up again (GetRealNameFromDisplayedName refuses one), so
    // it is as bad as a missing one.
    if (!element.GetAttributeValue(L"RealName", &sRealName) ||
        !element.GetAttributeValue(L"DisplayedName", &sDisplayedName) || IsBlank(sDisplayedName))
    {
        TraceProblem(L"Bad Unit Name Tag in Unit Conversion", __LINE__);
        return false;
    }
    // Both lists grow together, which keeps a real name and its displayed name at the same
    // position; FindPairedName uses a position found in one list to index the other.
    pFamily->m_vRealUnitNames.push_back(sRealName);
    pFamily->m_vDisplayedNames.push_back(
        QBXLocalizableSensorStrings::GetLocalizedSensorString(sDisplayedName));
    return true;
}

bool ReadFamily(const GXMLElement& element, SUnitConversionFamily* pFamily)
{
    pFamily->m_sName = QBXLocalizableSensorStrings::GetLocalizedSensorString(element.GetName());
    // Preset to true, the value that stands when reading the attribute stores nothing.
    pFamily->m_bUseForAxisConversion = true;
    element.GetAttributeBoolValue(L"UseForAxisConversion", &pFamily->m_bUseForAxisConversion);
    for (const GXMLElement* pChild : element.GetChildren())
    {
        bool bRead = false;
        if (pChild->IsNamed(L"UnitConversion"))
            bRead = ReadConversion(*pChild, pFamily);
        else if (pChild->IsNamed(L"UnitName"))
            bRead = ReadUnitName(*pChild, pFamily);
        else
            TraceProblem(L"Bad Tag in Unit Conversion", __LINE__);
        // One bad child, an unknown tag included, gives up the whole family, while an element
        // without children is a valid empty family.
        if (!bRead)
            return false;
    }
    return true;
}

// The file's top-level items, read while the number locale is the classic one; nothing when the file
// cannot be opened or read.
std::optional<GXMLElementList> ReadDocument(GFileRef& fileRef)
{
    // Lives until this function returns, so the classic locale covers the reading alone. Without
    // an application object it stays empty and the reading runs in the current locale.
    std::optional<GPreferences::StClassicNumberLocale> classicLocale;
    if (GApplicationServices::Get().GetApplicationObject() != nullptr)
        classicLocale.emplace(GetAppPrefs());
    GXMLElementList elements;
    if (!fileRef.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText) ||
        !GXMLUtils::ReadDocument(fileRef.GetIStream(), &elements))
    {
        // The list holds raw pointers, so elements read before the failure have to be deleted
        // here; on success they pass to the caller.
        for (GXMLElement* pElement : elements)
            delete pElement;
        return std::nullopt;
    }
    return elements;
}
} // namespace

bool GUnitConversions::Initialize()
{
    GFileRef fileRef;
    if (!OSGetMasterUnitConversionsFileRef(&fileRef))
        return false;
    std::optional<GXMLElementList> elements = ReadDocument(fileRef);
    fileRef.OSCloseFStream();
    if (!elements)
        return false;
    // Takes ownership at once, so that every later way out of the function frees the elements.
    std::vector<std::unique_ptr<GXMLElement>> vTopLevel;
    for (GXMLElement* pElement : *elements)
        vTopLevel.emplace_back(pElement);

    // Equations are parsed in the user's number format, the locale having been put back.
    bool bResult = true;
    if (vTopLevel.size() == kTopLevelItems)
    {
        for (const GXMLElement* pFamilyElement : vTopLevel.back()->GetChildren())
        {
            SUnitConversionFamily family;
            if (!ReadFamily(*pFamilyElement, &family))
            {
                bResult = false;
                break;
            }
            gvUnitConversions.push_back(std::move(family));
        }
    }
    return bResult;
}

void GUnitConversions::Free()
{
    // Families and names stay in the registry, so name lookups still work after this call.
    for (SUnitConversionFamily& family : gvUnitConversions)
    {
        for (SUnitConversion& conversion : family.m_vConversions)
            conversion.m_pTree.reset();
    }
}

namespace
{
// The entry of the other list at the first position of the name in one list, searching every family of the
// name in registry order; null when there is none.
const cppstring* FindPairedName(const cppstring& sFamily, const cppstring& sName,
                                std::vector<cppstring> SUnitConversionFamily::*pFrom,
                                std::vector<cppstring> SUnitConversionFamily::*pTo)
{
    for (const SUnitConversionFamily& family : GUnitConversions::gvUnitConversions)
    {
        if (family.m_sName != sFamily)
            continue;
        const std::vector<cppstring>& vFrom = family.*pFrom;
        for (std::size_t i = 0; i < vFrom.size(); ++i)
        {
            // The result points at a string the registry owns; both callers return a copy of it.
            if (vFrom[i] == sName)
                return &(family.*pTo)[i];
        }
    }
    return nullptr;
}
} // namespace

cppstring GUnitConversions::GetDisplayedNameFromRealName(const cppstring& sFamily, const cppstring& sRealName)
{
    const cppstring* pName = FindPairedName(sFamily, sRealName, &SUnitConversionFamily::m_vRealUnitNames,
                                            &SUnitConversionFamily::m_vDisplayedNames);
    return pName != nullptr ? *pName : sRealName;
}

cppstring GUnitConversions::GetRealNameFromDisplayedName(const cppstring& sFamily,
                                                         const cppstring& sDisplayedName)
{
    const std::size_t nFirst = sDisplayedName.find_first_not_of(L' ');
    GUtils::AssertPreamble(nFirst != cppstring::npos, __FILE__, __func__, __LINE__,
                           L"blank displayed unit name");
    // The substr below would throw on npos, so a blank name goes back unchanged if execution
    // continues past the assertion.
    if (nFirst == cppstring::npos)
        return sDisplayedName;
    // Only leading blanks go: with two blanks before cm, nFirst is 2 and cm is looked up, while a
    // trailing blank stays and takes part in the comparison.
    const cppstring sName = sDisplayedName.substr(nFirst);
    const cppstring* pName = FindPairedName(sFamily, sName, &SUnitConversionFamily::m_vDisplayedNames,
                                            &SUnitConversionFamily::m_vRealUnitNames);
    return pName != nullptr ? *pName : sName;
}
