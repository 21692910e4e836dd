#pragma once

#include "Dialogs/Framework/QBXSimpleChooserUI.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/HWInterfaceType.h"

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// The choice of a wireless sensor among those advertising nearby: a chooser sheet whose rows are the
// connection manager's discovered peripherals, kept current while the scan runs. The chosen peripheral
// goes to the completion; the chooser owns the window and deletes it after the answer.
class GBluetoothSmartDiscoveryWindow : public Lumo::HWInterfaceConnectionManangerClientProtocol,
                                       public QBXSimpleChooserUIClientProtocol
{
public:
    using Completion = std::function<void(std::shared_ptr<Lumo::BLEPeripheral>)>;
    using InterfaceKinds = std::set<std::pair<Lumo::HWInterfaceType, int>>;

    static GBluetoothSmartDiscoveryWindow* CreateDiscoveryWindow();
    ~GBluetoothSmartDiscoveryWindow() override;
    GBluetoothSmartDiscoveryWindow(const GBluetoothSmartDiscoveryWindow&) = delete;
    GBluetoothSmartDiscoveryWindow& operator=(const GBluetoothSmartDiscoveryWindow&) = delete;

    void ConnectionManagerDidUpdateListOfDiscoveredPeripherals(
        Lumo::HWInterfaceConnectionManager* pManager,
        const std::vector<std::shared_ptr<Lumo::BLEPeripheral>>& vList) override;
    void ConnectionManagerDidUpdatePeripheralLiveReadout(
        Lumo::HWInterfaceConnectionManager* pManager,
        std::shared_ptr<Lumo::BLEPeripheral> pPeripheral) override;

    size_t NumberOfRows(QBXSimpleChooserUI* pChooser) override;
    cppstring IconFilenameForRow(QBXSimpleChooserUI* pChooser, size_t nRow) override;
    bool IsStaleRow(QBXSimpleChooserUI* pChooser, size_t nRow) override;
    cppstring HWInterfaceTypeLabelForRow(QBXSimpleChooserUI* pChooser, size_t nRow) override;
    cppstring MainLabelTextForRow(QBXSimpleChooserUI* pChooser, size_t nRow) override;
    cppstring DetailLabelTextForRow(QBXSimpleChooserUI* pChooser, size_t nRow) override;
    cppstring UniqueIdentifierForRow(QBXSimpleChooserUI* pChooser, size_t nRow) override;
    void UserSelectedRows(QBXSimpleChooserUI* pChooser, std::vector<size_t> vRows) override;
    void UserCanceled(QBXSimpleChooserUI* pChooser) override;
    EHelpPage HelpPage() override;

    // Shows the chooser on the window (a GtkWindow, or none for the document window) and starts
    // scanning; returns at once. The kinds do not restrict the rows.
    void ShowModalWindowWithCompletion(Completion completion, void* pParentWindow,
                                       const InterfaceKinds& kinds);

    // The chooser shown for this window; null once the user has answered.
    QBXSimpleChooserUI* Chooser() const { return m_pChooser; }

private:
    GBluetoothSmartDiscoveryWindow() = default;
    // The row's peripheral in a fresh copy of the manager's list; empty off the list.
    static std::shared_ptr<Lumo::BLEPeripheral> PeripheralAtRow(size_t nRow);
    // The choice is over: no more scanning, and the chooser goes once its own handler has returned.
    void EndChoice();

    Completion m_completion;
    QBXSimpleChooserUI* m_pChooser = nullptr;
};
