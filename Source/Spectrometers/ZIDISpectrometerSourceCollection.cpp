// Reading spectra, the value at a chosen wavelength or band, live readouts, and moving a full spectrum
// into the latest data set's shared wavelength column and the source's value column.
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GDocument.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const wchar_t kAdjustmentFile[] = L"SpectrometerIntensityAdjustments.txt";
} // namespace

int32_t ZIDISpectrometerSource::DeviceSampleTimeMs(int32_t nPresetMs) const
{
    int32_t nMicroseconds = nPresetMs * 1000;
    SpecGetIntegrationTime(&nMicroseconds);
    return nMicroseconds / 1000;
}

bool ZIDISpectrometerSource::GetValuesFromDevice(std::vector<double>* pvValues, int32_t nSampleTimeMs,
                                                 int32_t, int32_t nScans, bool, bool)
{
    if (!GUtils::AssertPreamble(pvValues != nullptr, __FILE__, __func__, __LINE__, L"No output"))
        return false;
    if (m_pSpecDevice == nullptr)
        return false;
    Spec_HighLevelParameters params;
    params.m_nSampleTimeMs = nSampleTimeMs;
    params.m_nBoxcarWidth = m_nBoxcar;
    params.m_nScansToAverage = nScans;
    params.m_fMinWavelength = m_dWavelengthMin;
    params.m_fMaxWavelength = m_dWavelengthMax;
    std::vector<double> vBuffer(m_nNumPixels, 0.0);
    int32_t nCount = static_cast<int32_t>(m_nNumPixels);
    const int32_t nStatus = WarnIfMutexLockFailed(
        SpecHL_GetCalibratedSpectra(m_pSpecDevice, &params, 1, 0, vBuffer.data(), &nCount));
    // A failed read, or one that does not give a value per pixel, is no spectrum: nothing of it is kept.
    if (nStatus != kSpec_StatusOK || nCount != static_cast<int32_t>(m_nNumPixels))
        return false;
    *pvValues = std::move(vBuffer);
    if (pvValues != &m_vdLatestSpectrum)
        m_vdLatestSpectrum = *pvValues;
    return true;
}

bool ZIDISpectrometerSource::GetDarkValuesFromDevice(std::vector<double>* pvValues, int32_t nSampleTimeMs,
                                                     int32_t nBoxcar, int32_t nScans, bool bRangeOnly,
                                                     bool bAdjust)
{
    if (!GUtils::AssertPreamble(pvValues != nullptr, __FILE__, __func__, __LINE__, L"No output"))
        return false;
    if (m_pSpecDevice == nullptr)
        return false;
    int32_t nStatus = GQSpecSetIntegrationTime(m_pSpecDevice, nSampleTimeMs * 1000);
    if (nStatus == kSpec_StatusOK)
    {
        GQSpecSetBoxcarWidth(m_pSpecDevice, nBoxcar);
        GQSpecSetScansToAverage(m_pSpecDevice, nScans);
        m_pdPixelBuffer.assign(m_nNumPixels, 0.0);
        nStatus =
            GQSpecGetDarkScan(m_pSpecDevice, m_pdPixelBuffer.data(), static_cast<int32_t>(m_nNumPixels));
    }
    if (nStatus != kSpec_StatusOK)
        return false;
    m_vdLatestSpectrum.assign(m_nNumPixels, 0.0);
    for (uint64_t i = 0; i < m_nNumPixels; ++i)
    {
        const double w = i < m_vdWavelengths.size() ? m_vdWavelengths[i] : kNaN;
        if (bRangeOnly && !GUtils::IsBetween(m_dWavelengthMin, w, m_dWavelengthMax))
            m_vdLatestSpectrum[i] = kNaN;
        else if (bAdjust && i < m_vdIntensityAdjustment.size())
            m_vdLatestSpectrum[i] = m_pdPixelBuffer[i] * m_vdIntensityAdjustment[i];
        else
            m_vdLatestSpectrum[i] = m_pdPixelBuffer[i];
    }
    *pvValues = m_vdLatestSpectrum;
    return true;
}

uint64_t ZIDISpectrometerSource::GetIndexFromWavelength(double x) const
{
    if (!GUtils::AssertPreamble(!m_vdWavelengths.empty(), __FILE__, __func__, __LINE__, L"No wavelengths"))
        return 0;
    const std::vector<double>& w = m_vdWavelengths;
    if (x <= w.front())
        return 0;
    if (x >= w.back())
        return w.size() - 1;
    uint64_t lo = 0;
    uint64_t hi = w.size() - 1;
    while (hi > lo + 1)
    {
        const uint64_t mid = (lo + hi) / 2;
        if (w[mid] == x)
            return mid;
        if (w[mid] < x)
            lo = mid;
        else
            hi = mid;
    }
    if (w[lo] == x)
        return lo;
    if (w[hi] == x)
        return hi;
    return x - w[lo] <= w[hi] - x ? lo : hi;
}

