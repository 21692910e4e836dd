/*
 * Lets the user choose where a calibration is stored and prepares the contents of a smart sensor's
 * memory. Page edits go into the record's working copy, m_DDSRecord, not into the sensor's own
 * m_DDSRecord, and the difference between the two decides whether the warning shows. When pages or
 * the sensor type change, RebuildCalibrations brings the record's calibration list back in line
 * with the working copy, which therefore has to be updated first. The handlers that alter the copy
 * end by refreshing the warning and the default-page pop-up.
 */
#include "Dialogs/GCalibrateStoragePanel.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Dialogs/GBurnSmartSensorDlg.h"
#include "Dialogs/GCalibrateOutlets.h"
#include "Dialogs/GCalibrateSensorInfoPanel.h"
#include "Dialogs/SBurnSmartSensor.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr EHelpPage kHelpPageSensorTypeBeforeBurn = static_cast<EHelpPage>(131);
// Bytes 2 to 7: serial number, lot code and maker ID.
constexpr std::size_t kIdentityOffset = 2;
// The span is addressed as raw bytes, so these constants depend on the layout of GSensorDDSRec and
// must follow any change to its first fields.
constexpr std::size_t kIdentityLength = 6;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring PageUnits(const GCalibrationPage& page)
{
    return ZIDISensor::DecodeDDSUnits(page.Units, kSensorDDSUnitsLength);
}

bool SelectionValid(const SCalibrateOptions& record)
{
    return record.m_nSelected >= 0 && static_cast<uint64_t>(record.m_nSelected) < record.m_vCalibrations.size();
}
} // namespace

// Takes only the identity bytes from the given memory; the calibration pages and the default page
// in the working copy stay as edited.
void SCalibrateOptions::ResetFactoryData(const GSensorDDSRec& memory)
{
    std::memcpy(reinterpret_cast<uint8_t*>(&m_DDSRecord) + kIdentityOffset,
                reinterpret_cast<const uint8_t*>(&memory) + kIdentityOffset, kIdentityLength);
}

uint64_t GCalibrateStoragePanel::PageCount(uint8_t nHighestPage)
{
    // The argument is the index of the last page, so the count is one more: 0 gives 1 page.
    // Clamping before the addition keeps a byte such as 255 from producing more than kMaxPages,
    // which bounds the loops over CalibrationPages.
    return std::min<uint64_t>(nHighestPage, kMaxPages - 1) + 1;
}

void GCalibrateStoragePanel::Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

void GCalibrateStoragePanel::SetControls()
{
    const ZIDISensor* pSensor = m_pRecord->m_pSensor;
    GDialogs::OSSetControlText(m_pDialogController, IDC_STORAGE_NAME_STATIC, pSensor->GetSensorDescription(true, false));
    GCalibrateSensorInfoPanel::FillCalibrationPopup(m_pDialogController, IDC_STORAGE_CALIB_POPUP, *m_pRecord);
    GDialogs::OSSetControlText(m_pDialogController, IDC_STORAGE_WARNING_TEXT,
                               GTextUtils::StringReplace(Text(L"IDSX_CALIBRATION_STORAGE_INFO"),
                                                         Text(L"IDSX_CALIBRATION_STORAGE_OKAY_DONE_SUB"),
                                                         Text(L"IDSX_OK_REPLACEMENT"), L"", L""));
    const bool bSmart = pSensor->m_SensorRecord.DDS;
    GDialogs::OSShowControl(m_pDialogController, IDC_STORAGE_SET_SENSOR_CALIBRATION, bSmart);
    GDialogs::OSShowControl(m_pDialogController, IDC_STORAGE_DEFAULT_PAGE_POPUP, bSmart);
    GDialogs::OSShowControl(m_pDialogController, IDC_STORAGE_DEFAULT_PAGE_STATIC, bSmart);
    // Passes the record's own storage back in, which selects the matching radio button and sets
    // the enabled states.
    ChangeStorage(m_pRecord->m_eStorage);
    SetWarningAndDefaultPageDisplay();
}

