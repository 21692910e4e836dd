// The live-readout bar: its buttons' widths, order and places, and its height in large and small text.
#include "Shell/MCWindowController.h"

#include "Platform/Base/GSystemLog.h"

#include <cmath>

namespace
{
constexpr double kLargeBarHeight = 34.0;
constexpr double kSmallBarHeight = 24.0;
constexpr double kFirstButtonX = 4.0;
constexpr double kBarMargin = 4.0;
} // namespace

void MCWindowController::createLiveReadoutToolbarButtonForSourceID(int32_t nSourceID)
{
    // The no-device text and the buttons exclude each other: the flag goes down with each new
    // button and up again when the last one is deleted.
    m_bNoDeviceTextShown = false;
    std::unique_ptr<MCLiveReadoutBarButton> pButton =
        m_MakeLiveReadoutButton ? m_MakeLiveReadoutButton() : std::make_unique<MCLiveReadoutBarButton>();
    // Until updateLiveReadoutToolbar runs, each new button stands at x = 4 with the least text
    // width, so several added in a row overlap.
    pButton->setFrame(GRealRect(kFirstButtonX, 0.0,
                                kFirstButtonX + MCLiveReadoutBarButton::minimumTextWidth(),
                                m_LiveReadoutsBarFrame.Height()));
    pButton->setSourceID(nSourceID);
    // Its place and width come with the next layout.
    m_vLiveReadoutButtons.push_back(std::move(pButton));
    if (m_OnLiveReadoutsChanged)
        m_OnLiveReadoutsChanged();
}

// Takes out the first button whose tag matches and closes the gap by moving the later ones left,
// without a full layout. With no match nothing moves, yet the redraw count still rises and the
// callback still runs.
void MCWindowController::deleteLiveReadoutToolbarButtonForSourceID(int32_t nSourceID)
{
    double fShift = 0.0;
    bool bRemoved = false;
    for (auto it = m_vLiveReadoutButtons.begin(); it != m_vLiveReadoutButtons.end();)
    {
        if (!bRemoved && (*it)->tag() == nSourceID)
        {
            // Read before erase destroys the button. The width is cut to whole units: a button
            // 80.6 wide moves its followers by 80.
            fShift = std::trunc((*it)->frame().Width());
            it = m_vLiveReadoutButtons.erase(it);
            bRemoved = true;
            // erase has returned the next button, or end() if the last one went, so the loop
            // condition must test it before it is dereferenced below.
            continue;
        }
        if (bRemoved)
            (*it)->updateWithNewPosition((*it)->frame().left - fShift);
        ++it;
    }
    ++m_nLiveReadoutsBarRedraws;
    if (m_vLiveReadoutButtons.empty())
        m_bNoDeviceTextShown = true;
    if (m_OnLiveReadoutsChanged)
        m_OnLiveReadoutsChanged();
}

void MCWindowController::setLiveReadoutsBarSize(bool bLarge)
{
    m_bLargeLiveReadoutsBar = bLarge;
    updateLiveReadoutToolbar(bLarge);
    GSystemLog::Write(std::string("setLiveReadoutsBarSize"));
}

// Lays out the whole bar and returns whether its height changed. The strings and sizes are
// refreshed first, then the width types are shared out, and only then are places given, since each
// step uses the results of the one before.
bool MCWindowController::updateLiveReadoutToolbar(bool bLarge)
{
    const double fHeight = bLarge ? kLargeBarHeight : kSmallBarHeight;
    // From 24 to 34 the change is +10, and back it is -10. The old height is cut to whole units,
    // so a frame 24.6 high already counts as small.
    const double fChange = fHeight - std::trunc(m_LiveReadoutsBarFrame.Height());
    const bool bHeightChanged = fChange != 0.0;
    if (bHeightChanged)
    {
        // The text size is one static setting for all buttons and has to be switched before the
        // loop below measures them.
        MCLiveReadoutBarButton::setTextIsLarge(bLarge);
        setNoDeviceTextSize(bLarge);
        for (const auto& pButton : m_vLiveReadoutButtons)
        {
            pButton->clearReadoutFont();
            pButton->recalcSeparatorWidth();
        }
        // The bar's top stays; the page holder gives up what it gains.
        m_LiveReadoutsBarFrame.bottom = m_LiveReadoutsBarFrame.top + fHeight;
        m_fPageHolderHeight -= fChange;
    }

    std::vector<double> vMinimums;
    std::vector<double> vMaximums;
    std::vector<EReadoutsViewWidthType> vTypes;
    for (const auto& pButton : m_vLiveReadoutButtons)
    {
        if (bHeightChanged)
        {
            GRealRect frame = pButton->frame();
            frame.bottom = frame.top + fHeight;
            pButton->setFrame(frame);
            pButton->updateImage();
            pButton->setNeedsDisplay();
        }
        pButton->queryLiveReadoutStrings();
        pButton->calculateReadoutSizes();
        // A source with no readout to show has no button in the row, nor a share of its width.
        if (!pButton->hasReadouts())
            continue;
        // These lists have entries only for buttons with readouts, so an index here is not an
        // index into m_vLiveReadoutButtons.
        vMaximums.push_back(pButton->maxTotalWidth());
        vMinimums.push_back(pButton->minTotalWidth());
        vTypes.push_back(kReadoutsViewWidthCollapsed);
    }
    calculateReadoutsTypes(&vTypes, vMinimums, vMaximums,
                           std::trunc(m_LiveReadoutsBarFrame.Width() - kBarMargin));

    // Steps through vTypes by the same test and in the same order as when it was filled: if only
    // the first and third buttons have readouts, the third takes vTypes[1]. The buttons may be
    // reordered only after this loop.
    size_t nShown = 0;
    for (const auto& pButton : m_vLiveReadoutButtons)
    {
        // The long form of no readouts is the empty one, whatever was shown before.
        pButton->applyWidthType(pButton->hasReadouts() ? vTypes[nShown++] : kReadoutsViewWidthLong);
        pButton->updateImage();
    }
    // The collapsed ones first, each group in its order.
    std::stable_partition(m_vLiveReadoutButtons.begin(), m_vLiveReadoutButtons.end(),
                          [](const auto& pButton)
                          { return pButton->widthType() == kReadoutsViewWidthCollapsed; });
    // A button without readouts gets a place but adds nothing to fX, so the next one starts at the
    // same x.
    double fX = 0.0;
    for (const auto& pButton : m_vLiveReadoutButtons)
    {
        pButton->updateWithNewPosition(fX);
        if (pButton->hasReadouts())
            fX += pButton->frame().Width();
    }
    if (bHeightChanged)
        ++m_nLiveReadoutsBarRedraws;
    if (m_OnLiveReadoutsChanged)
        m_OnLiveReadoutsChanged();
    return bHeightChanged;
}

