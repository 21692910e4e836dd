// Reading the catalogue's two files, and the repairs that end loading.
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GXMLElement.h"
#include "Base/GXMLUtils.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Sensors/GUnitConversions.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

// Builds the in-memory sensor catalogue from a main XML file and an extensions file, then fills
// gaps the files leave. InitMap drives it: it empties the shared static lists, parses both files,
// appends the main file's sensors, and lets the extensions update those records or insert new
// ones. Both paths go through ReadSensorElement, which reads attributes first and then hands each
// child element to ReadChild. The Fix methods run last, over the merged list, because they derive
// defaults from values that either file may have supplied. Burn images are kept in a second list,
// tied to a sensor by its IDName.
std::vector<ZUZESensorRecord> ZIDISensorMap::zIDISensorRecordList;
// Holds an entry only for sensors that came with at least one burn image, so its indexes do not
// line up with zIDISensorRecordList; look entries up by IDName.
std::vector<ZUZESensorBurnRecord> ZIDISensorMap::zIDISensorBurnRecordList;

namespace
{
// The XML declaration and the root element.
constexpr std::size_t kTopLevelItems = 2;
// Labels are recognised for the auto-ID values BaseID to BaseID + 5.
constexpr int32_t kSwitchLabelNames = 6;

using ElementList = std::vector<std::unique_ptr<GXMLElement>>;

cppstring Localized(const cppstring& sText)
{
    return QBXLocalizableSensorStrings::GetLocalizedSensorString(sText);
}

// Only logs; the caller goes on with a default or the value it has. The function name in the trace
// is fixed, so nLine is what tells which helper reported the problem.
void TraceMissing(const wchar_t* pAttribute, const cppstring& sIDName, int32_t nLine)
{
    GUtils::Trace(cppstring(L"REQUIRED ATTRIBUTE MISSING OR EMPTY: ") + pAttribute + L" sensor: " + sIDName,
                  __FILE__, "ZIDISensorMap::ReadSensorElement", nLine);
}

// The document's top-level items; empty when the file is missing or cannot be read.
ElementList ReadCatalogueFile(bool (*pLocate)(GFileRef*), bool* pbRead)
{
    // The list owns the parsed elements. Pointers obtained through it, such as the one RootOf
    // returns, last only as long as the list does.
    ElementList vItems;
    GFileRef fileRef;
    pLocate(&fileRef);
    GXMLElementList elements;
    bool bRead = false;
    if (fileRef.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText))
        bRead = GXMLUtils::ReadDocument(fileRef.GetIStream(), &elements);
    fileRef.OSCloseFStream();
    // Ownership is taken before the result is checked, so elements left by a parse that failed
    // halfway are freed by the clear below instead of leaking.
    for (GXMLElement* pElement : elements)
        vItems.emplace_back(pElement);
    if (!bRead)
        vItems.clear();
    if (pbRead != nullptr)
        *pbRead = bRead;
    return vItems;
}

// Accepts only a document with exactly two top-level items and takes the second as the root. Any
// other count, including the empty list of a failed read, gives null, and the caller then skips
// the file.
const GXMLElement* RootOf(const ElementList& vItems)
{
    return vItems.size() == kTopLevelItems ? vItems.back().get() : nullptr;
}

// Matches the text exactly, including case. Text outside the table falls back to
// kProbeTypeAnalog5V and is traced as a missing Type, and this also happens during an update,
// where it replaces the type the record had.
void ReadProbeType(const cppstring& sType, ZUZESensorRecord* pRecord)
{
    static const struct
    {
        const wchar_t* m_pText;
        EProbeType m_eType;
    } kTypes[] = {
        {L"Analog5V", kProbeTypeAnalog5V},
        {L"Analog10V", kProbeTypeAnalog10V},
        {L"HeatPulser", kProbeTypeHeatPulser},
        {L"AnalogOut", kProbeTypeAnalogOut},
        {L"MD", kProbeTypeMD},
        {L"Photogate", kProbeTypePhotogate},
        {L"DigitalCount", kProbeTypeDigitalCount},
        {L"Rotary", kProbeTypeRotary},
        {L"DigitalOut", kProbeTypeDigitalOut},
        {L"InternalMic", kProbeTypeInternalMic},
    };
    for (const auto& type : kTypes)
    {
        if (sType == type.m_pText)
        {
            pRecord->ProbeType = type.m_eType;
            return;
        }
    }
    pRecord->ProbeType = kProbeTypeAnalog5V;
    TraceMissing(L"Type", pRecord->IDName, __LINE__);
}

