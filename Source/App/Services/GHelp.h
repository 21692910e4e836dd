#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <map>

// A help topic, asked for by number: 0 to 164.
enum EHelpPage : int32_t
{
    kHelpPageFirst = 0,
    kHelpPageNewColumn = 9,
    // No help: the entry holds a marker, and a dialog left at it shows no help button.
    kHelpPageNone = 29,
    kHelpPageNewColumnFromData = 39,
    kHelpPageColumnOptions = 44,
    kHelpPageVideoSync = 65,
    kHelpPageReplay = 67,
    kHelpPageTimeBasedMode = 71,
    kHelpPageEventsWithEntryMode = 72,
    kHelpPageSelectedEventsMode = 73,
    kHelpPageDigitalEvents = 74,
    kHelpPageTriggeringTab = 75,
    kHelpPageEventEntry = 78,
    kHelpPagePhotogates = 104,
    kHelpPageZeroSensors = 120,
    kHelpPageBLEDiscovery = 149,
    kHelpPageGelAnalysis = 150,
    kHelpPageFullSpectrum = 151,
    kHelpPageGasChromatograph = 152,
    kHelpPageAccessibility = 160,
    kHelpPageCenterOfMass = 161,
    kHelpPageDataServices = 162,
    kHelpPageLast = 164,
};

// The help pages of the help book, by topic number.
class GHelp
{
public:
    GHelp() = delete;

    // Fills the map when it is empty; true.
    static bool InitHelp();

    // Opens the topic's page of the help book; a topic without a page shows that no page is there.
    static void OSDisplayHTMLHelpPage(EHelpPage ePage);

    // The page's file name by topic number. A lookup of a number without a page adds an empty entry.
    static std::map<EHelpPage, cppstring> gHTMLPageNames;
};
