/*
 * Measures a source's readouts, shows them in one of several forms and holds back frame changes
 * until the bar places the button. A round runs from queryLiveReadoutStrings, which stores the
 * texts, through calculateReadoutSizes and applyWidthType to updateWithNewPosition, which turns
 * the pending flags into a new frame and redraws. Text size, icon size, font and the separator and
 * ellipsis widths are shared by the buttons. The font and separator width are cached, so a new
 * text size reaches them after clearReadoutFont and then recalcSeparatorWidth.
 */
#include "Shell/MCLiveReadoutBarButton.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/EStdObjectType.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Shell/MCCoreLink.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

#include <pango/pango.h>

#include <cmath>

namespace
{
uint32_t Width32(const cppstring& sText, const PangoFontDescription* pFont)
{
    return static_cast<uint32_t>(MCDrawingUtils::widthOfCPPString(sText, pFont));
}

uint32_t WidthOfTexts32(const std::vector<cppstring>& vTexts, const PangoFontDescription* pFont,
                        uint32_t nSeparatorWidth)
{
    return static_cast<uint32_t>(
        MCDrawingUtils::widthOfStringVector(vTexts, pFont, static_cast<int32_t>(nSeparatorWidth)));
}

// Owned here and null until first use; pointers handed out by readoutFont become invalid once
// clearReadoutFont frees it.
PangoFontDescription* gReadoutFont = nullptr;
// Empty means not measured yet, which differs from a measured width of 0.
std::optional<uint32_t> gSeparatorWidth;

MCCoreLink& Core()
{
    return TallyscopeAppController::appController().core();
}

cppstring Ellipsis()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_ELLIPSIS");
}

// The icon of a source kind; a suffix for the text size is added where the name ends in "_".
const wchar_t* IconStem(EStdObjectType eType)
{
    switch (eType)
    {
    case kStdObjectTypeSourceRUDBenchlink:
        return L"Benchlink_";
    case kStdObjectTypeSourceRUDHopper:
    case kStdObjectTypeSourceRUDUSBDirectTemp:
    case kStdObjectTypeSourceRUDMonocle:
        return L"Zip_";
    case kStdObjectTypeSourceRUDElutor:
        return L"Elutor_";
    case kStdObjectTypeSourceRUDOhausScoutPro:
        return L"OHAUS_";
    case kStdObjectTypeSourceRUDSpectrometer:
        return L"Spectrometer_s";
    case kStdObjectTypeSourceRUDStuntman:
        return L"cartwheel_small";
    case kStdObjectTypeSourceRUDBLE:
        return L"ZipWireless_";
    case kStdObjectTypeSourceRUDTrekpad:
    case kStdObjectTypeSourceRUDTrekpadMini:
    case kStdObjectTypeSourceRUDTrekpadTwo:
        return L"Trekpad_";
    case kStdObjectTypeSourceRUDTrekpadStream:
        return L"TrekpadStream_";
    case kStdObjectTypeSourceRUDWattsUp:
        return L"wattsup_small";
    default:
        // The GPS kinds would end here too, but updateImage deals with them before it asks for a
        // stem.
        return nullptr;
    }
}
} // namespace

MCLiveReadoutBarButton::MCLiveReadoutBarButton() = default;

MCLiveReadoutBarButton::~MCLiveReadoutBarButton() = default;

void MCLiveReadoutBarButton::setTextIsLarge(bool bLarge)
{
    s_bTextIsLarge = bLarge;
    // The main window may not exist yet; the shared sizes are set either way.
    if (const auto& pController = TallyscopeAppController::appController().mainWindowController())
        pController->setNoDeviceTextSize(bLarge);
    s_ImageSize = bLarge ? SRealPoint{30.0, 30.0} : SRealPoint{20.0, 20.0};
}

const PangoFontDescription* MCLiveReadoutBarButton::readoutFont()
{
    if (gReadoutFont == nullptr)
    {
        gReadoutFont = pango_font_description_from_string("Monospace");
        // Pango counts font sizes in units of 1/PANGO_SCALE point, so 14 points are passed as 14 *
        // 1024 = 14336. The text size is read just here, when the font is made.
        pango_font_description_set_size(gReadoutFont, (s_bTextIsLarge ? 14 : 11) * PANGO_SCALE);
    }
    return gReadoutFont;
}

void MCLiveReadoutBarButton::clearReadoutFont()
{
    if (gReadoutFont != nullptr)
        pango_font_description_free(gReadoutFont);
    // Null makes the next readoutFont build a font at the text size then in force, and keeps a
    // second clear from freeing it twice.
    gReadoutFont = nullptr;
}

