/*
 * Shows the scanned unit names in a multi-select dialog and turns the picked rows back into ports.
 * Sorting comes first, because the dialog's row indices are later used to look up the same sorted
 * list.
 */
#include "Dialogs/Framework/GChooseScannedUnits.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"

#include <algorithm>

EScannedUnitsChoice ChooseScannedUnits(std::vector<cppstring> vNames, SSelectNamesOptions options,
                                       const std::function<bool(const cppstring&, GPortRef*)>& portOfName,
                                       std::vector<GPortRef>* pChosen)
{
    std::sort(vNames.begin(), vNames.end());
    options.m_vNames = vNames;
    options.m_bSingleSelection = false;
    options.m_sInstructions =
        QBXResourceStrings::StringValueForKey(L"IDSX_SCAN_FOR_BLUETOOTH_DEVICES_INSTRUCTIONS");
    options.m_sHiddenButtonText = QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_SELECT_NAMES_HACK");
    if (vNames.size() == 1)
        options.m_vSelectedIndices = {0};
    // Cancelling or asking for another scan leaves pChosen untouched; the hidden button counts
    // only when the dialog did not end with Cancel.
    if (!GDialogs::OSSelectNamesDialog(&options))
        return EScannedUnitsChoice::kCancelled;
    if (options.m_bHiddenButtonPressed)
        return EScannedUnitsChoice::kScanAgain;
    for (const uint64_t nIndex : options.m_vSelectedIndices)
    {
        GPortRef port;
        // The range test must precede the lookup, as vNames[nIndex] is unchecked.
        if (nIndex < vNames.size() && portOfName(vNames[nIndex], &port))
            pChosen->push_back(port);
    }
    return EScannedUnitsChoice::kChosen;
}
