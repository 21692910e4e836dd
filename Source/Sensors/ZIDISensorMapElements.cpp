// The catalogue's calibration and factory-image elements.
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GXMLElement.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "Base/QBXResourceStrings.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
cppstring Localized(const cppstring& sText)
{
    return QBXLocalizableSensorStrings::GetLocalizedSensorString(sText);
}

// An absent attribute leaves the field as it was, which lets an extension entry change only what
// it names.
void ReadLocalized(const GXMLElement& element, const wchar_t* pKey, cppstring* pField)
{
    cppstring sValue;
    if (element.GetAttributeValue(pKey, &sValue))
        *pField = Localized(sValue);
}

// An integer attribute that counts as true only when it is exactly 1.
void ReadExactlyOne(const GXMLElement& element, const wchar_t* pKey, bool* pField)
{
    // So 1 sets the field, 0 or 2 clears it, and an absent attribute keeps the earlier value.
    int32_t nValue = 0;
    if (element.GetAttributeIntValue(pKey, &nValue))
        *pField = nValue == 1;
}

// The part in front of the time-units placeholder is localised on its own, so a unit per time keeps the
// placeholder that the column fills in.
cppstring LocalizedCalcColumnUnits(const cppstring& sUnits)
{
    // With English as the language the catalogue's text is used as it stands.
    if (QBXResourceStrings::StringValueForKey(L"IDSX_LOCALIZED_LANGUAGE") == L"_ENGLISH")
        return sUnits;
    const cppstring sSub = QBXResourceStrings::StringValueForKey(L"IDSX_T_UNITS_SUB");
    const cppstring sSlash = QBXResourceStrings::StringValueForKey(L"IDSX_FORWARDSLASH");
    // Searching for an empty text would succeed at position 0, so an empty placeholder is treated
    // as not found. If the placeholder were "@", "m/@" would have it at 2: "m" is localised, the
    // character before the placeholder is dropped and sSlash takes its place.
    const std::size_t nAt = sSub.empty() ? cppstring::npos : sUnits.find(sSub);
    // A placeholder at the very start has nothing in front of it to localise.
    if (nAt != cppstring::npos && nAt > 0 && sUnits.find(sSlash) != cppstring::npos)
        return Localized(sUnits.substr(0, nAt - 1)) + sSlash + sUnits.substr(nAt);
    // Units without a placeholder or without a slash are localised as one text.
    return Localized(sUnits);
}

// Serves new columns and updates alike. Name, short name, units and equation are assigned only if
// the element has them.
void ReadCalcColumn(const GXMLElement& element, SCalcColumnCalibration* pColumn)
{
    ReadLocalized(element, L"Name", &pColumn->Name);
    ReadLocalized(element, L"ShortName", &pColumn->ShortName);
    cppstring sText;
    if (element.GetAttributeValue(L"Units", &sText))
        pColumn->Units = LocalizedCalcColumnUnits(sText);
    // Function names inside the equation are exchanged for their local forms, so the stored
    // equation is not necessarily the text of the element.
    if (element.GetAttributeValue(L"Equation", &sText))
        pColumn->Equation = QBXResourceStrings::ReplaceEnglishFunctionWithLocalFunction(sText);
    element.GetAttributeRealValue(L"YMin", &pColumn->YMin);
    element.GetAttributeRealValue(L"YMax", &pColumn->YMax);
    element.GetAttributeBoolValue(L"Trace", &pColumn->Trace);
    element.GetAttributeBoolValue(L"LiveReadouts", &pColumn->LiveReadouts);
    element.GetAttributeBoolValue(L"StripChart", &pColumn->StripChart);
    element.GetAttributeIntValue(L"DecimalPlaces", &pColumn->DecimalPlaces);
    element.GetAttributeBoolValue(L"AutoAddDigitalMeter", &pColumn->AutoAddDigitalMeter);
    element.GetAttributeBoolValue(L"AutoAddGauge", &pColumn->AutoAddGauge);
    element.GetAttributeBoolValue(L"AutoAddThermometer", &pColumn->AutoAddThermometer);
}

// Function and line are passed in by the caller, so the trace points to the place that missed the
// attribute and not to this helper.
void TraceMissingAttribute(const wchar_t* pName, const char* pFunction, int32_t nLine)
{
    GUtils::Trace(cppstring(L"REQUIRED ATTRIBUTE MISSING OR EMPTY: ") + pName, __FILE__, pFunction, nLine);
}

