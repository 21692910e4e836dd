// The document window's toolbar: built from the menu file's toolbar list, each item performing its
// command as the menu item of that command would; the conditional items come and go with the document's
// settings and the connected sensors; Collect, the page selector and the data-mark button show views.
#include "Shell/MCWindowController.h"

#include "App/GDynamicMenus.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXKeptStrings.h"
#include "Objects/EStdObjectType.h"
#include "Platform/UI/MCarbonUtils.h"
#include "Shell/MCCoreLink.h"
#include "Shell/TallyscopeAppController.h"

#include <array>
#include <filesystem>

namespace
{
const cppstring kMainWindowToolbar = L"MainWindowToolbar";
// The identifiers are the commands' codes.
const cppstring& kCollect = GDynamicMenus::ksExperimentCollectStop;
const cppstring& kKeep = GDynamicMenus::ksExperimentKeep;
const cppstring& kDataMark = GDynamicMenus::ksExperimentAddDataMarker;
const cppstring& kPage = GDynamicMenus::ksToolbarPage;
const cppstring& kFileNew = GDynamicMenus::ksFileNew;
const cppstring& kDataCollection = GDynamicMenus::ksExperimentDataCollection;
const cppstring& kZero = GDynamicMenus::ksExperimentZero;
const cppstring& kHeat = GDynamicMenus::ksToolbarHeat;
const cppstring& kSpectrometer = GDynamicMenus::ksToolbarSpectrometer;
const cppstring& kGraphMatch = GDynamicMenus::ksToolbarGraphMatch;

const cppstring kSmallStartImageName = L"Start_24";
const cppstring kLargeStartImageName = L"Start_32";
const cppstring kSmallStopImageName = L"Stop_24";
const cppstring kLargeStopImageName = L"Stop_32";

TallyscopeAppController& App()
{
    return TallyscopeAppController::appController();
}

MCCoreLink& Core()
{
    return App().core();
}

// __FILE__ is the same for every caller, so only the function and the line are handed in from the
// place of the call.
void Assert(bool bCondition, const char* pFunction, int nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

// The items shown by a view of their own. setupCustomViewToolbarItemRecord tells them apart and
// reaches the data mark by elimination, so an identifier added here needs a branch there.
bool IsCustomViewIdentifier(const cppstring& sIdentifier)
{
    return sIdentifier == kCollect || sIdentifier == kPage || sIdentifier == kDataMark;
}

// What the Collect step sets: the toolbar is redrawn only when some of it changed.
struct SCollectShown
{
    SRealPoint m_MinSize;
    SRealPoint m_MaxSize;
    SRealPoint m_FrameSize;
    SRealPoint m_ButtonFrameSize;
    cppstring m_sImage;
    cppstring m_sLabel;
    cppstring m_sToolTip;
    cppstring m_sMenuFormTitle;
    int64_t m_nTag = 0;
    uint64_t m_nSizeMode = 0;
    std::array<int32_t, 3> m_nPriorities{};
    bool m_bHasView = false;
    bool m_bViewEnabled = false;
    bool m_bMarkEnabled = false;

    // Compares every field, but a field added to the struct counts as a change only once
    // CollectShown fills it.
    bool operator==(const SCollectShown&) const = default;
};

// The records the Collect step reads, found once for the whole step.
struct SCollectRecords
{
    // Not owned: these point into m_vToolbarItems and must not be kept once that list is rebuilt.
    MCToolbarItemRecord* m_pCollect = nullptr;
    MCToolbarItemRecord* m_pKeep = nullptr;
    MCToolbarItemRecord* m_pMark = nullptr;
};

// A record without a toolbar item is returned as null, so callers can follow a non-null pointer to
// its toolbarItem without a second check.
SCollectRecords CollectRecords(MCWindowController& controller)
{
    const auto withItem = [&](const cppstring& sIdentifier) -> MCToolbarItemRecord*
    {
        MCToolbarItemRecord* pRecord = controller.toolbarItemRecord(sIdentifier);
        return pRecord != nullptr && pRecord->toolbarItem ? pRecord : nullptr;
    };
    return {withItem(kCollect), withItem(kKeep), withItem(kDataMark)};
}

// Copies the state by value, so that a copy taken before the step can be compared with one taken
// after it. Without a Collect record the item's fields keep their defaults in both copies and
// cannot cause a redraw.
SCollectShown CollectShown(MCWindowController& controller, const SCollectRecords& records)
{
    SCollectShown shown;
    const MCToolbarCollectButtonView& view = controller.collectButtonView();
    shown.m_FrameSize = view.m_FrameSize;
    shown.m_ButtonFrameSize = view.m_ButtonFrameSize;
    shown.m_sImage = view.image();
    shown.m_nTag = view.m_nTag;
    shown.m_nSizeMode = view.m_nSizeMode;
    shown.m_bViewEnabled = view.isEnabled();
    if (records.m_pCollect != nullptr)
    {
        const MCToolbarItem& item = *records.m_pCollect->toolbarItem;
        shown.m_MinSize = item.m_MinSize;
        shown.m_MaxSize = item.m_MaxSize;
        shown.m_sLabel = item.m_sLabel;
        shown.m_sToolTip = item.m_sToolTip;
        shown.m_sMenuFormTitle = item.m_sMenuFormTitle;
        shown.m_bHasView = item.m_bHasView;
    }
    size_t nPriority = 0;
    // Each record has a fixed slot: Collect, Keep, data mark. A missing one puts 0 in its slot
    // instead of moving the others up.
    for (const MCToolbarItemRecord* pRecord : {records.m_pCollect, records.m_pKeep, records.m_pMark})
        shown.m_nPriorities[nPriority++] =
            pRecord != nullptr ? pRecord->toolbarItem->m_nVisibilityPriority : 0;
    shown.m_bMarkEnabled = records.m_pMark != nullptr && records.m_pMark->toolbarItem->m_bEnabled;
    return shown;
}
} // namespace

bool MCWindowController::imageExists(const cppstring& sName)
{
    if (sName.empty())
        return false;
    // The parts are joined as they are, so the support folder has to end with a separator.
    const std::string sPath = GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetSupportFolder()) +
                              "Images/" + GTextUtils::ConvertUTF16WideStringToUTF8String(sName) + ".png";
    std::error_code error;
    // The overload with an error code returns false when the lookup fails, where the other one
    // would throw.
    return std::filesystem::is_regular_file(sPath, error);
}

