#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include <vector>

// The CBL lab unit: the program plays the calculator's part, sends the unit its numeric commands and
// reads back the channels that hold data.
class GTICalculatorSourceCBL : public GTICalculatorSource
{
public:
    explicit GTICalculatorSourceCBL(GStdObject* pParent);

    const char* GetClassnameString() const override { return "GTICalculatorSourceCBL"; }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool UpdateCatalog(bool bIncludeSavedExperiments) override;

    int64_t SendCBLCmd(const std::vector<double>& vCommand);
    int64_t GetCBLResponse(std::vector<double>* pValues);
    int64_t GetStatus(std::vector<double>* pValues);
    int64_t GetCalcList(const STICatalogItem& item, std::vector<double>* pValues);
    static int64_t ConvertCmdVectorToTIList(const std::vector<double>& /*vCommand*/) { return 0; }
};
