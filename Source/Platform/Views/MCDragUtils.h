#pragma once

#include "Pages/EDragSourceOperation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GDragInfo;
struct SXDraggingInfo;

// Conversions between the drawing layer's drag terms and the platform's: operation lists and operation
// bits, and the drag description of a platform drag.
class MCDragUtils
{
public:
    MCDragUtils() = delete;

    // Platform bits of copy 1, link 2, generic 4, private 8, move 16, delete 32.
    static uint32_t
    dragOperationMaskForQBXOperationsVector(const std::vector<EDragSourceOperation>& vOperations);
    // Copy, move, link, generic, private, delete, as far as their bits are set; [none] for none.
    static std::vector<EDragSourceOperation> qbxOperationVectorForNSDragOperationMask(uint32_t nMask);
    // Fills the description from the drag; false when its data objects cannot be read.
    static bool setQBXDragInfo(GDragInfo& drag, const SXDraggingInfo& info);
    // The object IDs of a data-objects drag: a binary property list of one array of whole numbers, at most
    // kMaxDataObjectsBytes long; nothing for anything else, with the reason.
    static std::optional<std::vector<uint64_t>> ReadDataObjectIDs(const std::string& sData,
                                                                  std::string* pError);
    static constexpr size_t kMaxDataObjectsBytes = 1 << 20;
};