// The map holds positions in the list, so both are emptied together; an old position would lead to
// the wrong record. A null list leaves no records, and showToolbar then does nothing.
void MCWindowController::setToolbarList(std::list<SToolBarItem*>* pItems)
{
    m_vToolbarItems.clear();
    m_ToolbarItemsByResourceID.clear();
    appendToolbarRecords(pItems);
}

// Records are added at the end, so the positions already in the map stay right.
void MCWindowController::addOptionalToolbarItemsFromList(std::list<SToolBarItem*>* pItems)
{
    appendToolbarRecords(pItems);
}

void MCWindowController::appendToolbarRecords(std::list<SToolBarItem*>* pItems)
{
    if (pItems == nullptr)
        return;
    for (SToolBarItem* pEntry : *pItems)
    {
        m_vToolbarItems.emplace_back(pEntry);
        const MCToolbarItemRecord& record = m_vToolbarItems.back();
        // A position is stored and not a pointer, since a growing list may move its records. The
        // record just added is at size() - 1, so the fifth gets 4. A record without a toolbar item
        // stays in the list, but toolbarItemRecord will not find it.
        if (record.toolbarItem)
            m_ToolbarItemsByResourceID.emplace(record.itemIdentifier(), m_vToolbarItems.size() - 1);
    }
}

