// A connected sensor's columns in the latest data set: its main column and the calculated columns of its
// catalogue calibration, taken over from a replaced or unplugged sensor where they match.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

namespace
{
// All 64 bits set, so it cannot be mistaken for conversion 0, which is a valid index into
// UnitConversions.
constexpr uint64_t kNoConversion = ~uint64_t(0);

bool IsManualConfiguration()
{
    return GApplicationServices::Get().GetManualSensorConfig() == 1;
}

bool IsAutomatic()
{
    // Without a document the answer is no, which leaves the widening of graph ranges in the
    // methods below possible.
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr && pDocument->IsAutomaticEnabled();
}
} // namespace

// Guards BuildSensorColumns, which dereferences the sensor without a test of its own. A null
// sensor, or one whose record has no calibrations, adds nothing, yet both log entries are still
// written while the log is open.
void ZIDIBrain::AddColumnsForSensor(ZIDISensor* pSensor, bool bNewFamily, bool bKeepColumns,
                                    bool bWithPrimaryColumns)
{
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Brain-AddColumnsForSensor", "Source/ZIDIBrain", "AddColumnsForSensor", 8386);
    if (pSensor != nullptr && !pSensor->m_SensorRecord.Calibrations.empty())
        BuildSensorColumns(pSensor, bNewFamily, bKeepColumns, bWithPrimaryColumns);
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Brain-AddColumnsForSensor-end", "Source/ZIDIBrain", "AddColumnsForSensor", 9111);
}

