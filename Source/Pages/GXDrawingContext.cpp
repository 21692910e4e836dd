/*
 * Keeps the mapping between logical and device rectangles, and a stack of saved drawing states.
 * Save copies the fields into a record and then has the platform context save its own state;
 * Restore takes the newest record and undoes both halves. Calls must therefore pair up and nest.
 */
#include "Pages/GXDrawingContext.h"

#include "Base/GUtils.h"

GXDrawingContext::GXDrawingContext(bool /*bFlag*/)
{
}

GXDrawingContext::~GXDrawingContext() = default;

void GXDrawingContext::SetTransformation(const GRealRect& logical, const GRealRect& device)
{
    const bool bValid =
        logical.Width() > 0.0 && logical.Height() > 0.0 && device.Width() > 0.0 && device.Height() > 0.0;
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"Transformation of an empty rectangle");
    // A rejected pair leaves the former rectangles and scales in force, so the divisions below
    // never see a zero size.
    if (!bValid)
        return;
    m_LogicalRect = logical;
    m_DeviceRect = device;
    m_fXScale = device.Width() / logical.Width();
    m_fYScale = device.Height() / logical.Height();
}

void GXDrawingContext::Save()
{
    SSaveContext saved;
    saved.m_LogicalRect = m_LogicalRect;
    saved.m_DeviceRect = m_DeviceRect;
    saved.m_fXScale = m_fXScale;
    saved.m_fYScale = m_fYScale;
    saved.m_GraphicsContext = m_GraphicsContext;
    saved.m_bPrinting = m_nPrinting != 0;
    saved.m_nViewFlags = m_nViewFlags;
    saved.m_OriginOffset = m_OriginOffset;
    saved.m_nReservedValue = m_nReservedValue;
    saved.m_UpdateRect = m_UpdateRect;
    m_SaveStack.push_back(saved);
    OSSaveGraphicsState(m_GraphicsContext.Get());
}

void GXDrawingContext::Restore()
{
    GUtils::AssertPreamble(!m_SaveStack.empty(), __FILE__, __func__, __LINE__, L"Restore without Save");
    if (m_SaveStack.empty())
        return;
    // Copied rather than referenced, since pop_back destroys the stack's element.
    const SSaveContext saved = m_SaveStack.back();
    m_SaveStack.pop_back();
    // Goes to the context that was current at Save, even if SetGraphicsContext has replaced it
    // since.
    OSRestoreGraphicsState(saved.m_GraphicsContext.Get());
    m_LogicalRect = saved.m_LogicalRect;
    m_DeviceRect = saved.m_DeviceRect;
    m_fXScale = saved.m_fXScale;
    m_fYScale = saved.m_fYScale;
    m_GraphicsContext = saved.m_GraphicsContext;
    m_nPrinting = saved.m_bPrinting ? 1 : 0;
    m_nViewFlags = saved.m_nViewFlags;
    m_OriginOffset = saved.m_OriginOffset;
    m_nReservedValue = saved.m_nReservedValue;
    m_UpdateRect = saved.m_UpdateRect;
}
