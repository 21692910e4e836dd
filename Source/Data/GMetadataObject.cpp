/*
 * Keeps the event marks and data tags of a data set by key, and merges, looks up, renumbers,
 * writes and reads them. New elements get their key from m_nNextKey, which has to stay above the
 * stored keys; reading therefore raises it as needed. Lookups hand out copies, so a change takes
 * effect only once it is put back with ReplaceMetadataElementbyKey. Adding through a list of
 * column IDs also tells the current page about the marker.
 */
#include "Data/GMetadataObject.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "GraphHelpers/Types/GEventMarkerMessageData.h"
#include "Objects/GApplicationServices.h"

#include <unordered_map>

GMetadataObject::~GMetadataObject() = default;

uint64_t GMetadataObject::AddMetadataElement(GMetadataElement element)
{
    // One element per row is the rule for additions. It includes kNoRow, so a second element that
    // marks no row is refused as well.
    if (DoesElementMarkerExist(element.m_nRowIndex))
        return kNoKey;
    // Deleting does not give keys back: after key 4 is deleted with the counter at 5, the next
    // element gets 5.
    const uint64_t nKey = m_nNextKey++;
    element.m_nKey = nKey;
    m_Elements.insert_or_assign(nKey, std::move(element));
    return nKey;
}

uint64_t GMetadataObject::AddMetadataElement(uint64_t nRowIndex, const std::vector<uint64_t>& vColumnIDs,
                                             bool bIsMark)
{
    // The return also protects the front() call below, which needs at least one ID.
    if (vColumnIDs.empty())
        return kNoKey;
    uint64_t nKey = kNoKey;
    GMetadataElement existing;
    // A row that already has an element gains the missing columns and keeps its key, text and
    // kind, whatever bIsMark says. With columns {10} stored, adding {10, 11} gives {10, 11}.
    if (FindMetadataElementByRowIndex(nRowIndex, &existing, kMetadataTypeAny) && existing.m_nKey != kNoKey)
    {
        for (uint64_t nID : vColumnIDs)
        {
            if (!existing.ContainsColumnID(nID))
                existing.m_vColumnInfos.emplace_back(nID);
        }
        nKey = existing.m_nKey;
        // The lookup filled a copy, so without this call the added columns would be lost.
        ReplaceMetadataElementbyKey(nKey, existing);
    }
    else
    {
        std::vector<GMetadataColumnInfo> vInfos(vColumnIDs.begin(), vColumnIDs.end());
        nKey = AddMetadataElement(GMetadataElement(nRowIndex, cppstring(), vInfos, bIsMark));
    }

    // The graphs of the current page make the marker's helper.
    const uint64_t nPageID = GApplicationServices::Get().GetCurrentPageID();
    // The first column alone decides which data set is reported, so the IDs passed in should all
    // belong to one set.
    const GStdObject* pColumn = GStdObject::GetStdObjectPtr(vColumnIDs.front());
    const auto* pWorld =
        dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    GStdObject* pPage = nPageID != 0 ? GStdObject::GetStdObjectPtr(nPageID) : nullptr;
    if (pPage != nullptr && pColumn != nullptr && pWorld != nullptr)
    {
        if (const GDataSet* pSet = pWorld->GetDataSet(pColumn->GetParentID()))
        {
            // The message data lives on the stack, so a receiver must not keep its address beyond
            // the call. It is sent for a merged element as well as for a new one.
            GEventMarkerMessageData data{pSet->GetID(), nKey};
            pPage->Message(GMsg::kEventMarkerAdded, &data);
        }
    }
    return nKey;
}

bool GMetadataObject::FindMetadataElementByKey(uint64_t nKey, GMetadataElement* pElement,
                                               EMetadataType /*eType*/) const
{
    if (pElement == nullptr)
        return false;
    auto it = m_Elements.find(nKey);
    if (it == m_Elements.end())
        return false;
    *pElement = it->second;
    return true;
}

// Marks and tags both match. Elements read from a document are not checked for shared rows, so
// there may be several; the first one met is copied. Without a match the caller's element is left
// as it was.
bool GMetadataObject::FindMetadataElementByRowIndex(uint64_t nRowIndex, GMetadataElement* pElement,
                                                    EMetadataType /*eType*/) const
{
    if (pElement == nullptr)
        return false;
    for (const auto& [nKey, element] : m_Elements)
    {
        if (element.m_nRowIndex == nRowIndex)
        {
            *pElement = element;
            return true;
        }
    }
    return false;
}

