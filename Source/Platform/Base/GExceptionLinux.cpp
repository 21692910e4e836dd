/*
 * Answers a failed allocation with a trace line, ignoring the exception object.
 */
#include "Base/GException.h"

#include "Base/GUtils.h"

void GException::OSHandleBadAllocObject(const std::bad_alloc&)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, __func__, __LINE__);
}