void GCalibrateStoragePanel::ChangeStorage(ECalibrationStorageType eStorage)
{
    GDialogs::OSSetControlText(m_pDialogController, IDC_STORAGE_SMART_SENSOR, Text(L"IDSX_CALIBRATION_STORE_ONSENSOR"));
    GDialogs::OSSetControlText(m_pDialogController, IDC_STORAGE_COMPUTER, Text(L"IDSX_CALIBRATION_STORE_LOCAL"));
    GDialogs::OSSetControlText(m_pDialogController, IDC_STORAGE_FILE, Text(L"IDSX_CALIBRATION_STORE_FILE"));
    const ZUZESensorRecord& catalogue = m_pRecord->m_pSensor->m_SensorRecord;
    UpdateStoreOnSensorControls(catalogue.DDS || catalogue.Unknown);
    // Any other value asserts and leaves both the radio buttons and the record's storage as they
    // were. The filter matters because UpdateStorageRadioButtons treats whatever is not sensor or
    // computer as the file.
    const bool bKnown = eStorage == kCalibrationStorageSmartSensor || eStorage == kCalibrationStorageSensorMap ||
                        eStorage == kCalibrationStorageDocument;
    GUtils::AssertPreamble(bKnown, __FILE__, __func__, __LINE__, L"A storage the tab does not offer");
    if (bKnown)
        UpdateStorageRadioButtons(eStorage);
    SetWarningAndDefaultPageDisplay();
}

void GCalibrateStoragePanel::UpdateStoreOnSensorControls(bool bAllowed)
{
    const ZIDISensor* pSensor = m_pRecord->m_pSensor;
    GDialogs::OSEnableControl(m_pDialogController, IDC_STORAGE_SMART_SENSOR, bAllowed);
    const ZIDISource* pSource = ZIDIBrain::GetSourceByID(pSensor->m_nSourceID, false);
    // The null test has to come first, as the later terms call through pSource. Without an open
    // device the two write buttons stay disabled, even for a sensor that allows storage on it.
    const bool bOpen = pSource != nullptr && !pSource->IsOfflinePlaceholder() && pSource->IsDeviceOpen() &&
                       pSource->GetDevice() != nullptr;
    GDialogs::OSEnableControl(m_pDialogController, IDC_STORAGE_SET_SENSOR_CALIBRATION, bOpen && bAllowed);
    GDialogs::OSEnableControl(m_pDialogController, IDC_STORAGE_SET_FACTORY, bOpen && bAllowed);
    // Needs no open device, since setting the default only edits the working copy. A
    // LastValidCalPage of 0 means a single page, which leaves nothing to choose between.
    GDialogs::OSEnableControl(m_pDialogController, IDC_STORAGE_SET_DEFAULT_PAGE,
                              bAllowed && pSensor->m_SensorRecord.DDS && pSensor->m_DDSRecord.LastValidCalPage != 0);
    SetWarningAndDefaultPageDisplay();
}

void GCalibrateStoragePanel::UpdateStorageRadioButtons(ECalibrationStorageType eStorage)
{
    GDialogs::HandleRadioGroup(m_pDialogController, {IDC_STORAGE_SMART_SENSOR, IDC_STORAGE_COMPUTER, IDC_STORAGE_FILE},
                               eStorage == kCalibrationStorageSmartSensor ? IDC_STORAGE_SMART_SENSOR
                               : eStorage == kCalibrationStorageSensorMap ? IDC_STORAGE_COMPUTER
                                                                          : IDC_STORAGE_FILE);
    m_pRecord->m_eStorage = eStorage;
    // Compared with the storage the sensor already has, so merely showing the tab with that
    // storage does not raise the flag.
    if (eStorage != m_pRecord->m_pSensor->m_eCalibrationStorage)
        m_pRecord->m_bStorageChanged = true;
    SetWarningAndDefaultPageDisplay();
}

