#pragma once

#include "Base/QBXTypes.h"
#include "Collection/Types/GPortRef.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"

#include <functional>
#include <vector>

// What the user made of the units a Bluetooth scan found.
enum class EScannedUnitsChoice
{
    kChosen,
    kCancelled,
    kScanAgain,
};

// Offers the found units by name, sorted, for a choice of one or more (a single unit comes chosen); the
// dialog's hidden button asks for another scan. The caller's options give the title, help and OK text.
// The chosen names become ports through portOfName; a name it does not know is passed over.
EScannedUnitsChoice ChooseScannedUnits(std::vector<cppstring> vNames, SSelectNamesOptions options,
                                       const std::function<bool(const cppstring&, GPortRef*)>& portOfName,
                                       std::vector<GPortRef>* pChosen);
