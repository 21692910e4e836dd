#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"

#include <cstdint>
#include <optional>
#include <vector>

typedef struct _PangoFontDescription PangoFontDescription;

// The form a live-readout button shows its readings in.
enum EReadoutsViewWidthType : int32_t
{
    kReadoutsViewWidthEmpty = 0,
    kReadoutsViewWidthCollapsed = 1,
    kReadoutsViewWidthShort = 2,
    kReadoutsViewWidthLong = 3,
};

// One button of the live-readout bar: an icon for the kind of device and the source's live readouts in a
// long form, a short form, or collapsed to an ellipsis. The bar asks it for its widths, decides its form
// and places it; the button keeps and measures the texts, picks its icon and tells the bar when its width
// changed. Clicking it shows or hides the source's sensor-setup window. The source is the button's tag.
// The platform button shows the title, the icon and the frame. Main thread only.
class MCLiveReadoutBarButton
{
public:
    // Bar heights in points, for normal and large text.
    static constexpr double kLiveReadoutHeightSmall = 24.0;
    static constexpr double kLiveReadoutHeightLarge = 34.0;
    // Between two readouts.
    static constexpr wchar_t kReadoutSeparatorString[] = L"\u2022";

    MCLiveReadoutBarButton();
    virtual ~MCLiveReadoutBarButton();
    MCLiveReadoutBarButton(const MCLiveReadoutBarButton&) = delete;
    MCLiveReadoutBarButton& operator=(const MCLiveReadoutBarButton&) = delete;

    // -- Shared by every button.
    // Also the main window controller's no-device text size, and the icon size: 30 x 30 for large text,
    // else 20 x 20 ((0, 0) until first set).
    static void setTextIsLarge(bool bLarge);
    static bool textIsLarge() { return s_bTextIsLarge; }
    static SRealPoint imageSize() { return s_ImageSize; }
    // The user's fixed-pitch font, 14 points for large text, else 11; made on first use.
    static const PangoFontDescription* readoutFont();
    static void clearReadoutFont();
    // Width("X•X") - width("XX") in the readout font; kept until dropped.
    static uint32_t readoutSeparatorWidth();
    static void recalcSeparatorWidth();
    // The ellipsis's width in the readout font, measured once per run.
    static uint32_t minimumTextWidth();
    // --

    int32_t sourceID() const { return m_nSourceID; }
    // The tag; the icon follows the source's kind.
    void setSourceID(int32_t nID);
    int32_t tag() const { return m_nSourceID; }

    // Shows the source's sensor-setup window, or hides it when it shows.
    void toggleInterfaceWindow();
    // The source's long and short readouts; nothing changes when the tag names no data source.
    virtual void queryLiveReadoutStrings();
    // Whether the source gave readouts to show; a button without any takes no place in the bar.
    virtual bool hasReadouts() const { return !m_vLongReadouts.empty() || !m_vShortReadouts.empty(); }
    virtual void calculateReadoutSizes();
    EReadoutsViewWidthType widthType() const { return m_eWidthType; }
    uint32_t maxTextWidth() const { return m_nMaxTextWidth; }
    uint32_t minTextWidth() const { return m_nMinTextWidth; }
    // Icon width + text width + 16, truncated.
    virtual double maxTotalWidth() const;
    virtual double minTotalWidth() const;
    // 2 short, 3 long, anything else collapsed.
    virtual void applyWidthType(EReadoutsViewWidthType eType);
    void useLongLiveReadouts();
    void useShortLiveReadouts();
    void collapse();
    void setLiveReadoutsVector(const std::vector<cppstring>& vReadouts);
    void setLiveReadoutString(const cppstring& sText);
    // Takes its place along the bar; its width follows the form in force when that changed.
    virtual void updateWithNewPosition(double fX);
    // The icon of the source's kind, chosen again only when there is none or the size changed.
    virtual void updateImage();
    void setImageName(const cppstring& sName);
    // Redrawn with the bar (the bar's owner counts the redraws).
    virtual void setNeedsDisplay() { ++m_nRedisplays; }

    const cppstring& title() const { return m_sCurrentLiveReadoutString; }
    const std::vector<cppstring>& liveReadouts() const { return m_vLiveReadouts; }
    const cppstring& imageName() const { return m_sImageName; }
    // The icon's height as it shows, 0 for none.
    double imageHeight() const { return m_fImageHeight; }
    bool liveReadoutChanged() const { return m_bLiveReadoutChanged; }
    bool resizeNeeded() const { return m_bResizeNeeded; }
    uint32_t currentTextWidth() const { return m_nCurrentTextWidth; }
    int redisplays() const { return m_nRedisplays; }

    const GRealRect& frame() const { return m_Frame; }
    void setFrame(const GRealRect& frame) { m_Frame = frame; }

protected:
    static inline bool s_bTextIsLarge = false;
    static inline SRealPoint s_ImageSize{0.0, 0.0};
    // Measured on first use; a test may give it.
    static inline std::optional<uint32_t> s_nMinimumTextWidth;

    int32_t m_nSourceID = 0;
    GRealRect m_Frame;
    EReadoutsViewWidthType m_eWidthType = kReadoutsViewWidthEmpty;

private:
    uint32_t TextWidthForForm() const;

    cppstring m_sCurrentLiveReadoutString;
    std::vector<cppstring> m_vLiveReadouts;
    std::vector<cppstring> m_vLongReadouts;
    std::vector<cppstring> m_vShortReadouts;
    uint32_t m_nMaxTextWidth = 0;
    uint32_t m_nMinTextWidth = 0;
    uint32_t m_nCurrentTextWidth = 0;
    bool m_bLiveReadoutChanged = false;
    bool m_bResizeNeeded = false;
    cppstring m_sImageName;
    double m_fImageHeight = 0.0;
    int m_nRedisplays = 0;
};