// Sets kind and direction as a pair: analog-in gives 0 and 0, digital-in 1 and 1, digital-out 1
// and 2. Other text leaves both fields as they were, without a trace.
void ReadChannelType(const cppstring& sType, ZUZESensorRecord* pRecord)
{
    if (sType == L"analog-in")
    {
        pRecord->ChannelKind = 0;
        pRecord->DigitalDirection = 0;
    }
    else if (sType == L"digital-in")
    {
        pRecord->ChannelKind = 1;
        pRecord->DigitalDirection = 1;
    }
    else if (sType == L"digital-out")
    {
        pRecord->ChannelKind = 1;
        pRecord->DigitalDirection = 2;
    }
}

// Runs before the children are read, because switch labels, calibrations and burn images all
// depend on BaseID, NumAutoIDs or Obnoxious. With bUpdate set, a missing Type or CHType keeps the
// record's present value; otherwise it gets the analog default and a trace.
void ReadAttributes(const GXMLElement& element, ZUZESensorRecord* pRecord, bool bUpdate)
{
    ZUZESensorRecord& record = *pRecord;
    element.GetAttributeIntValue(L"BaseID", &record.BaseID);
    int32_t nCount = 0;
    if (element.GetAttributeIntValue(L"NumAutoIDs", &nCount))
        record.NumAutoIDs = static_cast<int16_t>(nCount);
    // A negative count would size the labels from nonsense.
    record.NumAutoIDs = std::max<int16_t>(record.NumAutoIDs, 0);
    // Keeps one label slot per auto-ID, which is the bound ReadSwitchLabel relies on when it
    // indexes. In an update, resize preserves the labels already stored in the slots that remain.
    record.SwitchLabels.resize(static_cast<std::size_t>(record.NumAutoIDs));

    cppstring sText;
    if (element.GetAttributeValue(L"Product", &sText))
    {
        // The catalogue carries the English wording for discontinued products; it is recognised by
        // comparison with the English resource and swapped for the localized one. Other product
        // texts are stored as written.
        if (sText == QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_NO_LONGER_SOLD_ENGLISH"))
            sText = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_NO_LONGER_SOLD");
        record.Product = sText;
    }
    element.GetAttributeBoolValue(L"DDS", &record.DDS);
    bool bObnoxious = false;
    // The flag can only be switched on here. An extension that says false does not clear a true
    // set by the main file.
    if (element.GetAttributeBoolValue(L"Obnoxious", &bObnoxious) && bObnoxious)
        record.Obnoxious = true;
    if (element.GetAttributeValue(L"Type", &sText))
        ReadProbeType(sText, &record);
    else if (!bUpdate)
    {
        record.ProbeType = kProbeTypeAnalog5V;
        TraceMissing(L"Type", record.IDName, __LINE__);
    }
    if (element.GetAttributeValue(L"CHType", &sText))
        ReadChannelType(sText, &record);
    else if (!bUpdate)
    {
        record.ChannelKind = 0;
        record.DigitalDirection = 0;
        TraceMissing(L"CHType", record.IDName, __LINE__);
    }
    element.GetAttributeBoolValue(L"Unknown", &record.Unknown);
}

// The first child of that name, as a real, into the field when it is there.
void ReadRealChild(const GXMLElement& element, const wchar_t* pName, double* pField)
{
    if (const GXMLElement* pChild = element.GetNamedChildElementPtr(pName, 0))
        *pField = pChild->GetDataAsReal();
}

void ReadHardware(const GXMLElement& element, ZUZESensorRecord* pRecord)
{
    ReadRealChild(element, L"Uncertainty", &pRecord->Uncertainty);
    ReadRealChild(element, L"AvgCurrent", &pRecord->AvgCurrent);
    ReadRealChild(element, L"WarmUpTime", &pRecord->WarmUpTime);
}

void ReadCollectDefaults(const GXMLElement& element, ZUZESensorRecord* pRecord)
{
    ReadRealChild(element, L"Delta", &pRecord->Delta);
    ReadRealChild(element, L"MaxDelta", &pRecord->MaxDelta);
    if (const GXMLElement* pChild = element.GetNamedChildElementPtr(L"NumSamples", 0))
        pRecord->NumSamples = pChild->GetDataAsInteger();
    if (const GXMLElement* pChild = element.GetNamedChildElementPtr(L"Averaging", 0))
        pRecord->Averaging = static_cast<int16_t>(pChild->GetDataAsInteger());
    if (const GXMLElement* pChild = element.GetNamedChildElementPtr(L"ColumnName", 0))
        pRecord->ColumnName = Localized(pChild->GetDataString());
    if (const GXMLElement* pChild = element.GetNamedChildElementPtr(L"DefaultColumnShortName", 0))
        pRecord->DefaultColumnShortName = Localized(pChild->GetDataString());
}

// Merges by IDName: a calibration already in the record is updated in place, and a new one is
// appended. Since the search also covers entries added earlier in the same loop, a repeated IDName
// within one list updates the first entry instead of adding a second.
void ReadCalibrationList(const GXMLElement& element, ZUZESensorRecord* pRecord, bool bUpdate)
{
    ZUZESensorRecord& record = *pRecord;
    // The index restarts at 0 for every CalibrationList read, so an update whose list omits
    // DefaultIndex ends with 0, not with the earlier index.
    record.DefaultIndex = 0;
    int32_t nIndex = 0;
    if (element.GetAttributeIntValue(L"DefaultIndex", &nIndex))
        record.DefaultIndex = static_cast<int16_t>(nIndex);
    else if (!bUpdate)
        TraceMissing(L"DefaultIndex", record.IDName, __LINE__);
    if (!element.GetAttributeValue(L"DefaultCalIDName", &record.DefaultCalIDName) && !bUpdate)
        TraceMissing(L"DefaultCalIDName", record.IDName, __LINE__);
    for (const GXMLElement* pChild : element.GetChildren())
    {
        cppstring sIDName;
        pChild->GetAttributeValue(L"IDName", &sIDName);
        auto it =
            std::find_if(record.Calibrations.begin(), record.Calibrations.end(),
                         [&sIDName](const ZUZECalibrationRecord& cal) { return cal.IDName == sIDName; });
        if (it != record.Calibrations.end())
        {
            // The last argument selects update mode for this one calibration, whatever bUpdate
            // says about the sensor. The pointer into the vector is used only during the call,
            // before any push_back could move the entries.
            ZIDISensorMap::ReadCalibrationElement(*pChild, &*it, record.BaseID, record.Obnoxious, true);
            continue;
        }
        ZUZECalibrationRecord calibration;
        ZIDISensorMap::ReadCalibrationElement(*pChild, &calibration, record.BaseID, record.Obnoxious, false);
        record.Calibrations.push_back(std::move(calibration));
    }
}

// Returns the address of the record's flag that bears the element's name, or null when the element
// is not one of these flags. ReadChild uses null to go on to its other cases, so supporting a
// further flag takes just one more table row.
bool* BooleanField(const GXMLElement& element, ZUZESensorRecord* pRecord)
{
    ZUZESensorRecord& r = *pRecord;
    // Not static, unlike the table in ReadProbeType: the rows hold addresses inside this
    // particular record and must be rebuilt on each call.
    const struct
    {
        const wchar_t* m_pName;
        bool* m_pField;
    } kFields[] = {
        {L"UserCalibrationSupported", &r.UserCalibrationSupported},
        {L"ReverseSupported", &r.ReverseSupported},
        {L"ZeroSupported", &r.ZeroSupported},
        {L"ShowZeroButton", &r.ShowZeroButton},
        {L"ShowMarkButton", &r.ShowMarkButton},
        {L"UserRemoteSupported", &r.UserRemoteSupported},
        {L"FakeUnitConversion", &r.FakeUnitConversion},
        {L"UserOffsetSupported", &r.UserOffsetSupported},
        {L"GroupGraphs", &r.GroupGraphs},
        {L"SampleAtTimeZeroSupported", &r.SampleAtTimeZeroSupported},
        {L"AutoAddDigitalMeter", &r.AutoAddDigitalMeter},
        {L"AutoAddThermometer", &r.AutoAddThermometer},
        {L"PointProtectorsOn", &r.PointProtectorsOn},
        {L"ZeroAtCollection", &r.ZeroAtCollection},
        {L"ShowInCatalog", &r.ShowInCatalog},
        {L"ShowSensorInfo", &r.ShowSensorInfo},
        {L"Oversample", &r.Oversample},
        {L"BenchlinkSourceSupported", &r.BenchlinkSourceSupported},
        {L"USBDirectTempSourceSupported", &r.USBDirectTempSourceSupported},
        {L"HopperSourceSupported", &r.HopperSourceSupported},
        {L"ElutorSourceSupported", &r.ElutorSourceSupported},
        {L"MonocleSourceSupported", &r.MonocleSourceSupported},
        {L"OhausScoutProSourceSupported", &r.OhausScoutProSourceSupported},
        {L"OceanOpticsSourceSupported", &r.OceanOpticsSourceSupported},
        {L"GPSGarminSourceSupported", &r.GPSGarminSourceSupported},
        {L"StuntmanSourceSupported", &r.StuntmanSourceSupported},
        {L"ProbeboxSourceSupported", &r.ProbeboxSourceSupported},
        {L"TrekpadSourceSupported", &r.TrekpadSourceSupported},
        {L"SinglePointCalibrationSupported", &r.SinglePointCalibrationSupported},
        {L"SinglePointCalibrationDefault", &r.SinglePointCalibrationDefault},
        {L"StrictChecksumRequired", &r.StrictChecksumRequired},
    };
    for (const auto& field : kFields)
    {
        if (element.IsNamed(field.m_pName))
            return field.m_pField;
    }
    return nullptr;
}

// Labels are named by auto-ID value, so only a label of one of the sensor's values has a place.
bool ReadSwitchLabel(const GXMLElement& element, ZUZESensorRecord* pRecord)
{
    const cppstring& sName = element.GetName();
    // A search with rfind limited to position 0 is a prefix test, which spares other elements the
    // string building in the loop.
    if (sName.rfind(L"SwitchLabel", 0) != 0)
        return false;
    for (int32_t i = 0; i < kSwitchLabelNames; ++i)
    {
        // Widened to 64 bits so that adding the offset to a BaseID near the int32_t maximum cannot
        // overflow.
        const int64_t nValue = int64_t(pRecord->BaseID) + i;
        if (sName != L"SwitchLabel" + std::to_wstring(nValue))
            continue;
        if (i < pRecord->NumAutoIDs)
            pRecord->SwitchLabels[static_cast<std::size_t>(i)] =
                Localized(GTextUtils::ReplaceCharacterEscapesWithCharacters(element.GetDataString()));
        return true;
    }
    return false;
}

// Dispatches one child element by name; a name that matches no branch is ignored. Fields whose
// element is absent are not touched, which is what lets an extension list only its changes. The
// decimal-place fields are sign-extended before becoming unsigned, so -1 is stored as the largest
// uint64_t value. The branch for switch labels is empty because ReadSwitchLabel does the work
// inside the condition. A null pImages makes BurnParams ignored.
void ReadChild(const GXMLElement& child, ZUZESensorRecord* pRecord, std::vector<GSensorDDSRec>* pImages,
               bool bUpdate)
{
    ZUZESensorRecord& record = *pRecord;
    if (bool* pField = BooleanField(child, pRecord))
        *pField = child.GetDataAsBool();
    else if (child.IsNamed(L"LocalName"))
        record.LocalName = Localized(child.GetDataString());
    else if (child.IsNamed(L"lname_base"))
        record.LNameBase = Localized(child.GetDataString());
    else if (child.IsNamed(L"sname_base"))
        record.SNameBase = Localized(child.GetDataString());
    else if (child.IsNamed(L"URL"))
        record.URL = child.GetDataString();
    else if (child.IsNamed(L"SensorFamily"))
        record.SensorFamily = Localized(child.GetDataString());
    else if (child.IsNamed(L"SensorSubFamily"))
        record.SensorSubFamily = child.GetDataString();
    else if (child.IsNamed(L"UnitConversionFamily"))
        record.UnitConversionFamily = Localized(child.GetDataString());
    else if (child.IsNamed(L"DefaultSubstitutionIDName"))
        record.DefaultSubstitutionIDName = child.GetDataString();
    else if (child.IsNamed(L"TimeUnit"))
    {
        const cppstring& sUnit = child.GetDataString();
        // Any text other than the three named units, including a misspelt one, means seconds.
        record.TimeUnit = sUnit == L"milliseconds" ? kTimeUnitMilliseconds
                          : sUnit == L"minutes"    ? kTimeUnitMinutes
                          : sUnit == L"hours"      ? kTimeUnitHours
                                                   : kTimeUnitSeconds;
    }
    else if (child.IsNamed(L"ForceTimePlaces"))
        record.ForceTimePlaces = static_cast<uint64_t>(int64_t(child.GetDataAsInteger()));
    else if (child.IsNamed(L"VoltageDecimalPlaces"))
        record.VoltageDecimalPlaces = static_cast<uint64_t>(int64_t(child.GetDataAsInteger()));
    else if (child.IsNamed(L"AutoAddGauge"))
    {
        record.AutoAddGauge = child.GetDataAsBool();
        // The limits are read only for a gauge that is switched on; with false, the record keeps
        // the limits it had.
        if (record.AutoAddGauge)
        {
            child.GetAttributeRealValue(L"Left", &record.GaugeLeft);
            child.GetAttributeRealValue(L"Right", &record.GaugeRight);
        }
    }
    else if (ReadSwitchLabel(child, pRecord))
    {
    }
    else if (child.IsNamed(L"Hardware"))
        ReadHardware(child, pRecord);
    else if (child.IsNamed(L"CollectDefaults"))
        ReadCollectDefaults(child, pRecord);
    else if (child.IsNamed(L"CalibrationList"))
        ReadCalibrationList(child, pRecord, bUpdate);
    else if (child.IsNamed(L"BurnParams") && pImages != nullptr)
    {
        for (const GXMLElement* pImage : child.GetChildren())
        {
            if (pImage->IsNamed(L"SensorBurnRec"))
                ZIDISensorMap::ReadSensorBurnElement(*pImage, record.BaseID, record.NumAutoIDs, pImages);
        }
    }
}

// Gives the first match, or null when the sensor has no burn record. The pointer goes into the
// vector, so it must not be kept across an addition to the list.
ZUZESensorBurnRecord* FindBurnRecord(const cppstring& sIDName)
{
    for (ZUZESensorBurnRecord& burn : ZIDISensorMap::zIDISensorBurnRecordList)
    {
        if (burn.IDName == sIDName)
            return &burn;
    }
    return nullptr;
}

// Appends sensors in file order without looking for repeated ID_Names. An element that
// ReadSensorElement rejects is skipped and the rest of the file is still read.
void ReadMainFile(const GXMLElement& root)
{
    for (const GXMLElement* pChild : root.GetChildren())
    {
        if (!pChild->IsNamed(L"Sensor"))
            continue;
        ZUZESensorRecord record;
        std::vector<GSensorDDSRec> vImages;
        if (!ZIDISensorMap::ReadSensorElement(*pChild, &record, &vImages, false))
            continue;
        // Must come before the push_back below, which moves the record and with it the IDName
        // needed here.
        if (!vImages.empty())
            ZIDISensorMap::zIDISensorBurnRecordList.push_back(ZUZESensorBurnRecord{record.IDName, vImages});
        ZIDISensorMap::zIDISensorRecordList.push_back(std::move(record));
    }
}

// A sensor whose ID_Name is already listed is updated where it stands; others become new records.
// The search sees the list as it grows, so a later element can also update a sensor added earlier
// by this same file.
void ReadExtensionFile(const GXMLElement& root)
{
    std::vector<ZUZESensorRecord>& vList = ZIDISensorMap::zIDISensorRecordList;
    for (const GXMLElement* pChild : root.GetChildren())
    {
        cppstring sIDName;
        if (!pChild->IsNamed(L"Sensor") || !pChild->GetAttributeValue(L"ID_Name", &sIDName))
            continue;
        auto it = std::find_if(vList.begin(), vList.end(),
                               [&sIDName](const ZUZESensorRecord& r) { return r.IDName == sIDName; });
        if (it != vList.end())
        {
            std::vector<GSensorDDSRec> vImages;
            // The result can be ignored because the loop has already checked both conditions that
            // make ReadSensorElement fail: the element name and the presence of ID_Name.
            ZIDISensorMap::ReadSensorElement(*pChild, &*it, &vImages, true);
            if (ZUZESensorBurnRecord* pBurn = FindBurnRecord(sIDName))
                pBurn->Images.insert(pBurn->Images.end(), vImages.begin(), vImages.end());
            continue;
        }
        ZUZESensorRecord record;
        std::vector<GSensorDDSRec> vImages;
        if (!ZIDISensorMap::ReadSensorElement(*pChild, &record, &vImages, false))
            continue;
        cppstring sBefore;
        // End is the default position, and a failed search for InsertBefore also yields end, so
        // the sensor is then appended. With A, B, C listed, a new X before B gives A, X, B, C, and
        // a following Y before B lands between X and B. The iterator stays valid until the insert
        // because only the burn list changes in between.
        auto where = vList.end();
        if (pChild->GetAttributeValue(L"InsertBefore", &sBefore))
            where = std::find_if(vList.begin(), vList.end(),
                                 [&sBefore](const ZUZESensorRecord& r) { return r.IDName == sBefore; });
        if (!vImages.empty())
            ZIDISensorMap::zIDISensorBurnRecordList.push_back(ZUZESensorBurnRecord{record.IDName, vImages});
        vList.insert(where, std::move(record));
    }
}
} // namespace

