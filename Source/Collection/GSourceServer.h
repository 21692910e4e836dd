#pragma once

#include "Objects/GStdObject.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

class GDataSource;
class GPortRef;
struct SImportText;

// The source factory (object 13): it makes the data sources and owns them, its children in the order
// added, and writes and reads the document element that holds them.
class GSourceServer : public GStdObject
{
public:
    explicit GSourceServer(GStdObject* pParent);
    ~GSourceServer() override;

    // The object of the class that belongs to the type, with the parent; null for other types. It joins
    // no child list.
    static GStdObject* FactoryCreate(EStdObjectType eType, GStdObject* pParent);
    // Tests and benchmarks have FactoryCreate build their own objects: a hook that answers null leaves
    // the type to the table. The program never sets one; an empty hook removes it.
    using FactoryHook = std::function<GStdObject*(EStdObjectType, GStdObject*)>;
    static void SetFactoryHook(FactoryHook hook);

    // A device source of the type (51 makes 50), adopted and, given a port, with its device made for it;
    // 43 makes the control unit's source, which has no port. Its ID, 0 for a type that is no device source.
    uint64_t NewRUDSource(EStdObjectType eType, GPortRef* pPortRef);
    // The calculator found on the port, as a source; 0 when none answers.
    uint64_t FindAndCreateCalculator(GPortRef* pPortRef);
    // The calculator source the port's link and machine ID call for; 0 when its device cannot be made (it
    // stays a child) or for a USB link that is not CARS.
    uint64_t NewTICalculatorSource(GPortRef* pPortRef);
    uint64_t NewTIBenchlinkImportSource(GPortRef* pPortRef);
    // The direct children that are device sources, in child order; with a type other than 0 only those.
    std::vector<uint64_t> DevUZASourceIDs(EStdObjectType eType) const;
    // Adopts a source that is not already below the factory; always -1.
    int64_t AddNewSource(GDataSource* pSource);
    void DeleteAllSources();
    // Every source but the device sources and the control unit's goes.
    void DeleteAllNonRUDSources();
    // Configures, sets up and runs one text import, each step only after the one before succeeded; the
    // source goes in every case. 0 on success, else -1.
    int64_t NewTextImportSource(SImportText* pRequest);

    // "DataSourceServer": the factory's base tags and the element of every source, a device source only
    // while it carries a sensor.
    void WriteToVODEStream(std::wostream* pOut) override;
    // The same without any device source: the undo snapshot's.
    void WriteNonRUDToVODEStream(std::wostream* pOut);
    // A source element makes its source: a device source offline through the acquisition manager, a
    // derived-column source, which recomputes once the queue is delivered.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // 57, 568 and the imports 513 and 514 (data: SImportText*) are the factory's; any other goes to the
    // sources until one answers.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;

private:
    void WriteSources(std::wostream* pOut, bool bDeviceSources);
    // Made offline by the acquisition manager with its sensor-setup window, then read; a renumbered
    // source takes its window along and is told to the manager.
    void ReadDeviceSource(GFileIO& reader, EStdObjectType eType);
};