void GCalibrateStoragePanel::SetWarningAndDefaultPageDisplay()
{
    const GSensorDDSRec& copy = m_pRecord->m_DDSRecord;
    // Compares the whole record byte by byte, so a difference in any field shows the warning, be
    // it a page, the default page or an identity byte.
    GDialogs::OSShowControl(m_pDialogController, IDC_STORAGE_WARNING_TEXT,
                            std::memcmp(&copy, &m_pRecord->m_pSensor->m_DDSRecord, sizeof(GSensorDDSRec)) != 0);
    // Pages come from the working copy, so one just added appears at once. They are pushed in
    // order from 0, which lets OnSetDefaultPage use the selected position as the page number.
    const uint64_t nPages = PageCount(copy.LastValidCalPage);
    std::vector<cppstring> vPages;
    for (uint64_t p = 0; p < nPages; ++p)
        vPages.push_back(GBurnSmartSensorDlg::PageName(p, GTextUtils::ParenthesizeString(PageUnits(copy.CalibrationPages[p]))));
    // A default page past the pages shows no choice.
    const int32_t nDefault = copy.ActiveCalPage < nPages ? static_cast<int32_t>(copy.ActiveCalPage) : -1;
    GDialogs::OSSetDropDownUnicodeStrings(m_pDialogController, IDC_STORAGE_DEFAULT_PAGE_POPUP, vPages, cppstring(),
                                          nDefault, false);
}

void GCalibrateStoragePanel::OnSetDefaultPage()
{
    int32_t nPage = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_STORAGE_DEFAULT_PAGE_POPUP, &nPage, false);
    // No page chosen leaves the default as it is.
    if (nPage >= 0)
        m_pRecord->m_DDSRecord.ActiveCalPage = static_cast<uint8_t>(nPage & 0xFF);
    // The new default may make the copy differ from the sensor's record, or match it again, so the
    // warning has to be worked out anew.
    SetWarningAndDefaultPageDisplay();
}

void GCalibrateStoragePanel::OnChangeCalibration()
{
    GCalibrateSensorInfoPanel::StoreCalibrationChoice(m_pDialogController, IDC_STORAGE_CALIB_POPUP, m_pRecord);
}