// Sets only what the element's children name, narrowing the coefficients to the image's single
// precision. Children with other names are ignored, and children that are absent leave the page as
// it was.
void ReadCalibrationPage(const GXMLElement& page, GCalibrationPage* pPage)
{
    for (const GXMLElement* pChild : page.GetChildren())
    {
        if (pChild->IsNamed(L"CalibrationCoefficientA"))
            pPage->CalibrationCoefficientA = static_cast<float>(pChild->GetDataAsReal());
        else if (pChild->IsNamed(L"CalibrationCoefficientB"))
            pPage->CalibrationCoefficientB = static_cast<float>(pChild->GetDataAsReal());
        else if (pChild->IsNamed(L"CalibrationCoefficientC"))
            pPage->CalibrationCoefficientC = static_cast<float>(pChild->GetDataAsReal());
        else if (pChild->IsNamed(L"Units"))
            ZIDISensor::EncodeDDSUnits(pChild->GetDataString(), pPage->Units, kSensorDDSUnitsLength);
    }
}

// Text as UTF-8 into a field of n bytes whose last byte stays 0.
void CopyName(const cppstring& sText, char* pField, std::size_t nLength)
{
    GTextUtils::CPPStringToCharArray(sText, pField, nLength, true);
}
} // namespace

// One routine for new and updated calibrations. With bUpdate set, a missing ID value, DDS index,
// operation or range limit keeps what is there; otherwise each gets a default. No element is
// refused: the result is true in every case.
bool ZIDISensorMap::ReadCalibrationElement(const GXMLElement& element, ZUZECalibrationRecord* pCalibration,
                                           int32_t nBaseID, bool bObnoxious, bool bUpdate)
{
    ZUZECalibrationRecord& cal = *pCalibration;
    cal.StorageType = kCalibrationStorageSensorMap;

    element.GetAttributeValue(L"Units", &cal.Units);
    ReadLocalized(element, L"PrettyUnits", &cal.PrettyUnits);
    // The user name is read only together with an ID name, so an update that gives UserName alone
    // does not change it.
    if (element.GetAttributeValue(L"IDName", &cal.IDName))
        ReadLocalized(element, L"UserName", &cal.UserName);
    if (!element.GetAttributeIntValue(L"IDValue", &cal.IDValue) && !bUpdate)
        cal.IDValue = nBaseID;
    cppstring sText;
    // An attribute that is present but empty sets the index to -1 even in an update. An absent one
    // does so only for a new calibration.
    if (element.GetAttributeValue(L"DDSIndex", &sText))
    {
        int32_t nIndex = -1;
        if (!sText.empty())
            element.GetAttributeIntValue(L"DDSIndex", &nIndex);
        cal.DDSIndex = nIndex;
    }
    else if (!bUpdate)
        cal.DDSIndex = -1;
    ReadLocalized(element, L"RangeDesc", &cal.RangeDesc);
    // An empty column name is ignored, so an update can replace the name but not blank it; the
    // short name below follows the same rule.
    if (element.GetAttributeValue(L"ColumnName", &sText) && !sText.empty())
        cal.ColumnName = Localized(sText);
    if (element.GetAttributeValue(L"ShortColumnName", &sText) && !sText.empty())
        cal.ShortColumnName = Localized(sText);
    element.GetAttributeIntValue(L"ExperimentType", &cal.ExperimentType);
    int32_t nValue = 0;
    if (element.GetAttributeIntValue(L"DecimalPlaces", &nValue))
        cal.DecimalPlaces = nValue;
    ReadExactlyOne(element, L"Trace", &cal.Trace);
    // Only an explicit 1 turns an obnoxious sensor's readouts on.
    if (bObnoxious)
        cal.LiveReadouts = false;
    ReadExactlyOne(element, L"LiveReadouts", &cal.LiveReadouts);
    element.GetAttributeIntValue(L"NumPP", &cal.NumPP);
    element.GetAttributeRealValue(L"LegalMin", &cal.LegalMin);
    element.GetAttributeRealValue(L"LegalMax", &cal.LegalMax);
    ReadExactlyOne(element, L"StripChart", &cal.StripChart);
    ReadExactlyOne(element, L"SetDistance", &cal.SetDistance);

    if (const GXMLElement* pUnits = element.GetNamedChildElementPtr(L"UserParameterUnits", 0))
        cal.UserParameterUnits = Localized(pUnits->GetDataString());
    if (const GXMLElement* pEquation = element.GetNamedChildElementPtr(L"Equation", 0))
    {
        int32_t nType = 0;
        if (pEquation->GetAttributeIntValue(L"Type", &nType))
            cal.EquationType = static_cast<EEquationType>(nType);
        int32_t nOp = 0;
        // The operation is stored without its sign, so -3 becomes 3. INT32_MIN has no positive
        // counterpart in 32 bits and std::abs is undefined for it, hence the substitute INT32_MAX.
        if (pEquation->GetAttributeIntValue(L"BenchlinkOp", &nOp))
            cal.BenchlinkOp = nOp == INT32_MIN ? INT32_MAX : std::abs(nOp);
        else if (!bUpdate)
            cal.BenchlinkOp = 0;
        // An update appends: it cannot replace the coefficients already there.
        for (const wchar_t* pKey : {L"K0", L"K1", L"K2", L"K3", L"K4", L"K5", L"K6"})
        {
            // Only keys that are present add an entry: an equation with just K0 and K1 adds two.
            double f = 0.0;
            if (pEquation->GetAttributeRealValue(pKey, &f))
                cal.Coefficients.push_back(f);
        }
    }
    if (const GXMLElement* pRange = element.GetNamedChildElementPtr(L"DisplayRange", 0))
    {
        // The defaults 0 and 5 apply only to a new calibration that has a DisplayRange element but
        // lacks the limit. Without the element the range is not touched.
        if (!pRange->GetAttributeRealValue(L"YMin", &cal.YMin) && !bUpdate)
            cal.YMin = 0.0;
        if (!pRange->GetAttributeRealValue(L"YMax", &cal.YMax) && !bUpdate)
            cal.YMax = 5.0;
    }

    // Numbered without gaps: a new column after a missing index is never read.
    for (std::size_t n = 0;; ++n)
    {
        const GXMLElement* pColumn = element.GetNamedChildElementPtr(L"CalcColumn" + std::to_wstring(n), 0);
        if (pColumn == nullptr)
        {
            // Within the columns already there a missing index is only passed over, since an
            // update may name just some of them. With two columns present and an element giving
            // CalcColumn1 and CalcColumn2, index 0 is skipped, 1 updated, 2 appended, and 3 ends
            // the loop.
            if (n >= cal.CalcColumns.size())
                break;
            continue;
        }
        // One new entry is enough: the loop stops at the first gap past the end, so n is never
        // more than the current size.
        if (n >= cal.CalcColumns.size())
            cal.CalcColumns.emplace_back();
        // Switched off before the attributes are read, so that only the element itself can turn
        // the readouts on again. This holds for updates too.
        if (bObnoxious)
            cal.CalcColumns[n].LiveReadouts = false;
        ReadCalcColumn(*pColumn, &cal.CalcColumns[n]);
    }
    return true;
}

