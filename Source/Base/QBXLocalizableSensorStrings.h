#pragma once

#include "Base/QBXTypes.h"

#include <map>

// English texts of the sensor catalogue, unit conversions and documents in the installed language and
// back, read from "LocalizableSensorStrings.txt". Main thread only: a lookup may add an empty entry.
class QBXLocalizableSensorStrings
{
public:
    QBXLocalizableSensorStrings() = delete;

    // Lines "English" ... "Local" (exactly four double quotes, the first at the start); other lines are
    // skipped. False when the file cannot be opened.
    static bool ReadStringsFromFile(const cppstring& sPath);
    // The local text, or the input when there is none (or the installation is English).
    static cppstring GetLocalizedSensorString(const cppstring& sEnglish);
    // The English text, or the input when there is none (or the installation is English).
    static cppstring GetEnglishSensorStringFromLocalized(const cppstring& sLocalized);

    static std::map<cppstring, cppstring> englishToLocalized;
    static std::map<cppstring, cppstring> localizedToEnglish;
};