// Sums the row's width for one trial of types. The vectors run in parallel, so both width lists
// need at least as many entries as vTypes.
double MCWindowController::calculateTotalLiveReadoutsWidthFromMinimums(
    const std::vector<double>& vMinimums, const std::vector<double>& vMaximums,
    const std::vector<EReadoutsViewWidthType>& vTypes)
{
    double fTotal = 0.0;
    for (size_t i = 0; i < vTypes.size(); ++i)
    {
        if (vTypes[i] == kReadoutsViewWidthShort)
            fTotal += vMinimums[i];
        else if (vTypes[i] == kReadoutsViewWidthLong)
            fTotal += vMaximums[i];
        else
            fTotal += MCLiveReadoutBarButton::minimumTextWidth();
    }
    return fTotal;
}

// Chooses the types in up to three passes. Take collapsed 40, short 100, long 160, three buttons
// and a target of 260. Pass one gives long, collapsed, collapsed (240). As some were collapsed,
// pass two starts over with short and gives short, short, collapsed (240). Pass three tries to
// widen the third, but 300 is too much, so that result stands.
void MCWindowController::calculateReadoutsTypes(std::vector<EReadoutsViewWidthType>* pTypes,
                                                const std::vector<double>& vMinimums,
                                                const std::vector<double>& vMaximums, double fTargetSize)
{
    std::vector<EReadoutsViewWidthType>& vTypes = *pTypes;
    const auto Fits = [&]
    { return calculateTotalLiveReadoutsWidthFromMinimums(vMinimums, vMaximums, vTypes) <= fTargetSize; };
    // Buttons not yet reached count as collapsed in Fits(), so an early wide choice cannot use up
    // the least width of the later ones.
    for (EReadoutsViewWidthType& eType : vTypes)
        eType = kReadoutsViewWidthCollapsed;

    // Later buttons never get a wider type than earlier ones.
    int nLevel = kReadoutsViewWidthLong;
    bool bFitAtOne = false;
    for (EReadoutsViewWidthType& eType : vTypes)
    {
        bool bFits = false;
        while (true)
        {
            eType = static_cast<EReadoutsViewWidthType>(nLevel);
            bFits = Fits();
            if (bFits || nLevel == kReadoutsViewWidthCollapsed)
                break;
            --nLevel;
        }
        // Not even the collapsed row fits. Only the first button can end here, because collapsing
        // a later one leaves a total that already fitted; all stay collapsed.
        if (!bFits)
            break;
        if (nLevel == kReadoutsViewWidthCollapsed)
            bFitAtOne = true;
    }
    if (!bFitAtOne)
        return;

    for (EReadoutsViewWidthType& eType : vTypes)
        eType = kReadoutsViewWidthCollapsed;
    nLevel = kReadoutsViewWidthShort;
    bool bAnyAtOne = false;
    for (EReadoutsViewWidthType& eType : vTypes)
    {
        eType = static_cast<EReadoutsViewWidthType>(nLevel);
        if (!Fits() && nLevel == kReadoutsViewWidthShort)
        {
            nLevel = kReadoutsViewWidthCollapsed;
            eType = kReadoutsViewWidthCollapsed;
        }
        if (eType == kReadoutsViewWidthCollapsed)
            bAnyAtOne = true;
        if (!Fits())
            break;
    }
    if (!bAnyAtOne)
        return;

    // Pass two stops giving short forms at the first button that is too wide, though a later one
    // may still fit. With the widths above but a second button 200 wide in short form and a third
    // 90, the third becomes short here: 100 + 40 + 90 = 230.
    for (EReadoutsViewWidthType& eType : vTypes)
    {
        if (eType != kReadoutsViewWidthCollapsed)
            continue;
        for (const EReadoutsViewWidthType eTry :
             {kReadoutsViewWidthCollapsed, kReadoutsViewWidthShort, kReadoutsViewWidthLong})
        {
            const EReadoutsViewWidthType eKept = eType;
            eType = eTry;
            if (!Fits())
            {
                eType = eKept;
                break;
            }
        }
    }
}