// Puts the chosen calibration on a page of the working copy. It proposes a target page and a
// default, lets the dialog confirm or change them through the burn structure, and only then edits
// the copy and rebuilds the list.
void GCalibrateStoragePanel::OnWriteCalibration()
{
    if (!GUtils::AssertPreamble(SelectionValid(*m_pRecord), __FILE__, __func__, __LINE__,
                                L"The chosen calibration is not in the list"))
        return;
    // Held by value because the list changes below: an unsaved entry is erased from it, and
    // RebuildCalibrations replaces the rest.
    const ZUZECalibrationRecord calibration = m_pRecord->m_vCalibrations[static_cast<uint64_t>(m_pRecord->m_nSelected)];
    GSensorDDSRec& copy = m_pRecord->m_DDSRecord;
    SBurnSmartSensor burn;
    burn.m_sUnits = calibration.Units;
    burn.m_nPageCount = PageCount(copy.LastValidCalPage);
    // While there is room, the target is the first page after the existing ones: with one page,
    // page 0, the count is 1 and the new page is 1.
    burn.m_nTargetPage = burn.m_nPageCount;
    if (burn.m_nPageCount == kMaxPages)
    {
        // A full memory: the page already in these units, else the last; never page 0.
        burn.m_nTargetPage = 2;
        // The search starts at 1 to spare page 0 and stops at the lowest match. If pages 1 and 2
        // both carry the calibration's units, page 1 is taken.
        for (uint64_t p = 1; p < kMaxPages; ++p)
            if (PageUnits(copy.CalibrationPages[p]) == calibration.Units)
            {
                burn.m_nTargetPage = p;
                break;
            }
    }
    burn.m_nDefaultPage = burn.m_nTargetPage;
    // A stored default beyond the existing pages can't be shown as the previous one, so the target
    // page stands in for it.
    burn.m_nPreviousDefault = copy.ActiveCalPage < burn.m_nPageCount ? static_cast<int64_t>(copy.ActiveCalPage)
                                                                     : static_cast<int64_t>(burn.m_nTargetPage);
    for (uint64_t p = 0; p < burn.m_nPageCount; ++p)
        burn.m_vPageUnits.push_back(PageUnits(copy.CalibrationPages[p]));

    // Cancelling leaves the copy untouched. The range test is repeated after the dialog because
    // the target indexes CalibrationPages just below.
    if (GDialogs::OSBurnSmartSensorDialog(&burn) && burn.m_nTargetPage < kMaxPages)
    {
        copy.ActiveCalPage = static_cast<uint8_t>(std::min<uint64_t>(burn.m_nDefaultPage, kMaxPages - 1));
        GCalibrationPage& page = copy.CalibrationPages[burn.m_nTargetPage];
        ZIDISensor::EncodeDDSUnits(calibration.Units, page.Units, kSensorDDSUnitsLength);
        const std::vector<double>& vK = calibration.Coefficients;
        // Without coefficients the page keeps the ones it had. Otherwise all three are written,
        // with zeros for those not given, so nothing of the old equation remains: two values {1.5,
        // 2.0} give A = 1.5, B = 2.0, C = 0. A fourth or later value is not stored, and doubles
        // are narrowed to float.
        if (!vK.empty())
        {
            page.CalibrationCoefficientA = static_cast<float>(vK[0]);
            page.CalibrationCoefficientB = vK.size() >= 2 ? static_cast<float>(vK[1]) : 0.0f;
            page.CalibrationCoefficientC = vK.size() >= 3 ? static_cast<float>(vK[2]) : 0.0f;
        }
        // Turns the count back into the index of the last page, the reverse of PageCount: 2 pages
        // are stored as 1.
        copy.LastValidCalPage = static_cast<uint8_t>(std::min<uint64_t>(burn.m_nPageCount, kMaxPages) - 1);
        // An unsaved calibration now lives on a page, so its own entry goes, or it would be listed
        // twice. After the erase m_nSelected no longer denotes that entry, but the page index
        // passed along takes precedence over it.
        if (calibration.StorageType == kCalibrationStorageUnsaved)
        {
            m_pRecord->m_vCalibrations.erase(m_pRecord->m_vCalibrations.begin() + m_pRecord->m_nSelected);
            RebuildCalibrations(static_cast<int64_t>(burn.m_nTargetPage), true, false);
        }
        else
        {
            // The source entry remains in the list, and -1 asks for the current choice to be kept.
            RebuildCalibrations(-1, true, false);
        }
    }
    SetWarningAndDefaultPageDisplay();
}