// Finds or creates the main column first, then lets AddCalculatedColumns derive the others from
// it, and finally deletes the saved columns that nobody claimed. Columns to announce, trace or
// show on meters are gathered in one SSensorColumnLists on the way and handed to ShowSensorColumns
// at the end.
void ZIDIBrain::BuildSensorColumns(ZIDISensor* pSensor, bool bNewFamily, bool bKeepColumns,
                                   bool bWithPrimaryColumns)
{
    const ZUZESensorRecord& record = pSensor->m_SensorRecord;
    ZIDISource* pSource = GetSourceByID(pSensor->m_nSourceID, true);
    if (pSource != nullptr)
        pSource->RUDCreateCollectHandler();
    // The former matches move into a local list and the sensor's own list is emptied, because
    // AddColumnMatch refills it below. From here on vSaved is a list of columns still to be
    // claimed: an ID set to 0 means claimed, an ID left over means the column is deleted near the
    // end.
    std::vector<SColumnMatch> vSaved = pSensor->m_vColumnMatches;
    pSensor->m_vColumnMatches.clear();
    GDataSet* pLatest = FindOrCreateLatestDataSet();
    if (pLatest == nullptr)
        return;
    // Comes before any sensor column is made, since AddCalculatedColumns later reads the primary
    // column's name and units for its equations.
    if (bWithPrimaryColumns)
        HandlePrimaryColumns(false, bKeepColumns);
    SetNumPlacesForTime();

    ZUZECalibrationRecord cal;
    const bool bCalibration = pSensor->GetCurrentCalibrationRecord(&cal);
    GUtils::AssertPreamble(bCalibration, "Source/ZIDIBrain", "AddColumnsForSensor", 8419, L"No calibration");
    if (!bCalibration)
        return;
    auto ForgetSaved = [&vSaved](uint64_t nColumnID)
    {
        for (SColumnMatch& match : vSaved)
            if (match.m_nColumnID == nColumnID)
                match.m_nColumnID = 0;
    };

    SSensorColumnLists lists;
    GColumn* pMain = nullptr;
    bool bTakenOver = false;
    bool bNew = false;
    if (!vSaved.empty())
    {
        // The front entry is the main column, because AddColumnMatch is called for it before
        // AddCalculatedColumns adds the others. It is struck from vSaved even if the data set no
        // longer has such a column, in which case the search goes on below.
        const uint64_t nSavedID = vSaved.front().m_nColumnID;
        ForgetSaved(nSavedID);
        pMain = pLatest->GetColumn(nSavedID);
        if (pMain != nullptr)
        {
            pMain->m_bHasFormerSensor = false;
            pMain->m_bSensorColumn = true;
            pMain->m_bSensorInputColumn = true;
            pSensor->SetSensorColumnIDs({nSavedID});
            bTakenOver = true;
        }
    }
    if (pMain == nullptr)
    {
        // Second choice: a column left behind by an earlier sensor. The last number is the
        // column's place within the sensor, 0 for the main column, and its equation is empty
        // because it holds measured values.
        uint64_t nConversion = kNoConversion;
        pMain = GColumn::MatchOldSensorColumn(pSensor, pLatest, &nConversion, 0, cppstring());
        if (pMain != nullptr)
        {
            pMain->m_bHasFormerSensor = false;
            bTakenOver = true;
            // The index is tested against the record's own list before it is used, as the column
            // may come from a sensor with other conversions. If no calibration is found for the
            // converted units, cal stays as the sensor gave it.
            if (nConversion != kNoConversion && nConversion < record.UnitConversions.size())
            {
                pSensor->SetCurrentConversionIndex(nConversion);
                ZUZECalibrationRecord converted;
                if (ZIDICommon::GetCalibrationRecordByPrettyUnits(
                        record, &converted, record.UnitConversions[nConversion].m_sTo, record.BaseID, -1))
                    cal = converted;
            }
        }
    }
    bool bWavelengthName = false;
    if (pMain == nullptr)
    {
        // Last choice, a fresh column. Only this path sets bNew and puts the main column into
        // m_vNew, so only a fresh one is announced, gets a listener and is given a colour.
        pMain = pLatest->AddNewColumn();
        if (pMain != nullptr)
        {
            bNew = true;
            pMain->m_bSensorColumn = true;
            // A NumPP of -1 stands for automatic. With 5, for example, the automatic flag becomes
            // false and the interval 5; with -1 the flag becomes true and the interval is left
            // alone.
            pMain->m_bDisplayPPIntervalAuto = cal.NumPP == -1;
            if (cal.NumPP != -1)
                pMain->m_nDisplayPPInterval = cal.NumPP;
            pMain->SetShowLiveReadout(pSensor->IsDisplayLiveReadouts());
            if (pSensor->m_fWavelength > 0)
                bWavelengthName = GUtils::AssertPreamble(
                    dynamic_cast<ZIDISpectrometerSource*>(pSource) != nullptr, "Source/ZIDIBrain",
                    "AddColumnsForSensor", 8495, L"A wavelength sensor not on a spectrometer");
            lists.m_vNew.push_back(pMain->GetID());
        }
    }
    // Manual configuration overrides the caller: with bNewFamily false, neither this method nor
    // AddCalculatedColumns widens graph ranges, and ShowSensorColumns is told the same.
    if (IsManualConfiguration())
        bNewFamily = false;
    GUtils::AssertPreamble(pMain != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 8578,
                           L"No main column");
    if (pMain == nullptr)
        return;
    // Leaving here also skips the deletion of unclaimed columns below, so the saved calculated
    // columns stay in the data set. A fresh column never takes this exit, because bTakenOver is
    // false for it and it still needs its name and units.
    if (bTakenOver && bKeepColumns)
    {
        // The column stays exactly as it was, but it is the sensor's own from now on, so that removing
        // or replacing the sensor again finds it.
        pSensor->AddColumnMatch(SColumnMatch{pMain->GetID(), pMain->m_sMatchTag});
        return;
    }

    // Graph ranges follow the sensor only for a new family, outside automatic mode, and once
    // m_bAutoSetupLiveInterfaces is set, which OnLaunchTimerTick does when the launch delay ends.
    const bool bAutoTune = !IsAutomatic() && bNewFamily && m_bAutoSetupLiveInterfaces;
    if (cal.Trace)
    {
        lists.m_vTrace.push_back(SColumnToTrace{pMain->GetID(), cal.StripChart, cal.YMin, cal.YMax});
        if (bAutoTune && bNew)
            GAcquisitionPages::Get().WidenGraphsTracing(pMain->GetID(), cal.YMin, cal.YMax, &cal.PrettyUnits,
                                                        8521);
    }
    // An empty catalogue name keeps the name the column has now. This has to be settled before
    // AddCalculatedColumns runs, because the equations refer to the main column by name.
    const cppstring sWanted = cal.ColumnName.empty() ? pMain->GetName() : cal.ColumnName;
    pMain->SetName(pLatest->GetUniqueDataObjectName(sWanted, pMain->GetName()), true);
    pMain->SetShortName(cal.ShortColumnName);
    pMain->SetUnits(cal.PrettyUnits);
    pMain->SetPrecisionRelatedFlags(static_cast<int32_t>(cal.DecimalPlaces));
    pMain->m_bThickLines = true;
    pMain->m_bProtected = true;
    pMain->m_bUserEditable = false;
    pMain->m_bUserCreated = false;
    pMain->m_bAllowUserDelete = false;
    pMain->m_bSensorColumn = true;
    pMain->InitWithSensorName(record.IDName);
    pMain->m_nDataSourceID = pSensor->m_nSourceID;
    pMain->m_bSensorInputColumn = true;
    // The tag keeps the plain catalogue name even where the visible name had to be made unique. A
    // column shown as "Force 2" can still carry the tag "Force", and it is the tag that a later
    // sensor is compared with.
    pMain->m_sMatchTag = cal.ColumnName;
    pSensor->AddColumnMatch(SColumnMatch{pMain->GetID(), cal.ColumnName});
    AdjustColumnNames(cal.ColumnName, cal.ShortColumnName);
    // Named once the column is the sensor's, so that the catalogue's name does not replace it.
    if (bWavelengthName)
        ZIDISpectrometerSource::SetColumnName(pSensor);
    if (bNew)
        pLatest->ChooseColumnColor(pMain);
    if (record.AutoAddDigitalMeter)
        lists.m_vDigitalMeters.push_back(pMain->GetID());
    if (record.AutoAddGauge)
        lists.m_vGauges.push_back(pMain->GetID());
    if (record.AutoAddThermometer)
        lists.m_vThermometers.push_back(pMain->GetID());

    // Claims entries in vSaved by setting their IDs to 0 and appends to the lists, so both must be
    // passed before the clean-up and the announcements below.
    AddCalculatedColumns(pSensor, cal, pMain, pLatest, bNewFamily, &vSaved, &lists);

    // Asked for only now, so that the list can include the calculated columns just matched. Those
    // taken over may come with other flags and are brought into line with the main column here.
    const std::vector<uint64_t> vOwn = pSensor->GetSensorColumnIDs();
    for (uint64_t nID : vOwn)
    {
        GColumn* pColumn = pLatest->GetColumn(nID);
        GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 8788,
                               L"A sensor column is missing");
        if (pColumn == nullptr)
            continue;
        pColumn->m_bThickLines = true;
        pColumn->m_bProtected = true;
        pColumn->m_bUserCreated = false;
        pColumn->m_bSensorColumn = true;
        // Applies to columns computed from the distance column: the metre text in their units is
        // replaced by the unit chosen for the photogate. If that is "cm", for example, "m/s"
        // becomes "cm/s" where "m" is the metre text. An ID of 0 means no distance column was
        // found.
        if (cal.SetDistance && lists.m_nDistanceColumnID != 0 &&
            pColumn->IsDependentOn(lists.m_nDistanceColumnID))
            pColumn->m_sUnits = GTextUtils::StringReplace(
                pColumn->m_sUnits, QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_METERS"),
                pSensor->m_sPhotogateUnits);
    }
    // New columns are announced to the application first and then told to report to this manager.
    // The manager's ID is held in a local variable because the message takes a pointer to it.
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &lists.m_vNew);
    uint64_t nManagerID = GetID();
    for (uint64_t nID : lists.m_vNew)
        if (GStdObject* pColumn = GetStdObjectPtr(nID))
            pColumn->Message(GMsg::kAddListener, &nManagerID);

    // What still has an ID was claimed by neither the main column nor a calculated one. With saved
    // columns 11, 12 and 13, where 11 became the main column and 12 matched a calculated entry,
    // only 13 is deleted.
    for (const SColumnMatch& match : vSaved)
        if (match.m_nColumnID != 0 && pLatest->GetColumn(match.m_nColumnID) != nullptr)
            DeleteObject(pLatest, match.m_nColumnID);
    if (GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld())
        pWorld->DeleteEmptyAutoCreatedDataSets();
    GMessenger::PostAsyncMessage(GetID(), GMsg::kDeleteUnusedPhotogateConstants, "Source/ZIDIBrain",
                                 "AddColumnsForSensor", __LINE__);

    bool bHeatPulser = false;
    // The count above zero is what allows front() to be taken from the sensor vector below.
    if (GetNumSensors(cppstring(ZIDICommon::k_sHeatPulserSensorIDName), 0) > 0)
    {
        bHeatPulser = true;
        // The latest data set may be gone when deleting the saved columns emptied it.
        if (GDataSet* pNow = GetLatestDataSetPtr())
        {
            const std::vector<ZIDISensor*> vPulsers =
                GetSensorPtrVector(cppstring(ZIDICommon::k_sHeatPulserSensorIDName), 0);
            const std::vector<uint64_t> vPulserColumns = vPulsers.front()->GetSensorColumnIDs();
            // While the pulser has no column of its own, 0 is passed on as the column ID.
            const uint64_t nFrom = vPulserColumns.empty() ? 0 : vPulserColumns.front();
            // Covers the whole data set and not just this sensor's columns, so it gives the same
            // result whether the pulser or the other sensor was connected first.
            for (uint64_t nID : pNow->GetColumnIDs(true))
            {
                GColumn* pColumn = pNow->GetColumn(nID);
                GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 8826,
                                       L"A column is missing");
                if (pColumn == nullptr)
                    continue;
                pColumn->m_bDisplayPPFromColumn = true;
                pColumn->SetDisplayPPColumnID(nFrom);
            }
        }
    }
    GAcquisitionPages::Get().ShowSensorColumns(*this, pSensor, lists, bNewFamily, bHeatPulser);
}

