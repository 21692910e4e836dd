#pragma once

#include "App/Services/GHelp.h"
#include "Base/QBXTypes.h"

#include <cstddef>
#include <vector>

class QBXSimpleChooserUI;

// What a simple chooser shows and whom it tells: one row per item (rows from 0), the answer, the help.
class QBXSimpleChooserUIClientProtocol
{
public:
    virtual size_t NumberOfRows(QBXSimpleChooserUI* pChooser) = 0;
    // The application image's name; empty for none.
    virtual cppstring IconFilenameForRow(QBXSimpleChooserUI* pChooser, size_t nRow) = 0;
    // No longer heard from.
    virtual bool IsStaleRow(QBXSimpleChooserUI* pChooser, size_t nRow) = 0;
    virtual cppstring HWInterfaceTypeLabelForRow(QBXSimpleChooserUI* pChooser, size_t nRow) = 0;
    virtual cppstring MainLabelTextForRow(QBXSimpleChooserUI* pChooser, size_t nRow) = 0;
    virtual cppstring DetailLabelTextForRow(QBXSimpleChooserUI* pChooser, size_t nRow) = 0;
    // The row's identity across reloads.
    virtual cppstring UniqueIdentifierForRow(QBXSimpleChooserUI* pChooser, size_t nRow) = 0;
    // The user confirmed these rows (a copy).
    virtual void UserSelectedRows(QBXSimpleChooserUI* pChooser, std::vector<size_t> vRows) = 0;
    virtual void UserCanceled(QBXSimpleChooserUI* pChooser) = 0;
    // Never 0.
    virtual EHelpPage HelpPage() = 0;
    virtual ~QBXSimpleChooserUIClientProtocol() = default;
};

// A small modal list chooser shown as a sheet: a table of rows from its client, a status line with a
// spinner, OK, Cancel and Help. It keeps the texts and the client and decides what OK, Cancel and Help do;
// its platform subclass shows it. The client is the chooser's once set, and goes when the choice is over.
class QBXSimpleChooserUI
{
public:
    // The platform's chooser, with the initial texts; the caller owns it.
    static QBXSimpleChooserUI* CreateChooserUI();

    QBXSimpleChooserUI(const QBXSimpleChooserUI&) = delete;
    QBXSimpleChooserUI& operator=(const QBXSimpleChooserUI&) = delete;

    // -- The platform's part.
    // The button titles, the window title and the indicator into the sheet.
    virtual void PlatformUpdateWindow() = 0;
    // The selection mode, the rows again, the selection kept by the rows' identities.
    virtual void PlatformReloadTable() = 0;
    // As a sheet on the parent window (a GtkWindow), or on the document window without one.
    virtual void PlatformPresentModally(void* pParentWindow) = 0;
    virtual void PlatformDismiss() = 0;
    // Ascending.
    virtual std::vector<size_t> PlatformGetSelectedRowIndices() = 0;
    // Deletes a client still set.
    virtual ~QBXSimpleChooserUI();
    // --

    // OK or a double click: the sheet goes, the client hears of the selected rows (none selected, it hears
    // nothing) and goes.
    void OnOkay();
    // The client hears of it and goes, then the sheet goes.
    void OnCancel();
    // The client's help page; nothing without a client.
    void OnHelp();
    // The owner goes before the user chose.
    void ClearDelegate();

    QBXSimpleChooserUIClientProtocol* Client() const { return m_pClient; }
    // Takes the client over; a previous one goes.
    void SetClient(QBXSimpleChooserUIClientProtocol* pClient);
    const cppstring& OkayButtonTitle() const { return m_sOkayButtonTitle; }
    void SetOkayButtonTitle(const cppstring& sTitle) { m_sOkayButtonTitle = sTitle; }
    const cppstring& CancelButtonTitle() const { return m_sCancelButtonTitle; }
    void SetCancelButtonTitle(const cppstring& sTitle) { m_sCancelButtonTitle = sTitle; }
    const cppstring& WindowTitle() const { return m_sWindowTitle; }
    void SetWindowTitle(const cppstring& sTitle) { m_sWindowTitle = sTitle; }
    // While it is not empty the spinner turns.
    const cppstring& IndicatorText() const { return m_sIndicatorText; }
    void SetIndicatorText(const cppstring& sText) { m_sIndicatorText = sText; }
    bool AllowsMultipleSelection() const { return m_bAllowsMultipleSelection; }
    void SetAllowsMultipleSelection(bool bAllows) { m_bAllowsMultipleSelection = bAllows; }

protected:
    QBXSimpleChooserUI();

private:
    QBXSimpleChooserUIClientProtocol* m_pClient = nullptr;
    cppstring m_sOkayButtonTitle;
    cppstring m_sCancelButtonTitle;
    cppstring m_sWindowTitle;
    cppstring m_sIndicatorText;
    bool m_bAllowsMultipleSelection = false;
};
