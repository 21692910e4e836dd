#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include <string>
#include <vector>

// The CBL 2 lab unit: its channels with stored points, read in blocks, and the experiments stored in it.
// The command and reply operations are its transport, which the older interface replaces with its text.
class GTICalculatorSourceCBL2 : public GTICalculatorSource
{
public:
    explicit GTICalculatorSourceCBL2(GStdObject* pParent);
    GTICalculatorSourceCBL2(EStdObjectType eType, GStdObject* pParent);

    const char* GetClassnameString() const override { return "GTICalculatorSourceCBL2"; }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool UpdateCatalog(bool bIncludeSavedExperiments) override;

    virtual int64_t SendCBL2Cmd(const std::vector<double>& vCommand);
    // With a label wanted, a transport that sends labels as text fills it instead of the values.
    virtual int64_t GetCBL2Response(std::vector<double>* pValues, std::string* pLabel);
    virtual int64_t SendBenchlinkGet() { return 0; }
    virtual int64_t MakeAndSendCBL2Command(const std::vector<double>& vCommand);

    int64_t GetStatus(std::vector<double>* pValues);
    void AddActiveChannelToCatalog(int64_t nChannel);
    int64_t GetCalcList(const STICatalogItem& item, std::vector<double>* pValues);
    bool HasNumberedMotionNames() const { return m_bNumberedMotionNames; }
    int64_t GetPointsAvailable() const { return m_nPointsAvailable; }

    // -- Stored experiments.
    int64_t GetNumberOfSavedExperiments(int64_t* pCount);
    int64_t UpdateArchiveCatalog();
    int64_t GetCalcSavedExperiment(const STICatalogItem& item, STIVar_SAVEDEXP* pExperiment);
    int64_t GetExperimentalSetup(const STICatalogItem& item, STIVar_SAVEDEXP* pExperiment);
    int64_t GetUserInputExperimentalData(STIVar_SAVEDEXP* pExperiment);
    int64_t GetDataSetExperimentalData(STIVar_SAVEDEXP* pExperiment);
    static std::string ConvertVectorToLabel(const std::vector<double>& vValues);
    // --

    static constexpr int64_t kBlockSize = 500;
};