uint32_t MCLiveReadoutBarButton::readoutSeparatorWidth()
{
    if (!gSeparatorWidth)
    {
        // The separator is measured between two letters, as it stands in a title. Widths of 30
        // joined and 20 plain give 10.
        const uint32_t nJoined = Width32(cppstring(L"X") + kReadoutSeparatorString + L"X", readoutFont());
        const uint32_t nPlain = Width32(L"XX", readoutFont());
        // The widths are unsigned, so a plain difference below 0 would wrap to a huge number.
        gSeparatorWidth = nJoined > nPlain ? nJoined - nPlain : 0;
    }
    return *gSeparatorWidth;
}

void MCLiveReadoutBarButton::recalcSeparatorWidth()
{
    // Drop the font first when it changes too, or the next measurement uses the old one.
    gSeparatorWidth.reset();
}

uint32_t MCLiveReadoutBarButton::minimumTextWidth()
{
    // Never measured again, also when the text size changes.
    if (!s_nMinimumTextWidth)
        s_nMinimumTextWidth = Width32(Ellipsis(), readoutFont());
    return *s_nMinimumTextWidth;
}

void MCLiveReadoutBarButton::setSourceID(int32_t nID)
{
    // Set before updateImage, which looks up the source by this ID.
    m_nSourceID = nID;
    updateImage();
}

void MCLiveReadoutBarButton::toggleInterfaceWindow()
{
    if (!Core().ToggleSensorSetupWindow(static_cast<uint64_t>(m_nSourceID)))
        GUtils::Trace(L"Orphaned readouts window found", __FILE__, __func__, __LINE__);
}

void MCLiveReadoutBarButton::queryLiveReadoutStrings()
{
    // Filled as locals and moved in on success, so a failed query cannot leave half-changed texts.
    // The title shown stays until a form is applied.
    std::vector<cppstring> vLong;
    std::vector<cppstring> vShort;
    if (!Core().LiveReadoutStrings(static_cast<uint64_t>(m_nSourceID), &vLong, &vShort))
        return;
    m_vLongReadouts = std::move(vLong);
    m_vShortReadouts = std::move(vShort);
}

void MCLiveReadoutBarButton::calculateReadoutSizes()
{
    const uint32_t nSeparator = readoutSeparatorWidth();
    m_nMaxTextWidth = WidthOfTexts32(m_vLongReadouts, readoutFont(), nSeparator);
    m_nMinTextWidth = WidthOfTexts32(m_vShortReadouts, readoutFont(), nSeparator);
    // Without any measurable text both widths fall back to the ellipsis, so the button keeps room
    // for it. When just one form is empty, its width stays 0.
    if (m_nMaxTextWidth == 0 && m_nMinTextWidth == 0)
        m_nMaxTextWidth = m_nMinTextWidth = minimumTextWidth();
}

double MCLiveReadoutBarButton::maxTotalWidth() const
{
    // An icon of 20 and text of 75 give 20 + 75 + 16 = 111. updateWithNewPosition uses the same
    // sum for the frame, so the two must change together.
    return std::trunc(s_ImageSize.x + m_nMaxTextWidth + 16.0);
}

double MCLiveReadoutBarButton::minTotalWidth() const
{
    return std::trunc(s_ImageSize.x + m_nMinTextWidth + 16.0);
}

void MCLiveReadoutBarButton::applyWidthType(EReadoutsViewWidthType eType)
{
    switch (eType)
    {
    case kReadoutsViewWidthShort:
        useShortLiveReadouts();
        // Assigned after the form is applied: setLiveReadoutString finds a needed resize by
        // comparing the new width with the old value still held here.
        m_nCurrentTextWidth = m_nMinTextWidth;
        break;
    case kReadoutsViewWidthLong:
        useLongLiveReadouts();
        m_nCurrentTextWidth = m_nMaxTextWidth;
        break;
    // Takes both the empty and the collapsed value. The width becomes the ellipsis's even when
    // collapse returns early.
    default:
        collapse();
        m_nCurrentTextWidth = minimumTextWidth();
        break;
    }
}

void MCLiveReadoutBarButton::useLongLiveReadouts()
{
    // The form is set before the text, because setLiveReadoutString picks the width by it. Without
    // long readouts the title becomes a single space.
    m_eWidthType = m_vLongReadouts.empty() ? kReadoutsViewWidthEmpty : kReadoutsViewWidthLong;
    setLiveReadoutsVector(m_vLongReadouts);
}

void MCLiveReadoutBarButton::useShortLiveReadouts()
{
    if (m_vShortReadouts.empty())
    {
        // The title shown stays.
        m_eWidthType = kReadoutsViewWidthEmpty;
        return;
    }
    m_eWidthType = kReadoutsViewWidthShort;
    setLiveReadoutsVector(m_vShortReadouts);
}

void MCLiveReadoutBarButton::collapse()
{
    // Before a first title there is nothing to collapse, and the form stays as it was. A title of
    // one space counts as text.
    if (m_sCurrentLiveReadoutString.empty())
        return;
    m_eWidthType = kReadoutsViewWidthCollapsed;
    setLiveReadoutsVector({Ellipsis()});
}

