/*
 * Reads a GtkBuilder layout as plain XML, without creating a widget, and sorts its radio buttons
 * into groups. GMarkup calls Start, Text and End while it parses, and they share one SReader,
 * which collects the radios with the name each gives as its group. Only after the whole file is
 * read does OfFile follow those names, because a radio may name one that stands further down.
 * OfLayout turns a nib name into the path of its .ui file and hands it to OfFile.
 */
#include "Support/LayoutRadioGroups.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

#include <glib.h>

#include <cstring>
#include <map>

namespace
{
// A GtkRadioButton of the layout that has an id; one without an id is not recorded.
struct SRadio
{
    std::string m_sID;
    // The radio whose group it joins; empty for one that starts a group.
    std::string m_sGroup;
    // Set by the style class "nochoice" on the radio.
    bool m_bNoChoice = false;
};

// Each open element; an object's properties and style belong to the innermost object.
struct SReader
{
    // In file order. The stack below refers to them by index, since the vector moves its elements
    // as it grows.
    std::vector<SRadio> m_vRadios;
    // Per open object: its radio's index, or -1.
    std::vector<int> m_vObjects;
    // The names of the open elements, innermost last, so that Start can tell what an element
    // stands in.
    std::vector<std::string> m_vElements;
    // The property being read, or empty when its text is of no interest; Text collects only while
    // it is set.
    std::string m_sProperty;
    std::string m_sText;
};

const char* Attribute(const gchar** ppNames, const gchar** ppValues, const char* pName)
{
    // GMarkup passes names and values as two parallel arrays ended by null. The value returned
    // belongs to the parser and is good only during the callback, so callers copy what they keep.
    for (; *ppNames != nullptr; ++ppNames, ++ppValues)
        if (std::strcmp(*ppNames, pName) == 0)
            return *ppValues;
    return nullptr;
}

void Start(GMarkupParseContext*, const gchar* pElement, const gchar** ppNames, const gchar** ppValues,
           gpointer pData, GError**)
{
    auto& r = *static_cast<SReader*>(pData);
    r.m_vElements.emplace_back(pElement);
    // Taken before a new object is pushed, so it is the object around this element.
    const int nObject = r.m_vObjects.empty() ? -1 : r.m_vObjects.back();
    if (std::strcmp(pElement, "object") == 0)
    {
        const char* pClass = Attribute(ppNames, ppValues, "class");
        const char* pID = Attribute(ppNames, ppValues, "id");
        if (pClass != nullptr && std::strcmp(pClass, "GtkRadioButton") == 0 && pID != nullptr)
        {
            r.m_vRadios.push_back({pID, {}, false});
            r.m_vObjects.push_back(static_cast<int>(r.m_vRadios.size()) - 1);
        }
        else
            r.m_vObjects.push_back(-1);
    }
    else if (std::strcmp(pElement, "property") == 0)
    {
        const char* pName = Attribute(ppNames, ppValues, "name");
        // Outside a radio the name stays empty, which makes Text drop the value.
        r.m_sProperty = nObject >= 0 && pName != nullptr ? pName : "";
        r.m_sText.clear();
    }
    else if (std::strcmp(pElement, "class") == 0 && nObject >= 0 && r.m_vElements.size() >= 2 &&
             r.m_vElements[r.m_vElements.size() - 2] == "style")
    {
        // The element itself is already last in m_vElements, so the condition above finds its
        // parent at the place before it.
        const char* pName = Attribute(ppNames, ppValues, "name");
        if (pName != nullptr && std::strcmp(pName, "nochoice") == 0)
            r.m_vRadios[static_cast<std::size_t>(nObject)].m_bNoChoice = true;
    }
}

void End(GMarkupParseContext*, const gchar* pElement, gpointer pData, GError**)
{
    auto& r = *static_cast<SReader*>(pData);
    if (std::strcmp(pElement, "object") == 0 && !r.m_vObjects.empty())
        r.m_vObjects.pop_back();
    else if (std::strcmp(pElement, "property") == 0)
    {
        const int nObject = r.m_vObjects.empty() ? -1 : r.m_vObjects.back();
        // The text may arrive in several pieces, so the group is complete only when the property
        // closes.
        if (nObject >= 0 && r.m_sProperty == "group")
            r.m_vRadios[static_cast<std::size_t>(nObject)].m_sGroup = r.m_sText;
        r.m_sProperty.clear();
    }
    if (!r.m_vElements.empty())
        r.m_vElements.pop_back();
}

void Text(GMarkupParseContext*, const gchar* pText, gsize nLength, gpointer pData, GError**)
{
    auto& r = *static_cast<SReader*>(pData);
    // The text is not ended by a null, so its length must be used.
    if (!r.m_sProperty.empty())
        r.m_sText.append(pText, nLength);
}
} // namespace