// The result points into the list, so look it up again after records were added or replaced. Null
// means that the identifier is unknown or its record has no item.
MCToolbarItemRecord* MCWindowController::toolbarItemRecord(const cppstring& sIdentifier)
{
    const auto it = m_ToolbarItemsByResourceID.find(sIdentifier);
    return it != m_ToolbarItemsByResourceID.end() ? &m_vToolbarItems[it->second] : nullptr;
}

// Does nothing while a toolbar exists or when there are no records. The preferences are read anew
// each time, so they replace a size set by setLargeToolbar while the toolbar was hidden.
void MCWindowController::showToolbar()
{
    if (m_pToolbar || m_vToolbarItems.empty())
        return;
    m_pToolbar = std::make_unique<MCToolbar>(kMainWindowToolbar, this);
    m_pToolbar->setAllowsUserCustomization(true);
    m_pToolbar->setAutosavesConfiguration(true);
    m_bLargeToolbar = Core().LargeToolbarsPreference();
    // The size mode is set before the graphics are loaded, because loadGraphicsForCurrentSize asks
    // the toolbar for it.
    m_pToolbar->setSizeMode(m_bLargeToolbar ? MCToolbar::ESizeMode::kRegular : MCToolbar::ESizeMode::kSmall);
    m_bToolbarLabels = Core().ToolbarLabelsPreference();
    if (m_bToolbarLabels)
    {
        loadGraphicsForCurrentSize();
        m_pToolbar->setDisplayMode(MCToolbar::EDisplayMode::kIconAndLabel);
    }
    else
        m_pToolbar->setDisplayMode(MCToolbar::EDisplayMode::kIconOnly);
    // A flag left from an earlier toolbar would make _makeToolbarItemWithID take the item as
    // present and never insert it, so all are cleared before the items are loaded.
    for (MCToolbarItemRecord& record : m_vToolbarItems)
        record.inMainToolbar = false;
    m_pToolbar->loadItems();
    if (m_OnToolbarShown)
        m_OnToolbarShown(m_pToolbar.get());
}

void MCWindowController::hideToolbar()
{
    // The callback was given a raw pointer by showToolbar. It is told null while the toolbar still
    // exists, so it can let go of the pointer before the object is destroyed.
    if (m_OnToolbarShown)
        m_OnToolbarShown(nullptr);
    m_pToolbar.reset();
}

void MCWindowController::loadGraphicsForCurrentSize()
{
    // Without a toolbar this is false, and the small icons are chosen.
    const bool bRegular = m_pToolbar && m_pToolbar->sizeMode() == MCToolbar::ESizeMode::kRegular;
    for (MCToolbarItemRecord& record : m_vToolbarItems)
    {
        if (record.xplatToolbarItemPtr == nullptr || !record.toolbarItem ||
            record.xplatToolbarItemPtr->m_sIconFile.empty())
            continue;
        // The large icon is used only if its file exists; otherwise the small one is tried, even
        // in a large toolbar. If neither file exists, the item keeps the image name it had.
        if (bRegular && imageExists(record.largeIconName))
            record.toolbarItem->m_sImageName = record.largeIconName;
        else if (imageExists(record.xplatToolbarItemPtr->m_sIconFile))
            record.toolbarItem->m_sImageName = record.xplatToolbarItemPtr->m_sIconFile;
    }
}

// The flag chooses the Collect button's image, while the toolbar's own size mode chooses the other
// icons. Both have to be set before the graphics are loaded and the toolbar is updated.
void MCWindowController::setLargeToolbar(bool bLarge)
{
    m_bLargeToolbar = bLarge;
    if (m_pToolbar)
        m_pToolbar->setSizeMode(bLarge ? MCToolbar::ESizeMode::kRegular : MCToolbar::ESizeMode::kSmall);
    loadGraphicsForCurrentSize();
    updateToolbar();
}

// The conditional items come and go first, so that the validation at the end covers the items that
// are then in the toolbar.
void MCWindowController::updateToolbar()
{
    hideOrShowConditionalToolbarItems();
    updatePageSelectorToolbarItem();
    updateCollectButtonToolbarItem();
    if (m_pToolbar)
        m_pToolbar->validateVisibleItems();
}

