/*
 * Translates between platform drags and the page layer's drag description. One table of operation
 * bits serves both directions, from a list of operations to a mask and back. For an incoming drag,
 * setQBXDragInfo converts the mask, records the page element the drag came from and passes the
 * data-objects bytes to ReadDataObjectIDs, which has their structure checked before the property
 * list library parses them. The IDs read are then looked up in the current data world, and those
 * found there go into the description. No state is kept between calls.
 */
#include "Platform/Views/MCDragUtils.h"

#include "Base/GUtils.h"
#include "Data/GDataWorld.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GStdObject.h"
#include "Pages/GDragInfo.h"
#include "Pages/Types/EDataType.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Views/MCView.h"
#include "Platform/Views/SXDraggingInfo.h"

#include <plist/plist.h>

#include <array>
#include <cstring>

namespace
{
struct SOperationBit
{
    EDragSourceOperation m_eOperation;
    uint32_t m_nBit;
};
// In the order a mask lists its operations.
constexpr std::array<SOperationBit, 6> kOperationBits{{{kDragOperationCopy, 1},
                                                       {kDragOperationMove, 16},
                                                       {kDragOperationLink, 2},
                                                       {kDragOperationGeneric, 4},
                                                       {kDragOperationPrivate, 8},
                                                       {kDragOperationDelete, 32}}};

// The literal also has a closing zero, which kHeaderSize leaves out of the comparison.
constexpr char kBinaryHeader[] = "bplist00";
constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 32;

// Reads nBytes bytes as one unsigned number, highest byte first: 01 02 gives 1 * 256 + 2 = 258.
// The result holds 8 bytes; with more, the leading ones would be shifted out.
uint64_t BigEndian(const unsigned char* p, size_t nBytes)
{
    uint64_t n = 0;
    for (size_t i = 0; i < nBytes; ++i)
        n = (n << 8) | p[i];
    return n;
}

// The structure of a binary property list of one array of whole numbers, checked before the library
// reads it: every offset and reference inside the data, and nothing deeper than the array, so that no
// damaged or hostile list reaches the library's recursive reader.
bool IsFlatIntegerArray(const std::string& sData, std::string* pError)
{
    const auto* p = reinterpret_cast<const unsigned char*>(sData.data());
    const size_t nSize = sData.size();
    // The length is tested first, so that neither the comparison nor the trailer pointer leaves
    // the data; 8 + 32 = 40 bytes is the least that passes.
    if (nSize < kHeaderSize + kTrailerSize || std::memcmp(p, kBinaryHeader, kHeaderSize) != 0)
    {
        *pError = "not a binary property list";
        return false;
    }
    const unsigned char* pTrailer = p + nSize - kTrailerSize;
    const size_t nOffsetSize = pTrailer[6];
    const size_t nRefSize = pTrailer[7];
    const uint64_t nObjects = BigEndian(pTrailer + 8, 8);
    const uint64_t nTop = BigEndian(pTrailer + 16, 8);
    const uint64_t nTableOffset = BigEndian(pTrailer + 24, 8);
    const size_t nBodyEnd = nSize - kTrailerSize;
    // The object count is tested by division, since nObjects * nOffsetSize could overflow. With
    // the body ending at 50, the table at 44 and 2-byte offsets, at most (50 - 44) / 2 = 3 objects
    // fit. The table offset is compared with nBodyEnd before the subtraction, which would
    // otherwise wrap around.
    if (nOffsetSize < 1 || nOffsetSize > 8 || nRefSize < 1 || nRefSize > 8 || nObjects == 0 ||
        nTop >= nObjects || nTableOffset < kHeaderSize || nTableOffset > nBodyEnd ||
        nObjects > (nBodyEnd - nTableOffset) / nOffsetSize)
    {
        *pError = "damaged trailer";
        return false;
    }
    // Where object n starts; 0 for an offset outside the objects.
    const auto offsetOf = [&](uint64_t n) -> size_t
    {
        // Needs n < nObjects, or the read would run past the offset table; both uses check that
        // first. 0 can mean failure because the header fills the first 8 bytes, so no object
        // starts there.
        const uint64_t nOffset = BigEndian(p + nTableOffset + n * nOffsetSize, nOffsetSize);
        return nOffset >= kHeaderSize && nOffset < nTableOffset ? static_cast<size_t>(nOffset) : 0;
    };
    size_t nAt = offsetOf(nTop);
    if (nAt == 0 || (p[nAt] >> 4) != 0xA)
    {
        *pError = "the root is not an array";
        return false;
    }
    // Up to 14 the low half of the marker is the count itself; 15 announces a separate integer.
    // For the bytes AF 10 14 at offset 8, nAt becomes 9, one count byte is read, nCount is 0x14 =
    // 20 and the references start at offset 11.
    uint64_t nCount = p[nAt] & 0x0F;
    ++nAt;
    if (nCount == 0x0F)
    {
        // The count follows as an integer object.
        if (nAt >= nTableOffset || (p[nAt] >> 4) != 0x1 || (p[nAt] & 0x0F) > 3 ||
            nAt + 1 + (size_t(1) << (p[nAt] & 0x0F)) > nTableOffset)
        {
            *pError = "damaged array count";
            return false;
        }
        const size_t nBytes = size_t(1) << (p[nAt] & 0x0F);
        nCount = BigEndian(p + nAt + 1, nBytes);
        nAt += 1 + nBytes;
    }
    // nAt is at most nTableOffset here, so the subtraction cannot wrap, and dividing avoids an
    // overflow of nCount * nRefSize.
    if (nCount > (nTableOffset - nAt) / nRefSize)
    {
        *pError = "the array runs past the data";
        return false;
    }
    for (uint64_t i = 0; i < nCount; ++i)
    {
        const uint64_t nRef = BigEndian(p + nAt + i * nRefSize, nRefSize);
        const size_t nItem = nRef < nObjects ? offsetOf(nRef) : 0;
        // Integers of 1 to 16 bytes; anything else (a nested container among them) is refused.
        if (nItem == 0 || (p[nItem] >> 4) != 0x1 || (p[nItem] & 0x0F) > 4 ||
            nItem + 1 + (size_t(1) << (p[nItem] & 0x0F)) > nTableOffset)
        {
            *pError = "an entry is not a whole number";
            return false;
        }
    }
    return true;
}

// The object names a data object of this document.
bool IsDataObject(uint64_t nID)
{
    // Without a data world no ID counts as known.
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    return pWorld != nullptr && pWorld->GetDataObject(nID) != nullptr;
}
} // namespace