// Replaces the working copy with the catalogue's factory data for a sensor type. The type is
// settled first, by asking the user when the catalogue entry covers several, and each way of
// backing out returns before the copy is touched.
void GCalibrateStoragePanel::OnWriteFactoryDefaults()
{
    ZIDISensor* pSensor = m_pRecord->m_pSensor;
    const ZUZESensorRecord& catalogue = pSensor->m_SensorRecord;
    int32_t nType = 0;
    if (catalogue.NumAutoIDs >= 2)
    {
        SSelectNamesOptions pick;
        pick.m_vNames = catalogue.SwitchLabels;
        pick.m_bSingleSelection = true;
        pick.m_nHelpID = kHelpPageSensorTypeBeforeBurn;
        pick.m_sTitle = Text(L"IDSX_PROMPT_FOR_SWITCH_BEFORE_BURN");
        pick.m_sInstructions = Text(L"IDSX_PROMPT_FOR_SWITCH_BEFORE_BURN_INSTRUCT");
        // List positions are type IDs counted from BaseID. With BaseID 5, an ID of 7 preselects
        // position 2, and picking position 2 gives 2 + 5 = 7 again. An ID outside the range
        // preselects nothing.
        const int64_t nOffset = static_cast<int64_t>(pSensor->m_nAutoIDValue) - catalogue.BaseID;
        if (nOffset >= 0 && nOffset < catalogue.NumAutoIDs)
            pick.m_vSelectedIndices.push_back(static_cast<uint64_t>(nOffset));
        if (!GDialogs::OSSelectNamesDialog(&pick) || pick.m_vSelectedIndices.empty())
        {
            SetWarningAndDefaultPageDisplay();
            return;
        }
        nType = static_cast<int32_t>(pick.m_vSelectedIndices.front()) + catalogue.BaseID;
        GUtils::AssertPreamble(nType > 0, __FILE__, __func__, __LINE__, L"A sensor type above 0");
        // Comes before the comparison below, which reads m_nAutoIDValue, so a value updated by
        // this call is the one compared with the chosen type.
        pSensor->ReadLiveSensorID();
        if (pSensor->m_nAutoIDValue > 0 && pSensor->m_nAutoIDValue != nType &&
            !ZIDISensor::BurningDiffSensorTypeWarningMessageBox(pSensor->m_nAutoIDValue, nType))
        {
            SetWarningAndDefaultPageDisplay();
            return;
        }
    }
    else
    {
        nType = pSensor->GetCurrentAutoIDValue();
        // The warning appears only if the sensor has an ID of at least 1 that differs from the
        // type to be written; an ID of 0 or less passes without a question.
        if (pSensor->m_nAutoIDValue >= 1 && pSensor->m_nAutoIDValue != nType &&
            !ZIDISensor::BurningDiffSensorTypeWarningMessageBox(pSensor->m_nAutoIDValue, nType))
        {
            SetWarningAndDefaultPageDisplay();
            return;
        }
    }

    GSensorDDSRec& copy = m_pRecord->m_DDSRecord;
    // The saved record supplies what must survive the replacement, while the lookup works on a
    // separate image, so a failed lookup leaves the working copy as it was.
    const GSensorDDSRec saved = copy;
    GSensorDDSRec image = copy;
    if (ZIDISensorMap::FindFactoryDefaultSensorBurnData(catalogue.IDName, nType, &image))
    {
        copy = image;
        // For a smart sensor that keeps its type, page 0 stays as it was in the copy. The test has
        // to run before m_nSensorIDValue is overwritten below, or it would always find the types
        // equal.
        if (catalogue.DDS && m_pRecord->m_nSensorIDValue == nType)
            copy.CalibrationPages[0] = saved.CalibrationPages[0];
        // The factory image describes a type, not one particular sensor, so the identity bytes are
        // put back over it.
        std::memcpy(reinterpret_cast<uint8_t*>(&copy) + kIdentityOffset,
                    reinterpret_cast<const uint8_t*>(&saved) + kIdentityOffset, kIdentityLength);
        m_pRecord->m_nSensorIDValue = nType;
        m_pRecord->m_bFactoryWrite = true;
        // Reads both the copy and m_nSensorIDValue, so it has to follow their assignment. The
        // pages are rebuilt only for a smart sensor, the catalogue's records in either case.
        RebuildCalibrations(-1, catalogue.DDS, true);
    }
    else
    {
        GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_MISSING_DEFAULT_SENSORMAP_BURN"),
                                                     Text(L"IDSX_MISSING_DEFAULT_SENSORMAP_BURN_SUB"),
                                                     catalogue.IDName, L"", L""));
    }
    SetWarningAndDefaultPageDisplay();
}