// The tag holds the command as a number, which is turned back into its character code; only the
// low 32 bits of the tag are used.
void MCWindowController::toolbarItemAction(const SToolbarSender& sender)
{
    const cppstring sCode = MCarbonUtils::ConvertIntToCharCode(static_cast<int32_t>(sender.m_nTag));
    if (sender.m_nLastTimestamp)
    {
        // A signed 32-bit count of milliseconds overflows after 24.8 days of uptime: the stamp keeps 64 bits.
        uint64_t nMilliseconds = *sender.m_nLastTimestamp;
        // The command gets the address of a local copy, which is valid only until
        // performMenuCommand returns.
        App().performMenuCommand(sCode, &nMilliseconds);
        return;
    }
    App().performMenuCommand(sCode, nullptr);
}

// Goes to the next page and wraps round after the last: with three pages and index 2, the next
// would be 3, so it becomes 0. With a single page the message is still sent, with index 0.
void MCWindowController::pageIterateItemAction()
{
    if (!Core().HasAppBrain() || !Core().HasDocument())
        return;
    const int64_t nCount = static_cast<int64_t>(Core().Pages().size());
    int64_t nNext = Core().CurrentPageIndex() + 1;
    if (nNext >= nCount)
        nNext = 0;
    int32_t nIndex = static_cast<int32_t>(nNext);
    Core().AppMessage(GMsg::kGoToPage, &nIndex);
}

// Asks the same question as for the menu item with this code, so a button and its menu item are
// enabled together. Without a document every item is disabled.
bool MCWindowController::validateUserInterfaceItem(const MCToolbarItem& item)
{
    if (!Core().HasAppBrain() || !Core().HasDocument())
        return false;
    return Core().IsMenuItemEnabled(MCarbonUtils::ConvertIntToCharCode(static_cast<int32_t>(item.m_nTag)));
}

// Hands out the record's own shared item, not a new one. toolbarWillAddItem and
// toolbarDidRemoveItem compare pointers, so a copy returned here would never change inMainToolbar.
std::shared_ptr<MCToolbarItem>
MCWindowController::toolbarItemForItemIdentifier(MCToolbar&, const cppstring& sIdentifier, bool)
{
    MCToolbarItemRecord* pRecord = toolbarItemRecord(sIdentifier);
    if (pRecord == nullptr || !pRecord->toolbarItem)
        return nullptr;
    // The view is set up at the first request only: the setup sets m_bHasView, and later requests
    // skip it.
    if (pRecord->isCustomViewItem && !pRecord->toolbarItem->m_bHasView)
        setupCustomViewToolbarItemRecord(*pRecord);
    if (sIdentifier == kKeep)
        pRecord->toolbarItem->m_nVisibilityPriority = MCToolbarItem::kVisibilityPriorityUser;
    return pRecord->toolbarItem;
}

// The starting set, in the order of the records. Conditional items are left out because
// hideOrShowConditionalToolbarItems inserts them when their condition holds, and the special
// optional ones because they are merely offered for customization.
std::vector<cppstring> MCWindowController::toolbarDefaultItemIdentifiers(MCToolbar&)
{
    std::vector<cppstring> vIdentifiers;
    for (const MCToolbarItemRecord& record : m_vToolbarItems)
    {
        if (record.xplatToolbarItemPtr == nullptr)
            continue;
        if (record.xplatToolbarItemPtr->m_bSeparator)
            vIdentifiers.push_back(MCToolbar::ksSeparatorItemIdentifier);
        else if (!record.xplatToolbarItemPtr->m_bConditional &&
                 !isSpecialOptionalItem(*record.xplatToolbarItemPtr))
            vIdentifiers.push_back(record.itemIdentifier());
    }
    return vIdentifiers;
}

