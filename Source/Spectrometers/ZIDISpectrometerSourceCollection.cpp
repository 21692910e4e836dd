// Reading spectra, the value at a chosen wavelength or band, live readouts, and moving a full spectrum
// into the latest data set's shared wavelength column and the source's value column.
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/ZIDIBrain.h"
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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace
{
// Whether each wavelength lies above the one before, every row from the one before's row to its own
// lies below it, and its own row holds it; the rows ascend, by nStep each when that is not 0. No branch
// depends on the values, and a NaN passes no test.
bool RowsStillFound(const GCell* pCells, const uint64_t* pRows, uint64_t nStep, const double* pWavelengths,
                    std::size_t nCount)
{
    bool bSame = true;
    // The rows before the first wavelength's.
    for (uint64_t r = 0; r < pRows[0]; ++r)
        bSame &= pCells[r].m_fValue < pWavelengths[0];
    bSame &= pCells[pRows[0]].m_fValue == pWavelengths[0];
    std::size_t i = 1;
#if defined(__SSE2__)
    // Rows that step evenly, as interleaved spectrometers' do: two wavelengths at a time, each with its
    // own row and the rows it passes at the same distances below. Two spectrometers pass one row each.
    const auto Pair = [](const GCell& a, const GCell& b)
    { return _mm_unpacklo_pd(_mm_load_sd(&a.m_fValue), _mm_load_sd(&b.m_fValue)); };
    __m128d vSame = _mm_castsi128_pd(_mm_set1_epi32(-1));
    if (nStep == 2)
        for (uint64_t r = pRows[1]; i + 2 <= nCount; i += 2, r += 4)
        {
            const __m128d w = _mm_loadu_pd(pWavelengths + i);
            const __m128d wBefore = _mm_loadu_pd(pWavelengths + i - 1);
            const __m128d vOwn = _mm_cmpeq_pd(Pair(pCells[r], pCells[r + 2]), w);
            const __m128d vPassed = _mm_cmplt_pd(Pair(pCells[r - 1], pCells[r + 1]), w);
            vSame = _mm_and_pd(vSame, _mm_and_pd(_mm_and_pd(_mm_cmplt_pd(wBefore, w), vOwn), vPassed));
        }
    else if (nStep > 0)
        for (uint64_t r = pRows[1]; i + 2 <= nCount; i += 2, r += 2 * nStep)
        {
            const __m128d w = _mm_loadu_pd(pWavelengths + i);
            const __m128d wBefore = _mm_loadu_pd(pWavelengths + i - 1);
            __m128d vTest = _mm_and_pd(_mm_cmplt_pd(wBefore, w), _mm_cmpeq_pd(Pair(pCells[r], pCells[r + nStep]), w));
            for (uint64_t j = 1; j < nStep; ++j)
                vTest = _mm_and_pd(vTest, _mm_cmplt_pd(Pair(pCells[r - j], pCells[r + nStep - j]), w));
            vSame = _mm_and_pd(vSame, vTest);
        }
    bSame &= _mm_movemask_pd(vSame) == 3;
#endif
    for (; i < nCount; ++i)
    {
        const double w = pWavelengths[i];
        bSame &= pWavelengths[i - 1] < w && pRows[i - 1] < pRows[i];
        for (uint64_t r = pRows[i - 1] + 1; r < pRows[i]; ++r)
            bSame &= pCells[r].m_fValue < w;
        bSame &= pCells[pRows[i]].m_fValue == w;
    }
    return bSame;
}
} // namespace

