#include "Shell/MCLiveReadoutBarButton.h"

void MCLiveReadoutBarButton::applyWidthType(EReadoutsViewWidthType eType)
{
    m_eWidthType = eType;
    const double fWidth = eType == kReadoutsViewWidthShort  ? minTotalWidth()
                          : eType == kReadoutsViewWidthLong ? maxTotalWidth()
                                                            : minimumTextWidth();
    m_Frame.right = m_Frame.left + fWidth;
}

void MCLiveReadoutBarButton::updateWithNewPosition(double fX)
{
    const double fWidth = m_Frame.Width();
    m_Frame.left = fX;
    m_Frame.right = fX + fWidth;
}