void MCLiveReadoutBarButton::setLiveReadoutsVector(const std::vector<cppstring>& vReadouts)
{
    if (vReadouts == m_vLiveReadouts)
    {
        // A new button has no readouts and an empty title, so a first empty list matches what is
        // held; this still gives it the one-space title.
        if (vReadouts.empty())
            setLiveReadoutString(L" ");
        return;
    }
    m_vLiveReadouts = vReadouts;
    cppstring sTitle;
    // Readouts "1.2" and "3.4" become "1.2•3.4", with no separator before the first.
    for (size_t i = 0; i < vReadouts.size(); ++i)
        sTitle += (i == 0 ? L"" : kReadoutSeparatorString) + vReadouts[i];
    setLiveReadoutString(vReadouts.empty() ? cppstring(L" ") : sTitle);
}

uint32_t MCLiveReadoutBarButton::TextWidthForForm() const
{
    if (m_eWidthType == kReadoutsViewWidthShort)
        return m_nMinTextWidth;
    if (m_eWidthType == kReadoutsViewWidthLong)
        return m_nMaxTextWidth;
    // The empty and collapsed forms share the ellipsis's width.
    return minimumTextWidth();
}

void MCLiveReadoutBarButton::setLiveReadoutString(const cppstring& sText)
{
    if (sText == m_sCurrentLiveReadoutString)
        return;
    m_sCurrentLiveReadoutString = sText;
    m_bLiveReadoutChanged = true;
    const uint32_t nWidth = TextWidthForForm();
    // Just a flag is raised here; the frame keeps its size until the bar next places the button.
    if (nWidth != m_nCurrentTextWidth)
    {
        m_nCurrentTextWidth = nWidth;
        m_bResizeNeeded = true;
    }
}

void MCLiveReadoutBarButton::updateWithNewPosition(double fX)
{
    if (m_bLiveReadoutChanged)
    {
        setNeedsDisplay();
        m_bLiveReadoutChanged = false;
    }
    GRealRect rect = m_Frame;
    if (m_bResizeNeeded)
    {
        // The left edge stays and the right one moves: left 100, icon 20 and text 75 give a right
        // edge of 211.
        rect.right = rect.left + std::trunc(s_ImageSize.x + m_nCurrentTextWidth + 16.0);
        m_bResizeNeeded = false;
        setNeedsDisplay();
    }
    if (fX != rect.left)
    {
        // Read before the left edge moves, or the shift would be counted into the width. A frame
        // from 100 to 211 moved to 150 ends at 261.
        const double fWidth = rect.Width();
        rect.left = fX;
        rect.right = fX + fWidth;
        setNeedsDisplay();
    }
    m_Frame = rect;
}

void MCLiveReadoutBarButton::updateImage()
{
    const EStdObjectType eType = Core().ObjectType(static_cast<uint64_t>(m_nSourceID));
    cppstring sName;
    if (eType == kStdObjectTypeSourceRUDGPSGarmin || eType == kStdObjectTypeSourceRUDQGPS)
    {
        // A negative accuracy gives the plain icon and 1 to 5 give the names ending in sig0 to
        // sig4, so 3 gives "gps_small_sig2". 0 or a value above 5 leaves the name empty, hence no
        // icon.
        const int32_t nAccuracy = Core().GPSSignalAccuracy(static_cast<uint64_t>(m_nSourceID));
        if (nAccuracy < 0)
            sName = L"gps_small";
        else if (nAccuracy >= 1 && nAccuracy <= 5)
            sName = L"gps_small_sig" + std::to_wstring(nAccuracy - 1);
    }
    else if (const wchar_t* pStem = IconStem(eType))
    {
        sName = pStem;
        // The suffix matches the icon size, so "Trekpad_" becomes "Trekpad_30" for large text.
        // Other stems serve both sizes as they are.
        if (sName.back() == L'_')
            sName += s_bTextIsLarge ? L"30" : L"20";
    }
    else
        GSystemLog::Write(std::string("Setting ID for live readouts button to unknown source type"));

    // A changed GPS accuracy shows only at the next size change.
    if (sName.empty() || m_fImageHeight != s_ImageSize.y)
    {
        setImageName(sName);
        // The icon's width is part of the frame, so the frame is worked out again at the next
        // placement.
        m_bResizeNeeded = true;
    }
}

void MCLiveReadoutBarButton::setImageName(const cppstring& sName)
{
    m_sImageName = sName;
    // The image is made the icon size when it is another.
    m_fImageHeight = MCWindowController::imageExists(sName) ? s_ImageSize.y : 0.0;
    // An empty name means no icon and is not logged. setTextIsLarge has to run before icons are
    // chosen, since until then the icon height is 0, which reads here as a missing image.
    if (!sName.empty() && m_fImageHeight == 0.0)
        GSystemLog::Write(std::string("Invalid Image"));
}