// Wider than the default set: the special optional items are included here, so the user can add
// them. Conditional items are still left out.
std::vector<cppstring> MCWindowController::toolbarAllowedItemIdentifiers(MCToolbar&)
{
    std::vector<cppstring> vIdentifiers;
    for (const MCToolbarItemRecord& record : m_vToolbarItems)
        if (record.xplatToolbarItemPtr != nullptr && !record.xplatToolbarItemPtr->m_bConditional)
            vIdentifiers.push_back(record.itemIdentifier());
    // The platform's colour and font panels have no toolbar items here.
    for (const cppstring* pOwn :
         {&MCToolbar::ksSeparatorItemIdentifier, &MCToolbar::ksFlexibleSpaceItemIdentifier,
          &MCToolbar::ksCustomizeToolbarItemIdentifier, &MCToolbar::ksSpaceItemIdentifier})
        vIdentifiers.push_back(*pOwn);
    return vIdentifiers;
}

// Keeps inMainToolbar in step with the toolbar; _makeToolbarItemWithID relies on it. An item with
// a known identifier that is not the record's own object leaves the flag alone.
void MCWindowController::toolbarWillAddItem(MCToolbar&, const std::shared_ptr<MCToolbarItem>& pItem)
{
    MCToolbarItemRecord* pRecord = toolbarItemRecord(pItem->itemIdentifier());
    if (pRecord != nullptr && pRecord->toolbarItem == pItem)
        pRecord->inMainToolbar = true;
}

void MCWindowController::toolbarDidRemoveItem(MCToolbar&, const std::shared_ptr<MCToolbarItem>& pItem)
{
    MCToolbarItemRecord* pRecord = toolbarItemRecord(pItem->itemIdentifier());
    if (pRecord != nullptr && pRecord->toolbarItem == pItem)
        pRecord->inMainToolbar = false;
}

cppstring MCWindowController::nameOfKXStartButtonImageOfCorrectSize() const
{
    return m_bLargeToolbar ? kLargeStartImageName : kSmallStartImageName;
}

cppstring MCWindowController::nameOfKXStopButtonImageOfCorrectSize() const
{
    return m_bLargeToolbar ? kLargeStopImageName : kSmallStopImageName;
}

cppstring MCWindowController::nameOfCollectButtonImageOfCorrectSizeCollecting(bool bCollecting) const
{
    return bCollecting ? nameOfKXStopButtonImageOfCorrectSize() : nameOfKXStartButtonImageOfCorrectSize();
}

// These items are allowed in the toolbar but not in it by default. The entry's number is turned
// into a character code first, because the identifiers it is compared with are codes.
bool MCWindowController::isSpecialOptionalItem(const SToolBarItem& entry)
{
    const cppstring sCode = MCarbonUtils::ConvertIntToCharCode(static_cast<int32_t>(entry.m_nCommand));
    return sCode == GDynamicMenus::ksExperimentSwitch || sCode == GDynamicMenus::ksAnalyzeDrawPrediction ||
           sCode == GDynamicMenus::ksExperimentStoreLatest;
}

// Returns -1 when the item is not there and also when there is no toolbar, so a caller that got an
// index of 0 or more can use m_pToolbar without checking it.
int MCWindowController::indexOfToolbarItemWithIdentifier(const cppstring& sIdentifier) const
{
    if (!m_pToolbar)
        return -1;
    const std::vector<std::shared_ptr<MCToolbarItem>>& vItems = m_pToolbar->items();
    for (size_t i = 0; i < vItems.size(); ++i)
        if (vItems[i]->itemIdentifier() == sIdentifier)
            return static_cast<int>(i);
    return -1;
}