// Builds a complete image in a local and appends it as the last step, so an element that is
// rejected leaves the list unchanged.
void ZIDISensorMap::ReadSensorBurnElement(const GXMLElement& element, int32_t nBaseID, int16_t nNumAutoIDs,
                                          std::vector<GSensorDDSRec>* pImages)
{
    GSensorDDSRec image;
    // Clears padding and unnamed bytes as well. The image is later copied as raw bytes, and a
    // field the element does not mention must read as 0.
    std::memset(&image, 0, sizeof(image));
    int32_t nSensorNumber = 0;
    if (!element.GetAttributeIntValue(L"SensorNumber", &nSensorNumber))
    {
        // The base ID can stand in for the number only if it is positive and belongs to a single
        // auto-ID. Base 25 with a count of 1 gives sensor number 25; with a count of 3 the number
        // would be ambiguous, so the element is traced and dropped.
        if (nNumAutoIDs > 1 || nBaseID <= 0)
        {
            TraceMissingAttribute(L"SensorNumber", __func__, __LINE__);
            return;
        }
        nSensorNumber = nBaseID;
    }
    // The image has one byte for the number, so only 0 to 255 are kept unchanged.
    image.SensorNumber = static_cast<uint8_t>(nSensorNumber);

    // Held back until the loop is done: the two values share one byte of the image and their
    // elements may come in either order, or not at all.
    int32_t nSignificantFigures = 0;
    int32_t nPrecision = 0;
    for (const GXMLElement* pChild : element.GetChildren())
    {
        const GXMLElement& child = *pChild;
        // Byte and Word keep only the low 8 or 16 bits of the element's integer.
        const auto Byte = [&child]() { return static_cast<uint8_t>(child.GetDataAsInteger()); };
        const auto Word = [&child]() { return static_cast<uint16_t>(child.GetDataAsInteger()); };
        const auto Single = [&child]() { return static_cast<float>(child.GetDataAsReal()); };
        if (child.IsNamed(L"MemMapVersion"))
            image.MemMapVersion = Byte();
        else if (child.IsNamed(L"ManufacturerID"))
            image.ManufacturerID = Byte();
        else if (child.IsNamed(L"SensorLongName"))
            CopyName(child.GetDataString(), image.SensorLongName, sizeof(image.SensorLongName));
        else if (child.IsNamed(L"SensorShortName"))
            CopyName(child.GetDataString(), image.SensorShortName, sizeof(image.SensorShortName));
        else if (child.IsNamed(L"Uncertainty"))
            image.Uncertainty = Byte();
        else if (child.IsNamed(L"SignificantFigures"))
            nSignificantFigures = child.GetDataAsInteger();
        else if (child.IsNamed(L"Precision"))
            nPrecision = child.GetDataAsInteger();
        else if (child.IsNamed(L"CurrentRequirement"))
            image.CurrentRequirement = Byte();
        else if (child.IsNamed(L"Averaging"))
            image.Averaging = Byte();
        else if (child.IsNamed(L"MinSamplePeriod"))
            image.MinSamplePeriod = Single();
        else if (child.IsNamed(L"TypSamplePeriod"))
            image.TypSamplePeriod = Single();
        else if (child.IsNamed(L"TypNumberofSamples"))
            image.TypNumberofSamples = Word();
        else if (child.IsNamed(L"WarmUpTime"))
            image.WarmUpTime = Word();
        else if (child.IsNamed(L"ExperimentType"))
            image.ExperimentType = Byte();
        else if (child.IsNamed(L"OperationType"))
            image.OperationType = Byte();
        else if (child.IsNamed(L"CalibrationEquation"))
            image.CalibrationEquation = static_cast<int8_t>(Byte());
        else if (child.IsNamed(L"YminValue"))
            image.YminValue = Single();
        else if (child.IsNamed(L"YmaxValue"))
            image.YmaxValue = Single();
        else if (child.IsNamed(L"Yscale"))
            image.Yscale = Byte();
        else if (child.IsNamed(L"ActiveCalPage"))
            image.ActiveCalPage = Byte();
        else if (child.IsNamed(L"CalibrationList"))
        {
            // Coefficients start from zero for each CalibrationList, so a page that the list does
            // not describe has no effect from an earlier one. The units are not reset here.
            for (GCalibrationPage& page : image.CalibrationPages)
            {
                page.CalibrationCoefficientA = 0.0F;
                page.CalibrationCoefficientB = 0.0F;
                page.CalibrationCoefficientC = 0.0F;
            }
            int32_t nPages = 0;
            for (const GXMLElement* pPage : child.GetChildren())
            {
                if (!pPage->IsNamed(L"Calibration"))
                    continue;
                int32_t nIndex = 0;
                // Without an index there is no telling which page is meant, so the entry is traced
                // and skipped and the others are still read.
                if (!pPage->GetAttributeIntValue(L"DDSIndex", &nIndex))
                {
                    TraceMissingAttribute(L"DDSIndex", __func__, __LINE__);
                    continue;
                }
                // The image has three pages; another index would write past them.
                if (nIndex < 0 || nIndex > 2)
                {
                    GUtils::Trace(L"Calibration page DDSIndex " + std::to_wstring(nIndex) +
                                      L" outside 0 to 2 ignored",
                                  __FILE__, __func__, __LINE__);
                    continue;
                }
                // Counts the entries accepted, not the highest index seen.
                ++nPages;
                ReadCalibrationPage(*pPage, &image.CalibrationPages[nIndex]);
            }
            // Turns the count into the index of the last page: three pages give 2, and none gives
            // 0, which avoids storing -1 as 255. This fits pages numbered from 0 without gaps.
            image.LastValidCalPage = static_cast<uint8_t>(nPages > 0 ? nPages - 1 : 0);
        }
    }
    // Significant figures go into the upper four bits and precision into the lower four: 3 and 2
    // give 3 * 16 + 2 = 50, or 0x32. Each must lie in 0 to 15, or it spills over or is cut off.
    const uint8_t nByte41 = static_cast<uint8_t>(nSignificantFigures * 16 + nPrecision);
    // Writes by byte offset and not by field name, so it depends on the exact layout of
    // GSensorDDSRec. Moving, adding or resizing a field before offset 41 would make this overwrite
    // something else.
    std::memcpy(reinterpret_cast<uint8_t*>(&image) + 41, &nByte41, 1);
    pImages->push_back(image);
}
