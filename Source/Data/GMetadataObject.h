#pragma once

#include "Base/SStdIDPair.h"
#include "Data/GMetadataElement.h"
#include "FileFormat/GFileIOObject.h"

#include <cstdint>
#include <map>
#include <vector>

// What a metadata search is for; every caller asks for 2, and marks and tags are searched alike.
enum EMetadataType : int32_t
{
    kMetadataTypeAny = 2
};

// The event marks and data tags of one data set, by key in ascending order. Keys are handed out in
// increasing order and never reused: removing elements does not lower the next key.
class GMetadataObject : public GFileIOObject
{
public:
    static constexpr uint64_t kNoKey = GMetadataElement::kNoKey;

    GMetadataObject() = default;
    ~GMetadataObject() override;

    // The element's copy is stored under the next key, which is returned; kNoKey when an element already
    // marks that row.
    uint64_t AddMetadataElement(GMetadataElement element);
    // A new element for the row, or the columns added to the one already there (whose kind and text stay);
    // the current page hears of it. kNoKey without columns.
    uint64_t AddMetadataElement(uint64_t nRowIndex, const std::vector<uint64_t>& vColumnIDs, bool bIsMark);

    bool FindMetadataElementByKey(uint64_t nKey, GMetadataElement* pElement, EMetadataType eType) const;
    bool FindMetadataElementByRowIndex(uint64_t nRowIndex, GMetadataElement* pElement,
                                       EMetadataType eType) const;
    // Fills the keys of the elements referring to the column, once per reference; always false.
    bool FindAllMetadataElementsForColumnID(uint64_t nColumnID, std::vector<uint64_t>* pKeys,
                                            EMetadataType eType) const;
    // Overwrites every field, the key included, of the element stored under the key.
    bool ReplaceMetadataElementbyKey(uint64_t nKey, const GMetadataElement& element);
    bool DeleteMetadataElement(uint64_t nKey);
    bool DoesElementMarkerExist(uint64_t nRowIndex) const;
    uint64_t GetNumberOfMetadataElements() const { return m_Elements.size(); }
    uint64_t GetNextKey() const { return m_nNextKey; }
    void ClearMetadata();
    void ReplaceMetadata(const GMetadataObject& other);
    // Each reference takes its column's new ID; a column no pair names becomes 0.
    void UpdateMetadataWithNewColumnIDs(const std::vector<SStdIDPair>& vPairs);

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

private:
    // An element read from a document keeps its key (one without gets the next free key); later
    // additions get keys above every key read.
    void StoreReadElement(GMetadataElement element);

    std::map<uint64_t, GMetadataElement> m_Elements;
    uint64_t m_nNextKey = 0;
};