// Acts only when the wanted state and the flag differ, so the repeated calls from updateToolbar
// neither insert an item twice nor move one that is already there.
void MCWindowController::_makeToolbarItemWithID(const cppstring& sIdentifier, bool bVisible)
{
    MCToolbarItemRecord* pRecord = toolbarItemRecord(sIdentifier);
    if (pRecord == nullptr)
        return;
    // The record, not the toolbar, says whether the item stands there: a user who removed it gets it back.
    if (!bVisible && pRecord->inMainToolbar)
        hideConditionalToolbarItemWithIdentifier(sIdentifier);
    else if (bVisible && !pRecord->inMainToolbar)
        showConditionalToolbarItemWithIdentifier(sIdentifier);
}

// Without an acquisition manager or a document there are no conditions to read, and the items stay
// as they are. The order of the calls matters, since each place is worked out from the items
// already there.
void MCWindowController::hideOrShowConditionalToolbarItems()
{
    if (!Core().HasAcquisitionManager() || !Core().HasDocument())
        return;
    const SToolbarConditions conditions = Core().ToolbarConditions();
    _makeToolbarItemWithID(kZero, conditions.m_bShowZero);
    _makeToolbarItemWithID(kHeat, conditions.m_bHeatPulser);
    _makeToolbarItemWithID(kSpectrometer, conditions.m_bSpectrometer);
    _makeToolbarItemWithID(kGraphMatch, conditions.m_bShowGraphMatch);
    _makeToolbarItemWithID(kKeep, conditions.m_bKeep);
    _makeToolbarItemWithID(kDataMark, conditions.m_bShowDataMark);
}

void MCWindowController::hideConditionalToolbarItemWithIdentifier(const cppstring& sIdentifier)
{
    const int nIndex = indexOfToolbarItemWithIdentifier(sIdentifier);
    if (nIndex >= 0)
        m_pToolbar->removeItemAtIndex(static_cast<size_t>(nIndex));
}

// Works out the place from the present positions of Collect (c) and the data collection item (s),
// each -1 when absent. In a toolbar of new file, page, separator and Collect, n is 4 and c is 3:
// Keep goes to 4, right after Collect, while Heat, Zero, graph match and the spectrometer go to 2,
// before the separator.
void MCWindowController::showConditionalToolbarItemWithIdentifier(const cppstring& sIdentifier)
{
    if (!Core().HasAcquisitionManager() || !m_pToolbar)
        return;
    const int n = static_cast<int>(m_pToolbar->items().size());
    const int c = indexOfToolbarItemWithIdentifier(kCollect);
    const int s = indexOfToolbarItemWithIdentifier(kDataCollection);
    // With Collect at 0 there is no item before it, so c > 0 has to be tested before c - 1 is used
    // as an index.
    const bool bSeparatorBeforeCollect =
        c > 0 && m_pToolbar->items()[static_cast<size_t>(c - 1)]->itemIdentifier() ==
                     MCToolbar::ksSeparatorItemIdentifier;
    // The place of Zero and graph match when there is no "xCfg": before the end, or before the separator
    // that ends a Collect group.
    const auto AfterSetupOrAtTheEnd = [&]
    {
        // The setup item wins over Collect: at s = 5 the new item goes to 6, directly behind it.
        // The subtractions below cannot go under 0, because a found Collect means n is at least 1,
        // and a separator before it means at least 2.
        if (s >= 0)
            return s + 1;
        if (c >= 0)
            return bSeparatorBeforeCollect ? n - 2 : n - 1;
        return n;
    };
    // The end is the place for an identifier without a rule of its own, such as the data mark, and
    // for those whose neighbours are missing.
    int nIndex = n;
    if (sIdentifier == kKeep)
        nIndex = c >= 0 ? c + 1 : n;
    else if (sIdentifier == kHeat)
        nIndex = c > 0 ? c - 1 : n;
    else if (sIdentifier == kZero)
    {
        nIndex = AfterSetupOrAtTheEnd();
        // Zero steps behind a graph match that already holds the place: with s = 5 and graph match
        // at 6, Zero goes to 7. The bound nIndex < n comes first, as n itself is a valid place to
        // insert but not an item to read.
        if (nIndex >= 0 && nIndex < n &&
            m_pToolbar->items()[static_cast<size_t>(nIndex)]->itemIdentifier() == kGraphMatch)
            ++nIndex;
    }
    else if (sIdentifier == kGraphMatch)
        nIndex = AfterSetupOrAtTheEnd();
    else if (sIdentifier == kSpectrometer)
    {
        // Inserting at s puts the spectrometer in front of the setup item, which moves one place
        // to the right.
        if (s >= 0)
            nIndex = s;
        else if (c >= 0)
            nIndex = bSeparatorBeforeCollect ? c - 1 : c;
    }
    // Held at 0 or above before the cast, since a negative number would become a huge size_t.
    m_pToolbar->insertItemWithItemIdentifier(sIdentifier, static_cast<size_t>(std::max(nIndex, 0)));
}