bool GMetadataObject::FindAllMetadataElementsForColumnID(uint64_t nColumnID, std::vector<uint64_t>* pKeys,
                                                         EMetadataType /*eType*/) const
{
    if (pKeys == nullptr)
        return false;
    pKeys->clear();
    for (const auto& [nKey, element] : m_Elements)
    {
        for (const GMetadataColumnInfo& info : element.m_vColumnInfos)
        {
            if (info.m_nColumnID == nColumnID)
                pKeys->push_back(nKey);
        }
    }
    return false;
}

bool GMetadataObject::ReplaceMetadataElementbyKey(uint64_t nKey, const GMetadataElement& element)
{
    auto it = m_Elements.find(nKey);
    if (it == m_Elements.end())
        return false;
    // The element's own key is not compared with nKey. Callers have to pass one with the same key,
    // because the element's own key is the one written to documents.
    it->second = element;
    return true;
}

bool GMetadataObject::DeleteMetadataElement(uint64_t nKey)
{
    return m_Elements.erase(nKey) > 0;
}

bool GMetadataObject::DoesElementMarkerExist(uint64_t nRowIndex) const
{
    for (const auto& [nKey, element] : m_Elements)
    {
        if (element.m_nRowIndex == nRowIndex)
            return true;
    }
    return false;
}

void GMetadataObject::ClearMetadata()
{
    // The next key is left alone, so elements added later do not take the keys of cleared ones.
    m_Elements.clear();
}

void GMetadataObject::ReplaceMetadata(const GMetadataObject& other)
{
    m_Elements = other.m_Elements;
    // The counter has to come along with the elements, or a later addition could reuse a copied
    // key and overwrite that element.
    m_nNextKey = other.m_nNextKey;
}

void GMetadataObject::UpdateMetadataWithNewColumnIDs(const std::vector<SStdIDPair>& vPairs)
{
    std::unordered_map<uint64_t, uint64_t> newIDs;
    // If an old ID appears in several pairs, the last one counts.
    for (const SStdIDPair& pair : vPairs)
        newIDs[pair.m_nOldID] = pair.m_nNewID;
    for (auto& [nKey, element] : m_Elements)
    {
        for (GMetadataColumnInfo& info : element.m_vColumnInfos)
        {
            auto it = newIDs.find(info.m_nColumnID);
            // Each ID is looked up once, by its old value, so the pairs 3 to 7 and 7 to 3 swap
            // correctly. An ID without a pair becomes 0, so the list has to name every column that
            // is to be kept, even those whose ID stays the same.
            info.m_nColumnID = it != newIDs.end() ? it->second : 0;
        }
    }
}

// ---- Document form

void GMetadataObject::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagMetadata, true);
    // Both containers always, marks first.
    for (const bool bMarks : {true, false})
    {
        const ETagType eContainer = bMarks ? kTagDataMark : kTagDataTag;
        GFileIO::WriteStartTag(pOut, eContainer, true);
        for (auto& [nKey, element] : m_Elements)
        {
            // The elements are gone through twice, once for each container, and each is written in
            // the pass for its own kind.
            if (element.m_bIsMark == bMarks)
                element.WriteToVODEStream(pOut);
        }
        GFileIO::WriteEndTag(pOut, eContainer, true);
    }
    GFileIO::WriteEndTag(pOut, kTagMetadata, true);
}

bool GMetadataObject::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagDataMark:
    case kTagDataTag:
        // The containers' elements come through this same handling.
        ReadFromFile(reader);
        return true;
    case kTagDataMarkElement:
    case kTagDataTagElement:
    {
        GMetadataElement element;
        element.ReadFromFile(reader);
        // The kind is the element's own tag's, whichever container holds it.
        element.m_bIsMark = eTag == kTagDataMarkElement;
        StoreReadElement(std::move(element));
        return true;
    }
    default:
        return GFileIOObject::ProcessTag(reader, eTag);
    }
}

void GMetadataObject::StoreReadElement(GMetadataElement element)
{
    // Without a key of its own the element would wrap the next key to 0 and be overwritten by the next
    // addition.
    if (element.m_nKey == kNoKey)
    {
        element.m_nKey = m_nNextKey;
        GUtils::Trace(L"An event mark without a key takes key " +
                          GTextUtils::Size_tToCPPString(element.m_nKey),
                      __FILE__, __func__, __LINE__);
    }
    // The key is copied first because the element is moved away in the next line and the counter
    // still needs it.
    const uint64_t nKey = element.m_nKey;
    // If two elements in a document carry the same key, the one read last replaces the other.
    m_Elements.insert_or_assign(nKey, std::move(element));
    // The order of the keys in the document does not matter: with the counter at 0, reading key 7
    // raises it to 8, and reading key 2 afterwards leaves it at 8.
    if (nKey >= m_nNextKey)
        m_nNextKey = nKey + 1;
}