// Each catalogue entry gets its column in one of three ways, tried in order: a saved column with
// the same tag, a column left by a former sensor, or a new calculated column. An entry for which
// all three fail is skipped, and its name is then missing from vMadeNames for the entries after
// it.
void ZIDIBrain::AddCalculatedColumns(ZIDISensor* pSensor, const ZUZECalibrationRecord& cal, GColumn* pMain,
                                     GDataSet* pLatest, bool bNewFamily, std::vector<SColumnMatch>* pvSaved,
                                     SSensorColumnLists* pLists)
{
    auto* pPrimary = pLatest->GetColumn(pLatest->GetPrimaryColumnID());
    const cppstring sPrimaryName = pPrimary != nullptr ? pPrimary->GetName() : cppstring();
    const cppstring sPrimaryUnits = pPrimary != nullptr ? pPrimary->GetUnits() : cppstring();
    const cppstring sUnitsSub = QBXResourceStrings::StringValueForKey(L"IDSX_T_UNITS_SUB");
    const cppstring sDistanceSub = QBXResourceStrings::StringValueForKey(L"IDSX_D_SUB");
    const bool bAutoTune = !IsAutomatic() && bNewFamily && m_bAutoSetupLiveInterfaces;
    std::vector<cppstring> vMadeNames;
    for (std::size_t nEntry = 0; nEntry < cal.CalcColumns.size(); ++nEntry)
    {
        const SCalcColumnCalibration& entry = cal.CalcColumns[nEntry];
        // If the placeholder were "X", units of "m/X" would become "m/min" with a primary column
        // in "min". Without a primary column, or with one that has no units, the abbreviation for
        // seconds is put in.
        const cppstring sUnits = GTextUtils::StringReplace(
            entry.Units, sUnitsSub,
            sPrimaryUnits.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_SECONDS_ABBREVIATION")
                                  : sPrimaryUnits);
        // Built before a column is looked for, since all three ways need it. vMadeNames holds the
        // actual names of the columns made so far, so an equation can refer to earlier entries,
        // and the catalogue order matters.
        const cppstring sEquation = GCalcColumnSource::ProcessEquationString(
            MakeEquationForCalcColumn(entry.Equation, pMain->GetName(), cal.UserParameterUnits, sPrimaryName,
                                      vMadeNames, pSensor->m_nSourceID,
                                      static_cast<unsigned long>(pSensor->m_nChannelIndex)),
            pLatest->GetID());

        GColumn* pColumn = nullptr;
        for (SColumnMatch& match : *pvSaved)
        {
            if (match.m_nColumnID == 0 || match.m_sMatchTag != entry.Name)
                continue;
            if (GColumn* pSaved = pLatest->GetColumn(match.m_nColumnID))
                pColumn = pSaved;
            // The ID is cleared for a matching tag even if the column no longer exists. If several
            // saved entries share the tag, the last one whose column is still there is used.
            match.m_nColumnID = 0;
        }
        if (pColumn != nullptr)
        {
            pColumn->SetName(pLatest->GetUniqueDataObjectName(entry.Name, pColumn->GetName()), true);
            pColumn->SetShortName(entry.ShortName);
            pColumn->SetUnits(sUnits);
            auto* pCalc = dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr());
            GUtils::AssertPreamble(pCalc != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 8675,
                                   L"A calculated column without its source");
            // A reused column keeps its ID and only its equation is exchanged, which is needed
            // because the main column may have a new name.
            if (pCalc != nullptr)
                pCalc->SetEquation(sEquation);
        }
        else if ((pColumn = GColumn::MatchOldSensorColumn(pSensor, pLatest, nullptr, nEntry + 1, sEquation)))
        {
            pColumn->m_bHasFormerSensor = false;
            // The column found this way may also be among the saved ones. Unless it is struck out
            // there, the clean-up in BuildSensorColumns would delete a column now in use.
            for (SColumnMatch& match : *pvSaved)
                if (match.m_nColumnID == pColumn->GetID())
                    match.m_nColumnID = 0;
        }
        else if ((pColumn = pLatest->AddNewCalcColumn(entry.Name, entry.ShortName, sUnits, sEquation)))
        {
            pLatest->ChooseColumnColor(pColumn);
            // As the motion detectors' preference switches them: a live position gives a readout only to
            // what is computed point by point.
            const cppstring& sIDName = pSensor->m_SensorRecord.IDName;
            const bool bMotion = sIDName == ZIDICommon::k_sMotionDetectorIDName ||
                                 sIDName == ZIDICommon::k_sUSBMotionDetectorIDName;
            pColumn->SetShowLiveReadout(entry.LiveReadouts &&
                                        (!bMotion || pColumn->GetNumDependentPoints() == 1));
            pLists->m_vNew.push_back(pColumn->GetID());
        }
        if (pColumn == nullptr)
            continue;
        if (entry.Trace)
        {
            pLists->m_vTrace.push_back(
                SColumnToTrace{pColumn->GetID(), entry.StripChart, entry.YMin, entry.YMax});
            if (bAutoTune)
                GAcquisitionPages::Get().WidenGraphsTracing(pColumn->GetID(), entry.YMin, entry.YMax, nullptr,
                                                            8714);
        }
        pColumn->SetPrecisionRelatedFlags(entry.DecimalPlaces);
        pColumn->m_sMatchTag = entry.Name;
        pSensor->AddColumnMatch(SColumnMatch{pColumn->GetID(), entry.Name});
        AdjustColumnNames(entry.Name, entry.ShortName);
        vMadeNames.push_back(pColumn->GetName());
        // The distance column is recognised by the placeholder in the catalogue equation, not by
        // its name. If several entries contain it, the last one wins.
        if (sDistanceSub.empty() || entry.Equation.find(sDistanceSub) != cppstring::npos)
            pLists->m_nDistanceColumnID = pColumn->GetID();
        if (entry.AutoAddDigitalMeter)
            pLists->m_vDigitalMeters.push_back(pColumn->GetID());
        if (entry.AutoAddGauge)
            pLists->m_vGauges.push_back(pColumn->GetID());
        if (entry.AutoAddThermometer)
            pLists->m_vThermometers.push_back(pColumn->GetID());
        // Stores the catalogue form with its placeholders, not sEquation, in which the names of
        // this sensor's columns are already filled in.
        pColumn->m_sSiblingCalcEquation = entry.Equation;
    }
}
