/*
 * Ties a recorder to a Cairo context through the context's user data, so drawing code can find it
 * from the context alone. Neither owns the other; whichever goes first clears the link.
 */
#include "Platform/Graphics/GXDrawingRecorder.h"

#include <cairo.h>

namespace
{
// The address is the key of the recorder in a Cairo context's user data.
const cairo_user_data_key_t kRecorderKey{};
} // namespace

GXDrawingRecorder::~GXDrawingRecorder()
{
    Attach(nullptr);
}

void GXDrawingRecorder::Attach(GXPlatformContext* pContext)
{
    // Detaching must come before the new pointer is stored, because ContextGone sets m_pContext to
    // null.
    if (m_pContext != nullptr)
        cairo_set_user_data(m_pContext, &kRecorderKey, nullptr, nullptr); // calls ContextGone
    m_pContext = pContext;
    if (m_pContext != nullptr)
        cairo_set_user_data(m_pContext, &kRecorderKey, this, &GXDrawingRecorder::ContextGone);
}

void GXDrawingRecorder::ContextGone(void* pRecorder)
{
    static_cast<GXDrawingRecorder*>(pRecorder)->m_pContext = nullptr;
}

GXDrawingRecorder* GXDrawingRecorder::FromContext(GXPlatformContext* pContext)
{
    if (pContext == nullptr)
        return nullptr;
    return static_cast<GXDrawingRecorder*>(cairo_get_user_data(pContext, &kRecorderKey));
}