double ZIDISpectrometerSource::GetWavelengthFromIndex(uint64_t nIndex) const
{
    if (!GUtils::AssertPreamble(nIndex < m_vdWavelengths.size(), __FILE__, __func__, __LINE__,
                                L"No such pixel"))
        return kNaN;
    return m_vdWavelengths[nIndex];
}

double ZIDISpectrometerSource::ComputeValueForSensor(const ZIDISensor* pSensor,
                                                     const std::vector<double>& vSpectrum) const
{
    if (pSensor == nullptr || m_vdWavelengths.empty() || vSpectrum.size() != m_vdWavelengths.size())
        return kNaN;
    const double w1 = pSensor->m_fWavelength;
    const double w2 = pSensor->m_fWavelengthEnd;
    uint64_t i1 = GetIndexFromWavelength(w1);
    uint64_t i2 = i1;
    if (w2 < 0.0)
    {
        if (m_nWavelengthSampleMode != 1)
            return vSpectrum[i1];
        const double b =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SPECTROMETER_WAVELENGTH_BAND_WIDTH", 5.0);
        i1 = GetIndexFromWavelength(w1 - b);
        i2 = GetIndexFromWavelength(w1 + b);
    }
    else
    {
        i2 = GetIndexFromWavelength(w2);
        // A range given backwards is the same range; both ends on one pixel give that pixel.
        if (i2 < i1)
            std::swap(i1, i2);
        if (i1 == i2)
            return vSpectrum[i1];
    }
    if (i2 == 0)
        return kNaN;
    double fSum = 0.0;
    for (uint64_t i = i1; i <= i2; ++i)
        fSum += vSpectrum[i];
    return fSum / static_cast<double>(i2 - i1 + 1);
}

bool ZIDISpectrometerSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, L"No output"))
        return false;
    *pValue = kNaN;
    if (GetSpectrometerSensor() == nullptr)
        return false;
    if (!CalibrationOKToCollect())
        return true;
    const std::vector<ZIDISensor*> vWave = SensorsOfKind(kSensorTypeSpectrometerWave);
    const std::vector<ZIDISensor*> vFull = SensorsOfKind(kSensorTypeSpectrometerFull);
    const bool bWave = nChannelIndex >= 1 && nChannelIndex - 1 < vWave.size();
    if (!bWave && vFull.empty())
        return false;
    if (nChannelIndex == 1 && !GetValuesFromDevice(&m_vdLiveSpectrum, DeviceSampleTimeMs(15), 0, 1))
        m_vdLiveSpectrum.clear();
    if (m_vdLiveSpectrum.empty() || m_vdLiveSpectrum.size() != m_vdWavelengths.size())
        return false;
    if (bWave)
        *pValue = ComputeValueForSensor(vWave[nChannelIndex - 1], m_vdLiveSpectrum);
    else
    {
        const uint64_t nMiddle = GetIndexFromWavelength((m_dWavelengthMin + m_dWavelengthMax) / 2.0);
        *pValue = m_vdLiveSpectrum[std::min<uint64_t>(nMiddle + 1, m_vdLiveSpectrum.size() - 1)];
    }
    return true;
}

bool ZIDISpectrometerSource::QueryChannelForID(uint64_t, int32_t* pAutoID)
{
    if (pAutoID != nullptr)
        *pAutoID = 0;
    return true;
}