// Ors the bits together, so order and repeats do not matter: copy and move give 1 | 16 = 17. An
// operation without a row in the table is logged and adds no bit, while the others still count.
uint32_t
MCDragUtils::dragOperationMaskForQBXOperationsVector(const std::vector<EDragSourceOperation>& vOperations)
{
    uint32_t nMask = 0;
    for (const EDragSourceOperation eOperation : vOperations)
    {
        bool bKnown = false;
        for (const SOperationBit& bit : kOperationBits)
        {
            if (bit.m_eOperation == eOperation)
            {
                nMask |= bit.m_nBit;
                bKnown = true;
            }
        }
        if (!bKnown)
            GSystemLog::Write(std::string("Can't convert data type"));
    }
    return nMask;
}

// Goes through the table rather than the bits, which fixes the order of the result: 17 gives copy,
// move. Bits without a row are ignored, so a mask of 64 alone gives the same list as 0.
std::vector<EDragSourceOperation> MCDragUtils::qbxOperationVectorForNSDragOperationMask(uint32_t nMask)
{
    std::vector<EDragSourceOperation> vOperations;
    for (const SOperationBit& bit : kOperationBits)
    {
        if ((nMask & bit.m_nBit) != 0)
            vOperations.push_back(bit.m_eOperation);
    }
    if (vOperations.empty())
        vOperations.push_back(kDragOperationNone);
    return vOperations;
}

// An empty array succeeds with an empty vector; nullopt means failure. Each step runs only while
// sError is empty, so the first reason found is the one reported. pError may be null.
std::optional<std::vector<uint64_t>> MCDragUtils::ReadDataObjectIDs(const std::string& sData,
                                                                    std::string* pError)
{
    std::string sError;
    if (sData.size() > kMaxDataObjectsBytes)
        sError = "too large";
    else
        IsFlatIntegerArray(sData, &sError);
    plist_t pList = nullptr;
    if (sError.empty())
    {
        // The size limit above makes the cast to 32 bits lossless.
        plist_from_bin(sData.data(), static_cast<uint32_t>(sData.size()), &pList);
        if (pList == nullptr || plist_get_node_type(pList) != PLIST_ARRAY)
            sError = "unreadable";
    }
    std::vector<uint64_t> vIDs;
    // sError is tested before the size is asked for, which keeps a null or non-array list out of
    // the loop.
    for (uint32_t i = 0; sError.empty() && i < plist_array_get_size(pList); ++i)
    {
        plist_t pItem = plist_array_get_item(pList, i);
        if (plist_get_node_type(pItem) != PLIST_UINT)
        {
            sError = "an entry is not a whole number";
            break;
        }
        uint64_t nID = 0;
        plist_get_uint_val(pItem, &nID);
        vIDs.push_back(nID);
    }
    // The items belong to the list and go with it; their values have been copied into vIDs by now.
    if (pList != nullptr)
        plist_free(pList);
    if (!sError.empty())
    {
        if (pError != nullptr)
            *pError = sError;
        return std::nullopt;
    }
    return vIDs;
}

// On false, the operations and the source element may already have been written to the
// description. A drag that offers no data objects succeeds and leaves the object IDs as they were.
bool MCDragUtils::setQBXDragInfo(GDragInfo& drag, const SXDraggingInfo& info)
{
    drag.m_vOperations = qbxOperationVectorForNSDragOperationMask(info.m_nSourceOperationMask);
    if (auto* pSource = dynamic_cast<MCView*>(info.m_pSource))
        drag.m_pSourceElement = pSource->pageElement();
    const cppstring sDataObjects = GUtils::StringRepresentationOfEDataType(kDataTypeDataObjects);
    for (const cppstring& sType : info.m_vTypes)
    {
        if (sType != sDataObjects)
            continue;
        const auto it = info.m_Data.find(sType);
        // Stands when the type is listed but has no data; a failed read replaces it.
        std::string sError = "no data";
        const std::optional<std::vector<uint64_t>> vRead =
            it != info.m_Data.end() ? ReadDataObjectIDs(it->second, &sError) : std::nullopt;
        if (!vRead)
        {
            GSystemLog::Write("Error getting property list from pasteboard data: " + sError);
            return false;
        }
        // An ID that names no data object here (another document's, a deleted column's) is dropped.
        std::vector<uint64_t> vIDs;
        // Order and repeats are kept. If 7 names nothing, 5, 7, 9 becomes 5, 9; even an empty
        // result is passed on and is no failure.
        for (const uint64_t nID : *vRead)
        {
            if (IsDataObject(nID))
                vIDs.push_back(nID);
            else
                GUtils::Trace(L"Dropped from a drag: " + std::to_wstring(nID) + L" names no data object",
                              __FILE__, __func__, __LINE__);
        }
        drag.SetObjectIDs(vIDs);
    }
    return true;
}