// Takes one item out and puts it back at the same index, which leaves the order of the toolbar as
// it was. Without that item it does nothing, so updateCollectButtonToolbarItem looks for it first
// and otherwise tells the toolbar itself.
void MCWindowController::forceRedraw()
{
    const int nIndex = indexOfToolbarItemWithIdentifier(kFileNew);
    if (nIndex < 0)
        return;
    m_pToolbar->removeItemAtIndex(static_cast<size_t>(nIndex));
    m_pToolbar->insertItemWithItemIdentifier(kFileNew, static_cast<size_t>(nIndex));
}

SRealPoint MCWindowController::collectButtonCurrentSize() const
{
    return Core().LargeToolbarsPreference() ? SRealPoint{64.0, 32.0} : SRealPoint{48.0, 24.0};
}

// The width may vary between 80 and 115, while equal heights in both limits keep the height fixed.
void MCWindowController::setAndSizePageSelectorButton(MCToolbarItem& item)
{
    constexpr double kPageSelectorHeight = 24.0;
    item.m_MinSize = {80.0, kPageSelectorHeight};
    item.m_MaxSize = {115.0, kPageSelectorHeight};
    item.m_bHasView = true;
}

// Used for the first setup and again at every update, so it sets each value outright and can be
// repeated without harm. Without a Collect item it leaves the view untouched.
void MCWindowController::setAndSizeCollectButton(bool bCollecting)
{
    MCToolbarItemRecord* pRecord = toolbarItemRecord(kCollect);
    if (pRecord == nullptr || !pRecord->toolbarItem)
        return;
    MCToolbarItem& item = *pRecord->toolbarItem;
    const SRealPoint size = collectButtonCurrentSize();
    // Equal limits fix the item's size, and the view and the button inside it get the same size.
    item.m_MinSize = size;
    item.m_MaxSize = size;
    m_CollectButtonView.m_FrameSize = size;
    m_CollectButtonView.m_ButtonFrameSize = size;
    m_CollectButtonView.setImage(nameOfCollectButtonImageOfCorrectSizeCollecting(bCollecting));
    m_CollectButtonView.m_nTag = item.m_nTag;
    m_CollectButtonView.m_nSizeMode = m_bLargeToolbar ? 0 : 1;
    item.m_nVisibilityPriority = MCToolbarItem::kVisibilityPriorityUser;
    item.m_bHasView = true;
}

// Needs a record whose toolbarItem is set, which toolbarItemForItemIdentifier checks before the
// call. Every branch ends with m_bHasView set, and that keeps the setup from running again.
void MCWindowController::setupCustomViewToolbarItemRecord(MCToolbarItemRecord& record)
{
    MCToolbarItem& item = *record.toolbarItem;
    const cppstring sIdentifier = item.itemIdentifier();
    Assert(IsCustomViewIdentifier(sIdentifier), __func__, __LINE__);
    if (sIdentifier == kPage)
    {
        item.m_eView = EToolbarItemView::kPageSelector;
        setAndSizePageSelectorButton(item);
        return;
    }
    // The menu form performs the same command under the item's label. The page selector has
    // returned before this point and gets none.
    item.m_bHasMenuForm = true;
    item.m_sMenuFormTitle = item.m_sLabel;
    item.m_nMenuFormTag = item.m_nTag;
    if (sIdentifier == kCollect)
    {
        item.m_eView = EToolbarItemView::kCollectButton;
        // Without an acquisition manager the button starts in its start form; the test comes
        // first, so IsCollecting() is not asked then.
        setAndSizeCollectButton(Core().HasAcquisitionManager() && Core().IsCollecting());
        return;
    }
    item.m_eView = EToolbarItemView::kDataMarkButton;
    item.m_MinSize = {24.0, 24.0};
    item.m_MaxSize = {32.0, 32.0};
    item.m_nVisibilityPriority = MCToolbarItem::kVisibilityPriorityUser;
    item.m_bHasView = true;
}