const uint64_t* ZIDISpectrometerSource::FindRowsOfWavelengths(const std::vector<GCell>& vCells,
                                                             const std::vector<double>& vWavelengths,
                                                             std::vector<uint64_t>* pvRows,
                                                             uint64_t* pStep)
{
    *pStep = 0;
    const std::size_t nCount = vWavelengths.size();
    const double* pWavelengths = vWavelengths.data();
    const GCell* const pBegin = vCells.data();
    // The rows the last spectrum found are the walk's answer when each wavelength lies above the one
    // before, every row from the one before's row to its own lies below it, and its own row holds it.
    // One pass without branches on the values tells; a NaN passes no test.
    if (!m_vFoundRows.empty() && m_vFoundRows.size() == nCount && m_vFoundRows.back() < vCells.size())
    {
        const uint64_t* pFound = m_vFoundRows.data();
        if (RowsStillFound(pBegin, pFound, m_nFoundStep, pWavelengths, nCount))
        {
            *pStep = m_nFoundStep;
            return pFound;
        }
    }
    // Both ascending: each wavelength moves on past the rows below it and must find its own value there.
    m_vFoundRows.clear();
    pvRows->resize(nCount);
    uint64_t* pRows = pvRows->data();
    const GCell* pCell = pBegin;
    const GCell* const pEnd = pBegin + vCells.size();
    bool bRising = true;
    for (std::size_t i = 0; i < nCount; ++i)
    {
        const double w = pWavelengths[i];
        while (pCell != pEnd && pCell->m_fValue < w)
            ++pCell;
        if (pCell == pEnd || pCell->m_fValue != w)
            return nullptr;
        pRows[i] = static_cast<uint64_t>(pCell - pBegin);
        bRising = bRising && (i == 0 || pRows[i] > pRows[i - 1]);
    }
    // Kept for the next spectrum when each wavelength found a row of its own, with the step between rows
    // when they step evenly.
    if (bRising)
    {
        m_vFoundRows.assign(pRows, pRows + nCount);
        const uint64_t nStep = nCount > 1 ? pRows[1] - pRows[0] : 1;
        uint64_t nUneven = 0;
        for (std::size_t i = 1; i < nCount; ++i)
            nUneven |= (pRows[i] - pRows[i - 1]) ^ nStep;
        m_nFoundStep = nUneven == 0 ? nStep : 0;
        *pStep = m_nFoundStep;
    }
    return pRows;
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
    // The spectrum's lists, and its rows, live here while it is written, and are kept for the next one.
    struct StSpectrumLists
    {
        ZIDISpectrometerSource* m_pSource;
        std::vector<double> m_vWavelengths = std::move(m_pSource->m_vSpareLists[0]);
        std::vector<double> m_vValues = std::move(m_pSource->m_vSpareLists[1]);
        std::vector<uint64_t> m_vRows = std::move(m_pSource->m_vSpectrumRows);
        std::vector<double> m_vMerged = std::move(m_pSource->m_vMergedWavelengths);
        ~StSpectrumLists()
        {
            m_pSource->m_vMergedWavelengths = std::move(m_vMerged);
            m_pSource->m_vSpareLists[0] = std::move(m_vWavelengths);
            m_pSource->m_vSpareLists[1] = std::move(m_vValues);
            m_pSource->m_vSpectrumRows = std::move(m_vRows);
        }
    } lists{this};
    std::size_t nEntries = 0;
    {
        StLockSharedData lock(pHandler, 5);
        if (!lock.IsLocked())
            return 0;
        // The spectrum is consumed: its lists move out and the handler's entries stay, empty, with the
        // storage of the spectrum before.
        std::vector<SSharedData>& vHandlerData = pHandler->SharedData();
        nEntries = vHandlerData.size();
        for (std::size_t i = 0; i < nEntries; ++i)
        {
            std::vector<double>* pList = i == 0 ? &lists.m_vWavelengths
                                         : i == 1 ? &lists.m_vValues
                                                  : nullptr;
            if (pList == nullptr)
            {
                vHandlerData[i].m_vValues.clear();
                continue;
            }
            pList->clear();
            pList->swap(vHandlerData[i].m_vValues);
        }
    }
    if (nEntries != 2 || lists.m_vWavelengths.empty() ||
        lists.m_vWavelengths.size() != lists.m_vValues.size())
        return 0;
    const std::vector<double>& vWavelengths = lists.m_vWavelengths;
    const std::vector<double>& vValues = lists.m_vValues;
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
    if (!vFull.empty())
    {
        const std::vector<uint64_t> vIDs = vFull.front()->GetSensorColumnIDs();
        if (!vIDs.empty())
            pValueColumn = pLatest->GetColumn(vIDs.front());
    }
    if (!GUtils::AssertPreamble(pWaveColumn != nullptr && pValueColumn != nullptr, __FILE__, __func__,
                                __LINE__, L"No wavelength or value column"))
        return 0;

    bool bWaveChanged = false;
    std::vector<GColumn*> vNoted;
    const std::vector<ZIDISensor*> vEveryFull = pManager->GetSensorPtrVector(kSensorTypeSpectrometerFull, 0);
    if (vEveryFull.size() < 2)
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
        std::vector<uint64_t>& vRows = lists.m_vRows;
        uint64_t nStep = 0;
        const uint64_t* pRows = FindRowsOfWavelengths(pWaveColumn->GetCellVector(), vWavelengths, &vRows, &nStep);
        if (pRows == nullptr)
        {
            vRows.resize(vWavelengths.size());
            pRows = vRows.data();
            // The column's rows as numbers (NaN where a row holds none) and the new wavelengths, merged.
            const std::vector<GCell>& vOld = pWaveColumn->GetCellVector();
            std::vector<double>& vMerged = lists.m_vMerged;
            vMerged.resize(vOld.size() + vWavelengths.size());
            double* const pMergedBegin = vMerged.data();
            double* pMerged = pMergedBegin;
            const GCell* pOld = vOld.data();
            const GCell* const pOldEnd = pOld + vOld.size();
            for (std::size_t i = 0; i < vWavelengths.size(); ++i)
            {
                const double w = vWavelengths[i];
                while (pOld != pOldEnd && pOld->ValidValueOrNaN() < w)
                    *pMerged++ = (pOld++)->ValidValueOrNaN();
                vRows[i] = static_cast<uint64_t>(pMerged - pMergedBegin);
                *pMerged++ = w;
                if (pOld != pOldEnd && pOld->ValidValueOrNaN() == w)
                    ++pOld;
            }
            for (; pOld != pOldEnd; ++pOld)
                *pMerged++ = pOld->ValidValueOrNaN();
            const auto nMerged = static_cast<std::size_t>(pMerged - pMergedBegin);
            pWaveColumn->DeleteAllCells(false);
            pWaveColumn->AddValueCells(pMergedBegin, nMerged);
            bWaveChanged = true;
            for (ZIDISensor* pSensor : vEveryFull)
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
        // Each value at its wavelength's row; the rows between, of other spectrometers, are left as they
        // are. Of values sharing a row (a wavelength twice), the last.
        if (nStep != 0)
            pValueColumn->SetCellValuesStepping(pRows[0], nStep, vValues.data(), vValues.size());
        else
            pValueColumn->SetCellValuesAtRows(pRows, vValues.data(), vValues.size());
        // The live value is the one at the middle of the range: at the first wavelength not below it, found
        // by halving when the wavelengths are known to ascend.
        const double fMiddle = (m_dWavelengthMin + m_dWavelengthMax) / 2.0;
        std::size_t nMiddle = 0;
        if (pRows == m_vFoundRows.data() && !std::isnan(fMiddle))
            nMiddle = static_cast<std::size_t>(
                std::lower_bound(vWavelengths.begin(), vWavelengths.end(), fMiddle) - vWavelengths.begin());
        else
            while (nMiddle < vWavelengths.size() && !(vWavelengths[nMiddle] >= fMiddle))
                ++nMiddle;
        if (nMiddle < vWavelengths.size())
            pValueColumn->SetCellValue(pRows[nMiddle], vValues[nMiddle]);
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