void ZIDISpectrometerSource::InitializeIntensityAdjustment()
{
    m_vdIntensityAdjustment.clear();
    if (QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_USE_INTENSITY_ADJUSTMENTS") != L"yes")
        return;
    const cppstring sPath = GUtils::OSGetSupportFolder() + kAdjustmentFile;
    std::ifstream in(GTextUtils::ConvertUTF16WideStringToUTF8String(sPath));
    if (!in)
    {
        GUtils::Trace(L"Could not open " + sPath, __FILE__, __func__, __LINE__);
        return;
    }
    uint64_t nPoints = 0;
    std::vector<double> vWave;
    std::vector<double> vFactor;
    bool bGood = static_cast<bool>(in >> nPoints) && nPoints >= 2 && nPoints <= 1000000;
    for (uint64_t j = 0; bGood && j < nPoints; ++j)
    {
        double w = 0.0;
        double f = 0.0;
        bGood = static_cast<bool>(in >> w >> f) && std::isfinite(w) && std::isfinite(f);
        vWave.push_back(w);
        vFactor.push_back(f);
    }
    // A damaged table would scale every spectrum wrongly: the spectra stay as they are read.
    if (!bGood)
    {
        GUtils::Trace(L"Damaged intensity adjustment file " + sPath + L": no adjustment used", __FILE__,
                      __func__, __LINE__);
        return;
    }
    m_vdIntensityAdjustment.assign(m_nNumPixels, 1.0);
    for (uint64_t i = 0; i < m_nNumPixels && i < m_vdWavelengths.size(); ++i)
    {
        const double w = m_vdWavelengths[i];
        for (std::size_t j = 0; j + 1 < vWave.size(); ++j)
            if (vWave[j] <= w && w < vWave[j + 1])
            {
                m_vdIntensityAdjustment[i] =
                    vFactor[j] + (vFactor[j + 1] - vFactor[j]) * (w - vWave[j]) / (vWave[j + 1] - vWave[j]);
                break;
            }
    }
}

void ZIDISpectrometerSource::ConfigureForCollection()
{
    SetSensorLiveReadouts();
}

void ZIDISpectrometerSource::ConfigureForLiveReadouts()
{
    SetSensorLiveReadouts();
}

void ZIDISpectrometerSource::SetSensorLiveReadouts()
{
    ZIDISensor* pSensor = GetSpectrometerSensor();
    if (pSensor == nullptr)
        return;
    const bool bOn = !IsSpectrometerFullSpectrum();
    pSensor->SetLiveReadouts(bOn);
    if (GColumn* pColumn = GetSpecSensorColumn())
        pColumn->SetShowLiveReadout(bOn);
}

int64_t ZIDISpectrometerSource::RUDProcessCollectedData()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr || pRecord->m_eUserCollectMode != kUserCollectModeFullSpectrum)
        return ZIDISource::RUDProcessCollectedData();
    ZIDICollectHandler* pHandler = RUDGetFirstCollectHandlerPtr();
    if (pHandler == nullptr)
        return 0;
    std::vector<SSharedData> vShared;
    {
        StLockSharedData lock(pHandler, 5);
        if (!lock.IsLocked())
            return 0;
        // The spectrum is consumed: its lists move out and the handler's entries stay, empty.
        std::vector<SSharedData>& vHandlerData = pHandler->SharedData();
        vShared.resize(vHandlerData.size());
        for (std::size_t i = 0; i < vShared.size(); ++i)
            vShared[i].m_vValues.swap(vHandlerData[i].m_vValues);
    }
    if (vShared.size() != 2 || vShared[0].m_vValues.empty() ||
        vShared[0].m_vValues.size() != vShared[1].m_vValues.size())
        return 0;
    const std::vector<double>& vWavelengths = vShared[0].m_vValues;
    const std::vector<double>& vValues = vShared[1].m_vValues;
    if (GDocument* pDocument = GDocument::GetCurrentDocument())
        pDocument->SetDirty(true);

    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    if (pManager->m_nAutoStoreCountdown == 1)
    {
        if (pLatest != nullptr)
            if (GColumn* pWave = pLatest->GetColumn(pLatest->GetWavelengthColumnID()))
                pWave->m_nStartTime = GTimeUtils::OSTime();
        pManager->StoreLatestRun(true);
        pManager->m_nAutoStoreCountdown = pRecord->m_nStoreLatestMax;
        pLatest = ZIDIBrain::GetLatestDataSetPtr();
    }
    else if (pManager->m_nAutoStoreCountdown != 0)
        --pManager->m_nAutoStoreCountdown;

    if (!GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set"))
        return 0;
    GColumn* pWaveColumn = pLatest->GetColumn(pLatest->GetWavelengthColumnID());
    const std::vector<ZIDISensor*> vFull = SensorsOfKind(kSensorTypeSpectrometerFull);
    GColumn* pValueColumn = nullptr;
    if (!vFull.empty() && !vFull.front()->GetSensorColumnIDs().empty())
        pValueColumn = pLatest->GetColumn(vFull.front()->GetSensorColumnIDs().front());
    if (!GUtils::AssertPreamble(pWaveColumn != nullptr && pValueColumn != nullptr, __FILE__, __func__,
                                __LINE__, L"No wavelength or value column"))
        return 0;

    bool bWaveChanged = false;
    std::vector<GColumn*> vNoted;
    if (pManager->GetSensorPtrVector(kSensorTypeSpectrometerFull, 0).size() < 2)
    {
        pWaveColumn->DeleteAllCells(false);
        pValueColumn->DeleteAllCells(false);
        pWaveColumn->AddValueCells(vWavelengths.data(), vWavelengths.size());
        pValueColumn->AddValueCells(vValues.data(), vValues.size());
        bWaveChanged = true;
    }
    else
    {
        // Both ascending: each new wavelength finds or makes its row of the shared column. Most spectra
        // find every row already there; otherwise the merged column is built in one pass and written
        // once, rather than a row inserted at a time.
        const std::vector<GCell>& vCells = pWaveColumn->GetCellVector();
        std::vector<uint64_t> vRows(vWavelengths.size(), 0);
        bool bRowsAdded = false;
        std::size_t nOld = 0;
        for (std::size_t i = 0; i < vWavelengths.size() && !bRowsAdded; ++i)
        {
            while (nOld < vCells.size() && vCells[nOld].m_fValue < vWavelengths[i])
                ++nOld;
            bRowsAdded = nOld >= vCells.size() || vCells[nOld].m_fValue != vWavelengths[i];
            vRows[i] = nOld;
        }
        if (bRowsAdded)
        {
            const std::vector<double> vOld = pWaveColumn->GetValueCellVectorWithNANs();
            std::vector<double> vMerged;
            vMerged.reserve(vOld.size() + vWavelengths.size());
            nOld = 0;
            for (std::size_t i = 0; i < vWavelengths.size(); ++i)
            {
                const double w = vWavelengths[i];
                while (nOld < vOld.size() && vOld[nOld] < w)
                    vMerged.push_back(vOld[nOld++]);
                vRows[i] = vMerged.size();
                vMerged.push_back(w);
                if (nOld < vOld.size() && vOld[nOld] == w)
                    ++nOld;
            }
            vMerged.insert(vMerged.end(), vOld.begin() + static_cast<std::ptrdiff_t>(nOld), vOld.end());
            pWaveColumn->DeleteAllCells(false);
            pWaveColumn->AddValueCells(vMerged.data(), vMerged.size());
        }
        if (bRowsAdded)
        {
            bWaveChanged = true;
            for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeSpectrometerFull, 0))
            {
                const std::vector<uint64_t> vIDs = pSensor->GetSensorColumnIDs();
                GColumn* pColumn = vIDs.empty() ? nullptr : pLatest->GetColumn(vIDs.front());
                if (pColumn == nullptr || pColumn == pValueColumn)
                    continue;
                const uint64_t nFormer = pColumn->GetNumCells();
                pColumn->DeleteAllCells(false);
                SColumnDataChange change{pColumn->GetID(), 0, nFormer == 0 ? 0 : nFormer - 1, false};
                pColumn->Broadcast(GMsg::kColumnRangeChanged, &change);
            }
            pValueColumn->DeleteAllCells(false);
        }
        // The values at their rows, in one write from the first row to the last; the rows between that
        // belong to other spectrometers stay without a value.
        // Each block of rows is written blank, then its values go to their rows as the block is mended:
        // no span is copied, and no row waits on the one before. Of values sharing a row (a wavelength
        // twice), the last.
        struct SSpectrumRows
        {
            const uint64_t* m_pRow;
            const uint64_t* m_pEnd;
            const double* m_pValue;
            static double Next() { return std::numeric_limits<double>::quiet_NaN(); }
            bool Mend(uint64_t nRow, double* pValues, std::size_t nCount)
            {
                for (; m_pRow != m_pEnd && *m_pRow < nRow + nCount; ++m_pRow, ++m_pValue)
                    pValues[*m_pRow - nRow] = *m_pValue;
                return true;
            }
        };
        const uint64_t nFirstRow = vRows.front();
        pValueColumn->SetCellValuesFrom(nFirstRow, vRows.back() - nFirstRow + 1,
                                        SSpectrumRows{vRows.data(), vRows.data() + vRows.size(), vValues.data()});
        // The live value is the one at the middle of the range.
        const double fMiddle = (m_dWavelengthMin + m_dWavelengthMax) / 2.0;
        for (std::size_t i = 0; i < vWavelengths.size(); ++i)
            if (vWavelengths[i] >= fMiddle)
            {
                pValueColumn->SetCellValue(vRows[i], vValues[i]);
                break;
            }
        if (bWaveChanged)
            vNoted.push_back(pWaveColumn);
        vNoted.push_back(pValueColumn);
    }
    if (vNoted.empty())
    {
        const double fMiddle = (m_dWavelengthMin + m_dWavelengthMax) / 2.0;
        for (std::size_t i = 0; i < vWavelengths.size(); ++i)
            if (vWavelengths[i] >= fMiddle)
            {
                pValueColumn->SetCellValue(i, vValues[i]);
                break;
            }
        vNoted = {pWaveColumn, pValueColumn};
    }
    for (GColumn* pColumn : vNoted)
    {
        const uint64_t nCells = pColumn->GetNumCells();
        SColumnDataChange change{pColumn->GetID(), 0, nCells == 0 ? 0 : nCells - 1, false};
        pColumn->Broadcast(GMsg::kColumnRangeChanged, &change);
    }
    return 0;
}