// Brings the Collect button, its item and the data mark's state up to date between two snapshots,
// and redraws only if they differ. Without an acquisition manager everything stays as it was last
// shown.
void MCWindowController::updateCollectButtonToolbarItem()
{
    if (!Core().HasAcquisitionManager())
        return;
    const SCollectRecords records = CollectRecords(*this);
    // Has to be taken before setAndSizeCollectButton writes to the view and the item, or a new
    // image or size would be in both snapshots and go unnoticed.
    const SCollectShown before = CollectShown(*this, records);
    const bool bCollecting = Core().IsCollecting();
    setAndSizeCollectButton(bCollecting);
    if (records.m_pCollect != nullptr)
    {
        MCToolbarItem& item = *records.m_pCollect->toolbarItem;
        // The item is brought up to date at every display update.
        enum
        {
            // These indices follow the order of the string keys given to texts below; a change in
            // one needs the same change in the other.
            kLabel,
            kStopTip,
            kStartTip,
        };
        static QBXKeptStrings<3> texts(
            {L"IDSX_COLLECT", L"IDSX_STOP_COLLECT_TOOLTIP", L"IDSX_START_COLLECT_TOOLTIP"});
        // During a run the label is empty and the tooltip is the one for stopping; otherwise the
        // label is shown with the tooltip for starting.
        item.m_sLabel = bCollecting ? cppstring() : texts[kLabel];
        item.m_sToolTip = texts[bCollecting ? kStopTip : kStartTip];
        // Copied after the label is set, so the menu form's title is also empty during a run.
        item.m_sMenuFormTitle = item.m_sLabel;
        if (item.m_nVisibilityPriority < MCToolbarItem::kVisibilityPriorityUser)
            for (MCToolbarItemRecord* pOther : {records.m_pCollect, records.m_pKeep, records.m_pMark})
                if (pOther != nullptr)
                    pOther->toolbarItem->m_nVisibilityPriority = MCToolbarItem::kVisibilityPriorityUser;
    }
    m_CollectButtonView.setEnabled(Core().IsMenuItemEnabled(kCollect));
    if (records.m_pMark != nullptr)
        records.m_pMark->toolbarItem->m_bEnabled = Core().IsMenuItemEnabled(kDataMark);
    // Only a change is shown anew: the display updates come at every tick of a run waiting for its
    // trigger. Without "FNew" to take out and put back, the toolbar is told directly.
    if (CollectShown(*this, records) == before)
        return;
    if (indexOfToolbarItemWithIdentifier(kFileNew) >= 0)
        forceRedraw();
    else if (m_pToolbar)
        m_pToolbar->setNeedsDisplay();
}

// Without a document both selectors keep the pages they showed last. Otherwise both get the same
// list and index, so they cannot disagree about the current page.
void MCWindowController::updatePageSelectorToolbarItem()
{
    // Both views show the same pages: the display strings are made once.
    if (!Core().HasDocument())
        return;
    const std::vector<SNamedObject> vPages = Core().Pages();
    const int64_t nCurrent = Core().CurrentPageIndex();
    m_PageSelectorView.updatePages(vPages, nCurrent);
    m_LitePageSelectorView.updatePages(vPages, nCurrent);
}
