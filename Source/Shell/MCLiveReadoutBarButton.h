#pragma once

#include "Base/GRealRect.h"

#include <cstdint>

// The width a live-readout button shows its readings in.
enum EReadoutsViewWidthType : int32_t
{
    kReadoutsViewWidthCollapsed = 1,
    kReadoutsViewWidthShort = 2,
    kReadoutsViewWidthLong = 3,
};

// One button of the live-readout bar: an interface's readings in one of three widths. This first form
// keeps the sizes the bar lays it out by; the readings' drawing comes with the button itself.
class MCLiveReadoutBarButton
{
public:
    virtual ~MCLiveReadoutBarButton() = default;

    // The collapsed width, the same for every button.
    static double minimumTextWidth() { return kMinimumTextWidth; }
    // Large or small text for every button.
    static void setTextIsLarge(bool bLarge) { s_bTextIsLarge = bLarge; }
    static bool textIsLarge() { return s_bTextIsLarge; }

    int32_t sourceID() const { return m_nSourceID; }
    // Also the button's tag.
    void setSourceID(int32_t nID) { m_nSourceID = nID; }
    int32_t tag() const { return m_nSourceID; }

    const GRealRect& frame() const { return m_Frame; }
    void setFrame(const GRealRect& frame) { m_Frame = frame; }

    // The widths of its short and long readouts, from its last sizing.
    virtual double minTotalWidth() const { return m_fMinTotalWidth; }
    virtual double maxTotalWidth() const { return m_fMaxTotalWidth; }
    virtual void queryLiveReadoutStrings() {}
    virtual void calculateReadoutSizes() {}
    virtual void clearReadoutFont() {}
    virtual void recalcSeparatorWidth() {}
    virtual void updateImage() {}
    virtual void setNeedsDisplay() {}
    // Its width for the type.
    virtual void applyWidthType(EReadoutsViewWidthType eType);
    EReadoutsViewWidthType widthType() const { return m_eWidthType; }
    // Moves it to the position along the bar.
    virtual void updateWithNewPosition(double fX);

protected:
    static constexpr double kMinimumTextWidth = 40.0;
    static inline bool s_bTextIsLarge = false;

    int32_t m_nSourceID = 0;
    GRealRect m_Frame;
    double m_fMinTotalWidth = 0.0;
    double m_fMaxTotalWidth = 0.0;
    EReadoutsViewWidthType m_eWidthType = kReadoutsViewWidthCollapsed;
};