// Returns false only for an element not named Sensor or one without ID_Name; other gaps are traced
// and reading continues. IDName is filled first because the later traces quote it. With bUpdate
// the record must already hold the sensor being changed.
bool ZIDISensorMap::ReadSensorElement(const GXMLElement& element, ZUZESensorRecord* pRecord,
                                      std::vector<GSensorDDSRec>* pImages, bool bUpdate)
{
    if (!element.IsNamed(L"Sensor"))
        return false;
    if (!element.GetAttributeValue(L"ID_Name", &pRecord->IDName))
    {
        GUtils::Trace(L"REQUIRED ATTRIBUTE MISSING OR EMPTY: ID_Name", __FILE__, __func__, __LINE__);
        return false;
    }
    ReadAttributes(element, pRecord, bUpdate);
    for (const GXMLElement* pChild : element.GetChildren())
        ReadChild(*pChild, pRecord, pImages, bUpdate);
    return true;
}

// Returns whether the main file could be parsed, not whether it held sensors: a parsed document
// without the expected two top-level items gives true and an empty list. A failed extensions file
// does not affect the result, and extensions are applied only when the main file has a root.
bool ZIDISensorMap::InitMap()
{
    // Only tests load twice; a second load replaces the first.
    zIDISensorRecordList.clear();
    zIDISensorBurnRecordList.clear();
    GUnitConversions::Free();
    GUnitConversions::gvUnitConversions.clear();

    bool bMainRead = false;
    {
        // Lives exactly as long as this block, so it covers the parsing and also the conversion of
        // text to numbers while records are filled. It is left empty when there is no application
        // object.
        std::optional<GPreferences::StClassicNumberLocale> classicLocale;
        if (GApplicationServices::Get().GetApplicationObject() != nullptr)
            classicLocale.emplace(GetAppPrefs());
        const ElementList vMain = ReadCatalogueFile(&OSGetMasterSensorMapFileRef, &bMainRead);
        const ElementList vExtension = ReadCatalogueFile(&OSGetSensorMapExtensionsFileRef, nullptr);
        if (const GXMLElement* pRoot = RootOf(vMain))
        {
            ReadMainFile(*pRoot);
            if (const GXMLElement* pExtensionRoot = RootOf(vExtension))
                ReadExtensionFile(*pExtensionRoot);
        }
    }

    // These repairs wait until both files are merged, so that calibrations added by an extension
    // get defaults too and a default changed by an extension is the one used. Initialize must
    // precede FixUnitConversions, which searches the family list emptied at the start.
    FixCalibrationIDs();
    FixCalibrationColumnNames();
    FixNumPlaces();
    GUnitConversions::Initialize();
    FixUnitConversions();

    // With no sensors loaded, automatic setup of live interfaces is turned off, provided a brain
    // object is returned.
    if (zIDISensorRecordList.empty())
    {
        if (ZIDIBrain* pBrain = DevUZABrain(false))
            pBrain->m_bAutoSetupLiveInterfaces = false;
    }
    return bMainRead;
}