namespace LayoutRadioGroups
{
std::vector<SGroup> OfFile(const std::string& sPath)
{
    gchar* pContents = nullptr;
    gsize nLength = 0;
    // A file that cannot be read and one that is not well-formed both give an empty list; radios
    // collected before a parse error are dropped.
    if (!g_file_get_contents(sPath.c_str(), &pContents, &nLength, nullptr))
        return {};
    SReader reader;
    const GMarkupParser parser{&Start, &End, &Text, nullptr, nullptr};
    GMarkupParseContext* pContext =
        g_markup_parse_context_new(&parser, static_cast<GMarkupParseFlags>(0), &reader, nullptr);
    const bool bRead =
        g_markup_parse_context_parse(pContext, pContents, static_cast<gssize>(nLength), nullptr) &&
        g_markup_parse_context_end_parse(pContext, nullptr);
    g_markup_parse_context_free(pContext);
    g_free(pContents);
    if (!bRead)
        return {};

    // A radio's group is that of the radio it names, followed to the one that names none.
    std::map<std::string, const SRadio*> byID;
    // The pointers stay good because the vector no longer changes. When two radios share an id,
    // the later one is found.
    for (const SRadio& radio : reader.m_vRadios)
        byID[radio.m_sID] = &radio;
    const auto Root = [&byID](const SRadio& radio)
    {
        const SRadio* p = &radio;
        // If c names b and b names a, all three end at a. The step limit stops radios that name
        // each other in a circle, and a name that no radio bears ends the walk at the radio that
        // used it.
        for (std::size_t nSteps = 0; !p->m_sGroup.empty() && nSteps < byID.size(); ++nSteps)
        {
            const auto it = byID.find(p->m_sGroup);
            if (it == byID.end())
                break;
            p = it->second;
        }
        return p->m_sID;
    };
    std::vector<SGroup> vGroups;
    std::map<std::string, std::size_t> groupOfRoot;
    for (const SRadio& radio : reader.m_vRadios)
    {
        const std::string sRoot = Root(radio);
        // emplace leaves an existing entry alone, so vGroups.size() is stored only for a new root
        // and is the index the group gets in the next step. Groups thus come in the order of their
        // first member.
        auto [it, bNew] = groupOfRoot.emplace(sRoot, vGroups.size());
        if (bNew)
            vGroups.push_back({{}, sRoot, {}});
        SGroup& group = vGroups[it->second];
        group.m_vMembers.push_back(radio.m_sID);
        // If several radios of a group are marked, the last one counts.
        if (radio.m_bNoChoice)
            group.m_sNoChoice = radio.m_sID;
    }
    return vGroups;
}

std::vector<SGroup> OfLayout(const std::string& sNibName)
{
    std::string sName = sNibName;
    // "Main.nib" becomes "Main", and a name without the ending is used as it is. No separator is
    // put after the support folder, so its path has to end with one.
    if (sName.size() > 4 && sName.compare(sName.size() - 4, 4, ".nib") == 0)
        sName.resize(sName.size() - 4);
    return OfFile(GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetSupportFolder()) +
                  "Interface/" + sName + ".ui");
}
} // namespace LayoutRadioGroups