// Builds a new list in which the records of the requested kinds are replaced and the others keep
// their order, then finds the choice again. An nIndex other than -1 selects that page of the
// rebuilt memory records; -1 tries to keep the current choice.
void GCalibrateStoragePanel::RebuildCalibrations(int64_t nIndex, bool bFromMemory, bool bFromCatalogue)
{
    const ZIDISensor* pSensor = m_pRecord->m_pSensor;
    const cppstring& sIDName = pSensor->m_SensorRecord.IDName;
    const GSensorDDSRec& copy = m_pRecord->m_DDSRecord;
    std::vector<ZUZECalibrationRecord> vPages;
    if (bFromMemory)
        vPages = ZIDISensor::BuildSmartSensorCalibrationRecordVector(sIDName, copy, copy.CalibrationPages,
                                                                     PageCount(copy.LastValidCalPage));
    std::vector<ZUZECalibrationRecord> vCatalogue;
    if (bFromCatalogue)
        vCatalogue = ZIDISensor::BuildSensorMapCalibrationRecordVector(sIDName, m_pRecord->m_nSensorIDValue);

    // A reference to the live list, not a copy, so the record's list must not change until the new
    // one is complete and the choice is settled.
    const std::vector<ZUZECalibrationRecord>& vOld = m_pRecord->m_vCalibrations;
    std::vector<ZUZECalibrationRecord> vNew;
    bool bPagesPlaced = false;
    bool bCataloguePlaced = false;
    uint64_t nPageStart = 0;
    int64_t nKeptSelection = -1;
    for (std::size_t i = 0; i < vOld.size(); ++i)
    {
        const ZUZECalibrationRecord& old = vOld[i];
        // The first old page record is replaced by the whole new set and later ones are dropped.
        // With A from the catalogue, pages P0 and P1 and an unsaved U, a third page turns [A, P0,
        // P1, U] into [A, P0, P1, P2, U].
        if (bFromMemory && old.StorageType == kCalibrationStorageSmartSensor)
        {
            if (!bPagesPlaced)
            {
                nPageStart = vNew.size();
                vNew.insert(vNew.end(), vPages.begin(), vPages.end());
                bPagesPlaced = true;
            }
            continue;
        }
        if (bFromCatalogue && old.StorageType == kCalibrationStorageSensorMap)
        {
            if (!bCataloguePlaced)
            {
                vNew.insert(vNew.end(), vCatalogue.begin(), vCatalogue.end());
                bCataloguePlaced = true;
            }
            continue;
        }
        // Notes where a surviving choice lands, since its position can shift: U in the example
        // moves from 3 to 4.
        if (static_cast<int64_t>(i) == m_pRecord->m_nSelected)
            nKeptSelection = static_cast<int64_t>(vNew.size());
        vNew.push_back(old);
    }
    // A list without records of a kind being rebuilt (a smart sensor whose memory held no page) takes the
    // new ones at its end.
    if (bFromMemory && !bPagesPlaced)
    {
        nPageStart = vNew.size();
        vNew.insert(vNew.end(), vPages.begin(), vPages.end());
    }
    if (bFromCatalogue && !bCataloguePlaced)
        vNew.insert(vNew.end(), vCatalogue.begin(), vCatalogue.end());

    int64_t nSelected = 0;
    // Page numbers count from the first memory record, not from the top of the list: with
    // nPageStart 1, page 2 is entry 3.
    if (nIndex != -1)
        nSelected = static_cast<int64_t>(nPageStart) + nIndex;
    else if (nKeptSelection != -1)
        nSelected = nKeptSelection;
    else if (SelectionValid(*m_pRecord))
    {
        // The chosen record was itself replaced, so the first new one with the same units and
        // storage kind takes over. If there is none, the choice falls to entry 0.
        const ZUZECalibrationRecord& previous = vOld[static_cast<uint64_t>(m_pRecord->m_nSelected)];
        const auto same = std::find_if(vNew.begin(), vNew.end(),
                                       [&previous](const ZUZECalibrationRecord& record)
                                       { return record.Units == previous.Units && record.StorageType == previous.StorageType; });
        if (same != vNew.end())
            nSelected = same - vNew.begin();
    }
    // From here on vOld and references into it no longer show the old records, so the choice had
    // to be worked out before this assignment.
    m_pRecord->m_vCalibrations = vNew;
    m_pRecord->m_nSelected = nSelected;
    GUtils::AssertPreamble(SelectionValid(*m_pRecord), __FILE__, __func__, __LINE__,
                           L"The rebuilt list lost its choice");
    // Fails only when the new list is empty, as index 0 is then out of range; the pop-up is left
    // alone in that case.
    if (SelectionValid(*m_pRecord))
        GCalibrateSensorInfoPanel::FillCalibrationPopup(m_pDialogController, IDC_STORAGE_CALIB_POPUP, *m_pRecord);
}
