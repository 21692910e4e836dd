/*
 * Loads one image for each button state and draws the current state's image into the button's
 * bounds.
 */
#include "Video/GXButtonControl.h"

#include "Base/QBXResourceStrings.h"
#include "Pages/GXBitmap.h"

GXButtonControl::GXButtonControl(const cppstring& sImageName, int32_t nControlID) : GXControl(nControlID)
{
    LoadBitmaps(sImageName);
}

// Defined here, where GXBitmap is a complete type, which unique_ptr needs in order to delete the
// images.
GXButtonControl::~GXButtonControl() = default;

void GXButtonControl::LoadBitmaps(const cppstring& sImageName)
{
    const cppstring sExtension = QBXResourceStrings::StringValueForKey(L"IDSX_BUTTON_BITMAP_EXT");
    m_vBitmaps.clear();
    // The order of these suffixes must follow the state numbers, as XDraw uses m_nState as index:
    // enabled 0, down 1, disabled 2.
    for (const wchar_t* pSuffixKey : {L"IDSX_BUTTON_BITMAP_ENABLE_SUFFIX", L"IDSX_BUTTON_BITMAP_DOWN_SUFFIX",
                                      L"IDSX_BUTTON_BITMAP_DISABLE_SUFFIX"})
    {
        const cppstring sSuffix = QBXResourceStrings::StringValueForKey(pSuffixKey) + sExtension;
        m_vBitmaps.emplace_back(GXBitmap::GetNamedGXBitmap(sImageName, &sSuffix));
    }
}

void GXButtonControl::XDraw(GXDrawingContext* pContext)
{
    if (pContext == nullptr || m_nState < 0 || static_cast<size_t>(m_nState) >= m_vBitmaps.size())
        return;
    GXBitmap* pBitmap = m_vBitmaps[static_cast<size_t>(m_nState)].get();
    if (pBitmap != nullptr && pBitmap->m_pImage.Get() != nullptr)
        pBitmap->OSDrawBitmap(pContext, m_Bounds, 0);
}