void ZIDISensorMap::FreeMap()
{
    zIDISensorRecordList.clear();
    GUnitConversions::Free();
}

// A calibration without a positive ID takes the sensor's BaseID. With BaseID 12, calibration
// values 0 and 14 become 12 and 14.
void ZIDISensorMap::FixCalibrationIDs()
{
    for (ZUZESensorRecord& record : zIDISensorRecordList)
    {
        for (ZUZECalibrationRecord& cal : record.Calibrations)
        {
            if (cal.IDValue <= 0)
                cal.IDValue = record.BaseID;
        }
    }
}

// The long and short names fall back independently, so a calibration may keep its own long name
// and take the sensor's short one. This cannot be done while reading, since CollectDefaults may
// follow CalibrationList in the file.
void ZIDISensorMap::FixCalibrationColumnNames()
{
    for (ZUZESensorRecord& record : zIDISensorRecordList)
    {
        for (ZUZECalibrationRecord& cal : record.Calibrations)
        {
            if (cal.ColumnName.empty())
                cal.ColumnName = record.ColumnName;
            if (cal.ShortColumnName.empty())
                cal.ShortColumnName = record.DefaultColumnShortName;
        }
    }
}

void ZIDISensorMap::FixNumPlaces()
{
    for (ZUZESensorRecord& record : zIDISensorRecordList)
    {
        for (ZUZECalibrationRecord& cal : record.Calibrations)
        {
            // Here -1 marks a count still to be computed; an explicit 0 is kept. The computation
            // needs the sensor's final ProbeType as well as the calibration.
            if (cal.DecimalPlaces == -1)
                cal.DecimalPlaces =
                    ZIDIDataCalibration::ComputeNumPlacesFromCalibration(record.ProbeType, cal);
        }
    }
}

// Both sides of the comparison must be in the same language, because ReadChild stores the family
// name already localized. A sensor whose family is not found keeps its UnitConversions unchanged.
void ZIDISensorMap::FixUnitConversions()
{
    for (ZUZESensorRecord& record : zIDISensorRecordList)
    {
        const auto& vFamilies = GUnitConversions::gvUnitConversions;
        auto it = std::find_if(vFamilies.begin(), vFamilies.end(),
                               [&record](const SUnitConversionFamily& f)
                               { return f.m_sName == record.UnitConversionFamily; });
        if (it != vFamilies.end())
            record.UnitConversions = it->m_vConversions;
    }
}
